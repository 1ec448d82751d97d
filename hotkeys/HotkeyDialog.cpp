/*
 * Lets the user edit two hotkey combinations in a window built by hand, and moves them between its
 * controls and the shared settings. Show builds the window, fills both key lists and displays the
 * stored values; ShowModal adds the disabled owner and the message loop. Okay copies the controls
 * into the settings, applies them to the hotkey set, saves and closes, while Cancel and the title
 * bar's close box only close. Both sections come from one table, and each finds its four check
 * boxes by adding 0 to 3 to a first id.
 */
#include "hotkeys/HotkeyDialog.h"

#include "base/MessagePump.h"
#include "base/ModalPause.h"
#include "base/Screen.h"
#include "base/TextConvert.h"
#include "clips/ClipboardMonitor.h"
#include "hotkeys/HotkeyKeyNames.h"

namespace hotkeys {

namespace {

constexpr int kClientWidthTwips = 4110;
constexpr int kClientHeightTwips = 2775;
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_TOOLWINDOW;

// Places left unsaid by the layout: the check boxes' size, and the height of
// a drop-down box's list below its 315-twip field.
constexpr int kCheckWidthTwips = 1215;
constexpr int kCheckHeightTwips = 255;
constexpr int kComboListTwips = 2400;

// All measures are in twips. left and top place the frame in the client area, while checkTop
// counts from the frame's top and checkStep is the distance between check boxes. The capture boxes
// thus start at 120 + 960 = 1080 and follow at 1440, 1800 and 2160.
struct Section {
    int frameId, comboId, firstCheckId;
    const char* caption;
    int left, top, width, height;
    int checkTop, checkStep;
};

// The clip-list section starts below the client area: only the capture section is seen.
constexpr Section kSections[] = {
    {HotkeyDialog::ID_CaptureGroup, HotkeyDialog::ID_CaptureKeyBox, HotkeyDialog::ID_CaptureEnabled,
     "Hotkey for Screen Capture", 120, 120, 2415, 2535, 960, 360},
    {HotkeyDialog::ID_ClipGroup, HotkeyDialog::ID_ClipKeyBox, HotkeyDialog::ID_ClipEnabled,
     "Hotkey for Wylist", 1440, 3360, 2295, 2535, 900, 360},
};

// The order is a contract: the index is added to firstCheckId, so it must agree with the ticks
// array in DisplaySection and the offsets in ApplyAndClose.
constexpr const char* kModifierCaptions[] = {"Control", "Shift", "Alt", "WinKey"};

} // namespace

// The hotkey set and the settings are held by reference and must outlive the dialog; the save
// callback is the dialog's own copy.
HotkeyDialog::HotkeyDialog(HotkeySet& hotkeys, base::Settings& settings,
                           std::function<void()> saveSettings)
    : m_hotkeys(hotkeys), m_settings(settings), m_saveSettings(std::move(saveSettings)) {}

// The owner comes back (a member) before the base class destroys the window.
HotkeyDialog::~HotkeyDialog() = default;

bool HotkeyDialog::Show(HWND owner) {
    WNDCLASSEXW wc{};
    // Win32 takes a system colour as a class background when its index plus one is cast to a
    // brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    if (!RegisterWindowClass(kClassName, wc))
        return false;

    // The constants give the client area, so the rectangle is grown by caption and borders to get
    // the outer size that window creation expects.
    RECT r{0, 0, base::TwipsX(kClientWidthTwips), base::TwipsY(kClientHeightTwips)};
    AdjustWindowRectEx(&r, kStyle, FALSE, kExStyle);
    const int w = r.right - r.left, h = r.bottom - r.top;
    // Centred on the owner; a hidden or minimised owner has no place worth
    // centring on, so the screen stands in for it.
    RECT around{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (owner && IsWindowVisible(owner) && !IsIconic(owner))
        GetWindowRect(owner, &around);
    // Half the spare width goes on each side: an owner from 100 to 900 and a dialog 300 wide give
    // 100 + (800 - 300) / 2 = 350.
    const int x = around.left + (around.right - around.left - w) / 2;
    const int y = around.top + (around.bottom - around.top - h) / 2;
    if (!CreateWindowFor(kClassName, kCaption, kStyle, kExStyle, x, y, w, h, owner))
        return false;

    // The order matters: the lists need their combo boxes, and DisplayOptions can select an entry
    // only once LoadKeys has added the names.
    CreateControls();
    LoadKeys();
    DisplayOptions();
    ShowWindow(Hwnd(), SW_SHOW);
    return true;
}

void HotkeyDialog::ShowModal(HWND owner) {
    if (!Show(owner))
        return;
    // Disabled only after Show has succeeded, so a failed creation never leaves the owner
    // unusable.
    m_disabledOwner.Disable(owner);
    base::RunModalLoop(Hwnd(), true, [this] { Close(); });
}

// Takes its place in twips within the client area. For a child window the menu argument carries
// the control id, which the later GetDlgItem and check box calls rely on.
HWND HotkeyDialog::AddControl(const char* cls, const char* text, DWORD style, int id, int left,
                              int top, int width, int height) {
    RECT r = base::TwipsRect(left, top, width, height);
    HWND hwnd = CreateWindowExW(
        0, base::Utf8ToWide(cls).c_str(), base::Utf8ToWide(text).c_str(),
        WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left, r.bottom - r.top, Hwnd(),
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    // The stock GUI font is shared by the system and needs no owner.
    if (hwnd)
        SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                     FALSE);
    return hwnd;
}

void HotkeyDialog::CreateControls() {
    for (const Section& s : kSections) {
        AddControl("BUTTON", s.caption, BS_GROUPBOX, s.frameId, s.left, s.top, s.width, s.height);
        // The frames' contents are placed relative to their frame.
        AddControl("COMBOBOX", "Combo1", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP,
                   s.comboId, s.left + 480, s.top + 420, 1215, 315 + kComboListTwips);
        for (int i = 0; i < 4; ++i)
            AddControl("BUTTON", kModifierCaptions[i], BS_AUTOCHECKBOX | WS_TABSTOP,
                       s.firstCheckId + i, s.left + 600, s.top + s.checkTop + i * s.checkStep,
                       kCheckWidthTwips, kCheckHeightTwips);
    }
    AddControl("BUTTON", "Okay", BS_DEFPUSHBUTTON | WS_TABSTOP, ID_Okay, 2880, 240, 1035, 375);
    AddControl("BUTTON", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, ID_Cancel, 2880, 960, 1035, 375);
}

void HotkeyDialog::LoadKeys() {
    HWND capture = GetDlgItem(Hwnd(), ID_CaptureKeyBox);
    HWND clip = GetDlgItem(Hwnd(), ID_ClipKeyBox);
    // CB_ADDSTRING copies the text, so the wide string may end with each pass. The boxes are
    // created without CBS_SORT and keep the names in this order.
    for (const std::string& name : HotkeyKeyNames()) {
        const std::wstring wide = base::Utf8ToWide(name);
        SendMessageW(capture, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
        SendMessageW(clip, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
    }
}

// Only sets ticks and never clears one, so it counts on freshly created, unticked boxes.
void HotkeyDialog::DisplaySection(int comboId, int firstCheckId, const std::string& keyName,
                                  bool ctrl, bool shift, bool alt, bool win) {
    const bool ticks[] = {ctrl, shift, alt, win};
    for (int i = 0; i < 4; ++i)
        if (ticks[i])
            CheckDlgButton(Hwnd(), firstCheckId + i, BST_CHECKED);

    // The entry must equal the name exactly: a typed "q" is not the entry
    // "Q" (CB_FINDSTRINGEXACT would take it as one), and stays "q".
    HWND combo = GetDlgItem(Hwnd(), comboId);
    const std::wstring wideName = base::Utf8ToWide(keyName);
    const auto count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        const auto length = SendMessageW(combo, CB_GETLBTEXTLEN, i, 0);
        if (length == CB_ERR)
            continue;
        // The reported length leaves out the terminating null, which CB_GETLBTEXT writes too: "F5"
        // needs three characters, and the resize below drops the third.
        std::wstring entry(static_cast<size_t>(length) + 1, L'\0');
        SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(entry.data()));
        entry.resize(static_cast<size_t>(length));
        if (entry == wideName) {
            SendMessageW(combo, CB_SETCURSEL, i, 0);
            return;
        }
    }
    // No entry matches, so the name goes into the edit field as it is. ComboText reads that field,
    // and a name outside the list therefore survives Okay unchanged.
    SetWindowTextW(combo, wideName.c_str());
}

// Opening the dialog also applies both combinations, before the user has changed anything.
void HotkeyDialog::DisplayOptions() {
    const auto& s = m_settings;
    DisplaySection(ID_CaptureKeyBox, ID_CaptureEnabled, s.CapHotKey, s.CapCtrlKey, s.CapShiftKey,
                   s.CapAltKey, s.CapWinKey);
    m_hotkeys.ApplyCaptureSettings();
    DisplaySection(ID_ClipKeyBox, ID_ClipEnabled, s.ClipHotKey, s.ClipCtrlKey, s.ClipShiftKey,
                   s.ClipAltKey, s.ClipWinKey);
    m_hotkeys.ApplyClipListSettings();
}

void HotkeyDialog::SetHotKeys() {
    m_hotkeys.ApplyCaptureSettings();
    m_hotkeys.ApplyClipListSettings();
}

bool HotkeyDialog::Ticked(int id) const {
    // Only a plain tick counts.
    return IsDlgButtonChecked(Hwnd(), id) == BST_CHECKED;
}

// The buffer has room for the null, and the text is then cut to the count actually copied. An
// empty field gives an empty string.
std::string HotkeyDialog::ComboText(int id) const {
    HWND combo = GetDlgItem(Hwnd(), id);
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(combo)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(combo, text.data(), static_cast<int>(text.size()))));
    return base::WideToUtf8(text);
}

