// The paths a user takes besides the main ones, driven from another
// program: the notification icon's menu and each of its commands, the
// recording switch, No and Cancel to the program's questions, a right click
// on the list, a left click when the list does not select by hovering, and
// pasting to a program when no program was recorded.
#include <gtest/gtest.h>

#include "app/CommandIds.h"
#include "app/NotifyIcon.h"
#include "e2e/UserFixture.h"
#include "hotkeys/HotkeyDialog.h"

using namespace e2e;
using testing_support::GetClipboardText;
using testing_support::PumpMessages;
using testing_support::WriteSettings;

namespace {

HWND OpenMenu() {
    HWND menu = nullptr;
    WaitUntil([&] { return (menu = FindWindowA("#32768", nullptr)) != nullptr; }, 5000);
    return menu;
}

// Keys posted to the open pop-up menu, which its modal loop reads: item
// `index` (0 the first) is chosen, or the menu is dismissed when it is -1.
bool ChooseFromMenu(int index) {
    HWND menu = OpenMenu();
    if (!menu)
        return false;
    // Shown as its modal loop starts reading.
    WaitUntil([&] { return IsWindowVisible(menu) != 0; });
    if (index < 0) {
        PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 0);
    } else {
        for (int i = 0; i <= index; ++i)
            PostMessageA(menu, WM_KEYDOWN, VK_DOWN, 0);
        PostMessageA(menu, WM_KEYDOWN, VK_RETURN, 0);
    }
    return WaitUntil([] { return FindWindowA("#32768", nullptr) == nullptr; }, 5000);
}

// The notification menu's items in order.
enum TrayItem { kShow, kOnOff, kCapture, kSetHotKey, kSkippedCopies, kCancel, kShutdown };

class PathsTest : public UserTest {
  protected:
    // A right click on the notification icon, and a choice from its menu.
    void Tray(int item) {
        PostMessageA(app.MainWindow(), app::NotifyIcon::kCallbackMessage, 0, WM_RBUTTONUP);
        ASSERT_TRUE(ChooseFromMenu(item)) << "the notification menu did not open and close";
        app.CaughtUp(); // the chosen command runs as the menu returns
    }
    bool Shown() { return IsWindowVisible(app.MainWindow()) && !IsIconic(app.MainWindow()); }
    bool EmptyNoticeShown() {
        HWND notice = FindChildWithText(app.MainWindow(), "Clipboard is empty.");
        return notice && IsWindowVisible(notice);
    }
    // Answers the program's question titled `title` with `answer`.
    void Answer(const char* title, int answer) {
        HWND box = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (box = app.FindOwnWindow(title)) != nullptr; }))
            << "no question " << title;
        PostMessageA(box, WM_COMMAND, static_cast<WPARAM>(answer), 0);
        ASSERT_TRUE(WaitUntil([&] { return app.FindOwnWindow(title) == nullptr; }));
        app.CaughtUp(); // the command that asked runs on as the box returns
    }
    // A click on the toolbar button `from` until it shows `to` instead. The
    // window manager activates the window a moment after it is shown, and
    // nothing a program can read tells when: a click that comes before is
    // taken by the activation and never reaches the button. So the window
    // is first in front with the focus in it, and a click that changed
    // nothing is given again, a few times at most. A click that came late
    // on top of one given again would switch twice: the caption is read
    // again once the program has caught up, so that shows as a failure.
    void SwitchByToolbar(const char* from, const char* to) {
        ASSERT_TRUE(WaitUntil([&] { return ListIsUp(app.MainWindow()); }))
            << "the window is not in front with the focus in it";
        bool switched = false;
        for (int attempt = 0; attempt < 4 && !switched; ++attempt) {
            POINT at = ToolbarButtonCentre(from);
            ASSERT_NE(at.x, 0) << "no " << from << " button";
            ClickAt(at.x, at.y);
            switched = WaitUntil([&] { return ToolbarButtonCentre(to).x != 0; }, 2000);
        }
        ASSERT_TRUE(switched) << from << " did not become " << to;
        app.CaughtUp();
        EXPECT_NE(ToolbarButtonCentre(to).x, 0) << "switched more than once";
        EXPECT_EQ(ToolbarButtonCentre(from).x, 0);
    }
    // The screen point in the middle of the list's row `row`.
    POINT RowCentre(int row) {
        HWND surface = FindChild(app.MainWindow(), "StashwickIconListSurface");
        RECT r{};
        GetWindowRect(surface, &r);
        return {r.left + 60, r.top + 36 * row + 18};
    }
};

} // namespace

