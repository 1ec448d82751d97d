// The key names the hotkey settings are written in, and the key codes they
// stand for.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hotkeys {

// The names the hotkey dialog offers, in its order: "A" to "Z", "F1" to "F12".
const std::vector<std::string>& HotkeyKeyNames();

// "F1" to "F12" give the function keys (112 to 123); any other single
// character gives its own ANSI code (so a lowercase "q" is 113, the F2 key);
// anything else gives 0. Exact and case-sensitive.
std::int32_t KeyCodeFromName(std::string_view name);

} // namespace hotkeys
