// The list control driven with the window messages the system sends for the
// mouse, the keyboard, the wheel and the scroll bar.
#include <gtest/gtest.h>

#include "wine/iconlist/IconListFixture.h"
#include "wine/support/WineTestSupport.h"

using namespace iconlist_test;
using controls::IconList;
using testing_support::PumpMessages;
using testing_support::WaitFor;
using Lines = std::vector<std::string>;

namespace {

// Gives each test an empty list with the main window's look. The list is declared after host, log
// and stored, so it is destroyed first, while the window it sits on and the log it reports to
// still exist.
class ListInput : public ::testing::Test {
  protected:
    void SetUp() override {
        stored = app::ClipListLook();
        list = MakeList(host, log, &stored);
        // A fatal failure here keeps the test body from running with a null list.
        ASSERT_TRUE(list);
        surface = list->SurfaceHwnd();
    }
    // Appends to what the list already holds, with the numbering starting at "Item 0" each time.
    // Clearing the log at the end leaves only the events of the steps that follow.
    void Fill(int n) {
        for (int i = 0; i < n; ++i)
            list->AddItem("Item " + std::to_string(i), 1, 1);
        log.clear();
    }
    // Surface y of the middle of visible row r.
    int RowY(int r) const { return r * list->RowHeight() + list->RowHeight() / 2; }
    // The same position as text, for expected log lines: with rows of 36 pixels, row 2 gives 2 *
    // 36 + 18 = "90".
    std::string Y(int r) const { return std::to_string(RowY(r)); }

    Host host;
    EventLog log;
    base::PropertyBag stored;
    std::unique_ptr<IconList> list;
    HWND surface = nullptr;
};

} // namespace

// The order is the point here: the selection has changed by the time MouseDown is reported, and
// Click comes after MouseUp. A handler of either event can therefore read the new index.
TEST_F(ListInput, ClickSelectsTheRowAndRaisesTheEventsInOrder) {
    Fill(5);
    Press(surface, 20, RowY(2));
    Release(surface, 20, RowY(2));
    EXPECT_EQ(list->ListIndex(), 2);
    EXPECT_TRUE(list->ItemSelected(2));
    EXPECT_EQ(list->SelectedCount(), 1);
    EXPECT_EQ(log.WithoutMoves(), (Lines{"ListIndexChange", "MouseDown 1 0 20 " + Y(2),
                                         "MouseUp 1 0 20 " + Y(2), "Click"}));
    // The focus goes to the control's outer window, not to the surface that got the press.
    EXPECT_EQ(GetFocus(), list->Hwnd());
}

TEST_F(ListInput, ClickBelowTheLastItemSelectsNothingButStillReports) {
    Fill(3);
    list->SetListIndex(1);
    log.clear();
    // Three items fill rows 0 to 2, so row 6 is inside the nine-row view but has no item. Item 1
    // stays current and Click is still raised.
    Press(surface, 20, RowY(6));
    Release(surface, 20, RowY(6));
    EXPECT_EQ(list->ListIndex(), 1);
    EXPECT_EQ(log.WithoutMoves(),
              (Lines{"MouseDown 1 0 20 " + Y(6), "MouseUp 1 0 20 " + Y(6), "Click"}));

    // With no current item the same press and release report only the mouse events, without Click.
    list->SetListIndex(-1);
    log.clear();
    Press(surface, 20, RowY(6));
    Release(surface, 20, RowY(6));
    EXPECT_EQ(log.WithoutMoves(), (Lines{"MouseDown 1 0 20 " + Y(6), "MouseUp 1 0 20 " + Y(6)}));
}

// Button 2 is reported down and up, but the index stays at 0 and no Click follows, so a host that
// wants the row under the pointer selected must do it itself.
TEST_F(ListInput, RightClickLeavesTheSelectionToTheHost) {
    Fill(5);
    list->SetListIndex(0);
    log.clear();
    Press(surface, 20, RowY(3), WM_RBUTTONDOWN, MK_RBUTTON);
    Release(surface, 20, RowY(3), WM_RBUTTONUP);
    EXPECT_EQ(list->ListIndex(), 0);
    EXPECT_EQ(log.WithoutMoves(), (Lines{"MouseDown 2 0 20 " + Y(3), "MouseUp 2 0 20 " + Y(3)}));
}

