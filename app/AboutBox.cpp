/*
 * Builds a box of fixed size from child windows laid out by one table, and turns a click on a
 * child into opening its web address. The child reports the click with WM_COMMAND; the box maps
 * the control id back to a table row, hands that row's address to the opener and closes unless the
 * opener reports failure. The box owns the banner and the fonts while the children hold bare
 * handles to them, so these must exist before the children do. In modal use the owner is disabled,
 * and it is restored before the box's window is destroyed.
 */
#include "app/AboutBox.h"

#include "base/MessagePump.h"

#include <commctrl.h>
#include <shellapi.h>

#include "app/ProductLinks.h"
#include "app/resource.h"
#include "base/Fonts.h"
#include "base/ModalPause.h"
#include "base/Screen.h"
#include "base/TextConvert.h"
#include "clips/ClipboardMonitor.h"

namespace app {

namespace {

constexpr int kWidthTwips = 6060; // outer size, frame and caption included
constexpr int kHeightTwips = 4005;
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_TOOLWINDOW;

constexpr int kBannerWidth = 413;
constexpr int kBannerHeight = 289;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kLinkBlue = RGB(0, 0, 255);
constexpr int kFirstElementId = 100;

enum class Look { Picture, Bold, Plain, Link };

struct ElementSpec {
    int left, top, width, height; // twips
    Look look;
    const char* text;
    const char* address;
};

// The row order matters three times: it must match AboutBox::Element, it gives the control ids,
// and it sets the stacking. The banner starts 840 twips above the client area; at 96 DPI (15 twips
// to a pixel) it is 413 x 257 pixels with the top 56 cut off.
constexpr ElementSpec kElements[AboutBox::kElementCount] = {
    {0, -840, 6195, 3855, Look::Picture, nullptr, kMakerSite},
    {720, 2400, 4455, 255, Look::Bold, kCompanyName, kMakerSite},
    {840, 2640, 4455, 375, Look::Plain, kSlogan, kMakerSite},
    {840, 2880, 4455, 375, Look::Link, kMakerSite, kMakerSite},
    {840, 3240, 4455, 375, Look::Link, kProductSite, kProductSite},
    {840, 3600, 4455, 375, Look::Link, "Want to customize it YOUR WAY?", kCustomisePage},
};

// Weight only chooses between regular and bold: FW_NORMAL (400) gives regular, FW_BOLD (700) or
// more gives bold.
base::Font MakeFont(int weight, bool underline) {
    base::FontSpec spec; // "MS Sans Serif" 8.25 points
    spec.bold = weight >= FW_BOLD;
    spec.underline = underline;
    return base::CreateDisplayFont(spec);
}

} // namespace

// One element of the box: the banner or a label. It paints itself and tells
// the box of a click (a press and a release over it) with WM_COMMAND.
class AboutElement : public base::Window {
  public:
    static constexpr char kClassName[] = "StashwickAboutElement";

    // A null text, as the banner's row has, becomes an empty string, because a std::string must
    // not be built from a null pointer.
    AboutElement(Look look, const char* text, HFONT font, HBITMAP picture)
        : m_look(look), m_text(text ? text : ""), m_font(font), m_picture(picture) {}

