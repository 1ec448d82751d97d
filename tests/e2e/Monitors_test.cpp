// The real program on a desktop of one or two monitors: F9 captures from
// any monitor, and the main window comes up where a monitor is. The tests
// marked for two monitors run on a display that has them (scripts/test.sh
// runs them there) and are skipped elsewhere.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "base/Handles.h"
#include "e2e/UserFixture.h"
#include "wine/support/Picture.h"
#include "wine/support/TestWindow.h"

namespace e2e {

namespace {

using testing_support::ClipboardPicture;

// The pattern's colour at a screen pixel: red is x and green is y (both
// modulo 256), and blue tells which monitor's half of the pattern it is.
COLORREF PatternColour(int x, int y) {
    return RGB(x & 255, y & 255, x < 1280 ? 0x5A : 0xA5);
}

// Another program's borderless window painting the pattern at its place.
class PatternWindow : public testing_support::TestWindow {
  public:
    explicit PatternWindow(RECT r)
        : TestWindow({.title = "pattern",
                      .style = static_cast<DWORD>(WS_POPUP | WS_VISIBLE),
                      .exStyle = WS_EX_TOOLWINDOW,
                      .x = r.left,
                      .y = r.top,
                      .width = r.right - r.left,
                      .height = r.bottom - r.top}) {
        UpdateWindow(hwnd());
    }

  private:
    std::optional<LRESULT> OnMessage(UINT msg, WPARAM, LPARAM) override {
        if (msg == WM_ERASEBKGND)
            return 1;
        if (msg != WM_PAINT)
            return std::nullopt;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd(), &ps);
        RECT client;
        GetClientRect(hwnd(), &client);
        POINT origin{0, 0};
        ClientToScreen(hwnd(), &origin);
        const int w = client.right, h = client.bottom;
        std::vector<DWORD> bits(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const COLORREF c = PatternColour(origin.x + x, origin.y + y);
                bits[static_cast<size_t>(y) * w + x] =
                    (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
            }
        BITMAPINFO bi = base::TopDownInfo32(w, h);
        SetDIBitsToDevice(dc, 0, 0, w, h, 0, 0, 0, h, bits.data(), &bi, DIB_RGB_COLORS);
        EndPaint(hwnd(), &ps);
        return 0;
    }
};

// The pointer exactly at a pixel of the virtual screen: absolute input is
// scaled against one monitor or the desktop depending on the system, so the
// move is made exact with SetCursorPos.
void PointerTo(int x, int y) {
    SetCursorPos(x, y);
    WaitUntil([&] {
        POINT at;
        return GetCursorPos(&at) && at.x == x && at.y == y;
    });
    testing_support::PumpMessages(0);
}

void Button(DWORD flag) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flag;
    SendInput(1, &in, sizeof in);
    testing_support::PumpMessages(0);
}

bool TwoMonitors() {
    return GetSystemMetrics(SM_CMONITORS) >= 2;
}

// A window of the open capture overlay under a screen point.
bool OverlayAt(POINT p) {
    char name[64] = {};
    HWND hwnd = WindowFromPoint(p);
    return hwnd && GetClassNameA(hwnd, name, sizeof name) &&
           std::string(name).rfind("StashwickCapture", 0) == 0;
}

class MonitorsTest : public UserTest {
  protected:
    // F9, a drag from `from` to `to` (both pixels kept), and the picture
    // that reaches the clipboard.
    std::optional<testing_support::Picture> CaptureDrag(POINT from, POINT to) {
        testing_support::SetClipboardText("before the capture");
        // F9 where the drag starts, on whichever monitor that is.
        PointerTo(from.x, from.y);
        PressKeys({VK_F9});
        if (!WaitUntil([] { return FindWindowA("StashwickCapture", nullptr) != nullptr; }))
            return std::nullopt;
        // The frozen desktop covers both monitors, and both ends of the drag.
        auto coversAll = [&] {
            return OverlayAt({640, 512}) && OverlayAt({1792, 384}) && OverlayAt(from) &&
                   OverlayAt(to);
        };
        WaitUntil(coversAll);
        // A window manager cuts a window over several monitors down to one of
        // them (as a full-screen window) a moment after it shows; nothing
        // another program can read says whether it will, so the test gives
        // it that moment.
        testing_support::PumpMessages(1000);
        if (!coversAll())
            ADD_FAILURE() << "the capture overlay does not cover both monitors";
        PointerTo(from.x, from.y);
        Button(MOUSEEVENTF_LEFTDOWN);
        PointerTo((from.x + to.x) / 2, (from.y + to.y) / 2);
        PointerTo(to.x, to.y);
        Button(MOUSEEVENTF_LEFTUP);
        if (!WaitUntil([] { return IsClipboardFormatAvailable(CF_BITMAP) != 0; }))
            return std::nullopt;
        app.CaughtUp();
        WaitUntil([] { return FindWindowA("StashwickCapture", nullptr) == nullptr; });
        return ClipboardPicture();
    }
};

void ExpectSame(const testing_support::Picture& captured, const testing_support::Picture& shown) {
    ASSERT_EQ(captured.width, shown.width);
    ASSERT_EQ(captured.height, shown.height);
    int wrong = 0;
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x)
            if (captured.At(x, y) != shown.At(x, y) && wrong++ < 5)
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex
                              << captured.At(x, y) << ", the screen showed " << shown.At(x, y);
    EXPECT_EQ(wrong, 0);
}

} // namespace