TEST_F(ListInput, DoubleClickRaisesDblClickForTheSecondPress) {
    Fill(5);
    Press(surface, 20, RowY(1));
    Release(surface, 20, RowY(1));
    // The system sends WM_LBUTTONDBLCLK in place of the second button-down message. The log shows
    // it as DblClick alone: no second MouseDown, and no second Click after the last MouseUp.
    Press(surface, 20, RowY(1), WM_LBUTTONDBLCLK);
    Release(surface, 20, RowY(1));
    EXPECT_EQ(log.WithoutMoves(),
              (Lines{"ListIndexChange", "MouseDown 1 0 20 " + Y(1), "MouseUp 1 0 20 " + Y(1),
                     "Click", "DblClick", "MouseUp 1 0 20 " + Y(1)}));
}

TEST_F(ListInput, HoverMakesTheRowUnderThePointerCurrent) {
    Fill(20);
    // Visible rows count from the top index, so with the view starting at item 4, row 2 is item 6
    // and row 3 is item 7.
    list->SetTopIndex(4);
    log.clear();
    MoveTo(surface, 30, RowY(2));
    EXPECT_EQ(list->ListIndex(), 6);
    MoveTo(surface, 30, RowY(3));
    EXPECT_EQ(list->ListIndex(), 7);
    EXPECT_EQ(log.Count("ListIndexChange"), 2);
    // y is 126 + 5 = 131 and row 3 covers 108 to 143, so the index does not change again, yet the
    // move itself is still reported.
    MoveTo(surface, 30, RowY(3) + 5); // still row 3
    EXPECT_EQ(log.Count("ListIndexChange"), 2);
    EXPECT_EQ(log.Count("MouseMove 0 0 30 " + std::to_string(RowY(3) + 5)), 1);
    EXPECT_EQ(list->SelectedCount(), 1);
    EXPECT_TRUE(list->ItemSelected(7));
}

TEST_F(ListInput, WithoutHoverOnlyADragMovesTheSelection) {
    Fill(10);
    list->SetHoverSelection(false);
    // A newly filled list has no current item, and a move without a button leaves it at -1.
    MoveTo(surface, 30, RowY(4));
    EXPECT_EQ(list->ListIndex(), -1);
    Press(surface, 30, RowY(1));
    MoveTo(surface, 30, RowY(2), MK_LBUTTON);
    MoveTo(surface, 30, RowY(3), MK_LBUTTON);
    Release(surface, 30, RowY(3));
    EXPECT_EQ(list->ListIndex(), 3);
    // After the release a plain move no longer carries the selection along, so row 5 is ignored.
    MoveTo(surface, 30, RowY(5));
    EXPECT_EQ(list->ListIndex(), 3);
}

TEST_F(ListInput, MultipleSelectionToggleAndSweep) {
    Fill(8);
    list->SetHoverSelection(false);
    list->SetSelectMode(1);
    // The press selects item 1 and the drag gives items 2 and 3 the same state, which makes three.
    Press(surface, 30, RowY(1));
    MoveTo(surface, 30, RowY(2), MK_LBUTTON);
    MoveTo(surface, 30, RowY(3), MK_LBUTTON);
    Release(surface, 30, RowY(3));
    EXPECT_EQ(list->SelectedCount(), 3);
    // A press on a selected item clears it and the sweep after it.
    Press(surface, 30, RowY(2));
    MoveTo(surface, 30, RowY(3), MK_LBUTTON);
    Release(surface, 30, RowY(3));
    EXPECT_TRUE(list->ItemSelected(1));
    EXPECT_FALSE(list->ItemSelected(2));
    EXPECT_FALSE(list->ItemSelected(3));
    // Space toggles the current item and clicks.
    log.clear();
    // The last sweep ended on item 3 and left it current but cleared, so Space selects it again.
    Key(list->Hwnd(), VK_SPACE);
    EXPECT_TRUE(list->ItemSelected(3));
    // The control acts on Space before it reports the key, so Click precedes KeyDown.
    EXPECT_EQ(log.WithoutMoves(), (Lines{"Click", "KeyDown 32 0", "KeyUp 32 0"}));
}

