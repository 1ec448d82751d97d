/*
 * Plain arithmetic on pixels and colours, with no state kept between calls. Row height leads to
 * the visible row count, and both feed the row and text rectangles; SetRowRight then adjusts those
 * for the scroll bar. EditorRect repeats the text rectangle's edges on its own, so the two
 * formulas must change together.
 */
#include "controls/iconlist/IconListGeometry.h"

#include <algorithm>

namespace controls {

int RowHeightFor(int lineHeight, int itemHeight, bool itemHeightAuto) {
    return itemHeightAuto || itemHeight < lineHeight ? lineHeight : itemHeight;
}

int VisibleRowsFor(int clientHeight, int rowHeight) {
    return rowHeight > 0 && clientHeight > 0 ? clientHeight / rowHeight : 0;
}

// Outer 110, client 104 and five rows of 20 give 110 - 104 + 100 = 106.
int SnappedOuterHeight(int outerHeight, int clientHeight, int rowHeight, int visibleRows) {
    if (visibleRows <= 0)
        return outerHeight;
    return outerHeight - clientHeight + visibleRows * rowHeight;
}

RowRects BuildRowRects(int visibleRows, int rowHeight, int clientWidth, int itemOffset,
                       int itemTextLeft) {
    RowRects rects;
    const int n = std::max(visibleRows, 0);
    rects.rows.reserve(static_cast<size_t>(n));
    rects.texts.reserve(static_cast<size_t>(n));
    for (int r = 0; r < n; ++r) {
        const int top = r * rowHeight;
        const int bottom = (r + 1) * rowHeight;
        rects.rows.push_back({0, top, clientWidth, bottom});
        rects.texts.push_back({itemOffset + itemTextLeft, top + itemOffset,
                               clientWidth - itemOffset, bottom - itemOffset});
    }
    return rects;
}

// The edges are computed afresh from clientWidth, not from their present values, so repeated calls
// do not add up and a width of 0 restores them.
void SetRowRight(RowRects& rects, int clientWidth, int itemOffset, int width) {
    for (PixelRect& r : rects.rows)
        r.right = clientWidth - width;
    for (PixelRect& t : rects.texts)
        t.right = clientWidth - itemOffset - width;
}

int ClampScrollBarWidth(int value, int clientWidth) {
    if (value <= 8)
        value = 9;
    // Applied last, so it beats the minimum: in a client 10 wide, a value of 3 first becomes 9 and
    // then 5.
    if (value > clientWidth / 2)
        value = clientWidth / 2;
    return value;
}

PixelPoint IconPosition(const PixelRect& row, int itemOffset, bool wordWrap, int rowHeight,
                        int imageHeight) {
    if (wordWrap)
        return {itemOffset, row.top + itemOffset};
    // An image taller than its row starts above it: row height 16 and image height 20 give an
    // offset of -2.
    return {itemOffset, row.top + (rowHeight - imageHeight) / 2};
}

PixelRect EditorRect(int row, int rowHeight, int itemOffset, int itemTextLeft, int rowRight,
                     bool wordWrap, int lineHeight) {
    PixelRect r;
    r.left = itemTextLeft + itemOffset;
    // Works out to rowRight - itemOffset, the same right edge as the row's text.
    r.right = r.left + (rowRight - itemTextLeft - 2 * itemOffset);
    if (wordWrap) {
        r.top = row * rowHeight + itemOffset;
        r.bottom = r.top + rowHeight - 2 * itemOffset;
    } else {
        // Row 2 with height 20 and line height 16 gives 42 to 58.
        r.top = row * rowHeight + (rowHeight - lineHeight) / 2;
        r.bottom = r.top + lineHeight;
    }
    return r;
}

std::uint32_t ResolveColour(std::uint32_t colour, SystemColourFn systemColour) {
    // The flag is stripped to leave the index, so 0x8000000D asks for system colour 13.
    if (colour & kSystemColourFlag)
        return systemColour(static_cast<int>(colour & ~kSystemColourFlag));
    return colour;
}

// For 0x00FF8040, red is 0x4000, green 0x8000 and blue 0xFF00. Alpha stays 0.
VertexColour ToVertexColour(std::uint32_t rgb) {
    VertexColour v;
    v.red = static_cast<std::uint16_t>((rgb & 0xFF) << 8);
    v.green = static_cast<std::uint16_t>(((rgb >> 8) & 0xFF) << 8);
    v.blue = static_cast<std::uint16_t>(((rgb >> 16) & 0xFF) << 8);
    return v;
}

// Alignment counts only with word wrap: centre gives 0x01 | 0x10 = 0x11. Without wrap the stored
// number is ignored.
unsigned RowTextFlags(bool wordWrap, int alignment) {
    return wordWrap ? static_cast<unsigned>(alignment) | kTextWordBreak : kTextSingleLineCentred;
}

} // namespace controls
