/*
 * Forms the window side of a scrolling icon list: a control window with a drawing surface, a
 * scroll bar and an edit box as children. Their messages become calls on m_model, which holds the
 * items and the list's state and reaches this object through the view pointer set in the
 * constructor. m_props keeps the look as stored; fonts, colours and the row rectangles in m_rects
 * are derived from it, so a setter changes the property, rebuilds what depends on it and redraws.
 * Creation has a fixed order: the surface is needed to measure the font, and the font to find the
 * row height.
 */
#include "controls/iconlist/IconList.h"

#include <windowsx.h>

#include <algorithm>

#include "base/Fonts.h"
#include "base/Screen.h"
#include "base/StoredPicture.h"
#include "base/Utf8.h"

namespace controls {

namespace {

constexpr UINT_PTR kAutoScrollTimer = 1;
// Often enough for the shortest step interval (40 ms) to hold closely.
constexpr UINT kAutoScrollTimerMs = 10;
constexpr int kScrollBarId = 1;
constexpr int kEditorId = 2;

// Callers pass and receive UTF-8, while the model works in UTF-16; this and ToUtf8 convert at that
// border.
std::u16string ToUtf16(std::string_view utf8) {
    return base::Utf8ToUtf16(utf8);
}

std::string ToUtf8(std::u16string_view text) {
    return base::Utf16ToUtf8(text);
}

std::uint32_t SystemColour(int index) {
    return GetSysColor(index);
}

// For key messages, which carry no modifier flags. GetKeyState returns a negative value while a
// key is down, so Shift with Alt held gives kShiftMask | kAltMask.
int ShiftState() {
    int shift = 0;
    if (GetKeyState(VK_SHIFT) < 0)
        shift |= kShiftMask;
    if (GetKeyState(VK_CONTROL) < 0)
        shift |= kCtrlMask;
    if (GetKeyState(VK_MENU) < 0)
        shift |= kAltMask;
    return shift;
}

int ButtonsFromKeys(WPARAM keys) {
    int buttons = 0;
    if (keys & MK_LBUTTON)
        buttons |= kButtonLeft;
    if (keys & MK_RBUTTON)
        buttons |= kButtonRight;
    if (keys & MK_MBUTTON)
        buttons |= kButtonMiddle;
    return buttons;
}

// Mouse messages carry Shift and Ctrl as they were when the message was made, but have no flag for
// Alt, which is therefore asked from the keyboard state.
int ShiftFromKeys(WPARAM keys) {
    int shift = 0;
    if (keys & MK_SHIFT)
        shift |= kShiftMask;
    if (keys & MK_CONTROL)
        shift |= kCtrlMask;
    if (GetKeyState(VK_MENU) < 0)
        shift |= kAltMask;
    return shift;
}

// Two of the stored shapes share the four-way cursor, and a value outside the list gets the arrow,
// so the result can be passed to LoadCursorA without a check.
LPCSTR CursorForPointer(std::int16_t pointer) {
    switch (static_cast<PointerShape>(pointer)) {
    case PointerShape::Arrow:
        return IDC_ARROW;
    case PointerShape::Cross:
        return IDC_CROSS;
    case PointerShape::IBeam:
        return IDC_IBEAM;
    case PointerShape::Size:
    case PointerShape::SizeAll:
        return IDC_SIZEALL;
    case PointerShape::SizeNeSw:
        return IDC_SIZENESW;
    case PointerShape::SizeNS:
        return IDC_SIZENS;
    case PointerShape::SizeNwSe:
        return IDC_SIZENWSE;
    case PointerShape::SizeWE:
        return IDC_SIZEWE;
    case PointerShape::UpArrow:
        return IDC_UPARROW;
    case PointerShape::Hourglass:
        return IDC_WAIT;
    case PointerShape::NoDrop:
        return IDC_NO;
    case PointerShape::ArrowHourglass:
        return IDC_APPSTARTING;
    case PointerShape::ArrowQuestion:
        return IDC_HELP;
    default:
        return IDC_ARROW;
    }
}

// The window styles that draw the frame the stored properties ask for.
struct FrameStyles {
    DWORD style = 0;
    DWORD exStyle = 0;
};

// At most one of the two styles is set: the sunken frame is an extended style, the line a plain
// one. Create and ApplyFrameStyle both use this, so a frame set later matches one set at creation.
FrameStyles FrameStylesOf(const IconListProperties& props) {
    switch (FrameOf(props.BorderStyle, props.Appearance)) {
    case Frame::Sunken:
        return {0, WS_EX_CLIENTEDGE};
    case Frame::Line:
        return {WS_BORDER, 0};
    case Frame::None:
        break;
    }
    return {};
}

} // namespace

// ------------------------------------------------------------- surface

// The drawing surface: shows the rows and takes the mouse. Its messages are
// handled by the control that owns it.
class IconList::Surface : public base::Window {
  public:
    explicit Surface(IconList& owner) : m_owner(owner) {}
    bool Create(HWND parent) {
        WNDCLASSEXW wc{};
        // Without this class style the system sends a second WM_LBUTTONDOWN instead of
        // WM_LBUTTONDBLCLK, and SurfaceMessage could not tell a double-click from two clicks.
        wc.style = CS_DBLCLKS;
        if (!RegisterWindowClass(kSurfaceClassName, wc))
            return false;
        // Created with no size; Layout gives the surface its place.
        return CreateWindowFor(kSurfaceClassName, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0,
                               0, 0, 0, parent) != nullptr;
    }

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override {
        return m_owner.SurfaceMessage(Hwnd(), msg, wp, lp);
    }

