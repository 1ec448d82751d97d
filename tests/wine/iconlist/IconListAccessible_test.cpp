// The list as a screen reader reads it, through the system's MSAA client
// calls (AccessibleObjectFromWindow, WinEvent hooks) on the real window.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "wine/iconlist/IconListFixture.h"
#include "wine/support/AccessibilityClient.h"
#include "wine/support/WineTestSupport.h"

using namespace iconlist_test;
using testing_support::AccessibleClient;
using testing_support::WaitFor;
using testing_support::WinEventRecorder;

namespace {

// Fills a list with "Clip 0" to "Clip 11", described as pictures when their index is odd, and
// collects in acted the items whose default action ran. The COM scope is declared first so that it
// outlasts the list.
class ListAccess : public ::testing::Test {
  protected:
    void SetUp() override {
        stored = app::ClipListLook();
        list = MakeList(host, log, &stored);
        ASSERT_TRUE(list);
        for (int i = 0; i < 12; ++i)
            list->AddItem("Clip " + std::to_string(i), 1, 1);
        list->SetItemAccessibility({[](int i) { return i % 2 ? "Picture Clip" : "Text Clip"; },
                                    "Put on Clipboard", [this](int i) { acted.push_back(i); }});
        // The window text is what a client reads as the list's name.
        SetWindowTextA(list->Hwnd(), "Clips");
    }

    testing_support::ComScope com;
    Host host;
    EventLog log;
    base::PropertyBag stored;
    std::unique_ptr<controls::IconList> list;
    std::vector<int> acted;
};

} // namespace

TEST_F(ListAccess, ReadsAsAListOfNamedSelectableItemsWhereTheirRowsAre) {
    list->SetListIndex(1);
    list->SetFocus();
    AccessibleClient acc(list->Hwnd());
    ASSERT_TRUE(acc.ok());
    EXPECT_EQ(acc.Role(), ROLE_SYSTEM_LIST);
    EXPECT_EQ(acc.Name(), "Clips");
    EXPECT_EQ(acc.ChildCount(), 12);
    // Child numbers start at 1, and 0 stands for the list itself, so the item at index 1 is child
    // 2.
    EXPECT_EQ(acc.Focus(), 2);

    // The bits in stateSet must all be on and those in stateClear all off; others are not checked.
    // Child 12 lies outside the visible rows, so it is both offscreen and invisible.
    struct Case {
        long child;
        const char* name;
        const char* description;
        long stateSet, stateClear;
    } cases[] = {
        {1, "Clip 0", "Text Clip", STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE,
         STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED | STATE_SYSTEM_INVISIBLE},
        {2, "Clip 1", "Picture Clip",
         STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED | STATE_SYSTEM_SELECTABLE, 0},
        {12, "Clip 11", "Picture Clip", STATE_SYSTEM_OFFSCREEN | STATE_SYSTEM_INVISIBLE,
         STATE_SYSTEM_SELECTED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.child);
        EXPECT_EQ(acc.Role(c.child), ROLE_SYSTEM_LISTITEM);
        EXPECT_EQ(acc.Name(c.child), c.name);
        EXPECT_EQ(acc.Description(c.child), c.description);
        EXPECT_EQ(acc.State(c.child) & c.stateSet, c.stateSet);
        EXPECT_EQ(acc.State(c.child) & c.stateClear, 0);
        EXPECT_EQ(acc.DefaultAction(c.child), "Put on Clipboard");
    }
    EXPECT_EQ(acc.Role(13), -1) << "no child beyond the last item";

    // Item 2's row, on the screen.
    RECT row{};
    GetClientRect(list->SurfaceHwnd(), &row);
    // The list has not been scrolled, so index 2 begins two row heights down the surface. MSAA
    // works in screen coordinates, hence the mapping.
    row.top = 2 * list->RowHeight();
    row.bottom = row.top + list->RowHeight();
    MapWindowPoints(list->SurfaceHwnd(), nullptr, reinterpret_cast<POINT*>(&row), 2);
    const RECT location = acc.Location(3);
    EXPECT_TRUE(EqualRect(&row, &location)) << location.left << "," << location.top;
    VARIANT hit;
    VariantInit(&hit);
    ASSERT_EQ(acc.get()->accHitTest(row.left + 5, row.top + 5, &hit), S_OK);
    EXPECT_EQ(hit.lVal, 3);
}

