/*
 * Turns bitmaps, icons and cursors into bytes and back. PackedDib and FromPackedDib do the pixel
 * work for both directions, always at 32 bits, so the store and load functions only add or check
 * the kind byte and, for icons, the hotspot and mask length. Failure at any step on loading gives
 * an empty owner, not a partial picture.
 */
#include "base/StoredPicture.h"

#include <cstring>

namespace base {

namespace {

constexpr std::uint8_t kBitmap = 'B', kIcon = 'I', kCursor = 'C';

// The bitmap as a bottom-up 32-bit DIB: header, then pixels.
std::vector<std::uint8_t> PackedDib(HBITMAP bitmap) {
    BITMAP bm{};
    if (!bitmap || !GetObjectA(bitmap, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return {};
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = bm.bmWidth;
    header.biHeight = bm.bmHeight;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    // Rows of 32-bit pixels need no padding, so this is exact: a 32 x 32 bitmap takes 4096 bytes,
    // 4136 with the 40-byte header.
    const size_t pixels = static_cast<size_t>(bm.bmWidth) * bm.bmHeight * 4;
    std::vector<std::uint8_t> dib(sizeof header + pixels);
    WindowDC screen(nullptr);
    BITMAPINFO info{};
    info.bmiHeader = header;
    if (!GetDIBits(screen, bitmap, 0, static_cast<UINT>(bm.bmHeight), dib.data() + sizeof header,
                   &info, DIB_RGB_COLORS))
        return {};
    std::memcpy(dib.data(), &header, sizeof header);
    return dib;
}

// A packed 32-bit DIB back as a bitmap: colour, or monochrome for a mask.
Bitmap FromPackedDib(const std::uint8_t* data, size_t size, bool monochrome) {
    BITMAPINFOHEADER header{};
    if (size < sizeof header)
        return {};
    std::memcpy(&header, data, sizeof header);
    // Only what PackedDib writes is accepted. The 8192 limit also keeps the size product at
    // 268435456 or less, which fits a 32-bit size_t; a negative height (top-down rows) is refused.
    if (header.biSize != sizeof header || header.biBitCount != 32 || header.biWidth <= 0 ||
        header.biHeight <= 0 || header.biWidth > 8192 || header.biHeight > 8192 ||
        size - sizeof header < static_cast<size_t>(header.biWidth) * header.biHeight * 4)
        return {};
    WindowDC screen(nullptr);
    Bitmap bitmap(monochrome ? CreateBitmap(header.biWidth, header.biHeight, 1, 1, nullptr)
                             : CreateCompatibleBitmap(screen, header.biWidth, header.biHeight));
    BITMAPINFO info{};
    info.bmiHeader = header;
    if (!bitmap || !SetDIBits(screen, bitmap.get(), 0, static_cast<UINT>(header.biHeight),
                              data + sizeof header, &info, DIB_RGB_COLORS))
        return {};
    return bitmap;
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    // Lowest byte first, the order GetU32 reads: 4136 (0x1028) becomes 28 10 00 00.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::uint32_t GetU32(const std::uint8_t* p) {
    // The top byte is widened to unsigned before the shift, as 0x80 or more would not fit a signed
    // int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

} // namespace

std::vector<std::uint8_t> StoreBitmap(HBITMAP bitmap) {
    std::vector<std::uint8_t> dib = PackedDib(bitmap);
    if (dib.empty())
        return {};
    dib.insert(dib.begin(), kBitmap);
    return dib;
}

std::vector<std::uint8_t> StoreIcon(HICON icon, bool cursor) {
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info))
        return {};
    // GetIconInfo hands over copies the caller must delete, so they get owners before any return.
    Bitmap mask(info.hbmMask), colour(info.hbmColor);
    std::vector<std::uint8_t> maskDib = PackedDib(mask.get());
    if (maskDib.empty())
        return {};
    std::vector<std::uint8_t> out{cursor ? kCursor : kIcon};
    PutU32(out, info.xHotspot);
    PutU32(out, info.yHotspot);
    PutU32(out, static_cast<std::uint32_t>(maskDib.size()));
    out.insert(out.end(), maskDib.begin(), maskDib.end());
    // A monochrome icon has no colour bitmap; PackedDib then returns nothing and the record ends
    // after the mask.
    std::vector<std::uint8_t> colourDib = PackedDib(colour.get());
    out.insert(out.end(), colourDib.begin(), colourDib.end());
    return out;
}

bool StoredPictureIsBitmap(const std::vector<std::uint8_t>& stored) {
    return !stored.empty() && stored[0] == kBitmap;
}

Bitmap LoadStoredBitmap(const std::vector<std::uint8_t>& stored) {
    if (!StoredPictureIsBitmap(stored))
        return {};
    return FromPackedDib(stored.data() + 1, stored.size() - 1, false);
}

Icon LoadStoredIcon(const std::vector<std::uint8_t>& stored) {
    // The kind byte and three 32-bit numbers: hotspot x at 1, y at 5, mask length at 9.
    constexpr size_t kHead = 1 + 12;
    if (stored.size() < kHead || (stored[0] != kIcon && stored[0] != kCursor))
        return {};
    const std::uint32_t maskSize = GetU32(stored.data() + 9);
    // Subtracting cannot wrap after the size check above, whereas adding kHead to a huge maskSize
    // could on 32 bits.
    if (maskSize > stored.size() - kHead)
        return {};
    Bitmap mask = FromPackedDib(stored.data() + kHead, maskSize, true);
    const size_t colourAt = kHead + maskSize;
    Bitmap colour;
    // Bytes after the mask mean a colour bitmap: with a 4136-byte mask it starts at 4149. If it
    // cannot be read the load fails, rather than passing for a monochrome icon.
    if (colourAt < stored.size()) {
        colour = FromPackedDib(stored.data() + colourAt, stored.size() - colourAt, false);
        if (!colour)
            return {};
    }
    if (!mask)
        return {};
    ICONINFO info{};
    info.fIcon = stored[0] == kIcon;
    info.xHotspot = GetU32(stored.data() + 1);
    info.yHotspot = GetU32(stored.data() + 5);
    info.hbmMask = mask.get();
    info.hbmColor = colour.get();
    // CreateIconIndirect copies both bitmaps, so mask and colour can be freed on return.
    return Icon(CreateIconIndirect(&info));
}

} // namespace base
