#include "capture/SelectionRect.h"

#include <gtest/gtest.h>

using capture::PixelPoint;
using capture::PixelRect;
using capture::SelectionRect;

TEST(CaptureSelection, RectangleFromPressAndReleasePoints) {
    struct Case {
        const char* what;
        PixelPoint start, release;
        std::optional<PixelRect> expected;
    } cases[] = {
        {"drag to the lower right keeps both end pixels",
         {100, 100},
         {139, 129},
         PixelRect{100, 100, 40, 30}},
        {"click without moving", {100, 100}, {100, 100}, PixelRect{100, 100, 1, 1}},
        {"drag to the upper left keeps neither end pixel",
         {139, 129},
         {100, 100},
         PixelRect{101, 101, 38, 28}},
        {"one pixel up and left", {100, 100}, {99, 99}, std::nullopt},
        {"one pixel left, lower down", {100, 100}, {99, 120}, std::nullopt},
        {"one pixel up, further right", {100, 100}, {120, 99}, std::nullopt},
        {"two pixels up and left", {100, 100}, {98, 98}, PixelRect{99, 99, 1, 1}},
        {"to the upper right", {10, 50}, {20, 40}, PixelRect{10, 41, 11, 9}},
        {"no left press since opening starts at 0, 0", {0, 0}, {9, 4}, PixelRect{0, 0, 10, 5}},
        {"left of a monitor at the left of the primary one",
         {-300, 10},
         {-201, 19},
         PixelRect{-300, 10, 100, 10}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SelectionRect(c.start, c.release), c.expected) << c.what;
}