TEST_F(ListInput, KeysMoveTheCurrentItemAndScrollItIntoView) {
    Fill(50);
    list->SetFocus();
    list->SetListIndex(0);
    log.clear();
    // Page Down moves by the nine visible rows, from 0 to 9. The view scrolls just far enough to
    // show item 9 in its last row, so the top becomes 9 - 8 = 1.
    Key(list->Hwnd(), VK_NEXT);
    EXPECT_EQ(list->ListIndex(), 9);
    EXPECT_EQ(list->TopIndex(), 1);
    Key(list->Hwnd(), VK_END);
    EXPECT_EQ(list->ListIndex(), 49);
    // The last item sits in the last row: 49 - 8 = 41.
    EXPECT_EQ(list->TopIndex(), 41);
    Key(list->Hwnd(), VK_UP);
    EXPECT_EQ(list->ListIndex(), 48);
    Key(list->Hwnd(), VK_HOME);
    EXPECT_EQ(list->ListIndex(), 0);
    EXPECT_EQ(list->TopIndex(), 0);
    log.clear();
    Key(list->Hwnd(), VK_UP); // on the first item: only the key events
    EXPECT_EQ(log.lines, (Lines{"KeyDown 38 0", "KeyUp 38 0"}));
    // Sent separately because Key produces no character message; 113 is the code of 'q'.
    SendMessageA(list->Hwnd(), WM_CHAR, 'q', 1);
    EXPECT_EQ(log.lines.back(), "KeyPress 113");
}

TEST_F(ListInput, WheelScrollsTheViewNotTheSelection) {
    Fill(30);
    list->SetListIndex(2);
    log.clear();
    // The rows per notch are a user setting, so the expected position is read from the system; 3
    // stands if the call fails.
    UINT lines = 3;
    SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    // A negative delta turns the wheel toward the user, which scrolls down. The current item stays
    // at 2 even when it leaves the view.
    SendMessageA(list->Hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
    EXPECT_EQ(list->TopIndex(), static_cast<int>(lines));
    EXPECT_EQ(list->ListIndex(), 2);
    EXPECT_EQ(log.lines, (Lines{"Scroll", "TopIndexChange"}));
    // Half notches add up.
    SendMessageA(surface, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA / 2), 0);
    // Half a notch is kept but moves nothing, not even part of the way. The second half completes
    // one notch and brings the view back to 0. These go to the surface, so both windows take the
    // wheel.
    EXPECT_EQ(list->TopIndex(), static_cast<int>(lines));
    SendMessageA(surface, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA / 2), 0);
    EXPECT_EQ(list->TopIndex(), 0);
    // At the top a further notch up is absorbed and the position does not go below 0.
    SendMessageA(surface, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(list->TopIndex(), 0);
}

