// Text files read the same on every system: the conversions run under each
// of the code pages a Windows system may have as its ANSI one (Western 1252,
// Cyrillic 1251, Japanese 932, UTF-8 65001), given as a parameter since a
// test cannot switch the system's own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "storage/TextEncoding.h"

using storage::TextFromFileBytes;
using storage::TextToFileBytes;

namespace {

const std::string kBom = "\xEF\xBB\xBF";
const std::string kCafe = "caf\xC3\xA9"; // café in UTF-8

struct CodePageCase {
    unsigned codePage;
    std::string read;    // what an old "caf\xE9" file without a mark reads as
    std::string written; // what saving that text writes
};

} // namespace

TEST(CodePages, AnOldWesternFileReadsAndSavesWithoutAReplacementCharacter) {
    const std::string old = "caf\xE9\r\n";
    const std::vector<CodePageCase> cases = {
        // Written under 1252 and read there: as it always was, byte for byte.
        {1252, kCafe + "\r\n", old},
        // Under 1251 the byte is a Cyrillic letter: the file is read as that
        // system always read it, й, and saved back to the same byte.
        {1251, "caf\xD0\xB9\r\n", old},
        // 0xE9 begins a double-byte character in 932 that the file does not
        // finish, and is no UTF-8: the bytes read as Windows-1252.
        {932, kCafe + "\r\n", kBom + kCafe + "\r\n"},
        {65001, kCafe + "\r\n", kBom + kCafe + "\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codePage);
        const std::string text = TextFromFileBytes(old, c.codePage);
        EXPECT_EQ(text, c.read);
        EXPECT_EQ(text.find("\xEF\xBF\xBD"), std::string::npos) << "a replacement character";
        const std::string saved = TextToFileBytes(text, c.codePage);
        EXPECT_EQ(saved, c.written);
        // And the saved file reads the same, there and on any other system.
        for (unsigned other : {1252u, 1251u, 932u, 65001u}) {
            if (saved.starts_with(kBom) || other == c.codePage) {
                EXPECT_EQ(TextFromFileBytes(saved, other), text) << "read under " << other;
            }
        }
    }
}

TEST(CodePages, WellFormedTextIsReadInTheSystemsCodePage) {
    struct Case {
        unsigned codePage;
        std::string bytes, text;
    } cases[] = {
        {932, "\x82\xA0", "\xE3\x81\x82"},          // あ, a double-byte character
        {1252, "\x82\xA0", "\xE2\x80\x9A\xC2\xA0"}, // the same bytes in 1252: ‚ and a space
        {65001, kCafe, kCafe},                      // UTF-8 without a mark
        {1252, kCafe, "caf\xC3\x83\xC2\xA9"},       // the same bytes in 1252: cafÃ©
        {1251, "\xE2\xE8\xF8\xED\xFF", "\xD0\xB2\xD0\xB8\xD1\x88\xD0\xBD\xD1\x8F"}, // вишня
        {1252, kBom + "\xD0\xB2", "\xD0\xB2"}, // the mark wins everywhere
        {932, kBom + "\xD0\xB2", "\xD0\xB2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codePage);
        EXPECT_EQ(TextFromFileBytes(c.bytes, c.codePage), c.text);
    }
}

TEST(CodePages, AUtf8SystemAlwaysWritesTheMark) {
    EXPECT_EQ(TextToFileBytes("plain", 65001), kBom + "plain");
    EXPECT_EQ(TextToFileBytes("plain", 1252), "plain");
    // Text the code page cannot hold is written as marked UTF-8 anywhere.
    EXPECT_EQ(TextToFileBytes("\xE4\xBD\xA0", 1252), kBom + "\xE4\xBD\xA0");
    EXPECT_EQ(TextToFileBytes("\xE6\x97\xA5", 932), "\x93\xFA"); // 日 is in 932
}

TEST(CodePages, OnlyTextReadForSureCountsAsTheFilesText) {
    const std::string sjis = "\x93\xFA\x96\x7B"; // 日本 in 932, no UTF-8
    const std::string nihon = "\xE6\x97\xA5\xE6\x9C\xAC";
    struct Case {
        const char* name;
        std::string bytes;
        storage::CodePages pages;
        std::string text;
        bool sure;
    } cases[] = {
        // The UTF-8 option makes the system's code page 65001; the user's
        // locale still says 932, in which the old file was written.
        {"932 under the UTF-8 option", sjis, {65001, 932}, nihon, true},
        {"932 on a 932 system", sjis, {932, 932}, nihon, true},
        // A locale with no ANSI code page of its own: only a guess is left.
        {"932 where no code page holds it",
         sjis,
         {65001, 0},
         "\xE2\x80\x9C\xC3\xBA\xE2\x80\x93{",
         false},
        {"UTF-8 without a mark", kCafe, {65001, 932}, kCafe, true},
        {"UTF-16", std::string("\xFF\xFEo\0k\0", 6), {1252, 1252}, "ok", true},
        // Before, the lone byte was dropped and the rest read as the whole.
        {"UTF-16 with an odd byte count",
         std::string("\xFF\xFEo\0k\0!", 7),
         {1252, 1252},
         "ok",
         false},
        {"UTF-16 big-endian, odd", std::string("\xFE\xFF\0o\0", 5), {1252, 1252}, "o", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        storage::FileText read = storage::ReadFileText(c.bytes, c.pages);
        EXPECT_EQ(read.text, c.text);
        EXPECT_EQ(read.sure, c.sure);
    }
}
