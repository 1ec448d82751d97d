#include "controls/glossbutton/GlossButton.h"

#include <windowsx.h>

#include <optional>
#include <vector>

#include "base/Fonts.h"
#include "base/Screen.h"
#include "base/StoredPicture.h"
#include "base/TextConvert.h"
#include "controls/glossbutton/GlossGeometry.h"
#include "controls/glossbutton/GlossPainters.h"

namespace controls {

using gloss::TranslateColor;

namespace {

// The background of the window that contains the button: its class brush,
// a system colour or a solid brush; none when it has neither.
std::optional<COLORREF> ContainerBackground(HWND parent) {
    if (!parent)
        return std::nullopt;
    auto value = static_cast<ULONG_PTR>(GetClassLongPtrA(parent, GCLP_HBRBACKGROUND));
    if (value == 0)
        return std::nullopt;
    // A class brush may be a system colour index plus one.
    if (value <= COLOR_MENUBAR + 1)
        return GetSysColor(static_cast<int>(value - 1));
    LOGBRUSH lb{};
    if (GetObjectA(reinterpret_cast<HBRUSH>(value), sizeof lb, &lb) && lb.lbStyle == BS_SOLID)
        return lb.lbColor;
    return std::nullopt;
}

base::Region RegionFromRuns(const std::vector<gloss::PixelRun>& runs) {
    if (runs.empty())
        return base::Region(CreateRectRgn(0, 0, 0, 0));
    std::vector<char> data(sizeof(RGNDATAHEADER) + runs.size() * sizeof(RECT));
    auto* header = reinterpret_cast<RGNDATAHEADER*>(data.data());
    auto* rects = reinterpret_cast<RECT*>(data.data() + sizeof(RGNDATAHEADER));
    header->dwSize = sizeof(RGNDATAHEADER);
    header->iType = RDH_RECTANGLES;
    header->nCount = static_cast<DWORD>(runs.size());
    header->nRgnSize = static_cast<DWORD>(runs.size() * sizeof(RECT));
    RECT bounds{runs.front().x0, runs.front().y, runs.front().x1, runs.front().y + 1};
    for (size_t i = 0; i < runs.size(); ++i) {
        rects[i] = RECT{runs[i].x0, runs[i].y, runs[i].x1, runs[i].y + 1};
        UnionRect(&bounds, &bounds, &rects[i]);
    }
    header->rcBound = bounds;
    return base::Region(ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()),
                                        reinterpret_cast<const RGNDATA*>(data.data())));
}

std::int16_t ShiftState(WPARAM keys) {
    std::int16_t shift = 0;
    if (keys & MK_SHIFT)
        shift |= 1;
    if (keys & MK_CONTROL)
        shift |= 2;
    if (GetKeyState(VK_MENU) < 0)
        shift |= 4;
    return shift;
}

std::int16_t KeyboardShiftState() {
    WPARAM keys = 0;
    if (GetKeyState(VK_SHIFT) < 0)
        keys |= MK_SHIFT;
    if (GetKeyState(VK_CONTROL) < 0)
        keys |= MK_CONTROL;
    return ShiftState(keys);
}

std::int16_t ButtonsHeld(WPARAM keys) {
    std::int16_t button = 0;
    if (keys & MK_LBUTTON)
        button |= 1;
    if (keys & MK_RBUTTON)
        button |= 2;
    if (keys & MK_MBUTTON)
        button |= 4;
    return button;
}

} // namespace

ButtonPicture ButtonPicture::FromBitmap(base::Bitmap bitmap) {
    ButtonPicture p;
    p.m_bitmap = std::move(bitmap);
    return p;
}

ButtonPicture ButtonPicture::FromIcon(base::Icon icon) {
    ButtonPicture p;
    p.m_icon = std::move(icon);
    return p;
}

SIZE ButtonPicture::Size() const {
    if (m_bitmap) {
        BITMAP bm{};
        if (GetObjectA(m_bitmap.get(), sizeof bm, &bm))
            return {bm.bmWidth, bm.bmHeight};
    } else if (m_icon) {
        ICONINFO info{};
        if (GetIconInfo(m_icon.get(), &info)) {
            base::Bitmap color(info.hbmColor), mask(info.hbmMask);
            BITMAP bm{};
            if (color && GetObjectA(color.get(), sizeof bm, &bm))
                return {bm.bmWidth, bm.bmHeight};
            // A monochrome icon stacks its AND and XOR masks.
            if (mask && GetObjectA(mask.get(), sizeof bm, &bm))
                return {bm.bmWidth, bm.bmHeight / 2};
        }
    }
    return {0, 0};
}

