/*
 * Computes what the magnifier displays and where, with no window or drawing calls, so every result
 * follows from the arguments. The scroll bar value runs against the enlargement, 100 / value, and
 * the label and cross-hair width share one rounding of it. The only state carried between calls is
 * the view's centre, which the caller owns and passes back to ViewSource.
 */
#include "capture/MagnifyMath.h"

#include <cassert>
#include <cmath>

namespace capture {

std::string CoordinatesLabel(int x, int y) {
    std::string xs = std::to_string(x);
    // A negative x counts its sign: -1920 gets one blank. Texts longer than six characters are
    // left whole and push the rest along.
    if (xs.size() < 6)
        xs.append(6 - xs.size(), ' ');
    return "X= " + xs + ":Y= " + std::to_string(y);
}

namespace {
// 100 / value in hundredths, halves rounded up; integers keep 3.125 exact.
int ZoomHundredths(int value) {
    // Adds half the divisor before dividing: 32 gives 20032 / 64 = 313, where 312.5 was exact. The
    // value must be above zero; both callers check.
    return (20000 + value) / (2 * value);
}
} // namespace

std::string ZoomLabel(int value) {
    assert(value >= kZoomMin && value <= kZoomMax);
    // Guards the division where assert is compiled out.
    if (value <= 0)
        return {};
    const int h = ZoomHundredths(value);
    const int cents = h % 100;
    // Restores the zero that to_string drops: 99 gives h = 101 and cents = 1, hence "1.01".
    return std::to_string(h / 100) + (cents < 10 ? ".0" : ".") + std::to_string(cents);
}

int CrossHairThickness(int value) {
    if (value <= 0)
        return 1;
    // Rounds the hundredths to whole pixels: 40 gives 250 and so 3, 75 gives 133 and so 1. Within
    // the bar's range the result runs from 1 to 100.
    return (ZoomHundredths(value) + 50) / 100;
}

std::optional<int> ZoomValueForKey(int keyCode, bool shift, bool /*control*/, bool alt) {
    if (shift || alt)
        return std::nullopt;
    // In key order: F1 sets 100, actual size, and F5 sets 1, a hundredfold. Key code 114 has index
    // 2 and sets 50.
    static constexpr int kValues[] = {100, 75, 50, 25, 1};
    const int index = keyCode - kKeyF1;
    if (index < 0 || index >= 5)
        return std::nullopt;
    return kValues[index];
}

PixelRect ViewSource(PixelPoint cursor, int zoomValue, int displayWidth, int displayHeight,
                     const PixelRect& screen, PixelPoint& centre) {
    const double z = zoomValue / 100.0;
    const int sourceWidth = static_cast<int>(std::lround(z * displayWidth));
    const int sourceHeight = static_cast<int>(std::lround(z * displayHeight));
    const int halfWidth = sourceWidth / 2, halfHeight = sourceHeight / 2;
    // Each axis is decided by itself, so the view still slides along an edge. With value 20 and a
    // display 145 wide the area is 29 wide, its half 14: a cursor at 100 shows 86 to 114, while at
    // 10 on a screen starting at 0 the old centre stays.
    if (cursor.x - halfWidth >= screen.left && cursor.x + halfWidth < screen.left + screen.width)
        centre.x = cursor.x;
    if (cursor.y - halfHeight >= screen.top && cursor.y + halfHeight < screen.top + screen.height)
        centre.y = cursor.y;
    return PixelRect{centre.x - halfWidth, centre.y - halfHeight, sourceWidth, sourceHeight};
}

namespace {
// Shared edges count as inside; a window put in a corner would otherwise be placed anew on every
// call.
bool Inside(const PixelRect& inner, const PixelRect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top &&
           inner.left + inner.width <= outer.left + outer.width &&
           inner.top + inner.height <= outer.top + outer.height;
}
bool Near(const PixelRect& r, PixelPoint p) {
    return p.x >= r.left - kKeepAwayMargin && p.x < r.left + r.width + kKeepAwayMargin &&
           p.y >= r.top - kKeepAwayMargin && p.y < r.top + r.height + kKeepAwayMargin;
}
} // namespace

PixelPoint MagnifierPlace(const PixelRect& window, PixelPoint cursor, bool keepAway,
                          const PixelRect& workArea) {
    // Without `keepAway` the pointer may rest on the window and it stays.
    if (Inside(window, workArea) && !(keepAway && Near(window, cursor)))
        return {window.left, window.top};
    const int right = workArea.left + workArea.width - window.width;
    const int bottom = workArea.top + workArea.height - window.height;
    const PixelPoint corners[] = {{right, workArea.top},
                                  {workArea.left, workArea.top},
                                  {right, bottom},
                                  {workArea.left, bottom}};
    // Takes the first clear corner. For a 200 by 300 window in a 1920 by 1040 area at 0, 0, a
    // pointer at 1800, 100 is near the top right corner, so the window goes to 0, 0.
    for (PixelPoint corner : corners)
        if (!Near({corner.x, corner.y, window.width, window.height}, cursor))
            return corner;
    return corners[0];
}

std::optional<MagnifyLayout> LayoutMagnifier(const MagnifyLayoutInput& in) {
    MagnifyLayout out;
    const int viewWidth = in.innerWidth - in.scrollWidth;
    const int viewHeight = in.innerHeight - in.label1Height;
    if (viewWidth <= 0 || viewHeight <= 0)
        return std::nullopt;
    out.scrollBar = {viewWidth, 0, in.scrollWidth, viewHeight};
    out.view = {0, 0, viewWidth, viewHeight};
    out.label1Top = in.innerHeight - in.label1Height;
    out.label2 = {in.innerWidth - in.label2Width, in.innerHeight - in.label2Height};

    // The view's units: its scale spans the client area, its pixels do not.
    const double unitsPerPixelX = static_cast<double>(in.innerWidth) / viewWidth;
    const double unitsPerPixelY = static_cast<double>(in.innerHeight) / viewHeight;
    auto toPixelX = [&](double units) {
        return static_cast<int>(std::lround(units / unitsPerPixelX));
    };
    auto toPixelY = [&](double units) {
        return static_cast<int>(std::lround(units / unitsPerPixelY));
    };

    out.line1Left = 0;
    // Ends beyond the view, at 161 for that view of 148; Paint clips the excess.
    out.line1Right = toPixelX(in.innerWidth + 15);
    out.line1Y = toPixelY(in.innerHeight / 2 + in.lineThickness - 8);
    out.line2X = toPixelX(in.innerWidth / 2);
    out.line2Top = 0;
    out.line2Bottom = toPixelY(in.innerHeight);

    // The marker keeps its size in pixels; its place is worked out in units.
    const int markerUnitsW = static_cast<int>(std::lround(in.markerWidth * unitsPerPixelX));
    const int markerUnitsH = static_cast<int>(std::lround(in.markerHeight * unitsPerPixelY));
    out.marker = {toPixelX(in.innerWidth / 2 - markerUnitsW / 2),
                  toPixelY(in.innerHeight / 2 - markerUnitsH / 2 + 4), in.markerWidth,
                  in.markerHeight};
    return out;
}

} // namespace capture
