// The preview in any alphabet: its text view draws glyphs, not the
// missing-glyph box, and tells a reader every character. Two different
// characters must come out as two different pictures, which the one box a
// font draws for every character it lacks never does, whichever fonts draw
// them (the test prefix maps Wine's CJK fallback names to the CJK font the
// setup script installs: scripts/display.sh).
#include <gtest/gtest.h>

#include <windows.h>

#include <iterator>

#include "base/TextConvert.h"
#include "clips/PreviewPane.h"
#include "wine/clips/ClipsFixture.h"
#include "wine/support/Picture.h"

using namespace clips;
using namespace clips_testing;

namespace {

class PreviewGlyphs : public PreviewTestBase {
  protected:
    testing_support::Picture Show(int position) {
        pane->ShowClip(position);
        PumpMessages(0);
        return testing_support::PrintClient(pane->TextBox());
    }
};

int Ink(const testing_support::Picture& p) {
    return static_cast<int>(p.pixels.size()) - p.Count(GetSysColor(COLOR_WINDOW));
}

} // namespace

TEST_F(PreviewGlyphs, EachCharacterDrawsAsItsOwnGlyphAndReadsBackWhole) {
    // 你, 好; Д, Ж; ب, ع; and a line of several scripts.
    const char* texts[] = {"\xE4\xBD\xA0",
                           "\xE5\xA5\xBD",
                           "\xD0\x94",
                           "\xD0\x96",
                           "\xD8\xA8",
                           "\xD8\xB9",
                           "\xD0\xB2\xD0\xB8\xD1\x88\xD0\xBD\xD1\x8F \xE4\xBD\xA0\xE5\xA5\xBD "
                           "\xF0\x9F\x8D\x92"};
    for (const char* t : texts)
        store->AppendText(ClipKind::Text, t);
    const char* pairs[] = {"CJK", "Cyrillic", "Arabic"};
    for (int pair = 0; pair < 3; ++pair) {
        SCOPED_TRACE(pairs[pair]);
        const auto first = Show(2 * pair), second = Show(2 * pair + 1);
        EXPECT_GT(Ink(first), 5);
        EXPECT_GT(Ink(second), 5);
        EXPECT_TRUE(first.pixels != second.pixels) << "both characters drew as the same box";
    }

    // A reader asking in UTF-16 gets every character, an emoji's surrogate
    // pair included.
    Show(6);
    wchar_t text[64] = {};
    const auto n =
        SendMessageW(pane->TextBox(), WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text));
    EXPECT_EQ(base::WideToUtf8(std::wstring_view(text, static_cast<size_t>(n))), texts[6]);
    EXPECT_EQ(SendMessageW(pane->TextBox(), WM_GETTEXTLENGTH, 0, 0), n);
    // A buffer that ends inside the pair gets the text before it.
    wchar_t shortBuffer[11] = {};
    EXPECT_EQ(SendMessageW(pane->TextBox(), WM_GETTEXT, std::size(shortBuffer),
                           reinterpret_cast<LPARAM>(shortBuffer)),
              9);
}
