// The list control's geometry and stored properties on a real window: row
// height from the font, the height snap, the rectangles, the scroll bar and
// what the setters keep.
#include <gtest/gtest.h>

#include <list>

#include "wine/iconlist/IconListFixture.h"
#include "wine/support/WineTestSupport.h"

using namespace iconlist_test;
using controls::IconList;
using controls::PixelRect;

namespace {

RECT ClientOf(HWND hwnd) {
    RECT rc{};
    GetClientRect(hwnd, &rc);
    return rc;
}

// Builds lists from the main window's stored look plus a few changed lines. Each list a test makes
// is a local of the test body, so it is gone before the host and the log are.
class ListLayout : public ::testing::Test {
  protected:
    std::unique_ptr<IconList> Make(const std::string& extra, const RECT& rect = kMainListRect) {
        // The extra lines follow the stored look and override it: "ItemHeight = 5" replaces the
        // height of 36.
        bags.push_back(base::PropertyBag::Parse(std::string(app::kClipListLook) + extra));
        return MakeList(host, log, &bags.back(), rect);
    }
    // The line height of the main list's font, as a list with automatic
    // rows shows it.
    int LineHeight() {
        auto probe = Make("ItemHeightAuto = True\n");
        // A failed creation gives 0, which the caller's ASSERT_GT then catches.
        return probe ? probe->RowHeight() : 0;
    }

    Host host;
    EventLog log;
    // A std::list does not move its elements when it grows, so the pointer handed to an earlier
    // list stays valid when a test makes another.
    std::list<base::PropertyBag> bags;
};

} // namespace

TEST_F(ListLayout, MainListHasNineRowsOf36Pixels) {
    auto list = Make("");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->RowHeight(), 36);
    EXPECT_EQ(list->VisibleRows(), 9);
    // The border takes 2 pixels on each side: 328 - 4 = 324, exactly nine rows, and 185 - 4 = 181.
    EXPECT_EQ(ClientOf(list->Hwnd()).bottom, 324);
    EXPECT_EQ(ClientOf(list->Hwnd()).right, 181);
    // Row 1 covers y 36 to 72. Two pixels of margin at the top, right and bottom give 38, 181 - 2
    // = 179 and 70.
    EXPECT_EQ(list->TextRect(1), (PixelRect{27, 38, 179, 70}));
    for (int i = 0; i < 10; ++i)
        list->AddItem("x");
    EXPECT_TRUE(list->ScrollBarVisible());
    // The tenth item brings the bar, 18 pixels wide. The row then ends at 181 - 18 = 163 and the
    // text at 161.
    EXPECT_EQ(list->TextRect(1), (PixelRect{27, 38, 161, 70}));
    EXPECT_EQ(list->RowRect(1), (PixelRect{0, 36, 163, 72}));
    RECT bar{};
    GetWindowRect(list->ScrollBarHwnd(), &bar);
    EXPECT_EQ(bar.right - bar.left, 18);
    // Nine items fit again, so the bar goes and the text gets its full width back.
    list->RemoveItem(0);
    EXPECT_FALSE(list->ScrollBarVisible());
    EXPECT_EQ(list->TextRect(1), (PixelRect{27, 38, 179, 70}));
}

TEST_F(ListLayout, HeightSnapsToWholeRows) {
    // No border: the client is the window. 330 pixels hold 9 rows of 36.
    auto list = Make("BorderStyle = 0\n", RECT{0, 0, 185, 330});
    ASSERT_TRUE(list);
    EXPECT_EQ(ClientOf(list->Hwnd()).bottom, 324);
    RECT outer{};
    GetWindowRect(list->Hwnd(), &outer);
    // The window itself shrinks by the 6 left-over pixels; they are not kept as an empty strip.
    EXPECT_EQ(outer.bottom - outer.top, 324);
    EXPECT_EQ(list->TextRect(1), (PixelRect{27, 38, 183, 70}));
    for (int i = 0; i < 10; ++i)
        list->AddItem("x");
    // Without a border the sum is 185 - 18 - 2 = 165.
    EXPECT_EQ(list->TextRect(1), (PixelRect{27, 38, 165, 70}));

    // The host's resizing snaps again.
    list->Move(0, 0, 185, 400);
    // 400 pixels hold 11 rows with 4 to spare, so the client becomes 396.
    EXPECT_EQ(ClientOf(list->Hwnd()).bottom, 396);
    EXPECT_EQ(list->VisibleRows(), 11);
}

TEST_F(ListLayout, StoredRowHeightShorterThanALineFallsBackToTheLine) {
    const int line = LineHeight();
    // The stored heights 5 and 36 must lie on either side of the line height, or the cases below
    // would not tell the fallback from the stored value.
    ASSERT_GT(line, 5);
    ASSERT_LT(line, 36);
    auto tall = Make("");
    EXPECT_EQ(tall->ItemHeight(), 36);
    auto small = Make("ItemHeight = 5\n");
    EXPECT_EQ(small->ItemHeight(), line);
    EXPECT_EQ(small->RowHeight(), line);
    auto missing = MakeList(host, log, nullptr);
    // With nothing stored, the item height is the automatic row height.
    EXPECT_EQ(missing->ItemHeight(), missing->RowHeight());
    auto none = Make("ItemHeight = 0\n");
    EXPECT_EQ(none->ItemHeight(), line);
}