    bool Create(HWND box, int id, const RECT& r) {
        WNDCLASSEXW wc{};
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        if (!RegisterWindowClass(kClassName, wc))
            return false;
        // WS_CLIPSIBLINGS keeps an element from painting over those stacked above it. For a child
        // window the menu argument carries the control id, which comes back in WM_COMMAND.
        return CreateWindowFor(kClassName, m_text.c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                               0, r.left, r.top, r.right - r.left, r.bottom - r.top, box,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id))) != nullptr;
    }

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override {
        switch (msg) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(Hwnd(), &ps);
            Paint(dc);
            EndPaint(Hwnd(), &ps);
            return 0;
        }
        case WM_PRINTCLIENT:
            Paint(reinterpret_cast<HDC>(wp));
            return 0;
        case WM_ERASEBKGND:
            return 1; // Paint fills the whole element
        case WM_LBUTTONDOWN:
            m_pressed = true;
            SetCapture(Hwnd());
            return 0;
        case WM_LBUTTONUP:
            OnButtonUp(lp);
            return 0;
        // Losing the capture cancels the press, so a later release over the element is not taken
        // for a click.
        case WM_CAPTURECHANGED:
            m_pressed = false;
            return 0;
        }
        return DefaultProc(msg, wp, lp);
    }

  private:
    // Only a release that follows a press on this element counts. The flag is cleared before
    // ReleaseCapture, which itself sends WM_CAPTURECHANGED back to this window.
    void OnButtonUp(LPARAM lp) {
        if (!m_pressed)
            return;
        m_pressed = false;
        RECT rc;
        GetClientRect(Hwnd(), &rc);
        // The capture delivers releases outside the element too, where coordinates can be
        // negative: the cast to short turns 0xFFFB into -5 instead of 65531, so a release left of
        // or above the element is seen as outside.
        const POINT pt{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
        const bool over = PtInRect(&rc, pt) != FALSE;
        ReleaseCapture();
        if (!over)
            return;
        // The box may destroy this window while handling the click: nothing
        // here touches the window after the call.
        HWND box = GetParent(Hwnd());
        const int id = GetDlgCtrlID(Hwnd());
        SendMessageW(box, WM_COMMAND, MAKEWPARAM(id, STN_CLICKED),
                     reinterpret_cast<LPARAM>(Hwnd()));
    }

    // Serves both WM_PAINT and WM_PRINTCLIENT. The white fill comes first because background
    // erasing is suppressed; without a banner bitmap the picture element stays plain white.
    void Paint(HDC dc) {
        RECT rc;
        GetClientRect(Hwnd(), &rc);
        FillRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        if (m_look == Look::Picture) {
            if (!m_picture)
                return;
            base::MemoryDC src(CreateCompatibleDC(dc));
            base::SelectObjectGuard pic(src.get(), m_picture);
            const int oldMode = SetStretchBltMode(dc, HALFTONE);
            // HALFTONE stretching uses a brush, and Windows asks for the brush origin to be set
            // again after choosing that mode, or the pattern may be misaligned.
            SetBrushOrgEx(dc, 0, 0, nullptr);
            StretchBlt(dc, 0, 0, rc.right, rc.bottom, src.get(), 0, 0, kBannerWidth, kBannerHeight,
                       SRCCOPY);
            // With WM_PRINTCLIENT the device context belongs to the sender, so the stretch mode is
            // put back.
            SetStretchBltMode(dc, oldMode);
            return;
        }
        const std::wstring text = base::Utf8ToWide(m_text);
        // A name or slogan in another script falls back to a font that has
        // its characters.
        if (!m_fallback)
            m_fallback = base::CreateFallbackFont(base::FontSpecOf(m_font));
        base::SelectObjectGuard font(dc, base::TextFont(dc, m_font, m_fallback.get(), text));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, m_look == Look::Link ? kLinkBlue : RGB(0, 0, 0));
        // DT_NOPREFIX shows an ampersand in a name or address as it is, instead of underlining the
        // next character.
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rc,
                  DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    }

    Look m_look;
    std::string m_text;
    HFONT m_font; // owned by the box
    base::Font m_fallback;
    HBITMAP m_picture; // owned by the box
    bool m_pressed = false;
};

bool OpenInBrowser(const char* address) {
    ShellExecuteW(nullptr, nullptr, base::Utf8ToWide(address).c_str(), nullptr, nullptr,
                  SW_SHOWNORMAL);
    return true;
}

AboutBox::AboutBox(UrlOpener opener) : m_opener(std::move(opener)) {}

// Covers a box that is still open when the object goes. The window is destroyed here, while the
// fonts, the banner and the elements that its children use are still alive.
AboutBox::~AboutBox() {
    m_disabledOwner.Restore();
    if (Hwnd())
        DestroyWindow(Hwnd());
}

RECT AboutBox::ElementPlace(Element e) {
    const ElementSpec& s = kElements[e];
    return base::TwipsRect(s.left, s.top, s.width, s.height);
}

