/*
 * Checks how an icon list's properties are created, loaded from a property bag and saved back to
 * one. Two sets of starting values matter: those of a new instance, and those assumed for a key
 * missing from the bag. Saving skips a value equal to its missing default and loading fills it in
 * again, so both sides must agree on these defaults. The host's font is passed to both because it
 * stands in for a font that is not stored.
 */
#include "app/MainWindowLook.h"
#include "controls/iconlist/IconListProperties.h"

#include <gtest/gtest.h>

using namespace controls;

namespace {
// Differs from the MS Sans Serif 8.25 the main list stores, so a test can tell a stored font from
// the fallback.
base::FontSpec HostFont() {
    base::FontSpec f;
    f.name = "Tahoma";
    f.size = 9;
    return f;
}
} // namespace

TEST(IconListProperties, NewInstanceStartsWithTheDefaultsInTheHostsFont) {
    const IconListProperties p = NewInstanceProperties(HostFont(), 14);
    EXPECT_EQ(p.Font, HostFont());
    EXPECT_EQ(p.ItemHeight, 14);
    EXPECT_EQ(p.Appearance, 1);
    EXPECT_EQ(p.BorderStyle, 1);
    EXPECT_TRUE(p.Enabled);
    EXPECT_EQ(p.ScrollBarWidth, 13);
    EXPECT_EQ(p.FontNormal, 0x80000008u);
    EXPECT_EQ(p.FontSelected, 0x8000000Eu);
    EXPECT_EQ(p.BackNormal, 0x80000005u);
    EXPECT_EQ(p.BackSelected, 0x8000000Du);
    EXPECT_EQ(p.BackSelectedG1, 0x8000000Du);
    EXPECT_EQ(p.BackSelectedG2, 0x80000005u);
    EXPECT_EQ(p.BoxBorder, 0x8000000Eu);
    EXPECT_EQ(p.BoxOffset, 1);
    EXPECT_EQ(p.BoxRadius, 0);
    EXPECT_EQ(p.Alignment, 0);
    EXPECT_TRUE(p.Focus);
    EXPECT_FALSE(p.HoverSelection);
    EXPECT_TRUE(p.WordWrap);
    EXPECT_TRUE(p.ItemHeightAuto);
    EXPECT_EQ(p.ItemOffset, 0);
    EXPECT_EQ(p.ItemTextLeft, 2);
    EXPECT_EQ(p.OrderType, 0);
    EXPECT_EQ(p.SelectMode, 0);
    EXPECT_EQ(p.SelectModeStyle, 0);
    EXPECT_EQ(p.MousePointer, 0);
}

TEST(IconListProperties, MainListLoadsItsStoredValuesOverTheDefaults) {
    const IconListProperties p = LoadIconListProperties(app::ClipListLook(), HostFont());
    // The comparison below covers the whole struct, so a field not set here must load as its
    // missing default.
    IconListProperties expected;  // the missing defaults...
    expected.ScrollBarWidth = 18; // ...and what the main window stores
    expected.Font = base::FontSpec{};
    expected.Font.name = "MS Sans Serif";
    expected.Font.size = 8.25;
    expected.FontNormal = 0x00800000;
    expected.BackSelectedG2 = 0x00FFC0C0;
    expected.HoverSelection = true;
    expected.ItemHeight = 36;
    expected.ItemHeightAuto = false;
    expected.ItemOffset = 2;
    expected.ItemTextLeft = 25;
    expected.SelectModeStyle = 2;
    EXPECT_EQ(p, expected);
}

TEST(IconListProperties, LoadingTakesValuesAsStored) {
    const auto bag = base::PropertyBag::Parse("ScrollBarWidth = 5\nBoxOffset = 99\n");
    const IconListProperties p = LoadIconListProperties(bag, HostFont());
    EXPECT_EQ(p.ScrollBarWidth, 5); // no clamp when loading
    EXPECT_EQ(p.BoxOffset, 99);
    EXPECT_EQ(p.Font, HostFont()); // a missing font is the host's
    // Loading leaves a missing height at 0 and does not apply the line height; LoadedItemHeight
    // covers that as a separate step.
    EXPECT_EQ(p.ItemHeight, 0);
}

