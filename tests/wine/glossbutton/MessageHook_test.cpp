// The per-window message hook on real windows. Wine keeps no application
// event log to read back, so the tests read a failure's texts from the hook
// itself; the warning box is switched off so that nothing waits for a user.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "controls/glossbutton/MessageHook.h"
#include "wine/support/TestWindow.h"
#include "wine/support/WineTestSupport.h"

using controls::HookRecord;
using controls::kHookAfter;
using controls::kHookBefore;
using controls::MessageHook;
using controls::MessageHookOwner;
using controls::MSG_ALL;

namespace {

constexpr UINT kAsk = WM_APP + 1;       // the window answers 7
constexpr UINT kOther = WM_APP + 2;     // answered 0
constexpr UINT kRemoveMe = WM_APP + 3;  // the owner removes the hook
constexpr UINT kNested = WM_APP + 4;    // sent from inside a callback
constexpr UINT kProcCheck = WM_APP + 5; // the window looks at its own procedure

// A plain window that answers kAsk with 7 and notes what its own procedure
// saw.
class TargetWindow : public testing_support::TestWindow {
  public:
    TargetWindow()
        : TestWindow({.title = "target", .style = WS_OVERLAPPED, .width = 50, .height = 50}) {}
    std::vector<UINT> seen;
    LONG_PTR procDuringCall = 0;

  private:
    std::optional<LRESULT> OnMessage(UINT msg, WPARAM, LPARAM) override {
        if (msg == kAsk || msg == kOther || msg == kRemoveMe || msg == kNested)
            seen.push_back(msg);
        // Read while the message is being handled, so a test can tell whether the hook was still
        // installed when the call reached the window itself.
        if (msg == kProcCheck || msg == kRemoveMe)
            procDuringCall = GetWindowLongPtrW(hwnd(), GWLP_WNDPROC);
        if (msg == kAsk)
            return 7;
        // An empty result leaves the answer to the base class; the tests expect 0 for kOther this
        // way.
        return std::nullopt;
    }
};

// One callback as the owner heard it. The defaulted comparison lets a test check a whole list of
// calls, order included.
struct Call {
    bool before;
    UINT msg;
    LRESULT resultSeen;
    bool operator==(const Call&) const = default;
};

class RecordingOwner : public MessageHookOwner {
  public:
    // The call is recorded before anything is changed, so resultSeen holds the result as it came
    // in. For kAsk the after callback logs 7 although the sender receives 107.
    void HookMessage(bool before, bool& handled, LRESULT& result, HWND hwnd, UINT msg, WPARAM,
                     LPARAM, LONG_PTR& user) override {
        calls.push_back({before, msg, result});
        lastUser = user;
        // Setting handled ends the message here: the sender gets 42, and neither the window nor an
        // after callback sees it.
        if (before && msg == handleBefore) {
            handled = true;
            result = 42;
        }
        if (!before && msg == kAsk)
            result += 100; // an after callback may change the result
        // Plays an owner that removes its hook while the hook is still calling it. Nothing happens
        // unless a test has set the hook pointer.
        if (msg == kRemoveMe && hook) {
            hook->hk_Detach(hwnd);
            // Read straight after the detach and before any nested message, to show that the
            // procedure has not been swapped back yet.
            procInsideCallback = GetWindowLongPtrW(hwnd, GWLP_WNDPROC);
            if (sendNested)
                SendMessageA(hwnd, kNested, 0, 0);
        }
    }
    std::vector<Call> calls;
    UINT handleBefore = 0;
    MessageHook* hook = nullptr;
    bool sendNested = false;
    LONG_PTR procInsideCallback = 0;
    // Starts at -1 so that a user value of 0 can be told from no callback at all.
    LONG_PTR lastUser = -1;
};

class MessageHookTest : public ::testing::Test {
  protected:
    void SetUp() override {
        hook.SetShowErrorBox(false);
        // Taken before any test attaches, as the procedure that every removal has to bring back.
        original = GetWindowLongPtrW(target.hwnd(), GWLP_WNDPROC);
    }
    // Empty while nothing has been reported, so a comparison with an expected text fails instead
    // of reading through a null report.
    std::string LastLog() const { return hook.LastReport() ? hook.LastReport()->logText : ""; }

    TargetWindow target;
    RecordingOwner owner;
    // Declared after the window and the owner, so it is destroyed first, while the objects it
    // points to still exist.
    MessageHook hook{"GlossButton", &owner};
    LONG_PTR original = 0;
};

} // namespace

