/*
 * Works out which pixels belong to a rounded button and where its gloss, light, caption and
 * picture go, purely from sizes in pixels. InRoundRect sends corner pixels to InCircle and decides
 * the others itself, and RoundRectRuns turns its answers into row runs. The radius that
 * ShapeRadius picks for a style is the kind of value the other functions take as input.
 */
#include "controls/glossbutton/GlossGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "controls/glossbutton/GlossColors.h"

namespace controls::gloss {

bool InCircle(int a, int b, int r) {
    const long long s = static_cast<long long>(r) * r - static_cast<long long>(a) * a;
    if (s < 0)
        return false;
    // The half-height of the circle in this column is rounded, and its end rows are left out. With
    // r 12 and a -11, s is 23 and the half-height 5, so b 8 to 16 is inside.
    return std::abs(b - r) < RoundHalfEven(std::sqrt(static_cast<double>(s)));
}

bool InRoundRect(int x, int y, int left, int top, int width, int height, int radius) {
    const int dx = x - left;
    const int dy = y - top;
    const int w = width;
    const int h = height;
    const int r = radius;
    if (r < dx && dx < w - r && r < dy && dy < h - r)
        return true;
    if (dx < r && dy <= r)
        return InCircle(dx - r, dy, r);
    if (dx + r > w && dy <= r)
        return InCircle(dx - w + r, dy, r);
    // Adding 2 * r - h moves the bottom rows onto the lower half of the circle: dy = h - r lands
    // on the centre row r, and dy = h on 2 * r, which is outside.
    if (dy + r >= h && dx < r)
        return InCircle(dx - r, dy - h + 2 * r, r);
    if (dx + r > w && dy + r >= h)
        return InCircle(dx - w + r, dy - h + 2 * r, r);
    return 0 < dx && dx < w && 0 < dy && dy < h;
}

std::vector<PixelRun> RoundRectRuns(int left, int top, int width, int height, int radius) {
    std::vector<PixelRun> runs;
    const int right = left + width;
    const int bottom = top + height;
    if (right < 0 || bottom < 0)
        return runs;
    std::vector<bool> row(static_cast<size_t>(right) + 1);
    for (int y = 0; y <= bottom; ++y) {
        std::fill(row.begin(), row.end(), false);
        // With right 5, columns 0 to 2 also set 5 to 3; an even right has a middle column that
        // mirrors onto itself.
        for (int x = 0; x <= right / 2; ++x) {
            if (InRoundRect(x, y, left, top, width, height, radius)) {
                row[static_cast<size_t>(x)] = true;
                row[static_cast<size_t>(right - x)] = true;
            }
        }
        for (int x = 0; x <= right;) {
            if (!row[static_cast<size_t>(x)]) {
                ++x;
                continue;
            }
            int end = x;
            while (end <= right && row[static_cast<size_t>(end)])
                ++end;
            runs.push_back({y, x, end});
            x = end;
        }
    }
    return runs;
}

std::optional<int> ShapeRadius(int style, int w, int h) {
    int radius = 0;
    switch (style) {
    case 3:
        radius = 12;
        break;
    case 6:
        radius = Clamp(h / 3, 1, w / 3);
        break;
    case 7:
        radius = Clamp(h / 4 + 1, 1, w / 4);
        break;
    case 2:
    case 4:
    case 5:
        radius = Clamp(h / 2 + 1, 1, w / 2);
        break;
    default:
        return std::nullopt;
    }
    // On narrow buttons the upper bound drops below the lower one and Clamp can return 0: style 6
    // with w 2 and h 9 gives Clamp(3, 1, 0) = 0, raised to 1 here.
    return std::max(radius, 1);
}

std::optional<CandyParams> CandyParameters(int style, int radius, int w, int h) {
    const int r = radius;
    const int halfW = RoundHalfEven(w / 2.0);
    switch (style) {
    case 2:
        return CandyParams{0,         50,  r / 2, 1,     r / 2, RoundHalfEven(1.1 * r),
                           w + 2 * r, 300, 60,    halfW, h,     120};
    case 3: {
        // A button less than a pixel high has no light to speak of.
        const int p8 = h > 0 ? std::min(100 - 700 / h, 80) : 80;
        // p8 is 65 at h 20 and reaches its cap of 80 at h 35. Up to h 7 it is zero or negative,
        // and PaintCandy then skips the light.
        return CandyParams{0, 70, r / 3, 0, 10, 12, w + 2 * r, 200, p8, halfW, h, 130};
    }
    case 4:
        return CandyParams{0, 70, r / 3 - 1, 0, r / 2, r, w + 2 * r, 200, 70, halfW, h, 130};
    case 5:
        return CandyParams{0, 40, -1 - r / 2, -r, r, r + 1, w + 2 * r, 60, 60, halfW, h, 130};
    case 7:
        return CandyParams{
            0,  50,    RoundHalfEven(r / 2.0), 2,  RoundHalfEven(r / 2.0), r + 1, w - r, 60,
            60, halfW, RoundHalfEven(h / 2.0), 100};
    default:
        return std::nullopt;
    }
}

CaptionLayout PlaceCaptionAndPicture(int alignment, int w, int h, int radius, int pw, int ph,
                                     int tw, int th, bool pressed) {
    const int half = tw / 2;
    const int m = radius != 0 ? radius : 8;
    CaptionLayout l;
    switch (alignment) {
    case 0:
        l = {std::abs(w / 2 - half), std::abs(h / 2 + ph / 2 - th / 2), (w - pw) / 2 + 1,
             (h - ph - th) / 2 + 1};
        break;
    case 1:
        l = {std::abs(w / 2 - half), std::abs(h / 2 - (ph + th) / 2), (w - pw) / 2,
             (h - ph + th) / 2 + 1};
        break;
    case 2:
        l = {std::abs(w / 2 - half), std::abs(h / 2 - th / 2), m, (h - ph) / 2 + 1};
        break;
    case 3:
        l = {std::abs(w / 2 - half), std::abs(h / 2 - th / 2), w - m - pw, (h - ph) / 2 + 1};
        break;
    default:
        break;
    }
    // Comes after the switch, so an unknown alignment moves too, from (0, 0) to (1, 1).
    if (pressed) {
        ++l.cx;
        ++l.cy;
        ++l.px;
        ++l.py;
    }
    return l;
}

} // namespace controls::gloss