TEST(IconListProperties, StoredRowHeightFallsBackToTheLineHeight) {
    EXPECT_EQ(LoadedItemHeight(36, 13), 36);
    EXPECT_EQ(LoadedItemHeight(13, 13), 13);
    // A stored height below the line height is raised to it: 5 becomes 13, while 36 stays.
    EXPECT_EQ(LoadedItemHeight(5, 13), 13);
    EXPECT_EQ(LoadedItemHeight(0, 13), 13); // nothing stored
}

TEST(IconListProperties, SavingWritesOnlyWhatDiffersFromTheMissingDefaults) {
    IconListProperties defaults;
    // The missing default of the font is the host's, so it must be set here for the font to count
    // as unchanged.
    defaults.Font = HostFont();
    base::PropertyBag bag;
    SaveIconListProperties(defaults, HostFont(), bag);
    EXPECT_EQ(bag.ToText(), "");

    // A new instance has a row height, which the store keeps (its missing
    // value is 0).
    base::PropertyBag fresh;
    SaveIconListProperties(NewInstanceProperties(HostFont(), 14), HostFont(), fresh);
    // The exact text also shows that the other new-instance values, such as ScrollBarWidth 13,
    // match the missing defaults.
    EXPECT_EQ(fresh.ToText(), "ItemHeight = 14\n");
}

TEST(IconListProperties, MainListSavesBackToWhatItLoadedFrom) {
    const base::PropertyBag stored = app::ClipListLook();
    const IconListProperties p = LoadIconListProperties(stored, HostFont());
    base::PropertyBag saved;
    SaveIconListProperties(p, HostFont(), saved);
    // Comparing text makes key order and number format count too. A stored key that merely
    // repeated its missing default would be dropped on saving and fail here.
    EXPECT_EQ(saved.ToText(), stored.ToText());
}

TEST(IconListProperties, EveryValueSurvivesASaveAndALoad) {
    // Each plain value below differs from its default, for example BoxOffset 3 against 1. A field
    // left at its default would pass even if saving or loading forgot it, so a new property needs
    // a line here.
    IconListProperties p;
    p.Appearance = 0;
    p.BorderStyle = 0;
    p.Enabled = false;
    p.ScrollBarWidth = 21;
    p.Font.name = "Courier New";
    p.Font.size = 12;
    p.Font.bold = p.Font.italic = p.Font.underline = p.Font.strikethrough = true;
    p.FontNormal = 0x00010203;
    p.FontSelected = 0x80000012;
    p.BackNormal = 0x00FFFFFF;
    p.BackSelected = 0;
    p.BackSelectedG1 = 0x00112233;
    p.BackSelectedG2 = 0x00445566;
    p.BoxBorder = 0x00778899;
    p.BoxOffset = 3;
    p.BoxRadius = 8;
    p.Alignment = 2;
    p.Focus = false;
    p.HoverSelection = true;
    p.WordWrap = false;
    p.ItemHeight = 40;
    p.ItemHeightAuto = false;
    p.ItemOffset = 4;
    p.ItemTextLeft = 30;
    p.OrderType = 1;
    p.SelectMode = 1;
    p.SelectModeStyle = 4;
    p.MousePointer = 99;
    // Bytes such as 1, 2 and 3 are not printable, so they test that binary data survives the text
    // form.
    p.SelectionPicture = {'B', 1, 2, 3};
    p.MouseIcon = {'C', 4, 5, 6};
    base::PropertyBag bag;
    SaveIconListProperties(p, HostFont(), bag);
    EXPECT_TRUE(bag.Has("SelectionPicture"));
    EXPECT_TRUE(bag.Has("MouseIcon"));
    // Going through ToText and Parse, rather than reusing the bag, tests the written form as well.
    EXPECT_EQ(LoadIconListProperties(base::PropertyBag::Parse(bag.ToText()), HostFont()), p);
}
