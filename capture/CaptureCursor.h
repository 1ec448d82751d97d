// The capture overlay's mouse pointer, drawn here: a 32 x 32 monochrome
// picture whose hotspot is the centre of its small cross.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace capture {

inline constexpr int kCursorSize = 32;
inline constexpr int kCursorRowBytes = kCursorSize / 8;
inline constexpr int kCursorHotspotX = 5;
inline constexpr int kCursorHotspotY = 13;

// One string per row: '#' black, 'o' white, '.' transparent.
const std::array<std::string_view, kCursorSize>& CaptureCursorArt();

// The AND and XOR planes of a monochrome cursor, rows top down, most
// significant bit leftmost, as CreateCursor takes them.
struct CursorMasks {
    std::array<std::uint8_t, kCursorSize * kCursorRowBytes> andMask{};
    std::array<std::uint8_t, kCursorSize * kCursorRowBytes> xorMask{};
};
CursorMasks BuildCursorMasks(const std::array<std::string_view, kCursorSize>& art);

} // namespace capture
