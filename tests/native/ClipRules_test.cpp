/*
 * Checks the rules for clips in memory: the caption shown for a clip, the kind chosen from the
 * clipboard formats, the keys that name clips, and the block that carries a file list.
 * ClipKeyTable builds on the first rules, as it hands out slots by kind and returns the keys as
 * text. The file drop tests cover both directions, from lines of text to names and from names to
 * bytes.
 */
#include "clips/ClipKeyTable.h"
#include "clips/ClipRules.h"
#include "clips/FileDrop.h"

#include <gtest/gtest.h>

using namespace clips;

TEST(ClipRules, CaptionKeepsFortyCharactersAndLineBreaks) {
    std::string forty(40, 'x');
    EXPECT_EQ(ClipCaption(forty), forty);
    EXPECT_EQ(ClipCaption(forty + "y"), forty + "...");
    EXPECT_EQ(ClipCaption(""), "");
    EXPECT_EQ(ClipCaption("a\r\nb"), "a\r\nb");
}

TEST(ClipRules, CaptionCountsCharactersAndNeverSplitsOne) {
    const std::string cyrillic = "\xD0\x96";      // Ж, two bytes
    const std::string emoji = "\xF0\x9F\x99\x82"; // a surrogate pair in UTF-16
    // Length is counted in whole characters, not in bytes or UTF-16 units. Forty emoji are 160
    // bytes and 80 UTF-16 units but still fit without dots.
    struct Case {
        const char* name;
        std::string unit; // repeated to 40 characters, then one more
    } cases[] = {{"Cyrillic", cyrillic}, {"CJK", "\xE4\xBD\xA0"}, {"emoji", emoji}};
    for (const auto& c : cases) {
        std::string forty;
        for (int i = 0; i < 40; ++i)
            forty += c.unit;
        EXPECT_EQ(ClipCaption(forty), forty) << c.name;
        EXPECT_EQ(ClipCaption(forty + c.unit), forty + "...") << c.name;
    }
    // An emoji that begins at the 40th character stays whole.
    std::string text = std::string(39, 'x') + emoji + "tail";
    // The cut comes after 39 + 1 characters, which is byte 43; a cut at byte 40 would leave a
    // broken sequence.
    EXPECT_EQ(ClipCaption(text), std::string(39, 'x') + emoji + "...");
}

TEST(ClipRules, KeysAreFormedAndReadBack) {
    EXPECT_EQ(FormClipKey(ClipKind::Text, 0), "TXT 0");
    EXPECT_EQ(FormClipKey(ClipKind::Picture, 12), "PIC 12");
    EXPECT_EQ(FormClipKey(ClipKind::FileList, -3), "FIL-3");
    // A number that is not negative has a blank where the minus sign would stand. Reading skips
    // blanks and stops at the first character that is not a digit, so "TXT 7z" gives 7, and a key
    // without a number gives slot 0.
    struct Case {
        const char* key;
        const char* tag;
        int slot;
    } cases[] = {
        {"TXT 0", "TXT", 0},   {"RTF 17", "RTF", 17}, {"FIL-3", "FIL", -3}, {"PIC", "PIC", 0},
        {"TXT   5", "TXT", 5}, {"TXT x", "TXT", 0},   {"TXT 7z", "TXT", 7}, {"", "", 0},
    };
    for (const auto& c : cases) {
        ClipKeyParts parts = ReadClipKey(c.key);
        EXPECT_EQ(parts.tag, c.tag) << c.key;
        EXPECT_EQ(parts.slot, c.slot) << c.key;
    }
}

