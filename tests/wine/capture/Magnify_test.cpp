// The magnifier on Wine's real screen: it is opened on its own here (the
// overlay opens it during a capture), moved off the pattern it looks at,
// and its client area is rendered through WM_PRINTCLIENT.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "CaptureTestSupport.h"
#include "base/Screen.h"
#include "capture/Magnifier.h"
#include "wine/support/WineTestSupport.h"

using namespace capture_test;
using capture::Magnifier;
using testing_support::PumpMessages;
using testing_support::WaitFor;

namespace {

class MagnifyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(MouseTo(150, 140));
        ASSERT_TRUE(magnify.Open(nullptr));
        WaitFor(NothingWaiting);
    }
    // Out of the area it enlarges, so that it does not see itself.
    void MoveAway() {
        SetWindowPos(magnify.Hwnd(), nullptr, 700, 500, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        WaitFor(NothingWaiting);
    }

    PatternWindow pattern{RECT{40, 40, 240, 220}};
    Magnifier magnify;
};

// The screen pixel a view pixel came from, read back from the pattern.
POINT SourceOf(const Image& view, int x, int y) {
    COLORREF c = view.At(x, y);
    return {GetRValue(c), GetGValue(c)};
}

} // namespace

TEST_F(MagnifyTest, OpensAsATopmostToolWindowInTheCornerLaidOut) {
    RECT r;
    GetWindowRect(magnify.Hwnd(), &r);
    // The top-right corner of the pointer's monitor, away from where most
    // drags start.
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    ASSERT_TRUE(GetMonitorInfoA(MonitorFromPoint({150, 140}, MONITOR_DEFAULTTONEAREST), &mi));
    EXPECT_EQ(r.right, mi.rcWork.right);
    EXPECT_EQ(r.top, mi.rcWork.top);
    RECT client;
    GetClientRect(magnify.Hwnd(), &client);
    EXPECT_EQ(client.right, base::TwipsX(2475));
    EXPECT_EQ(client.bottom, base::TwipsY(3600));
    const LONG ex = GetWindowLongA(magnify.Hwnd(), GWL_EXSTYLE);
    EXPECT_TRUE(ex & WS_EX_TOPMOST);
    EXPECT_TRUE(ex & WS_EX_TOOLWINDOW);
    const LONG style = GetWindowLongA(magnify.Hwnd(), GWL_STYLE);
    EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    char caption[64];
    GetWindowTextA(magnify.Hwnd(), caption, sizeof caption);
    EXPECT_STREQ(caption, "Capture - Esc to Cancel");

    EXPECT_EQ(magnify.ZoomText(), "5.00");
    EXPECT_EQ(magnify.LineThickness(), 5);
    EXPECT_EQ(magnify.CoordinatesText(), "X= 150   :Y= 140");
    int lo = 0, hi = 0;
    GetScrollRange(magnify.ScrollBar(), SB_CTL, &lo, &hi);
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 100);
    EXPECT_EQ(GetScrollPos(magnify.ScrollBar(), SB_CTL), 20);
    ASSERT_TRUE(magnify.Layout());
    RECT bar;
    GetWindowRect(magnify.ScrollBar(), &bar);
    MapWindowPoints(nullptr, magnify.Hwnd(), reinterpret_cast<POINT*>(&bar), 2);
    const auto& s = magnify.Layout()->scrollBar;
    EXPECT_EQ(bar.left, s.left);
    EXPECT_EQ(bar.right - bar.left, s.width);
    EXPECT_EQ(bar.bottom - bar.top, s.height);
    EXPECT_EQ(s.left + s.width, client.right);
}

