// Routing of WM_HOTKEY through the replaced procedure of real windows.
#include <gtest/gtest.h>

#include <iterator>

#include "HotkeyTestSupport.h"
#include "hotkeys/HotkeySubclass.h"
#include "wine/support/WineTestSupport.h"

using hotkey_tests::FakeControl;
using hotkey_tests::PlainWindow;
using hotkey_tests::PressKeys;
using hotkeys::HotkeyControls;
using hotkeys::SubclassedWindows;
using hotkeys::WindowKey;

namespace {

LONG_PTR ProcOf(HWND hwnd) {
    // The W form returns the actual procedure for these Unicode windows; the A form may return a
    // conversion handle instead, which would not compare equal.
    return GetWindowLongPtrW(hwnd, GWLP_WNDPROC);
}

LPARAM HotkeyLParam(UINT modifiers, UINT vkey) {
    // Packed as the system does it, with the modifiers in the low word and the key in the high
    // one: Ctrl+Q is 0x00510002.
    return MAKELPARAM(modifiers, vkey);
}

class HotkeySubclassTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The registries are shared by the whole process, so an entry left behind by an earlier
        // test would show here.
        ASSERT_EQ(SubclassedWindows(), nullptr);
        ASSERT_EQ(HotkeyControls(), nullptr);
        a.log = &log;
        b.log = &log;
        ownProc = ProcOf(a.hwnd());
    }
    void TearDown() override {
        // Unhooks both windows whatever the test did with them, so unhooking twice or without a
        // hook must be allowed.
        hotkeys::UnhookHotkeyWindow(a.hwnd());
        hotkeys::UnhookHotkeyWindow(b.hwnd());
        EXPECT_EQ(SubclassedWindows(), nullptr);
        EXPECT_EQ(HotkeyControls(), nullptr);
    }

    // Declared before the windows that point to it, so it outlives them.
    std::vector<std::string> log;
    PlainWindow a{"a"};
    PlainWindow b{"b"};
    LONG_PTR ownProc = 0;
};

} // namespace

TEST_F(HotkeySubclassTest, HookingRecordsTheWindowOnceAndUnhookingRestoresIt) {
    hotkeys::HookHotkeyWindow(a.hwnd());
    // The second hook must not record the replaced procedure as the original, or a message passed
    // on would come back to itself without end. One record, undone by one unhook, shows that it
    // did not.
    hotkeys::HookHotkeyWindow(a.hwnd());
    EXPECT_NE(ProcOf(a.hwnd()), ownProc);
    ASSERT_NE(SubclassedWindows(), nullptr);
    ASSERT_EQ(SubclassedWindows()->Count(), 1u);
    const auto* record = SubclassedWindows()->Find(WindowKey(a.hwnd()));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->hWnd, a.hwnd());
    ASSERT_NE(record->subclass, nullptr);
    EXPECT_EQ(record->subclass->Hwnd(), a.hwnd());
    EXPECT_EQ(HotkeyControls(), nullptr); // the controls enter themselves

    hotkeys::UnhookHotkeyWindow(a.hwnd());
    EXPECT_EQ(ProcOf(a.hwnd()), ownProc);
}

