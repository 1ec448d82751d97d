#include "base/WindowSubclass.h"

#include <commctrl.h>

#include "base/HandlerGuard.h"

namespace base {

bool WindowSubclass::Install(HWND hwnd, Handler handler) {
    Remove();
    // The object's address tells its link from another object's on the
    // same window.
    const auto id = reinterpret_cast<UINT_PTR>(this);
    if (!hwnd || !SetWindowSubclass(hwnd, Proc, id, reinterpret_cast<DWORD_PTR>(this)))
        return false;
    m_hwnd = hwnd;
    m_handler = std::move(handler);
    return true;
}

void WindowSubclass::Remove() {
    if (m_hwnd)
        RemoveWindowSubclass(m_hwnd, Proc, reinterpret_cast<UINT_PTR>(this));
    m_hwnd = nullptr;
}

LRESULT WindowSubclass::CallNext(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    return DefSubclassProc(hwnd, msg, wp, lp);
}

LRESULT CALLBACK WindowSubclass::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                      DWORD_PTR self) {
    auto* subclass = reinterpret_cast<WindowSubclass*>(self);
    // The window goes first: nothing is left to remove afterwards. The
    // handler still sees the message, to let go of what it kept.
    if (msg == WM_NCDESTROY)
        subclass->Remove();
    // A handler may end the object that holds it (a hook removed from inside
    // its own callback): it runs from a copy, and the object is not touched
    // after it.
    return CallHandlerGuarded(hwnd, msg, [&]() -> LRESULT {
        Handler handler = subclass->m_handler;
        if (handler)
            if (std::optional<LRESULT> result = handler(hwnd, msg, wp, lp))
                return *result;
        return DefSubclassProc(hwnd, msg, wp, lp);
    });
}

} // namespace base
