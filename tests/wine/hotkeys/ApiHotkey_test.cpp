// ApiHotkey against Wine's real hotkey service and global atom table. The
// combinations are ones nothing else in the test desktop uses.
#include <gtest/gtest.h>

#include "HotkeyTestSupport.h"
#include "hotkeys/ApiHotkey.h"
#include "hotkeys/HotkeySubclass.h"

using hotkey_tests::AtomExists;
using hotkey_tests::CombinationIsFree;
using hotkey_tests::FakeControl;
using hotkey_tests::PlainWindow;
using hotkeys::ApiHotkey;

namespace {

constexpr UINT kMods = MOD_CONTROL | MOD_ALT | MOD_SHIFT;
constexpr UINT kKey = VK_F11;
// The name lists the modifiers in the order SHIFT, CONTROL, ALT, followed by the key code in
// decimal. VK_F11 is 0x7A, which gives 122.
constexpr char kAtomName[] = "SHIFT+CONTROL+ALT+122";

class ApiHotkeyTest : public ::testing::Test {
  protected:
    // Hotkeys and global atoms are shared beyond this process, so something left behind elsewhere
    // would distort the results. If either check fails, googletest skips the test body but still
    // runs TearDown.
    void SetUp() override {
        ASSERT_FALSE(AtomExists(kAtomName));
        ASSERT_TRUE(CombinationIsFree(kMods, kKey));
        hotkey.SetModifier(kMods);
        hotkey.SetVKey(kKey);
        hotkey.SethWnd(window.hwnd());
    }
    void TearDown() override {
        hotkey.Unregister();
        // Unregister leaves the atom of a failed attempt alone, so that reference has to be
        // released separately before the leak check.
        hotkey.ReleaseAtom();
        hotkeys::UnhookHotkeyWindow(window.hwnd());
        EXPECT_FALSE(AtomExists(kAtomName)) << "atom leaked";
    }

    PlainWindow window;
    ApiHotkey hotkey;
};

} // namespace

TEST_F(ApiHotkeyTest, RegisterHoldsTheCombinationUnderItsAtomAndUnregisterGivesItBack) {
    hotkey.Register();
    EXPECT_NE(hotkey.hKey(), 0);
    EXPECT_EQ(hotkey.Key(), hotkey.hKey());
    EXPECT_EQ(hotkey.hAtom(), GlobalFindAtomA(kAtomName));
    EXPECT_FALSE(CombinationIsFree(kMods, kKey));

    const ATOM atom = hotkey.hAtom();
    hotkey.Unregister();
    EXPECT_EQ(hotkey.hKey(), 0);
    // The number outlives the reference, so a nonzero hAtom() does not prove that the atom is
    // still held; hKey() is what tells whether the hotkey is registered.
    EXPECT_EQ(hotkey.hAtom(), atom); // keeps its number
    EXPECT_FALSE(AtomExists(kAtomName));
    EXPECT_TRUE(CombinationIsFree(kMods, kKey));
}

TEST_F(ApiHotkeyTest, UnregisterOfANeverRegisteredHotkeyCallsNothing) {
    // A marker value: a failing system call in Unregister would replace it.
    SetLastError(12345);
    hotkey.Unregister();
    EXPECT_EQ(GetLastError(), 12345u); // no failing UnregisterHotKey ran
    EXPECT_EQ(hotkey.hAtom(), 0);
    EXPECT_EQ(hotkey.hKey(), 0);
}

TEST_F(ApiHotkeyTest, EachAtomReferenceIsReleasedExactlyOnce) {
    // The test's own reference: the system counts references, so it survives
    // every correct release and disappears only with an extra one.
    const ATOM mine = GlobalAddAtomA(kAtomName);
    ASSERT_NE(mine, 0);

    // Released in Unregister, not again in the next Register.
    hotkey.Register();
    hotkey.Unregister();
    hotkey.Register();
    hotkey.Unregister();
    EXPECT_TRUE(AtomExists(kAtomName));

    // A failed attempt keeps its atom until the next Register releases it.
    PlainWindow holder("holder");
    // A combination can be registered only once, so with the holder owning it the next Register
    // must fail.
    ASSERT_TRUE(RegisterHotKey(holder.hwnd(), 1, kMods, kKey));
    hotkey.Register();
    EXPECT_EQ(hotkey.hKey(), 0);
    hotkey.Unregister(); // nothing to undo; the atom stays held
    UnregisterHotKey(holder.hwnd(), 1);
    // Releases the reference kept from the failed attempt and takes a new one, which the
    // Unregister below gives back. Only the test's own reference is then left.
    hotkey.Register();
    EXPECT_NE(hotkey.hKey(), 0);
    hotkey.Unregister();
    EXPECT_TRUE(AtomExists(kAtomName));

    GlobalDeleteAtom(mine);
    EXPECT_FALSE(AtomExists(kAtomName)) << "a reference was kept";
}

