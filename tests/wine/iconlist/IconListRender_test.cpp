// What the list control paints, rendered through WM_PRINTCLIENT into a
// 32-bit bitmap and checked pixel by pixel where the design fixes it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "wine/iconlist/IconListFixture.h"
#include "wine/support/WineTestSupport.h"

using namespace iconlist_test;
using controls::IconList;
using controls::PixelRect;
using testing_support::WaitFor;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kNavy = RGB(0, 0, 128);

bool Near(COLORREF a, COLORREF b, int tolerance) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
           std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

int CountColour(const Rendering& r, const PixelRect& area, COLORREF colour) {
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            n += r.Pixel(x, y) == colour;
    return n;
}

// Text drawn in `ink` over `back`: the pixels that differ from the background,
// and how many of them lie outside the blend of the two colours. How many
// pixels come out in the pure text colour depends on the machine's fonts and
// their smoothing; that every drawn pixel lies between the two does not.
struct TextInk {
    int drawn = 0;
    int stray = 0;
};
TextInk InkIn(const Rendering& r, const PixelRect& area, COLORREF back, COLORREF ink) {
    auto between = [](int v, int a, int b) { return v >= std::min(a, b) && v <= std::max(a, b); };
    TextInk t;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const COLORREF p = r.Pixel(x, y);
            if (p == back)
                continue;
            ++t.drawn;
            if (!between(GetRValue(p), GetRValue(back), GetRValue(ink)) ||
                !between(GetGValue(p), GetGValue(back), GetGValue(ink)) ||
                !between(GetBValue(p), GetBValue(back), GetBValue(ink)))
                ++t.stray;
        }
    return t;
}

class ListRendering : public ::testing::Test {
  protected:
    void SetUp() override {
        stored = app::ClipListLook();
        images.reset(MakeTestImages());
        ASSERT_TRUE(images);
    }
    // The main window's list, or a new instance with `fresh`.
    void Make(bool fresh = false) {
        list = MakeList(host, log, fresh ? nullptr : &stored);
        ASSERT_TRUE(list);
        // Keep the input focus off the list unless a test gives it.
        SetFocus(host.hwnd());
    }
    void Fill(int n) {
        for (int i = 0; i < n; ++i)
            list->AddItem("Item " + std::to_string(i), 1, 2);
    }
    Rendering Render() { return Rendering(list->SurfaceHwnd()); }

    Host host;
    EventLog log;
    base::PropertyBag stored;
    base::ImageList images;
    std::unique_ptr<IconList> list;
};

} // namespace

TEST_F(ListRendering, EmptyListShowsOnlyTheBackground) {
    Make(true);
    list->SetFocus();
    const Rendering r = Render();
    ASSERT_GT(r.width(), 0);
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    EXPECT_EQ(CountColour(r, {0, 0, r.width(), r.height()}, window), r.width() * r.height());

    list->SetBackNormal(kGreen);
    WaitFor([&] {
        RECT client{};
        GetClientRect(list->SurfaceHwnd(), &client);
        return ScreenShows(list->SurfaceHwnd(), client.right / 2, client.bottom / 2);
    });
    const Rendering screen = Rendering::FromScreen(list->SurfaceHwnd());
    EXPECT_EQ(screen.Pixel(screen.width() / 2, screen.height() / 2), kGreen);
}

