// Keeps the program's windows on the monitors that exist: a position stored
// while another monitor was plugged in, or on a larger screen, would put a
// window where nobody can see or grab it.
#pragma once

#include <windows.h>

namespace base {

// The work area (the monitor without the taskbar) of the monitor nearest to
// `rect` (MonitorFromRect, MONITOR_DEFAULTTONEAREST), or of the one under
// `point`, or the nearest to it.
RECT WorkAreaNear(const RECT& rect);
RECT WorkAreaAt(POINT point);

// `window` (screen pixels) where it is when the user can see and reach it
// there (most of it, and its title bar, on the monitors' work areas);
// otherwise moved the least way onto the work area of the nearest monitor.
RECT ReachablePlace(const RECT& window);

// Moves a top-level window to its reachable place, if it is not there.
void KeepOnMonitor(HWND hwnd);

} // namespace base
