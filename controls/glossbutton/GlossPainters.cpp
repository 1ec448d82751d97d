/*
 * Paints the button's face into a device context, with PaintFace choosing a routine by style.
 * Styles 0 and 1 lay down a background, ramps of rows and a frame; the gel style decides pixel by
 * pixel with InRoundRect; the candy styles stack a flat fill, shrinking ellipses, gloss lines and
 * border pixels. Later layers cover earlier ones, so the drawing order matters.
 */
#include "controls/glossbutton/GlossPainters.h"

#include <algorithm>
#include <cstdlib>

#include "base/Handles.h"
#include "controls/glossbutton/GlossGeometry.h"

namespace controls::gloss {

COLORREF TranslateColor(Color c) {
    if (IsSystemColor(c))
        return GetSysColor(static_cast<int>(c & 0xFF));
    return c & 0xFFFFFF;
}

namespace {

// A zero divisor gives 0: style 0 at h 4 has B - 3 = 0 and still draws row 0.
double Ratio(int n, int d) {
    return d != 0 ? static_cast<double>(n) / d : 0.0;
}

// Fills the half-open rectangle without creating a brush.
void Fill(HDC dc, int left, int top, int right, int bottom, COLORREF c) {
    if (right <= left || bottom <= top)
        return;
    RECT rc{left, top, right, bottom};
    COLORREF old = SetBkColor(dc, c);
    // With ETO_OPAQUE and no text this just fills rc with the background colour, hence the swap
    // around it.
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
    SetBkColor(dc, old);
}

// A box covering both corner points.
void FillBox(HDC dc, int x1, int y1, int x2, int y2, COLORREF c) {
    Fill(dc, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1, c);
}

void Pixel(HDC dc, int x, int y, COLORREF c) {
    SetPixelV(dc, x, y, c);
}

// The system's line: the first point drawn, the last one not.
void Line(HDC dc, int x1, int y1, int x2, int y2, COLORREF c) {
    // Straight lines become fills whose bounds shift by one when drawn backwards: from x1 8 to x2
    // 2 the columns 3 to 8 are filled. Equal points draw nothing.
    if (y1 == y2) {
        if (x2 > x1)
            Fill(dc, x1, y1, x2, y1 + 1, c);
        else
            Fill(dc, x2 + 1, y1, x1 + 1, y1 + 1, c);
        return;
    }
    if (x1 == x2) {
        if (y2 > y1)
            Fill(dc, x1, y1, x1 + 1, y2, c);
        else
            Fill(dc, x1, y2 + 1, x1 + 1, y1 + 1, c);
        return;
    }
    base::Pen pen(CreatePen(PS_SOLID, 1, c));
    base::SelectObjectGuard select(dc, pen.get());
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

struct FrameColors {
    COLORREF corner;   // K
    COLORREF diagonal; // D
    COLORREF edge;     // E
};

// Goes clockwise from the top left. Line omits its end point, so each line stops where the next
// one starts, and the last closes the loop at (0, 2). The four outermost corner pixels are not
// touched.
void Frame(HDC dc, int R, int B, const FrameColors& f) {
    const COLORREF K = f.corner, D = f.diagonal, E = f.edge;
    Pixel(dc, 0, 1, K);
    Pixel(dc, 1, 0, K);
    Line(dc, 0, 2, 2, 0, D);
    Line(dc, 2, 0, R - 2, 0, E);
    Pixel(dc, R - 1, 0, K);
    Pixel(dc, R, 1, K);
    Line(dc, R - 2, 0, R, 2, D);
    Line(dc, R, 2, R, B - 2, E);
    Pixel(dc, R, B - 1, K);
    Pixel(dc, R - 1, B, K);
    Line(dc, R, B - 2, R - 2, B, D);
    Line(dc, R - 2, B, 2, B, E);
    Pixel(dc, 1, B, K);
    Pixel(dc, 0, B - 1, K);
    Line(dc, 2, B, 0, B - 2, D);
    Line(dc, 0, B - 2, 0, 2, E);
}

// Four colours: rows 1 … 4 ramp from the first to the second, rows 4 … B − 4
// to the third, the last rows to the fourth (lastRow is B or B − 1).
void SunkenRows(HDC dc, int R, int B, int lastRow, Color a, Color b, Color c, Color d) {
    for (int y = 1; y <= 4; ++y)
        Line(dc, 0, y, R, y, LerpRgb(a, b, (y - 1) / 3.0));
    // Here t runs past 1 near the bottom: with B 20, row 16 gives 16 / 14, about 1.14, and LerpRgb
    // clamps the channels. Rows 4 and B - 4 are each drawn by two loops, the later one winning.
    for (int y = 4; y <= B - 4; ++y)
        Line(dc, 0, y, R, y, LerpRgb(b, c, Ratio(y, B - 6)));
    for (int y = B - 4; y <= lastRow; ++y)
        Line(dc, 0, y, R, y, LerpRgb(c, d, (y - B + 4) / 3.0));
}

struct GlowColors {
    Color row1, row2, bottom2, bottom1;
};

// Between the full-width rows, three columns on the left and two on the right fade from row2
// towards bottom2. Frame later covers column 0, which leaves two on each side.
void Glow(HDC dc, int R, int B, const GlowColors& g) {
    Line(dc, 0, 1, R, 1, g.row1);
    Line(dc, 0, 2, R, 2, g.row2);
    for (int y = 3; y <= B - 3; ++y) {
        const Color c = LerpRgb(g.row2, g.bottom2, Ratio(y, B));
        Line(dc, 0, y, 3, y, c);
        Line(dc, R - 2, y, R, y, c);
    }
    Line(dc, 0, B - 2, R, B - 2, g.bottom2);
    Line(dc, 0, B - 1, R, B - 1, g.bottom1);
}

void PaintStyle0(const FaceInput& in) {
    const int R = in.w - 1, B = in.h - 1;
    if (in.background)
        FillBox(in.dc, 0, 0, R, B, *in.background);
    if (in.state == 1) {
        SunkenRows(in.dc, R, B, B, Rgb(209, 204, 193), Rgb(229, 228, 221), Rgb(226, 226, 218),
                   Rgb(242, 241, 238));
    } else {
        for (int y = 0; y <= B - 3; ++y)
            Line(in.dc, 1, y, R, y, LerpRgb(kWhite, Rgb(236, 235, 230), Ratio(y, B - 3)));
        for (int y = B - 4; y <= B - 1; ++y)
            Line(in.dc, 0, y, R, y,
                 LerpRgb(Rgb(236, 235, 230), Rgb(214, 208, 197), (y - B + 4) / 3.0));
    }
    if (in.state == 2)
        Glow(in.dc, R, B,
             {Rgb(206, 231, 255), Rgb(188, 212, 246), Rgb(137, 173, 228), Rgb(105, 130, 238)});
    else if (in.state == 3)
        Glow(in.dc, R, B,
             {Rgb(255, 240, 202), Rgb(253, 216, 137), Rgb(248, 178, 48), Rgb(229, 151, 0)});
    // Has to come last, since the pressed rows and the glow also paint column 0.
    Frame(in.dc, R, B, {Rgb(122, 149, 168), Rgb(37, 87, 131), Rgb(0, 60, 116)});
}

void PaintStyle1(const FaceInput& in) {
    const int R = in.w - 1, B = in.h - 1;
    if (in.background)
        FillBox(in.dc, 0, 0, R, B, *in.background);
    switch (in.state) {
    case 1:
        SunkenRows(in.dc, R, B, B - 1, Rgb(220, 218, 209), Rgb(231, 230, 224), Rgb(225, 224, 216),
                   Rgb(235, 234, 229));
        Frame(in.dc, R, B, {Rgb(215, 215, 204), Rgb(179, 179, 168), Rgb(157, 157, 146)});
        break;
    case 3:
        SunkenRows(in.dc, R, B, B - 1, Rgb(254, 254, 253), Rgb(252, 252, 249), Rgb(238, 237, 229),
                   Rgb(215, 210, 198));
        Frame(in.dc, R, B, {Rgb(232, 232, 221), Rgb(216, 216, 205), Rgb(206, 206, 195)});
        break;
    case 4:
        FillBox(in.dc, 1, 1, R - 1, B - 1, kWhite);
        Frame(in.dc, R, B, {Rgb(203, 213, 214), Rgb(152, 175, 190), Rgb(122, 152, 175)});
        break;
    default:
        break; // flat: the caption and picture alone
    }
}

COLORREF FaceColor(const FaceInput& in) {
    switch (in.state) {
    case 3:
        return in.colorButtonHover;
    case 1:
    case 4:
        return in.colorButtonDown;
    default:
        return in.colorButtonUp;
    }
}

void PaintGel(const FaceInput& in) {
    const int R = in.w - 1, B = in.h - 1;
    const int r = std::max(in.radius, 1);
    const Color c = FaceColor(in);
    const Color edge = BlendRgb(kBlack, c, 50);
    Color band = kWhite;
    for (int y = 0; y <= B; ++y) {
        if (y < r)
            band = BlendRgb(kWhite, c, y * 30 / r);
        // Distance from the middle row in percent: with B 40, rows 0, 10 and 20 give 100, 50 and
        // 0, so the face is brightest at the top and bottom. A one-pixel height makes B 0 and
        // skips the division.
        const int d = B != 0 ? std::abs((2 * y - B) * 100 / B) : 0;
        const Color face = BlendRgb(c, in.colorBright, d);
        for (int x = 0; x <= R / 2; ++x) {
            // Both shapes leave out their own outermost columns, so on the straight sides the
            // outer one starts at x 1 and this one at x 2, leaving a one-pixel edge.
            if (InRoundRect(x, y, 1, 1, R - 2, B - 2, r)) {
                // A crescent of the band colour lights the top.
                const bool a = InRoundRect(x, y, 4, 2, R - r, 2 * r - 1, (2 * r) / 3);
                // The same shape moved down; what it does not cover of the first is the crescent.
                // With r 12 the tops are at 2 and 6.
                const bool crescentCut = InRoundRect(x, y, 4, r / 2, R - r, 2 * r - 1, (2 * r) / 3);
                const Color color = a && !crescentCut ? band : face;
                Pixel(in.dc, x, y, color);
                Pixel(in.dc, R - x, y, color);
            } else if (InRoundRect(x, y, 0, 0, R, B, r)) {
                Pixel(in.dc, x, y, edge);
                Pixel(in.dc, R - x, y, edge);
            }
        }
    }
}

void PaintCandy(const FaceInput& in) {
    const int W = in.w, H = in.h;
    const int r = std::max(in.radius, 1);
    Color c = FaceColor(in);
    Color h = in.colorBright;
    // Done before the border is derived, so that is mixed from the grey too, whatever the state.
    if (!in.enabled) {
        c = Rgb(192, 192, 176);
        h = kWhite;
    }
    const Color border = in.borderBrightness >= 0 ? BlendRgb(c, kWhite, in.borderBrightness)
                                                  : BlendRgb(c, kBlack, -in.borderBrightness);
    const auto P = CandyParameters(in.style, r, W, H);
    if (!P)
        return;
    base::Region gloss(
        CreateRoundRectRgn((*P)[2], (*P)[3], (*P)[6], (*P)[5], 2 * (*P)[4], 2 * (*P)[4]));
    Fill(in.dc, 0, 0, W, H, c);

    // The bottom light: ever smaller ellipses, ever nearer the highlight.
    const int rx = RoundHalfEven(W * (*P)[7] / 100.0);
    const int ry = RoundHalfEven(H * (*P)[8] / 100.0);
    if (rx > 0 && ry > 0) {
        RECT rc{(*P)[9] - rx, (*P)[10] - ry, (*P)[9] + rx, (*P)[10] + ry};
        // The shorter axis shrinks by one pixel a step and the longer in proportion, so both run
        // out together: rx 300 and ry 18 give steps 17 and 1. Neither step can be 0, so the loop
        // ends.
        const int hStep = ry < rx ? RoundHalfEven(static_cast<double>(rx) / ry) : 1;
        const int vStep = ry < rx ? 1 : RoundHalfEven(static_cast<double>(ry) / rx);
        base::SelectObjectGuard noPen(in.dc, GetStockObject(NULL_PEN));
        // The first ellipse has the face colour and merges with the fill. With a brightness step
        // of 120 and ry 18, k 9 blends 60 percent, and from k 15 on the highlight is reached and
        // clamped.
        for (int k = 1; !IsRectEmpty(&rc); ++k) {
            const Color fill =
                k == 1 ? c : BlendRgb(c, h, RoundHalfEven((*P)[11] * k / double(ry)));
            base::Brush brush(CreateSolidBrush(fill));
            base::SelectObjectGuard selectBrush(in.dc, brush.get());
            Ellipse(in.dc, rc.left, rc.top, rc.right, rc.bottom);
            InflateRect(&rc, -hStep, -vStep);
        }
    }

    // The gloss over the upper part and the one-pixel border ring.
    int startX = 0;
    for (int y = 0; y <= H; ++y) {
        int x = startX;
        startX = 0;
        for (; x <= W / 2; ++x) {
            // Pixels inside but not under the gloss keep the light painted before. A null
            // innerRegion counts as outside everywhere, so the whole face takes the border colour.
            if (in.innerRegion && PtInRegion(in.innerRegion, x, y)) {
                if (PtInRegion(gloss.get(), x, y)) {
                    // Line omits its end, so this covers x to W - x and the row needs no further
                    // scan. The white fades downwards: style 2 with r 16 has 25 percent of c at
                    // row 8.
                    Line(in.dc, x, y, W - x + 1, y, BlendRgb(kWhite, c, (*P)[0] + y * (*P)[1] / r));
                    startX = 1;
                    break;
                }
            } else {
                Pixel(in.dc, x, y, border);
                Pixel(in.dc, W - x, y, border);
            }
        }
    }
}

} // namespace

// Styles 0 and 1 ignore the colour fields and the radius, and only they use background; enabled,
// borderBrightness and innerRegion matter only to the candy styles.
void PaintFace(const FaceInput& in) {
    switch (in.style) {
    case 0:
        PaintStyle0(in);
        break;
    case 1:
        PaintStyle1(in);
        break;
    case 6:
        PaintGel(in);
        break;
    case 2:
    case 3:
    case 4:
    case 5:
    case 7:
        PaintCandy(in);
        break;
    default:
        break;
    }
}

} // namespace controls::gloss
