// The base of every window class of the program: binds the C++ object to its
// HWND at WM_NCCREATE and routes messages through one HandleMessage, where
// an exception a handler lets out ends (base/HandlerGuard.h).
#pragma once

#include <windows.h>

namespace base {

class Window {
  public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    virtual ~Window();

    HWND Hwnd() const { return m_hwnd; }

    // The object behind a window created by this class, or null.
    static Window* FromHwnd(HWND hwnd);

  protected:
    // Registers the class once per process, as a Unicode class: its windows
    // get every message's text in UTF-16. lpszClassName and lpfnWndProc are
    // filled in here; class names are plain ASCII.
    static bool RegisterWindowClass(const char* className, WNDCLASSEXW wc = {});

    // The title is UTF-8.
    HWND CreateWindowFor(const char* className, const char* title, DWORD style, DWORD exStyle,
                         int x, int y, int w, int h, HWND parent, HMENU menu = nullptr);

    virtual LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);
    // Called after WM_NCDESTROY, once the HWND is gone.
    virtual void OnFinalMessage() {}

    LRESULT DefaultProc(UINT msg, WPARAM wp, LPARAM lp) {
        return DefWindowProcW(m_hwnd, msg, wp, lp);
    }

    static LRESULT CALLBACK StaticWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

    // Owner-drawn windows answer WM_PRINTCLIENT as they answer WM_PAINT, so
    // tests can render them into a bitmap. Runs `paint` for either message
    // and says whether it was one of them.
    template <typename Paint> bool PaintMessage(UINT msg, WPARAM wp, Paint&& paint) {
        if (msg == WM_PRINTCLIENT) {
            paint(reinterpret_cast<HDC>(wp));
            return true;
        }
        if (msg != WM_PAINT)
            return false;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(m_hwnd, &ps);
        paint(dc);
        EndPaint(m_hwnd, &ps);
        return true;
    }

  private:
    HWND m_hwnd = nullptr;
};

} // namespace base