TEST_F(ListInput, ScrollBarAppearsWithMoreItemsThanRowsAndScrollsTheView) {
    // Nine items fit the nine rows exactly, so the bar appears only with the tenth.
    Fill(9);
    EXPECT_FALSE(list->ScrollBarVisible());
    list->AddItem("tenth");
    EXPECT_TRUE(list->ScrollBarVisible());
    Fill(20); // 30 items, positions 0 .. 21
    HWND bar = list->ScrollBarHwnd();
    // Sends what a scroll bar control sends its parent: the code in the low word, the thumb
    // position in the high word and the bar's handle in lParam.
    auto scroll = [&](int code, int pos = 0) {
        SendMessageA(list->Hwnd(), WM_VSCROLL, MAKEWPARAM(code, pos),
                     reinterpret_cast<LPARAM>(bar));
    };
    scroll(SB_LINEDOWN);
    EXPECT_EQ(list->TopIndex(), 1);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 1);
    EXPECT_EQ(log.lines, (Lines{"Scroll", "TopIndexChange"}));
    // A page is the nine visible rows, so the top goes from 1 to 10.
    scroll(SB_PAGEDOWN);
    EXPECT_EQ(list->TopIndex(), 10);
    scroll(SB_BOTTOM);
    EXPECT_EQ(list->TopIndex(), 21);
    scroll(SB_LINEDOWN);
    EXPECT_EQ(list->TopIndex(), 21);
    log.clear();
    // Dragging the thumb to a new place raises a second Scroll after the usual pair.
    scroll(SB_THUMBTRACK, 5);
    EXPECT_EQ(list->TopIndex(), 5);
    EXPECT_EQ(log.lines, (Lines{"Scroll", "TopIndexChange", "Scroll"}));
    // Letting go at the place already reached by tracking adds no event, so the log stays at three
    // lines.
    scroll(SB_THUMBPOSITION, 5);
    EXPECT_EQ(log.lines.size(), 3u);
    // The bar's own range gives the same last position.
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    GetScrollInfo(bar, SB_CTL, &si);
    // The largest position a bar with a page can reach is nMax - nPage + 1; a maximum of 29 and a
    // page of 9 give 21.
    EXPECT_EQ(si.nMax - static_cast<int>(si.nPage) + 1, 21);

    list->Clear();
    EXPECT_FALSE(list->ScrollBarVisible());
    EXPECT_EQ(list->TopIndex(), 0);
}

TEST_F(ListInput, HeldButtonAboveOrBelowScrollsUntilReleased) {
    Fill(30);
    list->SetHoverSelection(false);
    list->SetTopIndex(10);
    Press(surface, 30, RowY(2));
    // The view starts at item 10, so row 2 is item 12, the start of the steps below.
    ASSERT_EQ(list->ListIndex(), 12);
    MoveTo(surface, 30, -30, MK_LBUTTON); // 40 ms steps, the first at once
    // The step counts from the current item and not from the edge of the view: 12 becomes 11
    // although the top is 10.
    EXPECT_EQ(list->ListIndex(), 11);
    // The remaining eleven steps take about 440 ms, far below the limit, and the view follows to
    // the top.
    EXPECT_TRUE(WaitFor([&] { return list->ListIndex() == 0; }, 5000));
    EXPECT_EQ(list->TopIndex(), 0);
    Release(surface, 30, -30);

    // Nine rows of 36 make 324, so a y of height + 30 lies below the last row.
    const int height = list->VisibleRows() * list->RowHeight();
    Press(surface, 30, RowY(1));
    MoveTo(surface, 30, height + 30, MK_LBUTTON);
    EXPECT_TRUE(WaitFor([&] { return list->ListIndex() >= 5; }, 5000));
    Release(surface, 30, height + 30);
    const int stoppedAt = list->ListIndex();
    // Only time shows that no step follows the release: several of the
    // 40 ms step intervals pass.
    PumpMessages(300);
    EXPECT_EQ(list->ListIndex(), stoppedAt);
    // Stopping short of the last item, 29, shows that the release ended the steps and not the end
    // of the list.
    EXPECT_LT(stoppedAt, 29);
}

// Hover selection is left on here, so the test also shows that hovering does not act on a pointer
// above the rows.
TEST_F(ListInput, PointerOutsideWithoutAButtonDoesNotScroll) {
    Fill(30);
    list->SetListIndex(5);
    MoveTo(surface, 30, -30);
    // Only time shows that no step starts: several of the 40 ms step
    // intervals pass.
    PumpMessages(200);
    EXPECT_EQ(list->ListIndex(), 5);
}

