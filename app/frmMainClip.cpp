/*
 * Runs the main window from start to shutdown: StartProgram makes it, Create builds the controls
 * and loads settings and clips, and the message loop then feeds HandleMessage. Menus, toolbar
 * buttons and option boxes arrive as WM_COMMAND and are sorted out in OnCommand; the tray icon has
 * its own path through OnNotification. The window also acts as the clip store's list, passing its
 * calls on to ucIconList1, whose events come back to ListIndexChange and MouseDown. Options and
 * the recording flag are shared through gState. Shutdown goes through Unload, which asks
 * Form_QueryUnload first and then lets Form_Unload undo the start-up steps.
 */
#include "app/frmMainClip.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "app/CommandIds.h"
#include "app/resource.h"
#include "base/Handles.h"
#include "base/MessagePump.h"
#include "base/ProgramState.h"
#include "base/Screen.h"
#include "capture/frmCapture.h"
#include "clips/ClipboardIO.h"
#include "clips/ClipboardMonitor.h"
#include "clips/ItemIcons.h"
#include "clips/PasteBack.h"
#include "clips/PreviewRules.h"
#include "clips/Sound.h"
#include "controls/glossbutton/MainWindowButtons.h"
#include "controls/iconlist/IconListProperties.h"
#include "hotkeys/HotkeyActions.h"
#include "hotkeys/frmHotKey.h"
#include "app/RunAtLogon.h"
#include "app/frnAbout.h"
#include "storage/ClipListRules.h"

namespace app {

using base::gState;

namespace {

// Client area of the window's initial layout, in twips.
constexpr int kClientWidthTwips = 5910;
// At 96 dpi a pixel is 15 twips, so the client area starts as 394 by 373 pixels.
constexpr int kClientHeightTwips = 5595;
// Without WS_THICKFRAME the user cannot resize the window, so the controls keep fixed places and
// nothing here handles WM_SIZE.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

// Named per session: one Stashwick per desktop user.
constexpr char kInstanceMutex[] = "Local\\Stashwick.SingleInstance";

constexpr int kListId = 100;
constexpr char kEmptyNotice[] = "Clipboard is empty.\r\nCopy or cut to collect items.";

// The child gets no id and is hidden unless the style asks for WS_VISIBLE. The stock font belongs
// to the system and is not to be deleted.
HWND CreateChild(const char* cls, const char* text, DWORD style, RECT r, HWND parent) {
    HWND hwnd =
        CreateWindowExA(0, cls, text, WS_CHILD | style, r.left, r.top, r.right - r.left,
                        r.bottom - r.top, parent, nullptr, GetModuleHandleA(nullptr), nullptr);
    SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                 FALSE);
    return hwnd;
}

// Callback for EnumThreadWindows; lp carries the vector to fill. Windows not built on
// base::Window, such as those the system makes for the thread, are passed over, and TRUE keeps the
// enumeration going.
BOOL CALLBACK CollectOwnWindows(HWND hwnd, LPARAM lp) {
    if (base::Window::FromHwnd(hwnd))
        reinterpret_cast<std::vector<HWND>*>(lp)->push_back(hwnd);
    return TRUE;
}

} // namespace

void DisableClose(HWND hwnd, bool disable) {
    if (disable) {
        // Take out the Close command and the separator above it. They are the
        // last two items of a standard system menu, but Wine appends items of
        // its own, so find Close by its command.
        HMENU menu = GetSystemMenu(hwnd, FALSE);
        for (int i = GetMenuItemCount(menu) - 1; i >= 0; --i) {
            if (GetMenuItemID(menu, i) != SC_CLOSE)
                continue;
            RemoveMenu(menu, i, MF_BYPOSITION | MF_REMOVE);
            // With Close gone, the separator that stood above it is still at i - 1, so the index
            // needs no correction.
            if (i > 0 && (GetMenuState(menu, i - 1, MF_BYPOSITION) & MF_SEPARATOR))
                RemoveMenu(menu, i - 1, MF_BYPOSITION | MF_REMOVE);
            break;
        }
    } else {
        // TRUE throws away the window's changed copy of the system menu, which brings back the
        // standard one with Close in it.
        GetSystemMenu(hwnd, TRUE);
    }
    // The frame has to be redrawn for its close button to follow the menu.
    DrawMenuBar(hwnd);
}

void DeleteTemporaryFiles() {
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA("C:\\Hoardel\\TEMP*.*", &found);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        // The search returns bare file names, so the folder is put in front again. Directories
        // that match the pattern are left alone.
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            DeleteFileA((std::string("C:\\Hoardel\\") + found.cFileName).c_str());
    } while (FindNextFileA(find, &found));
    FindClose(find);
}

frmMainClip::frmMainClip() = default;

frmMainClip::~frmMainClip() {
    if (m_accelerators)
        DestroyAcceleratorTable(m_accelerators);
    // After a normal Unload the window has already left the chain and been unhooked, and
    // m_unloading keeps that from being done twice.
    if (Hwnd() && !m_unloading) {
        // Destroyed without an unload (a test's window): still leave the chain.
        clips::LeaveViewerChain(Hwnd());
        clips::UnhookMainWindow(Hwnd());
    }
}

