/*
 * Builds the dialog's name list once, on first use, and maps a name back to its key code without
 * searching that list.
 */
#include "hotkeys/HotkeyKeyNames.h"

namespace hotkeys {

namespace {
constexpr std::int32_t kVkF1 = 112;
constexpr int kFunctionKeyCount = 12;
} // namespace

const std::vector<std::string>& HotkeyKeyNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (char c = 'A'; c <= 'Z'; ++c)
            n.emplace_back(1, c);
        for (int f = 1; f <= kFunctionKeyCount; ++f)
            n.push_back("F" + std::to_string(f));
        return n;
    }();
    return names;
}

std::int32_t KeyCodeFromName(std::string_view name) {
    // "F5" gives 112 + 5 - 1 = 116; a lone "F" matches none of these and falls through to its
    // character code, 70.
    for (int f = 1; f <= kFunctionKeyCount; ++f)
        if (name == "F" + std::to_string(f))
            return kVkF1 + f - 1;
    // The cast keeps a character above 127 from becoming a negative code.
    if (name.size() == 1)
        return static_cast<unsigned char>(name.front());
    return 0;
}

} // namespace hotkeys
