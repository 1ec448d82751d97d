/*
 * Shows the selected clip as a picture or as text, with a label under it. ShowClip only notes a
 * position and posts a message to the text view, whose handler calls ShowClipNow; that fills one
 * of the two views, hides the other and sets the label. Pictures are measured and placed by
 * FitPicture, while text is cut to a prefix, wrapped into lines and painted from the first visible
 * row. A click on either view goes to the pane's m_onOpen callback, with true for the right
 * button.
 */
#include "clips/PreviewPane.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <cwchar>
#include <iterator>
#include <utility>

#include "base/Bmp.h"
#include "base/Fonts.h"
#include "base/Screen.h"
#include "base/TextConvert.h"
#include "clips/PreviewText.h"

namespace clips {

namespace {

constexpr wchar_t kToolTip[] = L" Left Click to Open - Right Click to Open with... ";
constexpr COLORREF kLabelColour = RGB(0x40, 0x40, 0x40);
// the picture frame, the frame a picture is fitted into, in twips.
constexpr int kFrameWidth = 2595;
// At 96 dpi a pixel is 15 twips, which makes the frame 173 by 129 pixels.
constexpr int kFrameHeight = 1935;
// Handled by the text view on the pane's behalf; it carries no position, because the handler takes
// the latest one from m_pendingPosition.
constexpr UINT kShowPendingMessage = WM_APP + 2;
constexpr int kTextMargin = 2; // pixels between the text and the view's edges

// Width or height in pixels, without the sign: a top-down DIB stores its height as negative, so
// -600 gives 600. Data too short for the header gives 0, which FitPicture takes as "nothing to
// place".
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
    // The brush is made before the window, so it is there for the first WM_ERASEBKGND.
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
            // A system brush, which must not be deleted, unlike m_background.
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
        }
        return DefaultProc(msg, wp, lp);
    }

  private:
    base::Brush m_background;
};

// The picture view: draws a packed DIB, stretched to its size or at its natural size
// from the top-left corner. Clicks open the clip.
class PreviewPane::ImageView : public base::Window {
  public:
    // Created hidden and at a provisional place; FitPicture moves it and shows it once a picture
    // has been measured.
    ImageView(HWND parent, PreviewPane& pane) : m_pane(pane) {
        RegisterWindowClass("StashwickImageView");
        RECT r = base::TwipsRect(240, 240, 2100, 1440);
        CreateWindowFor("StashwickImageView", "", WS_CHILD, 0, r.left, r.top, r.right - r.left,
                        r.bottom - r.top, parent);
    }
    // Shares ownership of the DIB, so the pixels stay alive for later paints whatever becomes of
    // the caller's pointer.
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
        // Data whose layout can't be read leaves the view blank; the sizes and the pixel offset
        // used below come from this check.
        auto layout = m_dib ? base::InspectPackedDib(*m_dib) : std::nullopt;
        if (!layout)
            return;
        auto info = reinterpret_cast<const BITMAPINFO*>(m_dib->data());
        size_t offset = layout->pixelOffset;
        int w = layout->width, ht = layout->height < 0 ? -layout->height : layout->height;
        RECT rc;
        GetClientRect(Hwnd(), &rc);
        // At natural size the parts beyond the client area are simply clipped.
        int dw = m_stretch ? rc.right : w, dh = m_stretch ? rc.bottom : ht;
        // HALFTONE averages pixels when shrinking. Windows asks for the brush origin to be set
        // again after choosing this mode, or the brush may be misaligned.
        SetStretchBltMode(dc, HALFTONE);
        SetBrushOrgEx(dc, 0, 0, nullptr);
        StretchDIBits(dc, 0, 0, dw, dh, 0, 0, w, ht, m_dib->data() + offset, info, DIB_RGB_COLORS,
                      SRCCOPY);
    }

    PreviewPane& m_pane;
    std::shared_ptr<const PackedDib> m_dib;
    bool m_stretch = false;
};

