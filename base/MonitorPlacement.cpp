/*
 * Fits window rectangles to the work areas of the present monitors. KeepOnMonitor reads a window's
 * rectangle, ReachablePlace tests it against every work area collected, and only a failed test
 * moves it towards the nearest monitor.
 */
#include "base/MonitorPlacement.h"

#include <vector>

#include "base/WorkAreaRules.h"

namespace base {

namespace {

// Falls back to the primary monitor's work area when the monitor is null or cannot be queried.
RECT WorkAreaOf(HMONITOR monitor) {
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    if (monitor && GetMonitorInfoW(monitor, &mi))
        return mi.rcWork;
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

ScreenRect ToScreenRect(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}

// An exception must not cross the system's enumeration, so it ends the enumeration instead; areas
// collected before it are still used.
BOOL CALLBACK CollectWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM lp) {
    try {
        reinterpret_cast<std::vector<ScreenRect>*>(lp)->push_back(
            ToScreenRect(WorkAreaOf(monitor)));
        return TRUE;
    } catch (...) {
        return FALSE;
    }
}

} // namespace

RECT WorkAreaNear(const RECT& rect) {
    return WorkAreaOf(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST));
}

RECT WorkAreaAt(POINT point) {
    return WorkAreaOf(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST));
}

RECT ReachablePlace(const RECT& window) {
    std::vector<ScreenRect> workAreas;
    EnumDisplayMonitors(nullptr, nullptr, CollectWorkArea, reinterpret_cast<LPARAM>(&workAreas));
    // With no work area to judge by, the window stays where it is.
    if (workAreas.empty() || ReachableOnWorkAreas(ToScreenRect(window), workAreas))
        return window;
    const ScreenRect moved = MovedInto(ToScreenRect(window), ToScreenRect(WorkAreaNear(window)));
    return {moved.left, moved.top, moved.right, moved.bottom};
}

void KeepOnMonitor(HWND hwnd) {
    RECT r;
    if (!hwnd || !GetWindowRect(hwnd, &r))
        return;
    const RECT place = ReachablePlace(r);
    if (place.left != r.left || place.top != r.top)
        SetWindowPos(hwnd, nullptr, place.left, place.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace base
