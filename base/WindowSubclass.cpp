#include "base/WindowSubclass.h"

#include <commctrl.h>

#include "base/HandlerGuard.h"

namespace base {

namespace {
constexpr UINT_PTR kSubclassId = 1;
}

bool WindowSubclass::Install(HWND hwnd, Handler handler) {
    Remove();
    if (!hwnd || !SetWindowSubclass(hwnd, Proc, kSubclassId, reinterpret_cast<DWORD_PTR>(this)))
        return false;
    m_hwnd = hwnd;
    m_handler = std::move(handler);
    return true;
}

void WindowSubclass::Remove() {
    if (m_hwnd)
        RemoveWindowSubclass(m_hwnd, Proc, kSubclassId);
    m_hwnd = nullptr;
}

LRESULT CALLBACK WindowSubclass::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                      DWORD_PTR self) {
    auto* subclass = reinterpret_cast<WindowSubclass*>(self);
    if (msg == WM_NCDESTROY) {
        // The window goes first: nothing is left to remove afterwards.
        subclass->Remove();
        return DefSubclassProc(hwnd, msg, wp, lp);
    }
    return CallHandlerGuarded(hwnd, msg, [&]() -> LRESULT {
        if (subclass->m_handler)
            if (std::optional<LRESULT> result = subclass->m_handler(hwnd, msg, wp, lp))
                return *result;
        return DefSubclassProc(hwnd, msg, wp, lp);
    });
}

} // namespace base
