/*
 * Sets up a visible list control on a host window, feeds it mouse and key messages, and gives
 * tests two ways to look at the result: a log of event lines and pictures of pixels. A Host must
 * exist before MakeList, which creates the control on it and then connects the EventLog. The input
 * helpers send their messages synchronously, so the log and the control's state can be checked as
 * soon as they return. Pixels come either from the window's own painting or from the screen, and
 * ScreenShows compares the two.
 */
#include "wine/iconlist/IconListFixture.h"

#include <algorithm>

#include "base/Handles.h"
#include "wine/support/WineTestSupport.h"

namespace iconlist_test {

// rfind with position 0 can match only at the start of a line, so this is a prefix test that drops
// moves whatever their arguments.
std::vector<std::string> EventLog::WithoutMoves() const {
    std::vector<std::string> out;
    for (const auto& l : lines)
        if (l.rfind("MouseMove", 0) != 0)
            out.push_back(l);
    return out;
}

// Whole lines are compared, so counting "Click" does not count "DblClick".
int EventLog::Count(const std::string& line) const {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

void EventLog::Add(const char* name, int a, int b) {
    lines.push_back(std::string(name) + " " + std::to_string(a) + " " + std::to_string(b));
}

void EventLog::Add(const char* name, int a, int b, int c, int d) {
    lines.push_back(std::string(name) + " " + std::to_string(a) + " " + std::to_string(b) + " " +
                    std::to_string(c) + " " + std::to_string(d));
}

Host::Host()
    : TestWindow({.title = "list host",
                  .style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                  .x = 40,
                  .y = 40,
                  .width = 320,
                  .height = 440,
                  .background = GetSysColor(COLOR_BTNFACE)}) {
    ShowWindow(hwnd(), SW_SHOW);
    SetForegroundWindow(hwnd());
    // The result is ignored: if the system refuses the foreground, the host still exists after two
    // seconds, and a test that needs real input has to check for itself.
    testing_support::WaitFor([&] { return GetForegroundWindow() == hwnd() && NothingWaiting(); },
                             2000);
}

std::unique_ptr<controls::IconList> MakeList(Host& host, EventLog& log,
                                             const base::PropertyBag* stored, const RECT& rect) {
    auto list = std::make_unique<controls::IconList>();
    if (!list->Create(host.hwnd(), rect, 101, stored))
        return nullptr;
    // The log is connected only after Create, so nothing raised during creation is recorded.
    list->SetEvents(&log);
    testing_support::WaitFor(NothingWaiting, 2000);
    return list;
}

Rendering Rendering::FromScreen(HWND window) {
    RECT rc{};
    GetWindowRect(window, &rc);
    return Rendering(testing_support::ScreenShot(rc));
}

COLORREF Rendering::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height())
        return CLR_INVALID;
    return m_picture.At(x, y);
}

// The caller owns the returned image list and has to destroy it.
HIMAGELIST MakeTestImages() {
    HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 0);
    base::WindowDC screen(nullptr);
    // Mask bits: 1 is transparent; the right half of every row.
    WORD maskBits[16];
    for (WORD& w : maskBits)
        w = 0xFF00; // bytes 00 FF: the first 8 pixels opaque, the last 8 clear
    base::Bitmap mask(CreateBitmap(16, 16, 1, 1, maskBits));
    for (COLORREF colour : {RGB(255, 0, 0), RGB(0, 255, 0)}) {
        base::Bitmap image(CreateCompatibleBitmap(screen, 16, 16));
        {
            // The inner block ends before ImageList_Add because a bitmap still selected into a DC
            // cannot be added; the guard takes it out first.
            base::MemoryDC dc(CreateCompatibleDC(screen));
            base::SelectObjectGuard select(dc.get(), image.get());
            base::Brush brush(CreateSolidBrush(colour));
            RECT rc{0, 0, 16, 16};
            FillRect(dc.get(), &rc, brush.get());
        }
        // ImageList_Add copies the pixels, so both bitmaps may be deleted afterwards.
        ImageList_Add(images, image.get(), mask.get());
    }
    return images;
}

// Both pictures are taken anew on each call, so this can be polled until the display catches up.
// An empty area counts as shown.
bool ScreenShows(HWND window, const RECT& area) {
    const Rendering painted(window);
    const Rendering shown = Rendering::FromScreen(window);
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const COLORREF pixel = shown.Pixel(x, y);
            // Without the first check, a point outside both pictures would match, as both return
            // CLR_INVALID.
            if (pixel == CLR_INVALID || pixel != painted.Pixel(x, y))
                return false;
        }
    return true;
}

bool ScreenShows(HWND window, int x, int y) {
    return ScreenShows(window, RECT{x, y, x + 1, y + 1});
}

void Press(HWND surface, int x, int y, UINT down, WPARAM keys) {
    SendMessageA(surface, down, keys, MAKELPARAM(x, y));
}

void Release(HWND surface, int x, int y, UINT up) {
    SendMessageA(surface, up, 0, MAKELPARAM(x, y));
}

// Negative positions survive the packing: a y of -30 becomes 0xFFE2, which is -30 again when read
// as a signed 16-bit value.
void MoveTo(HWND surface, int x, int y, WPARAM keys) {
    SendMessageA(surface, WM_MOUSEMOVE, keys, MAKELPARAM(x, y));
}

void Key(HWND target, UINT vk) {
    SendMessageA(target, WM_KEYDOWN, vk, 1);
    // Bits 30 and 31 mark a key that was down and is now released. Sent directly, these messages
    // are not translated, so no WM_CHAR and no KeyPress follow.
    SendMessageA(target, WM_KEYUP, vk, 0xC0000001);
}

} // namespace iconlist_test
