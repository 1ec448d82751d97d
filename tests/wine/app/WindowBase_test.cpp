// The window base class and the window subclass: a handler that throws ends
// its message there, once, and the window goes on answering; a subclass ends
// with its window or its owner, whichever goes first.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "base/Window.h"
#include "base/WindowSubclass.h"

namespace {

constexpr UINT kThrow = WM_APP + 1;
constexpr UINT kAnswer = WM_APP + 2;

class ThrowingWindow : public base::Window {
  public:
    bool Create() {
        if (!RegisterWindowClass("StashwickTestThrowingWindow"))
            return false;
        return CreateWindowFor("StashwickTestThrowingWindow", "", WS_POPUP, 0, 0, 0, 10, 10,
                               nullptr) != nullptr;
    }
    int answered = 0;

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override {
        if (msg == kThrow) {
            if (wp)
                throw std::bad_alloc();
            throw std::runtime_error("handler failed");
        }
        if (msg == kAnswer)
            return ++answered + 100;
        return DefaultProc(msg, wp, lp);
    }
};

TEST(WindowBase, AnExceptionEndsItsMessageAndTheWindowGoesOn) {
    ThrowingWindow window;
    ASSERT_TRUE(window.Create());
    EXPECT_EQ(SendMessageA(window.Hwnd(), kThrow, 0, 0), 0);
    EXPECT_EQ(SendMessageA(window.Hwnd(), kThrow, 1, 0), 0); // out of memory
    EXPECT_EQ(SendMessageA(window.Hwnd(), kAnswer, 0, 0), 101);
    PostMessageA(window.Hwnd(), kThrow, 0, 0);
    PostMessageA(window.Hwnd(), kAnswer, 0, 0);
    MSG msg;
    while (PeekMessageA(&msg, window.Hwnd(), 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
    EXPECT_EQ(window.answered, 2);
}

TEST(WindowSubclass, SeesMessagesFirstAndLetsTheRestThrough) {
    HWND edit = CreateWindowExA(0, "EDIT", "before", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(edit, nullptr);
    int seen = 0;
    {
        base::WindowSubclass subclass;
        ASSERT_TRUE(subclass.Install(edit, [&](HWND, UINT msg, WPARAM wp, LPARAM) {
            if (msg == kAnswer)
                return std::optional<LRESULT>(++seen);
            if (msg == kThrow)
                throw std::runtime_error("subclass failed");
            (void)wp;
            return std::optional<LRESULT>();
        }));
        EXPECT_EQ(SendMessageA(edit, kAnswer, 0, 0), 1);
        EXPECT_EQ(SendMessageA(edit, kThrow, 0, 0), 0);
        SetWindowTextA(edit, "after"); // the edit's own procedure still answers
        char text[16] = {};
        GetWindowTextA(edit, text, sizeof text);
        EXPECT_STREQ(text, "after");
    } // the subclass goes before the window
    EXPECT_EQ(SendMessageA(edit, kAnswer, 0, 0), 0);
    EXPECT_EQ(seen, 1);

    // The window goes before the subclass: its owner ends later without harm.
    auto late = std::make_unique<base::WindowSubclass>();
    ASSERT_TRUE(late->Install(edit, [](HWND, UINT, WPARAM, LPARAM) { return std::nullopt; }));
    DestroyWindow(edit);
    EXPECT_EQ(late->Hwnd(), nullptr);
    late.reset();
}

} // namespace