// False means the class or the window could not be made. Once the window exists the result is
// true, whatever happens inside Form_Load.
bool frmMainClip::Create() {
    WNDCLASSEXA wc{};
    wc.hIcon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_STASHWICK));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    if (!RegisterWindowClass(kClassName, wc))
        return false;

    RECT r{0, 0, base::TwipsX(kClientWidthTwips), base::TwipsY(kClientHeightTwips)};
    // Grows the client rectangle by the frame and caption. The left and top edges become negative,
    // which is why width and height are taken as differences.
    AdjustWindowRectEx(&r, kStyle, FALSE, 0);
    int w = r.right - r.left, h = r.bottom - r.top;
    int x = (GetSystemMetrics(SM_CXSCREEN) - w) / 2;
    int y = (GetSystemMetrics(SM_CYSCREEN) - h) / 2;
    if (!CreateWindowFor(kClassName, kCaption, kStyle, 0, x, y, w, h, nullptr))
        return false;
    Form_Initialize();
    Form_Load();
    return true;
}

void frmMainClip::Form_Initialize() {
    // The 8 is the structure's own size in bytes: two DWORDs.
    INITCOMMONCONTROLSEX icc{8, ICC_USEREX_CLASSES};
    InitCommonControlsEx(&icc);
    DisableClose(Hwnd(), true);
}

// The order matters: the controls come first because the settings are applied to them, the
// settings come before the hotkeys and the clip list, and the clipboard hook comes last, once the
// stored clips are in place.
void frmMainClip::Form_Load() {
    // Each step carries on when the one before it failed.
    RECT wr;
    GetWindowRect(Hwnd(), &wr);
    SetWindowPos(Hwnd(), nullptr, wr.left,
                 (GetSystemMetrics(SM_CYSCREEN) - (wr.bottom - wr.top)) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    // While this is set, a change of the chkAutoHover box does not pull the focus to the list.
    m_loading = true;
    // Fails harmlessly when the folder is already there.
    CreateDirectoryA("C:\\Clips", nullptr);
    CreateControls();
    ImageList1.reset(clips::CreateItemImageList());
    // The list is handed the bare handle while ImageList1 remains the owner, so ImageList1 must
    // not be reset while the list still uses it.
    ucIconList1.SetImageList(ImageList1.get());
    ucIconList1.SetMouseIcon(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND)));
    ucIconList1.SetMousePointer(controls::kPointerCustom);

    // The defaults go in before LoadSettings and ApplySettings, so a value set after those calls
    // would overwrite the user's own.
    gState.settings = base::Settings{};
    gState.CustomListPath = base::kStartupListPath;
    gState.CaptureOn = true;
    SetWindowTextA(lblClipEmpty, kEmptyNotice);
    // Needs m_store, which CreateControls has made by now. The store is still empty, so the notice
    // shows until clips are loaded.
    UpdateEmptyNotice();

    m_lists->Recent().LoadRecentFiles();
    storage::LoadSettings(Hwnd());
    storage::ApplySettings(*this);
    m_hotkeys.SetHotKey();
    // An empty or failed load leaves the list without a selection.
    if (m_lists->LoadClipList() && ucIconList1.ListCount() > 0)
        ucIconList1.SetListIndex(0);
    // The hook is in place before the window joins the chain, so the first clipboard message
    // already finds its handler.
    clips::HookMainWindow(Hwnd(), [this] { m_capture->CaptureClipboard(); });
    clips::JoinViewerChain(Hwnd());
    m_loading = false;
}

// Creates the visible toolbar and the hidden gloss buttons. Two buttons that stand for the two
// states of one switch share a place, and just one of each pair is shown at a time.
void frmMainClip::CreateToolbar() {
    base::PropertyBag flat = ToolbarButtonProperties();
    cmdFile.Create(Hwnd(), ID_cmdFile, "Exit", base::TwipsRect(120, 120, 735, 255), flat);
    // "Turn Off" is the one shown at first, matching CaptureOn, which Form_Load sets to true;
    // SwitchRecording swaps the two later.
    Button2.Create(Hwnd(), ID_Button2, "Turn Off", base::TwipsRect(960, 120, 735, 255), flat);
    Button1.Create(Hwnd(), ID_Button1, "Turn On", base::TwipsRect(960, 120, 735, 255),
                   TurnOnButtonProperties());
    Button1.SetVisible(false);
    cmdEdit.Create(Hwnd(), ID_cmdEdit, "Edit", base::TwipsRect(1800, 120, 735, 255), flat);
    cmdOptions.Create(Hwnd(), ID_cmdOptions, "Options", base::TwipsRect(2640, 120, 735, 255), flat);
    cmdHelp.Create(Hwnd(), ID_cmdHelp, "Help", base::TwipsRect(3480, 120, 735, 255), flat);
    cmdCapture.Create(Hwnd(), ID_cmdCapture, "Capture Screen Portion",
                      base::TwipsRect(3000, 5040, 2775, 255), flat);

    // Below the client area: reached through the menus, never seen.
    auto gloss = [this](controls::GlossButton& b, int id, const char* stored, int left,
                        bool visible) {
        b.Create(Hwnd(), base::TwipsRect(left, 6000, 735, 255), id,
                 base::PropertyBag::Parse(stored), nullptr, visible);
    };
    // In both pairs button 0 starts visible and stands for recording on or the pane open; clicking
    // it switches that off. The top of 6000 twips lies past the client height of 5595.
    gloss(cmdUnHook[0], ID_cmdUnHook0, controls::kCmdUnHook0Properties, 120, true);
    gloss(cmdUnHook[1], ID_cmdUnHook1, controls::kCmdUnHook1Properties, 120, false);
    gloss(cmdPane[0], ID_cmdPane0, controls::kCmdPane0Properties, 960, true);
    gloss(cmdPane[1], ID_cmdPane1, controls::kCmdPane1Properties, 960, false);
    gloss(cmdSetHotKey, ID_cmdSetHotKey, controls::kCmdSetHotKeyProperties, 1800, true);
}

