// The main window: the program's only long-lived window. It owns the clip
// list, the preview pane and the command surface, and brings the program's
// pieces up and down in order.
#pragma once

#include <windows.h>

#include "base/Window.h"

namespace app {

// The program's entry: ends at once when another instance runs, otherwise
// creates the main window (minimised) and runs the message loop.
int StartProgram();

class frmMainClip : public base::Window {
  public:
    static constexpr char kClassName[] = "StashwickMainClip";
    static constexpr char kCaption[] = "Stashwick v2.7";

    // How the window is being unloaded (the query-unload handler's mode).
    enum class UnloadMode { FromFrame = 0, FromCode = 1, SessionEnding = 2 };

    frmMainClip() = default;
    ~frmMainClip() override;

    // Creates the window; runs the initialize and load handlers.
    bool Create();
    // Unloads the window the way `mode` says; false when cancelled.
    bool Unload(UnloadMode mode);
    // When set, the window's end ends the message loop (the real program).
    void SetQuitOnDestroy(bool quit) { m_quitOnDestroy = quit; }

    bool LoadingMainWindow() const { return m_loading; }

    // Commands.
    void mnuClose_Click(); // "Exit Me"
    void mnuExit_Click();  // "Close Screen - Show in Tray"
    void SwitchRecording(int index);

    // The clipboard capture the monitor runs for every recorded change.
    void CaptureClipboard();
    int CaptureCount() const { return m_captureCount; }

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

  private:
    void Form_Initialize();
    void Form_Load();
    bool Form_QueryUnload(UnloadMode mode); // true cancels
    void Form_Unload();
    void OnCommand(unsigned id);

    bool m_loading = false;
    bool m_unloading = false;
    bool m_quitOnDestroy = false;
    int m_captureCount = 0;
};

// Removes (disable true) or restores the Close command of a window's system
// menu, so the title bar's close button and Alt+F4 stop closing it.
void DisableClose(HWND hwnd, bool disable);

// Deletes every "C:\Hoardel\TEMP*.*" file: copies written to open clips in
// other programs.
void DeleteTemporaryFiles();

} // namespace app
