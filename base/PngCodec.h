// PNG blocks in and out through the Windows Imaging Component, which the
// system provides: no image library of our own. Both need COM initialised
// on the calling thread (apartment-threaded, as the UI thread is).
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "base/Bmp.h"

namespace base {

// A PNG block from elsewhere as a 32-bit top-down packed DIB with a V5
// header and straight alpha. The block is untrusted: anything WIC does not
// read as a PNG, and a frame whose pixels would exceed `maxPixelBytes`
// (checked before any pixel is copied), give nullopt.
std::optional<Bytes> DibFromPng(std::span<const std::uint8_t> png, std::size_t maxPixelBytes);

// A 32-bit packed DIB with 8-bit masks (an alpha mask or none, then opaque)
// as a PNG block; empty for any other picture or when WIC fails.
Bytes PngFromDib(std::span<const std::uint8_t> dib);

// A 32-bit top-down DIB with a V5 header around `width` x `height` pixels of
// straight-alpha BGRA, all zero; the pixels start at kDibV5HeaderSize.
inline constexpr std::size_t kDibV5HeaderSize = 124;
Bytes MakeAlphaDib(std::uint32_t width, std::uint32_t height);

} // namespace base