  private:
    IconList& m_owner;
};

// ------------------------------------------------------------- creation

IconList::IconList() {
    m_model.SetView(this);
}

IconList::~IconList() {
    // The host's events are detached first, so that what the teardown below sets off in the model
    // finds no events object.
    m_model.SetEvents(nullptr);
    m_model.CancelButtonDown();
    // Destroy the window while every member still lives: the children's
    // last messages (focus, capture) reach this object.
    if (Hwnd())
        DestroyWindow(Hwnd());
    // Comes after the window's destruction, because the messages sent during it still go through
    // the model.
    m_model.SetView(nullptr);
}

bool IconList::Create(HWND parent, const RECT& rect, int id, const base::PropertyBag* stored) {
    if (!RegisterWindowClass(kClassName))
        return false;
    // The parent's font is kept for the control's life: loading takes it here and SaveProperties
    // passes the same one when saving.
    m_hostFont = base::FontSpecOf(reinterpret_cast<HFONT>(SendMessageW(parent, WM_GETFONT, 0, 0)));
    // The row height waits for the font, which needs the surface: see
    // OnCreate.
    m_props =
        stored ? LoadIconListProperties(*stored, m_hostFont) : NewInstanceProperties(m_hostFont, 0);
    // Lent to OnCreate, which runs inside CreateWindowFor, and cleared right after it. The bag
    // belongs to the caller, so the pointer must not be kept beyond this call.
    m_stored = stored;
    // Clips its siblings: a host may lay a window over the list (a notice).
    const FrameStyles frame = FrameStylesOf(m_props);
    DWORD style =
        WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_TABSTOP | frame.style;
    const DWORD exStyle = frame.exStyle;
    if (!m_props.Enabled)
        style |= WS_DISABLED;
    HWND hwnd = CreateWindowFor(kClassName, "", style, exStyle, rect.left, rect.top,
                                rect.right - rect.left, rect.bottom - rect.top, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)));
    m_stored = nullptr;
    return hwnd != nullptr;
}

// Runs inside WM_CREATE; returning false makes HandleMessage answer -1, which cancels the window.
// The children get no size here: that is left to Layout, which WM_SIZE calls.
bool IconList::OnCreate() {
    m_scrollBar = CreateWindowExW(0, L"SCROLLBAR", L"", WS_CHILD | SBS_VERT, 0, 0, 0, 0, Hwnd(),
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(kScrollBarId)),
                                  GetModuleHandleW(nullptr), nullptr);
    m_surface = std::make_unique<Surface>(*this);
    if (!m_scrollBar || !m_surface->Create(Hwnd()))
        return false;
    // The scroll bar and the editor lie above the surface, which clips
    // itself to them.
    SetWindowPos(m_surface->Hwnd(), HWND_BOTTOM, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (!m_props.Enabled)
        EnableWindow(m_scrollBar, FALSE);
    // Made before ApplyFont, which then hands the editor its font.
    CreateEditor(TextAlignment::Left);

    ApplyFont();
    // A stored height is checked against the measured line, while a new control simply takes the
    // line height. Either way m_lineHeight must be known, hence the place after ApplyFont.
    if (m_stored)
        m_props.ItemHeight =
            static_cast<std::int16_t>(LoadedItemHeight(m_props.ItemHeight, m_lineHeight));
    else
        m_props.ItemHeight = static_cast<std::int16_t>(m_lineHeight);
    // The stored pictures become handles the control owns.
    m_ownedSelectionPicture = base::LoadStoredBitmap(m_props.SelectionPicture);
    if (m_ownedSelectionPicture)
        m_selectionPicture = m_ownedSelectionPicture.get();
    m_ownedMouseIcon = base::LoadStoredIcon(m_props.MouseIcon);
    if (m_ownedMouseIcon)
        m_mouseIcon = m_ownedMouseIcon.get();
    // The handles now stand for the pictures, so the stored bytes are dropped; SaveProperties
    // makes them anew from the handles.
    m_props.SelectionPicture.clear();
    m_props.MouseIcon.clear();
    m_model.LoadProperties(m_props.SelectMode, m_props.HoverSelection, m_props.OrderType);
    m_model.ResetListIndex();
    ResolveColours();
    m_surfaceTextColour = m_rgbFontNormal;
    return true;
}

void IconList::SetEvents(IconListEvents* events) {
    m_model.SetEvents(events);
}

void IconList::Move(int x, int y, int width, int height) {
    MoveWindow(Hwnd(), x, y, width, height, TRUE);
}

HWND IconList::SurfaceHwnd() const {
    return m_surface ? m_surface->Hwnd() : nullptr;
}

// Also replaces an existing editor, since an edit box does not take a new alignment once it is
// created. The text is carried over; font, colours and place are left to the caller.
void IconList::CreateEditor(TextAlignment alignment) {
    std::u16string text;
    if (m_editor) {
        text = EditorText();
        // Removed before the window is destroyed, so that a loss of focus during destruction does
        // not reach OnEditorMessage and close the edit in progress.
        m_editorSubclass.Remove();
        DestroyWindow(m_editor);
    }
    DWORD style = WS_CHILD | ES_MULTILINE | ES_AUTOVSCROLL;
    style |= alignment == TextAlignment::Centre  ? ES_CENTER
             : alignment == TextAlignment::Right ? ES_RIGHT
                                                 : ES_LEFT;
    // A Unicode edit box: item texts are UTF-16 inside the control.
    m_editor =
        CreateWindowExW(0, L"EDIT", reinterpret_cast<const wchar_t*>(text.c_str()), style, 0, 0, 0,
                        0, Hwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditorId)),
                        GetModuleHandleW(nullptr), nullptr);
    m_editorAlignment = alignment;
    m_editorSubclass.Install(m_editor, [this](HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
        return OnEditorMessage(hwnd, msg, wp, lp);
    });
}

// ------------------------------------------------------------- messages

namespace {

// Counts the scroll bar and the automatic scroll timer as input besides keys and mouse, because
// they too act for the user. Other timers do not count.
bool IsUserInput(UINT msg, WPARAM wp) {
    return (msg >= WM_KEYFIRST && msg <= WM_KEYLAST) ||
           (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) || msg == WM_IME_CHAR ||
           msg == WM_VSCROLL || (msg == WM_TIMER && wp == kAutoScrollTimer);
}

// Counted: input handled while other input is (a host's event that runs a
// menu's message loop) leaves the outer scope standing when it ends.
class InputScope {
  public:
    // For a message that is not input the pointer stays null, and the destructor then leaves the
    // depth alone.
    InputScope(int& depth, bool input) : m_depth(input ? &depth : nullptr) {
        if (m_depth)
            ++*m_depth;
    }
    InputScope(const InputScope&) = delete;
    InputScope& operator=(const InputScope&) = delete;
    ~InputScope() {
        if (m_depth)
            --*m_depth;
    }

