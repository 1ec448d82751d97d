// The program's two global hotkeys on the main window: ClipListHotkey, the
// clip-list hotkey, and CaptureHotkey, the capture hotkey, moved to the
// combinations the settings name.
#pragma once

#include <windows.h>

#include <functional>
#include <string_view>

#include "base/Settings.h"
#include "hotkeys/GlobalHotKey.h"

namespace hotkeys {

// Writes one hotkey's settings to its control in the fixed order VKey,
// CtrlKey, ShiftKey, AltKey, WinKey; each write that changes a value
// re-registers at once.
void ApplyHotkeySettings(GlobalHotKey& control, std::string_view keyName, bool ctrl, bool shift,
                         bool alt, bool win);

class HotkeySet {
  public:
    // Both follow `settings` at each Apply call; the owner keeps them.
    explicit HotkeySet(const base::Settings& settings) : m_settings(settings) {}
    HotkeySet(const HotkeySet&) = delete;
    HotkeySet& operator=(const HotkeySet&) = delete;

    // Creates both controls in `host` (they start as Windows key + A, the
    // controls' defaults); each press calls its handler.
    bool Create(HWND host, std::function<void()> clipListPressed,
                std::function<void()> capturePressed);

    // Applies the clip-list settings to ClipListHotkey, then the capture
    // settings to CaptureHotkey (the start-up order).
    void SetHotKey();
    void ApplyClipListSettings();
    void ApplyCaptureSettings();

    GlobalHotKey& ClipListHotkey() { return m_clipList; }
    GlobalHotKey& CaptureHotkey() { return m_capture; }

  private:
    const base::Settings& m_settings;
    GlobalHotKey m_clipList;
    GlobalHotKey m_capture;
};

} // namespace hotkeys
