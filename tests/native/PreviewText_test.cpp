// The bounded, self-wrapped text of the preview pane.
#include "clips/PreviewText.h"

#include <gtest/gtest.h>

using namespace clips;

namespace {

// Every unit 1 wide, so widths count units.
std::vector<std::u16string> Wrap(std::u16string_view text, int width) {
    std::vector<std::u16string> out;
    for (const DisplayLine& l : WrapText(text, width, [](char16_t) { return 1; }))
        out.emplace_back(text.substr(l.start, l.length));
    return out;
}

using Lines = std::vector<std::u16string>;

} // namespace

TEST(PreviewText, TheShownPartNeverEndsInsideAUtf8Sequence) {
    // "a" then e-acute (2 bytes) then a CJK character (3 bytes) then an
    // emoji (4 bytes).
    std::string s = "a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80";
    struct Case {
        size_t max, expected;
    } cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 3}, {4, 3}, {5, 3}, {6, 6}, {9, 6}, {10, 10}, {99, 10}};
    for (const Case& c : cases)
        EXPECT_EQ(Utf8PrefixLength(s, c.max), c.expected) << c.max;
    std::string big(kPreviewTextBytes + 5, 'x');
    EXPECT_EQ(Utf8PrefixLength(big, kPreviewTextBytes), kPreviewTextBytes);
}

TEST(PreviewText, TheNoteSaysHowLongTheClipIs) {
    EXPECT_EQ(ClipGoesOnNote(50u << 20), "[The clip goes on: 50.0 MB in all]");
    EXPECT_EQ(ClipGoesOnNote(100 * 1000), "[The clip goes on: 98 KB in all]");
}

TEST(PreviewText, LinesBreakAtLineEndsBlanksAndLongRuns) {
    struct Case {
        const char16_t* text;
        int width;
        Lines expected;
    } cases[] = {
        {u"", 10, {u""}},
        {u"one\r\ntwo\nthree\rfour", 10, {u"one", u"two", u"three", u"four"}},
        {u"ends with a break\r\n", 40, {u"ends with a break", u""}},
        {u"\r\n\r\n", 5, {u"", u"", u""}},
        {u"aaa bbb ccc", 7, {u"aaa bbb ", u"ccc"}},
        {u"aaa bbb ccc", 5, {u"aaa ", u"bbb ", u"ccc"}},
        {u"abcdefghij", 4, {u"abcd", u"efgh", u"ij"}},
        {u"ab    cd", 3, {u"ab    ", u"cd"}}, // blanks hang at the line's end
        {u"a\U0001F600b", 2, {u"a", u"\U0001F600", u"b"}}, // the pair stays whole
        {u"x", 0, {u"x"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Wrap(c.text, c.width), c.expected) << std::string(c.text, c.text + 1);
}

TEST(PreviewText, WrappingALongLineTakesTimeInProportionToIt) {
    // A single line of the largest shown size wraps into width-long lines;
    // a quadratic wrap would make this test crawl.
    std::u16string line(kPreviewTextBytes, u'x');
    auto lines = WrapText(line, 50, [](char16_t) { return 1; });
    ASSERT_EQ(lines.size(), (kPreviewTextBytes + 49) / 50);
    EXPECT_EQ(lines.back().start + lines.back().length, line.size());
}
