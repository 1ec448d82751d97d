// The main window: the program's only long-lived window. It hosts the clip
// list, the preview pane and the command surface, and brings the program's
// pieces up and down in order.
#pragma once

#include <windows.h>

#include <memory>

#include "app/FlatButton.h"
#include "app/MainMenus.h"
#include "app/NotifyIcon.h"
#include "base/Handles.h"
#include "base/Window.h"
#include "clips/ClipCapture.h"
#include "clips/ClipStore.h"
#include "clips/PreviewPane.h"
#include "controls/glossbutton/GlossButton.h"
#include "controls/iconlist/ucIconList.h"
#include "hotkeys/HotkeySet.h"
#include "storage/ClipExport.h"
#include "storage/ClipLists.h"
#include "storage/FileDialog.h"
#include "storage/ModIniSettings.h"

namespace app {

// The program's entry: ends at once when another instance runs, otherwise
// creates the main window (minimised) and runs the message loop.
int StartProgram();

class frmMainClip : public base::Window,
                    private controls::IconListEvents,
                    private clips::ClipListControl,
                    private storage::SettingsTarget,
                    private storage::ClipListWindow {
  public:
    static constexpr char kClassName[] = "StashwickMainClip";
    static constexpr char kCaption[] = "Stashwick v2.7";

    // How the window is being unloaded (the query-unload handler's mode).
    enum class UnloadMode { FromFrame = 0, FromCode = 1, SessionEnding = 2 };

    frmMainClip();
    ~frmMainClip() override;

    // Creates the window; runs the initialize and load handlers.
    bool Create();
    HWND Hwnd() const override { return base::Window::Hwnd(); }
    // Unloads the window the way `mode` says; false when cancelled.
    bool Unload(UnloadMode mode);
    // When set, the window's end ends the message loop (the real program).
    void SetQuitOnDestroy(bool quit) { m_quitOnDestroy = quit; }
    HACCEL Accelerators() const { return m_accelerators; }

    bool LoadingMainWindow() const { return m_loading; }

    // Commands.
    void mnuClose_Click(); // "Exit Me"
    void mnuExit_Click();  // "Close Screen - Show in Tray"
    void SwitchRecording(int index);
    void mnuPasteIndirect_Click();
    void mnuKillClip_Click();
    void mnuClearWinClip_Click();
    void DeleteClip();
    void mnuKillList_Click();
    void RemoveAllClips();
    void mnuRunOnStart_Click();
    // The capture button's action: hides the window and opens the overlay.
    void cmdCapture_Click();
    // Opens the set-hotkey dialog modally.
    void cmdSetHotKey_Click();
    // Shows the preview pane (window 6000 twips wide) or hides it (2960).
    void SetViewPane(bool show);

    // Access for the tests.
    clips::ClipStore& Store() { return *m_store; }
    clips::PreviewPane& Preview() { return *m_preview; }
    controls::ucIconList& List() { return ucIconList1; }
    hotkeys::HotkeySet& Hotkeys() { return m_hotkeys; }
    bool EmptyNoticeVisible() const { return IsWindowVisible(picClipLabel) != 0; }
    storage::ClipLists& Lists() { return *m_lists; }
    bool OptionBoxTicked(storage::OptionBox box) const;

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

  private:
    void Form_Initialize();
    void Form_Load();
    bool Form_QueryUnload(UnloadMode mode); // true cancels
    void Form_Unload();
    void CreateControls();
    void CreateToolbar();
    void OnCommand(unsigned id);
    void OnNotification(UINT code);
    void ShowEditMenu();
    void UpdateEmptyNotice();
    void ShowMainWindow();
    void GlobalHotKey1_HotkeyPressed();
    void GlobalHotKey2_HotkeyPressed();
    void OpenCaptureOverlay();
    void SaveSettings();
    void CreateOptionBoxes();
    void OnOptionBoxClick(storage::OptionBox box);
    HWND OptionBoxWindow(storage::OptionBox box) const;

    // What the settings file sets on the window.
    HWND MainWindow() const override { return Hwnd(); }
    void SetOptionBox(storage::OptionBox box, bool ticked) override;
    void ShowPaneButton(int index, bool shown) override;
    void SetHoverSelection(bool hover) override;
    void SetSelectMode(int mode) override;
    void CheckRunOnStart(bool checked) override;
    // What the clip lists show on the window.
    void ShowEmptyNotice(bool shown) override;
    void ClearPreview() override;
    void ShowRecentEntry(int number, const std::string& caption) override;
    void EnableRecentEntry(int number) override;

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

    FlatButton cmdFile, Button1, Button2, cmdEdit, cmdOptions, cmdHelp, cmdCapture;
    controls::GlossButton cmdUnHook[2], cmdPane[2], cmdSetHotKey;
    controls::ucIconList ucIconList1;
    base::ImageList ImageList1;
    std::unique_ptr<clips::ClipStore> m_store;
    std::unique_ptr<clips::ClipCapture> m_capture;
    std::unique_ptr<clips::PreviewPane> m_preview;
    HWND picClipLabel = nullptr;
    HWND lblClipEmpty = nullptr;
    hotkeys::HotkeySet m_hotkeys;
    storage::FileDialog CMDialog1;
    storage::ShellLauncher m_shell;
    std::unique_ptr<storage::ClipLists> m_lists;
    std::unique_ptr<storage::ClipExport> m_export;
    HWND Frame1 = nullptr;
    HWND m_optionBoxes[7] = {};
    MainMenus m_menus;
    base::Menu m_trayMenu; // built on the first right click on the icon
    NotifyIcon m_notifyIcon;
    HACCEL m_accelerators = nullptr;
    UINT m_taskbarCreated = 0;

    bool m_loading = false;
    bool m_unloading = false;
    bool m_quitOnDestroy = false;
};

// Removes (disable true) or restores the Close command of a window's system
// menu, so the title bar's close button and Alt+F4 stop closing it.
void DisableClose(HWND hwnd, bool disable);

// Deletes every "C:\Hoardel\TEMP*.*" file: copies written to open clips in
// other programs.
void DeleteTemporaryFiles();

} // namespace app
