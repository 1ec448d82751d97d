#include "app/NotifyIcon.h"

#include <shellapi.h>

#include <cstring>

namespace app {

namespace {
constexpr UINT kIconId = 1;
}

void NotifyIcon::Add(HWND owner, HICON icon, const char* tip) {
    NOTIFYICONDATAA data{};
    data.cbSize = sizeof data;
    data.hWnd = owner;
    data.uID = kIconId;
    data.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP;
    data.uCallbackMessage = kCallbackMessage;
    data.hIcon = icon;
    strncpy(data.szTip, tip, sizeof data.szTip - 1);
    m_owner = owner;
    m_added = Shell_NotifyIconA(NIM_ADD, &data) != 0;
}

void NotifyIcon::Remove() {
    if (!m_owner)
        return;
    NOTIFYICONDATAA data{};
    data.cbSize = sizeof data;
    data.hWnd = m_owner;
    data.uID = kIconId;
    Shell_NotifyIconA(NIM_DELETE, &data);
    m_added = false;
    m_owner = nullptr;
}

} // namespace app
