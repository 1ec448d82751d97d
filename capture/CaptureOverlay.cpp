#include "capture/CaptureOverlay.h"

#include <windowsx.h>

#include <algorithm>

#include "base/Sound.h"
#include "capture/CaptureCursor.h"
#include "capture/SelectionRect.h"

namespace capture {

namespace {

BOOL CALLBACK FindOverlay(HWND hwnd, LPARAM lp) {
    char name[64];
    if (GetClassNameA(hwnd, name, sizeof name) && lstrcmpA(name, CaptureOverlay::kClassName) == 0 &&
        base::Window::FromHwnd(hwnd)) {
        *reinterpret_cast<HWND*>(lp) = hwnd;
        return FALSE;
    }
    return TRUE;
}

base::Cursor CreateCaptureCursor() {
    const CursorMasks masks = BuildCursorMasks(CaptureCursorArt());
    return base::Cursor(CreateCursor(GetModuleHandleA(nullptr), kCursorHotspotX, kCursorHotspotY,
                                     kCursorSize, kCursorSize, masks.andMask.data(),
                                     masks.xorMask.data()));
}

BOOL CALLBACK CollectMonitor(HMONITOR, HDC, LPRECT r, LPARAM lp) {
    try {
        auto& list = *reinterpret_cast<std::vector<RECT>*>(lp);
        // The primary monitor is the one at (0, 0).
        if (r->left == 0 && r->top == 0)
            list.insert(list.begin(), *r);
        else
            list.push_back(*r);
        return TRUE;
    } catch (...) {
        return FALSE;
    }
}

// The monitors' rectangles, the primary one first.
std::vector<RECT> MonitorRects() {
    std::vector<RECT> rects;
    EnumDisplayMonitors(nullptr, nullptr, CollectMonitor, reinterpret_cast<LPARAM>(&rects));
    return rects;
}

POINT ClientOrigin(HWND hwnd) {
    POINT p{0, 0};
    ClientToScreen(hwnd, &p);
    return p;
}

} // namespace

// The frozen desktop over one monitor other than the primary one: what the
// mouse and the keys do on it goes to the overlay. It never becomes active,
// so the keys stay with the overlay.
class CaptureOverlay::Pane : public base::Window {
  public:
    explicit Pane(CaptureOverlay& overlay) : m_overlay(overlay) {}

    bool Open(const RECT& monitor, HWND owner) {
        WNDCLASSEXW wc{};
        wc.hCursor = nullptr; // WM_SETCURSOR gives the overlay's
        if (!RegisterWindowClass(kPaneClassName, wc) ||
            !CreateWindowFor(kPaneClassName, "", WS_POPUP,
                             WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, monitor.left,
                             monitor.top, monitor.right - monitor.left,
                             monitor.bottom - monitor.top, owner))
            return false;
        ShowWindow(Hwnd(), SW_SHOWNA);
        return true;
    }

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override {
        // A finished capture ends the overlay, and this pane with it, inside
        // this call: nothing of either is used after it.
        if (auto result = m_overlay.HandleSharedMessage(Hwnd(), msg, wp, lp))
            return *result;
        if (msg == WM_MOUSEACTIVATE)
            return MA_NOACTIVATE;
        return DefaultProc(msg, wp, lp);
    }

  private:
    CaptureOverlay& m_overlay;
};

CaptureOverlay::CaptureOverlay(HWND mainWindow, const base::Settings& settings, bool showMainAfter)
    : m_mainWindow(mainWindow), m_settings(settings), m_showMainAfter(showMainAfter) {}

CaptureOverlay::~CaptureOverlay() = default;

std::vector<HWND> CaptureOverlay::Windows() const {
    std::vector<HWND> windows;
    if (Hwnd())
        windows.push_back(Hwnd());
    for (const auto& pane : m_panes)
        if (pane->Hwnd())
            windows.push_back(pane->Hwnd());
    return windows;
}

CaptureOverlay* CaptureOverlay::FindOpen() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindOverlay, reinterpret_cast<LPARAM>(&found));
    return found ? static_cast<CaptureOverlay*>(base::Window::FromHwnd(found)) : nullptr;
}

HWND OpenCaptureOverlay(HWND mainWindow, const base::Settings& settings, bool showMainAfter) {
    if (CaptureOverlay* open = CaptureOverlay::FindOpen()) {
        open->m_showMainAfter = showMainAfter;
        SetForegroundWindow(open->Hwnd());
        return open->Hwnd();
    }
    // The overlay owns itself from here: its last message deletes it.
    auto* overlay = new CaptureOverlay(mainWindow, settings, showMainAfter);
    if (!overlay->OnLoad()) {
        // Only a failure before the window exists gets here.
        overlay->ShowMainIfAsked();
        delete overlay;
        return nullptr;
    }
    return overlay->Hwnd();
}

bool OpenOverlayShowsMainAfter() {
    CaptureOverlay* open = CaptureOverlay::FindOpen();
    return open && open->ShowsMainAfter();
}