TEST_F(MonitorsTest, F9CapturesWhatEachMonitorShowedAndAcrossThem) {
    if (!TwoMonitors())
        GTEST_SKIP() << "needs a desktop of two monitors";
    ASSERT_EQ(GetSystemMetrics(SM_XVIRTUALSCREEN), 0);
    ASSERT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), 2304) << "a 1280-pixel primary monitor and "
                                                             "a 1024-pixel one right of it";
    ASSERT_TRUE(app.Start());
    // Another program's windows: one on each monitor, and two that meet at
    // the monitors' boundary (a window manager keeps a window on one
    // monitor).
    PatternWindow onPrimary{RECT{150, 150, 350, 350}};
    PatternWindow onSecond{RECT{1500, 250, 1700, 450}};
    PatternWindow leftOfBoundary{RECT{1180, 500, 1280, 700}};
    PatternWindow rightOfBoundary{RECT{1280, 500, 1380, 700}};
    struct Case {
        const char* what;
        RECT drag; // both corners included
    } cases[] = {
        {"on the primary monitor", {200, 200, 239, 229}},
        {"on the second monitor", {1550, 300, 1589, 329}},
        {"across the two monitors", {1250, 550, 1309, 579}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const RECT area{c.drag.left, c.drag.top, c.drag.right + 1, c.drag.bottom + 1};
        ASSERT_TRUE(WaitUntil([&] {
            const auto shown = testing_support::ScreenShot(area);
            return shown.At(0, 0) == PatternColour(area.left, area.top) &&
                   shown.At(shown.width - 1, shown.height - 1) ==
                       PatternColour(area.right - 1, area.bottom - 1);
        })) << "the pattern is not on the screen";
        const auto shown = testing_support::ScreenShot(area);
        auto captured = CaptureDrag({c.drag.left, c.drag.top}, {c.drag.right, c.drag.bottom});
        ASSERT_TRUE(captured) << "no picture reached the clipboard";
        ExpectSame(*captured, shown);
    }
}

