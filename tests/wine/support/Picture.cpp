/*
 * Turns bitmaps, windows and the screen into pictures of COLORREF values, and builds the DIB and
 * PNG blocks that serve as test input. PrintClient and ScreenShot both draw through Render, which
 * owns a temporary DIB section and copies its pixels out; ClipboardPicture goes through ReadBitmap
 * instead. A failed read gives a picture of size 0 x 0 with no pixels. SaveBmp goes the other way,
 * from a picture to a file.
 */
#include "wine/support/Picture.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "base/Handles.h"
#include "base/PngCodec.h"

namespace testing_support {

int Picture::Count(COLORREF c) const {
    return static_cast<int>(std::count(pixels.begin(), pixels.end(), c));
}

namespace {

// The CRC that PNG chunks carry, worked out bit by bit. The subtraction gives a mask of all ones
// when the low bit is set and 0 otherwise, so the polynomial is applied without a branch.
std::uint32_t Crc32(const std::uint8_t* p, std::size_t n) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// PNG stores numbers high byte first: 0x01020304 is written as 01 02 03 04. The caller makes sure
// that four bytes exist at this offset.
void PutBig32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

} // namespace

std::vector<std::uint8_t> AlphaPicture() {
    std::vector<std::uint8_t> dib = base::MakeAlphaDib(3, 2);
    for (std::size_t i = 0; i < 6; ++i) {
        std::uint8_t* px = dib.data() + base::kDibV5HeaderSize + i * 4;
        // Bytes lie in the order blue, green, red, alpha. The fifth pixel, i = 4, gets 14, 104,
        // 204 and alpha 0, so its colour can still be told apart although it is transparent.
        px[0] = static_cast<std::uint8_t>(10 + i);
        px[1] = static_cast<std::uint8_t>(100 + i);
        px[2] = static_cast<std::uint8_t>(200 + i);
        px[3] = i == 1 ? 0x80 : i == 4 ? 0 : 0xFF;
    }
    return dib;
}

std::vector<std::uint8_t> PngDeclaring(std::vector<std::uint8_t> png, std::uint32_t width,
                                       std::uint32_t height) {
    // The signature, then IHDR's length and name, its width and height, and
    // its checksum over name and data.
    if (png.size() < 33)
        return png;
    // 8 bytes of signature, 4 of length and 4 of name put the width at 16 and the height at 20.
    PutBig32(png, 16, width);
    PutBig32(png, 20, height);
    // Comes after both writes, since the sum covers them: 4 bytes of name and 13 of data, from 12
    // to 28. It is stored at 29 to 32, hence the minimum of 33 bytes.
    PutBig32(png, 29, Crc32(png.data() + 12, 17));
    return png;
}

namespace {

// Draws into a 32-bit top-down DIB section of w x h and reads it back.
template <typename Draw> Picture Render(int w, int h, HDC like, Draw&& draw) {
    Picture out;
    BITMAPINFO bi = base::TopDownInfo32(w, h);
    void* bits = nullptr;
    base::MemoryDC dc(CreateCompatibleDC(like));
    base::Bitmap bmp(CreateDIBSection(dc.get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!dc || !bmp || !bits)
        return out;
    {
        base::SelectObjectGuard select(dc.get(), bmp.get());
        draw(dc.get());
        // GDI may batch its calls; without the flush the memory could be read before the drawing
        // has reached it.
        GdiFlush();
    }
    out.width = w;
    out.height = h;
    const auto* p = static_cast<const std::uint32_t*>(bits);
    out.pixels.reserve(static_cast<size_t>(w) * h);
    // A DIB pixel has red in the high colour byte, a COLORREF in the low one: 0x00102030 becomes
    // 0x00302010. The copy is needed because the section's memory goes away with the bitmap.
    for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i)
        out.pixels.push_back(RGB((p[i] >> 16) & 0xFF, (p[i] >> 8) & 0xFF, p[i] & 0xFF));
    return out;
}

} // namespace

Picture ReadBitmap(HBITMAP bitmap) {
    Picture picture;
    BITMAP bm{};
    if (!GetObjectA(bitmap, sizeof bm, &bm))
        return picture;
    BITMAPINFO bi = base::TopDownInfo32(bm.bmWidth, bm.bmHeight);
    std::vector<DWORD> bits(static_cast<size_t>(bm.bmWidth) * bm.bmHeight);
    base::WindowDC screen(nullptr);
    // GetDIBits returns the number of rows copied, so a partial read counts as unreadable too.
    if (GetDIBits(screen, bitmap, 0, bm.bmHeight, bits.data(), &bi, DIB_RGB_COLORS) != bm.bmHeight)
        return picture;
    picture.width = bm.bmWidth;
    picture.height = bm.bmHeight;
    for (DWORD p : bits)
        picture.pixels.push_back(RGB((p >> 16) & 255, (p >> 8) & 255, p & 255));
    return picture;
}

Picture PrintClient(HWND hwnd) {
    RECT rc{};
    GetClientRect(hwnd, &rc);
    // A client rectangle starts at 0, 0, so right and bottom are its size. SendMessage returns
    // after the window has painted, before Render reads the pixels.
    return Render(rc.right, rc.bottom, nullptr, [hwnd](HDC dc) {
        SendMessageA(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    });
}

Picture ScreenShot(const RECT& rect) {
    base::WindowDC screen(nullptr);
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    return Render(w, h, screen,
                  [&](HDC dc) { BitBlt(dc, 0, 0, w, h, screen, rect.left, rect.top, SRCCOPY); });
}

bool SaveBmp(const std::string& path, const Picture& picture) {
    // 24 bits a pixel: viewers read the fourth byte of 32-bit pixels as
    // alpha, which GDI leaves at 0.
    const int stride = (picture.width * 3 + 3) & ~3;
    BITMAPFILEHEADER fh{};
    BITMAPINFOHEADER ih{};
    ih.biSize = sizeof ih;
    ih.biWidth = picture.width;
    ih.biHeight = -picture.height; // top-down
    ih.biPlanes = 1;
    ih.biBitCount = 24;
    ih.biCompression = BI_RGB;
    ih.biSizeImage = static_cast<DWORD>(stride * picture.height);
    fh.bfType = 0x4D42; // "BM"
    fh.bfOffBits = sizeof fh + sizeof ih;
    fh.bfSize = fh.bfOffBits + ih.biSizeImage;
    // Rows are padded to a multiple of 4 bytes: a width of 5 takes 15 bytes and a stride of 16.
    // The vector starts zeroed, so the padding is 0.
    std::vector<unsigned char> rows(ih.biSizeImage);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const COLORREF c = picture.At(x, y);
            unsigned char* p = &rows[static_cast<size_t>(y) * stride + x * 3];
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
        }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(&fh, sizeof fh, 1, f) == 1 &&
                    std::fwrite(&ih, sizeof ih, 1, f) == 1 &&
                    std::fwrite(rows.data(), 1, rows.size(), f) == rows.size();
    // Closes the file even after a failed write. The close counts as well, because buffered bytes
    // may reach the disk only then.
    return std::fclose(f) == 0 && ok;
}

std::optional<Picture> ClipboardPicture() {
    base::ClipboardGuard clip(nullptr, 50);
    if (!clip.IsOpen())
        return std::nullopt;
    auto bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
    if (!bitmap)
        return std::nullopt;
    // The handle belongs to the clipboard: it is read while the clipboard is open and not deleted
    // here.
    return ReadBitmap(bitmap);
}

} // namespace testing_support