  private:
    int* m_depth;
};

} // namespace

// Handles the control's own window and what its children send to it. A case that ends in break
// goes on to DefaultProc; one that returns keeps the message from the system.
LRESULT IconList::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    InputScope input(m_inputDepth, IsUserInput(msg, wp));
    switch (msg) {
    case WM_CREATE:
        return OnCreate() ? 0 : -1;
    case WM_SIZE:
        Layout();
        return 0;
    case WM_ERASEBKGND:
        // Claims the background is erased, which stops the system from clearing the window before
        // the rows are drawn and so avoids flicker.
        return 1;
    case WM_SETFOCUS: {
        m_model.GotFocus();
        const int current = m_model.ListIndex();
        // Accessibility children are numbered from 1, because 0 is CHILDID_SELF: item 0 is
        // reported as child 1, and a list with no current item reports itself.
        NotifyAccessibility(EVENT_OBJECT_FOCUS, current >= 0 ? current + 1 : CHILDID_SELF);
        return 0;
    }
    case WM_KILLFOCUS:
        m_model.LostFocus();
        return 0;
    case WM_GETOBJECT:
        // A zero answer means the request was not for this object, and the default handling gets
        // it.
        if (LRESULT answer =
                m_accessible.Answer(wp, lp, [this] { return new IconListAccessible(*this); }))
            return answer;
        break;
    case WM_GETDLGCODE:
        // In a dialog this claims the arrow keys and characters, while Tab and Enter stay with the
        // dialog.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
        m_model.KeyDown(static_cast<int>(wp), ShiftState());
        return 0;
    case WM_KEYUP:
        m_model.KeyUp(static_cast<int>(wp), ShiftState());
        return 0;
    case WM_CHAR:
        m_model.KeyPress(static_cast<int>(wp));
        TypeCharacter(static_cast<char16_t>(wp));
        return 0;
    case WM_IME_CHAR:
        // A character an input method made, whole: the list takes it as
        // typed, rather than let the system turn it back into WM_CHAR.
        TypeCharacter(static_cast<char16_t>(wp));
        return 0;
    case WM_SYSKEYDOWN:
        // Alt combinations reach the host too; the system still gets
        // them for menus and window commands.
        m_model.KeyDown(static_cast<int>(wp), ShiftState());
        break;
    case WM_SYSKEYUP:
        m_model.KeyUp(static_cast<int>(wp), ShiftState());
        break;
    case WM_VSCROLL:
        if (reinterpret_cast<HWND>(lp) == m_scrollBar)
            // The message's 16-bit thumb position is enough: the list
            // never has more than 32767 items.
            OnVScroll(LOWORD(wp), HIWORD(wp));
        return 0;
    case WM_MOUSEWHEEL:
        OnMouseWheel(GET_WHEEL_DELTA_WPARAM(wp));
        return 0;
    case WM_CTLCOLOREDIT:
        // The brush remains the control's property: the system paints with it but does not delete
        // it, so m_editorBrush has to live as long as the editor shows these colours.
        if (reinterpret_cast<HWND>(lp) == m_editor && m_editorBrush) {
            SetTextColor(reinterpret_cast<HDC>(wp), m_editorText);
            SetBkColor(reinterpret_cast<HDC>(wp), m_editorBack);
            return reinterpret_cast<LRESULT>(m_editorBrush.get());
        }
        break;
    case WM_PRINTCLIENT:
        PaintSurface(reinterpret_cast<HDC>(wp));
        return 0;
    case WM_ENABLE:
        return 0;
    case WM_DESTROY:
        // Runs while the window and the members still exist, whether the host or the destructor
        // destroys the window.
        m_accessible.Reset();
        m_model.CancelButtonDown();
        m_editorSubclass.Remove();
        break;
    }
    if (msg == base::DefaultActionMessage()) {
        // The message carries the item's number from 1, so 3 means item 2; a 0 becomes -1, which
        // OnDefaultAction rejects.
        OnDefaultAction(static_cast<int>(wp) - 1);
        return 0;
    }
    return DefaultProc(msg, wp, lp);
}

