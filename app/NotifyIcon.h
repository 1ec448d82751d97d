// The program's icon in the notification area. Its mouse events arrive as
// kCallbackMessage with the mouse message in lParam.
#pragma once

#include <windows.h>

namespace app {

class NotifyIcon {
  public:
    static constexpr UINT kCallbackMessage = WM_APP + 1;
    NotifyIcon() = default;
    NotifyIcon(const NotifyIcon&) = delete;
    NotifyIcon& operator=(const NotifyIcon&) = delete;
    ~NotifyIcon() { Remove(); }

    // Adds the icon (again, after Explorer restarted).
    void Add(HWND owner, HICON icon, const char* tip);
    void Remove();

  private:
    HWND m_owner = nullptr;
    bool m_added = false;
};

} // namespace app
