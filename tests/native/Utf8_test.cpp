/*
 * Checks conversion between UTF-8 and UTF-16 and the measuring of a prefix in characters. Valid
 * text and lone surrogates must survive both directions, whereas bytes that form no character are
 * replaced, so that conversion cannot be undone.
 */
#include "base/Utf8.h"

#include <gtest/gtest.h>

using namespace base;

namespace {

// The texts a user copies, each as UTF-8 and as UTF-16.
struct Sample {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

// The text with a null is built with an explicit length, since a plain literal would end at the
// null. In "western" the literal is split because a hexadecimal escape would take the following e
// as another digit. A lone surrogate is held as its own three-byte sequence, 0xD83D as ED A0 BD.
const Sample kSamples[] = {
    {"ascii", "plain text\r\n", u"plain text\r\n"},
    {"western",
     "Gr\xC3\xBC\xC3\x9F"
     "e caf\xC3\xA9",
     u"Grüße café"},
    {"cyrillic", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", u"Привет"},
    {"cjk", "\xE4\xBD\xA0\xE5\xA5\xBD", u"你好"},
    {"emoji", "\xF0\x9F\x99\x82", u"🙂"},
    {"rtl", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD8\xB3\xD9\x84\xD8\xA7\xD9\x85", u"שלום سلام"},
    {"nul inside", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    // Malformed UTF-16 still comes back as it was.
    {"lone high surrogate", "x\xED\xA0\xBDy", u"x\xD83Dy"},
    {"lone low surrogate", "\xED\xB8\x82", u"\xDE02"},
};

} // namespace

TEST(Utf8, EveryTextRoundTripsBothWays) {
    for (const Sample& s : kSamples) {
        EXPECT_EQ(Utf8ToUtf16(s.utf8), s.utf16) << s.name;
        EXPECT_EQ(Utf16ToUtf8(s.utf16), s.utf8) << s.name;
    }
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
    struct Case {
        const char* name;
        std::string in;
        // Each rejected byte gives one U+FFFD, not each sequence: the cut-off E4 BD gives two and
        // F4 90 80 80 gives four.
        std::u16string out;
    } cases[] = {
        {"ANSI byte", "caf\xE9", u"caf\uFFFD"},
        {"cut short at the end", "a\xE4\xBD", u"a\uFFFD\uFFFD"},
        {"overlong", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"lone continuation", "\x80z", u"\uFFFDz"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8ToUtf16(c.in), c.out) << c.name;
}

TEST(Utf8, PrefixCountsCharactersNotBytes) {
    // The characters end at bytes 1, 3, 6, 10 and 11, so a prefix never splits one, and a count
    // beyond five gives the full size.
    std::string mix = "a\xC3\xA9\xE4\xBD\xA0\xF0\x9F\x99\x82z"; // a é 你 🙂 z
    EXPECT_EQ(Utf8PrefixBytes(mix, 0), 0u);
    EXPECT_EQ(Utf8PrefixBytes(mix, 2), 3u);
    EXPECT_EQ(Utf8PrefixBytes(mix, 3), 6u);
    EXPECT_EQ(Utf8PrefixBytes(mix, 4), 10u);
    EXPECT_EQ(Utf8PrefixBytes(mix, 5), mix.size());
    EXPECT_EQ(Utf8PrefixBytes(mix, 99), mix.size());
    EXPECT_EQ(Utf8PrefixBytes("\xE4\xBD", 1), 1u) << "a byte of no character counts alone";
}
