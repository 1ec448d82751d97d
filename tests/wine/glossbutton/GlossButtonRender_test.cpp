// Every look of the button rendered into a memory bitmap through
// WM_PRINTCLIENT, with pixel checks where the design fixes the colours, and
// one contact sheet of all styles and states for a person to look at.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "app/MainWindowLook.h"
#include "controls/glossbutton/GlossButton.h"
#include "controls/glossbutton/GlossGeometry.h"
#include "GlossTestSupport.h"
#include "wine/support/WineTestSupport.h"

using controls::GlossButton;
using controls::gloss::BlendRgb;
using controls::gloss::InRoundRect;
using gloss_test::Capture;
using gloss_test::Hex;
using gloss_test::Pixels;

namespace {

constexpr COLORREF kHostBack = RGB(90, 140, 60);

class RenderTest : public ::testing::Test {
  protected:
    // A captionless button, so that no ink lands on the checked pixels.
    GlossButton& Make(int w, int h, int style) {
        button = std::make_unique<GlossButton>();
        base::PropertyBag bag = base::PropertyBag::Parse("Caption = \"\"\n");
        EXPECT_TRUE(button->Create(host.hwnd(), RECT{10, 10, 10 + w, 10 + h}, 100, bag));
        button->SetStyle(style);
        return *button;
    }
    Pixels Render(int state) {
        button->Redraw(state);
        return Capture(button->Hwnd());
    }

    gloss_test::HostWindow host{kHostBack};
    std::unique_ptr<GlossButton> button;
};

#define EXPECT_PIXEL(pixels, x, y, color)                                                          \
    EXPECT_EQ(Hex((pixels).At(x, y)), Hex(color)) << "at (" << (x) << ", " << (y) << ")"

constexpr COLORREF kK0 = RGB(122, 149, 168), kD0 = RGB(37, 87, 131), kE0 = RGB(0, 60, 116);

} // namespace

TEST_F(RenderTest, Style0NormalFaceAndFrame) {
    Make(49, 17, 0); // R = 48, B = 16
    const Pixels p = Render(0);
    for (int x = 2; x <= 45; ++x)
        EXPECT_PIXEL(p, x, 0, kE0);
    EXPECT_PIXEL(p, 47, 0, kK0);
    EXPECT_PIXEL(p, 48, 1, kK0);
    EXPECT_PIXEL(p, 46, 0, kD0);
    EXPECT_PIXEL(p, 1, 1, kD0);
    EXPECT_PIXEL(p, 0, 8, kE0);
    EXPECT_PIXEL(p, 48, 8, kE0);
    EXPECT_PIXEL(p, 20, 16, kE0);
    EXPECT_PIXEL(p, 1, 16, kK0);
    EXPECT_PIXEL(p, 47, 16, kK0);
    // White towards RGB(236, 235, 230) over rows 0 … 13: row 5 is 5/13 down.
    EXPECT_PIXEL(p, 10, 5, RGB(248, 247, 245));
    EXPECT_PIXEL(p, 40, 1, RGB(254, 253, 253));
    // The bottom rows 12 … 15 darken to RGB(214, 208, 197).
    EXPECT_PIXEL(p, 10, 13, RGB(229, 226, 219));
    EXPECT_PIXEL(p, 10, 15, RGB(214, 208, 197));
    // Checked looks the same.
    const Pixels checked = Render(4);
    EXPECT_EQ(checked.pixels, p.pixels);
}

