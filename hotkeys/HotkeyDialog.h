// The hotkey dialog: the user picks the capture hotkey's key and modifiers.
// The clip-list hotkey's section lies below the visible client area, filled
// and read back like the visible one. "Okay" stores the settings it was
// given, moves both hotkeys to them at once and saves.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "base/MessagePump.h"
#include "base/Settings.h"
#include "base/Window.h"
#include "hotkeys/HotkeySet.h"

namespace clips {
class ClipboardMonitor;
}

namespace hotkeys {

class HotkeyDialog : public base::Window {
  public:
    static constexpr char kClassName[] = "StashwickHotKeyDialog";
    static constexpr char kCaption[] = "Set screen capture Hot Key";

    // Control ids. The check boxes of a section are numbered 0 to 3 from
    // the first id: Control, Shift, Alt, WinKey.
    static constexpr int ID_CaptureGroup = 100;
    static constexpr int ID_CaptureKeyBox = 101;
    static constexpr int ID_CaptureEnabled = 110;
    static constexpr int ID_ClipGroup = 200;
    static constexpr int ID_ClipKeyBox = 201;
    static constexpr int ID_ClipEnabled = 210;
    static constexpr int ID_Okay = IDOK;       // "Okay"
    static constexpr int ID_Cancel = IDCANCEL; // "Cancel"

    // Shows and changes `settings`, which `hotkeys` follows; `saveSettings`
    // writes the settings file after "Okay".
    HotkeyDialog(HotkeySet& hotkeys, base::Settings& settings, std::function<void()> saveSettings);
    ~HotkeyDialog() override;

    // Opens the dialog, centred on `owner`, and returns at once.
    bool Show(HWND owner);
    // Opens the dialog and returns when it has closed; `owner` is disabled
    // meanwhile.
    void ShowModal(HWND owner);

    void LoadKeys();
    void DisplayOptions();
    void SetHotKeys();

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

  private:
    void CreateControls();
    HWND AddControl(const char* cls, const char* text, DWORD style, int id, int left, int top,
                    int width, int height);
    void ApplyAndClose();
    void Close();
    void DisplaySection(int comboId, int firstCheckId, const std::string& keyName, bool ctrl,
                        bool shift, bool alt, bool win);
    bool Ticked(int id) const;
    std::string ComboText(int id) const;

    HotkeySet& m_hotkeys;
    base::Settings& m_settings;
    std::function<void()> m_saveSettings;
    base::DisabledOwner m_disabledOwner;
};

// The set-hotkey command (the set-hotkey button, its Options menu item and
// the notification menu's "Set Hot Key"): the monitor's recording is off and
// the main window leaves the topmost band while the dialog is open modally.
void SetHotkeyCommand(HWND mainWindow, HotkeySet& hotkeys, base::Settings& settings,
                      clips::ClipboardMonitor& monitor, const std::function<void()>& saveSettings);

} // namespace hotkeys
