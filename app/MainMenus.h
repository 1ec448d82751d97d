// The main window's four menus (shown only as pop-ups), their keyboard
// shortcuts, and the notification menu with its own command numbers.
#pragma once

#include <windows.h>

#include "base/Handles.h"

namespace app {

struct MainMenus {
    base::Menu File, Edit, Options, Help;
    // Builds every menu; items the design hides are left out.
    static MainMenus Create();
};

// Del, Ctrl+F1 and F1: the shortcuts of the items that can be shown.
HACCEL CreateMainAccelerators();

// Items in order with separators between them; "Stashwick On" checked and
// "Show Stashwick" the default item.
HMENU CreateTrayMenu();

// Pops a menu up at the mouse and waits for the choice; 0 when dismissed.
UINT TrackMenuAtCursor(HMENU menu, HWND owner, bool returnCommand);

} // namespace app
