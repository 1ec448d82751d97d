// What the capture tests share: a window that paints a known pattern on the
// screen, synthetic mouse and keyboard input, and reading bitmaps back.
#pragma once

#include <windows.h>

#include <optional>
#include <vector>

#include "wine/support/Picture.h"
#include "wine/support/TestWindow.h"
#include "wine/support/WineTestSupport.h"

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

// Pictures read back as colours, top row first.
using Image = testing_support::Picture;
using testing_support::PrintClient;
using testing_support::ReadBitmap;

// The clipboard's CF_BITMAP, or nullopt when it has none.
using testing_support::ClipboardPicture;
// The screen as it is now (what the X server shows through Wine).
COLORREF ScreenPixel(int x, int y);

using testing_support::NothingWaiting;
// Whether the screen shows the pattern at a pixel.
bool PatternOnScreen(int x, int y);

// Synthetic input, as the user's hand would give it, through SendInput;
// each returns once the input has been handled. MouseTo returns false when
// the pointer did not arrive where asked.
bool MouseTo(int x, int y);
void MouseButton(DWORD flag); // MOUSEEVENTF_LEFTDOWN, ...
void Key(WORD vk, bool down);
void Press(WORD vk);

} // namespace capture_test
