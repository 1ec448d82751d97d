#include "base/Window.h"

#include "base/HandlerGuard.h"

namespace base {

namespace {
constexpr char kObjectProp[] = "Stashwick.Window";
}

Window::~Window() {
    if (m_hwnd) {
        // The window outlives nothing that would still call into the object.
        RemovePropA(m_hwnd, kObjectProp);
        SetWindowLongPtrA(m_hwnd, GWLP_USERDATA, 0);
        DestroyWindow(m_hwnd);
    }
}

Window* Window::FromHwnd(HWND hwnd) {
    // The property marks our own windows: GWLP_USERDATA alone could belong to
    // a window of any class.
    return static_cast<Window*>(GetPropA(hwnd, kObjectProp));
}

bool Window::RegisterWindowClass(const char* className, WNDCLASSEXA wc) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof existing;
    if (GetClassInfoExA(instance, className, &existing))
        return true;
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = StaticWndProc;
    wc.hInstance = instance;
    wc.lpszClassName = className;
    if (!wc.hCursor)
        wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    return RegisterClassExA(&wc) != 0;
}

HWND Window::CreateWindowFor(const char* className, const char* title, DWORD style, DWORD exStyle,
                             int x, int y, int w, int h, HWND parent, HMENU menu) {
    return CreateWindowExA(exStyle, className, title, style, x, y, w, h, parent, menu,
                           GetModuleHandleA(nullptr), this);
}

LRESULT Window::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    return DefaultProc(msg, wp, lp);
}

LRESULT CALLBACK Window::StaticWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    Window* self = nullptr;
    if (msg == WM_NCCREATE) {
        self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams);
        self->m_hwnd = hwnd;
        SetPropA(hwnd, kObjectProp, self);
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else {
        self = reinterpret_cast<Window*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    }
    if (!self)
        return DefWindowProcA(hwnd, msg, wp, lp);

    LRESULT result =
        CallHandlerGuarded(hwnd, msg, [&] { return self->HandleMessage(msg, wp, lp); });
    if (msg == WM_NCDESTROY) {
        RemovePropA(hwnd, kObjectProp);
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        self->m_hwnd = nullptr;
        self->OnFinalMessage();
    }
    return result;
}

} // namespace base