// TextBox: the shown part of a clip's text, laid out by PreviewText's own
// wrapping and drawn a screen at a time, so that what it costs does not grow
// with the length of a line. Scrolls by its bar and the wheel; clicks open
// the clip.
class PreviewPane::TextView : public base::Window {
  public:
    TextView(HWND parent, RECT r, PreviewPane& pane) : m_pane(pane) {
        RegisterWindowClass("StashwickPreviewText");
        CreateWindowFor("StashwickPreviewText", "", WS_CHILD | WS_VSCROLL, 0, r.left, r.top,
                        r.right - r.left, r.bottom - r.top, parent);
        // -1 means "not measured yet"; CharWidth fills the table as characters turn up.
        m_widths.fill(-1);
    }

    // Shows the first kPreviewTextBytes of `text`, and the note when there
    // is more.
    void SetText(const std::string& text) {
        std::size_t shown = Utf8PrefixLength(text, kPreviewTextBytes);
        // The same prefix is kept twice: as UTF-8 for ShownText, and as UTF-16 for wrapping,
        // painting and WM_GETTEXT.
        m_shown.assign(text, 0, shown);
        m_text = base::Utf8ToWide(std::string_view(text.data(), shown));
        std::string note = shown < text.size() ? ClipGoesOnNote(text.size()) : std::string();
        m_note = base::Utf8ToWide(note);
        // Must follow each change of m_text or m_note: m_lines holds positions in m_text, and the
        // row count depends on whether there is a note.
        Layout();
    }
    const std::string& Shown() const { return m_shown; }

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override {
        if (PaintMessage(msg, wp, [this](HDC dc) { Paint(dc); }))
            return 0;
        switch (msg) {
        case WM_ERASEBKGND:
            return 1; // Paint fills everything
        case WM_SIZE:
            Layout();
            return 0;
        case WM_VSCROLL:
            Scroll(LOWORD(wp));
            return 0;
        case WM_MOUSEWHEEL:
            // Three rows a notch, and a positive delta means up: 240 moves the view six rows
            // towards the start.
            ScrollTo(m_top - GET_WHEEL_DELTA_WPARAM(wp) / WHEEL_DELTA * 3);
            return 0;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
            if (m_pane.m_onOpen)
                m_pane.m_onOpen(msg == WM_RBUTTONUP);
            return 0;
        // The window's text, for whoever reads it (tests, screen readers), is
        // the shown text itself, every character of it; the system converts
        // it for a reader that asks in ANSI.
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(m_text.size());
        case WM_GETTEXT: {
            // No room even for the closing NUL, so the buffer is left alone.
            if (wp == 0)
                return 0;
            // The size in wp includes the NUL: with room for 10, nine units are copied, or eight
            // when the ninth would be the first half of a pair.
            std::size_t n = std::min<std::size_t>(m_text.size(), wp - 1);
            // A surrogate pair is not cut in half.
            if (n > 0 && n < m_text.size() && IS_HIGH_SURROGATE(m_text[n - 1]))
                --n;
            std::wmemcpy(reinterpret_cast<wchar_t*>(lp), m_text.data(), n);
            reinterpret_cast<wchar_t*>(lp)[n] = L'\0';
            return static_cast<LRESULT>(n);
        }
        case kShowPendingMessage:
            // The request is cleared before it is run, so a ShowClip made meanwhile posts a
            // message of its own. An empty one, as after ShowNothing, makes this message do
            // nothing.
            if (auto position = std::exchange(m_pane.m_pendingPosition, std::nullopt))
                m_pane.ShowClipNow(*position);
            return 0;
        }
        return DefaultProc(msg, wp, lp);
    }