TEST_F(HotkeySubclassTest, AHookedWindowStaysAUnicodeWindow) {
    // Replacing the procedure with SetWindowLongPtrA made the window an ANSI
    // one: text sent to it passed through the code page as "?".
    hotkeys::HookHotkeyWindow(a.hwnd());
    EXPECT_TRUE(IsWindowUnicode(a.hwnd()));
    // The last character lies outside the 16-bit range and takes two units, so the round trip
    // covers surrogate pairs too.
    const wchar_t* text = L"\u0432\u0438\u0448\u043d\u044f \u4f60\u597d \U0001F352";
    SendMessageW(a.hwnd(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    wchar_t back[32] = {};
    SendMessageW(a.hwnd(), WM_GETTEXT, std::size(back), reinterpret_cast<LPARAM>(back));
    EXPECT_STREQ(back, text);
}

TEST_F(HotkeySubclassTest, HotkeyGoesToTheWindowsOwnControlsFirstThenToTheWindow) {
    hotkeys::HookHotkeyWindow(a.hwnd());
    hotkeys::HookHotkeyWindow(b.hwnd());
    FakeControl onA(a.hwnd(), WindowKey(a.hwnd()), &log);
    FakeControl onB(b.hwnd(), WindowKey(b.hwnd()), &log);
    // The control of b is added first, so that a search which simply took the first entry would
    // tell the wrong one.
    hotkeys::AddHotkeyControl(onB);
    hotkeys::AddHotkeyControl(onA);

    SendMessageA(a.hwnd(), WM_HOTKEY, 0xC001, HotkeyLParam(MOD_CONTROL, 'Q'));
    EXPECT_EQ(log, (std::vector<std::string>{"control " + WindowKey(a.hwnd()), "window"}));
    ASSERT_EQ(onA.presses.size(), 1u);
    EXPECT_EQ(onA.presses[0], std::make_pair(std::int32_t{'Q'}, std::uint32_t{MOD_CONTROL}));
    EXPECT_TRUE(onB.presses.empty()); // same combination elsewhere: not told
    EXPECT_EQ(b.Count(WM_HOTKEY), 0);

    // A real press of a combination registered to b.
    ASSERT_TRUE(RegisterHotKey(b.hwnd(), 0xC002, MOD_CONTROL | MOD_ALT, VK_F7));
    PressKeys({VK_CONTROL, VK_MENU}, VK_F7);
    EXPECT_TRUE(testing_support::WaitFor([&] { return b.Count(WM_HOTKEY) == 1; }));
    UnregisterHotKey(b.hwnd(), 0xC002);
    // b's own procedure is reached after its control, so once b has counted the message the
    // control's press is already recorded.
    ASSERT_EQ(onB.presses.size(), 1u);
    EXPECT_EQ(onB.presses[0],
              std::make_pair(std::int32_t{VK_F7}, std::uint32_t{MOD_CONTROL | MOD_ALT}));
    EXPECT_EQ(onA.presses.size(), 1u);
}

TEST_F(HotkeySubclassTest, OtherMessagesPassThroughUnchanged) {
    hotkeys::HookHotkeyWindow(a.hwnd());
    // The sum 40 + 2 = 42 comes back only if both parameters and the result get through the
    // replaced procedure.
    EXPECT_EQ(SendMessageA(a.hwnd(), PlainWindow::kEchoMessage, 40, 2), 42);
    wchar_t title[16] = {};
    GetWindowTextW(a.hwnd(), title, static_cast<int>(std::size(title)));
    EXPECT_STREQ(title, L"a");
}

TEST_F(HotkeySubclassTest, UnhookRemovesExactlyTheControlUnderTheWindowsKey) {
    // Window numbers cannot be chosen, so the keys of two windows whose
    // numbers share their first digits are given outright.
    FakeControl twelve(nullptr, "hwnd:12");
    FakeControl hundredTwentyThree(nullptr, "hwnd:123");
    // The longer key is listed first: a search for "hwnd:12" as a prefix would hit "hwnd:123" and
    // remove the wrong control. Neither number belongs to a hooked window, yet unhooking still
    // drops the control under its key.
    hotkeys::AddHotkeyControl(hundredTwentyThree);
    hotkeys::AddHotkeyControl(twelve);
    hotkeys::UnhookHotkeyWindow(reinterpret_cast<HWND>(12));
    ASSERT_NE(HotkeyControls(), nullptr);
    EXPECT_EQ(HotkeyControls()->Count(), 1u);
    EXPECT_EQ(hotkeys::FindHotkeyControl("hwnd:123"), &hundredTwentyThree);
    hotkeys::UnhookHotkeyWindow(reinterpret_cast<HWND>(123));
    EXPECT_EQ(HotkeyControls(), nullptr);
}

TEST_F(HotkeySubclassTest, TheLastUnhookDiscardsBothRegistriesAndHookingStartsAfresh) {
    hotkeys::HookHotkeyWindow(a.hwnd());
    hotkeys::HookHotkeyWindow(b.hwnd());
    FakeControl onA(a.hwnd(), WindowKey(a.hwnd()));
    FakeControl onB(b.hwnd(), WindowKey(b.hwnd()));
    hotkeys::AddHotkeyControl(onA);
    hotkeys::AddHotkeyControl(onB);

    hotkeys::UnhookHotkeyWindow(a.hwnd());
    ASSERT_NE(SubclassedWindows(), nullptr);
    EXPECT_EQ(HotkeyControls()->Count(), 1u);
    hotkeys::UnhookHotkeyWindow(b.hwnd());
    EXPECT_EQ(SubclassedWindows(), nullptr);
    EXPECT_EQ(HotkeyControls(), nullptr);

    // Both registries are created again on demand, and onA can be listed a second time because
    // unhooking removed the entry and left the object alone.
    hotkeys::HookHotkeyWindow(a.hwnd());
    hotkeys::AddHotkeyControl(onA);
    SendMessageA(a.hwnd(), WM_HOTKEY, 1, HotkeyLParam(MOD_WIN, 'A'));
    EXPECT_EQ(onA.presses.size(), 1u);
    EXPECT_EQ(a.Count(WM_HOTKEY), 1);
}

TEST_F(HotkeySubclassTest, AnUnhookedWindowsHotkeysReachOnlyTheWindow) {
    hotkeys::HookHotkeyWindow(a.hwnd());
    FakeControl onA(a.hwnd(), WindowKey(a.hwnd()), &log);
    hotkeys::AddHotkeyControl(onA);
    hotkeys::UnhookHotkeyWindow(a.hwnd());
    // A control that is still listed somewhere is not told either.
    hotkeys::AddHotkeyControl(onA);
    SendMessageW(a.hwnd(), WM_HOTKEY, 1, HotkeyLParam(MOD_WIN, 'A'));
    EXPECT_TRUE(onA.presses.empty());
    EXPECT_EQ(a.Count(WM_HOTKEY), 1);
    // a is no longer hooked, but this still removes the control listed again above, while onA
    // exists.
    hotkeys::UnhookHotkeyWindow(a.hwnd());
}
