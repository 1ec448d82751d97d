/*
 * Tests how a modifier mask and a key number are written as a text, read back from it and
 * compared. AtomName writes the text, ReadAtomText merges such a text into an existing object, and
 * the round trip joins the two. Four modifier bits have names; another bit in the mask is carried
 * along but neither written nor compared.
 */
#include "hotkeys/HotkeyCombination.h"

#include <gtest/gtest.h>

using hotkeys::HotkeyCombination;
using hotkeys::kModAlt;
using hotkeys::kModControl;
using hotkeys::kModShift;
using hotkeys::kModWin;

// Names come out in the order WIN, SHIFT, CONTROL, ALT, whatever order the bits are combined in.
// The key is padded to three digits after a sign, so -5 gives "-005", and a longer number is not
// cut.
TEST(HotkeyCombination, AtomNameNamesModifiersInFixedOrderAndPadsTheKey) {
    struct Case {
        std::uint32_t modifier;
        std::int32_t vkey;
        const char* name;
    } cases[] = {
        {0, 120, "120"},
        {0, 5, "005"},
        {0, 0, "000"},
        {kModControl, 81, "CONTROL+081"},
        {kModAlt | kModControl | kModShift | kModWin, 65, "WIN+SHIFT+CONTROL+ALT+065"},
        {kModAlt | kModWin, 112, "WIN+ALT+112"},
        {kModShift | 0x4000, 65, "SHIFT+065"}, // MOD_NOREPEAT and such are not named
        {0, 1234, "1234"},
        {0, -5, "-005"},
    };
    for (const auto& c : cases) {
        HotkeyCombination k{c.modifier, c.vkey};
        EXPECT_EQ(k.AtomName(), c.name) << c.modifier << " " << c.vkey;
    }
}

// Reading adds bits and clears none: a mask of CONTROL and WIN that reads "SHIFT+ALT+065" ends
// with four flags. The key comes from the last three characters, so "ALT+65" offers "+65" and the
// old key 9 stays, while the shorter "7" is still read.
TEST(HotkeyCombination, ReadAtomTextSetsNamedModifiersAndKeepsTheOthers) {
    struct Case {
        std::uint32_t modifierBefore;
        std::int32_t vkeyBefore;
        const char* text;
        std::uint32_t modifierAfter;
        std::int32_t vkeyAfter;
    } cases[] = {
        {.modifierBefore = kModControl | kModWin,
         .vkeyBefore = 0,
         .text = "SHIFT+ALT+065",
         .modifierAfter = kModControl | kModWin | kModShift | kModAlt,
         .vkeyAfter = 65},
        {.modifierBefore = kModControl,
         .vkeyBefore = 9,
         .text = "120",
         .modifierAfter = kModControl,
         .vkeyAfter = 120},
        {.modifierBefore = 0, .vkeyBefore = 9, .text = "005", .modifierAfter = 0, .vkeyAfter = 5},
        {.modifierBefore = 0, .vkeyBefore = 9, .text = "7", .modifierAfter = 0, .vkeyAfter = 7},
        // a tail that is not all digits keeps the key
        {.modifierBefore = 0,
         .vkeyBefore = 9,
         .text = "ALT+6A",
         .modifierAfter = kModAlt,
         .vkeyAfter = 9},
        // "+65" is not three digits either
        {.modifierBefore = 0,
         .vkeyBefore = 9,
         .text = "ALT+65",
         .modifierAfter = kModAlt,
         .vkeyAfter = 9},
        // only the last three count
        {.modifierBefore = 0,
         .vkeyBefore = 9,
         .text = "1234",
         .modifierAfter = 0,
         .vkeyAfter = 234},
        // a modifier named anywhere counts
        {.modifierBefore = 0,
         .vkeyBefore = 9,
         .text = "xxWIN+yy001",
         .modifierAfter = kModWin,
         .vkeyAfter = 1},
    };
    for (const auto& c : cases) {
        HotkeyCombination k{c.modifierBefore, c.vkeyBefore};
        k.ReadAtomText(c.text);
        EXPECT_EQ(k.Modifier, c.modifierAfter) << c.text;
        EXPECT_EQ(k.VKey, c.vkeyAfter) << c.text;
    }
}

TEST(HotkeyCombination, AtomNameReadsBackToTheSameCombination) {
    // Counting from 0 to 15 covers every mix of the four named bits.
    for (std::uint32_t modifier = 0; modifier < 16; ++modifier) {
        // Keys stay between 0 and 999 here, since 1234 would be written whole but read back as
        // 234.
        for (std::int32_t vkey : {1, 65, 81, 120, 254}) {
            HotkeyCombination original{modifier, vkey};
            // A fresh object must start with an empty mask, because reading would keep a bit
            // already set.
            HotkeyCombination back;
            back.ReadAtomText(original.AtomName());
            EXPECT_EQ(back.Modifier, modifier);
            EXPECT_EQ(back.VKey, vkey);
        }
    }
}

TEST(HotkeyCombination, MatchesComparesTheFourFlagsAndTheKeyOnly) {
    HotkeyCombination ctrlQ{kModControl, 81};
    EXPECT_TRUE(ctrlQ.Matches({kModControl, 81}));
    EXPECT_TRUE(ctrlQ.Matches({kModControl | 0x4000, 81}));
    EXPECT_FALSE(ctrlQ.Matches({kModControl | kModShift, 81}));
    EXPECT_FALSE(ctrlQ.Matches({kModAlt, 81}));
    EXPECT_FALSE(ctrlQ.Matches({kModControl, 82}));
    EXPECT_FALSE(ctrlQ.Matches({0, 81}));
}

TEST(HotkeyCombination, SetAndHasTouchOneBitEach) {
    // The unnamed bit 0x4000 must come through both calls unchanged.
    HotkeyCombination k{0x4000 | kModAlt, 65};
    k.Set(kModWin, true);
    k.Set(kModAlt, false);
    EXPECT_EQ(k.Modifier, 0x4000u | kModWin);
    EXPECT_TRUE(k.Has(kModWin));
    EXPECT_FALSE(k.Has(kModAlt));
}

TEST(HotkeyCombination, WindowKeyIsHwndAndTheDecimalNumber) {
    EXPECT_EQ(hotkeys::WindowKey(0), "hwnd:0");
    EXPECT_EQ(hotkeys::WindowKey(123), "hwnd:123");
    // 0x10020 is 65536 + 32, written in decimal without padding.
    EXPECT_EQ(hotkeys::WindowKey(0x10020), "hwnd:65568");
}