TEST_F(PathsTest, TheNotificationMenuAndEachOfItsCommands) {
    ASSERT_TRUE(app.Start());

    Tray(-1); // dismissed
    Tray(kCancel);
    EXPECT_TRUE(IsIconic(app.MainWindow())) << "dismissing or Cancel changes nothing";

    Tray(kShow);
    EXPECT_TRUE(WaitUntil([&] { return Shown(); }));

    // The recording switch: the toolbar tells which way it stands.
    Tray(kOnOff);
    EXPECT_NE(ToolbarButtonCentre("Turn On").x, 0);
    EXPECT_EQ(ToolbarButtonCentre("Turn Off").x, 0);
    Copy("not recorded");
    EXPECT_TRUE(EmptyNoticeShown());
    Tray(kOnOff);
    EXPECT_NE(ToolbarButtonCentre("Turn Off").x, 0);
    Copy("recorded");
    EXPECT_TRUE(WaitUntil([&] { return Label() == "Text Clip - Item 1 of 1"; })) << Label();

    // Screen Capture leaves the window as it was.
    Tray(kCapture);
    HWND overlay = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (overlay = FindWindowA("StashwickCapture", nullptr)); }));
    EXPECT_TRUE(Shown()) << "the window stays, as part of the frozen screen";
    PostMessageA(overlay, WM_KEYDOWN, VK_ESCAPE, 0);
    ASSERT_TRUE(WaitUntil([] { return FindWindowA("StashwickCapture", nullptr) == nullptr; }));
    EXPECT_TRUE(Shown());

    // Set Hot Key opens the hotkey dialog.
    PostMessageA(app.MainWindow(), app::NotifyIcon::kCallbackMessage, 0, WM_RBUTTONUP);
    ASSERT_TRUE(ChooseFromMenu(kSetHotKey));
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] { return (dialog = app.FindOwnWindow(hotkeys::HotkeyDialog::kCaption)) != nullptr; }));
    PostMessageA(dialog, WM_CLOSE, 0, 0);
    ASSERT_TRUE(
        WaitUntil([&] { return app.FindOwnWindow(hotkeys::HotkeyDialog::kCaption) == nullptr; }));

    // Shutdown ends the program without asking, warnings on or not.
    Tray(kShutdown);
    EXPECT_TRUE(app.WaitForExit(10000));
}

TEST_F(PathsTest, TheToolbarsRecordingSwitchShowsTheOtherCaption) {
    ASSERT_TRUE(app.Start());
    Tray(kShow);
    ASSERT_TRUE(WaitUntil([&] { return Shown(); }));
    WaitUntilPlaced(app.MainWindow()); // before a click is aimed at its buttons
    SwitchByToolbar("Turn Off", "Turn On");
    Copy("not recorded");
    EXPECT_TRUE(EmptyNoticeShown());
    SwitchByToolbar("Turn On", "Turn Off");
    Copy("recorded");
    EXPECT_TRUE(WaitUntil([&] { return !EmptyNoticeShown(); }));
}

