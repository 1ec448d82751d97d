// The capture overlay against Wine's real screen, input and clipboard: a
// pattern window is painted where the drag happens, the drag is made with
// SendInput, and the clipboard's bitmap is compared with the pattern.
#include <gtest/gtest.h>

#include "CaptureTestSupport.h"
#include "base/Settings.h"
#include "capture/CaptureOverlay.h"
#include "wine/support/WineTestSupport.h"

using namespace capture_test;
using capture::CaptureOverlay;
using testing_support::GetClipboardText;
using testing_support::ProbeWindow;
using testing_support::SetClipboardText;
using testing_support::WaitFor;

namespace {

constexpr char kBefore[] = "on the clipboard before";

class CaptureOverlayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(SetClipboardText(kBefore));
        ASSERT_TRUE(MouseTo(640, 600));
    }
    void TearDown() override {
        if (CaptureOverlay* left = CaptureOverlay::FindOpen())
            DestroyWindow(left->Hwnd());
        WaitFor(NothingWaiting);
    }

    // Opens the overlay as the main window's commands do and moves the
    // magnifier out of the way, as the user would drag it.
    HWND Open(bool showMainAfter = true) {
        HWND overlay = capture::OpenCaptureOverlay(main.hwnd(), settings, showMainAfter);
        WaitFor(NothingWaiting);
        EXPECT_EQ(capture::OpenOverlayShowsMainAfter(), overlay && showMainAfter);
        if (CaptureOverlay* open = CaptureOverlay::FindOpen()) {
            if (HWND magnifier = open->MagnifierWindow().Hwnd())
                SetWindowPos(magnifier, nullptr, 900, 600, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        WaitFor(NothingWaiting);
        return overlay;
    }

    static void Drag(POINT from, POINT to) {
        ASSERT_TRUE(MouseTo(from.x, from.y));
        MouseButton(MOUSEEVENTF_LEFTDOWN);
        ASSERT_TRUE(MouseTo((from.x + to.x) / 2, (from.y + to.y) / 2));
        ASSERT_TRUE(MouseTo(to.x, to.y));
        MouseButton(MOUSEEVENTF_LEFTUP);
    }

    static bool Closed() {
        return WaitFor([] { return CaptureOverlay::FindOpen() == nullptr; }, 3000);
    }

    static HWND OpenMagnifier() { return FindWindowA(capture::Magnifier::kClassName, nullptr); }

    ProbeWindow main; // stands for the main window, hidden as the capture hotkey leaves it
    // The main window's settings, as the start-up defaults.
    base::Settings settings;
    PatternWindow pattern{RECT{60, 60, 260, 220}};
};

void ExpectPattern(const Image& image, int left, int top) {
    int wrong = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.At(x, y) != PatternColour(left + x, top + y) && wrong++ < 5)
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << image.At(x, y)
                              << ", the screen had " << PatternColour(left + x, top + y);
    EXPECT_EQ(wrong, 0);
}

} // namespace

