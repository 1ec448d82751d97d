/*
 * Checks the arithmetic of a screen magnifier without opening a window. A scroll bar value stands
 * for the zoom as 100 / value, and that factor shapes the label, the cross-hair thickness and the
 * size of the screen area that is read. ViewSource also carries state from call to call through
 * the centre it is given, while MagnifierPlace and LayoutMagnifier work from their arguments
 * alone.
 */
#include "capture/MagnifyMath.h"

#include <gtest/gtest.h>

using namespace capture;

TEST(Magnify, CoordinatesLabelKeepsTheYColumn) {
    struct Case {
        int x, y;
        // x is left-aligned in six columns, sign included: 100 gets three blanks and -1280 one, so
        // the colon stays in place. 1234567 needs seven and pushes Y to the right rather than
        // losing a digit.
        const char* text;
    } cases[] = {
        {100, 200, "X= 100   :Y= 200"}, {0, 0, "X= 0     :Y= 0"},
        {123456, 7, "X= 123456:Y= 7"},  {1234567, 7, "X= 1234567:Y= 7"},
        {-1280, -5, "X= -1280 :Y= -5"},
    };
    for (auto c : cases)
        EXPECT_EQ(CoordinatesLabel(c.x, c.y), c.text);
}

TEST(Magnify, ZoomLabelAndCrossHairFollowTheScrollBar) {
    struct Case {
        // The factor is 100 / value, so small values zoom most: 20 gives 5 and 1 gives 100.
        int value;
        const char* label;
        // The thickness is the factor rounded to a whole number. Exact halves go up, in the label
        // as well: 32 gives 3.125 and "3.13", 40 gives 2.5 and 3, 8 gives 12.5 and 13. Rounding
        // halves to even would give 3.12, 2 and 12.
        int thickness;
    } cases[] = {
        {20, "5.00", 5},  {100, "1.00", 1}, {1, "100.00", 100}, {75, "1.33", 1},
        {50, "2.00", 2},  {25, "4.00", 4},  {32, "3.13", 3},    {40, "2.50", 3},
        {6, "16.67", 17}, {3, "33.33", 33}, {99, "1.01", 1},    {8, "12.50", 13},
    };
    for (auto c : cases) {
        EXPECT_EQ(ZoomLabel(c.value), c.label) << c.value;
        EXPECT_EQ(CrossHairThickness(c.value), c.thickness) << c.value;
    }
}

TEST(Magnify, FunctionKeysSetTheZoomAloneOrWithControlOnly) {
    struct Case {
        // Virtual key codes: 112 to 116 are F1 to F5, and 111 and 117 test the neighbours just
        // outside that range.
        int key;
        bool shift, control, alt;
        // Empty means the key leaves the zoom alone. Shift or Alt gives that even for F1, and
        // adding Control to Shift does not bring the zoom back.
        std::optional<int> value;
    } cases[] = {
        {.key = 112, .shift = false, .control = false, .alt = false, .value = 100},
        {.key = 113, .shift = false, .control = false, .alt = false, .value = 75},
        {.key = 114, .shift = false, .control = false, .alt = false, .value = 50},
        {.key = 115, .shift = false, .control = false, .alt = false, .value = 25},
        {.key = 116, .shift = false, .control = false, .alt = false, .value = 1},
        {.key = 116, .shift = false, .control = true, .alt = false, .value = 1},
        {.key = 112, .shift = true, .control = false, .alt = false, .value = {}},
        {.key = 112, .shift = false, .control = false, .alt = true, .value = {}},
        {.key = 112, .shift = true, .control = true, .alt = false, .value = {}},
        {.key = 117, .shift = false, .control = false, .alt = false, .value = {}},
        {.key = 111, .shift = false, .control = false, .alt = false, .value = {}},
        {.key = 'A', .shift = false, .control = false, .alt = false, .value = {}},
    };
    for (auto c : cases)
        EXPECT_EQ(ZoomValueForKey(c.key, c.shift, c.control, c.alt), c.value)
            << c.key << " shift " << c.shift << " control " << c.control << " alt " << c.alt;
}

TEST(Magnify, ViewFollowsTheCursorUntilItWouldLeaveTheScreen) {
    const PixelRect screen{0, 0, 1280, 1024};
    // 148 x 223 display at factor 5: 30 x 45 source pixels, halves 15 and 22.
    struct Case {
        const char* what;
        // The centre is kept per axis when the cursor's own view would not fit. In "right edge",
        // 1265 + 15 reaches 1280, so x stays at 300, while 1001 + 22 = 1023 is below 1024, so y
        // follows the cursor.
        PixelPoint centreBefore, cursor;
        // Left, top, width and height, with the corner at centre minus half. The kept centre is
        // not pushed inwards, so a centre of 0, 0 gives a source starting at -15, -22.
        PixelRect source;
        PixelPoint centreAfter;
    } cases[] = {
        {.what = "inside",
         .centreBefore = {0, 0},
         .cursor = {640, 500},
         .source = {625, 478, 30, 45},
         .centreAfter = {640, 500}},
        {.what = "corner at the very start keeps 0, 0",
         .centreBefore = {0, 0},
         .cursor = {0, 0},
         .source = {-15, -22, 30, 45},
         .centreAfter = {0, 0}},
        {.what = "corner keeps the last centre",
         .centreBefore = {300, 400},
         .cursor = {3, 3},
         .source = {285, 378, 30, 45},
         .centreAfter = {300, 400}},
        {.what = "left edge exactly fits",
         .centreBefore = {300, 400},
         .cursor = {15, 22},
         .source = {0, 0, 30, 45},
         .centreAfter = {15, 22}},
        {.what = "right edge",
         .centreBefore = {300, 400},
         .cursor = {1265, 1001},
         .source = {285, 979, 30, 45},
         .centreAfter = {300, 1001}},
        {.what = "last x that fits",
         .centreBefore = {300, 400},
         .cursor = {1264, 1001},
         .source = {1249, 979, 30, 45},
         .centreAfter = {1264, 1001}},
    };
    for (auto c : cases) {
        // ViewSource writes the new centre back through this variable, so each case starts from
        // its own copy and the centre is compared after the call.
        PixelPoint centre = c.centreBefore;
        EXPECT_EQ(ViewSource(c.cursor, 20, 148, 223, screen, centre), c.source) << c.what;
        EXPECT_EQ(centre, c.centreAfter) << c.what;
    }
    // Factor 1 shows the display's own size; a second monitor to the left
    // of the primary one counts as screen.
    PixelPoint centre{};
    // At value 100 the halves are 74 and 111, so the corner is -500 - 74 = -574 and 300 - 111 =
    // 189. The screen rectangle runs from -1280 to 1280, which makes the negative cursor position
    // valid.
    EXPECT_EQ(ViewSource({-500, 300}, 100, 148, 223, {-1280, 0, 2560, 1024}, centre),
              (PixelRect{-574, 189, 148, 223}));
}

