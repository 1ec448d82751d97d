// Command numbers of the main window's menus and of the notification menu.
#pragma once

namespace app {

// Menus of the main window (shown only as pop-ups).
enum CommandId : unsigned {
    // File menu
    ID_OpenList = 1001,
    ID_ViewMainList,
    ID_SaveList,
    ID_SaveListAs,
    ID_RecentList0 = 1010, // 1010 .. 1018: recent-list entries 0 to 8
    ID_HideToTray = 1020,
    ID_ExitProgram,
    // Edit menu
    ID_PasteToProgram = 1101,
    ID_PutClipBack,
    ID_RemoveClip,
    ID_RemoveAllClips,
    ID_SaveClipAs,
    ID_OpenClip,
    ID_OpenClipWith,
    ID_ClearClipboard,
    // Options menu
    ID_Option0 = 1200, // 1200 .. 1206: option items 0 to 6; 0 is "Stashwick On/ Off"
    ID_CaptureScreenPortion = ID_Option0 + 3, // "Screen Portion Capture"
    ID_SetHotkeys = ID_Option0 + 5,           // "Set Screen Portion Capture Hot Key"
    ID_RunAtLogon = 1210,
    ID_KeepFormatting,
    // Help menu
    ID_About = 1301,
    ID_OnlineHelp,
    ID_Nothing,
};

// The toolbar's flat buttons.
enum ButtonId : unsigned {
    ID_FileButton = 200,
    ID_TurnOnButton,  // "Turn On"
    ID_TurnOffButton, // "Turn Off"
    ID_EditButton,
    ID_OptionsButton,
    ID_HelpButton,
    ID_CaptureButton,
    // Gloss buttons outside the visible part of the window.
    ID_RecordingSwitch0 = 210,
    ID_RecordingSwitch1,
    ID_PaneButton0,
    ID_PaneButton1,
    ID_SetHotkeyButton,
    // Option check boxes, by storage::OptionBox.
    ID_OptionBox0 = 220,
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
    kTraySkippedCopies = 24583,
};

} // namespace app