LRESULT IconList::SurfaceMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    InputScope input(m_inputDepth, IsUserInput(msg, wp));
    switch (msg) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        // BeginPaint and EndPaint run even when nothing is drawn: they mark the area as painted,
        // without which WM_PAINT would come again and again. The skipped drawing is noted, and
        // Layout asks for it once the rectangles are ready.
        if (m_inLayout)
            m_paintPending = true;
        else
            PaintSurface(dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_PRINTCLIENT:
        PaintSurface(reinterpret_cast<HDC>(wp));
        return 0;
    case WM_SETFOCUS:
        ::SetFocus(Hwnd());
        return 0;
    case WM_LBUTTONDOWN:
        OnSurfaceButtonDown(kButtonLeft, wp, lp);
        return 0;
    case WM_RBUTTONDOWN:
    // Only the left button has a double-click of its own. For the right and middle buttons the
    // second press is treated as another ordinary press, so each press has its release.
    case WM_RBUTTONDBLCLK:
        OnSurfaceButtonDown(kButtonRight, wp, lp);
        return 0;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        OnSurfaceButtonDown(kButtonMiddle, wp, lp);
        return 0;
    case WM_LBUTTONDBLCLK:
        // The second press of a double-click raises only DblClick.
        m_model.DblClick();
        return 0;
    case WM_LBUTTONUP:
        OnSurfaceButtonUp(kButtonLeft, wp, lp);
        return 0;
    case WM_RBUTTONUP:
        OnSurfaceButtonUp(kButtonRight, wp, lp);
        return 0;
    case WM_MBUTTONUP:
        OnSurfaceButtonUp(kButtonMiddle, wp, lp);
        return 0;
    case WM_MOUSEMOVE:
        m_model.MouseMove(ButtonsFromKeys(wp), ShiftFromKeys(wp), GET_X_LPARAM(lp),
                          GET_Y_LPARAM(lp), GetTickCount());
        // Setting a timer with the same window and number replaces the earlier one, so repeated
        // moves do not pile up timers.
        if (m_model.AutoScrolling())
            SetTimer(hwnd, kAutoScrollTimer, kAutoScrollTimerMs, nullptr);
        return 0;
    case WM_TIMER:
        if (wp == kAutoScrollTimer) {
            // The timer is only a pulse: the current time is passed along, as it is with each
            // move, so the model can measure intervals itself instead of counting ticks.
            m_model.AutoScrollTick(GetTickCount());
            if (!m_model.AutoScrolling())
                KillTimer(hwnd, kAutoScrollTimer);
            return 0;
        }
        break;
    case WM_CAPTURECHANGED:
        // The release will not reach the surface: the button-down span
        // ends here, and with it any automatic scroll.
        if (reinterpret_cast<HWND>(lp) != hwnd && m_model.ButtonDown()) {
            m_model.CancelButtonDown();
            KillTimer(hwnd, kAutoScrollTimer);
        }
        return 0;
    case WM_MOUSEWHEEL:
        // Answered here and not passed on, because the default procedure would send the wheel
        // message to the parent, where it would scroll the list a second time.
        OnMouseWheel(GET_WHEEL_DELTA_WPARAM(wp));
        return 0;
    case WM_SETCURSOR:
        if (LOWORD(lp) == HTCLIENT) {
            if (m_props.MousePointer == kPointerCustom && m_mouseIcon)
                ::SetCursor(m_mouseIcon);
            else
                ::SetCursor(LoadCursorA(nullptr, CursorForPointer(m_props.MousePointer)));
            // TRUE tells the system the cursor is set; otherwise it would go on to choose one
            // itself. Outside the client area the default handling decides.
            return TRUE;
        }
        break;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

void IconList::OnSurfaceButtonDown(int button, WPARAM wp, LPARAM lp) {
    // Comes before the model hears of the press. If the editor has the focus, this call sends it
    // WM_KILLFOCUS, and OnEditorMessage closes it before the click can change the current item.
    if (GetFocus() != Hwnd())
        ::SetFocus(Hwnd());
    // Keeps the moves coming while the pointer is outside, which the
    // automatic scroll needs.
    SetCapture(SurfaceHwnd());
    if (button == kButtonLeft)
        m_leftPressed = true;
    m_model.MouseDown(button, ShiftFromKeys(wp), GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
}

void IconList::OnSurfaceButtonUp(int button, WPARAM wp, LPARAM lp) {
    KillTimer(SurfaceHwnd(), kAutoScrollTimer);
    // The flags name the buttons still held, so with two buttons down the capture survives the
    // first release and ends with the second.
    if ((wp & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == 0 && GetCapture() == SurfaceHwnd())
        ReleaseCapture();
    m_model.MouseUp(button, ShiftFromKeys(wp), GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
    // A click needs a press seen by OnSurfaceButtonDown. The second press of a double-click goes
    // to DblClick without setting m_leftPressed, so its release raises MouseUp but no Click.
    if (button == kButtonLeft && m_leftPressed) {
        // Cleared before Click, which may run host code that handles further messages before it
        // returns.
        m_leftPressed = false;
        m_model.Click();
    }
}

// Line, page and end commands work from the current top row, and the clamp at the end keeps the
// result in range. With 10 items, 4 visible rows and a scroll limit of 6, a page down from row 5
// asks for 9 and gets 6.
void IconList::OnVScroll(int code, int thumb) {
    int pos = m_model.TopIndex();
    const int page = m_model.VisibleRows();
    switch (code) {
    case SB_LINEUP:
        pos -= 1;
        break;
    case SB_LINEDOWN:
        pos += 1;
        break;
    case SB_PAGEUP:
        pos -= page;
        break;
    case SB_PAGEDOWN:
        pos += page;
        break;
    case SB_TOP:
        pos = 0;
        break;
    case SB_BOTTOM:
        pos = m_model.ScrollMax();
        break;
    case SB_THUMBTRACK:
        // While the thumb is dragged the model gets a different call from the one for a finished
        // change, so dragging and dropping can be told apart.
        m_model.ScrollBarTracked(std::clamp(thumb, 0, m_model.ScrollMax()));
        return;
    case SB_THUMBPOSITION:
        pos = thumb;
        break;
    default:
        return;
    }
    m_model.ScrollBarChanged(std::clamp(pos, 0, m_model.ScrollMax()));
}

void IconList::OnMouseWheel(int delta) {
    // The usual three lines stand if the system setting cannot be read.
    UINT lines = 3;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    // Fine wheels send parts of a notch, which add up here. Two deltas of 60 give nothing and then
    // one notch; a single 180 gives one notch and leaves 60 for later.
    m_wheelRemainder += delta;
    const int notches = m_wheelRemainder / WHEEL_DELTA;
    if (notches == 0)
        return;
    m_wheelRemainder -= notches * WHEEL_DELTA;
    const int rowsPerNotch =
        lines == WHEEL_PAGESCROLL ? m_model.VisibleRows() : static_cast<int>(lines);
    // A positive delta means the wheel was turned away from the user and moves the list up: from
    // top row 10, one notch of three lines leads to row 7, and a delta of -120 to row 13 if the
    // range allows it.
    m_model.ScrollBarChanged(
        std::clamp(m_model.TopIndex() - notches * rowsPerNotch, 0, m_model.ScrollMax()));
}

// --------------------------------------------------------------- layout

int IconList::ClientWidth() const {
    RECT rc{};
    GetClientRect(Hwnd(), &rc);
    return rc.right;
}

// Reads the bar's own style bit, because IsWindowVisible would answer no whenever a parent is
// hidden, and the layout would then be computed as if no bar were needed.
bool IconList::ScrollBarVisible() const {
    return m_scrollBar && (GetWindowLongPtrW(m_scrollBar, GWL_STYLE) & WS_VISIBLE) != 0;
}

bool IconList::SurfaceShown() const {
    return !m_drawingHeld && Hwnd() && (GetWindowLongPtrW(Hwnd(), GWL_STYLE) & WS_VISIBLE) != 0;
}

void IconList::HoldDrawing(bool hold) {
    // Hold and release do not nest: the first release ends the hold, however many times it was
    // asked for, and repainting everything once makes up for what was not drawn.
    if (hold == m_drawingHeld)
        return;
    m_drawingHeld = hold;
    if (!hold && Hwnd())
        RedrawWindow(Hwnd(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

void IconList::ApplyFont() {
    base::FontSpec plain = m_props.Font, underlined = m_props.Font;
    // The stored underline is set aside, so plain and underlined text each have a font that
    // differs in nothing else.
    plain.underline = false;
    underlined.underline = true;
    // Rows are as high as the stored font's line; the text is drawn in the
    // same size and style, in the fallback font where the stored one lacks
    // a character.
    m_font = base::CreateDisplayFont(plain);
    m_fontUnderlined = base::CreateDisplayFont(underlined);
    m_fallbackFont = base::CreateFallbackFont(plain);
    m_fallbackFontUnderlined = base::CreateFallbackFont(underlined);
    // Declared in this order so that the destructors run in reverse: the font leaves the device
    // context, the context is released, and only then is the font deleted.
    base::Font stored = base::CreateFontFromSpec(plain);
    base::WindowDC dc(SurfaceHwnd());
    base::SelectObjectGuard select(dc, stored.get());
    // If the measurement fails, the previous line height stays in force.
    TEXTMETRICW tm{};
    if (GetTextMetricsW(dc, &tm) && tm.tmHeight > 0)
        m_lineHeight = tm.tmHeight;
    // The edit box keeps only the handle it was given, so it needs the new one each time m_font is
    // replaced.
    if (m_editor)
        SendMessageW(m_editor, WM_SETFONT, reinterpret_cast<WPARAM>(m_font.get()), FALSE);
}

// Fits the children and the row rectangles to the window. Needed after a change of size, font,
// item height or scroll bar width, and may itself change the window's height so that it suits the
// rows.
void IconList::Layout() {
    if (!m_surface || !m_surface->Hwnd())
        return;
    // The model gets its geometry before the height is adjusted, and again afterwards if the
    // height changed.
    const int rowHeight = RowHeightFor(m_lineHeight, m_props.ItemHeight, m_props.ItemHeightAuto);
    RECT client{};
    GetClientRect(Hwnd(), &client);
    int visible = VisibleRowsFor(client.bottom, rowHeight);
    m_model.SetGeometry(rowHeight, visible, client.bottom);

    RECT outer{};
    GetWindowRect(Hwnd(), &outer);
    const int outerHeight = outer.bottom - outer.top;
    const int snapped = SnappedOuterHeight(outerHeight, client.bottom, rowHeight, visible);
    if (snapped != outerHeight) {
        // Runs this layout again from WM_SIZE; that run finds the height
        // snapped.
        SetWindowPos(Hwnd(), nullptr, 0, 0, outer.right - outer.left, snapped,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        // Read again, because the client area now has the new height and the values above are out
        // of date.
        GetClientRect(Hwnd(), &client);
        visible = VisibleRowsFor(client.bottom, rowHeight);
        m_model.SetGeometry(rowHeight, visible, client.bottom);
    }

    // From here to the reset the rectangles and the bar do not match, so painting is put off and
    // UpdateScrollBar does not redraw.
    m_inLayout = true;
    const int width = client.right;
    const int height = client.bottom;
    const int barWidth = m_props.ScrollBarWidth;
    MoveWindow(SurfaceHwnd(), 0, 0, width - (ScrollBarVisible() ? barWidth : 0), height, TRUE);
    MoveWindow(m_scrollBar, width - barWidth, 0, barWidth, height, TRUE);
    // Hidden on purpose: the fresh rectangles below span the full width, and UpdateScrollBar
    // narrows them only when it finds the bar hidden and has to show it. A bar left visible would
    // cover the ends of the rows.
    ShowWindow(m_scrollBar, SW_HIDE);
    m_rects = BuildRowRects(visible, rowHeight, width, m_props.ItemOffset, m_props.ItemTextLeft);
    m_model.UpdateScrollBar();
    m_inLayout = false;
    if (m_paintPending) {
        m_paintPending = false;
        InvalidateRect(SurfaceHwnd(), nullptr, FALSE);
    }
}

void IconList::SetRowRight(int width) {
    controls::SetRowRight(m_rects, ClientWidth(), m_props.ItemOffset, width);
}

void IconList::UpdateScrollBar() {
    if (!m_scrollBar)
        return;
    // Shows or hides the bar by comparing the item count with the visible rows: with 4 rows, 4
    // items need no bar and a fifth brings it up. The rows' right edge changes along with it.
    const int count = m_model.ListCount();
    const int visible = m_model.VisibleRows();
    const bool fits = visible >= count;
    if (fits) {
        ShowWindow(m_scrollBar, SW_HIDE);
        SetRowRight(0);
    } else if (!ScrollBarVisible()) {
        ShowWindow(m_scrollBar, SW_SHOW);
        UpdateWindow(m_scrollBar);
        SetRowRight(m_props.ScrollBarWidth);
        if (!m_inLayout)
            RedrawVisible();
    }
    // Range 0 .. count - 1 with a page of the visible rows: the position
    // runs from 0 to count - visible rows, the list's scroll range.
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    // For 10 items and 4 visible rows the range is 0 to 9 with a page of 4. Windows then limits
    // the position to 9 - 4 + 1 = 6, where the last four items show.
    si.nMax = fits ? 0 : count - 1;
    si.nPage = fits ? 0 : static_cast<UINT>(visible);
    si.nPos = std::min(m_model.TopIndex(), m_model.ScrollMax());
    // Redrawn later, once: a synchronous redraw for every added item would
    // cost more than everything else AddItem does.
    SetScrollInfo(m_scrollBar, SB_CTL, &si, FALSE);
    if (!fits)
        InvalidateRect(m_scrollBar, nullptr, TRUE);
}

void IconList::HideScrollBar() {
    if (!m_scrollBar)
        return;
    ShowWindow(m_scrollBar, SW_HIDE);
    // The zeroed structure sets range, page and position to 0, so that no old position is left for
    // when the bar is shown again.
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    SetScrollInfo(m_scrollBar, SB_CTL, &si, FALSE);
}

void IconList::SetScrollBarPosition(int position) {
    if (!m_scrollBar)
        return;
    // The position is set without drawing, and a visible bar is then only invalidated, so several
    // changes in a row cost one repaint.
    SetScrollPos(m_scrollBar, SB_CTL, position, FALSE);
    if (ScrollBarVisible())
        InvalidateRect(m_scrollBar, nullptr, TRUE);
}

PixelRect IconList::RowRect(int row) const {
    // The sign is tested before the cast, which would turn -1 into a huge index. A row outside the
    // layout gives an empty rectangle, so callers need no check of their own.
    return row >= 0 && row < static_cast<int>(m_rects.rows.size())
               ? m_rects.rows[static_cast<size_t>(row)]
               : PixelRect{};
}

PixelRect IconList::TextRect(int row) const {
    return row >= 0 && row < static_cast<int>(m_rects.texts.size())
               ? m_rects.texts[static_cast<size_t>(row)]
               : PixelRect{};
}

// -------------------------------------------------------------- colours

void IconList::ResolveColours() {
    // Stored colours may refer to system colours. m_props keeps the reference, which is what
    // SaveProperties writes, and these members hold the actual colour looked up at this moment;
    // the two gradient ends are further converted for vertex use.
    m_rgbBackNormal = ResolveColour(m_props.BackNormal, SystemColour);
    m_rgbBackSelected = ResolveColour(m_props.BackSelected, SystemColour);
    m_vtxSelected1 = ToVertexColour(ResolveColour(m_props.BackSelectedG1, SystemColour));
    m_vtxSelected2 = ToVertexColour(ResolveColour(m_props.BackSelectedG2, SystemColour));
    m_rgbBoxBorder = ResolveColour(m_props.BoxBorder, SystemColour);
    m_rgbFontNormal = ResolveColour(m_props.FontNormal, SystemColour);
    m_rgbFontSelected = ResolveColour(m_props.FontSelected, SystemColour);
}

// -------------------------------------------------------------- editing

void IconList::ShowEditor(int index, int row) {
    // Without word wrap the editor is left-aligned whatever the Alignment property says.
    const TextAlignment alignment =
        m_props.WordWrap ? EditorAlignmentOf(m_props.Alignment) : TextAlignment::Left;
    if (!m_editor || alignment != m_editorAlignment)
        CreateEditor(alignment);
    if (!m_editor)
        return;
    SendMessageW(m_editor, WM_SETFONT, reinterpret_cast<WPARAM>(m_font.get()), FALSE);
    // The editor takes the colours its row has, so it blends in. The underline style marks a
    // selected item without a filled background, which is why the normal colours are used there.
    const bool selectedLook =
        m_model.IsSelected(index) &&
        SelectionStyleOf(m_props.SelectModeStyle) != SelectionStyle::Underline;
    m_editorBack = selectedLook ? m_rgbBackSelected : m_rgbBackNormal;
    m_editorBrush.reset(CreateSolidBrush(m_editorBack));
    m_editorText = selectedLook ? m_rgbFontSelected : m_rgbFontNormal;
    const PixelRect r =
        EditorRect(row, m_model.RowHeight(), m_props.ItemOffset, m_props.ItemTextLeft,
                   m_rects.rows[static_cast<size_t>(row)].right, m_props.WordWrap, m_lineHeight);
    SetWindowTextW(m_editor, reinterpret_cast<const wchar_t*>(m_model.Item(index).Text.c_str()));
    // Selects the whole text, so that typing replaces it.
    SendMessageW(m_editor, EM_SETSEL, 0, -1);
    SetWindowPos(m_editor, HWND_TOP, r.left, r.top, r.Width(), r.Height(), SWP_SHOWWINDOW);
    ::SetFocus(m_editor);
}

void IconList::HideEditor() {
    if (!m_editor)
        return;
    // Asked before the editor is hidden, since hiding a window can itself move the focus. When the
    // editor is closing because it lost the focus, the flag keeps the list from taking it back.
    const bool hadFocus = !m_closingFromKillFocus && GetFocus() == m_editor;
    ShowWindow(m_editor, SW_HIDE);
    // Keys go back to the list; a focus that moved elsewhere stays there.
    if (hadFocus)
        ::SetFocus(Hwnd());
}

std::u16string IconList::EditorText() {
    if (!m_editor)
        return {};
    // The length can be larger than the text really is, so the buffer, with one more unit for the
    // terminating null, is cut to the count actually copied.
    const int n = GetWindowTextLengthW(m_editor);
    std::u16string text(static_cast<size_t>(n) + 1, u'\0');
    const int got = GetWindowTextW(m_editor, reinterpret_cast<wchar_t*>(text.data()), n + 1);
    text.resize(static_cast<size_t>(std::max(got, 0)));
    return text;
}

void IconList::TypeCharacter(char16_t unit) {
    // The window is a Unicode one: a character beyond the first 65536
    // arrives as two messages, its surrogates, and is looked for whole.
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        m_pendingHighSurrogate = unit;
        return;
    }
    std::u16string character;
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
        if (!m_pendingHighSurrogate)
            return;
        character = {m_pendingHighSurrogate, unit};
    } else {
        character = {unit};
    }
    m_pendingHighSurrogate = 0;
    m_model.TypeAhead(character, GetTickCount());
}

std::u16string IconList::LowerCase(std::u16string_view text) {
    // Changed in place on a copy. The system call maps unit by unit, so the length stays the same
    // and positions in the result match those in the original.
    std::u16string out(text);
    if (!out.empty())
        CharLowerBuffW(reinterpret_cast<wchar_t*>(out.data()), static_cast<DWORD>(out.size()));
    return out;
}

std::optional<LRESULT> IconList::OnEditorMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_GETDLGCODE:
        // Within a dialog, Enter and Esc would otherwise go to the dialog's buttons and not reach
        // the WM_CHAR case below.
        return DLGC_WANTALLKEYS | DefSubclassProc(hwnd, msg, wp, lp);
    case WM_CHAR:
        // Ctrl+Enter arrives as a line feed. With word wrap it does not end the edit, which leaves
        // a way to enter a line break; without word wrap it finishes the edit like Enter.
        if (wp == '\r' || (wp == '\n' && !m_props.WordWrap)) {
            m_model.EndEdit(true);
            return 0;
        }
        if (wp == 27) {
            m_model.CloseEditor();
            return 0;
        }
        break;
    case WM_KILLFOCUS: {
        // The edit box finishes its own handling before it is closed, and its result is returned
        // so that the message is not processed twice.
        const LRESULT result = DefSubclassProc(hwnd, msg, wp, lp);
        m_closingFromKillFocus = true;
        m_model.CloseEditor();
        m_closingFromKillFocus = false;
        return result;
    }
    }
    return std::nullopt;
}

// ------------------------------------------------------ accessibility

void IconList::NotifyAccessibility(DWORD event, LONG child) {
    if (Hwnd())
        NotifyWinEvent(event, Hwnd(), OBJID_CLIENT, child);
}

void IconList::ItemsChanged() {
    // Sent for the list itself rather than for a child, because a change in the items can shift
    // the number of every item after it.
    NotifyAccessibility(EVENT_OBJECT_REORDER, CHILDID_SELF);
}

void IconList::ItemTextChanged(int index) {
    NotifyAccessibility(EVENT_OBJECT_NAMECHANGE, index + 1);
}

void IconList::CurrentItemChanged(int index) {
    if (index < 0)
        return;
    // In mode 0 the current item is reported as the selection too; in other modes the two can
    // differ.
    if (m_model.SelectMode() == 0)
        NotifyAccessibility(EVENT_OBJECT_SELECTION, index + 1);
    // Reported only while the list has the focus, or a screen reader would be drawn away from the
    // window the user is working in. WM_SETFOCUS reports the current item once the focus arrives.
    if (Hwnd() && GetFocus() == Hwnd())
        NotifyAccessibility(EVENT_OBJECT_FOCUS, index + 1);
}

void IconList::OnDefaultAction(int item) {
    // The item may have gone since the client asked.
    if (item < 0 || item >= m_model.ListCount() || !m_itemAccess.action)
        return;
    // The item becomes current before the action runs, so that host code asking for the current
    // item gets the one acted on.
    m_model.SetListIndex(item);
    m_itemAccess.action(item);
}

void IconList::StartEdit() {
    m_model.StartEdit();
}

void IconList::EndEdit(bool modify) {
    m_model.EndEdit(modify);
}

void IconList::SetFocus() {
    ::SetFocus(Hwnd());
}

// ---------------------------------------------------------------- items

void IconList::SetImageList(HIMAGELIST imageList) {
    // Just the handle is kept, so the caller must keep the image list alive while it is set here.
    m_imageList = imageList;
    RedrawVisible();
}

void IconList::AddItem(std::string_view text, std::int16_t icon, std::int16_t iconSelected) {
    m_model.AddItem(ToUtf16(text), icon, iconSelected);
}

void IconList::InsertItem(int index, std::string_view text, std::int16_t icon,
                          std::int16_t iconSelected) {
    m_model.InsertItem(index, ToUtf16(text), icon, iconSelected);
}

void IconList::ModifyItem(int index, std::optional<std::string> text, std::int16_t icon,
                          std::int16_t iconSelected) {
    // An absent text stays absent instead of becoming an empty string, so the model can tell the
    // two apart.
    std::optional<std::u16string> wide;
    if (text)
        wide = ToUtf16(*text);
    m_model.ModifyItem(index, std::move(wide), icon, iconSelected);
}

void IconList::RemoveItem(int index) {
    m_model.RemoveItem(index);
}

int IconList::FindFirst(std::string_view findString, int startIndex, bool startWith) const {
    return m_model.FindFirst(ToUtf16(findString), startIndex, startWith);
}

void IconList::Clear() {
    m_model.Clear();
}

void IconList::Order() {
    m_model.Order();
}

std::string IconList::ItemText(int index) const {
    return ToUtf8(m_model.ItemText(index));
}

void IconList::SetItemText(int index, std::string_view text) {
    m_model.SetItemText(index, ToUtf16(text));
}

// ----------------------------------------------------------- properties

void IconList::ApplyFrameStyle() {
    const FrameStyles frame = FrameStylesOf(m_props);
    // Clears just the one frame bit in each style word before adding the new one, so that
    // visibility, tab stop and the other styles survive.
    const LONG_PTR style =
        (GetWindowLongPtrW(Hwnd(), GWL_STYLE) & ~static_cast<LONG_PTR>(WS_BORDER)) | frame.style;
    const LONG_PTR exStyle =
        (GetWindowLongPtrW(Hwnd(), GWL_EXSTYLE) & ~static_cast<LONG_PTR>(WS_EX_CLIENTEDGE)) |
        frame.exStyle;
    SetWindowLongPtrW(Hwnd(), GWL_STYLE, style);
    SetWindowLongPtrW(Hwnd(), GWL_EXSTYLE, exStyle);
    // Windows caches the frame, so a changed style takes effect only after SWP_FRAMECHANGED makes
    // it calculate the frame again. Place, size and order stay untouched.
    SetWindowPos(Hwnd(), nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void IconList::SetAppearance(std::int16_t value) {
    m_props.Appearance = value;
    ApplyFrameStyle();
}

void IconList::SetBorderStyle(std::int16_t value) {
    m_props.BorderStyle = value;
    ApplyFrameStyle();
}

void IconList::SetEnabled(bool value) {
    m_props.Enabled = value;
    EnableWindow(Hwnd(), value);
    // The bar is a window of its own and does not turn grey with its parent, so it is switched
    // separately.
    EnableWindow(m_scrollBar, value);
}

void IconList::SetScrollBarWidth(std::int16_t value) {
    m_props.ScrollBarWidth = static_cast<std::int16_t>(ClampScrollBarWidth(value, ClientWidth()));
    RECT client{};
    GetClientRect(Hwnd(), &client);
    MoveWindow(m_scrollBar, client.right - m_props.ScrollBarWidth, 0, m_props.ScrollBarWidth,
               client.bottom, TRUE);
    // As in Layout, hiding the bar first makes UpdateScrollBar show it again and give the rows
    // their new right edge.
    ShowWindow(m_scrollBar, SW_HIDE);
    m_model.UpdateScrollBar();
    Layout();
}

void IconList::SetFont(const base::FontSpec& font) {
    m_props.Font = font;
    ApplyFont();
    // The new font changes the line height, from which the rows are computed, so the layout has to
    // follow ApplyFont and come before the redraw.
    Layout();
    RedrawVisible();
}

void IconList::SetFontNormal(std::uint32_t colour) {
    m_props.FontNormal = colour;
    m_rgbFontNormal = ResolveColour(colour, SystemColour);
    m_surfaceTextColour = m_rgbFontNormal;
    RedrawVisible();
}

void IconList::SetFontSelected(std::uint32_t colour) {
    m_props.FontSelected = colour;
    m_rgbFontSelected = ResolveColour(colour, SystemColour);
    RedrawVisible();
}

void IconList::SetBackNormal(std::uint32_t colour) {
    m_props.BackNormal = colour;
    m_rgbBackNormal = ResolveColour(colour, SystemColour);
    // The surface's background changes also where no row covers it (an
    // empty list, the rows below the last item).
    InvalidateRect(SurfaceHwnd(), nullptr, FALSE);
    RedrawVisible();
}

void IconList::SetBackSelected(std::uint32_t colour) {
    m_props.BackSelected = colour;
    m_rgbBackSelected = ResolveColour(colour, SystemColour);
    RedrawVisible();
}

void IconList::SetBackSelectedG1(std::uint32_t colour) {
    m_props.BackSelectedG1 = colour;
    m_vtxSelected1 = ToVertexColour(ResolveColour(colour, SystemColour));
    RedrawVisible();
}

void IconList::SetBackSelectedG2(std::uint32_t colour) {
    m_props.BackSelectedG2 = colour;
    m_vtxSelected2 = ToVertexColour(ResolveColour(colour, SystemColour));
    RedrawVisible();
}

void IconList::SetBoxBorder(std::uint32_t colour) {
    m_props.BoxBorder = colour;
    m_rgbBoxBorder = ResolveColour(colour, SystemColour);
    RedrawVisible();
}

void IconList::SetBoxOffset(std::int16_t value) {
    // A value that does not suit the row height is dropped without a report, and the old one
    // stays.
    if (BoxOffsetAccepted(value, m_model.RowHeight()))
        m_props.BoxOffset = value;
    RedrawVisible();
}

void IconList::SetBoxRadius(std::int16_t value) {
    m_props.BoxRadius = value;
    RedrawVisible();
}

void IconList::SetAlignment(std::int32_t value) {
    m_props.Alignment = value;
    RedrawVisible();
}

void IconList::SetFocus(bool drawFocusMark) {
    const bool wasShown = m_props.Focus;
    m_props.Focus = drawFocusMark;
    // Turning the mark on draws it over the current item; turning it off redraws the item without
    // it. Turning it on when it is already on draws nothing.
    if (drawFocusMark && !wasShown)
        DrawFocus(m_model.ListIndex());
    else if (!drawFocusMark)
        DrawItem(m_model.ListIndex());
}

void IconList::SetWordWrap(bool value) {
    m_props.WordWrap = value;
    RedrawVisible();
}

void IconList::SetItemHeight(std::int16_t value) {
    m_props.ItemHeight = value;
    Layout();
    RedrawVisible();
}

void IconList::SetItemHeightAuto(bool value) {
    m_props.ItemHeightAuto = value;
    Layout();
    RedrawVisible();
}

void IconList::SetItemOffset(std::int16_t value) {
    if (ItemOffsetAccepted(value, m_model.RowHeight()))
        m_props.ItemOffset = value;
    // Rebuilt even when the value was refused, which changes nothing. The rectangles come out at
    // full width, so a visible bar's width has to be taken off again below.
    m_rects = BuildRowRects(m_model.VisibleRows(), m_model.RowHeight(), ClientWidth(),
                            m_props.ItemOffset, m_props.ItemTextLeft);
    if (ScrollBarVisible())
        SetRowRight(m_props.ScrollBarWidth);
    RedrawVisible();
}

void IconList::SetItemTextLeft(std::int16_t value) {
    m_props.ItemTextLeft = value;
    m_rects = BuildRowRects(m_model.VisibleRows(), m_model.RowHeight(), ClientWidth(),
                            m_props.ItemOffset, m_props.ItemTextLeft);
    if (ScrollBarVisible())
        SetRowRight(m_props.ScrollBarWidth);
    RedrawVisible();
}

void IconList::SetSelectionPicture(HBITMAP picture) {
    // The caller remains the owner and must keep the bitmap alive while it is set. A picture
    // loaded from storage stays in m_ownedSelectionPicture, though it is no longer used for
    // drawing.
    m_selectionPicture = picture;
    RedrawVisible();
}

void IconList::SetSelectModeStyle(std::int32_t value) {
    m_props.SelectModeStyle = value;
    RedrawVisible();
}

base::PropertyBag IconList::SaveProperties() const {
    IconListProperties p = m_props;
    // These three settings live in the model once the control is created, and the copies in
    // m_props may be out of date.
    p.SelectMode = m_model.SelectMode();
    p.HoverSelection = m_model.HoverSelection();
    p.OrderType = m_model.OrderType();
    // Encoded from the handles in use, since OnCreate emptied the stored bytes; a picture set
    // later is therefore saved as well.
    p.SelectionPicture = base::StoreBitmap(m_selectionPicture);
    p.MouseIcon = base::StoreIcon(m_mouseIcon, true);
    base::PropertyBag bag;
    SaveIconListProperties(p, m_hostFont, bag);
    return bag;
}

} // namespace controls
