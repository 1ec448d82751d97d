// Routing of hotkey messages: each hotkey control registers its hotkey to a
// small window of its own, and this module replaces that window's procedure
// so that WM_HOTKEY reaches the controls bound to the window before it goes
// on to the window's own procedure. Holds the two process-wide registries,
// of hooked windows and of live hotkey controls.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "hotkeys/KeyedRegistry.h"

namespace hotkeys {

// What the routing and the registration need of a hotkey control;
// GlobalHotKey is the one kind there is.
class HotkeyControl {
  public:
    // The window the control's hotkey is registered to.
    virtual HWND hWnd() const = 0;
    // "hwnd:" and the number of that window.
    virtual std::string UniqueKey() const = 0;
    // A pressed combination for the control's window; the control decides
    // whether it is its own.
    virtual void RaiseKeyPressEvent(std::int32_t vkey, std::uint32_t modifiers) = 0;
    // A failed registration of the control's combination.
    virtual void RaiseError(const std::string& message, const std::string& source) = 0;

  protected:
    ~HotkeyControl() = default;
};

// One hooked window.
struct ApiSubclassedWindow {
    HWND hWnd = nullptr;
    WNDPROC OldWndProc = nullptr; // messages go on to it
    WNDPROC NewWndProc = nullptr; // read back after hooking; informational
};

using SubclassedWindowRegistry = KeyedRegistry<ApiSubclassedWindow>;
// The controls are referenced, not owned: each removes itself by unhooking.
using HotkeyControlRegistry = KeyedRegistry<HotkeyControl*>;

// Installs HotkeyWindowProc on the window and records its previous
// procedure. A window already hooked is left alone.
void HookHotkeyWindow(HWND hwnd);
// Puts the previous procedure back, forgets the window and the controls
// under its key, and discards each registry that this leaves empty.
void UnhookHotkeyWindow(HWND hwnd);
LRESULT CALLBACK HotkeyWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

// The system's message text for an error code, without surrounding blanks;
// blank when the system has none. The first form reads GetLastError().
std::string LastErrorText();
std::string LastErrorText(DWORD code);

// The registries; null while they do not exist (before the first use and
// after the last window has been unhooked).
SubclassedWindowRegistry* SubclassedWindows();
HotkeyControlRegistry* HotkeyControls();

// Enters a control under its UniqueKey, creating the registry if needed.
void AddHotkeyControl(HotkeyControl& control);
// The control standing under `key`, or null.
HotkeyControl* FindHotkeyControl(std::string_view key);

std::string WindowKey(HWND hwnd);

} // namespace hotkeys
