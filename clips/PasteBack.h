// Putting a recorded clip back on the clipboard, and pasting it straight
// into the window that was under the mouse at the clip-list hotkey.
#pragma once

#include <windows.h>

#include "base/Settings.h"
#include "clips/ClipStore.h"
#include "clips/PasteTarget.h"
#include "clips/ClipboardMonitor.h"

namespace clips {

// Puts the selected clip (or clip 0) on the clipboard in its own format,
// built whole before the clipboard is emptied. A file list goes back as the
// names the clip recorded, with its text. Nothing it writes is recorded as a
// new clip: the monitor is told the write's sequence number. The focus goes
// to `focusAfter`; the settings' WySound plays its sound.
void PutClip(ClipStore& store, ClipboardMonitor& monitor, const base::Settings& settings,
             HWND focusAfter);

// PutClip, then activates the target's window and types Ctrl+V into it;
// hides the main window afterwards when the settings' PasteMinimized is set.
void PasteDirect(ClipStore& store, ClipboardMonitor& monitor, const base::Settings& settings,
                 HWND focusAfter, HWND mainWindow, const PasteTarget& target);

} // namespace clips
