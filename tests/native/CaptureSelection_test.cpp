/*
 * Checks the arithmetic that turns a press point and a release point into a rectangle of x, y,
 * width and height. SelectionRect works in screen coordinates, and FrozenSelection gives the same
 * selection relative to the top left of the frozen picture.
 */
#include "capture/SelectionRect.h"

#include <gtest/gtest.h>

using capture::PixelPoint;
using capture::PixelRect;
using capture::SelectionRect;

// The two axes are worked out separately. Going right or down keeps both end pixels, so 100 to 139
// is 139 - 100 + 1 = 40 wide. Going left or up keeps neither, so 139 to 100 starts at 101 and is
// 139 - 100 - 1 = 38 wide. If one axis comes to 0 there is no rectangle, however long the other
// one is.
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

// Only the position moves, by subtracting the origin: 100 - (-1024) = 1124 and 100 - (-200) = 300.
// Width and height stay as SelectionRect gives them, also for a drag up and left.
TEST(CaptureSelection, FrozenPictureStartsAtTheVirtualScreensTopLeft) {
    // A 1024 x 768 monitor left of the primary one and 200 pixels higher:
    // the desktop starts at (-1024, -200), and so does the frozen picture.
    const PixelPoint origin{-1024, -200};
    struct Case {
        const char* what;
        PixelPoint start, release;
        PixelRect expected;
    } cases[] = {
        {"on the left monitor", {-1000, -150}, {-961, -121}, {24, 50, 40, 30}},
        {"on the primary monitor", {100, 100}, {139, 129}, {1124, 300, 40, 30}},
        {"across both monitors", {-20, 10}, {19, 39}, {1004, 210, 40, 30}},
        {"up and left across the boundary", {19, 39}, {-20, 10}, {1005, 211, 38, 28}},
        {"at the desktop's corner", {-1024, -200}, {-1024, -200}, {0, 0, 1, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(capture::FrozenSelection(c.start, c.release, origin), c.expected) << c.what;
    // One pixel back leaves 5 - 4 - 1 = 0 on both axes, and that stays "no selection" after the
    // shift.
    EXPECT_EQ(capture::FrozenSelection({5, 5}, {4, 4}, origin), std::nullopt);
    // With one monitor the picture is the screen.
    EXPECT_EQ(capture::FrozenSelection({100, 100}, {139, 129}, {0, 0}),
              (PixelRect{100, 100, 40, 30}));
}