TEST_F(MessageHookTest, CallbacksRunBeforeAndAfterByTable) {
    ASSERT_TRUE(hook.hk_Attach(target.hwnd(), 5));
    EXPECT_NE(GetWindowLongPtrW(target.hwnd(), GWLP_WNDPROC), original);
    hook.AddMsg(target.hwnd(), kAsk, kHookBefore | kHookAfter);
    hook.AddMsg(target.hwnd(), kOther, kHookAfter);

    // The before callback sees 0, the window answers 7, the after callback sees 7 and adds 100,
    // and the sender receives 107.
    EXPECT_EQ(SendMessageA(target.hwnd(), kAsk, 0, 0), 107);
    EXPECT_EQ(SendMessageA(target.hwnd(), kOther, 0, 0), 0);
    SendMessageA(target.hwnd(), kNested, 0, 0); // in no table
    EXPECT_EQ(owner.calls,
              (std::vector<Call>{{true, kAsk, 0}, {false, kAsk, 7}, {false, kOther, 0}}));
    EXPECT_EQ(owner.lastUser, 5);
    // kNested is in no table, so it raises no callback, yet it still has to reach the window.
    EXPECT_EQ(target.seen, (std::vector<UINT>{kAsk, kOther, kNested}));
    EXPECT_EQ(hook.ReportCount(), 0);
}

TEST_F(MessageHookTest, HandledBeforeSkipsTheWindowsOwnProcedure) {
    ASSERT_TRUE(hook.hk_Attach(target.hwnd()));
    hook.AddMsg(target.hwnd(), kAsk, kHookBefore | kHookAfter);
    owner.handleBefore = kAsk;
    EXPECT_EQ(SendMessageA(target.hwnd(), kAsk, 0, 0), 42);
    EXPECT_TRUE(target.seen.empty());
    EXPECT_EQ(owner.calls, (std::vector<Call>{{true, kAsk, 0}})); // and no after call
}

// MSG_ALL and single messages do not add up. Once kOther is added to the after table, WM_APP + 77
// no longer raises a callback, although MSG_ALL was never deleted.
TEST_F(MessageHookTest, MinusOneMatchesEveryMessageUntilASpecificOneIsAdded) {
    ASSERT_TRUE(hook.hk_Attach(target.hwnd()));
    hook.AddMsg(target.hwnd(), MSG_ALL, kHookAfter);
    SendMessageA(target.hwnd(), kOther, 0, 0);
    SendMessageA(target.hwnd(), WM_APP + 77, 0, 0);
    EXPECT_EQ(owner.calls, (std::vector<Call>{{false, kOther, 0}, {false, WM_APP + 77, 0}}));

    owner.calls.clear();
    hook.AddMsg(target.hwnd(), kOther, kHookAfter);
    SendMessageA(target.hwnd(), kOther, 0, 0);
    SendMessageA(target.hwnd(), WM_APP + 77, 0, 0);
    EXPECT_EQ(owner.calls, (std::vector<Call>{{false, kOther, 0}}));
}

TEST_F(MessageHookTest, TableOverflowDuplicatesAndFreedSlots) {
    ASSERT_TRUE(hook.hk_Attach(target.hwnd()));
    // Fills the after table exactly, with WM_APP + 100 to WM_APP + 131. Reaching the limit is not
    // an error; only going past it is.
    for (UINT m = 0; m < 32; ++m)
        hook.AddMsg(target.hwnd(), static_cast<std::int32_t>(WM_APP + 100 + m), kHookAfter);
    EXPECT_EQ(hook.ReportCount(), 0);

    // The 33rd is refused and reported; the table is unchanged.
    hook.AddMsg(target.hwnd(), kOther, kHookAfter);
    ASSERT_EQ(hook.ReportCount(), 1);
    EXPECT_EQ(LastLog(), "GlossButton.hk_AddMsg: Message table overflow: a table holds at most 32 "
                         "messages; use MSG_ALL instead of specific message values");
    EXPECT_EQ(hook.LastReport()->boxTitle, "Error in GlossButton.hk_AddMsg");
    EXPECT_EQ(hook.LastReport()->boxText,
              "Message table overflow: a table holds at most 32 messages; use MSG_ALL instead "
              "of specific message values.");
    SendMessageA(target.hwnd(), kOther, 0, 0);
    EXPECT_TRUE(owner.calls.empty());

    HookRecord* record = hook.hk_Find(target.hwnd());
    ASSERT_NE(record, nullptr);
    // A duplicate adds nothing and reports nothing.
    hook.hk_DelMsg(WM_APP + 105, record->after);
    // WM_APP + 100 is still in the table, while the slot of WM_APP + 105 is free. If the duplicate
    // were stored it would use up that slot, and adding kOther next would overflow and raise the
    // report count to 2.
    hook.hk_AddMsg(WM_APP + 100, record->after);
    EXPECT_EQ(hook.ReportCount(), 1);
    // The freed slot takes the next message without raising the count.
    hook.hk_AddMsg(kOther, record->after);
    EXPECT_EQ(record->after.Count(), 32);
    EXPECT_EQ(hook.ReportCount(), 1);
    SendMessageA(target.hwnd(), kOther, 0, 0);
    SendMessageA(target.hwnd(), WM_APP + 105, 0, 0);
    EXPECT_EQ(owner.calls, (std::vector<Call>{{false, kOther, 0}}));

    // Deleting what is not there.
    hook.hk_DelMsg(512, record->before);
    EXPECT_EQ(LastLog(), "GlossButton.hk_DelMsg: Message &H200 not found in table");
}

