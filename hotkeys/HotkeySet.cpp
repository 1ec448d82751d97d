/*
 * Carries the stored settings over to the two hotkey controls. Create gives the controls their
 * window and press handlers; SetHotKey, or either Apply method alone, then reads the settings as
 * they stand at that moment and passes them through one shared function.
 */
#include "hotkeys/HotkeySet.h"

#include "hotkeys/HotkeyKeyNames.h"

namespace hotkeys {

void ApplyHotkeySettings(GlobalHotKey& control, std::string_view keyName, bool ctrl, bool shift,
                         bool alt, bool win) {
    // Until the last of these writes the control can hold a mix, such as the new key with the old
    // modifiers.
    control.SetVKey(KeyCodeFromName(keyName));
    control.SetCtrlKey(ctrl);
    control.SetShiftKey(shift);
    control.SetAltKey(alt);
    control.SetWinKey(win);
}

bool HotkeySet::Create(HWND host, std::function<void()> clipListPressed,
                       std::function<void()> capturePressed) {
    // Handlers are set before the controls are created, so even the first press finds them.
    m_clipList.HotkeyPressed = std::move(clipListPressed);
    m_capture.HotkeyPressed = std::move(capturePressed);
    // The host stores no properties for either control: both start at the
    // controls' defaults until SetHotKey.
    return m_clipList.Create(host, 0, 0) && m_capture.Create(host, 0, 0);
}

void HotkeySet::SetHotKey() {
    ApplyClipListSettings();
    ApplyCaptureSettings();
}

void HotkeySet::ApplyClipListSettings() {
    const auto& s = m_settings;
    ApplyHotkeySettings(m_clipList, s.ClipHotKey, s.ClipCtrlKey, s.ClipShiftKey, s.ClipAltKey,
                        s.ClipWinKey);
}

void HotkeySet::ApplyCaptureSettings() {
    const auto& s = m_settings;
    ApplyHotkeySettings(m_capture, s.CapHotKey, s.CapCtrlKey, s.CapShiftKey, s.CapAltKey,
                        s.CapWinKey);
}

} // namespace hotkeys
