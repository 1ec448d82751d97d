// Pictures in a control's stored properties: a bitmap, an icon or a cursor
// as bytes that PropertyBag keeps (ReadBytes / WriteBytes), and back.
//
// Layout: one kind byte, then
//   'B' (bitmap): the picture as a packed 32-bit DIB (BITMAPINFOHEADER, pixels)
//   'I' (icon) or 'C' (cursor): hotspot x and y (32-bit little-endian each),
//       the length of the mask's DIB (32-bit), the mask's packed DIB, then
//       the colour bitmap's packed DIB (none for a monochrome icon)
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "base/Handles.h"

namespace base {

// Empty for no picture or one that cannot be read.
std::vector<std::uint8_t> StoreBitmap(HBITMAP bitmap);
std::vector<std::uint8_t> StoreIcon(HICON icon, bool cursor);

// Null when `stored` holds no picture of that kind (or is damaged).
Bitmap LoadStoredBitmap(const std::vector<std::uint8_t>& stored);
// An icon or a cursor, as the stored bytes say.
Icon LoadStoredIcon(const std::vector<std::uint8_t>& stored);
bool StoredPictureIsBitmap(const std::vector<std::uint8_t>& stored);

} // namespace base