TEST_F(MessageHookTest, AttachFailuresAreReportedAndLeaveTheWindowAlone) {
    EXPECT_FALSE(hook.hk_Attach(nullptr));
    EXPECT_EQ(LastLog(), "GlossButton.hk_Attach: Invalid window handle");

    HWND desktop = GetDesktopWindow();
    DWORD pid = 0;
    GetWindowThreadProcessId(desktop, &pid);
    // The case only means something if the desktop window belongs to a different process, so that
    // is checked first.
    ASSERT_NE(pid, GetCurrentProcessId());
    EXPECT_FALSE(hook.hk_Attach(desktop));
    EXPECT_EQ(LastLog(), "GlossButton.hk_Attach: Window handle belongs to another process");

    // No owner is given to the constructor, and none to hk_Attach below, so there is nobody to
    // call.
    MessageHook ownerless("GlossButton", nullptr);
    ownerless.SetShowErrorBox(false);
    EXPECT_FALSE(ownerless.hk_Attach(target.hwnd()));
    EXPECT_EQ(ownerless.LastReport()->logText, "GlossButton.hk_Attach: Callback method not found");
    // Three refused attempts on, the target still has the procedure it started with.
    EXPECT_EQ(GetWindowLongPtrW(target.hwnd(), GWLP_WNDPROC), original);

    // Hooking twice keeps the first hook working.
    ASSERT_TRUE(hook.hk_Attach(target.hwnd()));
    hook.AddMsg(target.hwnd(), kOther, kHookAfter);
    EXPECT_FALSE(hook.hk_Attach(target.hwnd()));
    EXPECT_EQ(LastLog(), "GlossButton.hk_Attach: Window handle is already subclassed");
    // So does another control's attempt on the same window.
    EXPECT_FALSE(ownerless.hk_Attach(target.hwnd(), 0, &owner));
    SendMessageA(target.hwnd(), kOther, 0, 0);
    EXPECT_EQ(owner.calls, (std::vector<Call>{{false, kOther, 0}}));
}

// hk_Find has two failure texts, one while no window is hooked and one when only other windows
// are. hk_Detach uses the same text in both cases.
TEST_F(MessageHookTest, LookupAndRemovalOfWindowsNotHooked) {
    EXPECT_EQ(hook.hk_Find(target.hwnd()), nullptr);
    EXPECT_EQ(LastLog(), "GlossButton.hk_Find: Subclassing hasn't been started");
    hook.hk_Detach(target.hwnd());
    EXPECT_EQ(LastLog(), "GlossButton.hk_Detach: Window handle isn't subclassed");
    // Once another window is hooked, the lookup fails differently.
    TargetWindow other;
    ASSERT_TRUE(hook.hk_Attach(other.hwnd()));
    EXPECT_EQ(hook.hk_Find(target.hwnd()), nullptr);
    EXPECT_EQ(LastLog(), "GlossButton.hk_Find: Window handle isn't subclassed");
    hook.hk_Detach(target.hwnd());
    EXPECT_EQ(LastLog(), "GlossButton.hk_Detach: Window handle isn't subclassed");
    // Two failed lookups and two failed removals, one report each.
    EXPECT_EQ(hook.ReportCount(), 4);
    EXPECT_NE(hook.hk_Find(other.hwnd()), nullptr);
}

TEST_F(MessageHookTest, DetachRestoresTheProcedureOnTheNextMessage) {
    ASSERT_TRUE(hook.hk_Attach(target.hwnd()));
    hook.AddMsg(target.hwnd(), kAsk, kHookAfter);
    hook.hk_Detach(target.hwnd());
    // No callbacks after removal; the next message puts the procedure back.
    EXPECT_EQ(SendMessageA(target.hwnd(), kAsk, 0, 0), 7);
    EXPECT_TRUE(owner.calls.empty());
    EXPECT_EQ(GetWindowLongPtrW(target.hwnd(), GWLP_WNDPROC), original);
    // The window can be hooked again.
    EXPECT_TRUE(hook.hk_Attach(target.hwnd()));
}