TEST_F(MagnifyTest, ShowsTheEnlargedAreaAroundTheCursor) {
    MoveAway();
    ASSERT_TRUE(MouseTo(150, 140));
    magnify.Refresh();
    Image view = PrintClient(magnify.Hwnd());
    const auto& v = magnify.Layout()->view;
    ASSERT_GE(view.width, v.width);

    // Factor 5: the view's corners show the pixels about a fifth of its size
    // away from the cursor; each screen pixel fills about 5 x 5 view pixels.
    const double scaleX = v.width / 30.0, scaleY = v.height / 45.0; // 0.2 * 148, 0.2 * 223
    for (POINT p : {POINT{2, 2}, POINT{v.width - 3, 3}, POINT{4, v.height - 4},
                    POINT{v.width - 2, v.height - 2}, POINT{30, 60}}) {
        POINT src = SourceOf(view, p.x, p.y);
        EXPECT_NEAR(src.x, 150 - 15 + p.x / scaleX, 1) << p.x << "," << p.y;
        EXPECT_NEAR(src.y, 140 - 22 + p.y / scaleY, 1) << p.x << "," << p.y;
    }
    // The red marker at the centre, the cross-hair in the window's text colour.
    const auto& m = magnify.Layout()->marker;
    EXPECT_EQ(view.At(m.left, m.top + m.height / 2), RGB(255, 0, 0));
    EXPECT_EQ(view.At(magnify.Layout()->line2X, 10), GetSysColor(COLOR_WINDOWTEXT));

    // Factor 1 copies pixel for pixel, the view's corner 74 and 111 pixels
    // (half the view) up and left of the cursor.
    magnify.SetZoomValue(100);
    magnify.Refresh();
    view = PrintClient(magnify.Hwnd());
    for (POINT p : {POINT{10, 20}, POINT{37, 90}}) {
        EXPECT_EQ(SourceOf(view, p.x, p.y).x, 150 - 74 + p.x);
        EXPECT_EQ(SourceOf(view, p.x, p.y).y, 140 - 111 + p.y);
    }

    // In the corner of the screen the view stays where it was.
    ASSERT_TRUE(MouseTo(0, 0));
    magnify.Refresh();
    EXPECT_EQ(magnify.CoordinatesText(), "X= 0     :Y= 0");
    EXPECT_EQ(SourceOf(PrintClient(magnify.Hwnd()), 10, 20).x, 150 - 74 + 10);
}

TEST_F(MagnifyTest, RefreshesByItselfEveryFiftyMilliseconds) {
    ASSERT_TRUE(MouseTo(321, 222));
    EXPECT_TRUE(WaitFor([&] { return magnify.CoordinatesText() == "X= 321   :Y= 222"; }, 1000));
}

TEST_F(MagnifyTest, FunctionKeysZoomAloneOrWithControlOnly) {
    SetForegroundWindow(magnify.Hwnd());
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == magnify.Hwnd(); }, 2000));
    Press(VK_F5);
    EXPECT_EQ(magnify.ZoomValue(), 1);
    EXPECT_EQ(magnify.ZoomText(), "100.00");
    EXPECT_EQ(magnify.LineThickness(), 100);
    EXPECT_EQ(GetScrollPos(magnify.ScrollBar(), SB_CTL), 1);

    Key(VK_SHIFT, true);
    Press(VK_F1);
    Key(VK_SHIFT, false);
    EXPECT_EQ(magnify.ZoomValue(), 1);

    Key(VK_CONTROL, true);
    Press(VK_F2);
    Key(VK_CONTROL, false);
    EXPECT_EQ(magnify.ZoomValue(), 75);
    EXPECT_EQ(magnify.ZoomText(), "1.33");
    EXPECT_EQ(magnify.LineThickness(), 1);
}

TEST_F(MagnifyTest, ScrollBarSetsTheZoomAndTheThumbDragOnlyTheLabel) {
    SendMessageA(magnify.Hwnd(), WM_VSCROLL, SB_PAGEDOWN,
                 reinterpret_cast<LPARAM>(magnify.ScrollBar()));
    EXPECT_EQ(magnify.ZoomValue(), 25);
    EXPECT_EQ(magnify.ZoomText(), "4.00");
    EXPECT_EQ(magnify.LineThickness(), 4);
    SendMessageA(magnify.Hwnd(), WM_VSCROLL, SB_TOP, reinterpret_cast<LPARAM>(magnify.ScrollBar()));
    EXPECT_EQ(magnify.ZoomText(), "100.00");
    EXPECT_EQ(magnify.LineThickness(), 100);
    SendMessageA(magnify.Hwnd(), WM_VSCROLL, SB_LINEUP,
                 reinterpret_cast<LPARAM>(magnify.ScrollBar()));
    EXPECT_EQ(magnify.ZoomValue(), 1);
}

