/*
 * Tests the pixel arithmetic of a list with rows of equal height: row height and count, the
 * snapped outer height, row and text rectangles, icon and editor places, colours and text flags.
 * The functions take plain numbers, so no window is needed. The same figures, rows of 36 pixels
 * and 9 of them, run through several tests, and the editor must land on the text rectangle that
 * the row test expects.
 */
#include "controls/iconlist/IconListGeometry.h"

#include <gtest/gtest.h>

#include <vector>

using namespace controls;

TEST(IconListGeometry, RowHeightAndVisibleRows) {
    struct Case {
        int lineHeight, itemHeight;
        bool automatic;
        int clientHeight;
        int rowHeight, visibleRows;
    };
    const std::vector<Case> cases = {
        // 9 rows; the snap takes 6 pixels off
        {.lineHeight = 13,
         .itemHeight = 36,
         .automatic = false,
         .clientHeight = 330,
         .rowHeight = 36,
         .visibleRows = 9},
        {.lineHeight = 13,
         .itemHeight = 36,
         .automatic = false,
         .clientHeight = 324,
         .rowHeight = 36,
         .visibleRows = 9},
        // shorter than a line: the line height
        {.lineHeight = 13,
         .itemHeight = 5,
         .automatic = false,
         .clientHeight = 130,
         .rowHeight = 13,
         .visibleRows = 10},
        {.lineHeight = 13,
         .itemHeight = 36,
         .automatic = true,
         .clientHeight = 130,
         .rowHeight = 13,
         .visibleRows = 10},
        // less than a row
        {.lineHeight = 13,
         .itemHeight = 13,
         .automatic = false,
         .clientHeight = 12,
         .rowHeight = 13,
         .visibleRows = 0},
        {.lineHeight = 13,
         .itemHeight = 36,
         .automatic = false,
         .clientHeight = 0,
         .rowHeight = 36,
         .visibleRows = 0},
    };
    for (const auto& c : cases) {
        // The row height is the larger of line and item height, or the line height when automatic.
        // Whole rows are then counted, so 330 / 36 gives 9 and 12 / 13 gives 0.
        const int h = RowHeightFor(c.lineHeight, c.itemHeight, c.automatic);
        EXPECT_EQ(h, c.rowHeight);
        EXPECT_EQ(VisibleRowsFor(c.clientHeight, h), c.visibleRows) << c.clientHeight;
    }
}

TEST(IconListGeometry, HeightSnapsToWholeRowsKeepingTheBorder) {
    // The border is 334 - 330 = 4 pixels, and 9 * 36 + 4 = 328. Snapping again from 328 changes
    // nothing.
    EXPECT_EQ(SnappedOuterHeight(334, 330, 36, 9), 328);
    EXPECT_EQ(SnappedOuterHeight(328, 324, 36, 9), 328);
    // No whole row: the height stays rather than collapsing to the border.
    EXPECT_EQ(SnappedOuterHeight(34, 30, 36, 0), 34);
}

TEST(IconListGeometry, RowAndTextRectanglesAndTheScrollBarEdge) {
    // Arguments are row count, row height, right edge, inset and text offset. Row 1 spans 36 to
    // 72; its text starts at 2 + 25 = 27 and is inset by 2 at the top, right and bottom.
    RowRects rects = BuildRowRects(9, 36, 185, 2, 25);
    ASSERT_EQ(rects.rows.size(), 9u);
    ASSERT_EQ(rects.texts.size(), 9u);
    EXPECT_EQ(rects.rows[1], (PixelRect{0, 36, 185, 72}));
    EXPECT_EQ(rects.texts[1], (PixelRect{27, 38, 183, 70}));
    EXPECT_EQ(rects.rows[8], (PixelRect{0, 288, 185, 324}));
    // Takes the bar's 18 pixels off the right edge: 185 - 18 = 167, and the text ends 2 before it.
    // The edge is worked out from 185 anew, so the later call with 0 restores the full width.
    SetRowRight(rects, 185, 2, 18);
    EXPECT_EQ(rects.rows[1], (PixelRect{0, 36, 167, 72}));
    EXPECT_EQ(rects.texts[1], (PixelRect{27, 38, 165, 70}));
    SetRowRight(rects, 185, 2, 0);
    EXPECT_EQ(rects.texts[1], (PixelRect{27, 38, 183, 70}));
    EXPECT_TRUE(BuildRowRects(0, 36, 185, 2, 25).rows.empty());
}