// Opens or closes the preview by changing the window's width alone; the preview's own controls
// stay where they are and are cut off by the frame.
void frmMainClip::SetViewPane(bool show) {
    // SW_SHOWNA shows the button without activating it, so the focus does not move.
    ShowWindow(cmdPane[0].Hwnd(), show ? SW_SHOWNA : SW_HIDE);
    ShowWindow(cmdPane[1].Hwnd(), show ? SW_HIDE : SW_SHOWNA);
    // The width is the window's outer width, frame included.
    RECT window;
    GetWindowRect(Hwnd(), &window);
    // At 96 dpi this makes the window 400 pixels wide with the pane and about 197 without. The
    // height just read is passed back unchanged.
    SetWindowPos(Hwnd(), nullptr, 0, 0, base::TwipsX(show ? 6000 : 2960),
                 window.bottom - window.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Builds the parts in the order they depend on each other: the list first, then the store that
// writes to it, then capture, preview, list files and export, which all take the store by
// reference. The store must therefore outlive them.
void frmMainClip::CreateControls() {
    CreateToolbar();
    base::PropertyBag stored = controls::MainListStoredProperties();
    ucIconList1.Create(Hwnd(), base::TwipsRect(120, 480, 2775, 4920), kListId, &stored);
    ucIconList1.SetEvents(this);

    // The empty-list notice lies over the list while it has no items.
    picClipLabel =
        CreateChild("STATIC", "", SS_WHITERECT, base::TwipsRect(240, 1080, 2475, 1515), Hwnd());
    lblClipEmpty = CreateChild("STATIC", "", WS_VISIBLE | SS_CENTER,
                               base::TwipsRect(240, 600, 2355, 435), picClipLabel);

    // The store does not know the list control: it calls the AddItem, RemoveItem and similar
    // methods of this class, which pass the work on.
    m_store =
        std::make_unique<clips::ClipStore>(Hwnd(), static_cast<clips::ClipListControl&>(*this));
    // The callback lets a capture take the empty-list notice away.
    m_capture = std::make_unique<clips::ClipCapture>(Hwnd(), *m_store,
                                                     [this] { ShowWindow(picClipLabel, SW_HIDE); });
    m_preview = std::make_unique<clips::PreviewPane>(Hwnd(), *m_store);
    m_lists = std::make_unique<storage::ClipLists>(
        *m_store, static_cast<storage::ClipListWindow&>(*this), CMDialog1);
    m_export = std::make_unique<storage::ClipExport>(*m_store, Hwnd(), CMDialog1, m_shell);
    // The preview reports only whether "open with" was wanted. That is turned back into a mouse
    // button, right for "open with" and left for plain open, and sent to the text or picture
    // handler by what the preview is showing.
    m_preview->SetOpenHandler([this](bool openWith) {
        int button = openWith ? storage::kRightButton : storage::kLeftButton;
        if (m_preview->TextVisible())
            m_export->Text1_MouseDown(button);
        else
            m_export->Image1_MouseDown(button);
    });
    CreateOptionBoxes();

    // Only the two actions are tied up here; Form_Load calls SetHotKey after the settings have
    // been loaded.
    m_hotkeys.Create(
        Hwnd(), [this] { GlobalHotKey1_HotkeyPressed(); },
        [this] { GlobalHotKey2_HotkeyPressed(); });
    m_menus = MainMenus::Create();
    m_accelerators = CreateMainAccelerators();
    // Explorer broadcasts this message when it has made a new taskbar. Its number is known only at
    // run time, so HandleMessage compares it outside the switch.
    m_taskbarCreated = RegisterWindowMessageA("TaskbarCreated");
    m_notifyIcon.Add(Hwnd(), LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_STASHWICK)),
                     "Stashwick");
}

