/*
 * Checks how stored setting texts become values. BoolFromText is strict and wants the whole text
 * to be a word or number it knows, while LeadingNumber is lenient and falls back to 0.
 * PresentValue and TrimAtNull cut the useful text out of buffers that may hold more behind it.
 */
#include "storage/SettingsText.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using namespace std::string_literals;

TEST(SettingsText, BooleansAreTrueFalseInAnyCaseOrANumber) {
    struct Case {
        const char* text;
        // Empty means unreadable, which differs from false. A number other than zero is true, but
        // trailing characters as in "1x" or a hexadecimal "&H1" make the text unreadable.
        std::optional<bool> value;
    } cases[] = {
        {"True", true}, {"False", false}, {"TRUE", true}, {"fAlSe", false}, {" True ", true},
        {"-1", true},   {"1", true},      {"0", false},   {"0.0", false},   {"2.5", true},
        {"-0", false},  {"1e3", true},    {"+1", true},   {".5", true},     {"yes", {}},
        {"maybe", {}},  {"", {}},         {"Truee", {}},  {"1 2", {}},      {"1x", {}},
        {"-", {}},      {"T", {}},        {"on", {}},     {"&H1", {}},
    };
    for (auto c : cases)
        EXPECT_EQ(storage::BoolFromText(c.text), c.value) << '"' << c.text << '"';
    EXPECT_STREQ(storage::BoolText(true), "True");
    EXPECT_STREQ(storage::BoolText(false), "False");
}

TEST(SettingsText, PositionsTakeTheLeadingNumber) {
    struct Case {
        const char* text;
        // Fractions are rounded, with -12.5 going away from zero to -13, and numbers too large for
        // an int stop at its limits instead of wrapping.
        int value;
    } cases[] = {
        {"1200", 1200},
        {"-345", -345},
        {"  77", 77},
        {"1200abc", 1200},
        {"12.6", 13},
        {"-12.5", -13},
        {"abc", 0},
        {"", 0},
        {"- 5", 0},
        {"99999999999999", std::numeric_limits<int>::max()},
        {"-99999999999999", std::numeric_limits<int>::min()},
    };
    for (auto c : cases)
        EXPECT_EQ(storage::LeadingNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(SettingsText, AValueIsPresentUnlessEmptyOrNotUsed) {
    std::string buffer(255, '\0');
    EXPECT_EQ(storage::PresentValue(buffer, 0), std::nullopt);
    buffer.replace(0, 8, "Not Used");
    EXPECT_EQ(storage::PresentValue(buffer, 8), std::nullopt);
    // The marker counts as a prefix, so text after it does not make the value present.
    buffer.replace(0, 12, "Not Used yet");
    EXPECT_EQ(storage::PresentValue(buffer, 12), std::nullopt);
    // The s suffix keeps the embedded null; the length of 2 keeps the stale text out of the
    // result.
    buffer = "F9\0stale"s + std::string(246, '\0');
    EXPECT_EQ(storage::PresentValue(buffer, 2), "F9");

    EXPECT_EQ(storage::TrimAtNull("abc\0def"s), "abc");
    EXPECT_EQ(storage::TrimAtNull("abc"), "abc");
    EXPECT_EQ(storage::TrimAtNull(""s), "");
}
