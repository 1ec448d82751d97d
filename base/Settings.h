// The options the settings file holds, one variable per key and named like
// it. The main window owns the one set the program runs on and hands it
// down by reference; the initial values are the start-up defaults the file
// overrides.
#pragma once

#include <string>

namespace base {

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
    // A copy is left on the clipboard as its program set it, and a clip
    // keeps its HTML and its picture's transparency beside what it always
    // keeps. Off: the clip's own form goes back on the clipboard.
    bool KeepFormatting = false;
    // The most one clip may take, in megabytes; a larger copy is not
    // recorded. Less where the address space is 32 bits wide: reading,
    // keeping and putting back a clip holds it three times over.
    int MaxClipMB = sizeof(void*) > 4 ? 256 : 64;
};

} // namespace base
