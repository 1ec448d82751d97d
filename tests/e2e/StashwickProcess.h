// The real Stashwick.exe in a process of its own, started and driven from
// the test as another program on the same desktop would.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "wine/support/WineTestSupport.h"

namespace e2e {

// The path of the program under test, from --stashwick=PATH on the command
// line (a Unix path is taken through Wine's Z: drive).
std::string StashwickPath();
// The x64 installer made from it, from --installer=PATH; empty when not given.
std::string InstallerPath();

bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs = 10000);

// Top-level main windows of any running Stashwick.
int CountMainWindows();

using testing_support::ResetUserFiles;
using testing_support::WriteSettings;

// Keys and mouse as the user's hands would give them (SendInput).
void PressKeys(const std::vector<WORD>& keys); // held in order, released in reverse
void MoveMouse(int x, int y);
void ClickAt(int x, int y, bool right = false);
void Drag(POINT from, POINT to);

// The text of the first descendant of `parent` whose class is `className`.
std::string ChildText(HWND parent, const char* className);
HWND FindChild(HWND parent, const char* className);

// Runs a command line and waits up to `timeoutMs` for it to end: its exit
// code, or nothing when it did not start or did not end in time.
std::optional<DWORD> RunToEnd(const std::string& commandLine, DWORD timeoutMs);

class StashwickProcess {
  public:
    StashwickProcess() = default;
    StashwickProcess(const StashwickProcess&) = delete;
    StashwickProcess& operator=(const StashwickProcess&) = delete;
    // Ends the program if a test left it running.
    ~StashwickProcess();

    // Starts the program (the one under test, or the one at `path`) and
    // waits for its main window.
    [[nodiscard]] bool Start(const std::string& path = {});
    // Starts the program without waiting for anything.
    [[nodiscard]] bool StartRaw(const std::string& path = {});
    // After StartRaw: waits for the main window as Start does.
    [[nodiscard]] bool WaitForStart();

    bool IsRunning() const;
    // Waits up to `timeoutMs` each for the main window to answer a message
    // that does nothing, three times: by then the program has handled every
    // message sent to it before, the clipboard-viewer notifications among
    // them, what was posted to it before (the format listener's notice),
    // and what that posted in turn (the list drawn after a capture). False
    // when it did not answer in time.
    bool CaughtUp(DWORD timeoutMs = 10000) const;
    bool WaitForExit(DWORD timeoutMs);
    HWND MainWindow() const { return m_main; }
    DWORD ProcessId() const { return m_pi.dwProcessId; }

    // "Exit Me": sends the command and answers Yes when the program asks;
    // true when the program ended.
    bool ExitMe();

    // A top-level window of this process with the given caption, or null.
    HWND FindOwnWindow(const char* caption) const;

  private:
    PROCESS_INFORMATION m_pi{};
    HWND m_main = nullptr;
};

} // namespace e2e
