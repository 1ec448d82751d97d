// Which text block a capture reads: the one the copying program set, never
// one the system makes from it (which would convert the whole text first),
// with CF_TEXT read in the code page of its CF_LOCALE.
#include <gtest/gtest.h>

#include <string>

#include "base/TextConvert.h"
#include "clips/ClipboardIO.h"
#include "wine/clips/ClipsFixture.h"

using namespace clips;
using namespace clips_testing;
using TextSourceTest = ClipsTest;

namespace {

const std::string kCherry = "\xD0\xB2\xD0\xB8\xD1\x88\xD0\xBD\xD1\x8F"; // вишня

void PutWide(ClipboardWriter& w, const std::string& utf8) {
    const std::wstring wide = base::Utf8ToWide(utf8);
    w.Put(CF_UNICODETEXT, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
}

// The block a capture would read from the clipboard as the copying program
// left it, with the formats the system adds after it closed: asked format by
// format, and read from the list the system gives at once, which must agree.
UINT SourceNow() {
    base::ClipboardGuard clip(nullptr, 50);
    if (!clip.IsOpen())
        return 0;
    const UINT enumerated = TextSourceFormat();
    EXPECT_EQ(ClipboardOffer::Now().TextSource(), enumerated);
    return enumerated;
}

} // namespace

TEST_F(TextSourceTest, TheProgramsOwnTextIsReadAndALossyAnsiTextBeforeItIsNot) {
    struct Case {
        const char* what;
        bool ansiFirst, unicode, ansi;
        UINT source;
    } cases[] = {
        {"ANSI only", true, false, true, CF_TEXT},
        {"Unicode only", false, true, false, CF_UNICODETEXT},
        {"a lossy ANSI text, then the Unicode one", true, true, true, CF_UNICODETEXT},
        {"Unicode, then ANSI", false, true, true, CF_UNICODETEXT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t before = list.items.size();
        {
            ClipboardWriter w;
            if (c.ansi && c.ansiFirst)
                w.Text(c.unicode ? "?????" : "plain");
            if (c.unicode)
                PutWide(w, kCherry);
            if (c.ansi && !c.ansiFirst)
                w.Text("?????");
        }
        WaitFor(NothingWaiting);
        ASSERT_EQ(list.items.size(), before + 1);
        EXPECT_EQ(store->Text(static_cast<int>(before)), c.unicode ? kCherry : "plain");
        // The same copy with recording off, looked at as the capture would.
        window.monitor->SetRecording(false);
        {
            ClipboardWriter w;
            if (c.ansi && c.ansiFirst)
                w.Text("x");
            if (c.unicode)
                PutWide(w, "x");
            if (c.ansi && !c.ansiFirst)
                w.Text("x");
        }
        EXPECT_EQ(SourceNow(), c.source);
        window.monitor->SetRecording(true);
        store->Clear();
    }
}

TEST_F(TextSourceTest, AnAnsiTextIsReadInItsLocalesCodePage) {
    {
        ClipboardWriter w;
        w.Text("\xE2\xE8\xF8\xED\xFF"); // вишня in Windows-1251
        const LCID russian = MAKELCID(MAKELANGID(LANG_RUSSIAN, SUBLANG_DEFAULT), SORT_DEFAULT);
        w.Put(CF_LOCALE, &russian, sizeof russian);
    }
    WaitFor(NothingWaiting);
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(store->Text(0), kCherry);
    // Back as it came, not converted again: the same bytes with their
    // locale, which Unicode programs read as the same word.
    EXPECT_EQ(testing_support::GetClipboardText(), "\xE2\xE8\xF8\xED\xFF");
    EXPECT_EQ(testing_support::GetClipboardUnicode(), kCherry);
}

TEST_F(TextSourceTest, ALargeAnsiOnlyCopyIsReadAsItsOwnBlock) {
    // 32 MB: the system's conversion to Unicode would double what is read.
    std::string large(32u << 20, 'a');
    for (std::size_t i = 0; i < large.size(); i += 61)
        large[i] = '\n';
    window.monitor->SetRecording(false);
    {
        ClipboardWriter w;
        w.Text(large);
    }
    EXPECT_EQ(SourceNow(), static_cast<UINT>(CF_TEXT));
    window.monitor->SetRecording(true);
    {
        ClipboardWriter w;
        w.Text(large);
    }
    WaitFor(NothingWaiting);
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(store->Text(0).size(), large.size());
}
