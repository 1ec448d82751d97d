#include "app/MainWindow.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "app/AboutBox.h"
#include "app/CommandIds.h"
#include "app/InstanceNames.h"
#include "app/MainWindowLook.h"
#include "app/resource.h"
#include "app/RunAtLogon.h"
#include "base/FlagGuard.h"
#include "base/Handles.h"
#include "base/MessagePump.h"
#include "base/MonitorPlacement.h"
#include "base/Screen.h"
#include "base/Sound.h"
#include "base/TextConvert.h"
#include "capture/CaptureOverlay.h"
#include "clips/ClipboardIO.h"
#include "clips/ItemIcons.h"
#include "clips/PasteBack.h"
#include "clips/PreviewRules.h"
#include "controls/iconlist/IconListProperties.h"
#include "hotkeys/HotkeyActions.h"
#include "hotkeys/HotkeyDialog.h"
#include "storage/ClipExport.h"
#include "storage/ClipListFiles.h"
#include "storage/ClipListRules.h"

namespace app {

namespace {

// Client area of the window's initial layout, in twips.
constexpr int kClientWidthTwips = 5910;
constexpr int kClientHeightTwips = 5595;
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

constexpr int kListId = 100;
constexpr char kEmptyNotice[] = "Clipboard is empty.\r\nCopy or cut to collect items.";

BOOL CALLBACK CollectOwnWindows(HWND hwnd, LPARAM lp) {
    // Called from inside the system's enumeration, which no exception may
    // cross: out of memory ends the enumeration with what was found.
    try {
        if (base::Window::FromHwnd(hwnd))
            reinterpret_cast<std::vector<HWND>*>(lp)->push_back(hwnd);
        return TRUE;
    } catch (...) {
        return FALSE;
    }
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
            if (i > 0 && (GetMenuState(menu, i - 1, MF_BYPOSITION) & MF_SEPARATOR))
                RemoveMenu(menu, i - 1, MF_BYPOSITION | MF_REMOVE);
            break;
        }
    } else {
        GetSystemMenu(hwnd, TRUE);
    }
    DrawMenuBar(hwnd);
}

MainWindow::MainWindow() = default;

// Destroyed without an unload (a test's window), the monitor still leaves
// the chain as it ends, while the window exists.
MainWindow::~MainWindow() = default;

bool MainWindow::Create() {
    m_startSequence = GetClipboardSequenceNumber();
    WNDCLASSEXW wc{};
    wc.hIcon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_STASHWICK));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    if (!RegisterWindowClass(kClassName, wc))
        return false;

    RECT r{0, 0, base::TwipsX(kClientWidthTwips), base::TwipsY(kClientHeightTwips)};
    AdjustWindowRectEx(&r, kStyle, FALSE, 0);
    int w = r.right - r.left, h = r.bottom - r.top;
    int x = (GetSystemMetrics(SM_CXSCREEN) - w) / 2;
    int y = (GetSystemMetrics(SM_CYSCREEN) - h) / 2;
    if (!CreateWindowFor(kClassName, kCaption, kStyle, 0, x, y, w, h, nullptr))
        return false;
    OnInitialize();
    OnLoad();
    return true;
}

void MainWindow::OnInitialize() {
    INITCOMMONCONTROLSEX icc{8, ICC_USEREX_CLASSES};
    InitCommonControlsEx(&icc);
    DisableClose(Hwnd(), true);
}

