#include "clips/PreviewPane.h"

#include <commctrl.h>

#include "base/Bmp.h"
#include "base/ProgramState.h"
#include "base/Screen.h"

namespace clips {

namespace {

constexpr char kToolTip[] = " Left Click to Open - Right Click to Open with... ";
constexpr COLORREF kLabelColour = RGB(0x40, 0x40, 0x40);
// the picture frame, the frame a picture is fitted into, in twips.
constexpr int kFrameWidth = 2595;
constexpr int kFrameHeight = 1935;

int DibDimension(const PackedDib& dib, bool height) {
    if (dib.size() < sizeof(BITMAPINFOHEADER))
        return 0;
    auto h = reinterpret_cast<const BITMAPINFOHEADER*>(dib.data());
    LONG v = height ? h->biHeight : h->biWidth;
    return v < 0 ? -v : v;
}

} // namespace

// A plain child panel with a background colour and an optional border.
class PreviewPane::Panel : public base::Window {
  public:
    Panel(HWND parent, RECT r, COLORREF background, bool border)
        : m_background(CreateSolidBrush(background)) {
        RegisterWindowClass("StashwickPanel");
        CreateWindowFor("StashwickPanel", "",
                        WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | (border ? WS_BORDER : 0), 0,
                        r.left, r.top, r.right - r.left, r.bottom - r.top, parent);
    }

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override {
        if (msg == WM_ERASEBKGND) {
            RECT rc;
            GetClientRect(Hwnd(), &rc);
            FillRect(reinterpret_cast<HDC>(wp), &rc, m_background.get());
            return 1;
        }
        if (msg == WM_CTLCOLORSTATIC || msg == WM_CTLCOLOREDIT) {
            // TextBox is read-only, which would paint it grey: keep it white.
            SetBkColor(reinterpret_cast<HDC>(wp), GetSysColor(COLOR_WINDOW));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
        }
        return DefaultProc(msg, wp, lp);
    }

  private:
    base::Brush m_background;
};

// Image1: draws a packed DIB, stretched to its size or at its natural size
// from the top-left corner. Clicks open the clip.
class PreviewPane::ImageView : public base::Window {
  public:
    ImageView(HWND parent, PreviewPane& pane) : m_pane(pane) {
        RegisterWindowClass("StashwickImageView");
        RECT r = base::TwipsRect(240, 240, 2100, 1440);
        CreateWindowFor("StashwickImageView", "", WS_CHILD, 0, r.left, r.top, r.right - r.left,
                        r.bottom - r.top, parent);
    }
    void SetPicture(std::shared_ptr<const PackedDib> dib) {
        m_dib = std::move(dib);
        InvalidateRect(Hwnd(), nullptr, TRUE);
    }
    const std::shared_ptr<const PackedDib>& Picture() const { return m_dib; }
    void SetStretch(bool stretch) {
        m_stretch = stretch;
        InvalidateRect(Hwnd(), nullptr, TRUE);
    }

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override {
        if (PaintMessage(msg, wp, [this](HDC dc) { Paint(dc); }))
            return 0;
        switch (msg) {
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
            if (m_pane.m_onOpen)
                m_pane.m_onOpen(msg == WM_RBUTTONUP);
            return 0;
        }
        return DefaultProc(msg, wp, lp);
    }

  private:
    void Paint(HDC dc) {
        auto layout = m_dib ? base::InspectPackedDib(*m_dib) : std::nullopt;
        if (!layout)
            return;
        auto info = reinterpret_cast<const BITMAPINFO*>(m_dib->data());
        size_t offset = layout->pixelOffset;
        int w = layout->width, ht = layout->height < 0 ? -layout->height : layout->height;
        RECT rc;
        GetClientRect(Hwnd(), &rc);
        int dw = m_stretch ? rc.right : w, dh = m_stretch ? rc.bottom : ht;
        SetStretchBltMode(dc, HALFTONE);
        SetBrushOrgEx(dc, 0, 0, nullptr);
        StretchDIBits(dc, 0, 0, dw, dh, 0, 0, w, ht, m_dib->data() + offset, info, DIB_RGB_COLORS,
                      SRCCOPY);
    }

    PreviewPane& m_pane;
    std::shared_ptr<const PackedDib> m_dib;
    bool m_stretch = false;
};

// the information label: centred dark grey text on the window's background.
class PreviewPane::Label : public base::Window {
  public:
    Label(HWND parent, RECT r) {
        RegisterWindowClass("StashwickInfoLabel");
        CreateWindowFor("StashwickInfoLabel", kNothingSelected, WS_CHILD | WS_VISIBLE, 0, r.left,
                        r.top, r.right - r.left, r.bottom - r.top, parent);
    }

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override {
        if (PaintMessage(msg, wp, [this](HDC dc) { Paint(dc); }))
            return 0;
        switch (msg) {
        case WM_SETTEXT: {
            LRESULT r = DefaultProc(msg, wp, lp);
            InvalidateRect(Hwnd(), nullptr, TRUE);
            return r;
        }
        }
        return DefaultProc(msg, wp, lp);
    }

