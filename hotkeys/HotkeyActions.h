// What the two global hotkeys do, for the main window to call from their
// HotkeyPressed handlers, and the capture button's command.
#pragma once

#include <windows.h>

#include <functional>

#include "clips/PasteTarget.h"

namespace hotkeys {

// The clip-list hotkey: finds the window under the mouse and its parent,
// lets pending messages run, brings the main window up where the user can
// use it at once (restored, in front, with the focus), calls
// `selectFirstClip`, which selects the first clip and focuses the list when
// there is one, and returns what it found as the paste target.
// `lastCursor` is where the mouse was at the press before, used when the
// cursor cannot be read.
clips::PasteTarget ClipListHotkeyAction(HWND mainWindow, POINT lastCursor,
                                        const std::function<void()>& selectFirstClip);

// Steps of the clip-list hotkey, on their own.
clips::PasteTarget FindPasteTarget(POINT lastCursor);
void BringUpMainWindow(HWND mainWindow);

// Opens the capture overlay without waiting for it; `showMainAfter` asks
// for the main window back once the overlay closes.
using OverlayOpener = std::function<void(bool showMainAfter)>;

// The capture hotkey: hides the main window if it is visible, waits 0.25 s
// while messages run (the overlay copies the screen as it opens, and the
// main window must be gone from it), and calls `openCaptureOverlay` asking
// for the main window back afterwards.
void CaptureHotkeyAction(HWND mainWindow, const OverlayOpener& openCaptureOverlay);

// The capture button ("Capture Screen Portion") and its menu item: the same,
// hiding the main window whether or not it is visible.
void CaptureButtonAction(HWND mainWindow, const OverlayOpener& openCaptureOverlay);

} // namespace hotkeys
