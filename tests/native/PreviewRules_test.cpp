#include "clips/PreviewRules.h"

#include <gtest/gtest.h>

using namespace clips;

TEST(PreviewRules, WebAddressesNeedTheExactPrefix) {
    struct Case {
        const char* text;
        bool web;
    } cases[] = {
        {"http://example.org", true},
        {"www.example.org", true},
        {"HTTP://example.org", false},
        {" www.example.org", false},
        {"ftp://example.org", false},
        {"https://x", false},
        {"www", false},
        {"", false},
    };
    for (auto c : cases)
        EXPECT_EQ(IsWebAddress(c.text), c.web) << c.text;
}

TEST(PreviewRules, LabelNamesKindPositionAndCount) {
    EXPECT_EQ(PreviewLabel(ClipKind::Text, false, 2, 7), "Text Clip - Item 3 of 7");
    EXPECT_EQ(PreviewLabel(ClipKind::Picture, false, 1, 5), "Picture Clip - Item 2 of 5");
    EXPECT_EQ(PreviewLabel(ClipKind::FileList, true, 0, 1), "Copy Files - Item 1 of 1");
    EXPECT_EQ(PreviewLabel(ClipKind::Text, true, 0, 2), "Web Address - Item 1 of 2");
    EXPECT_EQ(PreviewLabel(ClipKind::RichText, true, 0, 2), "Web Address - Item 1 of 2");
    EXPECT_EQ(PreviewLabel(ClipKind::RichText, false, 24, 25), "Rich Text Clip - Item 25 of 25");
}

TEST(PreviewRules, PicturesFitTheFrame) {
    const double fw = 2595, fh = 1935;
    struct Case {
        double pw, ph;
        ImagePlacement want;
    } cases[] = {
        // Small in both directions: natural size, offset by (200, 150).
        {1000, 500, {(fw - 1000) / 2 + 200, (fh - 500) / 2 + 150, 1000, 500, false}},
        // Taller than wide, too high: the frame's height, proportions kept.
        {1000, 3870, {fw / 2 - 250, 0, 500, fh, true}},
        // Wider than high: fills the width while the height still fits.
        {5190, 1000, {0, fh / 2 - 250, fw, 500, true}},
        // Wider than high but too high at full width: the height wins.
        {2600, 2500, {fw / 2 - 2600 * fh / 2500 / 2, 0, 2600 * fh / 2500, fh, true}},
        // Equal to the frame in one direction is not below it: stretched.
        {fw, 100, {0, fh / 2 - 50, fw, 100, true}},
    };
    for (const auto& c : cases) {
        ImagePlacement p = FitImage(fw, fh, c.pw, c.ph);
        EXPECT_EQ(p.stretch, c.want.stretch) << c.pw << "x" << c.ph;
        EXPECT_DOUBLE_EQ(p.left, c.want.left) << c.pw << "x" << c.ph;
        EXPECT_DOUBLE_EQ(p.top, c.want.top) << c.pw << "x" << c.ph;
        EXPECT_DOUBLE_EQ(p.width, c.want.width) << c.pw << "x" << c.ph;
        EXPECT_DOUBLE_EQ(p.height, c.want.height) << c.pw << "x" << c.ph;
    }
}
