// Helpers for the tests that run under Wine against the real system.
#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// Dispatches pending messages for about `ms` milliseconds.
void PumpMessages(DWORD ms = 0);

// Waits (pumping messages) until `done` holds or `timeoutMs` passes.
template <typename F> bool WaitFor(F done, DWORD timeoutMs = 5000) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    while (!done()) {
        if (GetTickCount64() >= end)
            return false;
        PumpMessages(10);
    }
    return true;
}

// Puts ANSI text on the clipboard as another program would.
bool SetClipboardText(const std::string& text, HWND owner = nullptr);
// The clipboard's CF_TEXT, or nullopt-like empty with ok=false.
std::string GetClipboardText(bool* ok = nullptr);

// Removes what the program keeps on disk (the start-up clip list and its
// clip files, the settings folder), so every test starts as a new user.
void ResetUserFiles();
// Writes "C:\\Hoardel\\hoardel.ini" with the given "Options" keys.
void WriteSettings(const std::vector<std::pair<std::string, std::string>>& options);

// A plain top-level window of a private class that counts the messages
// tests ask about; used as a second clipboard viewer and as a paste target.
class ProbeWindow {
  public:
    ProbeWindow();
    ~ProbeWindow();
    HWND hwnd() const { return m_hwnd; }
    int drawClipboardCount = 0;
    int changeChainCount = 0;
    WPARAM lastChangeWParam = 0;
    LPARAM lastChangeLParam = 0;
    HWND nextViewer = nullptr;
    bool forwardDrawClipboard = true;

  private:
    static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
    HWND m_hwnd = nullptr;
};

} // namespace testing_support