  private:
    void Paint(HDC dc) {
        RECT rc;
        GetClientRect(Hwnd(), &rc);
        FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
        char text[256];
        int n = GetWindowTextA(Hwnd(), text, sizeof text);
        base::SelectObjectGuard font(dc, GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, kLabelColour);
        DrawTextA(dc, text, n, &rc, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
};

PreviewPane::PreviewPane(HWND host, ClipStore& store) : m_store(store) {
    m_panel = std::make_unique<Panel>(host, base::TwipsRect(3000, 480, 2775, 4155),
                                      GetSysColor(COLOR_WINDOW), true);
    m_pictureFrame = std::make_unique<Panel>(m_panel->Hwnd(),
                                             base::TwipsRect(60, 120, kFrameWidth, kFrameHeight),
                                             GetSysColor(COLOR_WINDOW), false);
    ShowWindow(m_pictureFrame->Hwnd(), SW_HIDE);
    m_pictureView = std::make_unique<ImageView>(m_pictureFrame->Hwnd(), *this);
    RECT t = base::TwipsRect(60, 60, 2655, 3975);
    m_textBox = CreateWindowExA(0, "EDIT", "",
                                WS_CHILD | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
                                t.left, t.top, t.right - t.left, t.bottom - t.top, m_panel->Hwnd(),
                                nullptr, GetModuleHandleA(nullptr), nullptr);
    SendMessageA(m_textBox, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                 FALSE);
    // No length limit: the preview shows the whole clip.
    SendMessageA(m_textBox, EM_SETLIMITTEXT, 0, 0);
    SetWindowSubclass(m_textBox, TextClickProc, 1, reinterpret_cast<DWORD_PTR>(this));
    m_infoLabel = std::make_unique<Label>(host, base::TwipsRect(3000, 4680, 2715, 255));

    m_tooltip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                                0, 0, 0, 0, host, nullptr, GetModuleHandleA(nullptr), nullptr);
    for (HWND tool : {m_textBox, m_pictureView->Hwnd()}) {
        TOOLINFOA ti{};
        ti.cbSize = sizeof ti;
        ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        ti.hwnd = host;
        ti.uId = reinterpret_cast<UINT_PTR>(tool);
        ti.lpszText = const_cast<char*>(kToolTip);
        SendMessageA(m_tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
    }
}

PreviewPane::~PreviewPane() {
    if (IsWindow(m_textBox))
        RemoveWindowSubclass(m_textBox, TextClickProc, 1);
    if (IsWindow(m_tooltip))
        DestroyWindow(m_tooltip);
}

LRESULT CALLBACK PreviewPane::TextClickProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                            DWORD_PTR data) {
    auto* self = reinterpret_cast<PreviewPane*>(data);
    if ((msg == WM_LBUTTONUP || msg == WM_RBUTTONUP) && self->m_onOpen) {
        LRESULT r = DefSubclassProc(hwnd, msg, wp, lp);
        self->m_onOpen(msg == WM_RBUTTONUP);
        return r;
    }
    return DefSubclassProc(hwnd, msg, wp, lp);
}

HWND PreviewPane::PaneWindow() const {
    return m_panel->Hwnd();
}
HWND PreviewPane::LabelWindow() const {
    return m_infoLabel->Hwnd();
}
HWND PreviewPane::ImageWindow() const {
    return m_pictureView->Hwnd();
}
bool PreviewPane::PictureVisible() const {
    return IsWindowVisible(m_pictureFrame->Hwnd()) != 0;
}
bool PreviewPane::ImageVisible() const {
    return IsWindowVisible(m_pictureView->Hwnd()) != 0;
}

std::string PreviewPane::ShownText() const {
    int n = GetWindowTextLengthA(m_textBox);
    std::string s(static_cast<size_t>(n) + 1, '\0');
    s.resize(static_cast<size_t>(GetWindowTextA(m_textBox, s.data(), n + 1)));
    return s;
}

std::string PreviewPane::LabelText() const {
    char text[256];
    return std::string(text, static_cast<size_t>(GetWindowTextA(LabelWindow(), text, sizeof text)));
}

void PreviewPane::ShowNothing(const char* label) {
    ShowWindow(m_textBox, SW_HIDE);
    ShowWindow(m_pictureFrame->Hwnd(), SW_HIDE);
    SetWindowTextA(LabelWindow(), label);
}

void PreviewPane::ShowClip(int position) {
    auto ref = m_store.At(position);
    if (!ref)
        return;
    int count = m_store.Count();
    if (ref->kind == ClipKind::Picture) {
        auto dib = m_store.Picture(position);
        if (!dib)
            return;
        m_pictureView->SetPicture(std::move(dib));
        FitPicture();
        ShowWindow(m_pictureFrame->Hwnd(), SW_SHOW);
        ShowWindow(m_textBox, SW_HIDE);
        SetWindowTextA(LabelWindow(), PreviewLabel(ref->kind, false, position, count).c_str());
        return;
    }
    std::string text = m_store.Text(position);
    SetWindowTextA(m_textBox, text.c_str());
    ShowWindow(m_pictureFrame->Hwnd(), SW_HIDE);
    ShowWindow(m_textBox, SW_SHOW);
    // The test reads what TextBox shows, as the label names what the user sees.
    bool web = ref->kind != ClipKind::FileList && IsWebAddress(ShownText());
    SetWindowTextA(LabelWindow(), PreviewLabel(ref->kind, web, position, count).c_str());
}

void PreviewPane::FitPicture() {
    base::FlagGuard suppress(base::gState.SuppressCapture);
    HWND image = m_pictureView->Hwnd();
    ShowWindow(image, SW_HIDE);
    m_pictureView->SetStretch(false);
    const auto& dib = m_pictureView->Picture();
    int pw = dib ? DibDimension(*dib, false) : 0, ph = dib ? DibDimension(*dib, true) : 0;
    if (pw == 0 || ph == 0)
        return;

    m_placement = FitImage(kFrameWidth, kFrameHeight, PixelsToHimetric(pw, base::ScreenDpiX()),
                           PixelsToHimetric(ph, base::ScreenDpiY()));
    m_pictureView->SetStretch(m_placement.stretch);
    RECT r =
        base::TwipsRect(static_cast<int>(m_placement.left), static_cast<int>(m_placement.top),
                        static_cast<int>(m_placement.width), static_cast<int>(m_placement.height));
    SetWindowPos(image, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(image, SW_SHOW);
}

} // namespace clips
