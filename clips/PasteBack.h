// Putting a recorded clip back on the clipboard, and pasting it straight
// into the window that was under the mouse at the clip-list hotkey.
#pragma once

#include <windows.h>

#include <string>

#include "clips/ClipStore.h"

namespace clips {

// Puts the selected clip (or clip 0) on the clipboard in its own format.
// A file list is taken from the text the preview shows. Nothing it writes
// is recorded as a new clip. The focus goes to `focusAfter`.
void PutClip(ClipStore& store, const std::string& previewText, HWND focusAfter);

// PutClip, then activates TargetWindow and types Ctrl+V into it; hides the
// main window afterwards when PasteMinimized is set.
void PasteDirect(ClipStore& store, const std::string& previewText, HWND focusAfter,
                 HWND mainWindow);

} // namespace clips
