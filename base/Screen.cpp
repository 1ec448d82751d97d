/*
 * Reads the screen's DPI for each axis and turns rectangles given in twips into pixel positions
 * for child windows.
 */
#include "base/Screen.h"

#include "base/Handles.h"

namespace base {

namespace {
int ScreenCaps(int index) {
    WindowDC dc(nullptr);
    int dpi = GetDeviceCaps(dc, index);
    return dpi > 0 ? dpi : 96;
}
} // namespace

int ScreenDpiX() {
    // Read once, on the first call; later calls return the same number.
    static const int dpi = ScreenCaps(LOGPIXELSX);
    return dpi;
}

int ScreenDpiY() {
    static const int dpi = ScreenCaps(LOGPIXELSY);
    return dpi;
}

RECT TwipsRect(int left, int top, int width, int height) {
    // Size is converted apart from position: at 96 DPI, left 8 and width 8 give right 2, though 16
    // twips convert to 1.
    int l = TwipsX(left), t = TwipsY(top);
    return RECT{l, t, l + TwipsX(width), t + TwipsY(height)};
}

void PlaceTwips(HWND hwnd, int left, int top, int width, int height) {
    RECT r = TwipsRect(left, top, width, height);
    SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace base
