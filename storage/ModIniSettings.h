// The settings file's "Options" section: the options, the two hotkeys and
// the main window's position, read at start-up, shown on the main window and
// written back at shutdown and when the hotkey dialog is confirmed.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "base/Settings.h"

namespace storage {

// The main window's option check boxes, which show the options.
enum class OptionBox {
    Sound,
    AutoSave,
    OnTop,
    AutoHover,
    Warnings,
    StartMinimized,
    PasteMinimize,
};

// What ApplySettings sets on the main window, which implements it. Each
// setter writes its option into the settings and shows it on the window.
class SettingsTarget {
  public:
    virtual ~SettingsTarget() = default;
    // Any option with a check box.
    virtual void SetOption(OptionBox option, bool on) = 0;
    // The preview pane and the pane button that matches it.
    virtual void SetViewPane(bool shown) = 0;
    // The main window in the topmost band or out of it.
    virtual void SetOnTop(bool onTop) = 0;
    // The clip list's HoverSelection and SelectMode properties.
    virtual void SetHoverSelection(bool hover) = 0;
    virtual void SetSelectMode(int mode) = 0;
    // The check mark of "Run on Windows Start-Up".
    virtual void CheckRunOnStart(bool checked) = 0;
    // The check mark of "Keep Formatting".
    virtual void CheckKeepFormatting(bool checked) = 0;
};

// Every function below works on the settings file `file` (UTF-8 path): the
// shared one, or the one in the user's own folder (UserFiles).

// One key of the settings file by the rule every read follows: a buffer of
// 255 characters, "Not Used" as the default, absent when empty or "Not
// Used". UTF-8, every character as the file holds it.
std::optional<std::string> ReadProfileKey(const std::string& file, const char* section,
                                          const std::string& key);

// Writes one key (UTF-8). A value the ANSI code page cannot hold first turns
// the file into UTF-16 with its byte-order mark, keeping all it held: only
// in such a file do the profile functions keep every character. A file
// whose values ANSI holds stays as it is. False when the write failed.
bool WriteProfileKey(const std::string& file, const char* section, const std::string& key,
                     const std::string& value);

// The settings file in UTF-16 with its byte-order mark, all it held kept
// (an ANSI file is read in the ANSI code page). False when it could not be
// written.
[[nodiscard]] bool MakeSettingsFileUnicode(const std::string& file);

// Settles the profile functions' cached copy of the settings file with the
// disk.
void FlushSettingsCache(const std::string& file);

// Reads the 21 keys in order into `settings`; the position goes straight
// to `mainWindow`. Stops at a Boolean it cannot read, leaving that key and
// the later ones as they were. The clip size cap "MaxClipMB" is read too,
// whatever the other keys hold.
void LoadSettings(const std::string& file, base::Settings& settings, HWND mainWindow);

// Shows the settings on the main window. Sound is off after every start,
// whatever the file holds.
void ApplySettings(const base::Settings& settings, SettingsTarget& target);

// Takes the window's position into `settings` and writes the 21 keys.
void SaveSettings(const std::string& file, base::Settings& settings, HWND mainWindow);

// The window's outer rectangle as it is when shown normally (a minimised
// window reports an icon's place far off the screen).
RECT NormalWindowRect(HWND hwnd);

} // namespace storage
