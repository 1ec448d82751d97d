// The list control driven with the window messages the system sends for the
// mouse, the keyboard, the wheel and the scroll bar.
#include <gtest/gtest.h>

#include "wine/iconlist/IconListFixture.h"
#include "wine/support/WineTestSupport.h"

using namespace iconlist_test;
using controls::ucIconList;
using testing_support::PumpMessages;

namespace {

class ListInput : public ::testing::Test {
  protected:
    void SetUp() override {
        stored = controls::MainListStoredProperties();
        list = MakeList(host, log, &stored);
        ASSERT_TRUE(list);
        surface = list->SurfaceHwnd();
    }
    void Fill(int n) {
        for (int i = 0; i < n; ++i)
            list->AddItem("Item " + std::to_string(i), 1, 1);
    }
    // Surface y of the middle of visible row r.
    int RowY(int r) const { return r * list->RowHeight() + list->RowHeight() / 2; }

    Host host;
    EventLog log;
    base::PropertyBag stored;
    std::unique_ptr<ucIconList> list;
    HWND surface = nullptr;
};

} // namespace

TEST_F(ListInput, ClickSelectsTheRowAndRaisesTheEventsInOrder) {
    Fill(5);
    log.clear();
    Press(surface, 20, RowY(2));
    Release(surface, 20, RowY(2));
    EXPECT_EQ(list->ListIndex(), 2);
    EXPECT_TRUE(list->ItemSelected(2));
    EXPECT_EQ(list->SelectedCount(), 1);
    const std::vector<std::string> expected{"ListIndexChange",
                                            "MouseDown 1 0 20 " + std::to_string(RowY(2)),
                                            "MouseUp 1 0 20 " + std::to_string(RowY(2)), "Click"};
    EXPECT_EQ(log.WithoutMoves(), expected);
    EXPECT_EQ(GetFocus(), list->Hwnd());
}