  private:
    HFONT Font() const { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

    int TextWidth() const {
        RECT rc;
        GetClientRect(Hwnd(), &rc);
        // At least 1, so that wrapping has a positive width even when the client area is empty.
        return std::max<int>(1, rc.right - 2 * kTextMargin);
    }
    int VisibleRows() const {
        RECT rc;
        GetClientRect(Hwnd(), &rc);
        // Counts whole rows only: 265 pixels at 13 a row give 20. The minimum of 1 keeps paging
        // moving in a very low view.
        return std::max(1, static_cast<int>(rc.bottom) / m_lineHeight);
    }
    // Lines of text and, under them, an empty line and the note.
    int TotalRows() const { return static_cast<int>(m_lines.size()) + (m_note.empty() ? 0 : 2); }

    // Widths come from the font a block of 256 characters at a time: one
    // call to the system per block, not per character.
    int CharWidth(HDC dc, char16_t c) {
        // Eight average characters, the default tab size of the DT_EXPANDTABS that Paint draws
        // with.
        if (c == u'\t')
            return 8 * m_averageWidth;
        if (m_widths[c] < 0) {
            // The block is the character with its low byte cleared: 0x0416 gives 0x0400, and
            // widths up to 0x04FF are stored together.
            UINT first = c & ~0xFFu;
            std::array<INT, 256> block{};
            // After a failed call the average stands in, so the same block isn't asked for again
            // at each character.
            if (!GetCharWidth32W(dc, first, first + 255, block.data()))
                block.fill(m_averageWidth);
            // The clamp fits the value into 16 bits and keeps it from being negative, which would
            // read as not measured.
            for (UINT i = 0; i < 256; ++i)
                m_widths[first + i] = static_cast<std::int16_t>(std::clamp(block[i], 0, 0x7FFF));
        }
        return m_widths[c];
    }

    void Layout() {
        base::WindowDC dc(Hwnd());
        // The font has to be in the DC before the metrics and the character widths are asked for,
        // since both describe the selected font.
        base::SelectObjectGuard font(dc, Font());
        TEXTMETRICW tm{};
        GetTextMetricsW(dc, &tm);
        m_lineHeight = std::max(1, static_cast<int>(tm.tmHeight));
        m_averageWidth = std::max(1, static_cast<int>(tm.tmAveCharWidth));
        // wchar_t has 16 bits on Windows, so the same units can be viewed as char16_t without a
        // copy.
        std::u16string_view text(reinterpret_cast<const char16_t*>(m_text.data()), m_text.size());
        m_lines = WrapText(text, TextWidth(), [&](char16_t c) { return CharWidth(dc, c); });
        m_top = 0;
        // Comes after the lines and m_top are set: the bar may appear or vanish here, which
        // changes the client width and sends WM_SIZE, and so runs Layout again from inside this
        // call.
        UpdateScrollBar();
        InvalidateRect(Hwnd(), nullptr, FALSE);
    }

    void UpdateScrollBar() {
        SCROLLINFO si{};
        si.cbSize = sizeof si;
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        // The last row, inclusive. With 50 rows and 20 visible, Windows lets the thumb reach 49 -
        // 20 + 1 = 30, the same limit that ScrollTo clamps to. When everything fits, the bar is
        // hidden.
        si.nMax = TotalRows() - 1;
        si.nPage = static_cast<UINT>(VisibleRows());
        si.nPos = m_top;
        SetScrollInfo(Hwnd(), SB_VERT, &si, TRUE);
    }

    void Scroll(int code) {
        SCROLLINFO si{};
        si.cbSize = sizeof si;
        // The thumb's position is asked for because the scroll message itself carries only 16 bits
        // of it.
        si.fMask = SIF_TRACKPOS;
        GetScrollInfo(Hwnd(), SB_VERT, &si);
        int page = VisibleRows();
        switch (code) {
        case SB_LINEUP:
            ScrollTo(m_top - 1);
            break;
        case SB_LINEDOWN:
            ScrollTo(m_top + 1);
            break;
        case SB_PAGEUP:
            ScrollTo(m_top - page);
            break;
        case SB_PAGEDOWN:
            ScrollTo(m_top + page);
            break;
        case SB_TOP:
            ScrollTo(0);
            break;
        case SB_BOTTOM:
            // Deliberately past the end; ScrollTo brings it back to the last full page.
            ScrollTo(TotalRows());
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            ScrollTo(si.nTrackPos);
            break;
        }
    }

    void ScrollTo(int top) {
        // The inner max covers a text shorter than the view, where the difference is negative and
        // the only valid top is 0.
        top = std::clamp(top, 0, std::max(0, TotalRows() - VisibleRows()));
        if (top == m_top)
            return;
        m_top = top;
        UpdateScrollBar();
        InvalidateRect(Hwnd(), nullptr, FALSE);
    }

    void Paint(HDC dc) {
        RECT rc;
        GetClientRect(Hwnd(), &rc);
        FillRect(dc, &rc, GetSysColorBrush(COLOR_WINDOW));
        base::SelectObjectGuard font(dc, Font());
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        const UINT format = DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS;
        int y = 0, rows = static_cast<int>(m_lines.size());
        // Starts at the first visible row and stops below the window, so a paint costs no more for
        // a long clip. A row cut by the bottom edge is still drawn.
        for (int row = m_top; row < rows && y < rc.bottom; ++row, y += m_lineHeight) {
            const DisplayLine& line = m_lines[static_cast<std::size_t>(row)];
            RECT r{kTextMargin, y, rc.right - kTextMargin, y + m_lineHeight};
            const std::wstring_view shown(m_text.data() + line.start, line.length);
            // Chosen line by line, so one line that needs the fallback font doesn't change the
            // others.
            base::SelectObjectGuard lineFont(dc,
                                             base::TextFont(dc, Font(), m_fallback.get(), shown));
            DrawTextW(dc, shown.data(), static_cast<int>(shown.size()), &r, format);
        }
        if (!m_note.empty() && y < rc.bottom) {
            // Here y is just below the last text row, and one row is left empty before the note.
            // Only when that empty row is itself scrolled away, as with 50 lines and m_top at 51,
            // does the note start at y.
            RECT r{kTextMargin, y + (m_top <= rows ? m_lineHeight : 0), rc.right - kTextMargin,
                   rc.bottom};
            SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
            DrawTextW(dc, m_note.c_str(), static_cast<int>(m_note.size()), &r,
                      DT_WORDBREAK | DT_NOPREFIX);
        }
    }

    PreviewPane& m_pane;
    // For a line with characters the stock font lacks.
    base::Font m_fallback = base::CreateFallbackFont(
        base::FontSpecOf(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))));
    std::string m_shown;
    std::wstring m_text, m_note;
    std::vector<DisplayLine> m_lines;
    // One entry for each UTF-16 unit, so a lookup can't leave the table. It takes 128 KB inside
    // the object, which is why a TextView belongs on the heap.
    std::array<std::int16_t, 0x10000> m_widths;
    // m_top is the index of the first visible row; the two sizes are placeholders until Layout
    // measures the font.
    int m_lineHeight = 16, m_averageWidth = 6, m_top = 0;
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
            // The default handling stores the text first, then the repaint is asked for, since
            // Paint reads it back from the window.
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
        // Room for 255 characters and the NUL; a longer label is shown cut.
        wchar_t text[256];
        int n = GetWindowTextW(Hwnd(), text, static_cast<int>(std::size(text)));
        const auto stock = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
        // Made on the first paint and kept for the later ones.
        if (!m_fallback)
            m_fallback = base::CreateFallbackFont(base::FontSpecOf(stock));
        base::SelectObjectGuard font(
            dc, base::TextFont(dc, stock, m_fallback.get(),
                               std::wstring_view(text, static_cast<std::size_t>(std::max(n, 0)))));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, kLabelColour);
        DrawTextW(dc, text, n, &rc, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    }

    base::Font m_fallback;
};