TEST_F(ListLayout, LargerFontMakesAutomaticRowsTallerAndSnapsAgain) {
    auto list = MakeList(host, log, nullptr);
    ASSERT_TRUE(list);
    const int before = list->RowHeight();
    // Starting from the list's own font changes only the name and the size, and the comparison
    // below covers the remaining fields too.
    base::FontSpec big = list->Font();
    big.name = "Tahoma";
    big.size = 20;
    list->SetFont(big);
    EXPECT_GT(list->RowHeight(), before);
    // The exact height depends on the installed font, so only the whole number of rows is checked.
    EXPECT_EQ(ClientOf(list->Hwnd()).bottom % list->RowHeight(), 0);
    EXPECT_EQ(list->Font(), big);
    // A fixed height ignores the font while it is at least a line.
    list->SetItemHeightAuto(false);
    list->SetItemHeight(60);
    EXPECT_EQ(list->RowHeight(), 60);
}

TEST_F(ListLayout, ScrollBarWidthIsClampedBySetterButNotWhenLoaded) {
    auto list = Make("");
    list->SetScrollBarWidth(5);
    // The setter raises 5 to 9 and lowers 120 to 90, half the client's 181 pixels rounded down.
    EXPECT_EQ(list->ScrollBarWidth(), 9);
    list->SetScrollBarWidth(120); // the client is 181 wide
    EXPECT_EQ(list->ScrollBarWidth(), 90);
    for (int i = 0; i < 10; ++i)
        list->AddItem("x");
    RECT bar{};
    GetWindowRect(list->ScrollBarHwnd(), &bar);
    EXPECT_EQ(bar.right - bar.left, 90);
    EXPECT_EQ(list->TextRect(0).right, 181 - 2 - 90);

    // A stored width is taken as it stands, below the setter's minimum.
    auto loaded = Make("ScrollBarWidth = 5\n");
    EXPECT_EQ(loaded->ScrollBarWidth(), 5);
    // This list has no items, so its bar is hidden, but a hidden window still has its size.
    GetWindowRect(loaded->ScrollBarHwnd(), &bar);
    EXPECT_EQ(bar.right - bar.left, 5);
}

TEST_F(ListLayout, OffsetsOutOfRangeAreIgnored) {
    auto list = Make("");
    list->SetBoxOffset(18);
    EXPECT_EQ(list->BoxOffset(), 18);
    // A value out of range is dropped, not clamped: 19 leaves the earlier 18, half a row, and 37
    // below leaves 36, a full row.
    list->SetBoxOffset(19);
    EXPECT_EQ(list->BoxOffset(), 18);
    list->SetItemOffset(36);
    EXPECT_EQ(list->ItemOffset(), 36);
    list->SetItemOffset(37);
    EXPECT_EQ(list->ItemOffset(), 36);
    list->SetItemOffset(4);
    list->SetItemTextLeft(10);
    // The item offset insets row 1 by 4 on each side, and the text starts 10 further in: 4 + 10 =
    // 14, 36 + 4 = 40, 181 - 4 = 177 and 72 - 4 = 68.
    EXPECT_EQ(list->TextRect(1), (PixelRect{14, 40, 177, 68}));
}

TEST_F(ListLayout, SavedPropertiesHoldOnlyWhatDiffersFromTheDefaults) {
    auto main = Make("");
    // The test host has no font of its own, so the list's font is the
    // default "MS Sans Serif" 8.25, the same as stored: saving leaves it out.
    const base::FontSpec hostFont;
    // Both bags are loaded before comparing, because a saved bag leaves out defaults that the
    // stored look may spell out.
    EXPECT_EQ(controls::LoadIconListProperties(main->SaveProperties(), hostFont),
              controls::LoadIconListProperties(app::ClipListLook(), hostFont));
    EXPECT_FALSE(main->SaveProperties().Has("Font.Font.Name"));
    main->SetHoverSelection(false);
    main->SetSelectMode(1);
    const std::string text = main->SaveProperties().ToText();
    // Hover selection off is the default, so turning it off removes the line, while select mode 1
    // differs and is written.
    EXPECT_EQ(text.find("HoverSelection"), std::string::npos);
    EXPECT_NE(text.find("SelectMode = 1"), std::string::npos);

    auto fresh = MakeList(host, log, nullptr);
    // Even an untouched list writes its item height, the one value that comes from the font's
    // line.
    EXPECT_EQ(fresh->SaveProperties().ToText(),
              "ItemHeight = " + std::to_string(fresh->ItemHeight()) + "\n");
}

