// The program as a screen reader meets it, from another process: the clip
// list read through MSAA (AccessibleObjectFromWindow) as a list of named,
// selectable clips, the selection heard moving through WinEvent hooks, a
// clip put back through its default action, and the buttons' names.
#include <gtest/gtest.h>

#include "e2e/UserFixture.h"
#include "wine/support/AccessibilityClient.h"

using namespace e2e;
using testing_support::AccessibleClient;
using testing_support::GetClipboardText;
using testing_support::PumpMessages;
using testing_support::WinEventRecorder;

TEST_F(UserTest, AScreenReaderReadsTheClipsAndHearsTheSelectionMove) {
    testing_support::ComScope com;
    ASSERT_TRUE(app.Start());
    Copy("first copy");
    Copy("http://example.org/");
    Copy("third copy");
    MoveMouse(5, 5); // away from the list
    ClipListHotkey();

    HWND list = FindChild(app.MainWindow(), "StashwickIconList");
    ASSERT_TRUE(list);
    AccessibleClient acc(list);
    ASSERT_TRUE(acc.ok()) << "the list gave no accessible object to another process";
    EXPECT_EQ(acc.Role(), ROLE_SYSTEM_LIST);
    EXPECT_EQ(acc.Name(), "Clips");
    ASSERT_EQ(acc.ChildCount(), 3);
    const char* names[] = {"first copy", "http://example.org/", "third copy"};
    const char* kinds[] = {"Text Clip", "Web Address", "Text Clip"};
    for (long child = 1; child <= 3; ++child) {
        SCOPED_TRACE(child);
        EXPECT_EQ(acc.Role(child), ROLE_SYSTEM_LISTITEM);
        EXPECT_EQ(acc.Name(child), names[child - 1]);
        EXPECT_EQ(acc.Description(child), kinds[child - 1]);
        EXPECT_TRUE(acc.State(child) & STATE_SYSTEM_SELECTABLE);
    }
    EXPECT_EQ(acc.State(1) & (STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED),
              STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED);
    EXPECT_FALSE(acc.State(2) & STATE_SYSTEM_SELECTED);

    // Each clip lies on its row, one below the other, inside the list.
    RECT listRect;
    GetWindowRect(list, &listRect);
    const RECT first = acc.Location(1), second = acc.Location(2);
    EXPECT_GE(first.left, listRect.left);
    EXPECT_GE(first.top, listRect.top);
    EXPECT_LE(first.right, listRect.right);
    EXPECT_GT(first.bottom, first.top);
    EXPECT_EQ(second.top, first.bottom);

    // The arrows move the selection, and the reader hears it.
    WinEventRecorder events(app.ProcessId());
    PressKeys({VK_DOWN});
    EXPECT_TRUE(WaitUntil([&] {
        auto focus = events.Children(EVENT_OBJECT_FOCUS, list);
        return !focus.empty() && focus.back() == 2;
    })) << "no focus event for the second clip";
    auto selection = events.Children(EVENT_OBJECT_SELECTION, list);
    ASSERT_FALSE(selection.empty());
    EXPECT_EQ(selection.back(), 2);
    EXPECT_TRUE(acc.State(2) & STATE_SYSTEM_FOCUSED);

    // A new clip is heard as a change of the list's items.
    events.clear();
    Copy("fourth copy");
    EXPECT_TRUE(WaitUntil([&] { return !events.Children(EVENT_OBJECT_REORDER, list).empty(); }));
    EXPECT_EQ(acc.ChildCount(), 4);

    // The default action puts the clip back on the clipboard.
    EXPECT_EQ(acc.DefaultAction(1), "Put on Clipboard");
    EXPECT_EQ(acc.DoDefaultAction(1), S_OK);
    EXPECT_TRUE(WaitUntil([] { return GetClipboardText() == "first copy"; }));
}

TEST_F(UserTest, TheButtonsReadAsPushButtonsNamedByTheirCaptions) {
    testing_support::ComScope com;
    ASSERT_TRUE(app.Start());
    HWND edit = FindChildWithText(app.MainWindow(), "Edit");
    ASSERT_TRUE(edit);
    AccessibleClient toolbar(edit);
    ASSERT_TRUE(toolbar.ok());
    EXPECT_EQ(toolbar.Role(), ROLE_SYSTEM_PUSHBUTTON);
    EXPECT_EQ(toolbar.Name(), "Edit");

    HWND gloss = FindChild(app.MainWindow(), "StashwickGlossButton");
    ASSERT_TRUE(gloss);
    AccessibleClient button(gloss);
    ASSERT_TRUE(button.ok());
    EXPECT_EQ(button.Role(), ROLE_SYSTEM_PUSHBUTTON);
    EXPECT_EQ(button.Name(), "off");
}
