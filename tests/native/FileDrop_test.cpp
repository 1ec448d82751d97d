// Reading file-drop blocks another program made: every name inside the block,
// narrow or wide, and nothing read past its end.
#include "clips/FileDrop.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace clips;

namespace {

using Bytes = std::vector<std::uint8_t>;

void SetLE32(Bytes& b, size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::optional<FileDropContent> Parse(const Bytes& b) {
    return ParseFileDropBlock(b.data(), b.size());
}

} // namespace

TEST(FileDropParse, NarrowAndWideBlocksGiveTheirNames) {
    auto narrow = Parse(BuildFileDropBlock({"C:\\a.txt", "C:\\b c.txt"}));
    ASSERT_TRUE(narrow);
    EXPECT_FALSE(narrow->isWide);
    EXPECT_EQ(narrow->Narrow(), (std::vector<std::string>{"C:\\a.txt", "C:\\b c.txt"}));

    std::vector<std::u16string> names = {u"C:\\\u00e9t\u00e9.txt", u"C:\\\u65e5\u672c.txt"};
    Bytes wide = BuildWideFileDropBlock(names);
    EXPECT_EQ(wide[16], 1) << "the header says the names are wide";
    auto parsed = Parse(wide);
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(parsed->isWide);
    EXPECT_EQ(parsed->Wide(), names);
    EXPECT_EQ(parsed->Count(), 2u);

    // Empty lists, either width.
    for (const Bytes& empty : {BuildFileDropBlock({}), BuildWideFileDropBlock({})}) {
        auto none = Parse(empty);
        ASSERT_TRUE(none);
        EXPECT_EQ(none->Count(), 0u);
    }
}

TEST(FileDropParse, SlackAfterTheListAndALaterOffsetAreFine) {
    Bytes b = BuildFileDropBlock({"C:\\x"});
    b.resize(b.size() + 13, 0xCC); // the system rounds blocks up
    auto parsed = Parse(b);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->Narrow(), std::vector<std::string>{"C:\\x"});

    // Names placed after a gap, as the offset allows.
    Bytes gap = BuildFileDropBlock({"C:\\y"});
    gap.insert(gap.begin() + kDropFilesHeaderSize, 4, 0xEE);
    SetLE32(gap, 0, kDropFilesHeaderSize + 4);
    parsed = Parse(gap);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->Narrow(), std::vector<std::string>{"C:\\y"});

    // The list's final NUL cut off by the block's end: the names are whole.
    Bytes cut = BuildFileDropBlock({"C:\\z"});
    cut.pop_back();
    parsed = Parse(cut);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->Narrow(), std::vector<std::string>{"C:\\z"});
}

TEST(FileDropParse, MalformedBlocksAreRefused) {
    Bytes good = BuildFileDropBlock({"C:\\a.txt"});
    Bytes wideGood = BuildWideFileDropBlock({u"C:\\a.txt"});
    struct Case {
        const char* what;
        Bytes block;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"shorter than the header", Bytes(good.begin(), good.begin() + 19)});
    {
        Bytes b = good;
        SetLE32(b, 0, 0x7FFFFFF0);
        cases.push_back({"names start past the end", b});
    }
    {
        Bytes b = good;
        SetLE32(b, 0, static_cast<std::uint32_t>(b.size() + 1));
        cases.push_back({"names start one past the end", b});
    }
    {
        Bytes b = good;
        SetLE32(b, 0, 8);
        cases.push_back({"names start inside the header", b});
    }
    {
        Bytes b(good.begin(), good.begin() + kDropFilesHeaderSize + 4);
        cases.push_back({"narrow name without its NUL", b});
    }
    {
        Bytes b(wideGood.begin(), wideGood.begin() + kDropFilesHeaderSize + 6);
        cases.push_back({"wide name without its NUL", b});
    }
    {
        // The name's NUL would be the first byte of a wide unit: odd length.
        Bytes b(wideGood.begin(), wideGood.begin() + kDropFilesHeaderSize + 16 + 1);
        cases.push_back({"wide name ending in half a unit", b});
    }
    {
        Bytes b = good;
        b[16] = 1; // narrow names read as wide run on without a wide NUL
        b.resize(kDropFilesHeaderSize + 9);
        cases.push_back({"narrow names flagged wide", b});
    }
    for (const Case& c : cases)
        EXPECT_FALSE(Parse(c.block)) << c.what;
    EXPECT_FALSE(ParseFileDropBlock(nullptr, 40));
}

TEST(FileDropParse, ManyShortNamesCostNoMoreThanTheBlock) {
    // One-letter names, each with its NUL: a few megabytes of them.
    for (bool wide : {false, true}) {
        const size_t unit = wide ? 2 : 1, names = 1u << 20;
        Bytes block(kDropFilesHeaderSize + (2 * names + 1) * unit, 0);
        SetLE32(block, 0, kDropFilesHeaderSize);
        block[16] = wide ? 1 : 0;
        for (size_t i = 0; i < names; ++i)
            block[kDropFilesHeaderSize + 2 * i * unit] = 'a';
        auto parsed = Parse(block);
        ASSERT_TRUE(parsed) << wide;
        EXPECT_EQ(parsed->Count(), names);
        const size_t kept =
            wide ? parsed->wideNames.capacity() * 2 : parsed->narrowNames.capacity();
        EXPECT_LE(kept, block.size()) << "wide " << wide;
    }
}