TEST_F(MessageHookTest, RemovalInsideACallbackWaitsForTheCallToReturn) {
    owner.hook = &hook;
    ASSERT_TRUE(hook.hk_Attach(target.hwnd()));
    // Taken while the hook is installed, as the value expected at both points inside the call.
    const LONG_PTR hooked = GetWindowLongPtrW(target.hwnd(), GWLP_WNDPROC);
    hook.AddMsg(target.hwnd(), kRemoveMe, kHookBefore | kHookAfter);

    // The before callback detaches, the window then handles the message with the hook procedure
    // still installed, the after callback is dropped although it is in the table, and the original
    // procedure is back once SendMessageA returns.
    SendMessageA(target.hwnd(), kRemoveMe, 0, 0);
    EXPECT_EQ(owner.procInsideCallback, hooked);
    EXPECT_EQ(target.procDuringCall, hooked); // the window's own procedure still ran hooked
    EXPECT_EQ(owner.calls, (std::vector<Call>{{true, kRemoveMe, 0}})); // no after call
    EXPECT_EQ(GetWindowLongPtrW(target.hwnd(), GWLP_WNDPROC), original);
}

// The nested message is the first to arrive after the detach, but the outer call is still running.
// The outer message must still reach the window, and the original procedure must be back at the
// end.
TEST_F(MessageHookTest, RemovalInsideACallbackSurvivesANestedMessage) {
    owner.hook = &hook;
    owner.sendNested = true;
    ASSERT_TRUE(hook.hk_Attach(target.hwnd()));
    hook.AddMsg(target.hwnd(), kRemoveMe, kHookBefore);
    hook.AddMsg(target.hwnd(), kNested, kHookAfter);

    SendMessageA(target.hwnd(), kRemoveMe, 0, 0);
    // kNested comes first because it is sent from the before callback, ahead of the window's own
    // turn at kRemoveMe. Its after callback stays silent, since the hook was already detached.
    EXPECT_EQ(target.seen, (std::vector<UINT>{kNested, kRemoveMe}));
    EXPECT_EQ(owner.calls, (std::vector<Call>{{true, kRemoveMe, 0}}));
    EXPECT_EQ(GetWindowLongPtrW(target.hwnd(), GWLP_WNDPROC), original);
}

TEST_F(MessageHookTest, AWindowDestroyedWhileHookedLeavesTheRegistry) {
    const HWND hwnd = target.hwnd(); // the object forgets it with the window
    ASSERT_TRUE(hook.hk_Attach(hwnd));
    DestroyWindow(hwnd);
    EXPECT_EQ(hook.hk_Find(hwnd), nullptr);
    // The text is the one for a window that is not hooked, not the one for subclassing that was
    // never started, even though the only hooked window is gone.
    EXPECT_EQ(LastLog(), "GlossButton.hk_Find: Window handle isn't subclassed");
}

TEST_F(MessageHookTest, RemoveAllReleasesEveryHook) {
    TargetWindow second;
    const LONG_PTR secondOriginal = GetWindowLongPtrW(second.hwnd(), GWLP_WNDPROC);
    {
        MessageHook scoped("GlossButton", &owner);
        scoped.SetShowErrorBox(false);
        ASSERT_TRUE(scoped.hk_Attach(target.hwnd()));
        ASSERT_TRUE(scoped.hk_Attach(second.hwnd()));
        // With MSG_ALL in both tables, a hook that outlived its object would show up for whatever
        // message is sent.
        scoped.AddMsg(target.hwnd(), MSG_ALL, kHookAfter);
        scoped.AddMsg(second.hwnd(), MSG_ALL, kHookAfter);
    } // a control's end removes its hooks
    // Each window gets a message before the procedures are compared, so a removal that waits for
    // the next message can finish.
    SendMessageA(target.hwnd(), kOther, 0, 0);
    SendMessageA(second.hwnd(), kOther, 0, 0);
    EXPECT_TRUE(owner.calls.empty());
    EXPECT_EQ(GetWindowLongPtrW(target.hwnd(), GWLP_WNDPROC), original);
    EXPECT_EQ(GetWindowLongPtrW(second.hwnd(), GWLP_WNDPROC), secondOriginal);
}

// Needs neither a window nor a hook; only the result of the lookup is checked.
TEST(PointerTracking, TheUserInterfaceLibraryProvidesIt) {
    const auto tracking = controls::FindPointerTracking();
    EXPECT_TRUE(tracking.available);
    EXPECT_TRUE(tracking.user32);
}
