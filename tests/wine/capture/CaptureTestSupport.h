// What the capture tests share: a window that paints a known pattern on the
// screen, synthetic mouse and keyboard input, and reading bitmaps back.
#pragma once

#include <windows.h>

#include <optional>
#include <vector>

#include "wine/support/TestWindow.h"

namespace capture_test {

// The pattern's colour at a screen pixel: red is x and green is y (both
// modulo 256), so a colour read back tells where it came from.
COLORREF PatternColour(int x, int y);

// A borderless topmost test window painting the pattern at its screen place.
class PatternWindow : public testing_support::TestWindow {
  public:
    explicit PatternWindow(RECT screenRect);

  private:
    std::optional<LRESULT> OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
};

struct Image {
    int width = 0, height = 0;
    std::vector<COLORREF> pixels; // top down
    COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The bitmap's pixels as RGB colours; empty when unreadable.
Image ReadBitmap(HBITMAP bitmap);
// The clipboard's CF_BITMAP, or nullopt when it has none.
std::optional<Image> ClipboardBitmap();
// The screen as it is now (what the X server shows through Wine).
COLORREF ScreenPixel(int x, int y);
// The window's client area as it paints itself for WM_PRINTCLIENT.
Image PrintClient(HWND hwnd);

// Synthetic input, as the user's hand would give it, through SendInput.
// MouseTo returns false when the pointer did not arrive where asked.
bool MouseTo(int x, int y);
void MouseButton(DWORD flag); // MOUSEEVENTF_LEFTDOWN, ...
void Key(WORD vk, bool down);
void Press(WORD vk);

} // namespace capture_test