void MainWindow::OnLoad() {
    // Each step carries on when the one before it failed.
    RECT wr;
    GetWindowRect(Hwnd(), &wr);
    SetWindowPos(Hwnd(), nullptr, wr.left,
                 (GetSystemMetrics(SM_CYSCREEN) - (wr.bottom - wr.top)) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    m_loading = true;
    m_listHome = storage::OpenListHome(base::kClipsFolder, base::kSettingsFolder,
                                       base::kStartupListName, storage::OwnListFolder());
    CreateControls();
    m_lists->HoldCurrentListLock(std::move(m_listHome.lock));
    if (m_listHome.notice)
        ReportListNotice(*m_listHome.notice);
    m_itemIcons.reset(clips::CreateItemImageList());
    m_clipList.SetImageList(m_itemIcons.get());
    m_clipList.SetMouseIcon(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND)));
    m_clipList.SetMousePointer(controls::kPointerCustom);

    UpdateEmptyNotice();

    m_lists->Recent().LoadRecentFiles();
    storage::LoadSettings(m_listHome.files.settingsFile, m_settings, Hwnd());
    ApplySettings();
    // The stored position may be on a monitor that is gone; checked once the
    // settings have given the window its size.
    base::KeepOnMonitor(Hwnd());
    m_hotkeys.SetHotKey();
    // What a save cut short by a crash or a power cut left beside the list.
    storage::DeleteLeftoverSideFiles(m_lists->CurrentList());
    if (m_lists->LoadClipList() && m_clipList.ListCount() > 0)
        SelectInBackground(0);
    m_monitor->Join(m_startSequence);
    m_loading = false;
    if (auto mode = std::exchange(m_unloadAfterLoading, std::nullopt))
        Unload(*mode);
}

void MainWindow::CreateToolbar() {
    base::PropertyBag flat = ToolbarButtonProperties();
    m_fileButton.Create(Hwnd(), ID_FileButton, "Exit", base::TwipsRect(120, 120, 735, 255), flat);
    m_turnOffButton.Create(Hwnd(), ID_TurnOffButton, "Turn Off",
                           base::TwipsRect(960, 120, 735, 255), flat);
    m_turnOnButton.Create(Hwnd(), ID_TurnOnButton, "Turn On", base::TwipsRect(960, 120, 735, 255),
                          TurnOnButtonProperties());
    m_turnOnButton.SetVisible(false);
    m_editButton.Create(Hwnd(), ID_EditButton, "Edit", base::TwipsRect(1800, 120, 735, 255), flat);
    m_optionsButton.Create(Hwnd(), ID_OptionsButton, "Options",
                           base::TwipsRect(2640, 120, 735, 255), flat);
    m_helpButton.Create(Hwnd(), ID_HelpButton, "Help", base::TwipsRect(3480, 120, 735, 255), flat);
    m_captureButton.Create(Hwnd(), ID_CaptureButton, "Capture Screen Portion",
                           base::TwipsRect(3000, 5040, 2775, 255), flat);

    // Below the client area: reached through the menus, never seen.
    auto gloss = [this](controls::GlossButton& b, int id, const char* stored, int left,
                        bool visible) {
        b.Create(Hwnd(), base::TwipsRect(left, 6000, 735, 255), id,
                 base::PropertyBag::Parse(stored), nullptr, visible);
    };
    gloss(m_recordingSwitch[0], ID_RecordingSwitch0, app::kRecordingOffButtonLook, 120, true);
    gloss(m_recordingSwitch[1], ID_RecordingSwitch1, app::kRecordingOnButtonLook, 120, false);
    gloss(m_paneButtons[0], ID_PaneButton0, app::kPaneButton0Look, 960, true);
    gloss(m_paneButtons[1], ID_PaneButton1, app::kPaneButton1Look, 960, false);
    gloss(m_setHotkeyButton, ID_SetHotkeyButton, app::kSetHotkeyButtonLook, 1800, true);
}