TEST_F(ListInput, EditorStoresOnEnterAndKeepsTheTextOnEscape) {
    Fill(5);
    list->SetFocus();
    list->SetListIndex(1);
    list->StartEdit();
    // The handle is kept for the whole test, because the same editor window is hidden and shown
    // again for each edit.
    HWND editor = list->EditorHwnd();
    ASSERT_TRUE(IsWindowVisible(editor));
    EXPECT_EQ(GetFocus(), editor);
    char text[64] = {};
    GetWindowTextA(editor, text, sizeof text);
    EXPECT_STREQ(text, "Item 1");
    RECT rc{};
    GetWindowRect(editor, &rc);
    // Passing two points converts both corners of the rectangle at once, from screen to the list's
    // client coordinates, in which TextRect is given.
    MapWindowPoints(nullptr, list->Hwnd(), reinterpret_cast<POINT*>(&rc), 2);
    const controls::PixelRect t = list->TextRect(1);
    EXPECT_EQ(rc.left, t.left);
    EXPECT_EQ(rc.top, t.top);
    EXPECT_EQ(rc.right, t.right);
    EXPECT_EQ(rc.bottom, t.bottom);

    SetWindowTextA(editor, "Changed");
    // 27 is the Escape character. The text is changed first, so an unchanged item proves that the
    // edit was thrown away.
    SendMessageA(editor, WM_CHAR, 27, 1);
    EXPECT_FALSE(IsWindowVisible(editor));
    EXPECT_EQ(list->ItemText(1), "Item 1");
    EXPECT_EQ(GetFocus(), list->Hwnd());

    list->StartEdit();
    SetWindowTextA(editor, "Renamed");
    SendMessageA(editor, WM_CHAR, '\r', 1);
    EXPECT_FALSE(IsWindowVisible(editor));
    EXPECT_EQ(list->ItemText(1), "Renamed");
    EXPECT_EQ(GetFocus(), list->Hwnd());

    // Moving the focus away closes it without storing.
    list->StartEdit();
    SetWindowTextA(editor, "Dropped");
    SetFocus(host.hwnd());
    EXPECT_FALSE(IsWindowVisible(editor));
    EXPECT_EQ(list->ItemText(1), "Renamed");
}

TEST_F(ListInput, EditorFailsForACurrentItemOutOfView) {
    Fill(30);
    list->SetListIndex(1);
    // The view now starts at item 10 while item 1 stays current, so there is no visible row to put
    // the editor on.
    list->SetTopIndex(10);
    try {
        list->StartEdit();
        // FAIL returns from the test, so the check after the catch is reached only when the error
        // was raised.
        FAIL() << "no error";
    } catch (const controls::IconListError& e) {
        EXPECT_EQ(e.Number(), 9);
    }
    EXPECT_FALSE(IsWindowVisible(list->EditorHwnd()));
}

TEST_F(ListInput, CustomMousePointerShowsTheMouseIcon) {
    HCURSOR hand = LoadCursorA(nullptr, IDC_HAND);
    list->SetMouseIcon(hand);
    // wParam names the window under the pointer, and the low word of lParam says it is over the
    // client area. Setting the icon alone changes nothing until the pointer type is custom.
    SendMessageA(surface, WM_SETCURSOR, reinterpret_cast<WPARAM>(surface),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    // Loading a predefined cursor again returns the same shared handle, so handles can be
    // compared, and none has to be destroyed.
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_ARROW)); // the default pointer
    list->SetMousePointer(controls::kPointerCustom);
    SendMessageA(surface, WM_SETCURSOR, reinterpret_cast<WPARAM>(surface),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), hand);
}

namespace {

// No movement is given, so the button acts wherever the pointer is; PointAt has to come first.
void SendMouse(DWORD flags) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    SendInput(1, &in, sizeof in);
}

void SendKey(WORD vk, bool up = false) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &in, sizeof in);
}

void TypeKey(WORD vk) {
    SendKey(vk);
    SendKey(vk, true);
    // The keys are in this thread's queue as SendInput returns.
    WaitFor(NothingWaiting, 1000);
}

// Puts the pointer on a screen point and waits until the moves it caused
// have been handled.
void PointAt(POINT screen) {
    SetCursorPos(screen.x, screen.y);
    WaitFor(
        [&] {
            // The position alone is not enough: moves still in the queue could reach the list
            // after the caller has cleared the log.
            POINT now{};
            return GetCursorPos(&now) && now.x == screen.x && now.y == screen.y && NothingWaiting();
        },
        1000);
}

} // namespace