TEST_F(RenderTest, Style0PressedFocusedAndHover) {
    Make(49, 17, 0);
    const Pixels pressed = Render(1);
    EXPECT_PIXEL(pressed, 10, 2, RGB(216, 212, 202));
    EXPECT_PIXEL(pressed, 10, 1, RGB(209, 204, 193));
    EXPECT_PIXEL(pressed, 0, 8, kE0);

    struct Glow {
        int state;
        COLORREF row1, row2, bottom2, bottom1, strip5;
    } glows[] = {
        {2, RGB(206, 231, 255), RGB(188, 212, 246), RGB(137, 173, 228), RGB(105, 130, 238),
         RGB(172, 200, 240)},
        {3, RGB(255, 240, 202), RGB(253, 216, 137), RGB(248, 178, 48), RGB(229, 151, 0),
         RGB(251, 204, 109)},
    };
    for (const auto& g : glows) {
        SCOPED_TRACE("state " + std::to_string(g.state));
        const Pixels p = Render(g.state);
        for (int x : {2, 24, 46}) {
            EXPECT_PIXEL(p, x, 1, g.row1);
            EXPECT_PIXEL(p, x, 2, g.row2);
            EXPECT_PIXEL(p, x, 14, g.bottom2);
            EXPECT_PIXEL(p, x, 15, g.bottom1);
        }
        // Strips of two visible pixels each side inside the frame.
        for (int x : {1, 2, 46, 47})
            EXPECT_PIXEL(p, x, 5, g.strip5);
        EXPECT_PIXEL(p, 3, 5, RGB(248, 247, 245));
        EXPECT_PIXEL(p, 45, 5, RGB(248, 247, 245));
        EXPECT_PIXEL(p, 0, 5, kE0);
        EXPECT_PIXEL(p, 48, 5, kE0);
    }
}

TEST_F(RenderTest, Style1FlatUntilHovered) {
    Make(49, 17, 1);
    for (int state : {0, 2}) {
        const Pixels p = Render(state);
        EXPECT_EQ(p.Count(kHostBack), 49 * 17) << "state " << state;
    }
    const Pixels pressed = Render(1);
    EXPECT_PIXEL(pressed, 0, 8, RGB(157, 157, 146));
    EXPECT_PIXEL(pressed, 10, 1, RGB(220, 218, 209));
    const Pixels hover = Render(3);
    EXPECT_PIXEL(hover, 0, 8, RGB(206, 206, 195));
    EXPECT_PIXEL(hover, 47, 0, RGB(232, 232, 221));
    EXPECT_PIXEL(hover, 10, 1, RGB(254, 254, 253));
    const Pixels checked = Render(4);
    EXPECT_PIXEL(checked, 0, 8, RGB(122, 152, 175));
    EXPECT_PIXEL(checked, 10, 8, RGB(255, 255, 255));
    EXPECT_PIXEL(checked, 1, 1, RGB(152, 175, 190));
}

TEST_F(RenderTest, GelFaceCrescentAndEdge) {
    GlossButton& b = Make(60, 30, 6);
    EXPECT_EQ(b.Radius(), 10);
    const int R = 59, B = 29, r = 10;
    struct Face {
        int state;
        COLORREF c;
    } faces[] = {{0, b.ColorButtonUp()}, {3, b.ColorButtonHover()}, {1, b.ColorButtonDown()}};
    for (const auto& f : faces) {
        SCOPED_TRACE("state " + std::to_string(f.state));
        const Pixels p = Render(f.state);
        // The edge ring outside the inner outline is half-dark.
        EXPECT_PIXEL(p, 1, 14, BlendRgb(0, f.c, 50));
        EXPECT_PIXEL(p, R - 1, 14, BlendRgb(0, f.c, 50));
        // The middle rows are nearly the face colour, lightening towards
        // the bright colour at the top and bottom.
        const int d14 = std::abs((2 * 14 - B) * 100 / B);
        EXPECT_PIXEL(p, 29, 14, BlendRgb(f.c, b.ColorBright(), d14));
        const int d26 = std::abs((2 * 26 - B) * 100 / B);
        EXPECT_PIXEL(p, 29, 26, BlendRgb(f.c, b.ColorBright(), d26));
        // The crescent at the top takes the white band.
        ASSERT_TRUE(InRoundRect(29, 3, 4, 2, R - r, 2 * r - 1, (2 * r) / 3));
        EXPECT_PIXEL(p, 29, 3, BlendRgb(0xFFFFFF, f.c, 3 * 30 / r));
    }
}

