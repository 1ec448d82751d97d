// Whether a top-level window can be seen and reached where it is, and where
// it goes on a monitor otherwise: the rules, without the system.
#pragma once

#include <span>

namespace base {

// Screen pixels in virtual-screen coordinates (negative left of or above the
// primary monitor); right and bottom are outside the rectangle.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const ScreenRect&) const = default;
};

// True when `window` is at a place the user can see and reach: at least half
// of it lies on the monitors' work areas, and the middle of its top edge,
// where its title bar is grabbed, lies on one of them.
bool ReachableOnWorkAreas(const ScreenRect& window, std::span<const ScreenRect> workAreas);

// `window` moved, not resized, the least way that puts it inside
// `workArea`; one wider or taller than the work area keeps its left or top
// edge on the work area's.
ScreenRect MovedInto(const ScreenRect& window, const ScreenRect& workArea);

} // namespace base
