#include "hotkeys/HotkeyCombination.h"

#include <cstdio>

namespace hotkeys {

namespace {

constexpr struct {
    std::uint32_t bit;
    std::string_view text;
} kModifierTexts[] = {
    {kModWin, "WIN+"},
    {kModShift, "SHIFT+"},
    {kModControl, "CONTROL+"},
    {kModAlt, "ALT+"},
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::string HotkeyCombination::AtomName() const {
    std::string name;
    for (const auto& m : kModifierTexts)
        if (Has(m.bit))
            name += m.text;
    // The "000" format: a sign, if any, before the zero-padded digits.
    long long key = VKey;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%s%03lld", key < 0 ? "-" : "", key < 0 ? -key : key);
    return name + digits;
}

void HotkeyCombination::ReadAtomText(std::string_view text) {
    for (const auto& m : kModifierTexts)
        if (text.find(m.text) != std::string_view::npos)
            Set(m.bit, true);
    std::string_view last = text.size() > 3 ? text.substr(text.size() - 3) : text;
    // Read as "0" followed by the last three characters: an empty text reads
    // as 0, and anything that is not all digits leaves the key as it was.
    std::int32_t key = 0;
    for (char c : last) {
        if (!IsDigit(c))
            return;
        key = key * 10 + (c - '0');
    }
    VKey = key;
}

bool HotkeyCombination::Matches(const HotkeyCombination& other) const {
    constexpr std::uint32_t kFlags = kModAlt | kModControl | kModShift | kModWin;
    return (Modifier & kFlags) == (other.Modifier & kFlags) && VKey == other.VKey;
}

std::string WindowKey(std::uint64_t windowNumber) {
    return "hwnd:" + std::to_string(windowNumber);
}

} // namespace hotkeys