GlossButton::~GlossButton() {
    // The host may be going away too: nothing is raised or painted from here.
    m_destroying = true;
    m_events = nullptr;
    m_hooks.RemoveAll();
    m_InnerRegion.reset();
    if (Hwnd())
        DestroyWindow(Hwnd());
}

template <typename Init>
bool GlossButton::CreateWith(HWND host, const RECT& rect, int id, GlossButtonEvents* events,
                             bool visible, Init init) {
    WNDCLASSEXW wc{};
    wc.style = CS_DBLCLKS;
    if (!RegisterWindowClass(kClassName, wc))
        return false;
    m_events = events;
    m_hostFont = base::FontSpecOf(reinterpret_cast<HFONT>(SendMessageW(host, WM_GETFONT, 0, 0)));
    if (!CreateWindowFor(kClassName, "", WS_CHILD | WS_TABSTOP | WS_CLIPSIBLINGS, 0, rect.left,
                         rect.top, rect.right - rect.left, rect.bottom - rect.top, host,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id))))
        return false;

    init();
    base::SetWindowTextUtf8(Hwnd(), m_model.Caption());
    m_font = base::CreateFontFromSpec(m_model.Font());
    m_cursor = LoadCursorA(nullptr, m_model.DisplayHand() ? reinterpret_cast<LPCSTR>(IDC_HAND)
                                                          : reinterpret_cast<LPCSTR>(IDC_ARROW));
    MakeImage(); // applies the font and the fore colour to the drawing surface
    SetUpHoverTracking();
    m_model.SetReady();
    m_model.OnResize(); // first show
    if (visible)
        ShowWindow(Hwnd(), SW_SHOWNA);
    return true;
}

bool GlossButton::Create(HWND host, const RECT& rect, int id, const base::PropertyBag& stored,
                         GlossButtonEvents* events, bool visible) {
    return CreateWith(host, rect, id, events, visible, [&] {
        m_model.ReadProperties(stored, m_hostFont);
        const std::vector<std::uint8_t> picture = stored.ReadBytes("Picture");
        if (base::StoredPictureIsBitmap(picture))
            m_Picture = ButtonPicture::FromBitmap(base::LoadStoredBitmap(picture));
        else if (!picture.empty())
            m_Picture = ButtonPicture::FromIcon(base::LoadStoredIcon(picture));
    });
}

bool GlossButton::CreateNew(HWND host, const RECT& rect, int id, std::string_view instanceName,
                            GlossButtonEvents* events, bool visible) {
    // A button placed at run time hovers like a loaded one.
    return CreateWith(host, rect, id, events, visible,
                      [&] { m_model.InitProperties(instanceName); });
}

base::PropertyBag GlossButton::SaveProperties() const {
    base::PropertyBag bag = m_model.WriteProperties(m_hostFont);
    if (m_Picture.bitmap())
        bag.WriteBytes("Picture", base::StoreBitmap(m_Picture.bitmap()));
    else if (m_Picture.icon())
        bag.WriteBytes("Picture", base::StoreIcon(m_Picture.icon(), false));
    return bag;
}

int GlossButton::Id() const {
    return Hwnd() ? GetDlgCtrlID(Hwnd()) : 0;
}

void GlossButton::SetPicture(ButtonPicture picture) {
    m_Picture = std::move(picture);
    m_model.PictureChanged();
}

SIZE GlossButton::ClientSize() const {
    RECT rc{};
    if (Hwnd())
        GetClientRect(Hwnd(), &rc);
    return {rc.right, rc.bottom};
}

void GlossButton::MakeImage() {
    const SIZE size = ClientSize();
    m_imageDC.reset();
    m_image.reset();
    m_imageSize = size;
    if (size.cx <= 0 || size.cy <= 0)
        return;
    BITMAPINFO bi = base::TopDownInfo32(size.cx, size.cy);
    void* bits = nullptr;
    base::WindowDC screen(nullptr);
    m_imageDC.reset(CreateCompatibleDC(screen));
    m_image.reset(CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!m_imageDC || !m_image) {
        m_imageDC.reset();
        m_image.reset();
        return;
    }
    SelectObject(m_imageDC.get(), m_image.get());
    if (m_font)
        SelectObject(m_imageDC.get(), m_font.get());
    SetBkMode(m_imageDC.get(), TRANSPARENT);
    ApplyForeColor();
}