// Settings are filled before they are applied and saved. The clip-list controls are read as well,
// although they lie below the visible area; left untouched, they give back what DisplaySection put
// in them.
void HotkeyDialog::ApplyAndClose() {
    auto& s = m_settings;
    s.CapHotKey = ComboText(ID_CaptureKeyBox);
    s.CapCtrlKey = Ticked(ID_CaptureEnabled + 0);
    s.CapShiftKey = Ticked(ID_CaptureEnabled + 1);
    s.CapAltKey = Ticked(ID_CaptureEnabled + 2);
    s.CapWinKey = Ticked(ID_CaptureEnabled + 3);
    s.ClipHotKey = ComboText(ID_ClipKeyBox);
    s.ClipCtrlKey = Ticked(ID_ClipEnabled + 0);
    s.ClipShiftKey = Ticked(ID_ClipEnabled + 1);
    s.ClipAltKey = Ticked(ID_ClipEnabled + 2);
    s.ClipWinKey = Ticked(ID_ClipEnabled + 3);
    SetHotKeys();
    if (m_saveSettings)
        m_saveSettings();
    base::DoEvents();
    Close();
}

// Every way out handled here ends in this method; a call without a window does nothing.
void HotkeyDialog::Close() {
    if (!Hwnd())
        return;
    // The owner comes back before the dialog goes, so that it, not some
    // other program, is activated next.
    m_disabledOwner.Restore();
    DestroyWindow(Hwnd());
}

LRESULT HotkeyDialog::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_COMMAND:
        // Clicks on the check boxes arrive here too, but match neither id and go on to the default
        // handling.
        if (HIWORD(wp) == BN_CLICKED) {
            switch (LOWORD(wp)) {
            case ID_Okay:
                ApplyAndClose();
                return 0;
            case ID_Cancel:
                Close();
                return 0;
            }
        }
        break;
    // The default handling would destroy the window at once, before the owner is enabled again.
    case WM_CLOSE:
        Close();
        return 0;
    }
    return DefaultProc(msg, wp, lp);
}

// Locals are destroyed in reverse order, so the dialog is gone before the pause ends.
void SetHotkeyCommand(HWND mainWindow, HotkeySet& hotkeys, base::Settings& settings,
                      clips::ClipboardMonitor& monitor, const std::function<void()>& saveSettings) {
    base::ModalPause pause(mainWindow, monitor, settings.IsOnTop);
    HotkeyDialog dialog(hotkeys, settings, saveSettings);
    dialog.ShowModal(mainWindow);
}

} // namespace hotkeys
