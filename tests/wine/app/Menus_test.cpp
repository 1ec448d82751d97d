// The menus as the user sees them, read back from the system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandIds.h"
#include "app/MainMenus.h"

namespace {

// Equality covers all four members, so an expected row that leaves out checked or isDefault also
// demands that the item has neither mark.
struct Entry {
    UINT id; // 0 for a separator
    std::string text;
    bool checked = false;
    bool isDefault = false;
    bool operator==(const Entry&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Entry& e) {
    return os << "{" << e.id << ", \"" << e.text << "\"" << (e.checked ? ", checked" : "")
              << (e.isDefault ? ", default" : "") << "}";
}

std::vector<Entry> Read(HMENU menu) {
    std::vector<Entry> entries;
    // A null or invalid menu counts as -1, so the loop is skipped and the result is empty.
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[128] = {};
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_STRING;
        info.dwTypeData = text;
        // cch goes in as the buffer's size and comes back as the text's length, so info is built
        // anew for each item. Text of 128 characters or more would be cut to fit.
        info.cch = sizeof text;
        // TRUE makes i a position. Looked up by command number, separators that share one could
        // not be told apart.
        GetMenuItemInfoA(menu, i, TRUE, &info);
        bool separator = info.fType & MFT_SEPARATOR;
        // A separator is reduced to 0 and "" whatever number it carries: one with 24577 becomes
        // {0, ""}. Its state bits are still read, so a checked separator would not match.
        entries.push_back({separator ? 0 : info.wID, separator ? "" : text,
                           (info.fState & MFS_CHECKED) != 0, (info.fState & MFS_DEFAULT) != 0});
    }
    return entries;
}

} // namespace

TEST(Menus, PopUpMenusHoldTheirVisibleItemsInOrder) {
    using namespace app;
    MainMenus menus = MainMenus::Create();
    // Whole lists are compared, so an added, missing or moved item fails as well as a changed one.
    // The part after a tab is only the shortcut's label and binds no key; the accelerator table
    // tested below does that.
    EXPECT_EQ(Read(menus.Edit.get()),
              (std::vector<Entry>{{ID_PutClipBack, "Paste Selected Clip to Clipboard"},
                                  {0, ""},
                                  {ID_RemoveClip, "Remove Selected Clip\tDel"},
                                  {ID_RemoveAllClips, "Remove All Clips"},
                                  {0, ""},
                                  {ID_SaveClipAs, "Save Selected Clip As..."},
                                  {0, ""},
                                  {ID_OpenClip, "Open Selected Clip"},
                                  {ID_OpenClipWith, "Open Selected Clip with..."},
                                  {0, ""},
                                  {ID_ClearClipboard, "Clear Windows Clipboard"}}));
    // A freshly created menu has its first item checked and, by the defaults in Entry, no other.
    EXPECT_EQ(Read(menus.Options.get()),
              (std::vector<Entry>{{ID_Option0, "Stashwick On/ Off", true},
                                  {0, ""},
                                  {ID_CaptureScreenPortion, "Screen Portion Capture"},
                                  {ID_SetHotkeys, "Set Screen Portion Capture Hot Key"},
                                  {0, ""},
                                  {ID_RunAtLogon, "Run on Windows Start-Up"},
                                  {ID_KeepFormatting, "Keep Formatting"}}));
    EXPECT_EQ(Read(menus.Help.get()),
              (std::vector<Entry>{
                  {ID_About, "About\tCtrl+F1"}, {0, ""}, {ID_OnlineHelp, "On-line Help\tF1"}}));
    // The File menu shows only "Exit Me"; its other items are hidden.
    EXPECT_EQ(Read(menus.File.get()), (std::vector<Entry>{{ID_ExitProgram, "Exit Me"}}));
}

TEST(Menus, NotificationMenuHasItsOwnNumbers) {
    using namespace app;
    HMENU menu = CreateTrayMenu();
    auto entries = Read(menu);
    // Read has copied the texts into strings, so entries outlives the menu.
    DestroyMenu(menu);
    // Separators carry the number 24577.
    std::vector<Entry> want = {{kTrayShow, "Show Stashwick", false, true},
                               {0, ""},
                               {kTrayOnOff, "Stashwick On", true},
                               {0, ""},
                               {kTrayCapture, "Screen Capture"},
                               {0, ""},
                               {kTraySetHotKey, "Set Hot Key"},
                               {0, ""},
                               {kTraySkippedCopies, "Skipped Copies..."},
                               {0, ""},
                               {kTrayCancel, "Cancel"},
                               {0, ""},
                               {kTrayShutdown, "Shutdown Stashwick"}};
    EXPECT_EQ(entries, want);
}

TEST(Menus, ShortcutsReachTheirCommandsAndHiddenItemsHaveNone) {
    HACCEL table = app::CreateMainAccelerators();
    ACCEL keys[8];
    // Room for eight keys where three are expected: a fourth would raise n and fail the assertion
    // instead of being cut off unseen.
    int n = CopyAcceleratorTableA(table, keys, 8);
    DestroyAcceleratorTable(table);
    ASSERT_EQ(n, 3);
    // Gives the command bound to exactly these modifiers, or 0 when there is none. FNOINVERT is
    // masked out because it does not change which keys match. Ctrl+F1 stored as 11 (1 + 2 + 8)
    // becomes 9 and equals FVIRTKEY | FCONTROL, while plain F1 asks for 1 and so cannot find it.
    auto find = [&](BYTE flags, WORD key) -> WORD {
        for (int i = 0; i < n; ++i)
            if ((keys[i].fVirt & ~FNOINVERT) == flags && keys[i].key == key)
                return keys[i].cmd;
        return 0;
    };
    EXPECT_EQ(find(FVIRTKEY, VK_DELETE), app::ID_RemoveClip);
    EXPECT_EQ(find(FVIRTKEY | FCONTROL, VK_F1), app::ID_About);
    EXPECT_EQ(find(FVIRTKEY, VK_F1), app::ID_OnlineHelp);
    // The File menu's list commands are hidden: Ctrl+Z, the undo every user
    // presses, switched to a main list in a folder the program never creates.
    for (WORD key : {'O', 'Z', 'S'})
        EXPECT_EQ(find(FVIRTKEY | FCONTROL, key), 0) << static_cast<char>(key);
}