TEST_F(ListLayout, TheSelectionPictureAndTheMouseIconAreStoredToo) {
    auto list = Make("");
    // Width and height differ so that a swap would show. The pixels are left undefined, as only
    // the size is compared.
    base::Bitmap picture(CreateBitmap(4, 3, 1, 32, nullptr));
    const BYTE andMask[4 * 4] = {}, xorMask[4 * 4] = {};
    base::Cursor cursor(CreateCursor(nullptr, 2, 1, 32, 32, andMask, xorMask));
    ASSERT_TRUE(picture && cursor);
    list->SetSelectionPicture(picture.get());
    list->SetMouseIcon(cursor.get());
    const base::PropertyBag saved = list->SaveProperties();
    ASSERT_TRUE(saved.Has("SelectionPicture"));
    ASSERT_TRUE(saved.Has("MouseIcon"));

    auto loaded = MakeList(host, log, &saved);
    BITMAP bm{};
    ASSERT_TRUE(GetObjectA(loaded->SelectionPicture(), sizeof bm, &bm));
    EXPECT_EQ(bm.bmWidth, 4);
    EXPECT_EQ(bm.bmHeight, 3);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(loaded->MouseIcon(), &info));
    // GetIconInfo hands out new bitmaps that the caller must delete; a monochrome cursor has no
    // colour bitmap.
    DeleteObject(info.hbmMask);
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    // An icon has no hot spot of its own, so being restored as a cursor matters; the unequal 2 and
    // 1 would reveal swapped coordinates.
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 2u);
    EXPECT_EQ(info.yHotspot, 1u);
}

TEST_F(ListLayout, FrameFollowsAppearanceAndBorderStyle) {
    auto list = Make("", RECT{0, 0, 185, 400});
    // The frame costs 4 pixels of width with the edge, 2 with the single line and none without a
    // border. Each change alters the client, so the height has to snap again.
    EXPECT_EQ(ClientOf(list->Hwnd()).right, 181); // three-dimensional edge
    list->SetAppearance(0);
    EXPECT_EQ(ClientOf(list->Hwnd()).right, 183); // flat single line
    list->SetBorderStyle(0);
    EXPECT_EQ(ClientOf(list->Hwnd()).right, 185);
    EXPECT_EQ(ClientOf(list->Hwnd()).bottom % 36, 0);
}

TEST_F(ListLayout, DisabledListIgnoresInputButPaintsTheSame) {
    auto list = Make("");
    // Twelve items are more than nine rows, so the scroll bar is in use when it is disabled.
    for (int i = 0; i < 12; ++i)
        list->AddItem("Item " + std::to_string(i));
    list->SetListIndex(1);
    const Rendering enabled(list->SurfaceHwnd());
    list->SetEnabled(false);
    EXPECT_FALSE(IsWindowEnabled(list->Hwnd()));
    EXPECT_FALSE(IsWindowEnabled(list->ScrollBarHwnd()));
    const Rendering disabled(list->SurfaceHwnd());
    // Every third pixel in both directions is compared, and the first difference ends the test and
    // names its position.
    for (int y = 0; y < enabled.height(); y += 3)
        for (int x = 0; x < enabled.width(); x += 3)
            ASSERT_EQ(enabled.Pixel(x, y), disabled.Pixel(x, y)) << x << "," << y;
    list->SetEnabled(true);
    EXPECT_TRUE(IsWindowEnabled(list->Hwnd()));
}

TEST_F(ListLayout, TextsCrossAsUtf8AndSearchLowersThemAsTheSystemDoes) {
    auto list = Make("");
    list->AddItem("Caf\xC3\x89 au lait");                       // CafÉ
    list->AddItem("\xC3\x89t\xC3\xA9");                         // Été
    list->AddItem("\xD0\x9F\xD1\x80\xD0\xB8 \xF0\x9F\x99\x82"); // При 🙂
    EXPECT_EQ(list->ItemText(0), "Caf\xC3\x89 au lait");
    EXPECT_EQ(list->ItemText(2), "\xD0\x9F\xD1\x80\xD0\xB8 \xF0\x9F\x99\x82");
    // The search text is étÉ and the item is Été; both lower to été, which a lowering limited to
    // ASCII would not give.
    EXPECT_EQ(list->FindFirst("\xC3\xA9t\xC3\x89", 0, true), 1);
    // Without the third argument the beginning of the item's text is enough for a match.
    EXPECT_EQ(list->FindFirst("caf\xC3\xA9"), 0);
    EXPECT_EQ(list->FindFirst("\xD0\xBF\xD1\x80\xD0\xB8"), 2); // при
    list->ModifyItem(0, std::string("0"));
    EXPECT_EQ(list->ItemText(0), "0");
    // Leaving the text out keeps the old one, and "0" is stored as ordinary text and not taken for
    // an omitted value.
    list->ModifyItem(0);
    EXPECT_EQ(list->ItemText(0), "0");
}