void MainWindow::SetViewPane(bool show) {
    ShowWindow(m_paneButtons[0].Hwnd(), show ? SW_SHOWNA : SW_HIDE);
    ShowWindow(m_paneButtons[1].Hwnd(), show ? SW_HIDE : SW_SHOWNA);
    // The width is the window's outer width, frame included.
    RECT window;
    GetWindowRect(Hwnd(), &window);
    SetWindowPos(Hwnd(), nullptr, 0, 0, base::TwipsX(show ? 6000 : 2960),
                 window.bottom - window.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MainWindow::CreateControls() {
    CreateToolbar();
    base::PropertyBag stored = app::ClipListLook();
    m_clipList.Create(Hwnd(), base::TwipsRect(120, 480, 2775, 4920), kListId, &stored);
    m_clipList.SetEvents(this);
    // Its name and its items' kinds, for screen readers.
    SetWindowTextW(m_clipList.Hwnd(), L"Clips");
    m_clipList.SetItemAccessibility({[this](int position) { return ClipKindName(position); },
                                     "Put on Clipboard", [this](int) { PutSelectedClipBack(); }});

    // The empty-list notice lies over the list while it has no items.
    m_emptyNotice.Create(Hwnd(), base::TwipsRect(240, 1080, 2475, 1515),
                         base::TwipsRect(240, 600, 2355, 435), kEmptyNotice);

    m_store =
        std::make_unique<clips::ClipStore>(Hwnd(), static_cast<clips::ClipListControl&>(*this));
    m_capture = std::make_unique<clips::ClipCapture>(
        Hwnd(), *m_store, m_settings, [this] { ShowWindow(m_emptyNotice.Hwnd(), SW_HIDE); },
        capture::OpenOverlayShowsMainAfter);
    m_monitor = std::make_unique<clips::ClipboardMonitor>(
        Hwnd(), [this] { return m_capture->CaptureClipboard(); });
    m_preview = std::make_unique<clips::PreviewPane>(Hwnd(), *m_store, *m_monitor);
    m_lists = std::make_unique<storage::ClipLists>(*m_store, *m_monitor,
                                                   static_cast<storage::ClipListWindow&>(*this),
                                                   m_fileDialog, m_settings, m_listHome.files);
    m_export = std::make_unique<storage::ClipExport>(*m_store, Hwnd(), m_fileDialog, m_shell,
                                                     m_listHome.files.tempFolder);
    m_preview->SetOpenHandler([this](bool openWith) {
        int button = openWith ? storage::kRightButton : storage::kLeftButton;
        if (m_preview->TextVisible())
            m_export->PreviewTextMouseDown(button);
        else
            m_export->PreviewPictureMouseDown(button);
    });
    CreateOptionBoxes();

    m_hotkeys.Create(
        Hwnd(), [this] { OnClipListHotkey(); }, [this] { OnCaptureHotkey(); });
    m_menus = MainMenus::Create();
    m_accelerators.reset(CreateMainAccelerators());
    m_taskbarCreated = RegisterWindowMessageA("TaskbarCreated");
    m_exitRequest = RegisterWindowMessageA(kExitMessage);
    m_notifyIcon.Add(Hwnd(), LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_STASHWICK)),
                     "Stashwick");
}

void MainWindow::UpdateEmptyNotice() {
    ShowEmptyNotice(m_store->Count() == 0);
}

bool MainWindow::OnQueryUnload(UnloadMode mode) {
    switch (mode) {
    case UnloadMode::FromFrame:
        ShowWindow(Hwnd(), SW_HIDE);
        if (m_settings.WySave)
            m_lists->SaveClipList();
        return true;
    case UnloadMode::FromCode:
        return !SaveBeforeExit();
    case UnloadMode::SessionEnding:
        // No one is there to answer a box: a failed save leaves the list on
        // disk as it was.
        if (m_settings.WySave)
            (void)m_lists->SaveClipListBeforeExit(true);
        return false;
    }
    return false;
}

bool MainWindow::SaveBeforeExit() {
    if (!m_settings.WySave)
        return true;
    for (;;) {
        auto failure = m_lists->SaveClipListBeforeExit(false);
        if (!failure)
            return true;
        switch (base::MessageBoxUtf8(Hwnd(), storage::ExitSaveFailureMessage(*failure),
                                     "Stashwick Error",
                                     MB_CANCELTRYCONTINUE | MB_ICONEXCLAMATION | MB_DEFBUTTON2)) {
        case IDTRYAGAIN:
            continue;
        case IDCONTINUE:
            return true;
        default:
            return false;
        }
    }
}

