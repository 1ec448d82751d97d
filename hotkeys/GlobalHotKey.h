// A control that owns one system-wide hotkey and raises HotkeyPressed on its
// container whenever its combination is pressed anywhere in the system. It is
// a small child window of the container (always 450 x 450 twips, drawing
// nothing); the hotkey is registered to that window, whose procedure
// HookHotkeyWindow replaces so that WM_HOTKEY reaches the control.
//
// Stored properties (in the text form of base::PropertyBag; a value equal to
// its default is not stored): AltKey False, ShiftKey False, CtrlKey False,
// VKey 65, WinKey True, Enabled True. A fresh control is Windows key + A.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/PropertyBag.h"
#include "base/Window.h"
#include "hotkeys/ApiHotkey.h"
#include "hotkeys/HotkeySubclass.h"

namespace hotkeys {

class GlobalHotKey : public base::Window, public HotkeyControl {
  public:
    static constexpr char kClassName[] = "StashwickGlobalHotKey";
    static constexpr int kSizeTwips = 450;

    static constexpr bool kDefaultAltKey = false;
    static constexpr bool kDefaultShiftKey = false;
    static constexpr bool kDefaultCtrlKey = false;
    static constexpr std::int32_t kDefaultVKey = 65; // the A key
    static constexpr bool kDefaultWinKey = true;
    static constexpr bool kDefaultEnabled = true;

    GlobalHotKey();
    ~GlobalHotKey() override;

    // Creates the control's window in `container` at a place in twips and
    // loads its stored properties: from here on it is registered (when
    // enabled), hooked and in the control registry.
    bool Create(HWND container, int leftTwips, int topTwips,
                const base::PropertyBag& stored = base::PropertyBag{});
    // The properties as the container stores them.
    void WriteProperties(base::PropertyBag& bag) const;
    // Whether a stored property has changed since the load.
    bool PropertiesChanged() const { return m_propertiesChanged; }

    // Events, raised on the container.
    std::function<void()> HotkeyPressed;
    std::function<void(const std::string& message, const std::string& source)> ErrorOccured;

    bool AltKey() const { return m_altKey; }
    bool ShiftKey() const { return m_shiftKey; }
    bool CtrlKey() const { return m_ctrlKey; }
    bool WinKey() const { return m_winKey; }
    std::int32_t VKey() const { return m_vKey; }
    bool Enabled() const { return m_enabled; }
    // Each write that changes the combination re-registers it at once.
    void SetAltKey(bool on);
    void SetShiftKey(bool on);
    void SetCtrlKey(bool on);
    void SetWinKey(bool on);
    void SetVKey(std::int32_t vkey);
    // Registers (true) or unregisters (false) when the value changes.
    void SetEnabled(bool on);

    ATOM hAtom() const { return m_registration ? m_registration->hAtom() : 0; }
    BOOL hKey() const { return m_registration ? m_registration->hKey() : FALSE; }
    std::string UniqueKey() const override;
    int About() const { return 0; }
    void SetAbout(int) {}

    // HotkeyControl: called by the hotkey routing and registration.
    HWND hWnd() const override;
    void RaiseKeyPressEvent(std::int32_t vkey, std::uint32_t modifiers) override;
    void RaiseError(const std::string& message, const std::string& source) override;

    // Unhooks the window and drops the registration; only on the way to the
    // control's end.
    void StopHotkey();

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

  private:
    void ReadProperties(const base::PropertyBag& stored);
    // Stores a changed part of the combination and re-registers it.
    void ChangeCombination(bool changed, const std::function<void(ApiHotkey&)>& copy);
    // Disables and stops: the control's end, when its container ends.
    void Terminate();

    bool m_altKey = kDefaultAltKey;
    bool m_shiftKey = kDefaultShiftKey;
    bool m_ctrlKey = kDefaultCtrlKey;
    std::int32_t m_vKey = kDefaultVKey;
    bool m_winKey = kDefaultWinKey;
    bool m_enabled = kDefaultEnabled;
    HWND m_window = nullptr; // remembered when the properties are loaded
    std::unique_ptr<ApiHotkey> m_registration;
    bool m_propertiesChanged = false;
};

} // namespace hotkeys
