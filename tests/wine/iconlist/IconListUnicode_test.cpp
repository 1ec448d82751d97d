// The list in any alphabet: typed characters of any script (whole surrogate
// pairs, an input method's characters) find their items, and the stored
// font's rows show glyphs, not the missing-glyph box, for CJK, Cyrillic and
// Arabic captions, and right-to-left captions show in their reading order.
//
// The glyph test holds whichever fonts draw the characters: two different
// characters must come out as two different pictures, which the one box a
// font draws for every character it lacks never does. Wine links its
// fallback fonts under Windows names (SimSun, MS UI Gothic, ...); the test
// prefix maps those names to the CJK font the setup script installs
// (scripts/display.sh), so CJK glyphs exist even with the machine's other
// fonts hidden.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wine/iconlist/IconListFixture.h"
#include "wine/support/WineTestSupport.h"

using namespace iconlist_test;
using controls::IconList;
using controls::PixelRect;

namespace {

class ListInAnyAlphabet : public ::testing::Test {
  protected:
    void Make(const std::vector<std::string>& texts) {
        stored = app::ClipListLook();
        list = MakeList(host, log, &stored);
        ASSERT_TRUE(list);
        for (const std::string& t : texts)
            list->AddItem(t);
    }

    Host host;
    EventLog log;
    base::PropertyBag stored;
    std::unique_ptr<IconList> list;
};

// The pixels of a row's text area, for comparing two rows.
std::vector<COLORREF> Cell(const Rendering& r, const PixelRect& area) {
    std::vector<COLORREF> cell;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            cell.push_back(r.Pixel(x, y));
    return cell;
}

int Ink(const std::vector<COLORREF>& cell, COLORREF back) {
    int n = 0;
    for (COLORREF c : cell)
        n += c != back;
    return n;
}

} // namespace

TEST_F(ListInAnyAlphabet, TypedCharactersOfAnyScriptFindTheirItems) {
    Make({"apple", "\xD0\x92\xD0\xB8\xD1\x88\xD0\xBD\xD1\x8F", "\xF0\x9F\x8D\x92 cherry",
          "\xE3\x81\x95\xE3\x81\x8F\xE3\x82\x89"}); // Вишня, 🍒 cherry, さくら
    HWND hwnd = list->Hwnd();
    list->SetListIndex(0);
    // A lower-case Cyrillic letter finds the capital, by the system's case
    // rules.
    SendMessageW(hwnd, WM_CHAR, 0x0432, 1); // в
    EXPECT_EQ(list->ListIndex(), 1);
    // A character beyond the first 65536 comes as its two surrogates.
    // Only time ends the typed text: a new one starts after a second without
    // typing.
    testing_support::PumpMessages(1100);
    SendMessageW(hwnd, WM_CHAR, 0xD83C, 1);
    EXPECT_EQ(list->ListIndex(), 1) << "half a character found something";
    SendMessageW(hwnd, WM_CHAR, 0xDF52, 1);
    EXPECT_EQ(list->ListIndex(), 2);
    // An input method's character, whole.
    testing_support::PumpMessages(1100);        // a new text again
    SendMessageW(hwnd, WM_IME_CHAR, 0x3055, 1); // さ
    EXPECT_EQ(list->ListIndex(), 3);
    EXPECT_EQ(log.Count("KeyPress 1074"), 1); // the host still hears the key
}

TEST_F(ListInAnyAlphabet, EachCharacterDrawsAsItsOwnGlyphInTheStoredFont) {
    // 你 and 好; Д and Ж; ب and ع.
    Make({"\xE4\xBD\xA0", "\xE5\xA5\xBD", "\xD0\x94", "\xD0\x96", "\xD8\xA8", "\xD8\xB9"});
    list->SetListIndex(-1);
    SetFocus(host.hwnd());
    const Rendering r(list->SurfaceHwnd());
    const COLORREF back = GetSysColor(COLOR_WINDOW);
    const char* pairs[] = {"CJK", "Cyrillic", "Arabic"};
    for (int pair = 0; pair < 3; ++pair) {
        SCOPED_TRACE(pairs[pair]);
        const auto first = Cell(r, list->TextRect(2 * pair));
        const auto second = Cell(r, list->TextRect(2 * pair + 1));
        EXPECT_GT(Ink(first, back), 5);
        EXPECT_GT(Ink(second, back), 5);
        EXPECT_NE(first, second) << "both characters drew as the same box";
    }
}

TEST_F(ListInAnyAlphabet, RightToLeftTextDrawsInItsReadingOrder) {
    // دا, then د and ا alone: two letters that never join, so each keeps
    // the shape it has alone. Read from the right, the pair shows ا at the
    // left, where a row starts: drawn in the order it is stored, د would be
    // there instead.
    Make({"\xD8\xAF\xD8\xA7", "\xD8\xAF", "\xD8\xA7"});
    list->SetListIndex(-1);
    SetFocus(host.hwnd());
    const Rendering r(list->SurfaceHwnd());
    const COLORREF back = GetSysColor(COLOR_WINDOW);
    const PixelRect area = list->TextRect(2);
    // The columns where ا alone has ink; its left half is compared, clear
    // of any edge the letter beside it may touch.
    int first = -1, last = -1;
    for (int x = area.left; x < area.right; ++x)
        for (int y = area.top; y < area.bottom; ++y)
            if (r.Pixel(x, y) != back) {
                first = first < 0 ? x : first;
                last = x;
            }
    ASSERT_GE(first, 0) << "ا drew nothing";
    const auto columns = [&](int row) {
        const PixelRect rowArea = list->TextRect(row);
        std::vector<COLORREF> cells;
        for (int x = first; x <= first + (last - first) / 2; ++x)
            for (int y = rowArea.top; y < rowArea.bottom; ++y)
                cells.push_back(r.Pixel(x, y));
        return cells;
    };
    ASSERT_NE(columns(1), columns(2)) << "د and ا look alike where the row starts";
    EXPECT_EQ(columns(0), columns(2)) << "the pair does not start with ا";
}
