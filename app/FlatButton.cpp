/*
 * Draws a push button from two face colours and two border colours, picked by whether the mouse is
 * over it and whether it is held down. Create turns the stored settings into those colours; mouse
 * messages then only change the two flags and ask for a repaint, and Paint works out the look from
 * them. A click is a press followed by a release inside the button, and it reaches the parent
 * through a synchronous WM_COMMAND. Assistive technology takes a separate route to the same
 * message.
 */
#include "app/FlatButton.h"

#include <windowsx.h>

#include <iterator>

#include "base/Fonts.h"
#include "base/Screen.h"

namespace app {

namespace {

// For example 0x8000000F is index 15, the button face colour. Without the high bit the value is a
// COLORREF, blue in the highest byte: 12582912 is 0xC00000, a blue of 192.
COLORREF Resolve(std::uint32_t stored) {
    // The high bit marks a system colour index.
    return (stored & 0x80000000u) ? GetSysColor(static_cast<int>(stored & 0xFF)) : stored;
}

} // namespace

base::PropertyBag ToolbarButtonProperties() {
    return base::PropertyBag::Parse("appearance = 1\n"
                                    "backover = 13609135\n"
                                    "bordercolor = 7617536\n"
                                    "bordercolormedium = 8323072\n"
                                    "forehighlightevent = 1\n"
                                    "autocolor = True\n"
                                    "betransparent = False\n"
                                    "betransparentcolor = 16646398\n");
}

// There is no autocolor here, so the white backcolor is used, and no bordercolormedium, so the
// border is the same with and without the mouse over it.
base::PropertyBag TurnOnButtonProperties() {
    return base::PropertyBag::Parse("appearance = 6\n"
                                    "backcolor = 16777215\n"
                                    "backover = 16761024\n"
                                    "bordercolor = 12582912\n"
                                    "forehighlightevent = 1\n"
                                    "betransparent = False\n"
                                    "betransparentcolor = 16646398\n");
}

bool FlatButton::Create(HWND parent, int id, const char* caption, const RECT& r,
                        const base::PropertyBag& stored) {
    bool autoColour = stored.ReadBool("autocolor", false);
    m_back = autoColour ? GetSysColor(COLOR_BTNFACE)
                        : Resolve(stored.ReadColor("backcolor", 0x8000000F));
    m_backOver = Resolve(stored.ReadColor("backover", 0x80000014));
    m_border = Resolve(stored.ReadColor("bordercolor", 0x80000010));
    // The default is the border colour just resolved, so m_border must be set first. It has no
    // high bit, and Resolve returns it unchanged.
    m_borderMedium = Resolve(stored.ReadColor("bordercolormedium", m_border));
    m_font = base::CreateFontFromSpec(base::FontSpec{}); // "MS Sans Serif" 8.25 points

    RegisterWindowClass(kClassName);
    return CreateWindowFor(kClassName, caption, WS_CHILD | WS_VISIBLE, 0, r.left, r.top,
                           r.right - r.left, r.bottom - r.top, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id))) != nullptr;
}

// Acts only on a change, so moving within the button causes no repaints. TME_LEAVE tracking ends
// after one WM_MOUSELEAVE and is therefore requested anew at each entry.
void FlatButton::SetHover(bool hover) {
    if (hover == m_hover)
        return;
    m_hover = hover;
    if (hover) {
        TRACKMOUSEEVENT tme{};
        tme.cbSize = sizeof tme;
        tme.dwFlags = TME_LEAVE;
        tme.hwndTrack = Hwnd();
        TrackMouseEvent(&tme);
    }
    InvalidateRect(Hwnd(), nullptr, FALSE);
}

void FlatButton::Paint(HDC dc) {
    RECT rc;
    GetClientRect(Hwnd(), &rc);
    base::Brush face(CreateSolidBrush(m_hover ? m_backOver : m_back));
    FillRect(dc, &rc, face.get());
    // Dragging off a held button brings back the normal face but keeps the stronger border,
    // showing that the press is still pending.
    base::Brush border(CreateSolidBrush(m_hover || m_pressed ? m_border : m_borderMedium));
    FrameRect(dc, &rc, border.get());
    wchar_t text[128];
    int n = GetWindowTextW(Hwnd(), text, static_cast<int>(std::size(text)));
    // Moved only after the face and frame are drawn, so just the caption shifts by a pixel, and
    // only while a release would count as a click.
    if (m_pressed && m_hover)
        OffsetRect(&rc, 1, 1);
    base::SelectObjectGuard font(dc, m_font.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawTextW(dc, text, n, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

LRESULT FlatButton::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (PaintMessage(msg, wp, [this](HDC dc) { Paint(dc); }))
        return 0;
    switch (msg) {
    case WM_MOUSEMOVE: {
        RECT rc;
        GetClientRect(Hwnd(), &rc);
        POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        // During a press the capture sends moves from outside as well, so the position has to be
        // tested: a move does not prove that the mouse is over the button.
        SetHover(PtInRect(&rc, pt) != 0);
        return 0;
    }
    case WM_MOUSELEAVE:
        SetHover(false);
        return 0;
    case WM_LBUTTONDOWN:
        m_pressed = true;
        SetCapture(Hwnd());
        InvalidateRect(Hwnd(), nullptr, FALSE);
        return 0;
    case WM_LBUTTONUP:
        if (m_pressed) {
            // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED to this same window.
            // The parent is told last, when the button's own state is settled.
            m_pressed = false;
            ReleaseCapture();
            InvalidateRect(Hwnd(), nullptr, FALSE);
            RECT rc;
            GetClientRect(Hwnd(), &rc);
            POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
            if (PtInRect(&rc, pt))
                SendMessageW(GetParent(Hwnd()), WM_COMMAND,
                             MAKEWPARAM(GetDlgCtrlID(Hwnd()), BN_CLICKED),
                             reinterpret_cast<LPARAM>(Hwnd()));
        }
        return 0;
    case WM_CAPTURECHANGED:
        // If something else takes the capture, the press is dropped and the later release does not
        // click.
        m_pressed = false;
        return 0;
    case WM_SETTEXT: {
        // The default handling stores the new caption first; the repaint then reads it back with
        // GetWindowTextW.
        LRESULT r = DefaultProc(msg, wp, lp);
        InvalidateRect(Hwnd(), nullptr, FALSE);
        return r;
    }
    case WM_GETOBJECT:
        // A zero answer means the request was not handled here, and it goes on to the default
        // handling.
        if (LRESULT answer = m_accessible.Answer(
                wp, lp, [this] { return new base::PushButtonAccessible(Hwnd()); }))
            return answer;
        break;
    case WM_DESTROY:
        // Lets go of the accessible object while the window handle it was built with is still
        // valid.
        m_accessible.Reset();
        break;
    }
    // Pressed by assistive technology: as a click.
    if (msg == base::DefaultActionMessage()) {
        // The message number comes from a function call, so it cannot be a case label. The parent
        // receives exactly what a mouse click sends, and the hover and press flags stay as they
        // are.
        SendMessageW(GetParent(Hwnd()), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(Hwnd()), BN_CLICKED),
                     reinterpret_cast<LPARAM>(Hwnd()));
        return 0;
    }
    return DefaultProc(msg, wp, lp);
}

} // namespace app