PreviewPane::PreviewPane(HWND host, ClipStore& store, ClipboardMonitor& monitor)
    : m_store(store), m_monitor(monitor) {
    // Parents come before children: the frame and the text view need the panel's handle, and the
    // picture view needs the frame's.
    m_panel = std::make_unique<Panel>(host, base::TwipsRect(3000, 480, 2775, 4155),
                                      GetSysColor(COLOR_WINDOW), true);
    m_pictureFrame = std::make_unique<Panel>(m_panel->Hwnd(),
                                             base::TwipsRect(60, 120, kFrameWidth, kFrameHeight),
                                             GetSysColor(COLOR_WINDOW), false);
    ShowWindow(m_pictureFrame->Hwnd(), SW_HIDE);
    m_pictureView = std::make_unique<ImageView>(m_pictureFrame->Hwnd(), *this);
    m_textView =
        std::make_unique<TextView>(m_panel->Hwnd(), base::TwipsRect(60, 60, 2655, 3975), *this);
    m_textBox = m_textView->Hwnd();
    m_infoLabel = std::make_unique<Label>(host, base::TwipsRect(3000, 4680, 2715, 255));

    m_tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                                0, 0, 0, 0, host, nullptr, GetModuleHandleW(nullptr), nullptr);
    for (HWND tool : {m_textBox, m_pictureView->Hwnd()}) {
        TOOLINFOW ti{};
        ti.cbSize = sizeof ti;
        // The tool is named by its window handle, and the tooltip subclasses that window to see
        // its mouse messages, so the views need not pass them on.
        ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        ti.hwnd = host;
        ti.uId = reinterpret_cast<UINT_PTR>(tool);
        ti.lpszText = const_cast<wchar_t*>(kToolTip);
        SendMessageW(m_tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    }
}