bool CaptureOverlay::OnLoad() {
    WNDCLASSEXW wc{};
    wc.hCursor = nullptr; // WM_SETCURSOR gives ours
    if (!RegisterWindowClass(kClassName, wc))
        return false;

    // Every monitor, not only the primary one: the user may capture from
    // any of them. With one monitor this is the screen.
    m_origin = {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN)};
    m_size = {GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    if (m_size.cx <= 0 || m_size.cy <= 0)
        return false;
    // A release with no left press since opening starts at the desktop's
    // top left.
    m_start = m_last = {m_origin.x, m_origin.y};

    {
        // GetDC(null) is the DC of the whole virtual screen in screen
        // coordinates; CAPTUREBLT takes in layered windows too.
        base::WindowDC screen(nullptr);
        m_frozenDC.reset(CreateCompatibleDC(screen));
        m_frozen.reset(CreateCompatibleBitmap(screen, m_size.cx, m_size.cy));
        if (!m_frozenDC || !m_frozen)
            return false;
        SelectObject(m_frozenDC.get(), m_frozen.get());
        BitBlt(m_frozenDC.get(), 0, 0, m_size.cx, m_size.cy, screen, m_origin.x, m_origin.y,
               SRCCOPY | CAPTUREBLT);
    }

    // Created only now, so that the screen copy holds none of them.
    std::vector<RECT> monitors = MonitorRects();
    if (monitors.empty())
        monitors.push_back(
            {m_origin.x, m_origin.y, m_origin.x + m_size.cx, m_origin.y + m_size.cy});
    const RECT& first = monitors.front();
    if (!CreateWindowFor(kClassName, "", WS_POPUP, WS_EX_TOPMOST | WS_EX_TOOLWINDOW, first.left,
                         first.top, first.right - first.left, first.bottom - first.top, nullptr))
        return false;
    m_cursor = CreateCaptureCursor();
    // The panes first, so that the overlay is the one left active.
    for (size_t i = 1; i < monitors.size(); ++i) {
        auto pane = std::make_unique<Pane>(*this);
        if (pane->Open(monitors[i], Hwnd()))
            m_panes.push_back(std::move(pane));
    }
    ShowWindow(Hwnd(), SW_SHOW);
    SetForegroundWindow(Hwnd());
    SetFocus(Hwnd());
    if (m_cursor)
        SetCursor(m_cursor.get());
    for (HWND hwnd : Windows())
        UpdateWindow(hwnd);

    // After the copy, so the magnifier is never part of the frozen picture.
    m_magnify.Open(Hwnd());
    return true;
}

void CaptureOverlay::OnUnload() {
    // The panes, owned by the overlay's window, are gone by now, and their
    // mouse capture with them.
    if (GetCapture() == Hwnd())
        ReleaseCapture();
    // Our pointer is destroyed with the overlay; it must not stay current.
    if (m_cursor && GetCursor() == m_cursor.get())
        SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)));
    m_magnify.Close();
    ShowMainIfAsked();
}

void CaptureOverlay::ShowMainIfAsked() {
    if (!m_showMainAfter)
        return;
    m_showMainAfter = false;
    if (m_mainWindow && IsWindow(m_mainWindow))
        ShowWindow(m_mainWindow, SW_SHOW);
}