void GlossButton::ShowImage(HDC target) const {
    if (m_imageDC)
        BitBlt(target, 0, 0, m_imageSize.cx, m_imageSize.cy, m_imageDC.get(), 0, 0, SRCCOPY);
}

void GlossButton::SetUpHoverTracking() {
    const PointerTracking tracking = FindPointerTracking();
    m_CanTrack = tracking.available;
    m_TrackUser32 = tracking.user32;
    // Without leave notifications the button never shows the hover look.
    if (!m_CanTrack || !m_hooks.hk_Attach(Hwnd()))
        return;
    m_hooks.AddMsg(Hwnd(), WM_PAINT, kHookBefore);
    m_hooks.AddMsg(Hwnd(), WM_MOUSEMOVE, kHookAfter);
    m_hooks.AddMsg(Hwnd(), WM_MOUSELEAVE, kHookAfter);
}

void GlossButton::BuildWindowShape() {
    if (!Hwnd())
        return;
    const SIZE size = ClientSize();
    m_InnerRegion.reset();
    const auto radius = gloss::ShapeRadius(m_model.Style(), size.cx, size.cy);
    if (!radius) {
        SetWindowRgn(Hwnd(), nullptr, TRUE);
        return;
    }
    m_Radius = *radius;
    base::Region shape = RegionFromRuns(gloss::RoundRectRuns(0, 0, size.cx, size.cy, m_Radius));
    if (shape && SetWindowRgn(Hwnd(), shape.get(), TRUE))
        (void)shape.release(); // the window owns its shape now
    m_InnerRegion = RegionFromRuns(gloss::RoundRectRuns(1, 1, size.cx - 2, size.cy - 2, m_Radius));
}

void GlossButton::PaintState(std::int32_t state) {
    if (m_destroying || !m_imageDC)
        return;
    HDC dc = m_imageDC.get();
    RECT all{0, 0, m_imageSize.cx, m_imageSize.cy};
    FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));

    gloss::FaceInput in;
    in.dc = dc;
    in.w = m_imageSize.cx;
    in.h = m_imageSize.cy;
    in.style = m_model.Style();
    in.state = state;
    in.enabled = m_model.Enabled();
    in.colorButtonUp = TranslateColor(m_model.ColorButtonUp());
    in.colorButtonHover = TranslateColor(m_model.ColorButtonHover());
    in.colorButtonDown = TranslateColor(m_model.ColorButtonDown());
    in.colorBright = TranslateColor(m_model.ColorBright());
    in.borderBrightness = m_model.BorderBrightness();
    in.radius = m_Radius;
    in.innerRegion = m_InnerRegion.get();
    in.background = ContainerBackground(GetParent(Hwnd()));
    gloss::PaintFace(in);
    DrawIconWCaption(state);
}

void GlossButton::DrawIconWCaption(std::int32_t vState) {
    if (!m_imageDC)
        return;
    HDC dc = m_imageDC.get();
    const std::wstring caption = base::Utf8ToWide(m_model.Caption());
    const SIZE picture = m_Picture.Size();
    SIZE text{0, 0};
    if (!caption.empty()) {
        RECT rc{0, 0, 0, 0};
        DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &rc,
                  DT_CALCRECT | DT_SINGLELINE);
        text = {rc.right - rc.left, rc.bottom - rc.top};
    }
    const auto at = gloss::PlaceCaptionAndPicture(m_model.PictureAlignment(), m_imageSize.cx,
                                                  m_imageSize.cy, m_Radius, picture.cx, picture.cy,
                                                  text.cx, text.cy, vState == kStatePressed);
    const bool hover = vState == kStateHover;

    if (!caption.empty()) {
        const COLORREF fore = TranslateColor(m_model.ForeColor());
        SetTextColor(dc, hover && m_model.CaptionHighLite()
                             ? TranslateColor(m_model.CaptionHighLiteColor())
                             : fore);
        const UINT flags = DST_PREFIXTEXT | (m_model.Enabled() ? DSS_NORMAL : DSS_DISABLED);
        DrawStateW(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(caption.c_str()),
                   static_cast<WPARAM>(caption.size()), at.cx, at.cy, 0, 0, flags);
        SetTextColor(dc, fore);
    }
    if (!m_Picture.empty()) {
        UINT flags = m_Picture.icon() ? DST_ICON : DST_BITMAP;
        base::Brush silhouette;
        if (!m_model.Enabled()) {
            flags |= DSS_DISABLED;
        } else if (hover && m_model.IconHighLite()) {
            silhouette.reset(CreateSolidBrush(TranslateColor(m_model.IconHighLiteColor())));
            flags |= DSS_MONO;
        }
        const LPARAM handle = m_Picture.icon() ? reinterpret_cast<LPARAM>(m_Picture.icon())
                                               : reinterpret_cast<LPARAM>(m_Picture.bitmap());
        DrawStateW(dc, silhouette.get(), nullptr, handle, 0, at.px, at.py, picture.cx, picture.cy,
                   flags);
    }
    if (Hwnd() && !m_destroying) {
        InvalidateRect(Hwnd(), nullptr, FALSE);
        UpdateWindow(Hwnd());
    }
}

