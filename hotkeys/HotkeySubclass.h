// Routing of hotkey messages: each hotkey control registers its hotkey to a
// small window of its own, and this module subclasses that window so that
// WM_HOTKEY reaches the controls bound to the window before it goes on to
// the window's own procedure. Holds the two process-wide registries, of
// hooked windows and of live hotkey controls.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/WindowSubclass.h"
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

// One hooked window. Its subclass passes every message on to the window's
// own procedure; it goes when the record goes.
struct ApiSubclassedWindow {
    HWND hWnd = nullptr;
    std::unique_ptr<base::WindowSubclass> subclass;
};

using SubclassedWindowRegistry = KeyedRegistry<ApiSubclassedWindow>;
// The controls are referenced, not owned: each removes itself by unhooking.
using HotkeyControlRegistry = KeyedRegistry<HotkeyControl*>;

// Subclasses the window so that its hotkeys reach RouteHotkeyMessage, and
// records it. A window already hooked is left alone.
void HookHotkeyWindow(HWND hwnd);
// Removes the subclass, forgets the window and the controls under its key,
// and discards each registry that this leaves empty.
void UnhookHotkeyWindow(HWND hwnd);
// What the subclass does with each message before the window's own
// procedure gets it: a WM_HOTKEY goes to the controls bound to the window.
// Nothing is consumed.
void RouteHotkeyMessage(HWND hwnd, UINT msg, LPARAM lp);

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
