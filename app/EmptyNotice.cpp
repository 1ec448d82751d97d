#include "app/EmptyNotice.h"

#include <iterator>

#include "base/Handles.h"

namespace app {

bool EmptyNotice::Create(HWND parent, const RECT& panel, const RECT& textArea, const char* text) {
    if (!RegisterWindowClass(kClassName))
        return false;
    m_textArea = textArea;
    // Clips its siblings: the list beneath must not paint over it either.
    return CreateWindowFor(kClassName, text, WS_CHILD | WS_CLIPSIBLINGS, 0, panel.left, panel.top,
                           panel.right - panel.left, panel.bottom - panel.top, parent) != nullptr;
}

void EmptyNotice::Paint(HDC dc) {
    RECT client;
    GetClientRect(Hwnd(), &client);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    wchar_t text[256] = {};
    int length = GetWindowTextW(Hwnd(), text, static_cast<int>(std::size(text)));
    base::SelectObjectGuard font(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    // From the text area's top down to the panel's foot: a wider font than
    // the layout was made for wraps to more lines, which must still show.
    RECT area = m_textArea;
    area.bottom = client.bottom;
    DrawTextW(dc, text, length, &area, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
}

LRESULT EmptyNotice::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (PaintMessage(msg, wp, [this](HDC dc) { Paint(dc); }))
        return 0;
    switch (msg) {
    case WM_ERASEBKGND:
        return 1;
    case WM_SETTEXT: {
        LRESULT result = DefaultProc(msg, wp, lp);
        InvalidateRect(Hwnd(), nullptr, FALSE);
        return result;
    }
    }
    return DefaultProc(msg, wp, lp);
}

} // namespace app
