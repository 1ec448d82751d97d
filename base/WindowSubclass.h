// A subclass on a window of another class (a system EDIT, a frame) for as
// long as this object lives: the handler sees each message first and gives
// back a result, or nothing to let the window's own procedure answer. The
// subclass is removed when the object ends or the window is destroyed,
// whichever comes first. Several objects may subclass one window; each is
// its own link of the system's chain, so a window stays a Unicode window
// and its messages keep their text in UTF-16 along the whole chain.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>

namespace base {

class WindowSubclass {
  public:
    using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

    WindowSubclass() = default;
    WindowSubclass(const WindowSubclass&) = delete;
    WindowSubclass& operator=(const WindowSubclass&) = delete;
    ~WindowSubclass() { Remove(); }

    bool Install(HWND hwnd, Handler handler);
    // Safe from inside the handler: the system keeps the link until the
    // message that runs it has left.
    void Remove();
    HWND Hwnd() const { return m_hwnd; }

    // From inside a handler: the window's own procedure (the rest of the
    // chain) answers the message now, so that a handler can act after it.
    static LRESULT CallNext(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

  private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id,
                                 DWORD_PTR self);

    HWND m_hwnd = nullptr;
    Handler m_handler;
};

} // namespace base
