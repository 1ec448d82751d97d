/*
 * Draws small pictures with plain GDI calls and gathers them in an image list. Each draw function
 * paints on a canvas that Render has filled with one mask colour, and the list turns what is left
 * of that colour transparent. A canvas larger than 16 x 16 is shrunk before it is added, and the
 * order of the table in CreateItemImageList fixes the index of each picture.
 */
#include "clips/ItemIcons.h"

#include "base/Handles.h"

namespace clips {

namespace {

// Magenta stands for "transparent", so a picture must not use this exact colour for something
// meant to be seen.
constexpr COLORREF kMask = RGB(255, 0, 255);

void Fill(HDC dc, int l, int t, int r, int b, COLORREF c) {
    RECT rc{l, t, r, b};
    base::Brush brush(CreateSolidBrush(c));
    FillRect(dc, &rc, brush.get());
}

void Frame(HDC dc, int l, int t, int r, int b, COLORREF c) {
    RECT rc{l, t, r, b};
    base::Brush brush(CreateSolidBrush(c));
    FrameRect(dc, &rc, brush.get());
}

void Page(HDC dc, int l, int t, int r, int b) {
    Fill(dc, l, t, r, b, RGB(255, 255, 255));
    Frame(dc, l, t, r, b, RGB(96, 96, 96));
}

void TextLines(HDC dc, int l, int t, int r, int b) {
    // One-pixel rows with a one-pixel gap: from 4 to 13 this draws rows 4, 6, 8, 10 and 12, as the
    // bottom edge is exclusive.
    for (int y = t; y < b; y += 2)
        Fill(dc, l, y, r, y + 1, RGB(40, 70, 160));
}

void DrawText16(HDC dc) {
    Page(dc, 3, 1, 13, 15);
    TextLines(dc, 5, 4, 11, 13);
}

void DrawImage16(HDC dc) {
    Fill(dc, 1, 3, 15, 13, RGB(140, 200, 250)); // sky
    Frame(dc, 1, 3, 15, 13, RGB(80, 80, 80));
    Fill(dc, 10, 5, 13, 8, RGB(250, 210, 40)); // sun
    POINT hills[] = {{2, 12}, {6, 7}, {9, 10}, {11, 8}, {14, 12}};
    base::Brush green(CreateSolidBrush(RGB(60, 150, 60)));
    base::Pen edge(CreatePen(PS_SOLID, 1, RGB(40, 110, 40)));
    base::SelectObjectGuard b(dc, green.get()), p(dc, edge.get());
    Polygon(dc, hills, 5);
}

void DrawClipboard32(HDC dc) {
    Fill(dc, 5, 4, 27, 31, RGB(120, 72, 36)); // the board
    Page(dc, 8, 8, 22, 28);
    Page(dc, 11, 10, 25, 30);
    // Drawn last, so that it covers the board's top edge, which starts at 4 while the clip reaches
    // down to row 6.
    Fill(dc, 11, 1, 21, 7, RGB(160, 160, 170)); // the clip
    Frame(dc, 11, 1, 21, 7, RGB(90, 90, 100));
}

void DrawFiles16(HDC dc) {
    DrawText16(dc);
    // A red letter A in the lower right corner.
    base::Pen red(CreatePen(PS_SOLID, 2, RGB(210, 20, 20)));
    base::SelectObjectGuard p(dc, red.get());
    MoveToEx(dc, 8, 15, nullptr);
    LineTo(dc, 11, 8);
    LineTo(dc, 14, 15);
    MoveToEx(dc, 9, 13, nullptr);
    LineTo(dc, 13, 13);
}

void DrawFolder16(HDC dc) {
    Fill(dc, 1, 3, 7, 5, RGB(220, 170, 60)); // tab
    Fill(dc, 1, 5, 13, 14, RGB(230, 185, 70));
    Frame(dc, 1, 5, 13, 14, RGB(150, 110, 30));
    POINT lid[] = {{3, 8}, {15, 8}, {13, 14}, {1, 14}};
    base::Brush front(CreateSolidBrush(RGB(250, 215, 110)));
    base::Pen edge(CreatePen(PS_SOLID, 1, RGB(150, 110, 30)));
    base::SelectObjectGuard b(dc, front.get()), p(dc, edge.get());
    Polygon(dc, lid, 4);
}

// One picture drawn at `size`, scaled to 16 x 16 when larger.
base::Bitmap Render(int size, void (*draw)(HDC)) {
    base::WindowDC screen(nullptr);
    base::MemoryDC dc(CreateCompatibleDC(screen));
    // Made to match the screen, not the memory DC: a new memory DC holds a monochrome bitmap, and
    // a canvas matched to it would lose the colours.
    base::Bitmap canvas(CreateCompatibleBitmap(screen, size, size));
    {
        // The scope lets go of the canvas before it is returned or selected into another DC; a
        // bitmap can be in only one DC at a time.
        base::SelectObjectGuard select(dc.get(), canvas.get());
        Fill(dc.get(), 0, 0, size, size, kMask);
        draw(dc.get());
    }
    if (size == 16)
        return canvas;
    base::MemoryDC src(CreateCompatibleDC(screen)), dst(CreateCompatibleDC(screen));
    base::Bitmap small(CreateCompatibleBitmap(screen, 16, 16));
    base::SelectObjectGuard s(src.get(), canvas.get()), d(dst.get(), small.get());
    // Nearest pixels keep the mask colour exact at the edges.
    SetStretchBltMode(dst.get(), COLORONCOLOR);
    StretchBlt(dst.get(), 0, 0, 16, 16, src.get(), 0, 0, size, size, SRCCOPY);
    return small;
}

} // namespace

HIMAGELIST CreateItemImageList() {
    HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 5, 0);
    if (!list)
        return nullptr;
    struct Picture {
        int size;
        void (*draw)(HDC);
    } pictures[] = {{16, DrawText16},
                    {16, DrawImage16},
                    {32, DrawClipboard32},
                    {16, DrawFiles16},
                    {16, DrawFolder16}};
    for (const auto& p : pictures) {
        base::Bitmap bitmap = Render(p.size, p.draw);
        // The list copies the pixels, so the bitmap may go at the end of each turn.
        ImageList_AddMasked(list, bitmap.get(), kMask);
    }
    return list;
}

} // namespace clips
