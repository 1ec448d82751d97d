/*
 * Paints a pattern computed from screen coordinates and sends synthetic input, waiting after each
 * event until it has been handled. Painting and checking both go through PatternColour, so a pixel
 * read from the screen can be judged by its position alone. The window must be up before a test
 * reads the screen, and its constructor waits for that. Waits are bounded, and of the input calls
 * only MouseTo reports one that ran out.
 */
#include "CaptureTestSupport.h"

#include "base/Handles.h"
#include "wine/support/WineTestSupport.h"

namespace capture_test {

COLORREF PatternColour(int x, int y) {
    // The mask also holds for negative coordinates on a desktop that starts left of or above zero:
    // -1 gives 255. Colours repeat every 256 pixels.
    return RGB(x & 255, y & 255, 0x5A);
}

namespace {
void FillPattern(HWND hwnd, HDC dc) {
    RECT client;
    GetClientRect(hwnd, &client);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    const int w = client.right, h = client.bottom;
    std::vector<DWORD> bits(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // COLORREF keeps red in the low byte and the bitmap keeps blue there, so the channels
            // are swapped: screen pixel (100, 60) is 0x5A3C64 as a COLORREF and 0x643C5A in bits.
            COLORREF c = PatternColour(origin.x + x, origin.y + y);
            bits[static_cast<size_t>(y) * w + x] =
                (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
        }
    BITMAPINFO bi = base::TopDownInfo32(w, h);
    SetDIBitsToDevice(dc, 0, 0, w, h, 0, 0, 0, h, bits.data(), &bi, DIB_RGB_COLORS);
}
} // namespace

PatternWindow::PatternWindow(RECT r)
    : TestWindow({.title = "pattern",
                  .style = static_cast<DWORD>(WS_POPUP | WS_VISIBLE),
                  .exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW,
                  .x = r.left,
                  .y = r.top,
                  .width = r.right - r.left,
                  .height = r.bottom - r.top}) {
    // Paints at once through OnMessage. This cannot happen earlier, because virtual calls made
    // while the base is being constructed do not reach this class.
    UpdateWindow(hwnd());
    // Until the display shows it: a capture reads the screen, not the window.
    testing_support::WaitFor(
        [&] { return PatternOnScreen((r.left + r.right) / 2, (r.top + r.bottom) / 2); });
}

std::optional<LRESULT> PatternWindow::OnMessage(UINT msg, WPARAM, LPARAM) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        // BeginPaint also marks the area as painted; without it WM_PAINT would keep coming and the
        // queue would not fall idle.
        HDC dc = BeginPaint(hwnd(), &ps);
        FillPattern(hwnd(), dc);
        EndPaint(hwnd(), &ps);
        return 0;
    }
    // Claims the erasing as done, so no background colour shows before the pattern.
    if (msg == WM_ERASEBKGND)
        return 1;
    return std::nullopt;
}

COLORREF ScreenPixel(int x, int y) {
    base::WindowDC screen(nullptr);
    // Outside the screen GetPixel gives CLR_INVALID, which equals no pattern colour.
    return GetPixel(screen, x, y);
}

bool PatternOnScreen(int x, int y) {
    return ScreenPixel(x, y) == PatternColour(x, y);
}

namespace {
// Input goes to this thread's queue as SendInput returns.
constexpr DWORD kInputTimeoutMs = 1000;
bool InputHandled() {
    return testing_support::WaitFor(NothingWaiting, kInputTimeoutMs);
}
} // namespace

bool MouseTo(int x, int y) {
    const int vx = GetSystemMetrics(SM_XVIRTUALSCREEN), vy = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int vw = GetSystemMetrics(SM_CXVIRTUALSCREEN), vh = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    INPUT in{};
    in.type = INPUT_MOUSE;
    // Normalised to 0..65535 across the desktop, rounded up so that the
    // system's scaling back lands on the pixel itself.
    in.mi.dx = static_cast<LONG>(((x - vx) * 65536LL + vw - 1) / vw);
    // With a height of 1080, y = 100 gives 6069, which scales back to 100; rounded down it would
    // be 6068 and land on 99.
    in.mi.dy = static_cast<LONG>(((y - vy) * 65536LL + vh - 1) / vh);
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
    SendInput(1, &in, sizeof in);
    // Arrival alone is not enough: the move's messages must be handled too, or a following press
    // could overtake their effects.
    return testing_support::WaitFor(
        [&] {
            POINT p;
            return GetCursorPos(&p) && p.x == x && p.y == y && NothingWaiting();
        },
        kInputTimeoutMs);
}

void MouseButton(DWORD flag) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    // No position is sent, so the button acts where the pointer already is; call MouseTo first.
    in.mi.dwFlags = flag;
    SendInput(1, &in, sizeof in);
    (void)InputHandled();
}

void Key(WORD vk, bool down) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    SendInput(1, &in, sizeof in);
    (void)InputHandled();
}

void Press(WORD vk) {
    Key(vk, true);
    Key(vk, false);
}

} // namespace capture_test
