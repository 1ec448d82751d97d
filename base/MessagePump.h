// Letting pending window messages run in the middle of a handler, as several
// of the program's steps do (the waits before a paste or a capture, shutdown).
#pragma once

#include <windows.h>

#include <functional>

namespace base {

// Dispatches every message already waiting for this thread. A WM_QUIT found
// here is posted again so that the main loop still sees it.
void DoEvents();

// Waits about `ms` milliseconds while messages keep running.
void WaitWithMessages(DWORD ms);

// A modal window's owner, disabled while the window is open. Restore gives it
// back before the window goes, so that the owner, not some other program, is
// activated next; the destructor restores it in any case.
class DisabledOwner {
  public:
    DisabledOwner() = default;
    DisabledOwner(const DisabledOwner&) = delete;
    DisabledOwner& operator=(const DisabledOwner&) = delete;
    ~DisabledOwner() { Restore(); }

    void Disable(HWND owner) {
        if (owner && IsWindowEnabled(owner)) {
            EnableWindow(owner, FALSE);
            m_owner = owner;
        }
    }
    void Restore() {
        if (m_owner)
            EnableWindow(m_owner, TRUE);
        m_owner = nullptr;
    }

  private:
    HWND m_owner = nullptr;
};

// Runs messages until `window` is destroyed, as a modal window's own loop.
// Dialog keys (Tab, Enter, Esc) go to `window` when `dialogKeys` is set. A
// WM_QUIT met here calls `close` and is posted again for the main loop.
void RunModalLoop(HWND window, bool dialogKeys, const std::function<void()>& close);

} // namespace base
