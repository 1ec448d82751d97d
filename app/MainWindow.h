// The main window: the program's only long-lived window. It hosts the clip
// list, the preview pane and the command surface, and brings the program's
// pieces up and down in order.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>

#include "app/EmptyNotice.h"
#include "app/FlatButton.h"
#include "app/MainMenus.h"
#include "app/NotifyIcon.h"
#include "app/SkippedCopiesWindow.h"
#include "app/Version.h"
#include "base/Handles.h"
#include "base/Settings.h"
#include "base/Window.h"
#include "base/WindowSubclass.h"
#include "clips/ClipCapture.h"
#include "clips/ClipStore.h"
#include "clips/PasteTarget.h"
#include "clips/ClipboardMonitor.h"
#include "clips/PreviewPane.h"
#include "controls/glossbutton/GlossButton.h"
#include "controls/iconlist/IconList.h"
#include "hotkeys/HotkeySet.h"
#include "storage/ClipExport.h"
#include "storage/ClipLists.h"
#include "storage/FileDialog.h"
#include "storage/ListHome.h"
#include "storage/ModIniSettings.h"

namespace app {
class MainWindow : public base::Window,
                   private controls::IconListEvents,
                   private clips::ClipListControl,
                   private storage::SettingsTarget,
                   private storage::ClipListWindow {
  public:
    static constexpr char kClassName[] = "StashwickMainClip";
    static constexpr char kCaption[] = "Stashwick v" STASHWICK_VERSION_SHORT;

    // How the window is being unloaded (the query-unload handler's mode).
    enum class UnloadMode { FromFrame = 0, FromCode = 1, SessionEnding = 2 };

    MainWindow();
    ~MainWindow() override;

    // Creates the window; runs the initialize and load handlers.
    bool Create();
    HWND Hwnd() const override { return base::Window::Hwnd(); }
    // Unloads the window the way `mode` says; false when cancelled.
    bool Unload(UnloadMode mode);
    // Ends the program as at the end of a Windows session, and as
    // `Stashwick.exe /exit` asks: the list is saved without any box, and a
    // save that fails leaves the list on disk as it was, whole.
    void EndSession();
    // When set, the window's end ends the message loop (the real program).
    void SetQuitOnDestroy(bool quit) { m_quitOnDestroy = quit; }
    HACCEL Accelerators() const { return m_accelerators.get(); }

    bool LoadingMainWindow() const { return m_loading; }

    // Commands.
    void ExitProgram(); // "Exit Me"
    void HideToTray();  // "Close Screen - Show in Tray"
    // The user's recording switch: the toolbar, the hidden switch buttons
    // and both menus' check marks follow it.
    void SetRecording(bool on);
    void PutSelectedClipBack();
    void RemoveSelectedClip();
    void ClearWindowsClipboard();
    void DeleteClip();
    void ConfirmRemoveAllClips();
    void RemoveAllClips();
    void ToggleRunAtLogon();
    void ToggleKeepFormatting();
    // The capture button's action: hides the window and opens the overlay.
    void StartScreenCapture();
    // Opens the set-hotkey dialog modally.
    void ShowHotkeyDialog();
    // The copies recording saw and did not keep, in a window of their own.
    void ShowSkippedCopies();
    // Shows the preview pane (window 6000 twips wide) or hides it (2960).
    void SetViewPane(bool show) override;

    // Options: each writes its setting and shows it on the window.
    void SetOption(storage::OptionBox option, bool on) override;
    void SetOnTop(bool onTop) override;          // "Always on Top"
    void SetHoverSelection(bool hover) override; // "Auto Select Clip"
    // Shows the settings on the window, as at start-up.
    void ApplySettings();

    // Access for the tests.
    base::Settings& Settings() { return m_settings; }
    clips::ClipStore& Store() { return *m_store; }
    clips::PreviewPane& Preview() { return *m_preview; }
    clips::ClipboardMonitor& Monitor() { return *m_monitor; }
    controls::IconList& List() { return m_clipList; }
    hotkeys::HotkeySet& Hotkeys() { return m_hotkeys; }
    bool EmptyNoticeVisible() const { return IsWindowVisible(m_emptyNotice.Hwnd()) != 0; }
    storage::ClipLists& Lists() { return *m_lists; }
    HMENU OptionsMenu() const { return m_menus.Options.get(); }
    HMENU TrayMenu() const { return m_trayMenu.get(); } // null until first shown
    bool OptionBoxTicked(storage::OptionBox box) const;
    bool PaneButtonShown(int index) const {
        return (GetWindowLongPtrW(m_paneButtons[index].Hwnd(), GWL_STYLE) & WS_VISIBLE) != 0;
    }

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

  private:
    void OnInitialize();
    void OnLoad();
    bool OnQueryUnload(UnloadMode mode); // true cancels
    // Exit's save: a failure asks whether to try again, exit without saving
    // or stay. True when the program may end.
    bool SaveBeforeExit();
    void OnUnload();
    void CreateControls();
    void CreateToolbar();
    void OnCommand(unsigned id);
    void OnNotification(UINT code);
    void ShowEditMenu();
    // What the clip at `position` is ("Text Clip", "Picture Clip", ...).
    std::string ClipKindName(int position) const;
    void UpdateEmptyNotice();
    void ShowMainWindow();
    void OnClipListHotkey();
    void OnCaptureHotkey();
    void OpenCaptureOverlay(bool showMainAfter);
    void SaveSettings();
    void CreateOptionBoxes();
    void OnOptionBoxClick(storage::OptionBox box);
    HWND OptionBoxWindow(storage::OptionBox box) const;
    void ShowOptionBox(storage::OptionBox box, bool ticked);

    // What the settings file sets on the window besides the options.
    void SetSelectMode(int mode) override;
    void CheckRunOnStart(bool checked) override;
    void CheckKeepFormatting(bool checked) override;
    // What the clip lists show on the window.
    void ShowEmptyNotice(bool shown) override;
    void ClearPreview() override;
    void ShowRecentEntry(int number, const std::string& caption) override;
    void EnableRecentEntry(int number) override;
    void ReportListNotice(const std::string& message) override;

    // The list's events.
    void ListIndexChange() override;
    void MouseDown(int button, int shift, int x, int y) override;

    // The store drives the list through these.
    void AddItem(const std::string& text, int icon, int iconSelected) override;
    void RemoveItem(int index) override;
    void Clear() override;
    int ListCount() const override;
    int ListIndex() const override;
    void SetListIndex(int index) override;
    void SelectInBackground(int index) override;
    void HoldDrawing(bool hold) override;

    // The options the settings file holds, read at start and written at the
    // end. Declared first: the parts below keep a reference to them.
    base::Settings m_settings;
    FlatButton m_fileButton, m_turnOnButton, m_turnOffButton, m_editButton, m_optionsButton,
        m_helpButton, m_captureButton;
    controls::GlossButton m_recordingSwitch[2], m_paneButtons[2], m_setHotkeyButton;
    controls::IconList m_clipList;
    base::ImageList m_itemIcons;
    std::unique_ptr<clips::ClipStore> m_store;
    std::unique_ptr<clips::ClipCapture> m_capture;
    std::unique_ptr<clips::ClipboardMonitor> m_monitor;
    std::unique_ptr<clips::PreviewPane> m_preview;
    std::unique_ptr<SkippedCopiesWindow> m_skippedWindow; // made on first use
    EmptyNotice m_emptyNotice;
    hotkeys::HotkeySet m_hotkeys{m_settings};
    // Found by the clip-list hotkey, used by direct pastes until the next press.
    clips::PasteTarget m_pasteTarget;
    storage::FileDialog m_fileDialog;
    storage::ShellLauncher m_shell;
    // Where the start-up list and the settings live for this user; the
    // list's lock goes to the clip lists, which move it with the current
    // list.
    storage::ListHome m_listHome;
    std::unique_ptr<storage::ClipLists> m_lists;
    std::unique_ptr<storage::ClipExport> m_export;
    HWND m_optionsFrame = nullptr;
    base::WindowSubclass m_optionsFrameForwarding;
    HWND m_optionBoxes[7] = {};
    MainMenus m_menus;
    base::Menu m_trayMenu; // built on the first right click on the icon
    NotifyIcon m_notifyIcon;
    base::Accelerators m_accelerators;
    UINT m_taskbarCreated = 0;
    UINT m_exitRequest = 0; // registered: posted by `Stashwick.exe /exit`
    // A notice about the list, shown once the window's start-up is over.
    std::string m_pendingListNotice;
    static constexpr UINT kShowListNotice = WM_APP + 40;

    bool m_loading = false;
    // The clipboard's number as the program started: a copy made while the
    // start-up loads the list is recorded once the monitor has joined.
    DWORD m_startSequence = 0;
    // An unload asked for while the window was still loading (the end of a
    // session, which the system can send at any moment): it runs once the
    // list is whole in the store.
    std::optional<UnloadMode> m_unloadAfterLoading;
    bool m_selectingInBackground = false;
    bool m_unloading = false;
    bool m_quitOnDestroy = false;
};

// Removes (disable true) or restores the Close command of a window's system
// menu, so the title bar's close button and Alt+F4 stop closing it.
void DisableClose(HWND hwnd, bool disable);

} // namespace app