void CaptureOverlay::DrawOutline(HDC dc, PixelPoint a, PixelPoint b) {
    const int left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    const int top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
    if (left == right && top == bottom) {
        PatBlt(dc, left, top, 1, 1, DSTINVERT);
        return;
    }
    const int oldRop = SetROP2(dc, R2_NOT);
    const int oldBkMode = SetBkMode(dc, TRANSPARENT); // the gaps stay untouched
    base::Pen pen(CreatePen(PS_DOT, 1, RGB(0, 0, 0)));
    {
        base::SelectObjectGuard selectPen(dc, pen.get());
        // Each pixel of the figure once, or a second pass would undo the first.
        if (left == right || top == bottom) {
            const POINT line[2] = {
                {left, top}, {right + (top == bottom ? 1 : 0), bottom + (left == right ? 1 : 0)}};
            Polyline(dc, line, 2);
        } else {
            const POINT box[5] = {
                {left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
            Polyline(dc, box, 5);
        }
    }
    SetBkMode(dc, oldBkMode);
    SetROP2(dc, oldRop);
}

void CaptureOverlay::DrawOutlineOnAll(PixelPoint a, PixelPoint b) {
    for (HWND hwnd : Windows()) {
        base::WindowDC dc(hwnd);
        const POINT at = ClientOrigin(hwnd);
        SetWindowOrgEx(dc, at.x, at.y, nullptr);
        DrawOutline(dc, a, b);
    }
}

void CaptureOverlay::OnLButtonDown(HWND from, PixelPoint pt) {
    // The window pressed gets every move until the release, over any monitor.
    SetCapture(from);
    if (m_outlineShown) {
        // Another button held since earlier: its outline goes before ours.
        DrawOutlineOnAll(m_start, m_last);
        m_outlineShown = false;
    }
    m_start = m_last = pt;
    if (m_cursor)
        SetCursor(m_cursor.get());
}

void CaptureOverlay::OnMouseMove(WPARAM buttons, PixelPoint pt) {
    if (!(buttons & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)))
        return;
    if (m_outlineShown)
        DrawOutlineOnAll(m_start, m_last);
    DrawOutlineOnAll(m_start, pt);
    m_outlineShown = true;
    m_last = pt;
    m_magnify.FollowPointer({pt.x, pt.y}, true);
}

void CaptureOverlay::OnFinalMessage() {
    if (!m_completing)
        delete this;
}

void CaptureOverlay::OnButtonUp(PixelPoint pt) {
    if (m_finished)
        return;
    m_finished = true;
    // Putting the picture on the clipboard runs the clipboard monitor, which
    // lets messages run; one of them may end the window (Windows logs off,
    // the program exits). The object outlives that and goes here instead.
    m_completing = true;
    CompleteCapture(pt);
    m_completing = false;
    if (!Hwnd()) {
        delete this;
        return;
    }
    DestroyWindow(Hwnd());
}

void CaptureOverlay::CompleteCapture(PixelPoint release) {
    if (m_settings.WySound)
        base::PlaySoundFile("\\capture.wav");
    if (auto sel = FrozenSelection(m_start, release, {m_origin.x, m_origin.y})) {
        // cut: the selection cut from the frozen screen, never from the
        // window, so the outline cannot be in it.
        base::WindowDC screen(nullptr);
        base::Bitmap cut(CreateCompatibleBitmap(screen, sel->width, sel->height));
        base::MemoryDC tempDC(CreateCompatibleDC(screen));
        if (cut && tempDC) {
            base::SelectObjectGuard select(tempDC.get(), cut.get());
            BitBlt(tempDC.get(), 0, 0, sel->width, sel->height, m_frozenDC.get(), sel->left,
                   sel->top, SRCCOPY);
        }
        if (m_outlineShown) {
            m_outlineShown = false;
            for (HWND hwnd : Windows())
                InvalidateRect(hwnd, nullptr, FALSE);
        }
        // The bitmap must be out of every DC before the clipboard takes it.
        tempDC.reset();
        if (cut) {
            base::ClipboardGuard clipboard(Hwnd());
            if (clipboard.IsOpen()) {
                EmptyClipboard();
                if (SetClipboardData(CF_BITMAP, cut.get()))
                    (void)cut.release(); // the clipboard owns it now
            }
        }
    }
    m_magnify.Close();
}

void CaptureOverlay::OnKeyDown(WPARAM key, LPARAM lp) {
    if (key == VK_ESCAPE) {
        // Not while a capture completes: the clipboard monitor lets messages
        // run inside it, and the overlay must outlive that.
        if (m_finished)
            return;
        m_finished = true;
        DestroyWindow(Hwnd());
        return;
    }
    // The zoom keys work while the overlay has the keyboard.
    if (key >= VK_F1 && key <= VK_F5 && m_magnify.Hwnd())
        SendMessageW(m_magnify.Hwnd(), WM_KEYDOWN, key, lp);
}

void CaptureOverlay::Paint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    const RECT& r = ps.rcPaint;
    // Where the window lies now, which is not always where it was put.
    const POINT at = ClientOrigin(hwnd);
    BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, m_frozenDC.get(),
           r.left + at.x - m_origin.x, r.top + at.y - m_origin.y, SRCCOPY);
    // The paint is clipped to what it restored, so the outline is put back
    // exactly there.
    if (m_outlineShown) {
        SetWindowOrgEx(dc, at.x, at.y, nullptr);
        DrawOutline(dc, m_start, m_last);
    }
    EndPaint(hwnd, &ps);
}

std::optional<LRESULT> CaptureOverlay::HandleSharedMessage(HWND from, UINT msg, WPARAM wp,
                                                           LPARAM lp) {
    const POINT at = ClientOrigin(from);
    const PixelPoint pt{GET_X_LPARAM(lp) + at.x, GET_Y_LPARAM(lp) + at.y};
    switch (msg) {
    case WM_LBUTTONDOWN:
        OnLButtonDown(from, pt);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(wp, pt);
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        OnButtonUp(pt);
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(wp, lp);
        return 0;
    case WM_SETCURSOR:
        if (LOWORD(lp) == HTCLIENT && m_cursor) {
            SetCursor(m_cursor.get());
            return TRUE;
        }
        break;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        Paint(from);
        return 0;
    }
    return std::nullopt;
}

LRESULT CaptureOverlay::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (auto result = HandleSharedMessage(Hwnd(), msg, wp, lp))
        return *result;
    if (msg == WM_DESTROY)
        OnUnload();
    return DefaultProc(msg, wp, lp);
}

} // namespace capture
