/*
 * Creates a window to a given look, counts the messages its procedure receives and logs its
 * WM_COMMANDs. HandleMessage notes a message first, then offers it to OnMessage, then fills the
 * background itself or falls back to the default procedure. The background brush must outlive its
 * use by the window and the class, which sets the order of teardown.
 */
#include "wine/support/TestWindow.h"

namespace testing_support {

TestWindow::TestWindow(const TestWindowLook& look) {
    if (look.background)
        m_background = CreateSolidBrush(*look.background);
    RegisterWindowClass(kClassName);
    RECT rc{look.x, look.y, look.x + look.width, look.y + look.height};
    if (look.clientSize)
        AdjustWindowRectEx(&rc, look.style, FALSE, look.exStyle);
    CreateWindowFor(kClassName, look.title, look.style, look.exStyle, look.x, look.y,
                    rc.right - rc.left, rc.bottom - rc.top, look.parent);
    // The brush belongs to the class, not to this window, so the previous one is kept for Destroy
    // to put back.
    if (Hwnd() && m_background && look.classBrush) {
        m_classBrush = true;
        m_previousClassBrush =
            SetClassLongPtrA(Hwnd(), GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(m_background));
    }
}

TestWindow::~TestWindow() {
    Destroy();
    if (m_background)
        DeleteObject(m_background);
}

void TestWindow::Destroy() {
    if (!Hwnd())
        return;
    // Needs a live window handle, so it comes before DestroyWindow.
    if (m_classBrush)
        SetClassLongPtrA(Hwnd(), GCLP_HBRBACKGROUND, m_previousClassBrush);
    m_classBrush = false;
    DestroyWindow(Hwnd());
}

int TestWindow::Count(UINT msg) const {
    auto it = m_counts.find(msg);
    return it == m_counts.end() ? 0 : it->second;
}

LRESULT TestWindow::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    ++m_counts[msg];
    if (msg == WM_COMMAND)
        commands.emplace_back(LOWORD(wp), HIWORD(wp));
    if (auto answer = OnMessage(msg, wp, lp))
        return *answer;
    if (msg == WM_ERASEBKGND && m_background) {
        RECT rc;
        GetClientRect(Hwnd(), &rc);
        FillRect(reinterpret_cast<HDC>(wp), &rc, m_background);
        // Nonzero tells the system that the background has been erased.
        return 1;
    }
    return DefaultProc(msg, wp, lp);
}

} // namespace testing_support
