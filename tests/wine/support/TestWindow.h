// The one window class the Wine tests create windows of: a plain window on
// the program's window base that notes what reaches its own procedure.
#pragma once

#include <windows.h>

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "base/Window.h"

namespace testing_support {

// Where a test window stands and how it looks.
struct TestWindowLook {
    const char* title = "test";
    DWORD style = WS_OVERLAPPEDWINDOW;
    DWORD exStyle = 0;
    int x = 0, y = 0, width = 200, height = 100;
    // The size is the client area's, the frame added around it.
    bool clientSize = false;
    HWND parent = nullptr;
    // A solid background. With `classBrush` it is also the class's brush
    // while the window lives, where a child control looks for its
    // container's background; one such window at a time.
    std::optional<COLORREF> background{};
    bool classBrush = false;
};

class TestWindow : public base::Window {
  public:
    static constexpr char kClassName[] = "StashwickTestWindow";

    explicit TestWindow(const TestWindowLook& look = {});
    ~TestWindow() override;
    HWND hwnd() const { return Hwnd(); }
    // Destroys the window now (as the end of a container would).
    void Destroy();

    // How often `msg` reached the window's procedure.
    int Count(UINT msg) const;
    // WM_COMMAND as it arrived: control id, notification.
    std::vector<std::pair<int, int>> commands;

  protected:
    // A derived window's own answer to a message, or nullopt to leave it
    // to the default procedure. Messages of the window's creation arrive
    // before a derived class exists and reach only this one.
    virtual std::optional<LRESULT> OnMessage(UINT, WPARAM, LPARAM) { return std::nullopt; }

  private:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) final;
    std::map<UINT, int> m_counts;
    HBRUSH m_background = nullptr;
    bool m_classBrush = false;
    LONG_PTR m_previousClassBrush = 0;
};

} // namespace testing_support