TEST_F(ListRendering, SelectedRowAndTextColoursInTheSolidStyle) {
    Make();
    list->SetSelectModeStyle(0);
    Fill(3);
    list->SetListIndex(1);
    const Rendering r = Render();
    const PixelRect row0 = list->RowRect(0), row1 = list->RowRect(1), row2 = list->RowRect(2);
    EXPECT_EQ(r.Pixel(row1.right - 3, row1.top + 1), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(r.Pixel(row1.right - 3, row1.bottom - 1), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(r.Pixel(row0.right - 3, row0.top + 1), GetSysColor(COLOR_WINDOW));
    // Unselected text in navy, selected text in the highlight-text colour.
    const TextInk unselected = InkIn(r, list->TextRect(0), GetSysColor(COLOR_WINDOW), kNavy);
    EXPECT_GT(unselected.drawn, 10);
    EXPECT_EQ(unselected.stray, 0);
    const TextInk selected =
        InkIn(r, list->TextRect(1), GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_HIGHLIGHTTEXT));
    EXPECT_GT(selected.drawn, 10);
    EXPECT_EQ(selected.stray, 0);
    EXPECT_EQ(CountColour(r, list->TextRect(1), kNavy), 0);
    // Rows below the last item keep the background.
    const PixelRect row3 = list->RowRect(3);
    EXPECT_EQ(CountColour(r, row3, GetSysColor(COLOR_WINDOW)), row3.Width() * row3.Height());
    (void)row2;
}

TEST_F(ListRendering, GradientsRunFromTheFirstColourToTheSecond) {
    Make(); // the main list: vertical, highlight to light blue
    Fill(3);
    list->SetListIndex(1);
    const COLORREF g1 = GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF g2 = RGB(192, 192, 255);
    const PixelRect row = list->RowRect(1);
    // One row's step of the gradient at most.
    const int step = 256 / row.Height() + 1;
    Rendering r = Render();
    EXPECT_TRUE(Near(r.Pixel(row.right - 3, row.top), g1, 1));
    EXPECT_TRUE(Near(r.Pixel(row.right - 3, row.bottom - 1), g2, step));
    EXPECT_FALSE(Near(r.Pixel(row.right - 3, row.top + row.Height() / 2), g1, step));

    list->SetSelectModeStyle(3); // horizontal
    r = Render();
    const int step3 = 256 / row.Width() + 1;
    EXPECT_TRUE(Near(r.Pixel(0, row.top + 1), g1, 1));
    EXPECT_TRUE(Near(r.Pixel(row.right - 1, row.top + 1), g2, step3));
}

TEST_F(ListRendering, IconsAreDrawnTransparentlyAtTheInset) {
    Make();
    list->SetImageList(images.get());
    Fill(3);
    list->SetListIndex(1);
    const Rendering r = Render();
    const PixelRect row0 = list->RowRect(0), row1 = list->RowRect(1);
    const COLORREF back = GetSysColor(COLOR_WINDOW);
    // Icon 1 (red) at (ItemOffset, top + ItemOffset) = (2, 2) of row 0.
    EXPECT_EQ(r.Pixel(2, row0.top + 2), kRed);
    EXPECT_EQ(r.Pixel(9, row0.top + 17), kRed);
    EXPECT_EQ(r.Pixel(1, row0.top + 2), back);
    EXPECT_EQ(r.Pixel(2, row0.top + 1), back);
    EXPECT_EQ(r.Pixel(2, row0.top + 18), back);
    EXPECT_EQ(r.Pixel(12, row0.top + 5), back); // the transparent half
    // The selected row shows its selected icon (green) over the gradient.
    EXPECT_EQ(r.Pixel(2, row1.top + 2), kGreen);
    EXPECT_NE(r.Pixel(12, row1.top + 5), back);

    list->SetWordWrap(false); // vertically centred: (36 - 16) / 2 = 10
    const Rendering c = Render();
    EXPECT_EQ(c.Pixel(2, row0.top + 10), kRed);
    EXPECT_EQ(c.Pixel(2, row0.top + 9), back);
    EXPECT_EQ(c.Pixel(2, row0.top + 25), kRed);
    EXPECT_EQ(c.Pixel(2, row0.top + 26), back);
}

TEST_F(ListRendering, IconNumbersTheListDoesNotHoldDrawNothing) {
    Make();
    list->SetImageList(images.get());
    list->AddItem("none", 0, 0);
    list->AddItem("too high", 3, 3);
    list->AddItem("negative", -1, -1);
    const Rendering r = Render();
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(CountColour(r, {0, list->RowRect(row).top, 20, list->RowRect(row).top + 20},
                              GetSysColor(COLOR_WINDOW)),
                  20 * 20)
            << row;
}

TEST_F(ListRendering, FocusMarkFramesTheCurrentRowWhileTheListHasTheFocus) {
    Make();
    Fill(4);
    list->SetListIndex(2);
    const Rendering without = Render();
    list->SetFocus();
    ASSERT_EQ(GetFocus(), list->Hwnd());
    const Rendering with = Render();
    const PixelRect row = list->RowRect(2);
    int onBorder = 0, elsewhere = 0;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x) {
            if (with.Pixel(x, y) == without.Pixel(x, y))
                continue;
            const bool border =
                y >= row.top && y < row.bottom && x >= row.left && x < row.right &&
                (x == row.left || x == row.right - 1 || y == row.top || y == row.bottom - 1);
            (border ? onBorder : elsewhere)++;
        }
    EXPECT_GT(onBorder, row.Width()); // a dotted frame all round
    EXPECT_EQ(elsewhere, 0);

    list->SetFocus(false); // the property: no mark even with the input focus
    const Rendering off = Render();
    EXPECT_EQ(CountColour(off, row, 0) + 0,
              CountColour(without, row, 0)); // same pixels as without the focus
    EXPECT_EQ(off.Pixel(row.left, row.top), without.Pixel(row.left, row.top));
    EXPECT_EQ(off.Pixel(row.right - 1, row.top + 1), without.Pixel(row.right - 1, row.top + 1));
}

TEST_F(ListRendering, BoxStyleDrawsARectangleInsideTheRow) {
    Make();
    list->SetSelectModeStyle(4);
    list->SetBoxBorder(kRed);
    list->SetBackSelected(kGreen);
    list->SetBackNormal(kWhite);
    Fill(3);
    list->SetListIndex(1);
    const Rendering r = Render();
    const PixelRect row = list->RowRect(1);
    EXPECT_EQ(r.Pixel(row.left, row.top), kWhite);
    EXPECT_EQ(r.Pixel(row.right - 1, row.bottom - 1), kWhite);
    EXPECT_EQ(r.Pixel(row.left + 1, row.top + 1), kRed);
    EXPECT_EQ(r.Pixel(row.right - 2, row.top + 1), kRed);
    EXPECT_EQ(r.Pixel(row.left + 1, row.bottom - 2), kRed);
    EXPECT_EQ(r.Pixel(row.right - 2, row.bottom - 2), kRed);
    EXPECT_EQ(r.Pixel(row.left + 5, row.bottom - 4), kGreen);
}

