/*
 * Binds a C++ object to its HWND and routes the window's messages to it. CreateWindowFor passes
 * `this` as the create parameter, and StaticWndProc stores it at WM_NCCREATE in the user data,
 * which later messages read, and in a property, which FromHwnd reads. The link is undone from
 * either end: by the destructor when the object goes first, by WM_NCDESTROY when the window does.
 */
#include "base/Window.h"

#include "base/HandlerGuard.h"
#include "base/TextConvert.h"

namespace base {

namespace {
constexpr wchar_t kObjectProp[] = L"Stashwick.Window";
}

Window::~Window() {
    if (m_hwnd) {
        // The window outlives nothing that would still call into the object.
        RemovePropW(m_hwnd, kObjectProp);
        // Cleared before DestroyWindow, so the messages that call sends go to DefWindowProcW: the
        // derived part is already gone, and OnFinalMessage does not run on this path.
        SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, 0);
        DestroyWindow(m_hwnd);
    }
}

Window* Window::FromHwnd(HWND hwnd) {
    // The property marks our own windows: GWLP_USERDATA alone could belong to
    // a window of any class.
    return static_cast<Window*>(GetPropW(hwnd, kObjectProp));
}

bool Window::RegisterWindowClass(const char* className, WNDCLASSEXW wc) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    const std::wstring name = Utf8ToWide(className);
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    // A name already registered counts as success; `wc` is then ignored and the first
    // registration's settings stay.
    if (GetClassInfoExW(instance, name.c_str(), &existing))
        return true;
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = StaticWndProc;
    wc.hInstance = instance;
    wc.lpszClassName = name.c_str();
    if (!wc.hCursor)
        wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    return RegisterClassExW(&wc) != 0;
}

HWND Window::CreateWindowFor(const char* className, const char* title, DWORD style, DWORD exStyle,
                             int x, int y, int w, int h, HWND parent, HMENU menu) {
    return CreateWindowExW(exStyle, Utf8ToWide(className).c_str(),
                           Utf8ToWide(title ? title : "").c_str(), style, x, y, w, h, parent, menu,
                           GetModuleHandleW(nullptr), this);
}

LRESULT Window::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    return DefaultProc(msg, wp, lp);
}

LRESULT CALLBACK Window::StaticWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    Window* self = nullptr;
    if (msg == WM_NCCREATE) {
        self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
        // Set before the handler runs: CreateWindowExW has not returned yet, and DefaultProc needs
        // the handle.
        self->m_hwnd = hwnd;
        SetPropW(hwnd, kObjectProp, self);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else {
        self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    }
    // Some messages, such as WM_GETMINMAXINFO, arrive before WM_NCCREATE has stored the object.
    if (!self)
        return DefWindowProcW(hwnd, msg, wp, lp);

    LRESULT result =
        CallHandlerGuarded(hwnd, msg, [&] { return self->HandleMessage(msg, wp, lp); });
    if (msg == WM_NCDESTROY) {
        RemovePropW(hwnd, kObjectProp);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        self->m_hwnd = nullptr;
        // Comes last because an override may delete the object; m_hwnd is null by then, so the
        // destructor leaves the window alone.
        self->OnFinalMessage();
    }
    return result;
}

} // namespace base
