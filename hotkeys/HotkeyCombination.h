// A key combination as the system's hotkey service sees it (modifier bits and
// one virtual-key code), and the texts built from it: the global atom's name
// that identifies a registration and the key a window stands under in the
// hotkey registries. No system calls; ApiHotkey puts these to use.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace hotkeys {

// Modifier bits in the system's hotkey encoding (MOD_ALT ... MOD_WIN).
inline constexpr std::uint32_t kModAlt = 1;
inline constexpr std::uint32_t kModControl = 2;
inline constexpr std::uint32_t kModShift = 4;
inline constexpr std::uint32_t kModWin = 8;

struct HotkeyCombination {
    std::uint32_t Modifier = 0;
    std::int32_t VKey = 0;

    bool Has(std::uint32_t bit) const { return (Modifier & bit) != 0; }
    void Set(std::uint32_t bit, bool on) { Modifier = on ? (Modifier | bit) : (Modifier & ~bit); }

    // "WIN+", "SHIFT+", "CONTROL+", "ALT+" as set, in that order, then the
    // key code in at least three digits: CONTROL+081, 120, WIN+SHIFT+CONTROL+ALT+065.
    std::string AtomName() const;

    // The inverse of AtomName: every modifier named anywhere in the text is
    // switched on (the others keep their state), and the last three
    // characters, when they are digits, become the key code.
    void ReadAtomText(std::string_view text);

    // Same four modifier flags and the same key; other bits do not count.
    bool Matches(const HotkeyCombination& other) const;
};

// "hwnd:" and the window's number in decimal: the key of a hooked window and
// of the hotkey control that owns it.
std::string WindowKey(std::uint64_t windowNumber);

} // namespace hotkeys