TEST_F(MonitorsTest, TheMagnifierStaysOnThePointersMonitor) {
    if (!TwoMonitors())
        GTEST_SKIP() << "needs a desktop of two monitors";
    ASSERT_TRUE(app.Start());
    PointerTo(1700, 400);
    PressKeys({VK_F9});
    HWND magnifier = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (magnifier = FindWindowA("StashwickMagnify", nullptr)); }));
    auto onMonitorOf = [&](POINT p) {
        RECT r;
        MONITORINFO mi{};
        mi.cbSize = sizeof mi;
        if (!GetWindowRect(magnifier, &r) ||
            !GetMonitorInfoA(MonitorFromPoint(p, MONITOR_DEFAULTTONULL), &mi))
            return false;
        return r.left >= mi.rcWork.left && r.right <= mi.rcWork.right && r.top >= mi.rcWork.top &&
               r.bottom <= mi.rcWork.bottom;
    };
    EXPECT_TRUE(WaitUntil([&] {
        return onMonitorOf({1700, 400});
    })) << "the magnifier is not on the second monitor with the pointer";
    PointerTo(400, 400);
    EXPECT_TRUE(WaitUntil([&] {
        return onMonitorOf({400, 400});
    })) << "the magnifier did not follow the pointer to the primary monitor";
    PressKeys({VK_ESCAPE});
    EXPECT_TRUE(WaitUntil([] { return FindWindowA("StashwickCapture", nullptr) == nullptr; }));
}

TEST_F(MonitorsTest, TheWindowComesUpOnAMonitorWhereverItWasStored) {
    struct Case {
        const char* what;
        POINT stored;  // pixels
        bool kept;     // the stored position is used as it is
        bool needsTwo; // a place only the second monitor shows
    } cases[] = {
        {"far off every monitor", {4000, 2000}, false, false},
        {"left of and above the desktop", {-3000, -1500}, false, false},
        {"on the primary monitor", {200, 150}, true, false},
        {"on the second monitor", {1500, 100}, true, true},
    };
    const int dpiX = 96, dpiY = 96; // Wine's, as the twips below assume
    for (const auto& c : cases) {
        if (c.needsTwo && !TwoMonitors())
            continue;
        SCOPED_TRACE(c.what);
        ResetUserFiles();
        WriteSettings({{"TopForm", std::to_string(c.stored.y * 1440 / dpiY)},
                       {"LeftForm", std::to_string(c.stored.x * 1440 / dpiX)}});
        ASSERT_TRUE(app.Start());
        ClipListHotkey();
        RECT r;
        ASSERT_TRUE(GetWindowRect(app.MainWindow(), &r));
        if (c.kept) {
            EXPECT_EQ(r.left, c.stored.x);
            EXPECT_EQ(r.top, c.stored.y);
        }
        // Its title bar lies on a monitor's work area, where the user can
        // grab it.
        const POINT title{(r.left + r.right) / 2, r.top + GetSystemMetrics(SM_CYCAPTION) / 2};
        MONITORINFO mi{};
        mi.cbSize = sizeof mi;
        ASSERT_TRUE(GetMonitorInfoA(MonitorFromPoint(title, MONITOR_DEFAULTTONULL), &mi))
            << "the title bar is on no monitor: " << r.left << "," << r.top;
        EXPECT_TRUE(PtInRect(&mi.rcWork, title));
        EXPECT_GE(r.left, mi.rcWork.left);
        EXPECT_LE(r.right, mi.rcWork.right);
        EXPECT_GE(r.top, mi.rcWork.top);
        EXPECT_LE(r.bottom, mi.rcWork.bottom);

        // The position saved at exit is where the window really was.
        ASSERT_TRUE(app.ExitMe());
        char top[32] = {}, left[32] = {};
        GetPrivateProfileStringA("Options", "TopForm", "", top, sizeof top,
                                 "C:\\Hoardel\\hoardel.ini");
        GetPrivateProfileStringA("Options", "LeftForm", "", left, sizeof left,
                                 "C:\\Hoardel\\hoardel.ini");
        EXPECT_EQ(std::atoi(top), r.top * 1440 / dpiY);
        EXPECT_EQ(std::atoi(left), r.left * 1440 / dpiX);
    }
}

} // namespace e2e