// Input through the system's queue, as a user's hand gives it: the press
// takes the focus, the keys reach the list, and the editor gets its own.
TEST_F(ListInput, RealClicksAndKeysReachTheList) {
    Fill(12);
    // With hover on, placing the pointer would already make row 3 current before the click.
    list->SetHoverSelection(false);
    SetForegroundWindow(host.hwnd());
    WaitFor([&] { return GetForegroundWindow() == host.hwnd(); }, 2000);
    // SendInput goes to whichever window is in front, so without the foreground the clicks and
    // keys would land elsewhere.
    if (GetForegroundWindow() != host.hwnd())
        GTEST_SKIP() << "the test window could not be brought to the front";
    POINT pt{30, RowY(3)};
    ClientToScreen(surface, &pt);
    PointAt(pt);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    SendMouse(MOUSEEVENTF_LEFTUP);
    // Real input arrives through the queue, so the test waits for Click, the last event of the
    // sequence, before it looks at the state.
    ASSERT_TRUE(WaitFor([&] { return log.Count("Click") == 1; }, 3000));
    EXPECT_EQ(list->ListIndex(), 3);
    EXPECT_EQ(GetFocus(), list->Hwnd());

    TypeKey(VK_DOWN);
    EXPECT_EQ(list->ListIndex(), 4);
    EXPECT_EQ(log.Count("KeyDown 40 0"), 1);

    list->StartEdit();
    TypeKey('A');
    TypeKey('B');
    TypeKey(VK_RETURN);
    EXPECT_FALSE(IsWindowVisible(list->EditorHwnd()));
    // The typed letters replace "Item 4" instead of extending it, and they are lower case because
    // Shift is not held.
    EXPECT_EQ(list->ItemText(4), "ab");
    EXPECT_EQ(GetFocus(), list->Hwnd());
    TypeKey(VK_UP); // keys reach the list again
    EXPECT_EQ(list->ListIndex(), 3);

    // A click on the scroll bar's lower arrow scrolls by one row and leaves
    // the keys with the list.
    RECT bar{};
    GetWindowRect(list->ScrollBarHwnd(), &bar);
    // Four pixels above the bar's bottom edge lies in the lower arrow. Twelve items over nine rows
    // leave positions 0 to 3, so there is room for one step.
    PointAt({(bar.left + bar.right) / 2, bar.bottom - 4});
    // Cleared only after the pointer has arrived, since the full log is compared below, moves
    // included.
    log.clear();
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    SendMouse(MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(WaitFor([&] { return list->TopIndex() == 1; }, 3000));
    EXPECT_EQ(log.lines, (Lines{"Scroll", "TopIndexChange"}));
    EXPECT_EQ(GetFocus(), list->Hwnd());
}

TEST_F(ListInput, EditorTakesTheColoursOfTheRowItCovers) {
    Fill(3);
    list->SetBackSelected(RGB(0, 128, 0));
    list->SetBackNormal(RGB(255, 255, 255));
    list->SetSelectModeStyle(0);
    list->SetListIndex(1);
    // Opens the editor on the current row and returns the colour of a pixel near its lower right
    // corner. The text is emptied so that no letter can cover that pixel, and EndEdit(false)
    // discards the change, so the next call starts from the same item.
    auto editorBackground = [&] {
        list->StartEdit();
        SetWindowTextA(list->EditorHwnd(), "");
        RECT client{};
        GetClientRect(list->EditorHwnd(), &client);
        // The display lags behind the painting, so the screenshot waits until this very pixel has
        // arrived.
        WaitFor(
            [&] { return ScreenShows(list->EditorHwnd(), client.right - 2, client.bottom - 2); });
        const Rendering r = Rendering::FromScreen(list->EditorHwnd());
        list->EndEdit(false);
        return r.Pixel(r.width() - 2, r.height() - 2);
    };
    EXPECT_EQ(editorBackground(), RGB(0, 128, 0)); // a selected row
    list->SetSelectModeStyle(5);                   // underlined text, no selection background
    EXPECT_EQ(editorBackground(), RGB(255, 255, 255));
}
