/*
 * Builds the window on the first Show and afterwards only hides it, so its size and place last
 * until the object is destroyed. Refresh rebuilds the list from m_skipped, which is held by
 * reference and so must outlive the window. The Copy button and Ctrl+C both end in CopyList, while
 * Close, Escape and the frame's close all hide the window.
 */
#include "app/SkippedCopiesWindow.h"

#include "base/TextConvert.h"

namespace app {

namespace {

constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN;
constexpr int kMargin = 8, kButtonWidth = 80, kButtonHeight = 24;

HWND Button(HWND parent, const wchar_t* text, DWORD style, int id) {
    HWND button = CreateWindowExW(
        0, L"BUTTON", text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, 0, 0, 0, 0, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                 FALSE);
    return button;
}

} // namespace

SkippedCopiesWindow::SkippedCopiesWindow(const clips::SkippedCopies& skipped,
                                         std::function<void(const std::string&)> copyText)
    : m_skipped(skipped), m_copyText(std::move(copyText)) {}

SkippedCopiesWindow::~SkippedCopiesWindow() {
    // The list stops calling back before the window goes, so no event reaches an object that is
    // being destroyed.
    m_list.SetEvents(nullptr);
    if (Hwnd())
        DestroyWindow(Hwnd());
}

bool SkippedCopiesWindow::Create() {
    WNDCLASSEXW wc{};
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    if (!RegisterWindowClass(kClassName, wc))
        return false;
    // A window of its own, not owned by the main window: an owned window
    // hides with its owner, which is often minimised or in the tray.
    if (!CreateWindowFor(kClassName, kCaption, kStyle, 0, CW_USEDEFAULT, CW_USEDEFAULT, 560, 320,
                         nullptr))
        return false;
    // This size is provisional: Layout works out the real one from the client area.
    if (!m_list.Create(Hwnd(), RECT{kMargin, kMargin, 400, 200}, kListId))
        return false;
    m_list.SetEvents(this);
    // What a screen reader calls the list.
    base::SetWindowTextUtf8(m_list.Hwnd(), "Skipped copies");
    m_copy = Button(Hwnd(), L"&Copy", BS_PUSHBUTTON, kCopyId);
    m_close = Button(Hwnd(), L"Close", BS_PUSHBUTTON, kCloseId);
    Layout();
    return m_copy && m_close;
}

void SkippedCopiesWindow::Layout() {
    RECT client;
    GetClientRect(Hwnd(), &client);
    const int buttonsTop = client.bottom - kMargin - kButtonHeight;
    // WM_SIZE can arrive while the window is still being made, before the list exists.
    if (m_list.Hwnd())
        m_list.Move(kMargin, kMargin, client.right - 2 * kMargin, buttonsTop - 2 * kMargin);
    MoveWindow(m_close, client.right - kMargin - kButtonWidth, buttonsTop, kButtonWidth,
               kButtonHeight, TRUE);
    // Leaves one margin between the buttons: in a client area 500 pixels wide, Copy runs from 324
    // to 404 and Close starts at 412.
    MoveWindow(m_copy, client.right - 2 * (kMargin + kButtonWidth), buttonsTop, kButtonWidth,
               kButtonHeight, TRUE);
}

void SkippedCopiesWindow::Show() {
    if (!Hwnd() && !Create())
        return;
    Refresh();
    // SW_SHOW would leave a minimised window minimised.
    ShowWindow(Hwnd(), IsIconic(Hwnd()) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(Hwnd());
    m_list.SetFocus();
}

void SkippedCopiesWindow::Refresh() {
    // Before the first Show there is no list to fill.
    if (!m_list.Hwnd())
        return;
    m_list.Clear();
    // The newest first: the one the user came to look for.
    const auto& entries = m_skipped.Entries();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        m_list.AddItem(clips::SkippedCopyLine(*it));
    if (entries.empty())
        m_list.AddItem("No copy has been skipped.");
    // There is a row to select even without entries, since the notice was added as one.
    m_list.SetListIndex(0);
    // The notice row is not a skipped copy, so there is nothing to copy while it stands alone.
    EnableWindow(m_copy, !entries.empty());
}

void SkippedCopiesWindow::CopyList() {
    // Ctrl+C in the list gets here even with the button disabled, so the empty case is tested
    // again.
    if (m_copyText && !m_skipped.Entries().empty())
        m_copyText(m_skipped.AsText());
}

void SkippedCopiesWindow::KeyDown(int keyCode, int shift) {
    if (keyCode == 'C' && (shift & controls::kCtrlMask))
        CopyList();
    else if (keyCode == VK_ESCAPE)
        ShowWindow(Hwnd(), SW_HIDE);
}

LRESULT SkippedCopiesWindow::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_SIZE:
        Layout();
        return 0;
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case kCopyId:
            CopyList();
            return 0;
        case kCloseId:
            ShowWindow(Hwnd(), SW_HIDE);
            return 0;
        }
        break;
    case WM_SETFOCUS:
        m_list.SetFocus();
        return 0;
    case WM_CLOSE:
        // Kept for the next time: the entries live with the monitor.
        ShowWindow(Hwnd(), SW_HIDE);
        return 0;
    }
    return DefaultProc(msg, wp, lp);
}

} // namespace app
