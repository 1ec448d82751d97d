// What a window or bitmap shows, read back as colours, for the tests that
// look at pixels; and a BMP file of it for a person to look at.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// width x height colours, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;
    COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    int Count(COLORREF c) const;
};

// The bitmap's pixels; empty when unreadable.
Picture ReadBitmap(HBITMAP bitmap);
// The clipboard's CF_BITMAP; nullopt when the clipboard cannot be opened
// or holds no bitmap.
std::optional<Picture> ClipboardPicture();
// The window's client area as it paints itself for WM_PRINTCLIENT.
Picture PrintClient(HWND hwnd);
// What the screen shows of the rectangle (screen coordinates).
Picture ScreenShot(const RECT& rect);

// A 3 x 2 top-down picture with a V5 header whose pixels differ in colour
// and in alpha: opaque, half transparent (the second), and fully
// transparent with a colour of its own (the fifth).
std::vector<std::uint8_t> AlphaPicture();

// A PNG block as `png`, its header declaring a frame of width x height with
// the header's checksum right: a decoder believes it until the pixels.
std::vector<std::uint8_t> PngDeclaring(std::vector<std::uint8_t> png, std::uint32_t width,
                                       std::uint32_t height);

// Writes a 24-bit BMP file.
bool SaveBmp(const std::string& path, const Picture& picture);

} // namespace testing_support