void MainWindow::EndSession() {
    Unload(UnloadMode::SessionEnding);
}

void MainWindow::ReportListNotice(const std::string& message) {
    // At start-up the box waits until the window runs.
    if (m_loading) {
        // The list's own notice follows the folder's in the same box.
        if (m_pendingListNotice.empty())
            PostMessageA(Hwnd(), kShowListNotice, 0, 0);
        else
            m_pendingListNotice += "\r\n\r\n";
        m_pendingListNotice += message;
        return;
    }
    storage::ClipListWindow::ReportListNotice(message);
}

void MainWindow::OnUnload() {
    m_trayMenu.reset();
    m_notifyIcon.Remove();
    base::DoEvents();
    m_monitor->Leave();
    storage::SaveSettings(m_listHome.files.settingsFile, m_settings, Hwnd());
    storage::DeleteTemporaryFiles(m_listHome.files.tempFolder);

    // The program's other windows (all built on base::Window) end with it.
    std::vector<HWND> others;
    EnumThreadWindows(GetCurrentThreadId(), CollectOwnWindows, reinterpret_cast<LPARAM>(&others));
    for (HWND hwnd : others)
        if (hwnd != Hwnd() && IsWindow(hwnd))
            DestroyWindow(hwnd);
}

bool MainWindow::Unload(UnloadMode mode) {
    if (m_unloading || !Hwnd())
        return false;
    if (m_loading) {
        // Calls to other programs during start-up (the notification icon's)
        // let sent messages in. A save now would write the part of the list
        // read so far over the whole list on disk.
        if (mode == UnloadMode::FromFrame)
            ShowWindow(Hwnd(), SW_HIDE);
        else
            m_unloadAfterLoading = mode;
        return false;
    }
    if (OnQueryUnload(mode))
        return false;
    m_unloading = true;
    OnUnload();
    DestroyWindow(Hwnd());
    return true;
}

void MainWindow::ExitProgram() {
    if (m_settings.ShowWarnings &&
        MessageBoxW(Hwnd(), L"Are you sure you wish to shutdown?", L"Shutdown?",
                    MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES)
        return;
    Unload(UnloadMode::FromCode);
}

void MainWindow::HideToTray() {
    ShowWindow(Hwnd(), SW_HIDE);
}

void MainWindow::SetRecording(bool on) {
    if (m_settings.WySound)
        base::PlaySoundFile("\\clickerx.wav");
    m_turnOffButton.SetVisible(on);
    m_turnOnButton.SetVisible(!on);
    ShowWindow(m_recordingSwitch[0].Hwnd(), on ? SW_SHOWNA : SW_HIDE);
    ShowWindow(m_recordingSwitch[1].Hwnd(), on ? SW_HIDE : SW_SHOWNA);
    UINT check = MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED);
    CheckMenuItem(m_menus.Options.get(), ID_Option0, check);
    if (m_trayMenu)
        CheckMenuItem(m_trayMenu.get(), kTrayOnOff, check);
    m_monitor->SetRecording(on);
    if (IsWindowVisible(Hwnd()))
        m_clipList.SetFocus();
}