// The notice and the list are siblings covering the same area, so showing the notice is not
// enough: it must also go to the top of the order or the list could hide it.
void frmMainClip::UpdateEmptyNotice() {
    ShowWindow(picClipLabel, m_store->Count() == 0 ? SW_SHOW : SW_HIDE);
    if (m_store->Count() == 0)
        SetWindowPos(picClipLabel, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// Returns true to stop the unload. Closing from the frame hides the window and stops there, while
// the other modes go on; the clip list is saved in either case when Auto Save is on.
bool frmMainClip::Form_QueryUnload(UnloadMode mode) {
    bool cancel = false;
    if (mode == UnloadMode::FromFrame) {
        cancel = true;
        ShowWindow(Hwnd(), SW_HIDE);
    }
    if (gState.settings.WySave)
        m_lists->SaveClipList();
    return cancel;
}

// Undoes the start-up while the main window still exists, because leaving the chain, unhooking and
// saving the settings all take its handle. The caller destroys the window afterwards.
void frmMainClip::Form_Unload() {
    m_trayMenu.reset();
    m_notifyIcon.Remove();
    // Lets waiting messages run now that the icon is gone and before the parts they may need are
    // taken down.
    base::DoEvents();
    clips::LeaveViewerChain(Hwnd());
    clips::UnhookMainWindow(Hwnd());
    storage::SaveSettings(Hwnd());
    DeleteTemporaryFiles();

    // The program's other windows (all built on base::Window) end with it.
    std::vector<HWND> others;
    // Collects first and destroys afterwards, so the set of windows does not change during the
    // enumeration.
    EnumThreadWindows(GetCurrentThreadId(), CollectOwnWindows, reinterpret_cast<LPARAM>(&others));
    // Destroying a window also destroys the windows it owns, so a handle collected earlier may be
    // dead by its turn; IsWindow catches that.
    for (HWND hwnd : others)
        if (hwnd != Hwnd() && IsWindow(hwnd))
            DestroyWindow(hwnd);
}

// Returns true only when the window was really destroyed. A frame close, a second call or a
// missing window gives false.
bool frmMainClip::Unload(UnloadMode mode) {
    if (m_unloading || !Hwnd())
        return false;
    if (Form_QueryUnload(mode))
        return false;
    // Set before Form_Unload, which runs waiting messages: one of them could ask for an unload
    // again, and this flag turns it away.
    m_unloading = true;
    Form_Unload();
    DestroyWindow(Hwnd());
    return true;
}

// Shuts the program down, after a question if warnings are on. No, Cancel and closing the box all
// keep it running.
void frmMainClip::mnuClose_Click() {
    if (gState.settings.ShowWarnings &&
        MessageBoxA(Hwnd(), "Are you sure you wish to shutdown?", "Shutdown?",
                    MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES)
        return;
    Unload(UnloadMode::FromCode);
}

// Hides the window and nothing more: the program goes on and can be reached from the tray icon.
// Shutting down is mnuClose_Click.
void frmMainClip::mnuExit_Click() {
    ShowWindow(Hwnd(), SW_HIDE);
}

// Turns recording on (1) or off (0) and brings everything that shows the state into line: both
// button pairs, the Options menu and the tray menu. The window stays in the viewer chain either
// way; only CaptureOn changes.
void frmMainClip::SwitchRecording(int index) {
    if (gState.settings.WySound)
        clips::PlaySoundFile("\\clickerx.wav");
    // Another index gets the click sound but changes nothing.
    if (index != 0 && index != 1)
        return;
    bool on = index == 1;
    Button2.SetVisible(on);
    Button1.SetVisible(!on);
    ShowWindow(cmdUnHook[0].Hwnd(), on ? SW_SHOWNA : SW_HIDE);
    ShowWindow(cmdUnHook[1].Hwnd(), on ? SW_HIDE : SW_SHOWNA);
    UINT check = MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED);
    CheckMenuItem(m_menus.Options.get(), ID_mnuOption0, check);
    // The tray menu does not exist until the icon's first right click.
    if (m_trayMenu)
        CheckMenuItem(m_trayMenu.get(), kTrayOnOff, check);
    gState.CaptureOn = on;
    if (IsWindowVisible(Hwnd()))
        ucIconList1.SetFocus();
}

void frmMainClip::ShowMainWindow() {
    // A minimised window needs SW_RESTORE; SW_SHOW would leave it minimised.
    ShowWindow(Hwnd(), IsIconic(Hwnd()) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(Hwnd());
}

// Hotkeys and capture -------------------------------------------------------

void frmMainClip::GlobalHotKey1_HotkeyPressed() {
    // The action is given what to do with the list: select the first clip and take the focus, or
    // nothing when the list is empty.
    hotkeys::ClipListHotkeyAction(Hwnd(), [this] {
        if (ucIconList1.ListCount() == 0)
            return;
        ucIconList1.SetListIndex(0);
        ucIconList1.SetFocus();
    });
}

void frmMainClip::GlobalHotKey2_HotkeyPressed() {
    hotkeys::CaptureHotkeyAction(Hwnd(), [this] { OpenCaptureOverlay(); });
}

void frmMainClip::cmdCapture_Click() {
    hotkeys::CaptureButtonAction(Hwnd(), [this] { OpenCaptureOverlay(); });
}

void frmMainClip::cmdSetHotKey_Click() {
    // The dialog code gets a callback, so it can have the settings saved without knowing this
    // class.
    hotkeys::SetHotkeyCommand(Hwnd(), m_hotkeys, [this] { SaveSettings(); });
}

void frmMainClip::OpenCaptureOverlay() {
    capture::OpenCaptureOverlay(Hwnd());
}

void frmMainClip::SaveSettings() {
    storage::SaveSettings(Hwnd());
}

// Option boxes ---------------------------------------------------------------

namespace {

// The order of the table decides the rows in Frame1. The box's enum value, not its row, gives the
// control id and the slot in m_optionBoxes, so the rows can be reordered freely.
struct OptionBoxPlace {
    storage::OptionBox box;
    const char* caption;
    bool ticked; // in the window's layout
};

// Frame1's six boxes in rows, then "Sound On" on the window itself.
constexpr OptionBoxPlace kOptionBoxes[] = {
    {storage::OptionBox::chkAutoSave, "Auto Save", true},
    {storage::OptionBox::chkAutoHover, "Auto Select Clip", false},
    {storage::OptionBox::chkOnTop, "Always on Top", false},
    {storage::OptionBox::chkStartMinimized, "Start Minimized", false},
    {storage::OptionBox::chkPasteMinimize, "Paste Minimize", false},
    {storage::OptionBox::chkWarnings, "Show Warnings", false},
    {storage::OptionBox::chkSound, "Sound On", true},
};

// Buttons notify their direct parent, and a plain static control would drop the message. The
// parent of Frame1 is the main window, where OnCommand takes it up.
LRESULT CALLBACK ForwardCommands(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR) {
    if (msg == WM_COMMAND)
        return SendMessageA(GetParent(hwnd), msg, wp, lp);
    return DefSubclassProc(hwnd, msg, wp, lp);
}

} // namespace

void frmMainClip::CreateOptionBoxes() {
    // Below the client area, where the user never sees them: the settings
    // file sets them at start-up and their handlers apply each option.
    Frame1 = CreateChild("STATIC", "Options: ", WS_VISIBLE, base::TwipsRect(120, 6600, 2775, 2640),
                         Hwnd());
    // Counts only the boxes in Frame1, which start at 240, 600, 960 twips and so on; "Sound On"
    // has its own place and does not move it.
    int row = 0;
    for (const auto& place : kOptionBoxes) {
        bool onWindow = place.box == storage::OptionBox::chkSound;
        RECT r = onWindow ? base::TwipsRect(3240, 8760, 1215, 255)
                          : base::TwipsRect(120, 240 + 360 * row++, 2415, 255);
        // Hidden like the design's "Auto Select Clip"; the others are
        // merely out of sight.
        DWORD style =
            BS_AUTOCHECKBOX | (place.box == storage::OptionBox::chkAutoHover ? 0 : WS_VISIBLE);
        HWND box = CreateChild("BUTTON", place.caption, style, r, onWindow ? Hwnd() : Frame1);
        // OnCommand subtracts ID_chkOption0 again to get the enum value back, so the ids after it
        // must stay free for the boxes.
        SetWindowLongPtrA(box, GWLP_ID, ID_chkOption0 + static_cast<int>(place.box));
        // Sets the look only: no handler runs and the settings do not change.
        SendMessageA(box, BM_SETCHECK, place.ticked ? BST_CHECKED : BST_UNCHECKED, 0);
        m_optionBoxes[static_cast<int>(place.box)] = box;
    }
    // Frame1 is a static control: let its boxes' clicks reach the window.
    SetWindowSubclass(Frame1, ForwardCommands, 1, 0);
}

HWND frmMainClip::OptionBoxWindow(storage::OptionBox box) const {
    return m_optionBoxes[static_cast<int>(box)];
}

bool frmMainClip::OptionBoxTicked(storage::OptionBox box) const {
    return SendMessageA(OptionBoxWindow(box), BM_GETCHECK, 0, 0) != BST_UNCHECKED;
}

void frmMainClip::SetOptionBox(storage::OptionBox box, bool ticked) {
    // Setting a box from code runs its handler whenever its state changes,
    // as a click does.
    if (OptionBoxTicked(box) == ticked)
        return;
    // BM_SETCHECK sends no click message, so the handler is called by hand. The early return above
    // matters most for chkAutoHover, whose handler flips the list on each call.
    SendMessageA(OptionBoxWindow(box), BM_SETCHECK, ticked ? BST_CHECKED : BST_UNCHECKED, 0);
    OnOptionBoxClick(box);
}

// Carries a box's new state into the settings and applies it. The boxes tick themselves before
// they send the click, so the state read here is already the new one.
void frmMainClip::OnOptionBoxClick(storage::OptionBox box) {
    bool ticked = OptionBoxTicked(box);
    auto& settings = gState.settings;
    switch (box) {
    case storage::OptionBox::chkAutoSave:
        settings.WySave = ticked;
        break;
    case storage::OptionBox::chkAutoHover:
        // The box's own state is not consulted: each change flips the list.
        ucIconList1.SetHoverSelection(!ucIconList1.HoverSelection());
        // The setting is read back from the list and so always agrees with what the list does,
        // even where the tick differs.
        settings.HoverOn = ucIconList1.HoverSelection();
        if (!m_loading)
            ucIconList1.SetFocus();
        break;
    case storage::OptionBox::chkOnTop:
        // Changes only the place in the window order: size, position and activation stay as they
        // are.
        SetWindowPos(Hwnd(), ticked ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        settings.IsOnTop = ticked;
        break;
    case storage::OptionBox::chkStartMinimized:
        settings.StartMinimized = ticked;
        break;
    case storage::OptionBox::chkPasteMinimize:
        settings.PasteMinimized = ticked;
        break;
    case storage::OptionBox::chkWarnings:
        settings.ShowWarnings = ticked;
        break;
    case storage::OptionBox::chkSound:
        settings.WySound = ticked;
        break;
    }
}

// Other indexes are ignored, which keeps the access to cmdPane within its two buttons.
void frmMainClip::ShowPaneButton(int index, bool shown) {
    if (index == 0 || index == 1)
        ShowWindow(cmdPane[index].Hwnd(), shown ? SW_SHOWNA : SW_HIDE);
}

// Sets the list directly: neither the chkAutoHover box nor settings.HoverOn changes, unlike a
// click on the box.
void frmMainClip::SetHoverSelection(bool hover) {
    ucIconList1.SetHoverSelection(hover);
}

void frmMainClip::SetSelectMode(int mode) {
    ucIconList1.SetSelectMode(mode);
}

void frmMainClip::CheckRunOnStart(bool checked) {
    CheckMenuItem(m_menus.Options.get(), ID_mnuRunOnStart,
                  MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

// Shows or hides the notice as told, without looking at the store or moving the notice to the top
// as UpdateEmptyNotice does.
void frmMainClip::ShowEmptyNotice(bool shown) {
    ShowWindow(picClipLabel, shown ? SW_SHOW : SW_HIDE);
}

void frmMainClip::ClearPreview() {
    m_preview->ShowNothing(clips::kNothingOnClipboard);
}

// The recent lists live in the hidden File menu: nothing shows them.
void frmMainClip::ShowRecentEntry(int, const std::string&) {}
void frmMainClip::EnableRecentEntry(int) {}

// Flips the option, then makes the menu tick and the Run value under the user's registry key
// follow it.
void frmMainClip::mnuRunOnStart_Click() {
    bool was = gState.settings.RunOnStartUp;
    gState.settings.RunOnStartUp = !was;
    CheckRunOnStart(!was);
    if (was)
        RemoveRunAtLogon();
    else
        AddRunAtLogon();
}

// The list's events -------------------------------------------------------

void frmMainClip::ListIndexChange() {
    // A hidden window has no preview to keep up to date, so selection changes made meanwhile are
    // not shown.
    if (!IsWindowVisible(Hwnd()))
        return;
    UpdateEmptyNotice();
    // No selection is reported as a negative index and is treated as the first position.
    int position = std::max(ucIconList1.ListIndex(), 0);
    if (!IsIconic(Hwnd()) && position > 0)
        ::SetFocus(Hwnd());
    m_preview->ShowClip(position);
}

void frmMainClip::MouseDown(int button, int, int, int) {
    // With hover selection the clip under the pointer is already selected, so a left click is free
    // to mean paste. Without it the click only selects. The paste takes its text and picture from
    // the preview.
    if (m_store->Count() > 0 && button == controls::kButtonLeft && ucIconList1.HoverSelection())
        clips::PasteDirect(*m_store, m_preview->Text1Text(), m_preview->Picture3(), Hwnd());
    if (button == controls::kButtonRight)
        ShowEditMenu();
}

void frmMainClip::ShowEditMenu() {
    // With false the choice is not returned here but arrives as a command in OnCommand; the tray
    // menu passes true and uses the result itself.
    TrackMenuAtCursor(m_menus.Edit.get(), Hwnd(), false);
}

// The store's view of the list ---------------------------------------------

void frmMainClip::AddItem(const std::string& text, int icon, int iconSelected) {
    // The list takes 16-bit icon indexes, so larger values would be cut.
    ucIconList1.AddItem(text, static_cast<std::int16_t>(icon),
                        static_cast<std::int16_t>(iconSelected));
}
void frmMainClip::RemoveItem(int index) {
    ucIconList1.RemoveItem(index);
}
void frmMainClip::Clear() {
    ucIconList1.Clear();
}
int frmMainClip::ListCount() const {
    return ucIconList1.ListCount();
}
int frmMainClip::ListIndex() const {
    return ucIconList1.ListIndex();
}
void frmMainClip::SetListIndex(int index) {
    ucIconList1.SetListIndex(index);
}

// Edit commands -------------------------------------------------------------

void frmMainClip::mnuPasteIndirect_Click() {
    // Puts the selected clip on the clipboard, using what the preview holds, and leaves the
    // pasting to the user. Without a selection the clipboard stays as it was.
    if (ucIconList1.ListIndex() >= 0)
        clips::PutClip(*m_store, m_preview->Text1Text(), m_preview->Picture3());
}

void frmMainClip::mnuKillClip_Click() {
    if (gState.settings.ShowWarnings &&
        MessageBoxA(Hwnd(), "Are you sure you wish to delete this clip?", "Delete List?",
                    MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES)
        return;
    DeleteClip();
}

// Deletes the selected clip without asking; the question belongs to mnuKillClip_Click.
void frmMainClip::DeleteClip() {
    int position = ucIconList1.ListIndex();
    if (position < 0)
        return;
    // Each failing step is shown, then the next one runs.
    auto step = [this](auto&& action) {
        // Only exceptions derived from std::exception are caught and shown; anything else ends the
        // whole deletion.
        try {
            action();
        } catch (const std::exception& e) {
            MessageBoxA(Hwnd(), e.what(), "Stashwick Error!", MB_OK | MB_SYSTEMMODAL);
        }
    };
    {
        // Capture is suppressed for this inner block only, so that the changes made here are not
        // recorded as new copies.
        base::FlagGuard suppress(gState.SuppressCapture);
        if (position == 0)
            step([&] { m_preview->ShowNothing(clips::kNothingOnClipboard); });
        step([&] { m_store->RemoveClip(position); });
        // Selects the last clip: after deleting one of five, index 3 is selected. When the last
        // clip has gone the index is -1, no selection.
        step([&] { ucIconList1.SetListIndex(ucIconList1.ListCount() - 1); });
        UpdateEmptyNotice();
        step([&] { ucIconList1.SetFocus(); });
    }
    if (gState.settings.WySound)
        clips::PlaySoundFile("\\delete.wav");
}

// Works on the Windows clipboard alone; no call here touches the stored clips.
void frmMainClip::mnuClearWinClip_Click() {
    clips::EmptyTheClipboard();
}

void frmMainClip::mnuKillList_Click() {
    if (ucIconList1.ListCount() == 0)
        return;
    if (gState.settings.ShowWarnings &&
        MessageBoxA(Hwnd(), "Are you sure you wish to delete this list and all clips?",
                    "Delete List?", MB_YESNOCANCEL | MB_ICONEXCLAMATION) != IDYES)
        return;
    RemoveAllClips();
}

// Deletes the list's files from disk and then empties the store, the preview and the list, without
// asking first.
void frmMainClip::RemoveAllClips() {
    base::FlagGuard suppress(gState.SuppressCapture);
    if (gState.settings.WySound)
        clips::PlaySoundFile("\\deleteall.wav");
    // The list file and only the clip files its naming rule gives.
    const std::string& listPath = gState.CustomListPath;
    std::string prefix = storage::ListPrefix(listPath);
    DeleteFileA(listPath.c_str());
    // Tries each possible position for each of the four kinds rather than asking the store what
    // exists. A file that is not there makes DeleteFileA fail without harm.
    for (clips::ClipKind kind : {clips::ClipKind::Picture, clips::ClipKind::Text,
                                 clips::ClipKind::RichText, clips::ClipKind::FileList})
        for (int i = 0; i < clips::kClipKeyPositions; ++i)
            DeleteFileA(storage::ClipFileName(prefix, kind, i).c_str());
    m_store->Clear();
    m_preview->ShowNothing(clips::kNothingOnClipboard);
    ShowEmptyNotice(true);
}

// The notification icon -----------------------------------------------------

void frmMainClip::OnNotification(UINT code) {
    if (code == WM_LBUTTONUP) {
        // A minimised window still counts as visible, so one click hides it and the next brings it
        // back restored.
        if (IsWindowVisible(Hwnd()))
            ShowWindow(Hwnd(), SW_HIDE);
        else
            ShowMainWindow();
        return;
    }
    if (code != WM_RBUTTONUP)
        return;
    // Built on the first right click and kept until Form_Unload, so later clicks reuse it with the
    // tick SwitchRecording maintains.
    if (!m_trayMenu)
        m_trayMenu.reset(CreateTrayMenu());
    switch (TrackMenuAtCursor(m_trayMenu.get(), Hwnd(), true)) {
    case kTrayShow:
        ShowMainWindow();
        break;
    case kTrayShutdown:
        // Shuts down at once, without the question mnuClose_Click may ask.
        Unload(UnloadMode::FromCode);
        break;
    case kTrayOnOff:
        SwitchRecording(gState.CaptureOn ? 0 : 1);
        break;
    case kTrayCapture:
        // The window stays as it is, and is part of the frozen screen.
        gState.ShowMainAfterCapture = false;
        OpenCaptureOverlay();
        break;
    case kTraySetHotKey: {
        // The dialog lives only for this block; ShowModal returns when it is closed.
        hotkeys::frmHotKey dialog(m_hotkeys, [this] { SaveSettings(); });
        dialog.ShowModal(Hwnd());
        break;
    }
    default:
        break;
    }
}

// One switch serves menus, shortcuts, buttons and option boxes, so commands that mean the same
// lead to the same handler whatever their source.
void frmMainClip::OnCommand(unsigned id) {
    switch (id) {
    case ID_mnuClose:
        mnuClose_Click();
        break;
    case ID_mnuExit:
        mnuExit_Click();
        break;
    case ID_mnuPasteIndirect:
        mnuPasteIndirect_Click();
        break;
    case ID_mnuPasteDirect:
        clips::PasteDirect(*m_store, m_preview->Text1Text(), m_preview->Picture3(), Hwnd());
        break;
    case ID_mnuKillClip:
        mnuKillClip_Click();
        break;
    case ID_mnuClearWinClip:
        mnuClearWinClip_Click();
        break;
    case ID_mnuKillList:
        mnuKillList_Click();
        break;
    case ID_mnuSaveClipAs:
        m_export->mnuSaveClipAs_Click();
        break;
    case ID_mnuOpenClip0:
    case ID_mnuOpenClip1:
        // The two ids become 0 and 1, which requires ID_mnuOpenClip1 to follow ID_mnuOpenClip0
        // directly.
        m_export->mnuOpenClip_Click(static_cast<int>(id - ID_mnuOpenClip0));
        break;
    case ID_mnuOpen:
        m_lists->mnuOpen_Click();
        break;
    case ID_mnuViewClips:
        m_lists->mnuViewClips_Click();
        break;
    case ID_mnuSave:
        m_lists->mnuSave_Click();
        break;
    case ID_mnuRunOnStart:
        mnuRunOnStart_Click();
        break;
    case ID_mnuAbout:
        ShowAboutBox(Hwnd());
        break;
    case ID_mnuQHelp:
        OpenSupportPage();
        break;
    default:
        // The lower bound is tested first because id is unsigned: a smaller id would wrap round to
        // a huge number in the subtraction.
        if (id >= ID_chkOption0 && id < ID_chkOption0 + std::size(m_optionBoxes))
            OnOptionBoxClick(static_cast<storage::OptionBox>(id - ID_chkOption0));
        break;
    // The toolbar's "Exit" button shuts the program down, whereas the command ID_mnuExit only
    // hides the window.
    case ID_cmdFile:
        mnuClose_Click();
        break;
    case ID_Button1:
        SwitchRecording(1);
        break;
    case ID_Button2:
        SwitchRecording(0);
        break;
    case ID_cmdEdit:
        ShowEditMenu();
        break;
    case ID_cmdOptions:
        TrackMenuAtCursor(m_menus.Options.get(), Hwnd(), false);
        break;
    case ID_cmdHelp:
        TrackMenuAtCursor(m_menus.Help.get(), Hwnd(), false);
        break;
    case ID_cmdCapture:
        cmdCapture_Click();
        break;
    // Button 0 is the one visible while recording is on, so clicking it turns recording off.
    case ID_cmdUnHook0:
        SwitchRecording(0);
        break;
    case ID_cmdUnHook1:
        SwitchRecording(1);
        break;
    case ID_cmdPane0:
        SetViewPane(false);
        break;
    case ID_cmdPane1:
        SetViewPane(true);
        break;
    case ID_cmdSetHotKey:
        cmdSetHotKey_Click();
        break;
    // A single menu item toggles recording, so the direction comes from the current state.
    case ID_mnuOption0:
        SwitchRecording(gState.CaptureOn ? 0 : 1);
        break;
    case ID_mnuOption0 + 3:
        cmdCapture_Click();
        break;
    case ID_mnuOption0 + 5:
        cmdSetHotKey_Click();
        break;
    }
}

LRESULT frmMainClip::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_COMMAND:
        OnCommand(LOWORD(wp));
        return 0;
    case WM_CLOSE:
        // The frame's close only hides the window; the program keeps running.
        Unload(UnloadMode::FromFrame);
        return 0;
    case NotifyIcon::kCallbackMessage:
        OnNotification(static_cast<UINT>(lp));
        return 0;
    case WM_QUERYENDSESSION:
        // Agrees to the end of the session without a question; the actual work waits for
        // WM_ENDSESSION.
        return TRUE;
    case WM_ENDSESSION:
        // wp is zero when the session goes on after all, and then nothing is unloaded.
        if (wp)
            Unload(UnloadMode::SessionEnding);
        return 0;
    case WM_DESTROY:
        // Only StartProgram asks for this, so a window made elsewhere can be destroyed without
        // ending its thread's message loop.
        if (m_quitOnDestroy)
            PostQuitMessage(0);
        return 0;
    }
    // A failed registration leaves zero, which is also the number of WM_NULL, so zero must not
    // match.
    if (msg == m_taskbarCreated && m_taskbarCreated) {
        // Explorer restarted and forgot the icon.
        m_notifyIcon.Add(Hwnd(),
                         LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_STASHWICK)),
                         "Stashwick");
        return 0;
    }
    return DefaultProc(msg, wp, lp);
}

// Returns the process exit code: 0 when another instance is already running, 1 when the window
// could not be made, otherwise the code given to PostQuitMessage.
int StartProgram() {
    base::Handle instance(CreateMutexA(nullptr, FALSE, kInstanceMutex));
    // When the mutex exists already, the call still gives a valid handle, and only the last error
    // tells the two cases apart. The handle is held until the program ends, which keeps later
    // instances out.
    if (!instance || GetLastError() == ERROR_ALREADY_EXISTS)
        return 0;

    frmMainClip main;
    main.SetQuitOnDestroy(true);
    if (!main.Create())
        return 1;
    ShowWindow(main.Hwnd(), SW_SHOWMINIMIZED);

    MSG msg;
    // GetMessageA gives 0 for WM_QUIT and -1 for an error; both end the loop.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        // Shortcuts work while the main window (or one of its controls) is
        // active.
        if (main.Hwnd() && main.Accelerators() && GetActiveWindow() == main.Hwnd() &&
            TranslateAcceleratorA(main.Hwnd(), main.Accelerators(), &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}

} // namespace app