TEST_F(RenderTest, CandyBorderGlossAndDisabledLook) {
    GlossButton& b = Make(60, 24, 2);
    ASSERT_EQ(b.Radius(), 13);
    const COLORREF up = b.ColorButtonUp();
    struct Case {
        int borderBrightness;
        COLORREF border;
    } cases[] = {
        {0, up}, {-100, RGB(0, 0, 0)}, {100, RGB(255, 255, 255)}, {40, BlendRgb(up, 0xFFFFFF, 40)}};
    for (const auto& c : cases) {
        b.SetBorderBrightness(c.borderBrightness);
        const Pixels p = Render(0);
        EXPECT_PIXEL(p, 1, 12, c.border);
        EXPECT_PIXEL(p, 59, 12, c.border);
        EXPECT_PIXEL(p, 30, 0, c.border);
    }
    b.SetBorderBrightness(0);
    // The gloss of row y is white blended y × 50 \ r percent into the face.
    const Pixels p = Render(0);
    EXPECT_PIXEL(p, 30, 12, BlendRgb(0xFFFFFF, up, 12 * 50 / 13));
    EXPECT_PIXEL(p, 30, 4, BlendRgb(0xFFFFFF, up, 4 * 50 / 13));
    // Hover and pressed take their own face colours.
    EXPECT_PIXEL(Render(3), 30, 12, BlendRgb(0xFFFFFF, b.ColorButtonHover(), 46));
    EXPECT_PIXEL(Render(1), 1, 12, b.ColorButtonDown());

    // Disabled: light grey whatever the colours, with a white light.
    b.SetColorScheme(4);
    b.SetEnabled(false);
    const COLORREF grey = RGB(192, 192, 176);
    for (int state : {0, 3}) {
        const Pixels d = Render(state);
        EXPECT_PIXEL(d, 1, 12, grey);
        EXPECT_PIXEL(d, 30, 12, BlendRgb(0xFFFFFF, grey, 46));
        EXPECT_GT(d.Count(grey), 0);
        EXPECT_EQ(d.Count(RGB(0xF0, 0, 0)), 0); // scheme 4's pressed red appears nowhere
    }
}

TEST_F(RenderTest, RoundedStylesShapeTheWindow) {
    GlossButton& b = Make(60, 24, 2);
    base::Region shape(CreateRectRgn(0, 0, 0, 0));
    ASSERT_NE(GetWindowRgn(b.Hwnd(), shape.get()), ERROR);
    EXPECT_FALSE(PtInRegion(shape.get(), 0, 0));
    EXPECT_FALSE(PtInRegion(shape.get(), 0, 12));
    EXPECT_TRUE(PtInRegion(shape.get(), 1, 12));
    EXPECT_TRUE(PtInRegion(shape.get(), 59, 12));
    EXPECT_TRUE(PtInRegion(shape.get(), 30, 12));
    EXPECT_FALSE(PtInRegion(shape.get(), 2, 1));
    ASSERT_NE(b.InnerRegion(), nullptr);
    EXPECT_FALSE(PtInRegion(b.InnerRegion(), 1, 12));
    EXPECT_TRUE(PtInRegion(b.InnerRegion(), 2, 12));

    b.SetStyle(0);
    EXPECT_EQ(GetWindowRgn(b.Hwnd(), shape.get()), ERROR); // a plain rectangle again
    EXPECT_EQ(b.InnerRegion(), nullptr);
    EXPECT_EQ(b.Radius(), 13); // kept from the rounded style

    // A resize rebuilds the shape.
    b.SetStyle(3);
    SetWindowPos(b.Hwnd(), nullptr, 0, 0, 80, 30, SWP_NOMOVE | SWP_NOZORDER);
    ASSERT_NE(GetWindowRgn(b.Hwnd(), shape.get()), ERROR);
    RECT box{};
    GetRgnBox(shape.get(), &box);
    EXPECT_EQ(box.right, 80);
    EXPECT_EQ(b.Radius(), 12);
}

