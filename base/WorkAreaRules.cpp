/*
 * Integer arithmetic on rectangles whose right and bottom edges are exclusive. One function adds
 * up the parts of a window that the work areas show and tests the middle of its top edge; the
 * other clamps the window's position and keeps its size.
 */
#include "base/WorkAreaRules.h"

#include <algorithm>

namespace base {

namespace {
// Overlap gives an inverted rectangle for two that do not meet. Without the test, two negative
// sides would multiply to a positive area.
long long Area(const ScreenRect& r) {
    return r.right > r.left && r.bottom > r.top
               ? static_cast<long long>(r.right - r.left) * (r.bottom - r.top)
               : 0;
}
ScreenRect Overlap(const ScreenRect& a, const ScreenRect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}
} // namespace

bool ReachableOnWorkAreas(const ScreenRect& window, std::span<const ScreenRect> workAreas) {
    // Work areas of different monitors do not overlap, so their parts add up.
    long long shown = 0;
    bool titleBar = false;
    const int middle = window.left + (window.right - window.left) / 2;
    for (const ScreenRect& work : workAreas) {
        shown += Area(Overlap(window, work));
        titleBar = titleBar || (middle >= work.left && middle < work.right &&
                                window.top >= work.top && window.top < work.bottom);
    }
    const long long area = Area(window);
    // Doubling avoids rounding a half down: of 101 pixels, 51 are enough (102) and 50 are not
    // (100).
    return titleBar && area > 0 && 2 * shown >= area;
}

ScreenRect MovedInto(const ScreenRect& window, const ScreenRect& workArea) {
    const int width = window.right - window.left, height = window.bottom - window.top;
    // The outer max wins when the window is too wide: with a work area from 0 to 1000 and a width
    // of 1200, the min gives at most -200 and the max returns 0.
    const int left = std::max(std::min(window.left, workArea.right - width), workArea.left);
    const int top = std::max(std::min(window.top, workArea.bottom - height), workArea.top);
    return {left, top, left + width, top + height};
}

} // namespace base