TEST_F(PathsTest, NoAndCancelToTheQuestionsChangeNothing) {
    ASSERT_TRUE(app.Start()); // warnings are on for a new user
    Copy("older clip");
    Copy("newer clip");
    ClipListHotkey();
    ASSERT_TRUE(WaitUntil([&] { return Label() == "Text Clip - Item 1 of 2"; })) << Label();

    struct Question {
        unsigned command;
        const char* title;
    } questions[] = {{app::ID_ExitProgram, "Shutdown?"},
                     {app::ID_RemoveClip, "Delete List?"},
                     {app::ID_RemoveAllClips, "Delete List?"}};
    for (const auto& q : questions)
        for (int answer : {IDNO, IDCANCEL}) {
            SCOPED_TRACE(std::string(q.title) + (answer == IDNO ? " No" : " Cancel"));
            PostMessageA(app.MainWindow(), WM_COMMAND, q.command, 0);
            Answer(q.title, answer);
            EXPECT_TRUE(app.IsRunning());
            EXPECT_EQ(Label(), "Text Clip - Item 1 of 2");
        }

    // Yes removes the selected clip.
    PostMessageA(app.MainWindow(), WM_COMMAND, app::ID_RemoveClip, 0);
    Answer("Delete List?", IDYES);
    EXPECT_TRUE(WaitUntil([&] { return Label() == "Text Clip - Item 1 of 1"; })) << Label();
}

TEST_F(PathsTest, ARightClickOnTheListOpensTheEditMenuForTheClipsThere) {
    WriteSettings({{"HoverOn", "True"}});
    ASSERT_TRUE(app.Start());
    Copy("older clip");
    Copy("newer clip");
    MoveMouse(5, 5);
    ClipListHotkey();
    POINT second = RowCentre(1);
    MoveMouse(second.x, second.y); // selects it by hovering
    ClickAt(second.x, second.y, true);
    ASSERT_TRUE(ChooseFromMenu(0)) << "no Edit menu"; // "Paste Selected Clip to Clipboard"
    EXPECT_TRUE(WaitUntil([] { return GetClipboardText() == "newer clip"; }));
    EXPECT_EQ(Label(), "Text Clip - Item 2 of 2");
}

TEST_F(PathsTest, ALeftClickWithoutHoverSelectionOnlySelects) {
    WriteSettings({{"HoverOn", "False"}});
    ASSERT_TRUE(app.Start());
    Copy("older clip");
    Copy("newer clip");

    testing_support::ProbeWindow target;
    HWND edit = OpenPasteTarget(target);

    ClipListHotkey();
    POINT second = RowCentre(1);
    ClickAt(second.x, second.y);
    PumpMessages(600); // a fixed time: what is tried is that nothing is pasted
    EXPECT_EQ(Label(), "Text Clip - Item 2 of 2");
    char text[64] = {};
    GetWindowTextA(edit, text, sizeof text);
    EXPECT_STREQ(text, "") << "nothing is pasted";
    EXPECT_EQ(GetClipboardText(), "newer clip");
}

TEST_F(PathsTest, PastingToAProgramWhenNoneWasRecordedOnlyPutsTheClipBack) {
    WriteSettings({{"HoverOn", "False"}, {"PasteMinimized", "True"}});
    ASSERT_TRUE(app.Start());
    Copy("older clip");
    Copy("newer clip");
    // Shown from the notification icon: no clip-list hotkey, no target.
    Tray(kShow);
    ASSERT_TRUE(WaitUntil([&] { return Shown(); }));
    POINT first = RowCentre(0);
    ClickAt(first.x, first.y);
    ASSERT_TRUE(WaitUntil([&] { return Label() == "Text Clip - Item 1 of 2"; }));

    PostMessageA(app.MainWindow(), WM_COMMAND, app::ID_PasteToProgram, 0);
    EXPECT_TRUE(WaitUntil([] { return GetClipboardText() == "older clip"; }));
    PumpMessages(300); // a fixed time: what is tried is that the window does not go
    EXPECT_TRUE(app.IsRunning());
    EXPECT_TRUE(Shown()) << "nothing was pasted, so the window is not minimised";
}
