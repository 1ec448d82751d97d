/*
 * Turns the two end points of a drag into a pixel rectangle, then shifts it from screen to picture
 * coordinates.
 */
#include "capture/SelectionRect.h"

#include <algorithm>

namespace capture {

std::optional<PixelRect> SelectionRect(PixelPoint start, PixelPoint release) {
    const PixelPoint end{release.x + 1, release.y + 1};
    const int left = std::min(start.x, end.x), right = std::max(start.x, end.x);
    const int top = std::min(start.y, end.y), bottom = std::max(start.y, end.y);
    // With start.x 10 and release.x 9, end.x is 10 and the width 0, so nothing is selected.
    if (right - left <= 0 || bottom - top <= 0)
        return std::nullopt;
    return PixelRect{left, top, right - left, bottom - top};
}

std::optional<PixelRect> FrozenSelection(PixelPoint start, PixelPoint release,
                                         PixelPoint desktopOrigin) {
    auto selection = SelectionRect(start, release);
    if (selection) {
        // An origin of -1920 turns a left of -1900 into 20.
        selection->left -= desktopOrigin.x;
        selection->top -= desktopOrigin.y;
    }
    return selection;
}

} // namespace capture