const char* AboutBox::ElementAddress(Element e) {
    return kElements[e].address;
}

// Null until CreateElements has filled the slot. The argument indexes the array unchecked, so
// kElementCount itself must not be passed.
HWND AboutBox::ElementWindow(Element e) const {
    return m_elements[e] ? m_elements[e]->Hwnd() : nullptr;
}

// Draws into a 24-bit DIB section held in memory, so no window is needed. If the bitmap cannot be
// made the result is empty, and the box still opens with a white area in place of the banner.
base::Bitmap AboutBox::CreateBanner() {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = kBannerWidth;
    bi.bmiHeader.biHeight = kBannerHeight;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    base::Bitmap banner(CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!banner)
        return banner;
    base::MemoryDC dc(CreateCompatibleDC(nullptr));
    base::SelectObjectGuard selected(dc.get(), banner.get());

    // Deep blue fading to the box's white: the lower part lies behind the
    // labels, which have white backgrounds.
    TRIVERTEX v[2]{};
    // Gradient colours have 16 bits per channel with the usual 8-bit value in the high byte:
    // 0x7000 is 112 of 255, and 0xFF00 is full white. The first vertex keeps its zeroed position,
    // the top left corner.
    v[0].Red = 0x1800;
    v[0].Green = 0x3000;
    v[0].Blue = 0x7000;
    v[1].x = kBannerWidth;
    v[1].y = kBannerHeight;
    v[1].Red = v[1].Green = v[1].Blue = 0xFF00;
    GRADIENT_RECT gr{0, 1};
    GradientFill(dc.get(), v, 2, &gr, 1, GRADIENT_FILL_RECT_V);

    // The box shows the banner from about a fifth of its height down, so
    // the name sits below that.
    constexpr int kIconSize = 48;
    RECT text{40, 90, kBannerWidth - 20, 160};
    base::Icon icon(
        static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_STASHWICK),
                                      IMAGE_ICON, kIconSize, kIconSize, 0)));
    if (icon) {
        DrawIconEx(dc.get(), 40, 100, icon.get(), kIconSize, kIconSize, 0, nullptr, DI_NORMAL);
        // With the icon drawn, the name starts at 40 + 48 + 16 = 104 and is aligned left; without
        // it, the name is centred between 40 and 393.
        text.left += kIconSize + 16;
    }
    LOGFONTW lf{};
    // A negative height asks for characters of 48 pixels, not counting internal leading. These are
    // pixels of the picture, which is scaled as a whole when painted.
    lf.lfHeight = -48;
    lf.lfWeight = FW_BOLD;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = ANTIALIASED_QUALITY;
    lstrcpynW(lf.lfFaceName, L"Arial", LF_FACESIZE);
    base::Font font(CreateFontIndirectW(&lf));
    base::SelectObjectGuard useFont(dc.get(), font.get());
    SetBkMode(dc.get(), TRANSPARENT);
    SetTextColor(dc.get(), kWhite);
    DrawTextW(dc.get(), L"Stashwick", -1, &text,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | (icon ? DT_LEFT : DT_CENTER));
    // GDI may batch drawing calls; the flush makes sure they have all reached the bitmap before it
    // is handed out.
    GdiFlush();
    return banner;
}

// The banner and fonts come before CreateElements, which passes their handles on. The elements are
// created while the box is still hidden, so it appears complete. False means that the class or the
// window could not be made.
bool AboutBox::Show(HWND owner) {
    WNDCLASSEXW wc{};
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    if (!RegisterWindowClass(kClassName, wc))
        return false;
    m_banner = CreateBanner();
    m_font = MakeFont(FW_NORMAL, false);
    m_boldFont = MakeFont(FW_BOLD, false);
    m_linkFont = MakeFont(FW_NORMAL, true);
    // Owned and a tool window, so it has no taskbar button.
    if (!CreateWindowFor(kClassName, kCaption, kStyle, kExStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                         base::TwipsX(kWidthTwips), base::TwipsY(kHeightTwips), owner))
        return false;
    CreateElements();
    ShowWindow(Hwnd(), SW_SHOWNORMAL);
    UpdateWindow(Hwnd());
    return true;
}