TEST_F(RenderTest, OutOfRangeStylePaintsNoFaceButTheCaption) {
    GlossButton& b = Make(60, 24, 8);
    const Pixels blank = Render(0);
    EXPECT_EQ(blank.Count(GetSysColor(COLOR_BTNFACE)), 60 * 24);
    b.SetCaption("W");
    const gloss_test::CaptionInk ink = gloss_test::InkBetween(blank, Render(0));
    EXPECT_GT(ink.changed, 0);
    EXPECT_EQ(ink.lighter, 0);
}

TEST_F(RenderTest, PicturePlacementUsesTheRadiusOrEight) {
    GlossButton& b = Make(60, 24, 0);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = 6;
    bi.bmiHeader.biHeight = -6;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    base::Bitmap red(CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    ASSERT_TRUE(red);
    for (int i = 0; i < 36; ++i)
        static_cast<std::uint32_t*>(bits)[i] = 0x00FF0000; // red
    b.SetPicture(controls::ButtonPicture::FromBitmap(std::move(red)));
    b.SetPictureAlignment(2);
    const COLORREF kRed = RGB(255, 0, 0);
    // (24 − 6) \ 2 + 1 = 10 from the top.
    Pixels p = Render(0);
    EXPECT_PIXEL(p, 8, 10, kRed);
    EXPECT_PIXEL(p, 13, 15, kRed);
    EXPECT_NE(p.At(7, 10), kRed);
    EXPECT_EQ(p.Count(kRed), 36);
    // Pressed moves it one pixel right and down.
    p = Render(1);
    EXPECT_PIXEL(p, 9, 11, kRed);
    EXPECT_NE(p.At(8, 10), kRed);

    b.SetStyle(4); // radius 13
    p = Render(0);
    EXPECT_PIXEL(p, 13, 10, kRed);
    EXPECT_NE(p.At(12, 10), kRed);

    // Hovering with the icon highlight paints a green silhouette.
    b.SetStyle(0);
    b.SetIconHighLite(true);
    p = Render(3);
    EXPECT_EQ(p.Count(kRed), 0);
    EXPECT_EQ(p.Count(RGB(0, 255, 0)), 36);
    EXPECT_EQ(Render(0).Count(kRed), 36);

    // The picture is stored with the button and comes back from the store.
    b.SetIconHighLite(false);
    const base::PropertyBag saved = b.SaveProperties();
    ASSERT_TRUE(saved.Has("Picture"));
    button = std::make_unique<GlossButton>();
    ASSERT_TRUE(button->Create(host.hwnd(), RECT{10, 10, 70, 34}, 100, saved));
    EXPECT_EQ(Render(0).Count(kRed), 36);
}

TEST_F(RenderTest, AnIconPictureIsStoredAsAnIcon) {
    GlossButton& b = Make(60, 24, 0);
    const BYTE andMask[32 * 4] = {}, xorMask[32 * 4] = {};
    b.SetPicture(controls::ButtonPicture::FromIcon(
        base::Icon(CreateIcon(nullptr, 32, 32, 1, 1, andMask, xorMask))));
    ASSERT_TRUE(b.Picture().icon());
    const base::PropertyBag saved = b.SaveProperties();
    button = std::make_unique<GlossButton>();
    ASSERT_TRUE(button->Create(host.hwnd(), RECT{10, 10, 70, 34}, 100, saved));
    EXPECT_TRUE(button->Picture().icon());
    EXPECT_FALSE(button->Picture().bitmap());
    EXPECT_EQ(button->Picture().Size().cx, 32);
    EXPECT_EQ(button->Picture().Size().cy, 32);
}

TEST_F(RenderTest, CaptionColoursHighlightAndDisabledLook) {
    GlossButton& b = Make(80, 24, 1);
    b.SetCaption("&Wow");
    b.SetForeColor(RGB(0, 0, 200));
    const COLORREF fore = RGB(0, 0, 200), green = RGB(0, 255, 0);
    // How many pixels of "Wow" come out in the pure colour depends on the
    // font and its smoothing: a few, whichever font draws it.
    const Pixels normal = Render(0);
    EXPECT_GT(normal.Count(fore), 4);
    b.SetCaptionHighLite(true);
    const Pixels hover = Render(3);
    EXPECT_GT(hover.Count(green), 4);
    EXPECT_EQ(hover.Count(fore), 0);
    EXPECT_EQ(Render(0).pixels, normal.pixels); // the fore colour is back
    b.SetEnabled(false);
    const Pixels disabled = Render(0);
    EXPECT_EQ(disabled.Count(fore), 0);
    EXPECT_GT(disabled.Count(GetSysColor(COLOR_3DSHADOW)), 10); // embossed
    // The mnemonic underline: a run of ink wider than any stroke of "W".
    b.SetEnabled(true);
    b.SetCaption("Wow");
    EXPECT_LT(Render(0).Count(fore), normal.Count(fore));
}

TEST_F(RenderTest, ContactSheetOfEveryStyleAndState) {
    // Rows: styles 0 … 8; columns: normal, pressed, focused, hover, checked,
    // then disabled. Each cell shows the button through its window shape
    // over the host's background.
    constexpr int kW = 90, kH = 28, kGap = 6, kCols = 6, kRows = 9;
    gloss_test::Pixels sheet;
    sheet.width = kCols * (kW + kGap) + kGap;
    sheet.height = kRows * (kH + kGap) + kGap;
    sheet.pixels.assign(static_cast<size_t>(sheet.width * sheet.height), kHostBack);
    GlossButton& b = Make(kW, kH, 0);
    b.SetCaption("&Save");
    for (int style = 0; style < kRows; ++style) {
        b.SetStyle(style);
        for (int col = 0; col < kCols; ++col) {
            const bool disabled = col == 5;
            b.SetEnabled(!disabled);
            const Pixels cell = Render(disabled ? 0 : col);
            base::Region shape(CreateRectRgn(0, 0, 0, 0));
            const bool shaped = GetWindowRgn(b.Hwnd(), shape.get()) != ERROR;
            const int left = kGap + col * (kW + kGap), top = kGap + style * (kH + kGap);
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x)
                    if (!shaped || PtInRegion(shape.get(), x, y))
                        sheet.pixels[static_cast<size_t>((top + y) * sheet.width + left + x)] =
                            cell.At(x, y);
        }
    }
    char dir[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, dir);
    const std::string path = std::string(dir) + "\\glossbutton_contact_sheet.bmp";
    ASSERT_TRUE(gloss_test::SaveBmp(path, sheet)) << path;
    std::printf("contact sheet: %s\n", path.c_str());
}

