// Packed DIBs (what the clipboard's CF_DIB holds) built byte by byte, for the
// tests of pictures on both sides: natively and under Wine. Includes no
// windows.h, so the header is written field by field, little-endian.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/Bmp.h"

namespace testing_support {

inline void Put16(base::Bytes& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

inline void Put32(base::Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

struct DibSpec {
    int width = 5, height = 3; // a negative height for a top-down picture
    std::uint16_t bits = 24;
    std::uint32_t compression = base::kBiRgb;
    std::uint32_t clrUsed = 0;
    std::uint32_t headerSize = 40;
    std::uint32_t masks[3] = {0xF800, 0x07E0, 0x001F};
    int seed = 0; // pictures of different seeds differ in their bytes
};

// A packed DIB with a recognisable pattern in its table and pixels.
inline base::Bytes MakeDib(const DibSpec& s) {
    std::size_t entries = s.bits <= 8 ? (s.clrUsed ? s.clrUsed : 1u << s.bits) : s.clrUsed;
    std::size_t masks = s.compression == base::kBiBitfields && s.headerSize == 40 ? 12 : 0;
    std::size_t stride = (static_cast<std::size_t>(s.width) * s.bits + 31) / 32 * 4;
    std::size_t rows = static_cast<std::size_t>(s.height < 0 ? -s.height : s.height);
    base::Bytes b(s.headerSize + masks + entries * 4 + stride * rows);
    Put32(b, 0, s.headerSize);
    Put32(b, 4, static_cast<std::uint32_t>(s.width));
    Put32(b, 8, static_cast<std::uint32_t>(s.height));
    Put16(b, 12, 1);
    Put16(b, 14, s.bits);
    Put32(b, 16, s.compression);
    Put32(b, 20, static_cast<std::uint32_t>(stride * rows));
    Put32(b, 24, 2835);
    Put32(b, 28, 2835);
    Put32(b, 32, s.clrUsed);
    if (s.compression == base::kBiBitfields)
        for (int i = 0; i < 3; ++i)
            Put32(b, 40 + 4 * i, s.masks[i]); // after or inside the header
    for (std::size_t i = s.headerSize + masks; i < b.size(); ++i)
        b[i] = static_cast<std::uint8_t>(i * 7 + 3 + static_cast<std::size_t>(s.seed) * 31);
    return b;
}

// A 24-bit bottom-up picture of width x height, as a program copies one.
inline base::Bytes MakePicture(int width, int height, int seed = 0) {
    return MakeDib({.width = width, .height = height, .seed = seed});
}

} // namespace testing_support