TEST_F(ListAccess, SelectingAndTheDefaultActionActOnTheItem) {
    AccessibleClient acc(list->Hwnd());
    ASSERT_TRUE(acc.ok());
    EXPECT_EQ(acc.Select(SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION, 4), S_OK);
    EXPECT_EQ(list->ListIndex(), 3);
    EXPECT_EQ(GetFocus(), list->Hwnd());

    // Child 6 is index 5. The action is queued, so acted stays empty until the waiting messages
    // have run.
    EXPECT_EQ(acc.DoDefaultAction(6), S_OK);
    EXPECT_TRUE(acted.empty()) << "runs once the client's call has returned";
    WaitFor(NothingWaiting);
    EXPECT_EQ(acted, std::vector<int>{5});
    EXPECT_EQ(list->ListIndex(), 5);
}

TEST_F(ListAccess, ScreenReadersHearTheFocusTheSelectionAndTheItemsChange) {
    // Starts listening before the focus moves, since earlier events would be lost.
    WinEventRecorder events(GetCurrentProcessId());
    list->SetFocus();
    WaitFor(NothingWaiting);
    ASSERT_FALSE(events.Children(EVENT_OBJECT_FOCUS, list->Hwnd()).empty());
    EXPECT_EQ(events.Children(EVENT_OBJECT_FOCUS, list->Hwnd()).back(), 0)
        << "the list itself has the focus while it has no current item";
    // Only the changes that follow are compared: indexes 2 and 3 are reported as children 3 and 4,
    // the added item as a reorder of the list itself (child 0), and the renamed item 0 as child 1.
    events.clear();
    list->SetListIndex(2);
    list->SetListIndex(3);
    list->AddItem("Clip 12");
    list->SetItemText(0, "renamed");
    WaitFor(NothingWaiting);
    HWND hwnd = list->Hwnd();
    EXPECT_EQ(events.Children(EVENT_OBJECT_FOCUS, hwnd), (std::vector<LONG>{3, 4}));
    EXPECT_EQ(events.Children(EVENT_OBJECT_SELECTION, hwnd), (std::vector<LONG>{3, 4}));
    EXPECT_EQ(events.Children(EVENT_OBJECT_REORDER, hwnd), (std::vector<LONG>{0}));
    EXPECT_EQ(events.Children(EVENT_OBJECT_NAMECHANGE, hwnd), (std::vector<LONG>{1}));
}

TEST_F(ListAccess, TypingLettersMovesToTheNextClipThatBeginsWithThem) {
    list->ModifyItem(7, std::string("Banana"));
    list->ModifyItem(9, std::string("blue"));
    list->SetFocus();
    SendMessageA(list->Hwnd(), WM_CHAR, 'b', 0);
    EXPECT_EQ(list->ListIndex(), 7);
    // No clip begins with "l", so reaching item 9 shows that the letters add up to "bl". The step
    // before shows that a small "b" also finds the capital in "Banana".
    SendMessageA(list->Hwnd(), WM_CHAR, 'l', 0);
    EXPECT_EQ(list->ListIndex(), 9);
}

TEST_F(ListAccess, AClientHoldingTheListAfterItEndedIsToldItIsGone) {
    AccessibleClient acc(list->Hwnd());
    ASSERT_TRUE(acc.ok());
    // The client still holds its reference, so the accessible object outlives the list and must
    // answer by itself, without reaching for the list it served.
    list.reset();
    long count = 0;
    EXPECT_EQ(acc.get()->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
}

// A screen reader's call reaches the list through the system, which no
// exception may cross (the 32-bit build cannot unwind through its frames):
// a description the host fails to make, or a selection whose handler fails,
// answers with an error, and the list goes on answering.
TEST_F(ListAccess, AFailureInTheHostsCodeAnswersWithAnError) {
    // The kind of failure decides the code: bad_alloc becomes E_OUTOFMEMORY here, and the
    // runtime_error below becomes E_FAIL.
    list->SetItemAccessibility(
        {[](int) -> std::string { throw std::bad_alloc(); }, "Put on Clipboard", nullptr});
    AccessibleClient acc(list->Hwnd());
    ASSERT_TRUE(acc.ok());
    VARIANT first;
    first.vt = VT_I4;
    first.lVal = 1;
    BSTR description = nullptr;
    HRESULT hr = S_OK;
    EXPECT_NO_THROW(hr = acc.get()->get_accDescription(first, &description));
    EXPECT_EQ(hr, E_OUTOFMEMORY);
    EXPECT_EQ(description, nullptr);

    struct FailingHost : EventLog {
        void ListIndexChange() override { throw std::runtime_error("the preview failed"); }
    } failing;
    list->SetEvents(&failing);
    VARIANT third = first;
    third.lVal = 3;
    EXPECT_NO_THROW(hr = acc.get()->accSelect(SELFLAG_TAKESELECTION, third));
    EXPECT_EQ(hr, E_FAIL);
    // failing is a local and goes before the list does, so the list gets its usual events back.
    list->SetEvents(&log);
    EXPECT_EQ(acc.Name(1), "Clip 0");
}
