#include "app/MainMenus.h"

#include "app/CommandIds.h"
#include "base/TextConvert.h"

namespace app {

namespace {

void Item(HMENU menu, UINT id, const char* text, UINT flags = 0) {
    AppendMenuW(menu, MF_STRING | flags, id, base::Utf8ToWide(text).c_str());
}

void Separator(HMENU menu) {
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
}

} // namespace

MainMenus MainMenus::Create() {
    MainMenus m;
    m.File.reset(CreatePopupMenu());
    // "Open Custom Clip List", "Open Main Clipboard List", "Save", "Save Custom
    // Clip List As...", the recent lists and "Close Screen - Show in Tray" are
    // hidden, and so are their shortcuts: a hidden item does nothing.
    Item(m.File.get(), ID_ExitProgram, "Exit Me");

    m.Edit.reset(CreatePopupMenu());
    Item(m.Edit.get(), ID_PutClipBack, "Paste Selected Clip to Clipboard");
    Separator(m.Edit.get());
    Item(m.Edit.get(), ID_RemoveClip, "Remove Selected Clip\tDel");
    Item(m.Edit.get(), ID_RemoveAllClips, "Remove All Clips");
    Separator(m.Edit.get());
    Item(m.Edit.get(), ID_SaveClipAs, "Save Selected Clip As...");
    Separator(m.Edit.get());
    Item(m.Edit.get(), ID_OpenClip, "Open Selected Clip");
    Item(m.Edit.get(), ID_OpenClipWith, "Open Selected Clip with...");
    Separator(m.Edit.get());
    Item(m.Edit.get(), ID_ClearClipboard, "Clear Windows Clipboard");

    m.Options.reset(CreatePopupMenu());
    Item(m.Options.get(), ID_Option0, "Stashwick On/ Off", MF_CHECKED);
    Separator(m.Options.get());
    Item(m.Options.get(), ID_CaptureScreenPortion, "Screen Portion Capture");
    Item(m.Options.get(), ID_SetHotkeys, "Set Screen Portion Capture Hot Key");
    Separator(m.Options.get());
    Item(m.Options.get(), ID_RunAtLogon, "Run on Windows Start-Up");
    Item(m.Options.get(), ID_KeepFormatting, "Keep Formatting");

    m.Help.reset(CreatePopupMenu());
    Item(m.Help.get(), ID_About, "About\tCtrl+F1");
    Separator(m.Help.get());
    Item(m.Help.get(), ID_OnlineHelp, "On-line Help\tF1");
    return m;
}

HACCEL CreateMainAccelerators() {
    // No Ctrl+O, Ctrl+Z or Ctrl+S: their File menu items are hidden. Ctrl+Z,
    // the undo every user presses, would switch to the main list in a
    // folder the program never creates.
    ACCEL keys[] = {
        {FVIRTKEY, VK_DELETE, ID_RemoveClip},
        {FVIRTKEY | FCONTROL, VK_F1, ID_About},
        {FVIRTKEY, VK_F1, ID_OnlineHelp},
    };
    return CreateAcceleratorTableW(keys, static_cast<int>(std::size(keys)));
}

HMENU CreateTrayMenu() {
    struct Entry {
        UINT id;
        const char* text;
    } entries[] = {
        {kTrayShow, "Show Stashwick"},
        {kTrayOnOff, "Stashwick On"},
        {kTrayCapture, "Screen Capture"},
        {kTraySetHotKey, "Set Hot Key"},
        {kTraySkippedCopies, "Skipped Copies..."},
        {kTrayCancel, "Cancel"},
        {kTrayShutdown, "Shutdown Stashwick"},
    };
    HMENU menu = CreatePopupMenu();
    for (size_t i = 0; i < std::size(entries); ++i) {
        Item(menu, entries[i].id, entries[i].text);
        if (i + 1 < std::size(entries))
            AppendMenuW(menu, MF_SEPARATOR, kTraySeparator, nullptr);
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
    PostMessageW(owner, WM_NULL, 0, 0);
    return result;
}

} // namespace app
