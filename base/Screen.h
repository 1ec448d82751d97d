// The screen's logical DPI, for converting the twips layouts to pixels.
#pragma once

#include <windows.h>

#include "base/Twips.h"

namespace base {

int ScreenDpiX();
int ScreenDpiY();

inline int TwipsX(int twips) {
    return TwipsToPixels(twips, ScreenDpiX());
}
inline int TwipsY(int twips) {
    return TwipsToPixels(twips, ScreenDpiY());
}

// A rectangle given as left, top, width, height in twips, in pixels.
RECT TwipsRect(int left, int top, int width, int height);

// Moves a child window to a place given in twips.
void PlaceTwips(HWND hwnd, int left, int top, int width, int height);

} // namespace base
