#include "app/MainMenus.h"

#include "app/CommandIds.h"

namespace app {

namespace {

void Item(HMENU menu, UINT id, const char* text, UINT flags = 0) {
    AppendMenuA(menu, MF_STRING | flags, id, text);
}

void Separator(HMENU menu) {
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
}

} // namespace

MainMenus MainMenus::Create() {
    MainMenus m;
    m.File.reset(CreatePopupMenu());
    // "Open Custom Clip List", "Open Main Clipboard List", "Save", "Save Custom
    // Clip List As...", the recent lists and "Close Screen - Show in Tray" are
    // hidden: only their shortcuts reach them.
    Item(m.File.get(), ID_mnuClose, "Exit Me");

    m.Edit.reset(CreatePopupMenu());
    Item(m.Edit.get(), ID_mnuPasteIndirect, "Paste Selected Clip to Clipboard");
    Separator(m.Edit.get());
    Item(m.Edit.get(), ID_mnuKillClip, "Remove Selected Clip\tDel");
    Item(m.Edit.get(), ID_mnuKillList, "Remove All Clips");
    Separator(m.Edit.get());
    Item(m.Edit.get(), ID_mnuSaveClipAs, "Save Selected Clip As...");
    Separator(m.Edit.get());
    Item(m.Edit.get(), ID_mnuOpenClip0, "Open Selected Clip");
    Item(m.Edit.get(), ID_mnuOpenClip1, "Open Selected Clip with...");
    Separator(m.Edit.get());
    Item(m.Edit.get(), ID_mnuClearWinClip, "Clear Windows Clipboard");

    m.Options.reset(CreatePopupMenu());
    Item(m.Options.get(), ID_mnuOption0, "Stashwick On/ Off", MF_CHECKED);
    Separator(m.Options.get());
    Item(m.Options.get(), ID_mnuOption0 + 3, "Screen Portion Capture");
    Item(m.Options.get(), ID_mnuOption0 + 5, "Set Screen Portion Capture Hot Key");
    Separator(m.Options.get());
    Item(m.Options.get(), ID_mnuRunOnStart, "Run on Windows Start-Up");

    m.Help.reset(CreatePopupMenu());
    Item(m.Help.get(), ID_mnuAbout, "About\tCtrl+F1");
    Separator(m.Help.get());
    Item(m.Help.get(), ID_mnuQHelp, "On-line Help\tF1");
    return m;
}

HACCEL CreateMainAccelerators() {
    ACCEL keys[] = {
        {FVIRTKEY | FCONTROL, 'O', ID_mnuOpen},    {FVIRTKEY | FCONTROL, 'Z', ID_mnuViewClips},
        {FVIRTKEY | FCONTROL, 'S', ID_mnuSave},    {FVIRTKEY, VK_DELETE, ID_mnuKillClip},
        {FVIRTKEY | FCONTROL, VK_F1, ID_mnuAbout}, {FVIRTKEY, VK_F1, ID_mnuQHelp},
    };
    return CreateAcceleratorTableA(keys, static_cast<int>(std::size(keys)));
}

HMENU CreateTrayMenu() {
    struct Entry {
        UINT id;
        const char* text;
    } entries[] = {
        {kTrayShow, "Show Stashwick"},    {kTrayOnOff, "Stashwick On"},
        {kTrayCapture, "Screen Capture"}, {kTraySetHotKey, "Set Hot Key"},
        {kTrayCancel, "Cancel"},          {kTrayShutdown, "Shutdown Stashwick"},
    };
    HMENU menu = CreatePopupMenu();
    for (size_t i = 0; i < std::size(entries); ++i) {
        AppendMenuA(menu, MF_STRING, entries[i].id, entries[i].text);
        if (i + 1 < std::size(entries))
            AppendMenuA(menu, MF_SEPARATOR, kTraySeparator, nullptr);
    }
    CheckMenuItem(menu, kTrayOnOff, MF_BYCOMMAND | MF_CHECKED);
    SetMenuDefaultItem(menu, 0, TRUE);
    return menu;
}

UINT TrackMenuAtCursor(HMENU menu, HWND owner, bool returnCommand) {
    POINT pt;
    GetCursorPos(&pt);
    // The owner must be in front, or the menu does not close when the user
    // clicks elsewhere.
    SetForegroundWindow(owner);
    UINT flags = returnCommand ? TPM_RETURNCMD | TPM_NONOTIFY : 0;
    UINT result = static_cast<UINT>(TrackPopupMenu(menu, flags, pt.x, pt.y, 0, owner, nullptr));
    PostMessageA(owner, WM_NULL, 0, 0);
    return result;
}

} // namespace app