TEST(ClipRules, KindFollowsTheFormatMask) {
    // Only the listed single formats and the pairs 6 and 9 lead to a kind. Other mixes, such as 3
    // or 10, give none, and a file drop decides when the mask is 0.
    struct Case {
        std::uint16_t mask;
        bool fileDrop;
        std::optional<ClipKind> kind;
    } cases[] = {
        {1, false, ClipKind::Text},
        {2, false, ClipKind::Picture},
        {4, false, ClipKind::Picture},
        {6, false, ClipKind::Picture},
        {8, false, ClipKind::RichText},
        {9, false, ClipKind::RichText},
        {0, true, ClipKind::FileList},
        {0, false, std::nullopt},
        {3, false, std::nullopt},
        {5, false, std::nullopt},
        {7, false, std::nullopt},
        {10, false, std::nullopt},
        {14, false, std::nullopt},
        {1, true, ClipKind::Text}, // text wins over a drop
        // Word processors offer all four: rich text with a picture, not a file list.
        {15, false, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecideKind(c.mask, c.fileDrop), c.kind) << c.mask << " drop " << c.fileDrop;
    EXPECT_EQ(KindIcon(ClipKind::Text), 1);
    EXPECT_EQ(KindIcon(ClipKind::Picture), 2);
    EXPECT_EQ(KindIcon(ClipKind::RichText), 3);
    EXPECT_EQ(KindIcon(ClipKind::FileList), 4);
}

TEST(ClipKeyTable, SlotsInterleaveAndAreNeverReused) {
    ClipKeyTable t;
    EXPECT_EQ(t.Append(ClipKind::Text), 0);
    EXPECT_EQ(t.Append(ClipKind::Picture), 0);
    EXPECT_EQ(t.Append(ClipKind::RichText), 0);
    EXPECT_EQ(t.Append(ClipKind::FileList), 1); // shares the text counter
    EXPECT_EQ(t.Key(0), "TXT 0");
    EXPECT_EQ(t.Key(3), "FIL 1");

    // Removing closes the gap in the positions but leaves the slots alone: PIC 0 moves to position
    // 0 and keeps its key. The shared counter stands at 2, so the next text clip gets slot 2. Only
    // Clear starts the counters again.
    t.RemoveAt(0);
    EXPECT_EQ(t.Count(), 3);
    EXPECT_EQ(t.Key(0), "PIC 0");
    EXPECT_EQ(t.Append(ClipKind::Text), 2); // the removed slot 0 is not handed out
    ASSERT_TRUE(t.At(2));
    EXPECT_EQ(t.At(2)->kind, ClipKind::FileList);
    EXPECT_EQ(t.At(2)->slot, 1);
    EXPECT_FALSE(t.At(4));

    t.Clear();
    EXPECT_EQ(t.Count(), 0);
    EXPECT_EQ(t.Append(ClipKind::Text), 0);
}

TEST(ClipKeyTable, HoldsFiftyOnePositionsAndNoMore) {
    ClipKeyTable t;
    // Append returns an optional, so the first slot, 0, still counts as success here.
    for (int i = 0; i < kClipKeyPositions; ++i)
        ASSERT_TRUE(t.Append(ClipKind::Picture));
    EXPECT_TRUE(t.IsFull());
    EXPECT_FALSE(t.Append(ClipKind::Text));
    // A refused clip must not use up a slot number, so the text counter stays at 0.
    EXPECT_EQ(t.TextClipCount, 0);
    EXPECT_EQ(t.Key(50), "PIC 50");
    EXPECT_EQ(t.Key(51), "");
    EXPECT_EQ(t.Key(-1), "");
}

TEST(FileDrop, BlockHoldsHeaderNamesAndFinalNul) {
    auto block = BuildFileDropBlock({"C:\\a.txt", "C:\\b c.txt"});
    // The header is the 20 bytes of a Windows DROPFILES structure. Its first field is the offset
    // of the names, 20, and the zero in its last field marks them as single-byte text.
    std::vector<std::uint8_t> expected = {20, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                          0,  0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (const char* n : {"C:\\a.txt", "C:\\b c.txt"}) {
        expected.insert(expected.end(), n, n + strlen(n));
        expected.push_back(0);
    }
    // A second NUL ends the list. An empty list still gets two, which makes 20 + 2 = 22 bytes.
    expected.push_back(0);
    EXPECT_EQ(block, expected);
    EXPECT_EQ(BuildFileDropBlock({}).size(), 22u);
}

TEST(FileDrop, NamesComeFromTheLinesWithoutBlanks) {
    using V = std::vector<std::string>;
    EXPECT_EQ(FileDropNames("  C:\\a.txt \r\n   \r\n\r\n C:\\b.txt\r\n  "),
              (V{"C:\\a.txt", "C:\\b.txt"}));
    EXPECT_EQ(FileDropNames("C:\\one"), V{"C:\\one"});
    EXPECT_EQ(FileDropNames("   "), V{});
    EXPECT_EQ(FileDropNames("a\nb"), V{"a\nb"}); // only CR LF separates names
}