std::uint32_t GlossButton::BlendColors(std::uint32_t Color1, std::uint32_t Color2,
                                       std::int32_t Percentage) const {
    return gloss::BlendRgb(TranslateColor(Color1), TranslateColor(Color2), Percentage);
}

void GlossButton::GetRGB(std::int32_t& r, std::int32_t& g, std::int32_t& b,
                         std::uint32_t Color) const {
    const auto parts = gloss::SplitRgb(TranslateColor(Color));
    r = parts.r;
    g = parts.g;
    b = parts.b;
}

void GlossButton::ApplyForeColor() {
    if (m_imageDC)
        SetTextColor(m_imageDC.get(), TranslateColor(m_model.ForeColor()));
}

void GlossButton::ApplyFont() {
    base::Font font = base::CreateFontFromSpec(m_model.Font());
    if (!font)
        return;
    // Select the new font before the old one is deleted.
    if (m_imageDC)
        SelectObject(m_imageDC.get(), font.get());
    m_font = std::move(font);
}

void GlossButton::TrackLeave() {
    RequestLeaveNotification({m_CanTrack, m_TrackUser32}, Hwnd());
}

void GlossButton::PropertyChanged(std::string_view name) {
    // The window text follows the caption, for accessibility tools.
    if (name == "Caption" && Hwnd())
        base::SetWindowTextUtf8(Hwnd(), m_model.Caption());
    if (m_events && !m_destroying)
        m_events->PropertyChanged(*this, name);
}

void GlossButton::RaiseEvent(GlossEvent event, const GlossMouse& m) {
    if (m_destroying)
        return;
    if (!m_events) {
        if (event == GlossEvent::Click && Hwnd())
            SendMessageW(GetParent(Hwnd()), WM_COMMAND, MAKEWPARAM(Id(), BN_CLICKED),
                         reinterpret_cast<LPARAM>(Hwnd()));
        return;
    }
    switch (event) {
    case GlossEvent::Click:
        m_events->Click(*this);
        break;
    case GlossEvent::DblClick:
        m_events->DblClick(*this);
        break;
    case GlossEvent::MouseEnter:
        m_events->MouseEnter(*this);
        break;
    case GlossEvent::MouseLeave:
        m_events->MouseLeave(*this);
        break;
    case GlossEvent::MouseMove:
        m_events->MouseMove(*this, m.Button, m.Shift, m.X, m.Y);
        break;
    case GlossEvent::MouseUp:
        m_events->MouseUp(*this, m.Button, m.Shift, m.X, m.Y);
        break;
    case GlossEvent::MouseDown:
        m_events->MouseDown(*this, m.Button, m.Shift, m.X, m.Y);
        break;
    }
}

void GlossButton::HookMessage(bool before, bool& /*handled*/, LRESULT& /*result*/, HWND /*hwnd*/,
                              UINT msg, WPARAM wp, LPARAM lp, LONG_PTR& /*user*/) {
    if (msg == WM_PAINT && before) {
        BuildWindowShape();
    } else if (msg == WM_MOUSEMOVE && !before) {
        const SIZE size = ClientSize();
        m_model.OnHookMouseMove(wp, GET_X_LPARAM(lp), GET_Y_LPARAM(lp), size.cx, size.cy);
    } else if (msg == WM_MOUSELEAVE && !before) {
        m_model.OnHookMouseLeave();
    }
}

