/*
 * Tests how stored numbers become drawing choices: the selection look, the editor's text alignment
 * and the frame. Numbers without a meaning are treated differently by the three: no look at all,
 * left alignment, or no frame.
 */
#include "controls/iconlist/IconListCodes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

using namespace controls;

// Hosts store these numbers: a name must keep reading the number it always had.
TEST(IconListCodes, StoredSelectionStylesReadAsTheirLooks) {
    // An unknown number gives an empty optional rather than a default look, which lets a caller
    // tell it from 0, Solid.
    struct Case {
        std::int32_t stored;
        std::optional<SelectionStyle> style;
    };
    const std::vector<Case> cases = {
        {0, SelectionStyle::Solid},
        {1, SelectionStyle::Tint},
        {2, SelectionStyle::VerticalGradient},
        {3, SelectionStyle::HorizontalGradient},
        {4, SelectionStyle::Box},
        {5, SelectionStyle::Underline},
        {6, SelectionStyle::Picture},
        // kept as stored, painted as no look at all
        {7, std::nullopt},
        {-1, std::nullopt},
        {99, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SelectionStyleOf(c.stored), c.style) << c.stored;
}

// 0, 1 and 2 are known; a number on either side of that range gives Left instead of an error.
TEST(IconListCodes, EditorAlignmentFallsBackToLeft) {
    EXPECT_EQ(EditorAlignmentOf(0), TextAlignment::Left);
    EXPECT_EQ(EditorAlignmentOf(1), TextAlignment::Centre);
    EXPECT_EQ(EditorAlignmentOf(2), TextAlignment::Right);
    EXPECT_EQ(EditorAlignmentOf(3), TextAlignment::Left);
    EXPECT_EQ(EditorAlignmentOf(-1), TextAlignment::Left);
}

// Border style 1 is needed for a frame; appearance 1 then gives Sunken, and 0 or 2 gives Line.
// Style 0 or 2 has no frame even with appearance 1.
TEST(IconListCodes, OnlyAFixedSingleBorderHasAFrame) {
    struct Case {
        std::int16_t borderStyle, appearance;
        Frame frame;
    };
    const std::vector<Case> cases = {
        {1, 1, Frame::Sunken}, {1, 0, Frame::Line}, {1, 2, Frame::Line},
        {0, 1, Frame::None},   {0, 0, Frame::None}, {2, 1, Frame::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FrameOf(c.borderStyle, c.appearance), c.frame)
            << c.borderStyle << "," << c.appearance;
}
