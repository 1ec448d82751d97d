// The hotkey control in a container window, with presses typed through
// SendInput as another program's user would type them.
#include <gtest/gtest.h>

#include <memory>

#include "HotkeyTestSupport.h"
#include "base/Screen.h"
#include "hotkeys/GlobalHotKey.h"
#include "wine/support/WineTestSupport.h"

using hotkey_tests::AtomExists;
using hotkey_tests::CombinationIsFree;
using hotkey_tests::NothingWaiting;
using hotkey_tests::PlainWindow;
using hotkey_tests::PressKeys;
using hotkeys::GlobalHotKey;
using hotkeys::HotkeyControls;
using hotkeys::SubclassedWindows;
using testing_support::WaitFor;

namespace {

struct Events {
    int pressed = 0;
    std::vector<std::pair<std::string, std::string>> errors;
};

class GlobalHotKeyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SubclassedWindows(), nullptr);
        ASSERT_EQ(HotkeyControls(), nullptr);
    }
    void TearDown() override {
        controls.clear();
        container.reset();
        EXPECT_EQ(SubclassedWindows(), nullptr);
        EXPECT_EQ(HotkeyControls(), nullptr);
    }

    GlobalHotKey& Add(const char* stored = "") {
        auto control = std::make_unique<GlobalHotKey>();
        auto& events = this->events.emplace_back(std::make_unique<Events>());
        Events* e = events.get();
        control->HotkeyPressed = [e] { ++e->pressed; };
        control->ErrorOccured = [e](const std::string& message, const std::string& source) {
            e->errors.emplace_back(message, source);
        };
        EXPECT_TRUE(control->Create(container->hwnd(), 0, 0, base::PropertyBag::Parse(stored)));
        controls.push_back(std::move(control));
        return *controls.back();
    }
    Events& EventsOf(size_t i) { return *events[i]; }

    // Moves a control to Ctrl+Alt+key the way the settings do, one property
    // at a time.
    static void MoveTo(GlobalHotKey& c, WORD vkey) {
        c.SetVKey(vkey);
        c.SetCtrlKey(true);
        c.SetAltKey(true);
        c.SetWinKey(false);
    }

    std::unique_ptr<PlainWindow> container = std::make_unique<PlainWindow>("container");
    std::vector<std::unique_ptr<Events>> events;
    std::vector<std::unique_ptr<GlobalHotKey>> controls;
};

} // namespace

TEST_F(GlobalHotKeyTest, AFreshControlIsWindowsKeyPlusAEnabledRegisteredHookedAndListed) {
    GlobalHotKey& c = Add();
    EXPECT_EQ(c.VKey(), 65);
    EXPECT_TRUE(c.WinKey());
    EXPECT_FALSE(c.CtrlKey() || c.AltKey() || c.ShiftKey());
    EXPECT_TRUE(c.Enabled());
    EXPECT_NE(c.hKey(), 0);
    EXPECT_EQ(c.hAtom(), GlobalFindAtomA("WIN+065"));
    EXPECT_FALSE(CombinationIsFree(MOD_WIN, 'A'));
    EXPECT_EQ(c.hWnd(), c.Hwnd());
    EXPECT_EQ(c.UniqueKey(), hotkeys::WindowKey(c.Hwnd()));
    ASSERT_NE(SubclassedWindows(), nullptr);
    EXPECT_NE(SubclassedWindows()->Find(c.UniqueKey()), nullptr);
    EXPECT_EQ(hotkeys::FindHotkeyControl(c.UniqueKey()), &c);
    EXPECT_EQ(GetParent(c.Hwnd()), container->hwnd());
    EXPECT_EQ(c.About(), 0);

    base::PropertyBag bag;
    c.WriteProperties(bag);
    EXPECT_EQ(bag.ToText(), ""); // defaults are not stored
    EXPECT_FALSE(c.PropertiesChanged());
}

