// The program-wide state that the subsystems share: the recording flags and
// the option settings. Everything else belongs to the subsystem that uses
// it.
#pragma once

#include <windows.h>

#include <string>

namespace base {

// One variable per key of the settings file, named like the key; the
// initial values are the start-up defaults the settings file overrides.
struct Settings {
    std::string CapHotKey = "F9";
    bool CapCtrlKey = false;
    bool CapShiftKey = false;
    bool CapAltKey = false;
    bool CapWinKey = false;
    std::string ClipHotKey = "Q";
    bool ClipCtrlKey = true;
    bool ClipShiftKey = false;
    bool ClipAltKey = false;
    bool ClipWinKey = false;
    bool WySound = false;
    bool WySave = true;
    bool ViewPane = true;
    bool IsOnTop = false;
    bool HoverOn = false;
    bool ShowWarnings = true;
    bool StartMinimized = false;
    bool PasteMinimized = false;
    int TopForm = 0;  // twips
    int LeftForm = 0; // twips
    bool RunOnStartUp = false;
    // The most one clip may take, in megabytes; a larger copy is not
    // recorded. Less where the address space is 32 bits wide: reading,
    // keeping and putting back a clip holds it three times over.
    int MaxClipMB = sizeof(void*) > 4 ? 256 : 64;
};

struct ProgramState {
    // Recording.
    bool WritingClipboard = false; // a capture that starts returns at once
    bool ShowMainAfterCapture = false;


    Settings settings;
};

// The one instance, owned by the process.
extern ProgramState gState;

// Sets a flag for the lifetime of the guard and puts the old value back.
class FlagGuard {
  public:
    explicit FlagGuard(bool& flag) : m_flag(flag), m_old(flag) { flag = true; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;
    ~FlagGuard() { m_flag = m_old; }

  private:
    bool& m_flag;
    bool m_old;
};

} // namespace base