TEST_F(ApiHotkeyTest, TwoWindowsShareTheAtomAndOnlyTheFirstRegisters) {
    PlainWindow other("other");
    ApiHotkey second;
    second.SetModifier(kMods);
    second.SetVKey(kKey);
    second.SethWnd(other.hwnd());

    hotkey.Register();
    second.Register();
    EXPECT_NE(hotkey.hKey(), 0);
    EXPECT_EQ(second.hKey(), 0);
    // Both add the same name, and the system returns the same atom for it while counting two
    // references.
    EXPECT_EQ(second.hAtom(), hotkey.hAtom());
    EXPECT_TRUE(second.MatchedKey(hotkey)); // windows are not compared

    hotkey.Unregister();
    EXPECT_TRUE(AtomExists(kAtomName)); // still held by the failed attempt
    // TearDown releases only the fixture's hotkey, so the second one's reference must go here,
    // before the leak check.
    second.ReleaseAtom();
}

TEST_F(ApiHotkeyTest, AFailedRegistrationIsReportedToTheControlUnderItsKey) {
    PlainWindow holder("holder");
    ASSERT_TRUE(RegisterHotKey(holder.hwnd(), 1, kMods, kKey));

    // Nobody under the key yet: the report is dropped.
    hotkey.Register();
    EXPECT_EQ(hotkey.hKey(), 0);

    // Listed under the key of the hotkey's own window, which is how the report finds it. The
    // bystander is listed under the holder's window and must hear nothing.
    FakeControl owner(window.hwnd(), hotkey.UniqueKey());
    FakeControl bystander(holder.hwnd(), hotkeys::WindowKey(holder.hwnd()));
    hotkeys::AddHotkeyControl(owner);
    hotkeys::AddHotkeyControl(bystander);
    hotkey.Register();
    ASSERT_EQ(owner.errors.size(), 1u);
    EXPECT_EQ(owner.errors[0].first, hotkeys::LastErrorText(ERROR_HOTKEY_ALREADY_REGISTERED));
    EXPECT_FALSE(owner.errors[0].first.empty());
    EXPECT_EQ(owner.errors[0].second, "ApiHotkey:Register");
    EXPECT_TRUE(bystander.errors.empty());

    UnregisterHotKey(holder.hwnd(), 1);
    // TearDown unhooks only the fixture's window, so the holder is unhooked here while it still
    // exists.
    hotkeys::UnhookHotkeyWindow(holder.hwnd());
}

TEST(ApiHotkey, UniqueKeyNamesTheWindow) {
    ApiHotkey k;
    EXPECT_EQ(k.UniqueKey(), "hwnd:0");
    PlainWindow w;
    k.SethWnd(w.hwnd());
    // The handle is written in decimal, and a hotkey without a window gets 0.
    EXPECT_EQ(k.UniqueKey(), "hwnd:" + std::to_string(reinterpret_cast<std::uintptr_t>(w.hwnd())));
}

TEST(ApiHotkey, ModifierPropertiesTouchOneBitEach) {
    ApiHotkey k;
    // 0x4000 belongs to none of the four properties and must survive them. Setting Win (8) and
    // Shift (4) and clearing Alt (1) turns 0x4001 into 0x400C.
    k.SetModifier(0x4000 | MOD_ALT);
    k.SetWinKey(true);
    k.SetShiftKey(true);
    k.SetAltKey(false);
    EXPECT_EQ(k.Modifier(), 0x4000u | MOD_WIN | MOD_SHIFT);
    EXPECT_TRUE(k.WinKey());
    EXPECT_TRUE(k.ShiftKey());
    EXPECT_FALSE(k.AltKey());
    EXPECT_FALSE(k.ControlKey());
}

TEST(ApiHotkey, ReadFromAtomSetsNamedModifiersAndKey) {
    const ATOM atom = GlobalAddAtomA("SHIFT+ALT+065");
    ASSERT_NE(atom, 0);
    ApiHotkey k;
    // Set beforehand to show that reading only switches modifiers on. The key, in contrast, is
    // replaced: 9 becomes 65.
    k.SetControlKey(true);
    k.SetVKey(9);
    k.ReadFromAtom(atom);
    GlobalDeleteAtom(atom);
    EXPECT_TRUE(k.ShiftKey());
    EXPECT_TRUE(k.AltKey());
    EXPECT_TRUE(k.ControlKey()); // not named: kept
    EXPECT_FALSE(k.WinKey());
    EXPECT_EQ(k.VKey(), 65);
    // The name is built from the current state, so it includes the kept CONTROL and differs from
    // the atom that was read. The key is padded to three digits.
    EXPECT_EQ(k.UniqueAtomName(), "SHIFT+CONTROL+ALT+065");
}

TEST(ApiHotkey, LastErrorTextIsTheSystemTextWithoutBlanks) {
    for (DWORD code :
         {ERROR_FILE_NOT_FOUND, ERROR_HOTKEY_ALREADY_REGISTERED, ERROR_INVALID_WINDOW_HANDLE}) {
        std::string text = hotkeys::LastErrorText(code);
        EXPECT_FALSE(text.empty()) << code;
        EXPECT_NE(text.back(), '\n') << code;
        EXPECT_NE(text.back(), ' ') << code;
        EXPECT_NE(text.front(), ' ') << code;
    }
    EXPECT_EQ(hotkeys::LastErrorText(0x2FFFFFFF), ""); // no text for it
    SetLastError(ERROR_FILE_NOT_FOUND);
    // Without an argument the function uses the thread's last error, which was set just above.
    EXPECT_EQ(hotkeys::LastErrorText(), hotkeys::LastErrorText(ERROR_FILE_NOT_FOUND));
}