namespace {
// The move that dragging by the caption starts runs in the window manager
// under Wine, where synthetic input never reaches it (and on Windows in a
// modal loop that would stop the test). So the test takes the message that
// starts it, and does not pass it on.
LRESULT CALLBACK CatchCaptionPress(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                   DWORD_PTR counter) {
    if (msg == WM_NCLBUTTONDOWN && wp == HTCAPTION) {
        ++*reinterpret_cast<int*>(counter);
        EXPECT_NE(GetCapture(), hwnd) << "the mouse is still captured";
        return 0;
    }
    return DefSubclassProc(hwnd, msg, wp, lp);
}
} // namespace

TEST_F(MagnifyTest, ClickOnTheViewTogglesTheMarkerAndDragByTheBackgroundMovesIt) {
    MoveAway();
    POINT view{40, 40}, background{5, magnify.Layout()->label1Top + 5};
    ClientToScreen(magnify.Hwnd(), &view);
    ClientToScreen(magnify.Hwnd(), &background);

    ASSERT_TRUE(MouseTo(view.x, view.y));
    MouseButton(MOUSEEVENTF_LEFTDOWN);
    MouseButton(MOUSEEVENTF_LEFTUP);
    EXPECT_FALSE(magnify.MarkerVisible());
    PumpMessages(GetDoubleClickTime() + 100); // not a double click
    MouseButton(MOUSEEVENTF_LEFTDOWN);
    MouseButton(MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(magnify.MarkerVisible());

    int captionPresses = 0;
    ASSERT_TRUE(SetWindowSubclass(magnify.Hwnd(), CatchCaptionPress, 1,
                                  reinterpret_cast<DWORD_PTR>(&captionPresses)));
    // A press on the view moves nothing; a press on the background does,
    // once the mouse moves with the button held.
    PumpMessages(GetDoubleClickTime() + 100);
    MouseButton(MOUSEEVENTF_LEFTDOWN);
    MouseTo(view.x + 10, view.y + 10);
    MouseButton(MOUSEEVENTF_LEFTUP);
    EXPECT_EQ(captionPresses, 0);
    ASSERT_TRUE(MouseTo(background.x, background.y));
    MouseButton(MOUSEEVENTF_LEFTDOWN);
    EXPECT_EQ(captionPresses, 0);
    MouseTo(background.x + 10, background.y - 8);
    MouseButton(MOUSEEVENTF_LEFTUP);
    EXPECT_EQ(captionPresses, 1);
    RemoveWindowSubclass(magnify.Hwnd(), CatchCaptionPress, 1);
}

TEST_F(MagnifyTest, DoubleClickOnTheBackgroundClosesItButNotOnTheView) {
    MoveAway();
    POINT view{40, 40}, background{5, magnify.Layout()->label1Top + 5};
    ClientToScreen(magnify.Hwnd(), &view);
    ClientToScreen(magnify.Hwnd(), &background);
    auto doubleClick = [](POINT p) {
        ASSERT_TRUE(MouseTo(p.x, p.y));
        for (int i = 0; i < 2; ++i) {
            MouseButton(MOUSEEVENTF_LEFTDOWN);
            MouseButton(MOUSEEVENTF_LEFTUP);
        }
    };
    doubleClick(view);
    EXPECT_TRUE(IsWindow(magnify.Hwnd()));
    // Toggled once: the second press is the double click, not a click.
    EXPECT_FALSE(magnify.MarkerVisible());
    PumpMessages(GetDoubleClickTime() + 100);
    doubleClick(background);
    EXPECT_EQ(magnify.Hwnd(), nullptr);
}
