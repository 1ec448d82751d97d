/*
 * Tests the parser and builder for a clipboard HTML block, a text header of byte offsets followed
 * by the HTML. BrowserBlock makes well-formed input, ParseHtmlFormat turns a block into the HTML
 * plus a fragment range relative to that HTML, and BuildHtmlFormat goes the other way. The refusal
 * test damages one good block for many of its cases, so it first checks that the good block
 * parses.
 */
#include "clips/HtmlFormat.h"

#include <gtest/gtest.h>

#include <string>

using clips::HtmlParts;

namespace {

// The header a browser writes, offsets filled in for `html` and the
// fragment between the usual comments.
std::string BrowserBlock(const std::string& before, const std::string& fragment,
                         const std::string& after, const std::string& extraHeader = "") {
    std::string html = before + "<!--StartFragment-->" + fragment + "<!--EndFragment-->" + after;
    // Offsets start as ten zeros, so writing the real numbers later does not change the header's
    // length, on which those numbers depend.
    std::string head = "Version:0.9\r\nStartHTML:0000000000\r\nEndHTML:0000000000\r\n"
                       "StartFragment:0000000000\r\nEndFragment:0000000000\r\n" +
                       extraHeader;
    // Skips the name and its colon, then overwrites the last digits of the ten-character field,
    // keeping the leading zeros.
    auto put = [&](const char* name, std::size_t v) {
        std::size_t at = head.find(name) + std::string(name).size() + 1;
        std::string digits = std::to_string(v);
        head.replace(at + 10 - digits.size(), digits.size(), digits);
    };
    std::size_t start = head.size();
    // 20 is the length of the comment "<!--StartFragment-->"; the fragment begins right after it.
    std::size_t fragmentStart = start + before.size() + 20;
    put("StartHTML", start);
    put("EndHTML", start + html.size());
    put("StartFragment", fragmentStart);
    put("EndFragment", fragmentStart + fragment.size());
    return head + html;
}

} // namespace

TEST(HtmlFormat, ABrowsersBlockGivesItsHtmlAndFragment) {
    std::string block =
        BrowserBlock("<html><body>", "<b>bold</b> \xC3\xA9t\xC3\xA9", "</body></html>",
                     "SourceURL:https://example.test/a?b=<c>\r\n");
    auto parts = clips::ParseHtmlFormat(block + std::string(7, '\0')); // a padded block
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->html.substr(parts->fragmentBegin, parts->fragmentEnd - parts->fragmentBegin),
              "<b>bold</b> \xC3\xA9t\xC3\xA9");
    EXPECT_EQ(parts->html.substr(0, 12), "<html><body>");

    // What goes back parses to the same parts.
    std::string built = clips::BuildHtmlFormat(*parts);
    auto again = clips::ParseHtmlFormat(built);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->html, parts->html);
    EXPECT_EQ(again->fragmentBegin, parts->fragmentBegin);
    EXPECT_EQ(again->fragmentEnd, parts->fragmentEnd);
    // 105 is the length of the five standard header lines, 13 + 22 + 20 + 26 + 24, so no SourceURL
    // line is written back.
    EXPECT_EQ(built.find("StartHTML:0000000105"), 13u);
}

TEST(HtmlFormat, NoHtmlAroundTheFragmentKeepsTheFragment) {
    std::string block = "Version:1.0\r\nStartHTML:-1\r\nEndHTML:-1\r\n"
                        "StartFragment:0000000089\r\nEndFragment:0000000097\r\n<i>x</i>";
    // The header is 89 bytes long. The offsets in the text above depend on that, and the
    // fragment's 8 bytes end at 97.
    ASSERT_EQ(block.find("<i>"), 89u);
    auto parts = clips::ParseHtmlFormat(block);
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->html, "<i>x</i>");
    // With -1 for both HTML offsets the fragment becomes the HTML, so its range starts at 0.
    EXPECT_EQ(parts->fragmentBegin, 0u);
    EXPECT_EQ(parts->fragmentEnd, 8u);
}

TEST(HtmlFormat, BrokenHeadersAreRefused) {
    const std::string good = BrowserBlock("<html><body>", "abc", "</body></html>");
    ASSERT_TRUE(clips::ParseHtmlFormat(good));
    // Replaces a ten-character number field. The first match of a name is in the header, ahead of
    // the fragment comments, and a value of ten characters leaves the other offsets valid.
    auto with = [&](const char* name, const char* value) {
        std::string b = good;
        std::size_t at = b.find(name) + std::string(name).size() + 1;
        b.replace(at, 10, value);
        return b;
    };
    const std::size_t size = good.size();
    const std::string sizeText = std::to_string(size + 1);
    // One past the end: the good block is 172 bytes, so the field reads 0000000173.
    const std::string padded = std::string(10 - sizeText.size(), '0') + sizeText;
    struct Case {
        const char* name;
        std::string block;
    };
    // In the good block the HTML runs from 105 to 172 and the fragment from 137 to 140, so 160
    // starts the HTML too late and 138 ends it too early.
    const Case cases[] = {
        {"empty", ""},
        {"HTML alone", "<html><body>abc</body></html>"},
        {"no version", "Xersion" + good.substr(7)},
        {"no fragment", "Version:0.9\r\nStartHTML:0000000039\r\nEndHTML:0000000042\r\nabc"},
        {"fragment end past the block", with("EndFragment", padded.c_str())},
        {"HTML end past the block", with("EndHTML", padded.c_str())},
        {"HTML end cut by a NUL", good.substr(0, size - 3) + std::string(3, '\0')},
        {"fragment out of order", with("StartFragment", "0000009999")},
        {"HTML starts after its fragment", with("StartHTML", "0000000160")},
        {"HTML starts inside the header", with("StartHTML", "0000000003")},
        {"fragment ends after the HTML", with("EndHTML", "0000000138")},
        {"a number that is not one", with("StartFragment", "00000001x0")},
        {"negative fragment", with("StartFragment", "-1        ")},
        {"only one end of the HTML", with("EndHTML", "-1        ")},
        {"eleven digits", with("EndFragment", "00000000001") + "x"},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(clips::ParseHtmlFormat(c.block)) << c.name;
}