GlossMouse GlossButton::MouseArgs(WPARAM keys, LPARAM lp) const {
    GlossMouse m;
    m.Button = ButtonsHeld(keys);
    m.Shift = ShiftState(keys);
    m.X = static_cast<float>(GET_X_LPARAM(lp));
    m.Y = static_cast<float>(GET_Y_LPARAM(lp));
    return m;
}

void GlossButton::OnButtonDown(std::int16_t button, WPARAM wp, LPARAM lp) {
    if (GetFocus() != Hwnd())
        SetFocus(Hwnd());
    // Held like a system button: the release comes here wherever it happens.
    SetCapture(Hwnd());
    ++m_buttonsDown;
    if (button == 1)
        m_leftPressed = true;
    GlossMouse m = MouseArgs(wp, lp);
    m.Button = button;
    m_model.OnMouseDown(m);
}

void GlossButton::OnButtonUp(std::int16_t button, WPARAM wp, LPARAM lp) {
    GlossMouse m = MouseArgs(wp, lp);
    m.Button = button;
    const SIZE size = ClientSize();
    const bool inside = m.X >= 0 && m.X < size.cx && m.Y >= 0 && m.Y < size.cy;
    const bool click = button == 1 && m_leftPressed && inside;
    if (button == 1)
        m_leftPressed = false;
    if (m_buttonsDown > 0)
        --m_buttonsDown;
    if (m_buttonsDown == 0 && GetCapture() == Hwnd())
        ReleaseCapture();
    m_model.OnMouseUp(m);
    if (click)
        m_model.OnClick();
}

LRESULT GlossButton::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (PaintMessage(msg, wp, [this](HDC dc) { ShowImage(dc); }))
        return 0;
    switch (msg) {
    case WM_ERASEBKGND:
        return 1; // the image covers everything
    case WM_SIZE: {
        const SIZE size = ClientSize();
        if (size.cx != m_imageSize.cx || size.cy != m_imageSize.cy) {
            MakeImage();
            if (m_model.Ready())
                m_model.OnResize();
        }
        return 0;
    }
    case WM_SETCURSOR:
        if (LOWORD(lp) == HTCLIENT && m_cursor) {
            SetCursor(m_cursor);
            return TRUE;
        }
        break;
    case WM_LBUTTONDOWN:
        OnButtonDown(1, wp, lp);
        return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        OnButtonDown(2, wp, lp);
        return 0;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        OnButtonDown(4, wp, lp);
        return 0;
    case WM_LBUTTONDBLCLK:
        // The second press of a double-click raises DblClick, not a click.
        if (GetFocus() != Hwnd())
            SetFocus(Hwnd());
        SetCapture(Hwnd());
        ++m_buttonsDown;
        m_leftPressed = false;
        m_model.OnDblClick();
        return 0;
    case WM_LBUTTONUP:
        OnButtonUp(1, wp, lp);
        return 0;
    case WM_RBUTTONUP:
        OnButtonUp(2, wp, lp);
        return 0;
    case WM_MBUTTONUP:
        OnButtonUp(4, wp, lp);
        return 0;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lp) != Hwnd()) {
            m_buttonsDown = 0;
            m_leftPressed = false;
        }
        return 0;
    case WM_MOUSEMOVE: {
        const SIZE size = ClientSize();
        m_model.OnMouseMove(MouseArgs(wp, lp), size.cx, size.cy);
        return 0;
    }
    case WM_KEYDOWN:
        m_model.OnKeyDown(static_cast<int>(wp), KeyboardShiftState());
        return 0;
    case WM_KEYUP:
        m_model.OnKeyUp(static_cast<int>(wp), KeyboardShiftState());
        return 0;
    case WM_SETFOCUS:
        m_model.OnGotFocus();
        return 0;
    case WM_KILLFOCUS:
        m_model.OnLostFocus();
        return 0;
    case WM_GETOBJECT:
        if (LRESULT answer = m_accessible.Answer(wp, lp, [this] {
                return new base::PushButtonAccessible(Hwnd(), [this] { return Checked(); });
            }))
            return answer;
        break;
    case WM_DESTROY:
        m_accessible.Reset();
        break;
    default:
        break;
    }
    // Pressed by assistive technology: as a click.
    if (msg == base::DefaultActionMessage()) {
        m_model.OnClick();
        return 0;
    }
    return DefaultProc(msg, wp, lp);
}

} // namespace controls
