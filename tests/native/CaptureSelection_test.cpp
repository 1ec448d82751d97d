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
        {.what = "drag to the lower right keeps both end pixels",
         .start = {100, 100},
         .release = {139, 129},
         .expected = PixelRect{100, 100, 40, 30}},
        {.what = "click without moving",
         .start = {100, 100},
         .release = {100, 100},
         .expected = PixelRect{100, 100, 1, 1}},
        {.what = "drag to the upper left keeps neither end pixel",
         .start = {139, 129},
         .release = {100, 100},
         .expected = PixelRect{101, 101, 38, 28}},
        {.what = "one pixel up and left",
         .start = {100, 100},
         .release = {99, 99},
         .expected = std::nullopt},
        {.what = "one pixel left, lower down",
         .start = {100, 100},
         .release = {99, 120},
         .expected = std::nullopt},
        {.what = "one pixel up, further right",
         .start = {100, 100},
         .release = {120, 99},
         .expected = std::nullopt},
        {.what = "two pixels up and left",
         .start = {100, 100},
         .release = {98, 98},
         .expected = PixelRect{99, 99, 1, 1}},
        {.what = "to the upper right",
         .start = {10, 50},
         .release = {20, 40},
         .expected = PixelRect{10, 41, 11, 9}},
        {.what = "no left press since opening starts at 0, 0",
         .start = {0, 0},
         .release = {9, 4},
         .expected = PixelRect{0, 0, 10, 5}},
        {.what = "left of a monitor at the left of the primary one",
         .start = {-300, 10},
         .release = {-201, 19},
         .expected = PixelRect{-300, 10, 100, 10}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SelectionRect(c.start, c.release), c.expected) << c.what;
}
