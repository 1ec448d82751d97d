// Where a direct paste goes: the window that was under the mouse when the
// clip-list hotkey was pressed. The hotkey finds it; the main window keeps
// it until the next press.
#pragma once

#include <windows.h>

namespace clips {

struct PasteTarget {
    HWND window = nullptr;
    // Brought to the front before the keys are typed; none for a top-level
    // window.
    HWND parent = nullptr;
    // Where the mouse was, in screen coordinates.
    POINT cursor{};
};

} // namespace clips
