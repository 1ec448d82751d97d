// A user's day with Stashwick, driven from another program: copies become
// clips, the clip-list hotkey brings them up, a click pastes one into the
// window that was under the mouse, F9 captures a piece of the screen, and the
// list survives a restart.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "base/Handles.h"
#include "e2e/StashwickProcess.h"
#include "wine/support/WineTestSupport.h"

using namespace e2e;
using testing_support::PumpMessages;
using testing_support::SetClipboardText;

namespace {

constexpr char kLabelClass[] = "StashwickInfoLabel";

std::string ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class UserTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetUserFiles(); }
    void TearDown() override {
        if (app.IsRunning())
            app.ExitMe();
        ResetUserFiles();
    }

    // Copies text as another program does and waits until the program has
    // put its own copy back (the clipboard's owner changes).
    void Copy(const std::string& text) {
        ASSERT_TRUE(SetClipboardText(text));
        WaitUntil([&] { return GetClipboardOwner() != nullptr; }, 300);
        PumpMessages(300);
    }

    std::string Label() { return ChildText(app.MainWindow(), kLabelClass); }

    // Ctrl+Q: the list comes up with the first clip selected.
    void ClipListHotkey() {
        PressKeys({VK_CONTROL, 'Q'});
        ASSERT_TRUE(WaitUntil([&] {
            return IsWindowVisible(app.MainWindow()) && !IsIconic(app.MainWindow());
        })) << "the clip-list hotkey did not bring the window up";
        PumpMessages(200);
    }

    StashwickProcess app;
};

} // namespace

TEST_F(UserTest, CopiesBecomeClipsAndSurviveARestart) {
    ASSERT_TRUE(SetClipboardText("on the clipboard before the start"));
    ASSERT_TRUE(app.Start());
    Copy("first copy");
    Copy("http://example.org/");
    Copy("third copy");

    ClipListHotkey();
    EXPECT_EQ(Label(), "Text Clip - Item 1 of 3");
    EXPECT_EQ(ChildText(FindChild(app.MainWindow(), "StashwickPanel"), "StashwickPreviewText"),
              "first copy");

    ASSERT_TRUE(app.ExitMe());
    EXPECT_EQ(ReadFile("C:\\Clips\\my_clips.clp"),
              "C:\\Clips\\my_clipsTXT0.TXT\r\nC:\\Clips\\my_clipsTXT1.TXT\r\n"
              "C:\\Clips\\my_clipsTXT2.TXT\r\n");
    EXPECT_EQ(ReadFile("C:\\Clips\\my_clipsTXT1.TXT"), "http://example.org/\r\n");

    StashwickProcess again;
    ASSERT_TRUE(again.Start());
    PressKeys({VK_CONTROL, 'Q'});
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(again.MainWindow()) != 0; }));
    PumpMessages(200);
    EXPECT_EQ(ChildText(again.MainWindow(), kLabelClass), "Text Clip - Item 1 of 3");
    EXPECT_TRUE(again.ExitMe());
}

TEST_F(UserTest, AClickPastesIntoTheWindowUnderTheMouse) {
    WriteSettings({{"HoverOn", "True"}, {"ShowWarnings", "False"}});
    ASSERT_TRUE(app.Start());
    Copy("pasted by Stashwick");

    // Another program's window, with the mouse over its edit box.
    testing_support::ProbeWindow target;
    HWND edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_MULTILINE, 10, 10, 300,
                                100, target.hwnd(), nullptr, nullptr, nullptr);
    SetWindowPos(target.hwnd(), HWND_TOP, 700, 600, 400, 200, SWP_SHOWWINDOW);
    SetForegroundWindow(target.hwnd());
    SetFocus(edit); // where the user's caret is
    PumpMessages(300);
    RECT er;
    GetWindowRect(edit, &er);
    MoveMouse(er.left + 20, er.top + 20);

    ClipListHotkey();
    // Click the first clip in the list.
    HWND list = FindChild(app.MainWindow(), "StashwickIconListSurface");
    ASSERT_TRUE(list);
    RECT lr;
    GetWindowRect(list, &lr);
    ClickAt(lr.left + 40, lr.top + 6);
    EXPECT_TRUE(WaitUntil(
        [&] {
            char buf[128] = {};
            GetWindowTextA(edit, buf, sizeof buf);
            return std::string(buf) == "pasted by Stashwick";
        },
        5000))
        << "the clip was not pasted into the target";
}

TEST_F(UserTest, F9CapturesADraggedRectangleAsAPictureClip) {
    ASSERT_TRUE(app.Start());
    PressKeys({VK_F9});
    ASSERT_TRUE(WaitUntil([] { return FindWindowA("StashwickCapture", nullptr) != nullptr; }))
        << "no capture overlay";
    PumpMessages(300);
    Drag({100, 100}, {139, 129});
    ASSERT_TRUE(WaitUntil([] { return IsClipboardFormatAvailable(CF_BITMAP) != 0; }));
    PumpMessages(500);
    {
        base::ClipboardGuard clip(nullptr, 50);
        ASSERT_TRUE(clip.IsOpen());
        BITMAP bm{};
        GetObjectA(GetClipboardData(CF_BITMAP), sizeof bm, &bm);
        EXPECT_EQ(bm.bmWidth, 40);
        EXPECT_EQ(bm.bmHeight, 30);
    }
    ClipListHotkey();
    EXPECT_EQ(Label(), "Picture Clip - Item 1 of 1");
}

TEST_F(UserTest, TheEditButtonsMenuPutsTheSelectedClipBack) {
    ASSERT_TRUE(app.Start());
    Copy("older clip");
    Copy("newest clip");
    ClipListHotkey(); // the first clip is selected
    ASSERT_EQ(testing_support::GetClipboardText(), "newest clip");

    // The toolbar's Edit button, then the menu's first item by keyboard.
    RECT main;
    GetWindowRect(app.MainWindow(), &main);
    POINT edit{0, 0};
    HWND button = nullptr;
    for (HWND child = GetWindow(app.MainWindow(), GW_CHILD); child;
         child = GetWindow(child, GW_HWNDNEXT)) {
        char text[32] = {};
        GetWindowTextA(child, text, sizeof text);
        if (std::string(text) == "Edit")
            button = child;
    }
    ASSERT_TRUE(button);
    RECT br;
    GetWindowRect(button, &br);
    edit = {(br.left + br.right) / 2, (br.top + br.bottom) / 2};
    ClickAt(edit.x, edit.y);
    ASSERT_TRUE(WaitUntil([] { return FindWindowA("#32768", nullptr) != nullptr; }))
        << "the Edit menu did not open";
    PressKeys({VK_DOWN});
    PressKeys({VK_RETURN});
    EXPECT_TRUE(WaitUntil([] { return testing_support::GetClipboardText() == "older clip"; }));
}
