// The windows in any alphabet, as another program meets them: a screen
// reader reads the preview's text and the clips' names exactly, whatever
// their script, and type-to-find follows Unicode typing.
#include <gtest/gtest.h>

#include <string>

#include "base/TextConvert.h"
#include "e2e/UserFixture.h"
#include "wine/support/AccessibilityClient.h"

using namespace e2e;
using testing_support::AccessibleClient;

namespace {

const std::string kCherryRu = "\xD0\xB2\xD0\xB8\xD1\x88\xD0\xBD\xD1\x8F"; // вишня
const std::string kHello = "\xE4\xBD\xA0\xE5\xA5\xBD \xF0\x9F\x8D\x92";   // 你好 🍒

// What a screen reader gets from the preview: WM_GETTEXT through the wide
// function, from this process.
std::string PreviewText(HWND main) {
    HWND view = FindChild(main, "StashwickPreviewText");
    if (!view)
        return "(no preview)";
    wchar_t text[256] = {};
    const auto n = SendMessageW(view, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text));
    return base::WideToUtf8(std::wstring_view(text, static_cast<size_t>(n)));
}

// Characters typed as an input method or an on-screen keyboard types them.
void TypeUnicode(std::wstring_view units) {
    std::vector<INPUT> inputs;
    for (wchar_t unit : units)
        for (DWORD up : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
            INPUT in{};
            in.type = INPUT_KEYBOARD;
            in.ki.wScan = unit;
            in.ki.dwFlags = KEYEVENTF_UNICODE | up;
            inputs.push_back(in);
        }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    // Input is read in the order it was given; callers wait on what it does.
    testing_support::PumpMessages(0);
}

} // namespace

TEST_F(UserTest, AScreenReaderReadsCyrillicAndCjkClipsExactly) {
    testing_support::ComScope com;
    ASSERT_TRUE(app.Start());
    Copy(kCherryRu, testing_support::TextOffer::UnicodeOnly);
    Copy(kHello, testing_support::TextOffer::UnicodeOnly);
    MoveMouse(5, 5);
    ClipListHotkey();

    EXPECT_TRUE(WaitUntil([&] { return PreviewText(app.MainWindow()) == kCherryRu; }))
        << PreviewText(app.MainWindow());
    PressKeys({VK_DOWN});
    EXPECT_TRUE(WaitUntil([&] { return PreviewText(app.MainWindow()) == kHello; }))
        << PreviewText(app.MainWindow());

    HWND list = FindChild(app.MainWindow(), "StashwickIconList");
    ASSERT_TRUE(list);
    AccessibleClient acc(list);
    ASSERT_TRUE(acc.ok());
    EXPECT_EQ(acc.Name(1), kCherryRu);
    EXPECT_EQ(acc.Name(2), kHello);
}

TEST_F(UserTest, TypingInAnyAlphabetMovesTheSelectionToItsClip) {
    ASSERT_TRUE(app.Start());
    Copy("apple");
    Copy(kCherryRu, testing_support::TextOffer::UnicodeOnly);
    Copy("\xF0\x9F\x8D\x92 cherry", testing_support::TextOffer::UnicodeOnly);
    MoveMouse(5, 5);
    ClipListHotkey();
    ASSERT_TRUE(WaitUntil([&] { return Label() == "Text Clip - Item 1 of 3"; })) << Label();

    // A Cyrillic capital finds the lower-case caption: the system's case
    // rules, not ASCII's.
    TypeUnicode(L"\x0412");
    EXPECT_TRUE(WaitUntil([&] { return Label() == "Text Clip - Item 2 of 3"; })) << Label();

    // After a pause a new text starts; a character beyond the first 65536
    // comes as two surrogates and is looked for whole.
    testing_support::PumpMessages(1200); // the user's pause itself is what is tried
    TypeUnicode(L"\xD83C\xDF52");
    EXPECT_TRUE(WaitUntil([&] { return Label() == "Text Clip - Item 3 of 3"; })) << Label();
}
