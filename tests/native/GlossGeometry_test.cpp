#include "controls/glossbutton/GlossGeometry.h"

#include <gtest/gtest.h>

using namespace controls::gloss;

TEST(GlossGeometry, InRoundRectMembership) {
    struct Case {
        int x, y, left, top, w, h, r;
        bool in;
    } cases[] = {
        // Radius 4 on 20 × 10.
        {0, 0, 0, 0, 20, 10, 4, false}, // the corner
        {10, 5, 0, 0, 20, 10, 4, true}, // the middle
        {1, 1, 0, 0, 20, 10, 4, false}, // round(√7) = 3 is not more than |1 − 4|
        {3, 1, 0, 0, 20, 10, 4, true},
        {1, 2, 0, 0, 20, 10, 4, true},
        {17, 1, 0, 0, 20, 10, 4, true}, // the mirror of (3, 1)
        {19, 1, 0, 0, 20, 10, 4, false},
        {1, 5, 0, 0, 20, 10, 4, true},
        {0, 5, 0, 0, 20, 10, 4, false}, // the left column is never inside
        {20, 5, 0, 0, 20, 10, 4, false},
        {10, 0, 0, 0, 20, 10, 4, false}, // nor the top row
        {10, 1, 0, 0, 20, 10, 4, true},
        {1, 9, 0, 0, 20, 10, 4, false},
        {3, 9, 0, 0, 20, 10, 4, true},
        {10, 10, 0, 0, 20, 10, 4, false},
        // Radius 1 leaves only the outer row and column out.
        {1, 1, 0, 0, 5, 5, 1, true},
        {0, 0, 0, 0, 5, 5, 1, false},
        // Radius 12 on 30 × 20: the corner circles overlap the middle.
        {15, 1, 0, 0, 30, 20, 12, true},
        {5, 1, 0, 0, 30, 20, 12, false},
        {5, 3, 0, 0, 30, 20, 12, true},
        {5, 10, 0, 0, 30, 20, 12, true},
        {5, 17, 0, 0, 30, 20, 12, true},
        {5, 19, 0, 0, 30, 20, 12, false},
        // An offset rectangle moves with its corner.
        {11, 11, 10, 10, 20, 10, 4, false},
        {13, 11, 10, 10, 20, 10, 4, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InRoundRect(c.x, c.y, c.left, c.top, c.w, c.h, c.r), c.in)
            << "(" << c.x << ", " << c.y << ") in " << c.left << "," << c.top << " " << c.w << "x"
            << c.h << " r" << c.r;
}

TEST(GlossGeometry, RoundRectRunsFollowTheTestAndAreSymmetric) {
    const auto runs = RoundRectRuns(0, 0, 20, 10, 4);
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
    for (const auto& r : runs)
        EXPECT_EQ(r.x0 + r.x1 - 1, 20) << "row " << r.y; // mirrored about x = 10
    EXPECT_TRUE(RoundRectRuns(1, 1, -3, 5, 1).empty());
}

TEST(GlossGeometry, ShapeRadiusByStyle) {
    struct Case {
        int style, w, h;
        std::optional<int> radius;
    } cases[] = {
        {0, 49, 17, std::nullopt},
        {1, 49, 17, std::nullopt},
        {8, 49, 17, std::nullopt},
        {2, 49, 17, 9},
        {4, 10, 30, 5}, // limited by the width
        {5, 1, 1, 1},   // never below 1
        {3, 200, 10, 12},
        {6, 60, 30, 10},
        {7, 60, 30, 8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShapeRadius(c.style, c.w, c.h), c.radius) << "style " << c.style;
}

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

TEST(GlossGeometry, CaptionAndPicturePlacement) {
    struct Case {
        int alignment, radius;
        bool pressed;
        CaptionLayout at;
    } cases[] = {
        // A 100 × 30 button, a 16 × 16 picture and a 40 × 13 caption.
        {0, 0, false, {30, 17, 43, 1}}, {1, 0, false, {30, 1, 42, 14}},
        {2, 0, false, {30, 9, 8, 8}}, // 8 pixels in without a radius
        {2, 9, false, {30, 9, 9, 8}}, // else the radius
        {3, 9, false, {30, 9, 75, 8}},  {5, 9, false, {0, 0, 0, 0}},
        {2, 0, true, {31, 10, 9, 9}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlaceCaptionAndPicture(c.alignment, 100, 30, c.radius, 16, 16, 40, 13, c.pressed),
                  c.at)
            << "alignment " << c.alignment;
    // A caption wider than the button still starts inside it.
    EXPECT_EQ(PlaceCaptionAndPicture(0, 20, 30, 0, 0, 0, 60, 13, false).cx, 20);
}