TEST_F(ListRendering, TintStyleAndsTheSelectionColourOverBackgroundAndIcon) {
    Make();
    list->SetImageList(images.get());
    list->SetSelectModeStyle(1);
    list->SetBackNormal(kWhite);
    list->SetBackSelected(RGB(0, 255, 255));
    Fill(2);
    list->SetListIndex(0);
    const Rendering r = Render();
    const PixelRect row = list->RowRect(0);
    EXPECT_EQ(r.Pixel(row.right - 3, row.top + 1), RGB(0, 255, 255));
    // The selected icon (green) ANDed with cyan stays green.
    EXPECT_EQ(r.Pixel(2, row.top + 2), kGreen);
    list->SetItemIconSelected(0, 1); // red AND cyan is black
    EXPECT_EQ(Render().Pixel(2, row.top + 2), RGB(0, 0, 0));
}

TEST_F(ListRendering, PictureStyleStretchesThePictureOrFallsBackToTheSolidStyle) {
    Make();
    list->SetSelectModeStyle(6);
    Fill(2);
    list->SetListIndex(1);
    const PixelRect row = list->RowRect(1);
    EXPECT_EQ(Render().Pixel(row.right - 3, row.top + 1), GetSysColor(COLOR_HIGHLIGHT));

    base::WindowDC screen(nullptr);
    base::Bitmap picture(CreateCompatibleBitmap(screen, 2, 2));
    {
        base::MemoryDC dc(CreateCompatibleDC(screen));
        base::SelectObjectGuard select(dc.get(), picture.get());
        base::Brush brush(CreateSolidBrush(kBlue));
        RECT rc{0, 0, 2, 2};
        FillRect(dc.get(), &rc, brush.get());
    }
    list->SetSelectionPicture(picture.get());
    const Rendering r = Render();
    EXPECT_EQ(r.Pixel(row.right - 3, row.top + 1), kBlue);
    EXPECT_EQ(r.Pixel(0, row.bottom - 1), kBlue);
    list->SetSelectionPicture(nullptr);
}

TEST_F(ListRendering, UnknownStylePaintsNoSelectionBackground) {
    Make();
    list->SetSelectModeStyle(7);
    Fill(2);
    list->SetListIndex(1);
    const PixelRect row = list->RowRect(1);
    EXPECT_EQ(Render().Pixel(row.right - 3, row.top + 1), GetSysColor(COLOR_WINDOW));
}

TEST_F(ListRendering, ScreenshotOfAPopulatedList) {
    Make();
    list->SetImageList(images.get());
    const char* texts[] = {"Text Clip - Item",
                           "Rich Text Clip - Item",
                           "Picture Clip - Item",
                           "Copy Files - Item",
                           "Web Address - Item",
                           "A longer caption that "
                           "wraps onto a second line"};
    for (int i = 0; i < 12; ++i)
        list->AddItem(std::string(texts[i % 6]) + " " + std::to_string(i + 1),
                      static_cast<std::int16_t>(1 + i % 2), 2);
    list->SetFocus();
    list->SetListIndex(4);
    WaitFor(NothingWaiting);
    RedrawWindow(host.hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // The rows, beside the scroll bar that lies over the surface.
    const RECT rows{0, 0, list->RowRect(0).right, list->VisibleRows() * list->RowHeight()};
    WaitFor([&] { return NothingWaiting() && ScreenShows(list->SurfaceHwnd(), rows); });
    EXPECT_TRUE(Rendering::FromScreen(list->Hwnd()).SaveBmp("iconlist_screenshot.bmp"));
}

TEST_F(ListRendering, AListLetGoAfterAHoldShowsItsChangesWhole) {
    Make();
    list->SetSelectModeStyle(0);
    Fill(3);
    list->SetListIndex(0);
    list->SetFocus();
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    auto shown = [&](int row) {
        const PixelRect r = list->RowRect(row);
        return Rendering::FromScreen(list->SurfaceHwnd()).Pixel(r.right - 3, r.top + 1);
    };
    ASSERT_TRUE(WaitFor([&] { return shown(0) == highlight; }));

    // Held as a capture into a full list holds it: the oldest item goes, a
    // new one comes, and the new one becomes current.
    list->HoldDrawing(true);
    list->RemoveItem(0);
    list->AddItem("Item 3", 1, 2);
    list->SetListIndex(2);
    // Whether anything reached the screen while held cannot be seen here:
    // Wine shows a window's drawing a moment later.
    list->HoldDrawing(false);
    EXPECT_TRUE(WaitFor([&] { return shown(2) == highlight && shown(0) != highlight; }));
    EXPECT_TRUE(WaitFor([&] {
        const Rendering screen = Rendering::FromScreen(list->SurfaceHwnd());
        const Rendering drawn = Render();
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (screen.Pixel(x, y) != drawn.Pixel(x, y))
                    return false;
        return true;
    })) << "the screen differs from the list painted whole";
}
