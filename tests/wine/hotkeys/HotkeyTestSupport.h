// Helpers shared by the hotkey tests: a plain window that records what
// reaches its own procedure, key presses typed through SendInput (which Wine
// checks against the registered hotkeys as Windows does), and a look at the
// global atom table.
#pragma once

#include <windows.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "hotkeys/HotkeySubclass.h"
#include "wine/support/TestWindow.h"
#include "wine/support/WineTestSupport.h"

namespace hotkey_tests {

// A test window (top-level, or a child of `parent`) whose procedure records
// each WM_HOTKEY into `log` and answers kEchoMessage with wParam + lParam.
class PlainWindow : public testing_support::TestWindow {
  public:
    static constexpr UINT kEchoMessage = WM_APP + 7;
    explicit PlainWindow(const char* title = "plain", HWND parent = nullptr);
    std::vector<std::string>* log = nullptr;

  private:
    std::optional<LRESULT> OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
};

// Presses the modifiers, then the key, and lets them all go again.
void PressKeys(std::initializer_list<WORD> modifiers, WORD vkey);

using testing_support::NothingWaiting;

// Whether the global atom table holds a text.
bool AtomExists(const std::string& name);

// Whether some other window could register the combination now, that is
// whether nobody holds it; gives it back at once.
bool CombinationIsFree(UINT modifiers, UINT vkey);

// A hotkey control for the routing tests, standing under a given key.
class FakeControl : public hotkeys::HotkeyControl {
  public:
    FakeControl(HWND window, std::string key, std::vector<std::string>* log = nullptr)
        : m_window(window), m_key(std::move(key)), m_log(log) {}
    HWND hWnd() const override { return m_window; }
    std::string UniqueKey() const override { return m_key; }
    void RaiseKeyPressEvent(std::int32_t vkey, std::uint32_t modifiers) override;
    void RaiseError(const std::string& message, const std::string& source) override;

    std::vector<std::pair<std::int32_t, std::uint32_t>> presses;
    std::vector<std::pair<std::string, std::string>> errors;

  private:
    HWND m_window;
    std::string m_key;
    std::vector<std::string>* m_log;
};

} // namespace hotkey_tests
