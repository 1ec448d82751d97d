/*
 * Puts the program's icon in the notification area and takes it out again; the owner window and
 * kIconId together name the icon to the shell in both calls.
 */
#include "app/NotifyIcon.h"

#include <shellapi.h>

#include <cwchar>
#include <iterator>

#include "base/TextConvert.h"

namespace app {

namespace {
constexpr UINT kIconId = 1;
}

void NotifyIcon::Add(HWND owner, HICON icon, const char* tip) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = owner;
    data.uID = kIconId;
    data.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP;
    data.uCallbackMessage = kCallbackMessage;
    data.hIcon = icon;
    // The structure starts zeroed and one character is kept back, so a tip cut short still ends in
    // a null.
    wcsncpy(data.szTip, base::Utf8ToWide(tip).c_str(), std::size(data.szTip) - 1);
    m_owner = owner;
    m_added = Shell_NotifyIconW(NIM_ADD, &data) != 0;
}

void NotifyIcon::Remove() {
    if (!m_owner)
        return;
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = m_owner;
    data.uID = kIconId;
    Shell_NotifyIconW(NIM_DELETE, &data);
    m_added = false;
    m_owner = nullptr;
}

} // namespace app
