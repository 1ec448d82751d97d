/*
 * Checks whether a saved window position can still be reached and, separately, how a window is
 * moved into a given work area. Rectangles hold left, top, right and bottom edges, not sizes, and
 * coordinates may be negative on a monitor left of the primary one.
 */
#include "base/WorkAreaRules.h"

#include <gtest/gtest.h>

#include <vector>

using base::ScreenRect;

namespace {
// The primary 1280 x 1024 (a 40-pixel taskbar at the bottom) and a
// 1024 x 768 monitor left of it, 200 pixels higher.
const std::vector<ScreenRect> kTwoMonitors{{0, 0, 1280, 984}, {-1024, -200, 0, 568}};
// Every window made here is 400 x 300, so the cases differ in position alone.
ScreenRect At(int left, int top) {
    return {left, top, left + 400, top + 300};
}
} // namespace

TEST(WorkAreaRules, AWindowIsReachableWhenMostOfItAndItsTitleBarAreOnAMonitor) {
    struct Case {
        const char* what;
        ScreenRect window;
        // At 1070 the primary monitor shows 210 of 400 columns, and at 1100 only 180, less than
        // half. At top -20 most of the window shows, but its title bar does not, which is enough
        // to refuse it.
        bool reachable;
    } cases[] = {
        {"on the primary monitor", At(100, 100), true},
        {"on the left monitor, at negative coordinates", At(-900, -150), true},
        {"across both monitors", At(-200, 100), true},
        {"just over half on it, off the right edge", At(1070, 100), true},
        {"mostly off the right edge", At(1100, 100), false},
        {"far off every monitor", At(4000, 2000), false},
        {"in the gap above the primary monitor", At(200, -250), false},
        {"title bar above the work area", At(100, -20), false},
        {"title bar under the taskbar", At(100, 984), false},
        {"left of the left monitor", At(-1300, 0), false},
        {"no area", {10, 10, 10, 10}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReachableOnWorkAreas(c.window, kTwoMonitors), c.reachable) << c.what;
    // Without monitors no window is reachable.
    EXPECT_FALSE(ReachableOnWorkAreas(At(100, 100), {}));
}

TEST(WorkAreaRules, AWindowMovesTheLeastWayIntoAWorkArea) {
    const ScreenRect left = kTwoMonitors[1];
    struct Case {
        const char* what;
        // The size is kept: 1280 - 400 = 880 and 984 - 300 = 684. When the window is too large,
        // its top left wins and the rest hangs over: -1024 + 2000 = 976.
        ScreenRect window, work, expected;
    } cases[] = {
        {"inside stays", At(-900, -150), left, At(-900, -150)},
        {"off to the right and below", At(4000, 2000), kTwoMonitors[0], At(880, 684)},
        {"off to the left and above", At(-3000, -900), left, At(-1024, -200)},
        {"only the top is off", At(-900, -400), left, At(-900, -200)},
        {"wider and taller than the work area keeps its top left on it",
         {-2000, -500, 0, 400},
         {-1024, -200, -524, 100},
         {-1024, -200, 976, 700}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MovedInto(c.window, c.work), c.expected) << c.what;
}