TEST(IconListGeometry, SizePropertyChecks) {
    struct Width {
        int value, client, kept;
    };
    // Widths are kept between 9 and 90, which is 181 / 2 rounded down.
    for (const Width& w : std::vector<Width>{{5, 181, 9},
                                             {8, 181, 9},
                                             {9, 181, 9},
                                             {18, 181, 18},
                                             {90, 181, 90},
                                             {91, 181, 90},
                                             {120, 181, 90},
                                             {-3, 181, 9}})
        EXPECT_EQ(ClampScrollBarWidth(w.value, w.client), w.kept) << w.value;

    // A box offset may be at most half the row height, an item offset the whole of it.
    EXPECT_TRUE(BoxOffsetAccepted(18, 36));
    EXPECT_FALSE(BoxOffsetAccepted(19, 36));
    EXPECT_TRUE(BoxOffsetAccepted(6, 13)); // 13 / 2 is 6
    EXPECT_FALSE(BoxOffsetAccepted(7, 13));
    EXPECT_TRUE(ItemOffsetAccepted(36, 36));
    EXPECT_FALSE(ItemOffsetAccepted(37, 36));
}

TEST(IconListGeometry, IconsSitAtTheInsetOrCentred) {
    const PixelRect row{0, 72, 185, 108};
    // With true the icon sits at the inset, 72 + 2 = 74; with false it is centred, 72 + (36 - 16)
    // / 2 = 82.
    EXPECT_EQ(IconPosition(row, 2, true, 36, 16), (PixelPoint{2, 74}));
    EXPECT_EQ(IconPosition(row, 2, true, 36, 32), (PixelPoint{2, 74}));
    EXPECT_EQ(IconPosition(row, 2, false, 36, 16), (PixelPoint{2, 82}));
    EXPECT_EQ(IconPosition(row, 2, false, 36, 15), (PixelPoint{2, 82})); // 21 / 2 is 10
}

TEST(IconListGeometry, EditorCoversTheTextRectangle) {
    EXPECT_EQ(EditorRect(1, 36, 2, 25, 167, true, 13), (PixelRect{27, 38, 165, 70}));
    EXPECT_EQ(EditorRect(0, 36, 0, 2, 185, true, 13), (PixelRect{2, 0, 185, 36}));
    // One line, centred in the row.
    EXPECT_EQ(EditorRect(1, 36, 2, 25, 167, false, 13), (PixelRect{27, 47, 165, 60}));
}

TEST(IconListGeometry, ColoursResolveAndBecomeVertexColours) {
    // Replaces the system colour lookup with index * 16, so the expected 0xD0 shows that index 13
    // was asked for. A plain colour passes through unchanged.
    const SystemColourFn fake = [](int index) { return static_cast<std::uint32_t>(index * 0x10); };
    EXPECT_EQ(ResolveColour(0x00800000u, fake), 0x00800000u);
    EXPECT_EQ(ResolveColour(kHighlight, fake), 0xD0u);
    EXPECT_EQ(ResolveColour(kWindowBackground, fake), 0x50u);
    // The lowest byte is red and the third is blue. Each channel moves to the high byte of a
    // 16-bit value, so 0xFF becomes 0xFF00.
    EXPECT_EQ(ToVertexColour(0x00FFC0C0u), (VertexColour{0xC000, 0xC000, 0xFF00, 0}));
    EXPECT_EQ(ToVertexColour(0x00010203u), (VertexColour{0x0300, 0x0200, 0x0100, 0}));
}

TEST(IconListGeometry, TextFlags) {
    // The alignment number is added to the flags when the first argument is true.
    EXPECT_EQ(RowTextFlags(true, 0), 0x10u);
    EXPECT_EQ(RowTextFlags(true, 1), 0x11u);
    EXPECT_EQ(RowTextFlags(true, 2), 0x12u);
    // One line, vertically centred, and the alignment has no effect.
    EXPECT_EQ(RowTextFlags(false, 2), 0x24u);
}