void AboutBox::CreateElements() {
    for (int i = 0; i < kElementCount; ++i) {
        const ElementSpec& s = kElements[i];
        HFONT font = s.look == Look::Bold   ? m_boldFont.get()
                     : s.look == Look::Link ? m_linkFont.get()
                                            : m_font.get();
        auto element = std::make_unique<AboutElement>(s.look, s.text, font, m_banner.get());
        if (element->Create(Hwnd(), kFirstElementId + i, ElementPlace(static_cast<Element>(i)))) {
            // Later elements lie above earlier ones where they overlap, the
            // banner lowest of all, so each label takes the clicks on it.
            SetWindowPos(element->Hwnd(), HWND_TOP, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
        // The element is kept even if its window could not be created; the check of
        // ElementWindow(Banner) below then leaves out the tooltip.
        m_elements[i] = std::move(element);
    }

    m_tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Hwnd(),
                                nullptr, GetModuleHandleW(nullptr), nullptr);
    if (m_tooltip && ElementWindow(Banner)) {
        m_tooltipText =
            base::Utf8ToWide(std::string("Click here to visit the ") + kCompanyName + " web site");
        TOOLINFOW ti{};
        // The version-5 size, which every common-controls version accepts.
        ti.cbSize = TTTOOLINFOW_V2_SIZE;
        // TTF_IDISHWND says that uId is a window handle, and TTF_SUBCLASS lets the tooltip watch
        // that window's mouse messages itself, so the banner need not relay them.
        ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        ti.hwnd = Hwnd();
        ti.uId = reinterpret_cast<UINT_PTR>(ElementWindow(Banner));
        ti.lpszText = m_tooltipText.data();
        SendMessageW(m_tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    }
}

void AboutBox::ShowModal(HWND owner) {
    if (!Show(owner))
        return;
    // The owner is disabled only once the box exists; if Show fails, it stays usable.
    m_disabledOwner.Disable(owner);
    base::RunModalLoop(Hwnd(), false, [this] { Close(); });
}

// Reached from a click, from WM_CLOSE and from the modal loop's callback; once the window is gone
// a further call does nothing.
void AboutBox::Close() {
    if (!Hwnd())
        return;
    // The owner comes back before the box goes, so that it, not some other
    // program, is activated next.
    m_disabledOwner.Restore();
    DestroyWindow(Hwnd());
}

// With an empty opener nothing is opened and the click just closes the box. Closing destroys the
// clicked element's window while its SendMessage is still in progress.
void AboutBox::ElementClick(Element e) {
    // A failed open keeps the box, so the user may try again.
    if (m_opener && !m_opener(ElementAddress(e)))
        return;
    Close();
}

LRESULT AboutBox::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_COMMAND: {
        // Id 103 gives index 3, MakerLink. An id below 100, such as IDCANCEL (2), gives a negative
        // index and goes to the default handling.
        const int index = LOWORD(wp) - kFirstElementId;
        if (HIWORD(wp) == STN_CLICKED && index >= 0 && index < kElementCount) {
            ElementClick(static_cast<Element>(index));
            return 0;
        }
        break;
    }
    case WM_CLOSE:
        // Default handling would destroy the window straight away; Close restores the owner first.
        Close();
        return 0;
    }
    return DefaultProc(msg, wp, lp);
}

void ShowAboutBox(HWND mainWindow, clips::ClipboardMonitor& monitor, const base::Settings& settings,
                  const UrlOpener& opener) {
    // Declared before the box and so destroyed after it: the pause lasts until the box is
    // completely gone.
    base::ModalPause pause(mainWindow, monitor, settings.IsOnTop);
    AboutBox box(opener);
    box.ShowModal(mainWindow);
}

void OpenSupportPage(const UrlOpener& opener) {
    // A failure to start the browser is not reported.
    if (opener)
        opener(kSupportPage);
}

} // namespace app
