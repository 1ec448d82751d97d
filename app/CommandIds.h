// Command numbers of the main window's menus and of the notification menu.
#pragma once

namespace app {

// Menus of the main window (shown only as pop-ups).
enum CommandId : unsigned {
    // File menu
    ID_mnuOpen = 1001,
    ID_mnuViewClips,
    ID_mnuSave,
    ID_mnuSaveClip,
    ID_mnuRecentFiles0 = 1010, // 1010 .. 1018: mnuRecentFiles 0 to 8
    ID_mnuExit = 1020,
    ID_mnuClose,
    // Edit menu
    ID_mnuPasteDirect = 1101,
    ID_mnuPasteIndirect,
    ID_mnuKillClip,
    ID_mnuKillList,
    ID_mnuSaveClipAs,
    ID_mnuOpenClip0,
    ID_mnuOpenClip1,
    ID_mnuClearWinClip,
    // Options menu
    ID_mnuOption0 = 1200, // 1200 .. 1206: mnuOption 0 to 6
    ID_mnuRunOnStart = 1210,
    // Help menu
    ID_mnuAbout = 1301,
    ID_mnuQHelp,
    ID_mnuNothing,
};

// The toolbar's flat buttons.
enum ButtonId : unsigned {
    ID_cmdFile = 200,
    ID_Button1, // "Turn On"
    ID_Button2, // "Turn Off"
    ID_cmdEdit,
    ID_cmdOptions,
    ID_cmdHelp,
    ID_cmdCapture,
    // Gloss buttons outside the visible part of the window.
    ID_cmdUnHook0 = 210,
    ID_cmdUnHook1,
    ID_cmdPane0,
    ID_cmdPane1,
    ID_cmdSetHotKey,
    // Option check boxes, by storage::OptionBox.
    ID_chkOption0 = 220,
};

// The notification menu's own numbers.
enum TrayCommand : unsigned {
    kTrayCancel = 24576,
    kTraySeparator = 24577,
    kTrayShow = 24578,
    kTrayCapture = 24579,
    kTrayShutdown = 24580,
    kTrayOnOff = 24581,
    kTraySetHotKey = 24582,
};

} // namespace app
