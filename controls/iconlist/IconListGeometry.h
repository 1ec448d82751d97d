// The list control's arithmetic that needs no window: row and text
// rectangles, the height snap, the editor's place, the icon's place, the
// checks of the size properties and the colour conversions.
#pragma once

#include <cstdint>
#include <vector>

namespace controls {

struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const PixelRect&) const = default;
};

// Row height: the font's line height unless a fixed height at least that
// tall is asked for.
int RowHeightFor(int lineHeight, int itemHeight, bool itemHeightAuto);

// Whole rows that fit into `clientHeight`.
int VisibleRowsFor(int clientHeight, int rowHeight);

// The outer height that makes the client exactly `visibleRows` rows high;
// the border (outer minus client) stays. With no whole row the height is
// left alone: snapping to zero would leave nothing to resize from.
int SnappedOuterHeight(int outerHeight, int clientHeight, int rowHeight, int visibleRows);

// One row rectangle and one text rectangle per visible row.
struct RowRects {
    std::vector<PixelRect> rows;
    std::vector<PixelRect> texts;
};

// `clientWidth` W, `itemOffset` o, `itemTextLeft` L: row r is (0, r*h, W,
// (r+1)*h), its text (o+L, r*h+o, W-o, (r+1)*h-o).
RowRects BuildRowRects(int visibleRows, int rowHeight, int clientWidth, int itemOffset,
                       int itemTextLeft);

// Pulls the right edges in by `width` (the scroll bar's width, or 0).
void SetRowRight(RowRects& rects, int clientWidth, int itemOffset, int width);

// The scroll bar width the setter keeps: at least 9, at most half the
// client width.
int ClampScrollBarWidth(int value, int clientWidth);

// Whether the setters take the value; others are ignored without error.
inline bool BoxOffsetAccepted(int value, int rowHeight) {
    return value <= rowHeight / 2;
}
inline bool ItemOffsetAccepted(int value, int rowHeight) {
    return value <= rowHeight;
}

// Top-left of an item's icon in surface pixels.
struct PixelPoint {
    int x = 0;
    int y = 0;
    bool operator==(const PixelPoint&) const = default;
};
PixelPoint IconPosition(const PixelRect& row, int itemOffset, bool wordWrap, int rowHeight,
                        int imageHeight);

// The editor's rectangle over visible row `row` whose row rectangle ends at
// `rowRight`. Without word wrap the editor is one line high, centred.
PixelRect EditorRect(int row, int rowHeight, int itemOffset, int itemTextLeft, int rowRight,
                     bool wordWrap, int lineHeight);

// Colours: 0x00BBGGRR, or with the high bit set a system colour index.
inline constexpr std::uint32_t kSystemColourFlag = 0x80000000u;
inline constexpr std::uint32_t kWindowBackground = 0x80000005u;
inline constexpr std::uint32_t kWindowText = 0x80000008u;
inline constexpr std::uint32_t kHighlight = 0x8000000Du;
inline constexpr std::uint32_t kHighlightText = 0x8000000Eu;

// `systemColour` gives the current colour of a system colour index.
using SystemColourFn = std::uint32_t (*)(int index);
std::uint32_t ResolveColour(std::uint32_t colour, SystemColourFn systemColour);

// A gradient vertex colour: each 8-bit channel in the high byte of 16 bits.
struct VertexColour {
    std::uint16_t red = 0;
    std::uint16_t green = 0;
    std::uint16_t blue = 0;
    std::uint16_t alpha = 0;
    bool operator==(const VertexColour&) const = default;
};
VertexColour ToVertexColour(std::uint32_t rgb);

// Draw-text flags of a row's text. The stored `alignment` numbers are the
// draw-text flags for left, centre and right (TextAlignment), and a number
// outside them is passed on as it is.
inline constexpr unsigned kTextWordBreak = 0x10;
inline constexpr unsigned kTextSingleLineCentred = 0x24;
unsigned RowTextFlags(bool wordWrap, int alignment);

} // namespace controls