TEST(Magnify, PlaceStaysOnThePointersMonitorAndOutOfTheWayOfADrag) {
    // A 1024 x 768 monitor (work area 1024 x 728) left of the primary one,
    // 200 pixels higher, and the primary 1280 x 1024 with a 40-pixel taskbar.
    const PixelRect left{-1024, -200, 1024, 728}, primary{0, 0, 1280, 984};
    // In a width of 300 the two top places, x = 0 and x = 129, overlap for a window 171 wide, so
    // one pointer position can be near both.
    const PixelRect narrow{0, 0, 300, 984};
    const int w = 171, h = 263;
    struct Case {
        const char* what;
        PixelPoint at; // where the window is
        PixelPoint cursor;
        // Set during a drag. Nearness includes a margin: a pointer at x = 190 is 19 pixels past a
        // window ending at 171 and still drives it away.
        bool keepAway;
        // The work area of the pointer's monitor; a window not wholly inside it is moved. This is
        // a reference, so the rectangles must outlive the table.
        const PixelRect& work;
        // A window that has to move tries the top right, then the top left, then the bottom right.
        // On the primary monitor the first is 1280 - 171 = 1109, and in the narrow area the last
        // is 300 - 171 = 129 and 984 - 263 = 721.
        PixelPoint expected;
    } cases[] = {
        {"inside and away from the pointer stays", {1109, 0}, {300, 300}, true, primary, {1109, 0}},
        {"under the pointer without a drag stays",
         {1109, 0},
         {1150, 50},
         false,
         primary,
         {1109, 0}},
        {"near the pointer during a drag goes to the top left",
         {1109, 0},
         {1100, 100},
         true,
         primary,
         {0, 0}},
        {"then near it at the top left goes back", {0, 0}, {190, 20}, true, primary, {1109, 0}},
        {"the pointer on the other monitor takes it there",
         {1109, 0},
         {-500, 100},
         false,
         left,
         {-171, -200}},
        {"to its top left when the pointer is in its top right",
         {1109, 0},
         {-100, -150},
         true,
         left,
         {-1024, -200}},
        {"partly over the taskbar is moved into the work area",
         {600, 800},
         {300, 300},
         false,
         primary,
         {1109, 0}},
        {"both top corners near goes to the bottom right",
         {1109, 0},
         {150, 100},
         true,
         narrow,
         {129, 721}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MagnifierPlace({c.at.x, c.at.y, w, h}, c.cursor, c.keepAway, c.work), c.expected)
            << c.what;
}

TEST(Magnify, LayoutAtNinetySixDpi) {
    MagnifyLayoutInput in;
    in.innerWidth = 165;
    in.innerHeight = 240;
    in.scrollWidth = 17;
    in.label1Height = 17;
    in.label2Width = 33;
    in.label2Height = 17;
    in.lineThickness = 5;
    in.markerWidth = 11;
    in.markerHeight = 12;
    auto out = LayoutMagnifier(in);
    // Stops the test here if there is no layout, because the lines below read through the
    // optional.
    ASSERT_TRUE(out);
    // The view gets what the scroll bar and the label row leave: 165 - 17 = 148 wide and 240 - 17
    // = 223 high.
    EXPECT_EQ(out->scrollBar, (PixelRect{148, 0, 17, 223}));
    EXPECT_EQ(out->view, (PixelRect{0, 0, 148, 223}));
    EXPECT_EQ(out->label1Top, 223);
    // Right-aligned in the full inner width: 165 - 33 = 132.
    EXPECT_EQ(out->label2, (PixelPoint{132, 223}));
    // 117 of 240 units down a 223-pixel view; 82 of 165 across 148 pixels.
    EXPECT_EQ(out->line1Y, 109);
    EXPECT_EQ(out->line1Right, 161);
    EXPECT_EQ(out->line2X, 74);
    EXPECT_EQ(out->line2Bottom, 223);
    EXPECT_EQ(out->marker, (PixelRect{68, 110, 11, 12}));

    // The horizontal line moves with its thickness at the next layout.
    in.lineThickness = 100;
    // A thickness greater by 95 moves the line from 117 to 212 units, and 212 * 223 / 240 rounds
    // to 197.
    EXPECT_EQ(LayoutMagnifier(in)->line1Y, 197); // 212 units

    // A scroll bar as wide as the inside leaves a view of zero width, for which there is no
    // layout.
    in.scrollWidth = 165;
    EXPECT_FALSE(LayoutMagnifier(in));
}