TEST_F(RenderTest, TheMainWindowsButtonsLoadTheirStoredLook) {
    button = std::make_unique<GlossButton>();
    ASSERT_TRUE(button->Create(host.hwnd(), RECT{0, 0, 49, 17}, 7,
                               base::PropertyBag::Parse(app::kRecordingOffButtonLook)));
    EXPECT_EQ(button->Caption(), "off");
    EXPECT_EQ(button->Font().name, "MS Sans Serif");
    EXPECT_EQ(button->Id(), 7);
    char text[16] = {};
    GetWindowTextA(button->Hwnd(), text, sizeof text);
    EXPECT_STREQ(text, "off");
    const Pixels p = Render(0);
    EXPECT_PIXEL(p, 20, 0, kE0);
    button->SetCaption("");
    const gloss_test::CaptionInk ink = gloss_test::InkBetween(Render(0), p);
    EXPECT_GT(ink.changed, 0); // the caption, in black
    EXPECT_EQ(ink.lighter, 0);
}

TEST(GlossButtonLifetime, AButtonMayOutliveItsHostWindow) {
    auto b = std::make_unique<GlossButton>();
    {
        gloss_test::HostWindow shortLived{kHostBack};
        ASSERT_TRUE(b->Create(shortLived.hwnd(), RECT{0, 0, 60, 24}, 1, base::PropertyBag{}));
        b->SetStyle(5);
    } // the host window and with it the button's window end here
    EXPECT_EQ(b->Hwnd(), nullptr);
    b->SetCaption("after"); // nothing to paint into, nothing breaks
    b.reset();
}
