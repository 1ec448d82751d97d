/*
 * Tests the list of key names offered for a hotkey and the lookup from a name to its key code,
 * where 0 means no key.
 */
#include "hotkeys/HotkeyKeyNames.h"

#include <gtest/gtest.h>

using hotkeys::HotkeyKeyNames;
using hotkeys::KeyCodeFromName;

TEST(HotkeyKeyNames, LettersThenFunctionKeys) {
    const auto& names = HotkeyKeyNames();
    // 26 letters and 12 function keys make 38.
    ASSERT_EQ(names.size(), 38u);
    EXPECT_EQ(names.front(), "A");
    EXPECT_EQ(names[25], "Z");
    EXPECT_EQ(names[26], "F1");
    EXPECT_EQ(names.back(), "F12");
    // Every offered name stands for a key.
    for (const auto& name : names)
        EXPECT_NE(KeyCodeFromName(name), 0) << name;
}

TEST(HotkeyKeyNames, NameToKeyCode) {
    // A single character gives its own code, so "F" is 70 and the byte 0xE9 is 233, not a negative
    // number. Longer names must match F1 to F12 exactly.
    struct Case {
        const char* name;
        std::int32_t code;
    } cases[] = {
        {"A", 65}, {"Q", 81},  {"Z", 90}, {"F1", 112},   {"F9", 120}, {"F12", 123},
        {"F", 70}, {"q", 113}, {"1", 49}, {"\xE9", 233}, {"", 0},     {"F13", 0},
        {"F0", 0}, {"F01", 0}, {"f1", 0}, {"Home", 0},   {"QQ", 0},   {" F1", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyCodeFromName(c.name), c.code) << '"' << c.name << '"';
}