TEST_F(GlobalHotKeyTest, StoredPropertiesAreLoadedAndWrittenBack) {
    GlobalHotKey& c = Add("VKey = 81\nCtrlKey = True\nWinKey = False\nShiftKey = -1\n");
    EXPECT_EQ(c.VKey(), 81);
    EXPECT_TRUE(c.CtrlKey());
    EXPECT_TRUE(c.ShiftKey());
    EXPECT_FALSE(c.WinKey());
    EXPECT_EQ(c.hAtom(), GlobalFindAtomA("SHIFT+CONTROL+081"));

    base::PropertyBag bag;
    c.WriteProperties(bag);
    EXPECT_EQ(bag.ToText(), "CtrlKey = True\nShiftKey = True\nVKey = 81\nWinKey = False\n");
}

TEST_F(GlobalHotKeyTest, AlwaysFourHundredFiftyTwipsSquare) {
    GlobalHotKey& c = Add();
    SetWindowPos(c.Hwnd(), nullptr, 10, 10, 999, 7, SWP_NOZORDER);
    MoveWindow(c.Hwnd(), 0, 0, 1, 1, FALSE);
    RECT r;
    GetWindowRect(c.Hwnd(), &r);
    EXPECT_EQ(r.right - r.left, base::TwipsX(450));
    EXPECT_EQ(r.bottom - r.top, base::TwipsY(450));
}

TEST_F(GlobalHotKeyTest, APressRaisesHotkeyPressedOnTheRegisteredControlOnly) {
    GlobalHotKey& first = Add();
    GlobalHotKey& second = Add(); // Windows key + A is taken by the first
    EXPECT_EQ(second.hKey(), 0);
    EXPECT_TRUE(EventsOf(1).errors.empty()); // not yet listed when it failed

    MoveTo(first, VK_F10);
    SetLastError(0);
    MoveTo(second, VK_F10);
    EXPECT_NE(first.hKey(), 0);
    EXPECT_EQ(second.hKey(), 0);
    ASSERT_FALSE(EventsOf(1).errors.empty());
    EXPECT_EQ(EventsOf(1).errors.back().first,
              hotkeys::LastErrorText(ERROR_HOTKEY_ALREADY_REGISTERED));
    EXPECT_EQ(EventsOf(1).errors.back().second, "ApiHotkey:Register");

    PressKeys({VK_CONTROL, VK_MENU}, VK_F10);
    EXPECT_TRUE(WaitFor([&] { return EventsOf(0).pressed == 1; }));
    WaitFor(NothingWaiting);
    EXPECT_EQ(EventsOf(0).pressed, 1);
    EXPECT_EQ(EventsOf(1).pressed, 0);

    // Another combination on the same window is not the control's own.
    PostMessageA(first.Hwnd(), WM_HOTKEY, first.hAtom(), MAKELPARAM(MOD_CONTROL, VK_F10));
    WaitFor(NothingWaiting);
    EXPECT_EQ(EventsOf(0).pressed, 1);
}

TEST_F(GlobalHotKeyTest, WritingTheSameValueAgainReRegistersNothing) {
    GlobalHotKey& holder = Add();
    GlobalHotKey& c = Add();
    MoveTo(holder, VK_F10);
    MoveTo(c, VK_F9);
    ASSERT_NE(c.hKey(), 0);

    // Every registration attempt for F10 fails while the holder has it, so
    // the errors count the re-registrations. (A success after a failure is
    // reported too: the error code is not cleared before the call.)
    const size_t before = EventsOf(1).errors.size();
    c.SetVKey(VK_F10);
    EXPECT_EQ(EventsOf(1).errors.size(), before + 1);
    c.SetVKey(VK_F10);
    c.SetCtrlKey(true);
    EXPECT_EQ(EventsOf(1).errors.size(), before + 1);
    EXPECT_TRUE(c.PropertiesChanged());
}