void MainWindow::ShowMainWindow() {
    ShowWindow(Hwnd(), IsIconic(Hwnd()) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(Hwnd());
}

// Hotkeys and capture -------------------------------------------------------

void MainWindow::OnClipListHotkey() {
    m_pasteTarget = hotkeys::ClipListHotkeyAction(Hwnd(), m_pasteTarget.cursor, [this] {
        if (m_clipList.ListCount() == 0)
            return;
        m_clipList.SetListIndex(0);
        m_clipList.SetFocus();
    });
}

void MainWindow::OnCaptureHotkey() {
    hotkeys::CaptureHotkeyAction(Hwnd(),
                                 [this](bool showMainAfter) { OpenCaptureOverlay(showMainAfter); });
}

void MainWindow::StartScreenCapture() {
    hotkeys::CaptureButtonAction(Hwnd(),
                                 [this](bool showMainAfter) { OpenCaptureOverlay(showMainAfter); });
}

void MainWindow::ShowHotkeyDialog() {
    hotkeys::SetHotkeyCommand(Hwnd(), m_hotkeys, m_settings, *m_monitor,
                              [this] { SaveSettings(); });
}

void MainWindow::ShowSkippedCopies() {
    if (!m_skippedWindow) {
        m_skippedWindow = std::make_unique<SkippedCopiesWindow>(
            m_monitor->Skipped(), [this](const std::string& text) {
                // The program's own write: not recorded as a clip.
                auto ownWrite = m_monitor->Suppress();
                clips::ClipboardPayload payload;
                if (payload.AddText(text))
                    if (auto write = payload.Put(m_monitor->Owner()))
                        m_monitor->NoteOwnWrite(*write);
            });
        m_monitor->OnSkipped([this] {
            if (m_skippedWindow)
                m_skippedWindow->Refresh();
        });
    }
    m_skippedWindow->Show();
}

void MainWindow::OpenCaptureOverlay(bool showMainAfter) {
    capture::OpenCaptureOverlay(Hwnd(), m_settings, showMainAfter);
}

void MainWindow::SaveSettings() {
    storage::SaveSettings(m_listHome.files.settingsFile, m_settings, Hwnd());
}

void MainWindow::SetSelectMode(int mode) {
    m_clipList.SetSelectMode(mode);
}

void MainWindow::CheckRunOnStart(bool checked) {
    CheckMenuItem(m_menus.Options.get(), ID_RunAtLogon,
                  MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void MainWindow::CheckKeepFormatting(bool checked) {
    CheckMenuItem(m_menus.Options.get(), ID_KeepFormatting,
                  MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void MainWindow::ShowEmptyNotice(bool shown) {
    // Above the list, which it covers.
    if (shown)
        SetWindowPos(m_emptyNotice.Hwnd(), HWND_TOP, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ShowWindow(m_emptyNotice.Hwnd(), shown ? SW_SHOW : SW_HIDE);
}

void MainWindow::ClearPreview() {
    m_preview->ShowNothing(clips::kNothingOnClipboard);
}

// The recent lists live in the hidden File menu: nothing shows them.
void MainWindow::ShowRecentEntry(int, const std::string&) {}
void MainWindow::EnableRecentEntry(int) {}

void MainWindow::ToggleRunAtLogon() {
    bool was = m_settings.RunOnStartUp;
    m_settings.RunOnStartUp = !was;
    CheckRunOnStart(!was);
    if (was)
        RemoveRunAtLogon();
    else
        AddRunAtLogon();
}

// The capture reads the option at each copy: the next copy follows it.
void MainWindow::ToggleKeepFormatting() {
    m_settings.KeepFormatting = !m_settings.KeepFormatting;
    CheckKeepFormatting(m_settings.KeepFormatting);
}

// The list's events -------------------------------------------------------

void MainWindow::ListIndexChange() {
    if (!IsWindowVisible(Hwnd()))
        return;
    UpdateEmptyNotice();
    int position = std::max(m_clipList.ListIndex(), 0);
    // Brings the window forward (a clip chosen by hovering from another
    // program); the keyboard focus stays on the list, where the arrows work.
    // Only the user's own hand at the list does: a selection the program
    // makes (a new clip, a trim, a removal, a load) leaves the user where
    // they are, even when it runs inside the user's input (a copy recorded
    // while a menu of the list is open).
    if (m_clipList.HandlingInput() && !m_selectingInBackground && !IsIconic(Hwnd()) &&
        position > 0 && GetForegroundWindow() != Hwnd())
        SetForegroundWindow(Hwnd());
    m_preview->ShowClip(position);
}

void MainWindow::MouseDown(int button, int, int, int) {
    if (m_store->Count() > 0 && button == controls::kButtonLeft && m_clipList.HoverSelection())
        clips::PasteDirect(*m_store, *m_monitor, m_settings, m_preview->PaneWindow(), Hwnd(),
                           m_pasteTarget);
    if (button == controls::kButtonRight)
        ShowEditMenu();
}

void MainWindow::ShowEditMenu() {
    TrackMenuAtCursor(m_menus.Edit.get(), Hwnd(), false);
}

// The store's view of the list ---------------------------------------------

// Everything the store, the capture and the lists do to the list is the
// program's own: the selection it moves (a trim or a removal moves it too)
// never brings the window forward.
void MainWindow::AddItem(const std::string& text, int icon, int iconSelected) {
    base::FlagGuard background(m_selectingInBackground);
    m_clipList.AddItem(text, static_cast<std::int16_t>(icon),
                       static_cast<std::int16_t>(iconSelected));
}
void MainWindow::RemoveItem(int index) {
    base::FlagGuard background(m_selectingInBackground);
    m_clipList.RemoveItem(index);
}
void MainWindow::Clear() {
    base::FlagGuard background(m_selectingInBackground);
    m_clipList.Clear();
}
int MainWindow::ListCount() const {
    return m_clipList.ListCount();
}
int MainWindow::ListIndex() const {
    return m_clipList.ListIndex();
}
void MainWindow::SetListIndex(int index) {
    SelectInBackground(index);
}
void MainWindow::SelectInBackground(int index) {
    base::FlagGuard background(m_selectingInBackground);
    m_clipList.SetListIndex(index);
}
void MainWindow::HoldDrawing(bool hold) {
    m_clipList.HoldDrawing(hold);
}

std::string MainWindow::ClipKindName(int position) const {
    auto ref = m_store->At(position);
    if (!ref)
        return {};
    bool web = false;
    if (ref->kind == clips::ClipKind::Text)
        if (const std::string* text = m_store->TextHolder(position))
            web = clips::IsWebAddress(*text);
    if (ref->kind == clips::ClipKind::RichText)
        web = clips::IsWebAddress(m_store->Text(position));
    return clips::KindName(ref->kind, web);
}

// Edit commands -------------------------------------------------------------

void MainWindow::PutSelectedClipBack() {
    // The focus stays on the list, where the arrow keys choose the next one.
    if (m_clipList.ListIndex() >= 0)
        clips::PutClip(*m_store, *m_monitor, m_settings, m_clipList.Hwnd());
}

void MainWindow::RemoveSelectedClip() {
    if (m_settings.ShowWarnings &&
        MessageBoxW(Hwnd(), L"Are you sure you wish to delete this clip?", L"Delete List?",
                    MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES)
        return;
    DeleteClip();
}

void MainWindow::DeleteClip() {
    int position = m_clipList.ListIndex();
    if (position < 0)
        return;
    // Each failing step is shown, then the next one runs.
    auto step = [this](auto&& action) {
        try {
            action();
        } catch (const std::exception& e) {
            base::MessageBoxUtf8(Hwnd(), e.what(), "Stashwick Error!", MB_OK | MB_SYSTEMMODAL);
        }
    };
    {
        auto suppress = m_monitor->Suppress();
        if (position == 0)
            step([&] { m_preview->ShowNothing(clips::kNothingOnClipboard); });
        step([&] { m_store->RemoveClip(position); });
        step([&] { SelectInBackground(m_clipList.ListCount() - 1); });
        UpdateEmptyNotice();
        step([&] { m_clipList.SetFocus(); });
    }
    if (m_settings.WySound)
        base::PlaySoundFile("\\delete.wav");
}

void MainWindow::ClearWindowsClipboard() {
    // Our own write: the notification sent from inside its close waits for
    // the write to be noted.
    auto ownWrite = m_monitor->Suppress();
    if (auto write = clips::EmptyTheClipboard(m_monitor->Owner()))
        m_monitor->NoteOwnWrite(*write);
}

void MainWindow::ConfirmRemoveAllClips() {
    if (m_clipList.ListCount() == 0)
        return;
    if (m_settings.ShowWarnings &&
        MessageBoxW(Hwnd(), L"Are you sure you wish to delete this list and all clips?",
                    L"Delete List?", MB_YESNOCANCEL | MB_ICONEXCLAMATION) != IDYES)
        return;
    RemoveAllClips();
}

void MainWindow::RemoveAllClips() {
    auto suppress = m_monitor->Suppress();
    if (m_settings.WySound)
        base::PlaySoundFile("\\deleteall.wav");
    // The list file and the clip files it names that no other list needs.
    m_lists->DeleteCurrentListFiles();
    m_store->Clear();
    m_preview->ShowNothing(clips::kNothingOnClipboard);
    ShowEmptyNotice(true);
}

// The notification icon -----------------------------------------------------

void MainWindow::OnNotification(UINT code) {
    if (code == WM_LBUTTONUP) {
        if (IsWindowVisible(Hwnd()))
            ShowWindow(Hwnd(), SW_HIDE);
        else
            ShowMainWindow();
        return;
    }
    if (code != WM_RBUTTONUP)
        return;
    if (!m_trayMenu)
        m_trayMenu.reset(CreateTrayMenu());
    // Its numbers are commands like the others; 0 (dismissed) and "Cancel"
    // are none.
    OnCommand(TrackMenuAtCursor(m_trayMenu.get(), Hwnd(), true));
}

void MainWindow::OnCommand(unsigned id) {
    using Handler = void (*)(MainWindow&);
    struct Route {
        unsigned id;
        Handler handler;
    };
    // Every command of the menus, the notification menu and the buttons.
    static constexpr Route kRoutes[] = {
        // File menu
        {ID_OpenList, [](MainWindow& w) { w.m_lists->OpenListDialog(); }},
        {ID_ViewMainList, [](MainWindow& w) { w.m_lists->ViewMainList(); }},
        {ID_SaveList, [](MainWindow& w) { w.m_lists->SaveCurrentList(); }},
        {ID_HideToTray, [](MainWindow& w) { w.HideToTray(); }},
        {ID_ExitProgram, [](MainWindow& w) { w.ExitProgram(); }},
        // Edit menu
        {ID_PasteToProgram,
         [](MainWindow& w) {
             clips::PasteDirect(*w.m_store, *w.m_monitor, w.m_settings, w.m_preview->PaneWindow(),
                                w.Hwnd(), w.m_pasteTarget);
         }},
        {ID_PutClipBack, [](MainWindow& w) { w.PutSelectedClipBack(); }},
        {ID_RemoveClip, [](MainWindow& w) { w.RemoveSelectedClip(); }},
        {ID_RemoveAllClips, [](MainWindow& w) { w.ConfirmRemoveAllClips(); }},
        {ID_SaveClipAs, [](MainWindow& w) { w.m_export->SaveSelectedClipAs(); }},
        {ID_OpenClip, [](MainWindow& w) { w.m_export->OpenSelectedClip(0); }},
        {ID_OpenClipWith, [](MainWindow& w) { w.m_export->OpenSelectedClip(1); }},
        {ID_ClearClipboard, [](MainWindow& w) { w.ClearWindowsClipboard(); }},
        // Options menu
        {ID_Option0, [](MainWindow& w) { w.SetRecording(!w.m_monitor->Recording()); }},
        {ID_CaptureScreenPortion, [](MainWindow& w) { w.StartScreenCapture(); }},
        {ID_SetHotkeys, [](MainWindow& w) { w.ShowHotkeyDialog(); }},
        {ID_RunAtLogon, [](MainWindow& w) { w.ToggleRunAtLogon(); }},
        {ID_KeepFormatting, [](MainWindow& w) { w.ToggleKeepFormatting(); }},
        // Help menu
        {ID_About, [](MainWindow& w) { ShowAboutBox(w.Hwnd(), *w.m_monitor, w.m_settings); }},
        {ID_OnlineHelp, [](MainWindow&) { OpenSupportPage(); }},
        // Notification menu
        {kTrayShow, [](MainWindow& w) { w.ShowMainWindow(); }},
        {kTrayOnOff, [](MainWindow& w) { w.SetRecording(!w.m_monitor->Recording()); }},
        {kTrayCapture,
         [](MainWindow& w) {
             // The window stays as it is, and is part of the frozen screen.
             w.OpenCaptureOverlay(false);
         }},
        {kTraySetHotKey, [](MainWindow& w) { w.ShowHotkeyDialog(); }},
        {kTraySkippedCopies, [](MainWindow& w) { w.ShowSkippedCopies(); }},
        {kTrayShutdown, [](MainWindow& w) { w.Unload(UnloadMode::FromCode); }},
        // Toolbar
        {ID_FileButton, [](MainWindow& w) { w.ExitProgram(); }},
        {ID_TurnOnButton, [](MainWindow& w) { w.SetRecording(true); }},
        {ID_TurnOffButton, [](MainWindow& w) { w.SetRecording(false); }},
        {ID_EditButton, [](MainWindow& w) { w.ShowEditMenu(); }},
        {ID_OptionsButton,
         [](MainWindow& w) { TrackMenuAtCursor(w.m_menus.Options.get(), w.Hwnd(), false); }},
        {ID_HelpButton,
         [](MainWindow& w) { TrackMenuAtCursor(w.m_menus.Help.get(), w.Hwnd(), false); }},
        {ID_CaptureButton, [](MainWindow& w) { w.StartScreenCapture(); }},
        // The buttons below the client area
        {ID_RecordingSwitch0, [](MainWindow& w) { w.SetRecording(false); }},
        {ID_RecordingSwitch1, [](MainWindow& w) { w.SetRecording(true); }},
        {ID_PaneButton0, [](MainWindow& w) { w.SetViewPane(false); }},
        {ID_PaneButton1, [](MainWindow& w) { w.SetViewPane(true); }},
        {ID_SetHotkeyButton, [](MainWindow& w) { w.ShowHotkeyDialog(); }},
    };
    for (const Route& route : kRoutes) {
        if (route.id == id) {
            route.handler(*this);
            return;
        }
    }
    if (id >= ID_OptionBox0 && id < ID_OptionBox0 + std::size(m_optionBoxes))
        OnOptionBoxClick(static_cast<storage::OptionBox>(id - ID_OptionBox0));
}

LRESULT MainWindow::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT answer = 0;
    if (m_monitor && m_monitor->HandleMessage(msg, wp, lp, answer))
        return answer;
    switch (msg) {
    case WM_COMMAND:
        OnCommand(LOWORD(wp));
        return 0;
    case WM_SETFOCUS:
        // The window itself takes no keys: activating it (which gives it the
        // focus) hands the keyboard to the clip list.
        if (m_clipList.Hwnd())
            m_clipList.SetFocus();
        return 0;
    case WM_CLOSE:
        // The frame's close only hides the window; the program keeps running.
        Unload(UnloadMode::FromFrame);
        return 0;
    case NotifyIcon::kCallbackMessage:
        OnNotification(static_cast<UINT>(lp));
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ENDSESSION:
        if (wp)
            EndSession();
        return 0;
    case kShowListNotice:
        if (!m_pendingListNotice.empty())
            storage::ClipListWindow::ReportListNotice(std::exchange(m_pendingListNotice, {}));
        return 0;
    case WM_DESTROY:
        if (m_quitOnDestroy)
            PostQuitMessage(0);
        return 0;
    }
    if (msg == m_exitRequest && m_exitRequest) {
        // An installer's request ends the program exactly as a log-off does,
        // without the question "Exit Me" asks.
        EndSession();
        return 0;
    }
    if (msg == m_taskbarCreated && m_taskbarCreated) {
        // Explorer restarted and forgot the icon.
        m_notifyIcon.Add(Hwnd(),
                         LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_STASHWICK)),
                         "Stashwick");
        return 0;
    }
    return DefaultProc(msg, wp, lp);
}

} // namespace app
