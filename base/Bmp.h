// Windows bitmap files and packed DIBs (what the clipboard's CF_DIB holds):
// our own reader and writer, so that a picture file or a clipboard block from
// elsewhere is checked field by field before anything trusts it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace base {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::uint32_t kBiRgb = 0;
inline constexpr std::uint32_t kBiBitfields = 3;
inline constexpr std::size_t kBmpFileHeaderSize = 14;
inline constexpr std::size_t kBitmapInfoHeaderSize = 40;

// What a packed DIB's header says, once every field has been checked.
struct DibLayout {
    std::uint32_t headerSize = 0;
    std::int32_t width = 0;
    std::int32_t height = 0; // negative for a top-down picture
    std::uint16_t bitCount = 0;
    std::uint32_t compression = 0;
    std::uint32_t colorEntries = 0; // colour table entries that follow
    std::uint32_t masks[3] = {};    // red, green, blue (bit fields only)
    std::uint32_t alphaMask = 0;    // 32 bits with a V4 or V5 header only; 0 if none
    std::size_t maskBytes = 0;      // masks stored after a 40-byte header
    std::size_t pixelOffset = 0;    // from the start of the header
    std::size_t pixelBytes = 0;     // stride x rows
};

// Checks a packed DIB: a header of a known size, one plane, 1, 4, 8, 16, 24
// or 32 bits, uncompressed or bit fields, a colour table no larger than the
// depth allows, and every byte the header promises present.
std::optional<DibLayout> InspectPackedDib(std::span<const std::uint8_t> dib);
inline bool IsValidPackedDib(std::span<const std::uint8_t> dib) {
    return InspectPackedDib(dib).has_value();
}

// Whether a checked DIB has an alpha mask and at least one pixel whose alpha
// is not 0: a 32-bit picture whose alpha bytes are all 0 is opaque.
bool HasUsedAlpha(std::span<const std::uint8_t> dib, const DibLayout& layout);

// A 32-bit picture whose alpha is used, as a packed DIB with a V5 header,
// 8-bit BGRA bit fields, sRGB and its rows in their order; empty when the DIB
// is not valid, not 32 bits, has other masks, or no pixel uses its alpha
// (all alpha bytes 0: the picture is opaque).
Bytes StraightAlphaDib(std::span<const std::uint8_t> dib);
inline constexpr std::size_t kBitmapV5HeaderSize = 124;

// A BMP file's bytes as a packed DIB with a 40-byte header; empty when the
// file is malformed in any way. A 32-bit picture with a V4 or V5 header whose
// alpha is used keeps a header of its size, with bit fields, its alpha mask
// and sRGB. The second form reuses the file's buffer.
Bytes DibFromBmpFile(std::span<const std::uint8_t> file);
Bytes DibFromBmpFile(Bytes&& file);
// Whether DibFromBmpFile takes the file, checked without building anything.
bool IsValidBmpFile(std::span<const std::uint8_t> file);

// A packed DIB as a BMP file, in two parts: the headers and colour table,
// and the pixels, which stay in the DIB. nullopt when the DIB is not valid.
struct BmpFileParts {
    Bytes head;
    std::span<const std::uint8_t> pixels;
};
std::optional<BmpFileParts> BmpFilePartsFromDib(std::span<const std::uint8_t> dib);

// The same as one block; empty when the DIB is not valid.
Bytes BmpFileFromDib(std::span<const std::uint8_t> dib);

} // namespace base
