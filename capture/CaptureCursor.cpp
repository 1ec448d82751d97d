/*
 * Turns a picture written as text into the two bit planes of a monochrome cursor. CaptureCursorArt
 * hands out the fixed picture, and BuildCursorMasks translates one pixel by pixel, packing eight
 * pixels into a byte. The planes start out fully transparent, so only black and white characters
 * change a bit.
 */
#include "capture/CaptureCursor.h"

namespace capture {

namespace {

// A small cross, its centre at the hotspot, with a camera beside it. The
// white halo keeps both visible on dark and light screens alike.
constexpr std::array<std::string_view, kCursorSize> kArt = {
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "....ooo...........ooooooo.......",
    "....o#o...........o#####o.......", "....o#o......oooooo#####oooooooo",
    "....o#o......o#################o", "....o#o......o#################o",
    "ooooo#oooooo.o##oo##ooooo######o", "###########o.o#####ooooooo#####o",
    "ooooo#oooooo.o####ooo###ooo####o", "....o#o......o####oo#####oo####o",
    "....o#o......o####oo#####oo####o", "....o#o......o####ooo###ooo####o",
    "....o#o......o#####ooooooo#####o", "....ooo......o######ooooo######o",
    ".............o#################o", ".............o#################o",
    ".............ooooooooooooooooooo", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
};

} // namespace

// The reference is to static data and stays valid for the whole run.
const std::array<std::string_view, kCursorSize>& CaptureCursorArt() {
    return kArt;
}

// The screen pixel is ANDed with the first plane, then XORed with the second: bits 1 and 0 keep
// it, 0 and 0 make it black, 0 and 1 make it white.
CursorMasks BuildCursorMasks(const std::array<std::string_view, kCursorSize>& art) {
    CursorMasks masks;
    masks.andMask.fill(0xFF); // transparent unless a pixel says otherwise
    masks.xorMask.fill(0x00);
    for (int y = 0; y < kCursorSize; ++y) {
        const std::string_view row = art[y];
        // A row shorter than the picture leaves its remaining pixels transparent; characters
        // beyond the width are ignored.
        for (int x = 0; x < kCursorSize && x < static_cast<int>(row.size()); ++x) {
            // The pixel at x 5, y 13 lies in byte 13 * 4 + 0 = 52, under bit 0x80 >> 5 = 0x04.
            const size_t byte = static_cast<size_t>(y * kCursorRowBytes + x / 8);
            const std::uint8_t bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
            switch (row[x]) {
            case '#': // black: clear the screen, set nothing
                // The complement is computed as an int, so the cast cuts it back to a byte: 0x04
                // gives 0xFB, which clears that one pixel and keeps its seven neighbours.
                masks.andMask[byte] &= static_cast<std::uint8_t>(~bit);
                break;
            case 'o': // white
                masks.andMask[byte] &= static_cast<std::uint8_t>(~bit);
                masks.xorMask[byte] |= bit;
                break;
            default: // transparent
                break;
            }
        }
    }
    return masks;
}

} // namespace capture
