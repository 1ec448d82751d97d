/*
 * Checks a bag of named values that is parsed from "name = value" lines, read with typed getters
 * and written back as text. Each scalar getter takes a default for a missing or unreadable entry,
 * and the matching writers leave out a value equal to its default. A reader must therefore use the
 * same default as the writer to get such a value back.
 */
#include "base/PropertyBag.h"

#include <gtest/gtest.h>

using base::PropertyBag;

TEST(PropertyBag, ParsesLinesAndSkipsJunk) {
    // Blanks around names and values are dropped, and quotes keep those inside them. The comment,
    // the line without an equals sign and the one without a name add no entry.
    auto bag = PropertyBag::Parse("; comment\n  BackNormal = &H80000005 \r\n"
                                  "junk line\n=nameless\nHoverSelection=True\nItemHeight = 18\n"
                                  "ItemHeight = 20\nCaption = \" padded \"\n");
    EXPECT_EQ(bag.ReadColor("BackNormal", 0), 0x80000005u);
    EXPECT_TRUE(bag.ReadBool("HoverSelection", false));
    EXPECT_EQ(bag.ReadInt("ItemHeight", 0), 20); // the later line wins
    EXPECT_EQ(bag.ReadString("Caption", ""), " padded ");
    EXPECT_FALSE(bag.Has("junk line"));
    EXPECT_FALSE(bag.Has(""));
}

TEST(PropertyBag, MissingOrUnreadableValuesGiveTheMissingDefault) {
    auto bag = PropertyBag::Parse("A = maybe\nB = 12x\nC = &H\nD = -1\nE = 70000\n");
    EXPECT_TRUE(bag.ReadBool("A", true));
    // The whole value must be a number: 12x is not read as 12, and &H without digits is unreadable
    // too.
    EXPECT_EQ(bag.ReadInt("B", 7), 7);
    EXPECT_EQ(bag.ReadInt("C", 7), 7);
    EXPECT_TRUE(bag.ReadBool("D", false)); // numbers read as booleans
    // The number is cut to 16 bits rather than replaced by the default: 70000 - 65536 = 4464.
    EXPECT_EQ(bag.ReadInt16("E", 0), static_cast<int16_t>(70000));
    EXPECT_EQ(bag.ReadInt("Absent", 42), 42);
}

TEST(PropertyBag, WritesOnlyWhatDiffersAndReadsItBack) {
    PropertyBag bag;
    bag.WriteInt("ScrollBarWidth", 13, 13);
    bag.WriteColor("BackSelected", 0x00C08000, 0x8000000D);
    bag.WriteBool("WordWrap", false, true);
    base::FontSpec font;
    font.bold = true;
    bag.WriteFont("", font, base::FontSpec{});
    EXPECT_FALSE(bag.Has("ScrollBarWidth"));
    auto back = PropertyBag::Parse(bag.ToText());
    EXPECT_EQ(back.ReadColor("BackSelected", 0), 0x00C08000u);
    // The default given here is the opposite of what was written, so a lost entry would show.
    EXPECT_FALSE(back.ReadBool("WordWrap", true));
    EXPECT_EQ(back.ReadFont("", base::FontSpec{}), font);
    // Writing the default again removes the entry.
    bag.WriteBool("WordWrap", true, true);
    EXPECT_FALSE(bag.Has("WordWrap"));
}

TEST(PropertyBag, BytesGoAsHexadecimalDigitsAndOnlyWhenThereAreAny) {
    PropertyBag bag;
    const std::vector<std::uint8_t> picture{0x42, 0x00, 0xFF, 0x9a};
    bag.WriteBytes("Picture", picture);
    bag.WriteBytes("MouseIcon", {});
    // Position 0 means the text begins with this entry, with two upper-case digits per byte and
    // the zero byte kept.
    EXPECT_EQ(bag.ToText().find("Picture = 4200FF9A"), 0u) << bag.ToText();
    EXPECT_FALSE(bag.Has("MouseIcon"));
    EXPECT_EQ(PropertyBag::Parse(bag.ToText()).ReadBytes("Picture"), picture);

    auto junk = PropertyBag::Parse("Odd = ABC\nNotHex = 0G\nLower = ff00\n");
    // Digits must come in pairs and all be hexadecimal; otherwise the result is empty, with no
    // partial bytes.
    EXPECT_TRUE(junk.ReadBytes("Odd").empty());
    EXPECT_TRUE(junk.ReadBytes("NotHex").empty());
    EXPECT_TRUE(junk.ReadBytes("Absent").empty());
    EXPECT_EQ(junk.ReadBytes("Lower"), (std::vector<std::uint8_t>{0xFF, 0x00}));
}
