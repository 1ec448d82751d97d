/*
 * Checks the colour arithmetic behind the button: mixing two colours by a whole percentage or by a
 * fraction, taking colours apart, and looking up the preset schemes. The two ways of mixing differ
 * in rounding and limits: BlendRgb truncates and clamps the percentage, while LerpRgb rounds
 * halves to even and clamps only the resulting channels.
 */
#include "controls/glossbutton/GlossColors.h"

#include <gtest/gtest.h>

using namespace controls::gloss;

// The step is truncated, not the result. From 9 to 0 at 25 percent the step is -2.25, cut to -2,
// which gives 7; truncating the result 6.75 would give 6.
TEST(GlossColors, BlendMovesAPercentageOfTheWayAndClamps) {
    struct Case {
        Color c1, c2;
        int percentage;
        Color expected;
    } cases[] = {
        {.c1 = 0x000000, .c2 = 0xFFFFFF, .percentage = 50, .expected = 0x7F7F7F},
        // clamped to 100
        {.c1 = 0x000000, .c2 = 0xFFFFFF, .percentage = 150, .expected = 0xFFFFFF},
        // clamped to 0
        {.c1 = 0x000000, .c2 = 0xFFFFFF, .percentage = -20, .expected = 0x000000},
        // 255 − 84: truncates towards zero
        {.c1 = 0xFFFFFF, .c2 = 0x000000, .percentage = 33, .expected = 0xABABAB},
        {.c1 = 0x102030, .c2 = 0x102030, .percentage = 77, .expected = 0x102030},
        {.c1 = 0x0000FF, .c2 = 0xFF0000, .percentage = 0, .expected = 0x0000FF},
        {.c1 = 0x0000FF, .c2 = 0xFF0000, .percentage = 100, .expected = 0xFF0000},
        // Channels move independently: red 200→100, green 0→255, blue 9→0.
        {.c1 = Rgb(200, 0, 9),
         .c2 = Rgb(100, 255, 0),
         .percentage = 25,
         .expected = Rgb(175, 63, 7)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BlendRgb(c.c1, c.c2, c.percentage), c.expected)
            << std::hex << c.c1 << " " << c.c2 << " " << std::dec << c.percentage;
}

TEST(GlossColors, SplitGivesRedGreenBlueBytes) {
    // Red sits in the lowest byte, as in a Windows COLORREF, so hex literals here read blue,
    // green, red.
    const RgbParts p = SplitRgb(0x00C08040);
    EXPECT_EQ(p.r, 0x40);
    EXPECT_EQ(p.g, 0x80);
    EXPECT_EQ(p.b, 0xC0);
    EXPECT_EQ(Rgb(0x40, 0x80, 0xC0), 0x00C08040u);
}

// The fraction may exceed 1, so only the channels are limited. With 4/3, red goes 226 + 16 × 4/3 =
// 247.33, giving 247, and blue 218 + 20 × 4/3 = 244.67, giving 245.
TEST(GlossColors, LerpRoundsHalvesToEvenAndKeepsChannelsInRange) {
    EXPECT_EQ(RoundHalfEven(0.5), 0);
    EXPECT_EQ(RoundHalfEven(1.5), 2);
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(-0.5), 0);
    EXPECT_EQ(RoundHalfEven(-1.5), -2);
    EXPECT_EQ(RoundHalfEven(2.4999), 2);
    // 209 + (229 − 209) / 3 = 215.67 → 216; 204 + 24 / 3 = 212; 193 + 28 / 3 = 202.33.
    EXPECT_EQ(LerpRgb(Rgb(209, 204, 193), Rgb(229, 228, 221), 1.0 / 3), Rgb(216, 212, 202));
    // 1 + 0.5 × (2 − 1) = 1.5 → 2; 3 + 0.5 × (4 − 3) = 3.5 → 4; 0.5 → 0.
    EXPECT_EQ(LerpRgb(Rgb(1, 3, 0), Rgb(2, 4, 1), 0.5), Rgb(2, 4, 0));
    // The pressed ramp's last row runs a third past its end colour.
    EXPECT_EQ(LerpRgb(Rgb(226, 226, 218), Rgb(242, 241, 238), 4.0 / 3), Rgb(247, 246, 245));
    // Unclamped, red would reach 510 and blue -255; they stop at 255 and 0.
    EXPECT_EQ(LerpRgb(Rgb(0, 128, 255), Rgb(255, 128, 0), 2.0), Rgb(255, 128, 0));
}

TEST(GlossColors, PresetSchemesAndNoneOutsideOneToSix) {
    struct Case {
        int scheme;
        Color up, hover, down, bright;
    } cases[] = {
        {.scheme = 1, .up = 0xD06720, .hover = 0xE99950, .down = 0xA06710, .bright = 0xFFEDB0},
        {.scheme = 2, .up = 0xD09060, .hover = 0xE06000, .down = 0xA98050, .bright = 0xFFFAFA},
        {.scheme = 3, .up = 0x800000, .hover = 0xA00000, .down = 0xF00000, .bright = 0xFF0000},
        {.scheme = 4, .up = 0x000080, .hover = 0x0000A0, .down = 0x0000F0, .bright = 0x0000FF},
        {.scheme = 5, .up = 0x008000, .hover = 0x00A000, .down = 0x00C000, .bright = 0x00FF00},
        {.scheme = 6, .up = 0x008080, .hover = 0x00A0A0, .down = 0x00C0C0, .bright = 0x00FFFF},
    };
    for (const auto& c : cases) {
        auto s = ColorSchemeColors(c.scheme);
        // Has to be an ASSERT: the lines below read through the optional, which is undefined when
        // it is empty.
        ASSERT_TRUE(s) << c.scheme;
        EXPECT_EQ(s->ColorButtonUp, c.up) << c.scheme;
        EXPECT_EQ(s->ColorButtonHover, c.hover) << c.scheme;
        EXPECT_EQ(s->ColorButtonDown, c.down) << c.scheme;
        EXPECT_EQ(s->ColorBright, c.bright) << c.scheme;
    }
    for (int none : {0, 7, -1})
        EXPECT_FALSE(ColorSchemeColors(none)) << none;
}
