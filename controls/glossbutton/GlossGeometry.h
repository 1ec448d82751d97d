// Geometry of the gloss button: the rounded-rectangle membership test that
// its window shape and painters share, the corner radius of each style, the
// candy painter's parameters, and where caption and picture go.
#pragma once

#include <array>
#include <optional>
#include <vector>

namespace controls::gloss {

// Whether (a, b) lies in the corner circle of radius r, with a measured
// from the circle's centre column and b from the row r above its centre.
bool InCircle(int a, int b, int r);

// Whether pixel (x, y) lies in the rounded rectangle with top-left (left,
// top), the given width and height and corner radius.
bool InRoundRect(int x, int y, int left, int top, int width, int height, int radius);

// A run of pixels on row y, x0 included, x1 excluded.
struct PixelRun {
    int y;
    int x0;
    int x1;
    bool operator==(const PixelRun&) const = default;
};

// The pixels (x, y), 0 ≤ x ≤ left + width and 0 ≤ y ≤ top + height, inside
// the rounded rectangle. The test runs over the left half and is mirrored,
// so the shape is symmetric whatever the rounding does.
std::vector<PixelRun> RoundRectRuns(int left, int top, int width, int height, int radius);

// Corner radius of the shaped styles 2 … 7 for a client area w × h (at least
// 1); nullopt for the rectangular styles.
std::optional<int> ShapeRadius(int style, int w, int h);

// Parameters P0 … P11 of the candy styles (2, 3, 4, 5, 7): P2, P3, P6, P5
// are left, top, right, bottom of the gloss area and 2 × P4 its corner size;
// P0 + y × P1 \ r is the gloss percentage of row y; P7 and P8 the size of
// the bottom light in percent of the width and height, (P9, P10) its centre
// and P11 its brightness step. nullopt for the other styles.
using CandyParams = std::array<int, 12>;
std::optional<CandyParams> CandyParameters(int style, int radius, int w, int h);

// Top-left corners of the caption and the picture.
struct CaptionLayout {
    int cx = 0;
    int cy = 0;
    int px = 0;
    int py = 0;
    bool operator==(const CaptionLayout&) const = default;
};

// Places a tw × th caption and a pw × ph picture on a w × h button by
// picture alignment (0 above, 1 below the caption, 2 left, 3 right; others
// at the top-left corner). radius is the button's corner radius, 0 if it has
// none. The pressed look moves both one pixel right and down.
CaptionLayout PlaceCaptionAndPicture(int alignment, int w, int h, int radius, int pw, int ph,
                                     int tw, int th, bool pressed);

} // namespace controls::gloss
