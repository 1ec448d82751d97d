/*
 * Shows an enlarged live picture of the screen around the pointer in a small topmost window. A
 * timer drives Refresh, which stretches the area chosen by ViewSource into a memory bitmap; Paint
 * then only copies that bitmap and draws the marks and labels over it. Scroll bar and keys change
 * m_zoom, and ZoomChanged derives the label and cross-hair width from it. LayOutControls supplies
 * the layout and the bitmap that Refresh and Paint depend on, and it reads m_thickness, so Open
 * sets the zoom's results first, then lays out, then refreshes.
 */
#include "capture/Magnifier.h"

#include <windowsx.h>

#include "base/MonitorPlacement.h"
#include "base/PaintBuffer.h"
#include "base/Screen.h"

namespace capture {

namespace {

constexpr UINT_PTR kTimerId = 1;
constexpr UINT kRefreshMs = 50;

// The design in twips: the client area and the controls' sizes.
constexpr int kClientWidthTwips = 2475, kClientHeightTwips = 3600;
// The bar's left and height hold only until LayOutControls first moves it; its width also feeds
// the layout.
constexpr int kScrollLeftTwips = 1560, kScrollWidthTwips = 255, kScrollHeightTwips = 1575;
constexpr int kLabel1WidthTwips = 1215, kLabel1HeightTwips = 255;
constexpr int kLabel2WidthTwips = 495, kLabel2HeightTwips = 255;
constexpr int kMarkerWidthTwips = 165, kMarkerHeightTwips = 180;

// WS_CLIPCHILDREN keeps Paint, which fills the whole client area, from drawing over the scroll
// bar.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;

// GetKeyState sets the high bit while a key is down, which makes the SHORT negative.
bool KeyDown(int vk) {
    return GetKeyState(vk) < 0;
}

// The whole desktop, every monitor, in screen coordinates.
PixelRect VirtualScreen() {
    return {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
            GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

} // namespace

// Returns false only when the window itself cannot be created. The window stays hidden until it is
// placed and laid out, so it never appears at its temporary position 0, 0.
bool Magnifier::Open(HWND owner) {
    WNDCLASSEXW wc{};
    // Without this style the second press would arrive as another WM_LBUTTONDOWN, and a double
    // click on the background could not close the window.
    wc.style = CS_DBLCLKS;
    RegisterWindowClass(kClassName, wc);

    // Grows the client size to the outer size. Left and top turn negative for the border and
    // caption, so the width is right minus left, not right alone.
    RECT frame{0, 0, base::TwipsX(kClientWidthTwips), base::TwipsY(kClientHeightTwips)};
    AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
    if (!CreateWindowFor(kClassName, kCaption, kStyle, kExStyle, 0, 0, frame.right - frame.left,
                         frame.bottom - frame.top, owner))
        return false;
    m_scroll = CreateWindowExW(0, L"SCROLLBAR", L"", WS_CHILD | WS_VISIBLE | SBS_VERT,
                               base::TwipsX(kScrollLeftTwips), 0, base::TwipsX(kScrollWidthTwips),
                               base::TwipsY(kScrollHeightTwips), Hwnd(), nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_POS;
    si.nMin = kZoomMin;
    si.nMax = kZoomMax;
    si.nPos = m_zoom;
    SetScrollInfo(m_scroll, SB_CTL, &si, TRUE);

    // The top-right corner of the pointer's monitor, away from where most
    // drags start.
    POINT cursor{};
    GetCursorPos(&cursor);
    const RECT work = base::WorkAreaAt(cursor);
    SetWindowPos(Hwnd(), HWND_TOPMOST, work.right - (frame.right - frame.left), work.top, 0, 0,
                 SWP_NOSIZE | SWP_NOACTIVATE);
    // Must come before LayOutControls, which places the horizontal line by m_thickness. The
    // starting value 20 gives the label "5.00" and a thickness of 5.
    ZoomChanged(true);
    // Shown without activation, which would take the keys from the overlay;
    // the layout that activation runs therefore runs here the first time.
    LayOutControls();
    ShowWindow(Hwnd(), SW_SHOWNOACTIVATE);
    SetTimer(Hwnd(), kTimerId, kRefreshMs, nullptr);
    // Fills the view now; the bitmap is black until the first timer tick otherwise.
    Refresh();
    return true;
}

void Magnifier::Close() {
    if (Hwnd())
        DestroyWindow(Hwnd());
}

// Compares before clamping: a step up from 1 passes 0, which differs, and ApplyZoom brings it back
// to 1.
void Magnifier::SetZoomValue(int value) {
    if (value != m_zoom)
        ApplyZoom(value);
}

void Magnifier::ApplyZoom(int value) {
    m_zoom = value < kZoomMin ? kZoomMin : value > kZoomMax ? kZoomMax : value;
    // The bar does not exist before Open and is forgotten on WM_DESTROY; the value is kept either
    // way.
    if (m_scroll)
        SetScrollPos(m_scroll, SB_CTL, m_zoom, TRUE);
    ZoomChanged(true);
}

// Works from m_zoom, which the caller has already set and kept within range. With `setThickness`
// false the cross-hair keeps its former width.
void Magnifier::ZoomChanged(bool setThickness) {
    m_label2 = ZoomLabel(m_zoom);
    if (setThickness)
        m_thickness = CrossHairThickness(m_zoom);
    // The view takes the focus from the scroll bar, but never from another
    // window: while the overlay is active the keys are its own.
    if (Hwnd() && GetActiveWindow() == Hwnd())
        SetFocus(Hwnd());
    if (Hwnd())
        InvalidateRect(Hwnd(), nullptr, FALSE);
}

// Runs from Open and on each activation. A zoom change alone does not come here, so it redraws the
// lines with a new width but leaves their places as last laid out.
void Magnifier::LayOutControls() {
    RECT client;
    GetClientRect(Hwnd(), &client);
    InvalidateRect(Hwnd(), nullptr, FALSE);
    MagnifyLayoutInput in;
    in.innerWidth = client.right;
    in.innerHeight = client.bottom;
    in.scrollWidth = base::TwipsX(kScrollWidthTwips);
    in.label1Height = base::TwipsY(kLabel1HeightTwips);
    in.label2Width = base::TwipsX(kLabel2WidthTwips);
    in.label2Height = base::TwipsY(kLabel2HeightTwips);
    in.lineThickness = m_thickness;
    in.markerWidth = base::TwipsX(kMarkerWidthTwips);
    in.markerHeight = base::TwipsY(kMarkerHeightTwips);
    auto layout = LayoutMagnifier(in);
    // With no room for a view the previous layout and bitmap stay in use.
    if (!layout)
        return;
    m_layout = layout;
    const PixelRect& s = layout->scrollBar;
    MoveWindow(m_scroll, s.left, s.top, s.width, s.height, TRUE);

    const SIZE view{layout->view.width, layout->view.height};
    // The bitmap is rebuilt only when the view's size changes. m_viewSize is set only on success,
    // so a failed attempt is repeated at the next layout.
    if (view.cx != m_viewSize.cx || view.cy != m_viewSize.cy || !m_viewDC) {
        base::WindowDC screen(nullptr);
        if (!m_viewDC)
            m_viewDC.reset(CreateCompatibleDC(screen));
        // Made compatible with the screen, not with m_viewDC: a new memory DC holds a monochrome
        // bitmap, and the view would lose its colours.
        base::Bitmap bitmap(CreateCompatibleBitmap(screen, view.cx, view.cy));
        if (m_viewDC && bitmap) {
            // The new bitmap has to be selected before the old one is released, because GDI does
            // not delete a bitmap that is selected into a DC.
            SelectObject(m_viewDC.get(), bitmap.get());
            PatBlt(m_viewDC.get(), 0, 0, view.cx, view.cy, BLACKNESS);
            m_viewBitmap = std::move(bitmap); // the old one is no longer selected
            m_viewSize = view;
        }
    }
}

void Magnifier::FollowPointer(POINT cursor, bool keepAway) {
    RECT r;
    if (!Hwnd() || !GetWindowRect(Hwnd(), &r))
        return;
    // The work area is that of the pointer's monitor, not the window's. Once the pointer crosses
    // to another monitor the window no longer lies inside it, and MagnifierPlace returns a corner
    // there.
    const RECT work = base::WorkAreaAt(cursor);
    const PixelPoint place = MagnifierPlace(
        {r.left, r.top, r.right - r.left, r.bottom - r.top}, {cursor.x, cursor.y}, keepAway,
        {work.left, work.top, work.right - work.left, work.bottom - work.top});
    // Runs on every idle refresh, so the window is touched only when its place really changes.
    if (place.x != r.left || place.y != r.top)
        SetWindowPos(Hwnd(), nullptr, place.x, place.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// When the pointer cannot be read, the last label and picture stay.
void Magnifier::Refresh() {
    POINT cursor;
    if (!GetCursorPos(&cursor))
        return;

    m_label1 = CoordinatesLabel(cursor.x, cursor.y);
    // To the pointer's monitor; not while a button is held, when the user
    // may be dragging this window or a selection (which moves it itself).
    if (!KeyDown(VK_LBUTTON) && !KeyDown(VK_RBUTTON) && !KeyDown(VK_MBUTTON))
        FollowPointer(cursor, false);
    if (m_layout && m_viewBitmap) {
        // The view follows the cursor over every monitor, not only the
        // primary one, as the overlay covers them all.
        const PixelRect source = ViewSource({cursor.x, cursor.y}, m_zoom, m_layout->view.width,
                                            m_layout->view.height, VirtualScreen(), m_centre);
        base::WindowDC screen(nullptr);
        // COLORONCOLOR repeats pixels without blending them, so each screen pixel shows as a solid
        // block.
        SetStretchBltMode(m_viewDC.get(), COLORONCOLOR);
        StretchBlt(m_viewDC.get(), 0, 0, m_viewSize.cx, m_viewSize.cy, screen, source.left,
                   source.top, source.width, source.height, SRCCOPY);
    }
    if (Hwnd())
        InvalidateRect(Hwnd(), nullptr, FALSE);
}

// Right and bottom edges are exclusive. Before the first layout every point counts as background.
bool Magnifier::InView(POINT pt) const {
    if (!m_layout)
        return false;
    const PixelRect& v = m_layout->view;
    return pt.x >= v.left && pt.x < v.left + v.width && pt.y >= v.top && pt.y < v.top + v.height;
}

// Upward means a smaller value and a stronger enlargement: from 20, a line up gives 19 and "5.26",
// a page down gives 25 and "4.00".
void Magnifier::OnVScroll(WPARAM wp) {
    int value = m_zoom;
    switch (LOWORD(wp)) {
    case SB_LINEUP:
        value -= 1;
        break;
    case SB_LINEDOWN:
        value += 1;
        break;
    case SB_PAGEUP:
        value -= kZoomLargeStep;
        break;
    case SB_PAGEDOWN:
        value += kZoomLargeStep;
        break;
    case SB_TOP:
        value = kZoomMin;
        break;
    case SB_BOTTOM:
        value = kZoomMax;
        break;
    case SB_THUMBTRACK: {
        // While the thumb is dragged the label follows; the cross-hair waits
        // until the thumb is let go.
        SCROLLINFO si{};
        si.cbSize = sizeof si;
        si.fMask = SIF_TRACKPOS;
        if (GetScrollInfo(m_scroll, SB_CTL, &si) && si.nTrackPos >= kZoomMin &&
            si.nTrackPos <= kZoomMax) {
            // Only m_zoom is set here; the bar moves its own thumb during the drag. ApplyZoom
            // stores the position at the end, without which the thumb would jump back.
            m_zoom = si.nTrackPos;
            ZoomChanged(false);
        }
        return;
    }
    case SB_THUMBPOSITION: {
        SCROLLINFO si{};
        si.cbSize = sizeof si;
        si.fMask = SIF_TRACKPOS;
        // Set now even where the drag ends at the value it began with: the
        // tracked value is already m_zoom, the cross-hair not yet.
        ApplyZoom(GetScrollInfo(m_scroll, SB_CTL, &si) ? si.nTrackPos : m_zoom);
        return;
    }
    // Other codes, such as SB_ENDSCROLL, carry no new value.
    default:
        return;
    }
    // The steps above may overshoot: 98 and a page down make 103, which ApplyZoom cuts to 100.
    SetZoomValue(value);
}

void Magnifier::OnKeyDown(WPARAM wp, LPARAM lp) {
    if (wp == VK_ESCAPE) {
        // Posted: the overlay destroys this window when it cancels.
        if (HWND owner = GetWindow(Hwnd(), GW_OWNER))
            PostMessageW(owner, WM_KEYDOWN, wp, lp);
        return;
    }
    if (auto value = ZoomValueForKey(static_cast<int>(wp), KeyDown(VK_SHIFT), KeyDown(VK_CONTROL),
                                     KeyDown(VK_MENU)))
        SetZoomValue(*value);
}

// The capture brings the release here even when the mouse has left the window. A press on the
// background only arms a drag; OnMouseMove starts it, which leaves a still double click free to
// close the window.
void Magnifier::OnLButtonDown(POINT pt) {
    SetCapture(Hwnd());
    m_pressOnBackground = !InView(pt);
    if (!m_pressOnBackground) {
        m_markerVisible = !m_markerVisible;
        InvalidateRect(Hwnd(), nullptr, FALSE);
    }
}

void Magnifier::OnMouseMove(WPARAM wp, POINT /*pt*/) {
    if (!(wp & MK_LBUTTON) || !m_pressOnBackground)
        return;
    // Cleared before the call below, which runs the system's move loop until the button is let go.
    // That loop takes the release itself, so WM_LBUTTONUP cannot be relied on to clear it.
    m_pressOnBackground = false;
    // Dragged by its background as if by the caption.
    ReleaseCapture();
    SendMessageW(Hwnd(), WM_NCLBUTTONDOWN, HTCAPTION, 0);
}

void Magnifier::OnLButtonDblClk(POINT pt) {
    if (!InView(pt))
        Close();
}

// Everything is drawn into a buffer and copied once at the end, so the frequent repaints do not
// flicker.
void Magnifier::Paint(HDC target) {
    RECT client;
    GetClientRect(Hwnd(), &client);
    base::PaintBuffer buffer(target, client);
    if (!buffer.ok())
        return;
    const HDC dc = buffer.dc();
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));

    if (m_layout) {
        const MagnifyLayout& l = *m_layout;
        const PixelRect& v = l.view;
        if (m_viewDC)
            BitBlt(dc, v.left, v.top, v.width, v.height, m_viewDC.get(), 0, 0, SRCCOPY);

        // The marks belong to the view and end at its border.
        const int saved = SaveDC(dc);
        // The clip is undone by RestoreDC below; the labels lie outside the view and would be cut
        // off by it.
        IntersectClipRect(dc, v.left, v.top, v.left + v.width, v.top + v.height);
        {
            // The guard is declared after the pen, so it deselects the pen before the pen is
            // deleted. The braces end both before the marker's pen is selected.
            base::Pen pen(CreatePen(PS_SOLID, m_thickness, GetSysColor(COLOR_WINDOWTEXT)));
            base::SelectObjectGuard selectPen(dc, pen.get());
            MoveToEx(dc, l.line1Left, l.line1Y, nullptr);
            LineTo(dc, l.line1Right, l.line1Y);
            MoveToEx(dc, l.line2X, l.line2Top, nullptr);
            LineTo(dc, l.line2X, l.line2Bottom);
        }
        if (m_markerVisible) {
            base::Pen red(CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
            base::SelectObjectGuard selectPen(dc, red.get());
            base::SelectObjectGuard selectBrush(dc, GetStockObject(NULL_BRUSH));
            const PixelRect& m = l.marker;
            Rectangle(dc, m.left, m.top, m.left + m.width, m.top + m.height);
        }
        RestoreDC(dc, saved);

        base::SelectObjectGuard selectFont(dc, GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        // The coordinates may be wider than their label; they run on into
        // the free space rather than wrap out of sight.
        RECT label1{0, l.label1Top, base::TwipsX(kLabel1WidthTwips),
                    l.label1Top + base::TwipsY(kLabel1HeightTwips)};
        DrawTextA(dc, m_label1.c_str(), -1, &label1, DT_LEFT | DT_SINGLELINE | DT_NOCLIP);
        RECT label2{l.label2.x, l.label2.y, l.label2.x + base::TwipsX(kLabel2WidthTwips),
                    l.label2.y + base::TwipsY(kLabel2HeightTwips)};
        DrawTextA(dc, m_label2.c_str(), -1, &label2, DT_RIGHT | DT_SINGLELINE);
    }
    buffer.Blit();
}

LRESULT Magnifier::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (PaintMessage(msg, wp, [this](HDC dc) { Paint(dc); }))
        return 0;
    switch (msg) {
    case WM_TIMER:
        if (wp == kTimerId) {
            Refresh();
            return 0;
        }
        break;
    // Falls through to the default handling, which still has to see the activation.
    case WM_ACTIVATE:
        if (LOWORD(wp) != WA_INACTIVE)
            LayOutControls();
        break;
    case WM_VSCROLL:
        if (reinterpret_cast<HWND>(lp) == m_scroll) {
            OnVScroll(wp);
            return 0;
        }
        break;
    case WM_KEYDOWN:
        OnKeyDown(wp, lp);
        return 0;
    case WM_LBUTTONDOWN:
        OnLButtonDown({GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(wp, {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
        return 0;
    case WM_LBUTTONUP:
        m_pressOnBackground = false;
        if (GetCapture() == Hwnd())
            ReleaseCapture();
        return 0;
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClk({GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
        return 0;
    // Reports the background as erased, since Paint covers the whole client area; erasing first
    // would flicker.
    case WM_ERASEBKGND:
        return 1;
    case WM_DESTROY:
        KillTimer(Hwnd(), kTimerId);
        // The bar is destroyed along with its parent, so ApplyZoom must not use the handle after
        // this.
        m_scroll = nullptr;
        break;
    }
    return DefaultProc(msg, wp, lp);
}

} // namespace capture