TEST_F(CaptureOverlayTest, DragCopiesTheFrozenScreenWithoutTheOutline) {
    ASSERT_EQ(ScreenPixel(100, 100), PatternColour(100, 100)) << "the pattern is not on screen";
    HWND overlay = Open();
    ASSERT_TRUE(overlay);
    EXPECT_FALSE(IsWindowVisible(main.hwnd()));

    // Borderless over the whole desktop, above the rest, with our pointer.
    RECT r;
    GetWindowRect(overlay, &r);
    EXPECT_EQ(r.left, GetSystemMetrics(SM_XVIRTUALSCREEN));
    EXPECT_EQ(r.top, GetSystemMetrics(SM_YVIRTUALSCREEN));
    EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXVIRTUALSCREEN));
    EXPECT_EQ(r.bottom - r.top, GetSystemMetrics(SM_CYVIRTUALSCREEN));
    EXPECT_FALSE(GetWindowLongA(overlay, GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME));
    EXPECT_TRUE(GetWindowLongA(overlay, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_TRUE(GetWindowLongA(overlay, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    CURSORINFO ci{};
    ci.cbSize = sizeof ci;
    ASSERT_TRUE(GetCursorInfo(&ci));
    ICONINFO ii{};
    ASSERT_TRUE(GetIconInfo(ci.hCursor, &ii));
    EXPECT_EQ(ii.xHotspot, 5u);
    EXPECT_EQ(ii.yHotspot, 13u);
    DeleteObject(ii.hbmMask);
    if (ii.hbmColor)
        DeleteObject(ii.hbmColor);

    // The magnifier opened beside the overlay, after the screen was frozen.
    HWND magnifier = OpenMagnifier();
    ASSERT_TRUE(magnifier);
    EXPECT_TRUE(IsWindowVisible(magnifier));
    EXPECT_EQ(GetWindow(magnifier, GW_OWNER), overlay);

    // What happens on the real screen from now on is not captured.
    ShowWindow(pattern.hwnd(), SW_HIDE);
    WaitFor(NothingWaiting);

    Drag({100, 100}, {139, 129});
    ASSERT_TRUE(Closed());
    auto image = ClipboardPicture();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 40);
    EXPECT_EQ(image->height, 30);
    ExpectPattern(*image, 100, 100);

    EXPECT_FALSE(IsWindow(magnifier));
    EXPECT_TRUE(IsWindowVisible(main.hwnd()));
    EXPECT_FALSE(capture::OpenOverlayShowsMainAfter());
}

TEST_F(CaptureOverlayTest, TheMagnifierGetsOutOfTheWayOfADragOnItsMonitor) {
    HWND overlay = capture::OpenCaptureOverlay(main.hwnd(), settings, true);
    ASSERT_TRUE(overlay);
    WaitFor(NothingWaiting);
    HWND magnifier = OpenMagnifier();
    ASSERT_TRUE(magnifier);
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    ASSERT_TRUE(GetMonitorInfoA(MonitorFromPoint({640, 600}, MONITOR_DEFAULTTONEAREST), &mi));
    RECT r;
    GetWindowRect(magnifier, &r);
    EXPECT_EQ(r.right, mi.rcWork.right) << "it opens in the top right corner";
    EXPECT_EQ(r.top, mi.rcWork.top);

    // A drag towards it moves it to the other top corner; it stays there
    // when the drag goes on.
    const POINT from{r.left - 200, r.bottom - 20}, to{r.left + 10, r.bottom - 10};
    ASSERT_TRUE(MouseTo(from.x, from.y));
    MouseButton(MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(MouseTo(to.x, to.y));
    EXPECT_TRUE(WaitFor([&] {
        RECT now;
        return GetWindowRect(magnifier, &now) && now.left == mi.rcWork.left &&
               now.top == mi.rcWork.top;
    })) << "the magnifier stayed under the drag";
    ASSERT_TRUE(MouseTo(to.x + 5, to.y + 5));
    GetWindowRect(magnifier, &r);
    EXPECT_EQ(r.left, mi.rcWork.left);
    MouseButton(MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(Closed());
}

TEST_F(CaptureOverlayTest, SelectionFollowsThePressAndReleasePixels) {
    struct Case {
        const char* what;
        POINT from, to;
        int left, top, width, height; // width 0: nothing copied
    } cases[] = {
        {"a click without moving", {100, 100}, {100, 100}, 100, 100, 1, 1},
        {"lower right to upper left keeps neither end", {139, 129}, {100, 100}, 101, 101, 38, 28},
        {"one pixel up and left copies nothing", {100, 100}, {99, 99}, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(SetClipboardText(kBefore));
        ASSERT_TRUE(Open());
        if (c.from.x == c.to.x && c.from.y == c.to.y) {
            ASSERT_TRUE(MouseTo(c.from.x, c.from.y));
            MouseButton(MOUSEEVENTF_LEFTDOWN);
            MouseButton(MOUSEEVENTF_LEFTUP);
        } else {
            Drag(c.from, c.to);
        }
        ASSERT_TRUE(Closed());
        if (c.width == 0) {
            EXPECT_EQ(GetClipboardText(), kBefore);
            EXPECT_FALSE(ClipboardPicture());
        } else {
            auto image = ClipboardPicture();
            ASSERT_TRUE(image);
            EXPECT_EQ(image->width, c.width);
            EXPECT_EQ(image->height, c.height);
            ExpectPattern(*image, c.left, c.top);
        }
        EXPECT_TRUE(IsWindowVisible(main.hwnd()));
        ShowWindow(main.hwnd(), SW_HIDE);
    }
}

TEST_F(CaptureOverlayTest, RightButtonWithoutALeftPressCapturesFromTheDesktopCorner) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(MouseTo(109, 104));
    MouseButton(MOUSEEVENTF_RIGHTDOWN);
    MouseButton(MOUSEEVENTF_RIGHTUP);
    ASSERT_TRUE(Closed());
    auto image = ClipboardPicture();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 110 - GetSystemMetrics(SM_XVIRTUALSCREEN));
    EXPECT_EQ(image->height, 105 - GetSystemMetrics(SM_YVIRTUALSCREEN));
}

TEST_F(CaptureOverlayTest, OutlineFollowsTheMouseInvertingTheScreen) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(MouseTo(100, 100));
    MouseButton(MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(MouseTo(139, 129));
    auto inverted = [](int x, int y) {
        COLORREF c = PatternColour(x, y);
        return ScreenPixel(x, y) == RGB(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c));
    };
    auto invertedAlong = [&](POINT from, POINT step, int count) {
        int n = 0;
        for (int i = 0; i < count; ++i)
            n += inverted(from.x + i * step.x, from.y + i * step.y);
        return n;
    };
    // The display shows the outline a moment after the overlay draws it.
    WaitFor([&] {
        return invertedAlong({100, 100}, {1, 0}, 40) > 0 &&
               invertedAlong({139, 100}, {0, 1}, 30) > 0;
    });
    // Dotted: some of the top edge is inverted, not all; inside is untouched.
    int dots = 0;
    for (int x = 100; x <= 139; ++x)
        dots += inverted(x, 100);
    EXPECT_GT(dots, 5);
    EXPECT_LT(dots, 40);
    EXPECT_EQ(ScreenPixel(120, 115), PatternColour(120, 115));
    int rightEdge = 0;
    for (int y = 100; y <= 129; ++y)
        rightEdge += inverted(139, y);
    EXPECT_GT(rightEdge, 3);

    // Moving back in takes the old outline away.
    ASSERT_TRUE(MouseTo(120, 115));
    WaitFor([&] {
        for (int y = 100; y <= 129; ++y)
            if (!PatternOnScreen(139, y))
                return false;
        return true;
    });
    int left = 0;
    for (int y = 100; y <= 129; ++y)
        left += inverted(139, y) || ScreenPixel(139, y) != PatternColour(139, y);
    EXPECT_EQ(left, 0);
    MouseButton(MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(Closed());
}

TEST_F(CaptureOverlayTest, EscCopiesNothingAndShowsTheMainWindowOnlyWhenAsked) {
    struct Case {
        bool showMainAfter, mainVisibleBefore, mainVisibleAfter;
    } cases[] = {{true, false, true}, {false, false, false}, {false, true, true}};
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << "showMainAfter " << c.showMainAfter << ", main visible "
                                        << c.mainVisibleBefore);
        ShowWindow(main.hwnd(), c.mainVisibleBefore ? SW_SHOWNOACTIVATE : SW_HIDE);
        ASSERT_TRUE(Open(c.showMainAfter));
        ASSERT_TRUE(MouseTo(100, 100));
        MouseButton(MOUSEEVENTF_LEFTDOWN);
        ASSERT_TRUE(MouseTo(130, 120));
        Press(VK_ESCAPE);
        ASSERT_TRUE(Closed());
        MouseButton(MOUSEEVENTF_LEFTUP);
        EXPECT_EQ(GetClipboardText(), kBefore);
        EXPECT_FALSE(OpenMagnifier());
        EXPECT_EQ(IsWindowVisible(main.hwnd()) != FALSE, c.mainVisibleAfter);
        EXPECT_FALSE(capture::OpenOverlayShowsMainAfter());
    }
}

TEST_F(CaptureOverlayTest, EscInTheMagnifierCancelsTooAndASecondOpenKeepsTheFirstOverlay) {
    HWND overlay = Open();
    ASSERT_TRUE(overlay);
    EXPECT_EQ(capture::OpenCaptureOverlay(main.hwnd(), settings, true), overlay);
    HWND magnifier = OpenMagnifier();
    ASSERT_TRUE(magnifier);
    SetForegroundWindow(magnifier);
    WaitFor([&] { return GetForegroundWindow() == magnifier; });
    Press(VK_ESCAPE);
    ASSERT_TRUE(Closed());
    EXPECT_EQ(GetClipboardText(), kBefore);
    EXPECT_TRUE(IsWindowVisible(main.hwnd()));
}

TEST_F(CaptureOverlayTest, AnOverlayEndedWhileItsPictureGoesOnTheClipboardIsNotUsedAfterwards) {
    // The overlay's memory is unmapped when it is freed (see
    // GuardedOverlayHeap.cpp): a use after that ends this test program.
    // A clipboard viewer that ends the open overlay when the clipboard
    // changes, as the program's end (log-off) does when it arrives while the
    // clipboard monitor lets messages run inside the overlay's clipboard write.
    testing_support::ProbeWindow ender;
    int ended = 0;
    ender.onDrawClipboard = [&] {
        if (CaptureOverlay* open = CaptureOverlay::FindOpen()) {
            DestroyWindow(open->Hwnd());
            ++ended;
        }
    };
    ender.JoinViewerChain(); // joining is told at once: before the overlay opens
    ASSERT_TRUE(Open());
    Drag({100, 100}, {139, 129});
    ASSERT_TRUE(Closed());
    EXPECT_GE(ended, 1) << "the overlay was not ended during its clipboard write";
    auto image = ClipboardPicture();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 40);
    EXPECT_FALSE(OpenMagnifier());
    EXPECT_TRUE(IsWindowVisible(main.hwnd()));
}
