/*
 * Checks the whole-pixel geometry of the button: which points lie in a rounded rectangle, the
 * horizontal runs that fill it, the corner radius and drawing parameters of each style, and where
 * caption and picture go. The radius links these: ShapeRadius picks it from style and size, and
 * the rounded rectangle, CandyParameters and the placement take it as input. Expected values are
 * exact because a different rounding moves an edge by a pixel.
 */
#include "controls/glossbutton/GlossGeometry.h"

#include <gtest/gtest.h>

using namespace controls::gloss;

// The upper left corner rows fit one rule: round(√(r² − (x − r)²)) must be greater than |y − r|,
// measured from the rectangle's corner. With r = 4, (3, 1) gives round(√15) = 4 against 3 and is
// inside, and (1, 2) gives round(√7) = 3 against 2 and is inside too. At x = 0 the root is 0, so
// that column can never pass.
TEST(GlossGeometry, InRoundRectMembership) {
    struct Case {
        int x, y, left, top, w, h, r;
        bool in;
    } cases[] = {
        // Radius 4 on 20 × 10.
        // the corner
        {.x = 0, .y = 0, .left = 0, .top = 0, .w = 20, .h = 10, .r = 4, .in = false},
        // the middle
        {.x = 10, .y = 5, .left = 0, .top = 0, .w = 20, .h = 10, .r = 4, .in = true},
        // round(√7) = 3 is not more than |1 − 4|
        {.x = 1, .y = 1, .left = 0, .top = 0, .w = 20, .h = 10, .r = 4, .in = false},
        {.x = 3, .y = 1, .left = 0, .top = 0, .w = 20, .h = 10, .r = 4, .in = true},
        {.x = 1, .y = 2, .left = 0, .top = 0, .w = 20, .h = 10, .r = 4, .in = true},
        // the mirror of (3, 1)
        {.x = 17, .y = 1, .left = 0, .top = 0, .w = 20, .h = 10, .r = 4, .in = true},
        {.x = 19, .y = 1, .left = 0, .top = 0, .w = 20, .h = 10, .r = 4, .in = false},
        {.x = 1, .y = 5, .left = 0, .top = 0, .w = 20, .h = 10, .r = 4, .in = true},
        // the left column is never inside
        {.x = 0, .y = 5, .left = 0, .top = 0, .w = 20, .h = 10, .r = 4, .in = false},
        {.x = 20, .y = 5, .left = 0, .top = 0, .w = 20, .h = 10, .r = 4, .in = false},
        // nor the top row
        {.x = 10, .y = 0, .left = 0, .top = 0, .w = 20, .h = 10, .r = 4, .in = false},
        {.x = 10, .y = 1, .left = 0, .top = 0, .w = 20, .h = 10, .r = 4, .in = true},
        {.x = 1, .y = 9, .left = 0, .top = 0, .w = 20, .h = 10, .r = 4, .in = false},
        {.x = 3, .y = 9, .left = 0, .top = 0, .w = 20, .h = 10, .r = 4, .in = true},
        {.x = 10, .y = 10, .left = 0, .top = 0, .w = 20, .h = 10, .r = 4, .in = false},
        // Radius 1 leaves only the outer row and column out.
        {.x = 1, .y = 1, .left = 0, .top = 0, .w = 5, .h = 5, .r = 1, .in = true},
        {.x = 0, .y = 0, .left = 0, .top = 0, .w = 5, .h = 5, .r = 1, .in = false},
        // Radius 12 on 30 × 20: the corner circles overlap the middle.
        {.x = 15, .y = 1, .left = 0, .top = 0, .w = 30, .h = 20, .r = 12, .in = true},
        {.x = 5, .y = 1, .left = 0, .top = 0, .w = 30, .h = 20, .r = 12, .in = false},
        {.x = 5, .y = 3, .left = 0, .top = 0, .w = 30, .h = 20, .r = 12, .in = true},
        {.x = 5, .y = 10, .left = 0, .top = 0, .w = 30, .h = 20, .r = 12, .in = true},
        {.x = 5, .y = 17, .left = 0, .top = 0, .w = 30, .h = 20, .r = 12, .in = true},
        {.x = 5, .y = 19, .left = 0, .top = 0, .w = 30, .h = 20, .r = 12, .in = false},
        // An offset rectangle moves with its corner.
        {.x = 11, .y = 11, .left = 10, .top = 10, .w = 20, .h = 10, .r = 4, .in = false},
        {.x = 13, .y = 11, .left = 10, .top = 10, .w = 20, .h = 10, .r = 4, .in = true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InRoundRect(c.x, c.y, c.left, c.top, c.w, c.h, c.r), c.in)
            << "(" << c.x << ", " << c.y << ") in " << c.left << "," << c.top << " " << c.w << "x"
            << c.h << " r" << c.r;
}

TEST(GlossGeometry, RoundRectRunsFollowTheTestAndAreSymmetric) {
    // A run holds its row, its first x and the x just past its last pixel. Row 1 is {1, 3, 18}: it
    // covers x 3 to 17, matching the InRoundRect rows for (3, 1) and (17, 1).
    const auto runs = RoundRectRuns(0, 0, 20, 10, 4);
    // Collects all runs of a row, so a row wrongly split in two fails the comparison instead of
    // passing on its first piece.
    auto rowRuns = [&](int y) {
        std::vector<PixelRun> row;
        for (const auto& r : runs)
            if (r.y == y)
                row.push_back(r);
        return row;
    };
    EXPECT_TRUE(rowRuns(0).empty());
    EXPECT_EQ(rowRuns(1), (std::vector<PixelRun>{{1, 3, 18}}));
    EXPECT_EQ(rowRuns(2), (std::vector<PixelRun>{{2, 1, 20}}));
    EXPECT_EQ(rowRuns(5), (std::vector<PixelRun>{{5, 1, 20}}));
    EXPECT_EQ(rowRuns(9), (std::vector<PixelRun>{{9, 3, 18}}));
    EXPECT_TRUE(rowRuns(10).empty());
    // With the end exclusive, the last pixel is x1 - 1. Column 0 is left out, so a full row covers
    // 1 to 19, and its ends add up to 20 just as 3 and 17 do.
    for (const auto& r : runs)
        EXPECT_EQ(r.x0 + r.x1 - 1, 20) << "row " << r.y; // mirrored about x = 10
    // A negative width gives an empty list, so a button too small for its inner shape draws
    // nothing there.
    EXPECT_TRUE(RoundRectRuns(1, 1, -3, 5, 1).empty());
}

// No value means the window keeps square corners. Styles 2 and 4 show half the shorter side,
// rounded up: 17 gives 9 and 10 gives 5. Style 3 keeps 12 even at a height of 10, so a radius may
// be larger than half the button.
TEST(GlossGeometry, ShapeRadiusByStyle) {
    struct Case {
        int style, w, h;
        std::optional<int> radius;
    } cases[] = {
        {.style = 0, .w = 49, .h = 17, .radius = std::nullopt},
        {.style = 1, .w = 49, .h = 17, .radius = std::nullopt},
        {.style = 8, .w = 49, .h = 17, .radius = std::nullopt},
        {.style = 2, .w = 49, .h = 17, .radius = 9},
        // limited by the width
        {.style = 4, .w = 10, .h = 30, .radius = 5},
        // never below 1
        {.style = 5, .w = 1, .h = 1, .radius = 1},
        {.style = 3, .w = 200, .h = 10, .radius = 12},
        {.style = 6, .w = 60, .h = 30, .radius = 10},
        {.style = 7, .w = 60, .h = 30, .radius = 8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShapeRadius(c.style, c.w, c.h), c.radius) << "style " << c.style;
}

// The arguments are style, radius, width and height, and the radii for styles 2 and 3 are those
// ShapeRadius gives. Styles without parameters return an empty optional, and style 6 is one of
// them although it has a radius.
TEST(GlossGeometry, CandyParametersPerStyle) {
    EXPECT_EQ(CandyParameters(2, 9, 49, 17),
              (CandyParams{0, 50, 4, 1, 4, 10, 67, 300, 60, 24, 17, 120}));
    EXPECT_EQ(CandyParameters(3, 12, 60, 20),
              (CandyParams{0, 70, 4, 0, 10, 12, 84, 200, 65, 30, 20, 130}));
    EXPECT_EQ(CandyParameters(3, 12, 60, 5)->at(8), -40); // 100 − 700 \ 5
    EXPECT_EQ(CandyParameters(4, 9, 49, 17),
              (CandyParams{0, 70, 2, 0, 4, 9, 67, 200, 70, 24, 17, 130}));
    EXPECT_EQ(CandyParameters(5, 9, 49, 17),
              (CandyParams{0, 40, -5, -9, 9, 10, 67, 60, 60, 24, 17, 130}));
    // round(2.5) = 2 and round(10.5) = 10: halves go to even.
    EXPECT_EQ(CandyParameters(7, 5, 40, 21),
              (CandyParams{0, 50, 2, 2, 2, 6, 35, 60, 60, 20, 10, 100}));
    EXPECT_FALSE(CandyParameters(6, 5, 40, 21));
    EXPECT_FALSE(CandyParameters(0, 5, 40, 21));
}

// A layout lists the caption's x and y, then the picture's. In alignment 0 the picture is on top
// at y 1 and the caption follows at 1 + 16 = 17; in alignment 1 they swap, and the picture starts
// at 1 + 13 = 14. Alignment 3 counts from the right edge: 100 − 16 − 9 = 75. A pressed button
// moves all four values by one pixel, and an unknown alignment leaves them at zero.
TEST(GlossGeometry, CaptionAndPicturePlacement) {
    struct Case {
        int alignment, radius;
        bool pressed;
        CaptionLayout at;
    } cases[] = {
        // A 100 × 30 button, a 16 × 16 picture and a 40 × 13 caption.
        {.alignment = 0, .radius = 0, .pressed = false, .at = {30, 17, 43, 1}},
        {.alignment = 1, .radius = 0, .pressed = false, .at = {30, 1, 42, 14}},
        // 8 pixels in without a radius
        {.alignment = 2, .radius = 0, .pressed = false, .at = {30, 9, 8, 8}},
        // else the radius
        {.alignment = 2, .radius = 9, .pressed = false, .at = {30, 9, 9, 8}},
        {.alignment = 3, .radius = 9, .pressed = false, .at = {30, 9, 75, 8}},
        {.alignment = 5, .radius = 9, .pressed = false, .at = {0, 0, 0, 0}},
        {.alignment = 2, .radius = 0, .pressed = true, .at = {31, 10, 9, 9}},
    };
    // After the alignment come the button's size, the radius, the picture's size and the caption's
    // size; swapping the last two pairs would still compile.
    for (const auto& c : cases)
        EXPECT_EQ(PlaceCaptionAndPicture(c.alignment, 100, 30, c.radius, 16, 16, 40, 13, c.pressed),
                  c.at)
            << "alignment " << c.alignment;
    // A caption wider than the button still starts inside it.
    EXPECT_EQ(PlaceCaptionAndPicture(0, 20, 30, 0, 0, 0, 60, 13, false).cx, 20);
}
