/*
 * Checks conversion between twips, 1440 to the inch, and pixels at a given DPI.
 */
#include "base/Twips.h"

#include <gtest/gtest.h>

TEST(Twips, ConvertsAtTheScreensDpi) {
    struct Case {
        // Results round to nearest: 5910 * 120 / 1440 = 492.5 gives 493, and -8 gives -1.
        int twips, dpi, pixels;
    } cases[] = {
        {1440, 96, 96}, {5910, 96, 394}, {5910, 120, 493}, {15, 96, 1},
        {7, 96, 0},     {8, 96, 1},      {-8, 96, -1},     {5595, 144, 560},
    };
    for (auto c : cases) {
        EXPECT_EQ(base::TwipsToPixels(c.twips, c.dpi), c.pixels) << c.twips << " @ " << c.dpi;
    }
    EXPECT_EQ(base::PixelsToTwips(96, 96), 1440);
    EXPECT_EQ(base::PixelsToTwips(1, 120), 12);
}
