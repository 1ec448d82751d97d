#include "base/Bmp.h"

#include <bit>
#include <cstring>
#include <limits>

namespace base {

namespace {

// Header sizes in use: BITMAPINFOHEADER, the two Adobe extensions with the
// masks inside, BITMAPV4HEADER and BITMAPV5HEADER. The OS/2 core header has
// another layout altogether and no clipboard delivers it.
constexpr std::uint32_t kHeaderSizes[] = {40, 52, 56, 108, 124};

// Colour-space tags of a V5 header whose profile lies outside the header.
constexpr std::uint32_t kProfileLinked = 0x4C494E4B;   // 'LINK'
constexpr std::uint32_t kProfileEmbedded = 0x4D424544; // 'MBED'
constexpr std::uint32_t kColorSpaceSrgb = 0x73524742;  // 'sRGB'

std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::int32_t I32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::int32_t>(U32(b, at));
}

void Put16(Bytes& out, std::size_t at, std::uint16_t v) {
    out[at] = static_cast<std::uint8_t>(v);
    out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(Bytes& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A mask is one run of set bits, inside the pixel's width.
bool MaskUsable(std::uint32_t mask, std::uint16_t bitCount) {
    if (mask == 0)
        return false;
    if (bitCount < 32 && (mask >> bitCount) != 0)
        return false;
    std::uint32_t run = mask >> std::countr_zero(mask);
    return (run & (run + 1)) == 0;
}

// Reads and checks the header at the start of `header`, which runs to the
// end of the data; the caller checks that the table and pixels are there.
std::optional<DibLayout> ReadHeader(std::span<const std::uint8_t> header) {
    if (header.size() < 4)
        return std::nullopt;
    DibLayout d;
    d.headerSize = U32(header, 0);
    bool knownSize = false;
    for (std::uint32_t size : kHeaderSizes)
        knownSize = knownSize || size == d.headerSize;
    if (!knownSize || header.size() < d.headerSize)
        return std::nullopt;

    d.width = I32(header, 4);
    d.height = I32(header, 8);
    std::uint16_t planes = U16(header, 12);
    d.bitCount = U16(header, 14);
    d.compression = U32(header, 16);
    std::uint32_t clrUsed = U32(header, 32);

    if (d.width <= 0 || d.height == 0 || d.height == std::numeric_limits<std::int32_t>::min())
        return std::nullopt;
    if (planes != 1)
        return std::nullopt;
    switch (d.bitCount) {
    case 1:
    case 4:
    case 8:
    case 24:
        if (d.compression != kBiRgb)
            return std::nullopt;
        break;
    case 16:
    case 32:
        if (d.compression != kBiRgb && d.compression != kBiBitfields)
            return std::nullopt;
        break;
    default:
        return std::nullopt;
    }

    if (d.bitCount <= 8) {
        std::uint32_t full = 1u << d.bitCount;
        if (clrUsed > full)
            return std::nullopt;
        d.colorEntries = clrUsed ? clrUsed : full;
    } else {
        // A table beside true colour is only a hint for palette devices.
        if (clrUsed > 256)
            return std::nullopt;
        d.colorEntries = clrUsed;
    }

    if (d.compression == kBiBitfields) {
        // A 40-byte header keeps its masks after it; the larger ones inside.
        std::size_t at = d.headerSize;
        if (d.headerSize == kBitmapInfoHeaderSize) {
            d.maskBytes = 12;
            if (header.size() < at + d.maskBytes)
                return std::nullopt;
        } else {
            at = 40;
        }
        for (int i = 0; i < 3; ++i) {
            d.masks[i] = U32(header, at + 4 * i);
            if (!MaskUsable(d.masks[i], d.bitCount))
                return std::nullopt;
        }
        if ((d.masks[0] & d.masks[1]) || (d.masks[0] & d.masks[2]) || (d.masks[1] & d.masks[2]))
            return std::nullopt;
    }

    // An alpha mask that is not one run of its own outside the colours is
    // not one: such a picture is read as opaque, as before.
    if (d.bitCount == 32 && d.headerSize >= 108) {
        std::uint32_t alpha = U32(header, 52);
        std::uint32_t colours =
            d.compression == kBiBitfields ? d.masks[0] | d.masks[1] | d.masks[2] : 0x00FFFFFFu;
        if (MaskUsable(alpha, 32) && (alpha & colours) == 0)
            d.alphaMask = alpha;
    }

    // Rows are padded to four bytes. Width and height are below 2^31, so the
    // stride fits 64 bits; the product is checked.
    std::uint64_t stride = (static_cast<std::uint64_t>(d.width) * d.bitCount + 31) / 32 * 4;
    std::uint64_t rows = d.height < 0 ? -static_cast<std::int64_t>(d.height) : d.height;
    if (stride > std::numeric_limits<std::uint64_t>::max() / rows)
        return std::nullopt;
    std::uint64_t pixels = stride * rows;
    if (pixels > std::numeric_limits<std::size_t>::max() / 2)
        return std::nullopt;
    d.pixelBytes = static_cast<std::size_t>(pixels);
    d.pixelOffset = d.headerSize + d.maskBytes + static_cast<std::size_t>(d.colorEntries) * 4;
    return d;
}

} // namespace

std::optional<DibLayout> InspectPackedDib(std::span<const std::uint8_t> dib) {
    auto d = ReadHeader(dib);
    if (!d || d->pixelOffset > dib.size() || dib.size() - d->pixelOffset < d->pixelBytes)
        return std::nullopt;
    return d;
}

bool HasUsedAlpha(std::span<const std::uint8_t> dib, const DibLayout& d) {
    if (d.alphaMask == 0 || d.bitCount != 32 || d.pixelOffset + d.pixelBytes > dib.size())
        return false;
    for (std::size_t at = d.pixelOffset; at + 4 <= d.pixelOffset + d.pixelBytes; at += 4)
        if (U32(dib, at) & d.alphaMask)
            return true;
    return false;
}

Bytes StraightAlphaDib(std::span<const std::uint8_t> dib) {
    auto d = InspectPackedDib(dib);
    if (!d || d->bitCount != 32 || d->alphaMask != 0xFF000000u || !HasUsedAlpha(dib, *d))
        return {};
    if (d->compression == kBiBitfields &&
        (d->masks[0] != 0x00FF0000u || d->masks[1] != 0x0000FF00u || d->masks[2] != 0x000000FFu))
        return {};
    Bytes out(kBitmapV5HeaderSize + d->pixelBytes);
    Put32(out, 0, kBitmapV5HeaderSize);
    Put32(out, 4, static_cast<std::uint32_t>(d->width));
    Put32(out, 8, static_cast<std::uint32_t>(d->height));
    Put16(out, 12, 1);
    Put16(out, 14, 32);
    Put32(out, 16, kBiBitfields);
    Put32(out, 20, static_cast<std::uint32_t>(d->pixelBytes));
    Put32(out, 24, U32(dib, 24));
    Put32(out, 28, U32(dib, 28));
    Put32(out, 40, 0x00FF0000u);
    Put32(out, 44, 0x0000FF00u);
    Put32(out, 48, 0x000000FFu);
    Put32(out, 52, 0xFF000000u);
    // A profile of its own would be cut off from the picture.
    Put32(out, 56, kColorSpaceSrgb);
    Put32(out, 108, 4); // LCS_GM_IMAGES
    std::memcpy(out.data() + kBitmapV5HeaderSize, dib.data() + d->pixelOffset, d->pixelBytes);
    return out;
}

namespace {

// A checked file: the layout of its DIB and where its pixels begin.
struct FileLayout {
    DibLayout dib;
    std::size_t tableStart = 0;
    std::size_t pixelStart = 0;
};

std::optional<FileLayout> CheckFile(std::span<const std::uint8_t> file) {
    if (file.size() < kBmpFileHeaderSize || file[0] != 'B' || file[1] != 'M')
        return std::nullopt;
    auto d = ReadHeader(file.subspan(kBmpFileHeaderSize));
    if (!d)
        return std::nullopt;
    FileLayout f{*d, kBmpFileHeaderSize + d->headerSize, U32(file, 10)};
    std::size_t tableEnd = kBmpFileHeaderSize + d->pixelOffset;
    if (tableEnd > file.size() || f.pixelStart < tableEnd || f.pixelStart > file.size() ||
        file.size() - f.pixelStart < d->pixelBytes)
        return std::nullopt;
    return f;
}

// Every header becomes the plain 40-byte one with the masks after it, so
// that the rest of the program meets one layout; a picture with used alpha
// keeps a header of its own size, the only one that carries the alpha mask.
// Never longer than what stands before the pixels in the file.
Bytes PlainHead(std::span<const std::uint8_t> file, const FileLayout& f) {
    const DibLayout& d = f.dib;
    auto h = file.subspan(kBmpFileHeaderSize);
    std::span<const std::uint8_t> pixels = file.subspan(f.pixelStart, d.pixelBytes);
    DibLayout atPixels = d;
    atPixels.pixelOffset = 0;
    if (HasUsedAlpha(pixels, atPixels)) {
        Bytes out(d.headerSize + static_cast<std::size_t>(d.colorEntries) * 4);
        Put32(out, 0, d.headerSize);
        Put32(out, 4, static_cast<std::uint32_t>(d.width));
        Put32(out, 8, static_cast<std::uint32_t>(d.height));
        Put16(out, 12, 1);
        Put16(out, 14, 32);
        Put32(out, 16, kBiBitfields);
        Put32(out, 20, static_cast<std::uint32_t>(d.pixelBytes));
        Put32(out, 24, U32(h, 24));
        Put32(out, 28, U32(h, 28));
        Put32(out, 32, d.colorEntries);
        bool fields = d.compression == kBiBitfields;
        Put32(out, 40, fields ? d.masks[0] : 0x00FF0000u);
        Put32(out, 44, fields ? d.masks[1] : 0x0000FF00u);
        Put32(out, 48, fields ? d.masks[2] : 0x000000FFu);
        Put32(out, 52, d.alphaMask);
        Put32(out, 56, kColorSpaceSrgb);
        if (d.headerSize == 124)
            Put32(out, 108, 4); // LCS_GM_IMAGES
        if (d.colorEntries)
            std::memcpy(out.data() + d.headerSize, file.data() + f.tableStart,
                        out.size() - d.headerSize);
        return out;
    }
    std::size_t masks = d.compression == kBiBitfields ? 12 : 0;
    std::size_t table = static_cast<std::size_t>(d.colorEntries) * 4;
    Bytes out(kBitmapInfoHeaderSize + masks + table);
    Put32(out, 0, kBitmapInfoHeaderSize);
    Put32(out, 4, static_cast<std::uint32_t>(d.width));
    Put32(out, 8, static_cast<std::uint32_t>(d.height));
    Put16(out, 12, 1);
    Put16(out, 14, d.bitCount);
    Put32(out, 16, d.compression);
    Put32(out, 20, static_cast<std::uint32_t>(d.pixelBytes));
    Put32(out, 24, U32(h, 24));
    Put32(out, 28, U32(h, 28));
    Put32(out, 32, U32(h, 32));
    std::uint32_t important = U32(h, 36);
    Put32(out, 36, important <= d.colorEntries ? important : 0);
    std::size_t at = kBitmapInfoHeaderSize;
    for (int i = 0; i < 3 && masks; ++i, at += 4)
        Put32(out, at, d.masks[i]);
    if (table)
        std::memcpy(out.data() + at, file.data() + f.tableStart + d.maskBytes, table);
    return out;
}

} // namespace

Bytes DibFromBmpFile(std::span<const std::uint8_t> file) {
    auto f = CheckFile(file);
    if (!f)
        return {};
    Bytes out = PlainHead(file, *f);
    out.insert(out.end(), file.begin() + static_cast<std::ptrdiff_t>(f->pixelStart),
               file.begin() + static_cast<std::ptrdiff_t>(f->pixelStart + f->dib.pixelBytes));
    return out;
}

Bytes DibFromBmpFile(Bytes&& file) {
    auto f = CheckFile(file);
    if (!f)
        return {};
    Bytes head = PlainHead(file, *f);
    // The pixels move down within the file's own buffer: a large picture is
    // not copied into a second one.
    std::memmove(file.data() + head.size(), file.data() + f->pixelStart, f->dib.pixelBytes);
    std::memcpy(file.data(), head.data(), head.size());
    file.resize(head.size() + f->dib.pixelBytes);
    return std::move(file);
}

bool IsValidBmpFile(std::span<const std::uint8_t> file) {
    return CheckFile(file).has_value();
}

std::optional<BmpFileParts> BmpFilePartsFromDib(std::span<const std::uint8_t> dib) {
    auto d = InspectPackedDib(dib);
    if (!d)
        return std::nullopt;
    BmpFileParts parts;
    Bytes& out = parts.head;
    out.resize(kBmpFileHeaderSize + d->pixelOffset);
    out[0] = 'B';
    out[1] = 'M';
    // A clipboard block may be longer than its picture; the file is not.
    Put32(out, 2, static_cast<std::uint32_t>(out.size() + d->pixelBytes));
    Put32(out, 10, static_cast<std::uint32_t>(out.size()));
    std::memcpy(out.data() + kBmpFileHeaderSize, dib.data(), d->pixelOffset);
    if (d->headerSize >= 108) {
        // A profile outside the header would be cut off from its picture:
        // the file claims plain sRGB instead.
        std::size_t cs = kBmpFileHeaderSize + 56;
        std::uint32_t type = U32(out, cs);
        if (type == kProfileLinked || type == kProfileEmbedded) {
            Put32(out, cs, kColorSpaceSrgb);
            if (d->headerSize == 124) {
                Put32(out, kBmpFileHeaderSize + 112, 0);
                Put32(out, kBmpFileHeaderSize + 116, 0);
            }
        }
    }
    parts.pixels = dib.subspan(d->pixelOffset, d->pixelBytes);
    return parts;
}

Bytes BmpFileFromDib(std::span<const std::uint8_t> dib) {
    auto parts = BmpFilePartsFromDib(dib);
    if (!parts)
        return {};
    Bytes out = std::move(parts->head);
    out.insert(out.end(), parts->pixels.begin(), parts->pixels.end());
    return out;
}

} // namespace base