TEST_F(GlobalHotKeyTest, ADisabledControlRegistersNothingAndRaisesNothing) {
    GlobalHotKey& c = Add("Enabled = False\n");
    EXPECT_FALSE(c.Enabled());
    EXPECT_EQ(c.hAtom(), 0);
    EXPECT_EQ(c.hKey(), 0);
    EXPECT_EQ(hotkeys::FindHotkeyControl(c.UniqueKey()), &c); // still hooked and listed
    MoveTo(c, VK_F8);
    EXPECT_EQ(c.hAtom(), 0);
    EXPECT_TRUE(CombinationIsFree(MOD_CONTROL | MOD_ALT, VK_F8));
    PostMessageA(c.Hwnd(), WM_HOTKEY, 1, MAKELPARAM(MOD_CONTROL | MOD_ALT, VK_F8));
    WaitFor(NothingWaiting);
    EXPECT_EQ(EventsOf(0).pressed, 0);

    // Enabled: it registers the combination it was moved to meanwhile.
    c.SetEnabled(true);
    EXPECT_NE(c.hKey(), 0);
    PressKeys({VK_CONTROL, VK_MENU}, VK_F8);
    EXPECT_TRUE(WaitFor([&] { return EventsOf(0).pressed == 1; }));

    // Disabled again: unregistered, and moving it takes no combination.
    c.SetEnabled(false);
    EXPECT_TRUE(CombinationIsFree(MOD_CONTROL | MOD_ALT, VK_F8));
    c.SetVKey(VK_F7);
    EXPECT_TRUE(CombinationIsFree(MOD_CONTROL | MOD_ALT, VK_F7));
    PostMessageA(c.Hwnd(), WM_HOTKEY, 1, MAKELPARAM(MOD_CONTROL | MOD_ALT, VK_F7));
    WaitFor(NothingWaiting);
    EXPECT_EQ(EventsOf(0).pressed, 1);
}

TEST_F(GlobalHotKeyTest, TheContainersEndUnregistersReleasesOnceUnhooksAndEmptiesTheRegistries) {
    // The test's own atom references: released once by the controls, they
    // still exist; released twice, they would be gone.
    const ATOM winA = GlobalAddAtomA("WIN+065");
    const ATOM ctrlAltF10 = GlobalAddAtomA("CONTROL+ALT+121");
    GlobalHotKey& registered = Add();
    GlobalHotKey& failed = Add(); // holds its atom after a failed attempt
    MoveTo(registered, VK_F10);
    ASSERT_NE(registered.hKey(), 0);
    ASSERT_EQ(failed.hKey(), 0);
    EXPECT_EQ(HotkeyControls()->Count(), 2u);

    container->Destroy();
    EXPECT_EQ(SubclassedWindows(), nullptr);
    EXPECT_EQ(HotkeyControls(), nullptr);
    EXPECT_TRUE(CombinationIsFree(MOD_CONTROL | MOD_ALT, VK_F10));
    EXPECT_TRUE(AtomExists("WIN+065"));
    EXPECT_TRUE(AtomExists("CONTROL+ALT+121"));
    GlobalDeleteAtom(winA);
    GlobalDeleteAtom(ctrlAltF10);
    EXPECT_FALSE(AtomExists("WIN+065"));
    EXPECT_FALSE(AtomExists("CONTROL+ALT+121"));

    // The controls' own end, later, finds nothing left to do.
    controls.clear();
    EXPECT_EQ(SubclassedWindows(), nullptr);
}

TEST_F(GlobalHotKeyTest, AControlDestroyedBeforeItsContainerEndsAsCleanly) {
    GlobalHotKey& c = Add();
    HWND window = c.Hwnd();
    controls.clear();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(SubclassedWindows(), nullptr);
    EXPECT_EQ(HotkeyControls(), nullptr);
    EXPECT_FALSE(AtomExists("WIN+065"));
    EXPECT_TRUE(CombinationIsFree(MOD_WIN, 'A'));
}