PreviewPane::~PreviewPane() {
    // The tooltip is owned by the host window and goes with it, so it may already be gone when the
    // pane is destroyed.
    if (IsWindow(m_tooltip))
        DestroyWindow(m_tooltip);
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
    // IsWindowVisible also looks at the parents, so this is false while the host is hidden.
    return IsWindowVisible(m_pictureFrame->Hwnd()) != 0;
}
bool PreviewPane::ImageVisible() const {
    return IsWindowVisible(m_pictureView->Hwnd()) != 0;
}

std::string PreviewPane::ShownText() const {
    return m_textView->Shown();
}

std::string PreviewPane::LabelText() const {
    return base::WindowTextUtf8(LabelWindow());
}

void PreviewPane::ShowNothing(const char* label) {
    // Drops a request still waiting, which would otherwise bring a clip back after the pane was
    // cleared.
    m_pendingPosition.reset();
    ShowWindow(m_textBox, SW_HIDE);
    ShowWindow(m_pictureFrame->Hwnd(), SW_HIDE);
    base::SetWindowTextUtf8(LabelWindow(), label);
}

void PreviewPane::ShowClip(int position) {
    // One message however many requests come before it runs.
    bool posted = m_pendingPosition.has_value();
    m_pendingPosition = position;
    // When the message can't be posted the clip is shown at once, and the request is cleared so
    // that the next one doesn't count on a message that never comes.
    if (!posted && !PostMessageW(m_textBox, kShowPendingMessage, 0, 0))
        ShowClipNow(*std::exchange(m_pendingPosition, std::nullopt));
}

void PreviewPane::ShowClipNow(int position) {
    // The position may have become stale while the message waited; the pane then keeps what it
    // shows.
    auto ref = m_store.At(position);
    if (!ref)
        return;
    int count = m_store.Count();
    if (ref->kind == ClipKind::Picture) {
        auto dib = m_store.Picture(position);
        if (!dib)
            return;
        m_pictureView->SetPicture(std::move(dib));
        // Needs the new picture already set, as it measures the one the view holds; the frame is
        // shown only after the view is in place.
        FitPicture();
        ShowWindow(m_pictureFrame->Hwnd(), SW_SHOW);
        ShowWindow(m_textBox, SW_HIDE);
        base::SetWindowTextUtf8(LabelWindow(), PreviewLabel(ref->kind, false, position, count));
        return;
    }
    // A text clip's own string, not a copy: it may be tens of megabytes.
    if (const std::string* text = m_store.TextHolder(position))
        m_textView->SetText(*text);
    else
        m_textView->SetText(m_store.Text(position));
    ShowWindow(m_pictureFrame->Hwnd(), SW_HIDE);
    ShowWindow(m_textBox, SW_SHOW);
    // The test reads what TextBox shows, as the label names what the user sees.
    bool web = ref->kind != ClipKind::FileList && IsWebAddress(ShownText());
    base::SetWindowTextUtf8(LabelWindow(), PreviewLabel(ref->kind, web, position, count));
}

void PreviewPane::FitPicture() {
    // Named so that it lasts to the end of the function; a temporary would end on this line.
    auto suppress = m_monitor.Suppress();
    HWND image = m_pictureView->Hwnd();
    ShowWindow(image, SW_HIDE);
    m_pictureView->SetStretch(false);
    const auto& dib = m_pictureView->Picture();
    // With no usable size the view stays hidden, as the line above has left it.
    int pw = dib ? DibDimension(*dib, false) : 0, ph = dib ? DibDimension(*dib, true) : 0;
    if (pw == 0 || ph == 0)
        return;

    // The frame is in twips, the picture in hundredths of a millimetre: 96 pixels at 96 dpi are
    // one inch, or 2540. The placement is in twips and becomes pixels below.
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
