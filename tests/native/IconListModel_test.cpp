/*
 * Tests the model behind an icon list: items, current item, selection flags, scrolling, pointer
 * and key handling, sorting, search and editing. The model asks a view to paint and tells an
 * events interface what happened; one Recorder plays both parts and logs the calls as strings. A
 * Fixture builds a model in a given state and clears the event and paint logs, so a test sees just
 * what its own operation caused. Time is passed in as tick numbers, so pauses and automatic
 * scrolling run without waiting.
 */
#include "controls/iconlist/IconListModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using controls::IconListError;
using controls::IconListModel;

namespace {

// Records what the model asks of its view and what it raises to its host.
struct Recorder : controls::IconListView, controls::IconListEvents {
    // What the host hears, in order of arrival. The tests compare whole sequences, so an event
    // raised too early or twice fails them.
    std::vector<std::string> events;
    // Kept apart from the events, so that tests of events need not list repaints.
    std::vector<std::string> paints;
    // Set by a test to play the part of what the user typed; EditorText hands it to the model.
    std::u16string editorText;
    // The item under the open editor, or -1 while the editor is hidden or was not shown yet.
    int editorShownAt = -1;

    void DrawItem(int i) override { paints.push_back("DrawItem " + std::to_string(i)); }
    void DrawFocus(int i) override { paints.push_back("DrawFocus " + std::to_string(i)); }
    void RedrawVisible() override { paints.push_back("RedrawVisible"); }
    void ClearSurface(bool) override { paints.push_back("ClearSurface"); }
    void ShowEditor(int index, int) override { editorShownAt = index; }
    void HideEditor() override { editorShownAt = -1; }
    std::u16string EditorText() override { return editorText; }
    // The three change calls go to a log of their own, which the Fixture does not clear.
    void ItemsChanged() override { notices.push_back("reorder"); }
    void ItemTextChanged(int i) override { notices.push_back("name " + std::to_string(i)); }
    void CurrentItemChanged(int i) override { notices.push_back("current " + std::to_string(i)); }
    std::vector<std::string> notices; // what assistive technology is told

    void Click() override { events.push_back("Click"); }
    void DblClick() override { events.push_back("DblClick"); }
    // KeyDown logs both numbers, KeyUp just the first.
    void KeyDown(int k, int s) override {
        events.push_back("KeyDown " + std::to_string(k) + " " + std::to_string(s));
    }
    void KeyPress(int a) override { events.push_back("KeyPress " + std::to_string(a)); }
    void KeyUp(int k, int) override { events.push_back("KeyUp " + std::to_string(k)); }
    void ListIndexChange() override { events.push_back("ListIndexChange"); }
    // The y coordinate is logged because it decides the row; x and the second argument are
    // dropped.
    void MouseDown(int b, int, int, int y) override {
        events.push_back("MouseDown " + std::to_string(b) + " " + std::to_string(y));
    }
    void MouseMove(int, int, int, int) override {} // too many to be useful in tables
    void MouseUp(int b, int, int, int) override {
        events.push_back("MouseUp " + std::to_string(b));
    }
    void Scroll() override { events.push_back("Scroll"); }
    void TopIndexChange() override { events.push_back("TopIndexChange"); }
};

using Events = std::vector<std::string>;
const std::string LIC = "ListIndexChange";
const std::string SCR = "Scroll";
const std::string TIC = "TopIndexChange";

// A model of `count` items with the texts "A", "B", "C", ... (then further
// code units), `visible` whole rows of 10 pixels, current item `index`
// scrolled to `top`, with the recorder cleared.
struct Fixture {
    // Declared before the model so that it is destroyed after it, since the model is given
    // pointers to it.
    Recorder rec;
    IconListModel m;
    // An index of -1 leaves no current item. The mode is loaded before the index is assigned,
    // since that assignment sets a flag in mode 0 but not in mode 1 or 7.
    Fixture(int count, int visible, int index = -1, int top = 0, int selectMode = 0) {
        m.SetView(&rec);
        m.SetEvents(&rec);
        // Rows are 10 pixels high, so the pointer's y divided by 10 is the row in the view.
        m.SetGeometry(10, visible, visible * 10);
        m.LoadProperties(selectMode, false, 0);
        // Each item gets its own icon numbers, i and 100 + i, so that a test can tell which item
        // or which field changed.
        for (int i = 0; i < count; ++i)
            m.AddItem(std::u16string(1, static_cast<char16_t>(u'A' + i)),
                      static_cast<std::int16_t>(i), static_cast<std::int16_t>(100 + i));
        // The top last, so that it holds also with the current item out of
        // view.
        if (index >= 0)
            m.SetListIndex(index);
        // Top 0 must not be assigned here: when the list fits its view, that assignment is error
        // 380.
        if (top > 0)
            m.SetTopIndex(top);
        // Setting up raises events and paints of its own, which must not count as the test's.
        // Notices stay, so a test of them clears them itself.
        rec.events.clear();
        rec.paints.clear();
    }

    // Takes the first code unit of each text, which is enough for the one-letter items; a text
    // changed to "0" or "Q" shows up the same way.
    std::string Texts() const {
        std::string s;
        for (int i = 0; i < m.ListCount(); ++i)
            s += static_cast<char>(m.Item(i).Text[0]);
        return s;
    }
    // One digit per item, in list order: "00010" means that item 3 alone is selected.
    std::string Flags() const {
        std::string s;
        for (int i = 0; i < m.ListCount(); ++i)
            s += m.IsSelected(i) ? '1' : '0';
        return s;
    }
};

// The outcome of an operation in one value, so that a failed call can be checked for having
// changed nothing.
struct State {
    int listIndex;
    int top;
    std::string texts;
    std::string flags;
    // The defaulted comparison covers the members in turn; one added later joins it by itself.
    bool operator==(const State&) const = default;
};

State StateOf(const Fixture& f) {
    return {f.m.ListIndex(), f.m.TopIndex(), f.Texts(), f.Flags()};
}

// GoogleTest finds this function by its name and argument type and uses it to print a State in a
// failure message.
void PrintTo(const State& s, std::ostream* os) {
    *os << "{ListIndex " << s.listIndex << ", TopIndex " << s.top << ", \"" << s.texts << "\", "
        << s.flags << "}";
}

// A list of `count` items "A", "B", ..., `visible` rows high, at ListIndex
// `index` and TopIndex `top`, has `op` done to it.
struct OperationCase {
    const char* name;
    int count, visible, index;
    int top = 0;
    int selectMode = 0;
    // Takes the model by reference, so one entry may make several calls on it.
    std::function<void(IconListModel&)> op;
    int error = 0; // 0: succeeds
    State after{}; // ignored on error: the state must not change
    Events events{};
};

// Turns a thrown IconListError into its number so that tables can hold it; 0 stands for success.
// Other exceptions pass through and fail the test.
int ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const IconListError& e) {
        return e.Number();
    }
    return 0;
}

} // namespace

// Runs each entry on a fresh Fixture and compares the full outcome. Events must match in order: a
// change of the current item that has to scroll raises Scroll and TopIndexChange before
// ListIndexChange. ListIndexChange also comes when items shift under the current item, as when
// inserting at 0 turns index 4 into 5.
TEST(IconListModel, OperationsChangeStateAndRaiseEventsAsTabled) {
    using M = IconListModel&;
    // With 5 visible rows, index 12 scrolls to top 12 - 5 + 1 = 8, and 20 items allow a top of up
    // to 20 - 5 = 15. Assigning the top raises TopIndexChange for the assignment itself, besides
    // the Scroll and TopIndexChange of a real move. An empty list is noticed before a negative
    // index: ItemText(-1) gives 381 there, while SetItemIcon(-1, 2) gives 9 on three items.
    const std::vector<OperationCase> cases = {
        // ListIndex assignment.
        {.name = "ListIndex moves the flag",
         .count = 5,
         .visible = 9,
         .index = 1,
         .op = [](M m) { m.SetListIndex(3); },
         .after = {.listIndex = 3, .top = 0, .texts = "ABCDE", .flags = "00010"},
         .events = {LIC}},
        {.name = "ListIndex to its own value raises again",
         .count = 5,
         .visible = 9,
         .index = 3,
         .op = [](M m) { m.SetListIndex(3); },
         .after = {.listIndex = 3, .top = 0, .texts = "ABCDE", .flags = "00010"},
         .events = {LIC}},
        {.name = "ListIndex -1 clears the flag",
         .count = 5,
         .visible = 9,
         .index = 3,
         .op = [](M m) { m.SetListIndex(-1); },
         .after = {.listIndex = -1, .top = 0, .texts = "ABCDE", .flags = "00000"},
         .events = {LIC}},
        {.name = "ListIndex -1 on an empty list",
         .count = 0,
         .visible = 9,
         .index = -1,
         .op = [](M m) { m.SetListIndex(-1); },
         .after = {.listIndex = -1, .top = 0, .texts = "", .flags = ""},
         .events = {LIC}},
        {.name = "ListIndex past the end",
         .count = 5,
         .visible = 9,
         .index = 1,
         .op = [](M m) { m.SetListIndex(5); },
         .error = 380},
        {.name = "ListIndex below -1",
         .count = 5,
         .visible = 9,
         .index = 1,
         .op = [](M m) { m.SetListIndex(-2); },
         .error = 380},
        {.name = "ListIndex 0 on an empty list",
         .count = 0,
         .visible = 9,
         .index = -1,
         .op = [](M m) { m.SetListIndex(0); },
         .error = 380},
        {.name = "ListIndex below the view scrolls it to the bottom row",
         .count = 20,
         .visible = 5,
         .index = 0,
         .op = [](M m) { m.SetListIndex(12); },
         .after = {.listIndex = 12,
                   .top = 8,
                   .texts = "ABCDEFGHIJKLMNOPQRST",
                   .flags = "00000000000010000000"},
         .events = {SCR, TIC, LIC}},
        {.name = "ListIndex above the view scrolls it to the top row",
         .count = 20,
         .visible = 5,
         .index = 12,
         .top = 10,
         .op = [](M m) { m.SetListIndex(3); },
         .after = {.listIndex = 3,
                   .top = 3,
                   .texts = "ABCDEFGHIJKLMNOPQRST",
                   .flags = "00010000000000000000"},
         .events = {SCR, TIC, LIC}},
        {.name = "ListIndex leaves flags alone in multiple selection",
         .count = 5,
         .visible = 9,
         .index = 1,
         .selectMode = 1,
         .op = [](M m) { m.SetListIndex(3); },
         .after = {.listIndex = 3, .top = 0, .texts = "ABCDE", .flags = "00000"},
         .events = {LIC}},
        {.name = "ListIndex leaves flags alone in other modes",
         .count = 5,
         .visible = 9,
         .index = 1,
         .selectMode = 7,
         .op = [](M m) { m.SetListIndex(3); },
         .after = {.listIndex = 3, .top = 0, .texts = "ABCDE", .flags = "00000"},
         .events = {LIC}},

        // AddItem and InsertItem.
        {.name = "AddItem appends without an event",
         .count = 2,
         .visible = 9,
         .index = 0,
         .op = [](M m) { m.AddItem(u"Z"); },
         .after = {.listIndex = 0, .top = 0, .texts = "ABZ", .flags = "100"}},
        {.name = "InsertItem into an empty list",
         .count = 0,
         .visible = 9,
         .index = -1,
         .op = [](M m) { m.InsertItem(0, u"Z"); },
         .error = 381},
        {.name = "InsertItem at ListCount appends",
         .count = 3,
         .visible = 9,
         .index = -1,
         .op = [](M m) { m.InsertItem(3, u"Z"); },
         .after = {.listIndex = -1, .top = 0, .texts = "ABCZ", .flags = "0000"}},
        {.name = "InsertItem past ListCount",
         .count = 3,
         .visible = 9,
         .index = -1,
         .op = [](M m) { m.InsertItem(4, u"Z"); },
         .error = 381},
        {.name = "InsertItem at a negative index",
         .count = 3,
         .visible = 9,
         .index = -1,
         .op = [](M m) { m.InsertItem(-1, u"Z"); },
         .error = 9},
        {.name = "InsertItem before the current item keeps it current without scrolling",
         .count = 10,
         .visible = 5,
         .index = 4,
         .op = [](M m) { m.InsertItem(0, u"Z"); },
         .after = {.listIndex = 5, .top = 0, .texts = "ZABCDEFGHIJ", .flags = "00000100000"},
         .events = {LIC}},
        {.name = "InsertItem after the current item",
         .count = 5,
         .visible = 9,
         .index = 1,
         .op = [](M m) { m.InsertItem(3, u"Z"); },
         .after = {.listIndex = 1, .top = 0, .texts = "ABCZDE", .flags = "010000"}},

        // ModifyItem and the item properties.
        {.name = "ModifyItem without text keeps it",
         .count = 3,
         .visible = 9,
         .index = -1,
         .op = [](M m) { m.ModifyItem(1, std::nullopt, 7); },
         .after = {.listIndex = -1, .top = 0, .texts = "ABC", .flags = "000"}},
        {.name = "ModifyItem with the text 0 replaces it",
         .count = 3,
         .visible = 9,
         .index = -1,
         .op = [](M m) { m.ModifyItem(1, u"0"); },
         .after = {.listIndex = -1, .top = 0, .texts = "A0C", .flags = "000"}},
        {.name = "ModifyItem at ListCount",
         .count = 3,
         .visible = 9,
         .index = -1,
         .op = [](M m) { m.ModifyItem(3, u"Z"); },
         .error = 381},
        {.name = "ModifyItem on an empty list",
         .count = 0,
         .visible = 9,
         .index = -1,
         .op = [](M m) { m.ModifyItem(0, u"Z"); },
         .error = 381},
        {.name = "ModifyItem at a negative index",
         .count = 3,
         .visible = 9,
         .index = -1,
         .op = [](M m) { m.ModifyItem(-1, u"Z"); },
         .error = 9},
        {.name = "ItemText set raises nothing",
         .count = 3,
         .visible = 9,
         .index = 1,
         .op = [](M m) { m.SetItemText(1, u"Q"); },
         .after = {.listIndex = 1, .top = 0, .texts = "AQC", .flags = "010"}},
        {.name = "ItemText at ListCount",
         .count = 3,
         .visible = 9,
         .index = -1,
         .op = [](M m) { (void)m.ItemText(3); },
         .error = 381},
        {.name = "ItemText on an empty list, negative index",
         .count = 0,
         .visible = 9,
         .index = -1,
         .op = [](M m) { (void)m.ItemText(-1); },
         .error = 381},
        {.name = "ItemIcon at a negative index",
         .count = 3,
         .visible = 9,
         .index = -1,
         .op = [](M m) { m.SetItemIcon(-1, 2); },
         .error = 9},
        {.name = "ItemSelected true in single selection makes it current",
         .count = 3,
         .visible = 9,
         .index = 0,
         .op = [](M m) { m.SetItemSelected(2, true); },
         .after = {.listIndex = 2, .top = 0, .texts = "ABC", .flags = "001"},
         .events = {LIC}},
        {.name = "ItemSelected false in single selection does nothing",
         .count = 3,
         .visible = 9,
         .index = 2,
         .op = [](M m) { m.SetItemSelected(2, false); },
         .after = {.listIndex = 2, .top = 0, .texts = "ABC", .flags = "001"}},
        {.name = "ItemSelected in multiple selection sets only the flag",
         .count = 3,
         .visible = 9,
         .index = 0,
         .selectMode = 1,
         .op = [](M m) { m.SetItemSelected(2, true); },
         .after = {.listIndex = 0, .top = 0, .texts = "ABC", .flags = "001"}},
        {.name = "ItemSelected past the end",
         .count = 3,
         .visible = 9,
         .index = 0,
         .selectMode = 1,
         .op = [](M m) { m.SetItemSelected(3, true); },
         .error = 381},

        // RemoveItem.
        {.name = "RemoveItem of the current item",
         .count = 5,
         .visible = 9,
         .index = 2,
         .op = [](M m) { m.RemoveItem(2); },
         .after = {.listIndex = -1, .top = 0, .texts = "ABDE", .flags = "0000"},
         .events = {LIC}},
        {.name = "RemoveItem above the current item does not scroll",
         .count = 20,
         .visible = 5,
         .index = 2,
         .top = 5,
         .op = [](M m) { m.RemoveItem(0); },
         .after = {.listIndex = 1,
                   .top = 5,
                   .texts = "BCDEFGHIJKLMNOPQRST",
                   .flags = "0100000000000000000"},
         .events = {LIC}},
        {.name = "RemoveItem below the current item",
         .count = 5,
         .visible = 9,
         .index = 1,
         .op = [](M m) { m.RemoveItem(3); },
         .after = {.listIndex = 1, .top = 0, .texts = "ABCE", .flags = "0100"}},
        {.name = "RemoveItem of the last current item",
         .count = 5,
         .visible = 9,
         .index = 4,
         .op = [](M m) { m.RemoveItem(0); },
         .after = {.listIndex = 3, .top = 0, .texts = "BCDE", .flags = "0001"},
         .events = {LIC}},
        {.name = "RemoveItem past the end does nothing",
         .count = 5,
         .visible = 9,
         .index = 1,
         .op = [](M m) { m.RemoveItem(5); },
         .after = {.listIndex = 1, .top = 0, .texts = "ABCDE", .flags = "01000"}},
        {.name = "RemoveItem on an empty list does nothing",
         .count = 0,
         .visible = 9,
         .index = -1,
         .op = [](M m) { m.RemoveItem(-1); },
         .after = {.listIndex = -1, .top = 0, .texts = "", .flags = ""}},
        {.name = "RemoveItem at a negative index",
         .count = 5,
         .visible = 9,
         .index = 1,
         .op = [](M m) { m.RemoveItem(-1); },
         .error = 9},
        {.name = "RemoveItem narrows the scroll range",
         .count = 10,
         .visible = 5,
         .index = -1,
         .top = 5,
         .op = [](M m) { m.RemoveItem(9); },
         .after = {.listIndex = -1, .top = 4, .texts = "ABCDEFGHI", .flags = "000000000"},
         .events = {SCR, TIC}},

        // Clear.
        {.name = "Clear raises no ListIndexChange",
         .count = 5,
         .visible = 9,
         .index = 2,
         .op = [](M m) { m.Clear(); },
         .after = {.listIndex = -1, .top = 0, .texts = "", .flags = ""}},
        {.name = "Clear of a scrolled list scrolls to the top",
         .count = 10,
         .visible = 5,
         .index = -1,
         .top = 5,
         .op = [](M m) { m.Clear(); },
         .after = {.listIndex = -1, .top = 0, .texts = "", .flags = ""},
         .events = {SCR, TIC}},

        // TopIndex.
        {.name = "TopIndex 0 while everything fits",
         .count = 5,
         .visible = 9,
         .index = -1,
         .op = [](M m) { m.SetTopIndex(0); },
         .error = 380},
        {.name = "TopIndex to the last position",
         .count = 20,
         .visible = 5,
         .index = -1,
         .op = [](M m) { m.SetTopIndex(15); },
         .after = {.listIndex = -1,
                   .top = 15,
                   .texts = "ABCDEFGHIJKLMNOPQRST",
                   .flags = "00000000000000000000"},
         .events = {SCR, TIC, TIC}},
        {.name = "TopIndex to its own value",
         .count = 20,
         .visible = 5,
         .index = -1,
         .op = [](M m) { m.SetTopIndex(0); },
         .after = {.listIndex = -1,
                   .top = 0,
                   .texts = "ABCDEFGHIJKLMNOPQRST",
                   .flags = "00000000000000000000"},
         .events = {TIC}},
        {.name = "TopIndex past the last position",
         .count = 20,
         .visible = 5,
         .index = -1,
         .op = [](M m) { m.SetTopIndex(16); },
         .error = 380},
        {.name = "TopIndex negative",
         .count = 20,
         .visible = 5,
         .index = -1,
         .op = [](M m) { m.SetTopIndex(-1); },
         .error = 380},

        // Order.
        {.name = "Order of one item does nothing",
         .count = 1,
         .visible = 9,
         .index = 0,
         .op = [](M m) { m.Order(); },
         .after = {.listIndex = 0, .top = 0, .texts = "A", .flags = "1"}},
        {.name = "Order ends with no current item, no flags, at the top",
         .count = 10,
         .visible = 5,
         .index = 7,
         .top = 5,
         .op =
             [](M m) {
                 // Sets the direction without sorting; Order must follow. Type 1 descends, so A to
                 // J end as J to A.
                 m.SetOrderType(1);
                 // The sort drops the current item and then returns to the top, hence
                 // ListIndexChange ahead of the scroll events.
                 m.Order();
             },
         .after = {.listIndex = -1, .top = 0, .texts = "JIHGFEDCBA", .flags = "0000000000"},
         .events = {LIC, SCR, TIC}},
        {.name = "Order clears the flags of multiple selection",
         .count = 3,
         .visible = 9,
         .index = 0,
         .selectMode = 1,
         .op =
             [](M m) {
                 // In mode 1 this sets a flag without moving the current item, so Order has both a
                 // flag on item 1 and the index 0 to clear.
                 m.SetItemSelected(1, true);
                 // The texts are already in order, so the entry shows that flags go even when no
                 // item moves.
                 m.Order();
             },
         .after = {.listIndex = -1, .top = 0, .texts = "ABC", .flags = "000"},
         .events = {LIC}},
        {.name = "OrderType alone does not reorder",
         .count = 3,
         .visible = 9,
         .index = 0,
         .op = [](M m) { m.SetOrderType(1); },
         .after = {.listIndex = 0, .top = 0, .texts = "ABC", .flags = "100"}},

        // SelectMode.
        {.name = "SelectMode 0 keeps only the current item's flag",
         .count = 4,
         .visible = 9,
         .index = 1,
         .selectMode = 1,
         .op =
             [](M m) {
                 // In mode 1 making item 1 current set no flag. After the two calls the flags are
                 // 1001, with the current item's still off.
                 m.SetItemSelected(0, true);
                 m.SetItemSelected(3, true);
                 // Going to mode 0 brings back its rule of one flag, on the current item: 0 and 3
                 // are cleared and 1 is set.
                 m.SetSelectMode(0);
             },
         .after = {.listIndex = 1, .top = 0, .texts = "ABCD", .flags = "0100"}},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(c.count, c.visible, c.index, c.top, c.selectMode);
        // Taken after setup and before the call, as the yardstick for an operation that fails.
        const State before = StateOf(f);
        const int error = ErrorOf([&] { c.op(f.m); });
        EXPECT_EQ(error, c.error);
        // A failing call must check its arguments before it touches anything, so neither the state
        // nor the events may show a trace of it.
        if (c.error) {
            EXPECT_EQ(StateOf(f), before);
            EXPECT_TRUE(f.rec.events.empty());
        } else {
            EXPECT_EQ(StateOf(f), c.after);
            EXPECT_EQ(f.rec.events, c.events);
        }
    }
}

// The number decides the text: an error made directly from 380 or 9 has its own description
// without a model being involved.
TEST(IconListModel, ErrorsCarryTheirNumberAndText) {
    Fixture f(0, 9);
    try {
        // An empty list refuses even index 0, which equals its ListCount, unlike a filled list,
        // where inserting at ListCount appends.
        f.m.InsertItem(0, u"x");
        // Reached just when no exception was thrown; without it the test would pass with nothing
        // checked.
        FAIL();
    } catch (const IconListError& e) {
        EXPECT_EQ(e.Number(), 381);
        EXPECT_EQ(e.Description(), "Invalid property array index");
    }
    EXPECT_EQ(IconListError(380).Description(), "Invalid property value");
    EXPECT_EQ(IconListError(9).Description(), "Subscript out of range");
}

TEST(IconListModel, ModifyItemChangesOnlyTheFieldsGiven) {
    Fixture f(2, 9);
    // No text and an icon of -1 both mean keep. The icon stays at the 1 that the Fixture gave, and
    // the selected icon goes from 101 to 5.
    f.m.ModifyItem(1, std::nullopt, -1, 5);
    EXPECT_EQ(f.m.ItemText(1), u"B");
    EXPECT_EQ(f.m.ItemIcon(1), 1);
    EXPECT_EQ(f.m.ItemIconSelected(1), 5);
    // An empty text is still a text, unlike std::nullopt, so it replaces "B". The selected icon is
    // left out of the call and stays 5.
    f.m.ModifyItem(1, u"", 3);
    EXPECT_EQ(f.m.ItemText(1), u"");
    EXPECT_EQ(f.m.ItemIcon(1), 3);
    EXPECT_EQ(f.m.ItemIconSelected(1), 5);
}

TEST(IconListModel, ListHoldsAtMost32767ItemsAndAnOverflowChangesNothing) {
    Fixture f(0, 9);
    for (int i = 0; i < controls::kMaxListCount; ++i)
        f.m.AddItem(u"x");
    // A current item away from the start, so that a refused insert at 0 which had already shifted
    // the index would show as 101.
    f.m.SetListIndex(100);
    EXPECT_EQ(ErrorOf([&] { f.m.AddItem(u"y"); }), controls::kErrOverflow);
    EXPECT_EQ(ErrorOf([&] { f.m.InsertItem(0, u"y"); }), controls::kErrOverflow);
    EXPECT_EQ(f.m.ListCount(), controls::kMaxListCount);
    EXPECT_EQ(f.m.ListIndex(), 100);
    EXPECT_EQ(f.m.ItemText(0), u"x");
    // Makes room for one item again; the next AddItem then lands at the last permitted index.
    f.m.RemoveItem(0);
    EXPECT_NO_THROW(f.m.AddItem(u"y"));
    EXPECT_EQ(f.m.ItemText(controls::kMaxListCount - 1), u"y");
}

TEST(IconListModel, AutomaticScrollIsSkippedOnceAfterARemovalThatMovedNothing) {
    Fixture f(20, 5, 2);
    f.m.RemoveItem(10); // below the current item: no assignment consumes the skip
    // Consumes the skip: the current item moves to 12 while the view stays on items 0 to 4, which
    // leaves it out of sight.
    f.m.SetListIndex(12);
    EXPECT_EQ(f.m.TopIndex(), 0);
    // The next assignment scrolls as usual: 14 - 5 + 1 = 10.
    f.m.SetListIndex(14);
    EXPECT_EQ(f.m.TopIndex(), 10);
}

TEST(IconListModel, ChangingTheCurrentItemRepaintsTwoRowsAndAddingBeyondTheViewPaintsNothing) {
    Fixture f(3, 2, 0);
    // The old row loses its look, the new one gets it, and the focus mark goes on last, over the
    // finished row.
    f.m.SetListIndex(1);
    EXPECT_EQ(f.rec.paints, (Events{"DrawItem 0", "DrawItem 1", "DrawFocus 1"}));
    f.rec.paints.clear();
    // The new item has index 3 and the view shows 0 and 1, so there is nothing to paint.
    f.m.AddItem(u"D");
    EXPECT_TRUE(f.rec.paints.empty());
    // Here row 1 is in view and was empty, so the added item is painted alone, without a full
    // redraw.
    Fixture g(1, 5);
    g.m.AddItem(u"B");
    EXPECT_EQ(g.rec.paints, (Events{"DrawItem 1"}));
}

// Code unit order puts capitals before small letters: B is 0x42, a is 0x61. U+1F600 begins with
// the unit 0xD83D, below 0xFF5E, so the pair sorts first. A shorter text comes before a longer one
// that begins with it.
TEST(IconListModel, OrderSortsByUtf16CodeUnits) {
    struct Case {
        std::vector<std::u16string> in;
        int orderType;
        std::vector<std::u16string> out;
    };
    const std::vector<Case> cases = {
        {{u"b", u"B", u"a"}, 0, {u"B", u"a", u"b"}},
        {{u"b", u"B", u"a"}, 1, {u"b", u"a", u"B"}},
        {{u"abc", u"ab", u"a"}, 0, {u"a", u"ab", u"abc"}},
        {{u"abc", u"ab", u"a"}, 2, {u"a", u"ab", u"abc"}}, // any type but 1 ascends
        // A surrogate pair (U+1F600) sorts below U+FF5E by code units, above it by
        // code points.
        {{u"\uFF5E", u"\U0001F600", u"\u00E9"}, 0, {u"\u00E9", u"\U0001F600", u"\uFF5E"}},
    };
    for (const auto& c : cases) {
        Fixture f(0, 9);
        for (const auto& t : c.in)
            f.m.AddItem(t);
        f.m.SetOrderType(c.orderType);
        f.m.Order();
        std::vector<std::u16string> got;
        for (int i = 0; i < f.m.ListCount(); ++i)
            got.push_back(f.m.ItemText(i));
        EXPECT_EQ(got, c.out);
    }
}

TEST(IconListModel, OrderIsTheGappedInsertionSortWithItsTieBehaviour) {
    // Equal texts tagged by icon. Ascending, the pass with gap 4 carries the
    // last "a" past the others to the front; descending swaps equal texts.
    struct Case {
        std::u16string texts; // one item per character
        int orderType;
        std::vector<int> tagsAfter;
    };
    // In "baaaa" items 0 and 4 are compared first: b is above a, so they trade places and tag 4
    // leads; later passes leave equal texts alone. Descending, "aaa" goes from 0 1 2 to 1 0 2 to 2
    // 1 0, as an item passes its equals. A stable library sort would give other tags.
    const std::vector<Case> cases = {
        {u"baaaa", 0, {4, 1, 2, 3, 0}},
        {u"aa", 0, {0, 1}},
        {u"aa", 1, {1, 0}},
        {u"aaa", 1, {2, 1, 0}},
    };
    for (const auto& c : cases) {
        Fixture f(0, 9);
        // The icon holds the original position, which tells equal texts apart after sorting.
        for (size_t i = 0; i < c.texts.size(); ++i)
            f.m.AddItem(std::u16string(1, c.texts[i]), static_cast<std::int16_t>(i));
        f.m.SetOrderType(c.orderType);
        f.m.Order();
        std::vector<int> tags;
        for (int i = 0; i < f.m.ListCount(); ++i)
            tags.push_back(f.m.ItemIcon(i));
        EXPECT_EQ(tags, c.tagsAfter)
            << "texts of " << c.texts.size() << " items, type " << c.orderType;
    }
}

// Returns the first match at or after the start item. "ab" occurs inside "xAbc", so item 0 is
// found, but as a prefix it is first met at item 1. A start of 4, one past the last of four items,
// gives -1, and an empty text matches the start item itself.
TEST(IconListModel, FindFirstMatchesCaseInsensitively) {
    struct Case {
        std::u16string find;
        int start;
        bool startWith;
        int found;
    };
    // Items: "xAbc", "abc", "ABD", "zz".
    const std::vector<Case> cases = {
        {.find = u"ab", .start = 0, .startWith = false, .found = 0},
        {.find = u"ab", .start = 0, .startWith = true, .found = 1},
        {.find = u"abc", .start = 0, .startWith = false, .found = 0},
        {.find = u"abc", .start = 0, .startWith = true, .found = 1},
        {.find = u"ABD", .start = 0, .startWith = true, .found = 2},
        {.find = u"ab", .start = 2, .startWith = false, .found = 2},
        {.find = u"q", .start = 0, .startWith = false, .found = -1},
        {.find = u"ab", .start = 4, .startWith = false, .found = -1},
        {.find = u"", .start = 3, .startWith = true, .found = 3},
    };
    Fixture f(0, 9);
    for (const char16_t* t : {u"xAbc", u"abc", u"ABD", u"zz"})
        f.m.AddItem(t);
    for (const auto& c : cases)
        EXPECT_EQ(f.m.FindFirst(c.find, c.start, c.startWith), c.found)
            << "start " << c.start << (c.startWith ? " prefix" : " anywhere");
    // A negative start is an error, while a start past the end is not. On an empty list even a
    // call without a start fails, with 381.
    EXPECT_EQ(ErrorOf([&] { (void)f.m.FindFirst(u"ab", -1); }), 9);
    Fixture empty(0, 9);
    EXPECT_EQ(ErrorOf([&] { (void)empty.m.FindFirst(u"ab"); }), 381);
}

// Typed characters join into one text until a pause. The pause counts from the last key, not the
// first: ticks 0, 900 and 1800 still spell "apr", while 1500 between two keys starts anew. From
// item 1, b goes to "blue" and b again to "berry", so a repeated letter is a step and not a search
// for "bb".
TEST(IconListModel, TypingFindsTheNextItemThatBeginsWithTheTypedText) {
    struct Case {
        const char* what;
        int index;                                                  // current item before typing
        std::vector<std::pair<std::u16string, std::uint32_t>> keys; // character, tick
        int indexAfter;
    };
    // Items: "apple", "Banana", "blue", "Apricot", "cherry", "berry", "вишня",
    // "🍒 one", "🍒 two", "🍓".
    const std::u16string cherry = u"\U0001F352";
    // The cherry is two UTF-16 units, 0xD83C 0xDF52. Item 9 begins with the same first unit, so
    // comparing that unit alone would match it as well.
    const std::vector<Case> cases = {
        {"a first letter finds the next item, letter case aside", -1, {{u"b", 0}}, 1},
        {"the same letter again steps on", 1, {{u"b", 0}, {u"b", 100}}, 5},
        {"and wraps round", 5, {{u"b", 0}}, 1},
        {"more letters narrow the search from the current item", 0, {{u"b", 0}, {u"l", 100}}, 2},
        {"a text that still matches keeps the current item", 2, {{u"b", 0}, {u"l", 100}}, 2},
        {"a pause starts a new text", 1, {{u"b", 0}, {u"c", 1500}}, 4},
        {"within the pause the text grows", 0, {{u"a", 0}, {u"p", 900}, {u"r", 1800}}, 3},
        {"no match leaves the current item", 2, {{u"z", 0}}, 2},
        {"a leading space finds nothing", 0, {{u" ", 0}}, 0},
        {"a letter of another alphabet", 0, {{u"в", 0}}, 6},
        {"a character of two units is one first letter", 0, {{cherry, 0}}, 7},
        {"and typed again steps on", 0, {{cherry, 0}, {cherry, 100}}, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f(0, 9);
        for (const char16_t* t : {u"apple", u"Banana", u"blue", u"Apricot", u"cherry", u"berry",
                                  u"вишня", u"\U0001F352 one", u"\U0001F352 two", u"\U0001F353"})
            f.m.AddItem(t);
        if (c.index >= 0)
            f.m.SetListIndex(c.index);
        for (auto [ch, tick] : c.keys)
            f.m.TypeAhead(ch, tick);
        EXPECT_EQ(f.m.ListIndex(), c.indexAfter);
    }
}

TEST(IconListModel, AssistiveTechnologyHearsOfEveryChangeOfItemsTextsAndCurrentItem) {
    Fixture f(3, 9);
    f.rec.notices.clear();
    f.m.SetListIndex(1);
    f.m.AddItem(u"D");
    f.m.InsertItem(0, u"Z");
    // After the insert the items are Z, A, B, C, D, so index 3 is C.
    f.m.SetItemText(3, u"c");
    f.m.ModifyItem(3, std::nullopt, 5); // an icon alone renames nothing
    f.m.RemoveItem(0);
    f.m.Order();
    f.m.Clear();
    // Inserting at 0 moves B from 1 to 2, so "current 2" comes before "reorder", and removing Z
    // takes it back to 1. Order drops the current item, hence "current -1"; Clear then has none
    // left to drop and reports "reorder" alone.
    EXPECT_EQ(f.rec.notices, (Events{"current 1", "reorder", "current 2", "reorder", "name 3",
                                     "current 1", "reorder", "current -1", "reorder", "reorder"}));
}

// Keys 38 and 40 step by one item, 33 and 34 by the 9 visible rows, 36 and 35 go to the ends, and
// 32 acts as a click. Moves stop at the ends: 34 from item 41 gives 49, not 50. The host's KeyDown
// comes after the move and its events. With no current item, key 40 moves nothing.
TEST(IconListModel, KeysMoveTheCurrentItem) {
    struct Case {
        int count, visible, index, selectMode, key;
        int indexAfter;
        std::string flagOfCurrent; // "" when not checked
        Events events;
    };
    const std::string kd = "KeyDown ";
    // Key 36 on item 0 still assigns the index and so raises ListIndexChange, while 38 on the same
    // item raises nothing but KeyDown.
    const std::vector<Case> cases = {
        {.count = 50,
         .visible = 9,
         .index = 0,
         .selectMode = 0,
         .key = 38,
         .indexAfter = 0,
         .flagOfCurrent = "",
         .events = {kd + "38 0"}},
        {.count = 50,
         .visible = 9,
         .index = 0,
         .selectMode = 0,
         .key = 36,
         .indexAfter = 0,
         .flagOfCurrent = "",
         .events = {LIC, kd + "36 0"}},
        {.count = 50,
         .visible = 9,
         .index = 5,
         .selectMode = 0,
         .key = 38,
         .indexAfter = 4,
         .flagOfCurrent = "",
         .events = {LIC, kd + "38 0"}},
        {.count = 50,
         .visible = 9,
         .index = 49,
         .selectMode = 0,
         .key = 40,
         .indexAfter = 49,
         .flagOfCurrent = "",
         .events = {kd + "40 0"}},
        {.count = 50,
         .visible = 9,
         .index = 0,
         .selectMode = 0,
         .key = 34,
         .indexAfter = 9,
         .flagOfCurrent = "",
         .events = {SCR, TIC, LIC, kd + "34 0"}},
        {.count = 50,
         .visible = 9,
         .index = 41,
         .selectMode = 0,
         .key = 34,
         .indexAfter = 49,
         .flagOfCurrent = "",
         .events = {SCR, TIC, LIC, kd + "34 0"}},
        {.count = 50,
         .visible = 9,
         .index = 9,
         .selectMode = 0,
         .key = 33,
         .indexAfter = 0,
         .flagOfCurrent = "",
         .events = {SCR, TIC, LIC, kd + "33 0"}},
        {.count = 50,
         .visible = 9,
         .index = 20,
         .selectMode = 0,
         .key = 33,
         .indexAfter = 11,
         .flagOfCurrent = "",
         .events = {SCR, TIC, LIC, kd + "33 0"}},
        {.count = 50,
         .visible = 9,
         .index = 3,
         .selectMode = 0,
         .key = 35,
         .indexAfter = 49,
         .flagOfCurrent = "",
         .events = {SCR, TIC, LIC, kd + "35 0"}},
        {.count = 50,
         .visible = 9,
         .index = 3,
         .selectMode = 0,
         .key = 32,
         .indexAfter = 3,
         .flagOfCurrent = "1",
         .events = {"Click", kd + "32 0"}},
        {.count = 50,
         .visible = 9,
         .index = 3,
         .selectMode = 1,
         .key = 32,
         .indexAfter = 3,
         .flagOfCurrent = "1",
         .events = {"Click", kd + "32 0"}},
        {.count = 50,
         .visible = 9,
         .index = -1,
         .selectMode = 0,
         .key = 40,
         .indexAfter = -1,
         .flagOfCurrent = "",
         .events = {kd + "40 0"}},
        {.count = 0,
         .visible = 9,
         .index = -1,
         .selectMode = 0,
         .key = 40,
         .indexAfter = -1,
         .flagOfCurrent = "",
         .events = {kd + "40 0"}},
        {.count = 50,
         .visible = 9,
         .index = 3,
         .selectMode = 0,
         .key = 65,
         .indexAfter = 3,
         .flagOfCurrent = "",
         .events = {kd + "65 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("key " + std::to_string(c.key) + " on item " + std::to_string(c.index));
        // The Fixture scrolls to show the current item: index 20 starts at top 12, so a page up to
        // 11 has to scroll by one row.
        Fixture f(c.count, c.visible, c.index, 0, c.selectMode);
        f.m.KeyDown(c.key, 0);
        EXPECT_EQ(f.m.ListIndex(), c.indexAfter);
        if (!c.flagOfCurrent.empty()) {
            EXPECT_EQ(f.m.IsSelected(c.indexAfter) ? "1" : "0", c.flagOfCurrent);
        }
        EXPECT_EQ(f.rec.events, c.events);
    }
}

// In mode 1 making item 2 current set no flag, so the first press turns it on and the second off.
// In mode 0 the same key leaves the flag set.
TEST(IconListModel, SpaceTogglesTheFlagOutsideSingleSelection) {
    Fixture f(5, 9, 2, 0, 1);
    f.m.KeyDown(controls::kKeySpace, 0);
    EXPECT_TRUE(f.m.IsSelected(2));
    f.m.KeyDown(controls::kKeySpace, 0);
    EXPECT_FALSE(f.m.IsSelected(2));
}

// The item is y / 10 plus the top: y 15 is row 1, item 3. y 60 gives 8, past the last of eight
// items, so nothing is selected, though MouseDown is still raised. Button 2 selects nothing. In
// mode 1 a press flips the item's flag; in mode 2 it moves the current item and writes no flag.
TEST(IconListModel, PressSelectsTheRowUnderThePointer) {
    struct Case {
        int selectMode, button, y;
        bool preselected; // item 3 selected before the press
        int indexAfter;
        std::string flags;
        Events events;
    };
    // Rows are 10 pixels; the view shows items 2 .. 6.
    const std::vector<Case> cases = {
        {.selectMode = 0,
         .button = 1,
         .y = 15,
         .preselected = false,
         .indexAfter = 3,
         .flags = "00010000",
         .events = {LIC, "MouseDown 1 15"}},
        {.selectMode = 0,
         .button = 2,
         .y = 15,
         .preselected = false,
         .indexAfter = 0,
         .flags = "10000000",
         .events = {"MouseDown 2 15"}},
        {.selectMode = 0,
         .button = 4,
         .y = 15,
         .preselected = false,
         .indexAfter = 3,
         .flags = "00010000",
         .events = {LIC, "MouseDown 4 15"}},
        // below the last item
        {.selectMode = 0,
         .button = 1,
         .y = 60,
         .preselected = false,
         .indexAfter = 0,
         .flags = "10000000",
         .events = {"MouseDown 1 60"}},
        {.selectMode = 1,
         .button = 1,
         .y = 15,
         .preselected = false,
         .indexAfter = 3,
         .flags = "00010000",
         .events = {LIC, "MouseDown 1 15"}},
        {.selectMode = 1,
         .button = 1,
         .y = 15,
         .preselected = true,
         .indexAfter = 3,
         .flags = "00000000",
         .events = {LIC, "MouseDown 1 15"}},
        {.selectMode = 2,
         .button = 1,
         .y = 15,
         .preselected = false,
         .indexAfter = 3,
         .flags = "00000000",
         .events = {LIC, "MouseDown 1 15"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.selectMode) + " button " +
                     std::to_string(c.button) + " y " + std::to_string(c.y));
        Fixture f(8, 5, 0, 0, c.selectMode);
        // Puts the current item 0 out of view, so that a press that scrolled back to it would be
        // noticed.
        f.m.SetTopIndex(2);
        if (c.selectMode == 1)
            f.m.SetItemSelected(0, false);
        if (c.preselected)
            f.m.SetItemSelected(3, true);
        f.rec.events.clear();
        f.m.MouseDown(c.button, 0, 5, c.y);
        // The top stays at 2 whatever happens.
        EXPECT_EQ(f.m.TopIndex(), 2);
        EXPECT_EQ(f.m.ListIndex(), c.indexAfter);
        EXPECT_EQ(f.Flags(), c.flags);
        EXPECT_EQ(f.rec.events, c.events);
        // Button 2 does not count as held; a press below the items still does.
        EXPECT_EQ(f.m.ButtonDown(), c.button != 2);
    }
}

TEST(IconListModel, ClickAndDoubleClickNeedACurrentItem) {
    Fixture f(3, 9);
    // Without a current item the click is swallowed and the host hears nothing.
    f.m.Click();
    f.m.DblClick();
    EXPECT_TRUE(f.rec.events.empty());
    f.m.SetListIndex(1);
    f.rec.events.clear();
    f.m.Click();
    f.m.DblClick();
    EXPECT_EQ(f.rec.events, (Events{"Click", "DblClick"}));
}

// The model remembers the row of the last move and acts when the row changes, so y 38 after y 35
// raises nothing.
TEST(IconListModel, HoverSelectsOnEnteringAnotherRow) {
    Fixture f(8, 5);
    f.m.SetHoverSelection(true);
    // Row 0 entered first after creation: row(-1) is row 0, nothing changes.
    f.m.MouseMove(0, 0, 5, 3, 0);
    EXPECT_EQ(f.m.ListIndex(), -1);
    f.m.MouseMove(0, 0, 5, 25, 0);
    EXPECT_EQ(f.m.ListIndex(), 2);
    f.m.MouseMove(0, 0, 5, 35, 0);
    EXPECT_EQ(f.m.ListIndex(), 3);
    EXPECT_EQ(f.rec.events, (Events{LIC, LIC}));
    f.m.MouseMove(0, 0, 5, 38, 0); // within row 3
    EXPECT_EQ(f.rec.events.size(), 2u);
    f.m.MouseMove(0, 0, 5, 45, 0);
    EXPECT_EQ(f.m.ListIndex(), 4);
    EXPECT_EQ(f.Flags(), "00001000");
}

TEST(IconListModel, WithoutHoverOnlyADragSelects) {
    Fixture f(8, 5);
    // Hover selection was not turned on, so a move without a button changes nothing.
    f.m.MouseMove(0, 0, 5, 25, 0);
    EXPECT_EQ(f.m.ListIndex(), -1);
    // The press on item 0 starts the drag; rows entered from here on become current until MouseUp.
    f.m.MouseDown(1, 0, 5, 5);
    f.m.MouseMove(1, 0, 5, 25, 0);
    f.m.MouseMove(1, 0, 5, 35, 0);
    EXPECT_EQ(f.m.ListIndex(), 3);
    f.m.MouseUp(1, 0, 5, 35);
    f.m.MouseMove(0, 0, 5, 45, 0);
    EXPECT_EQ(f.m.ListIndex(), 3);
    EXPECT_EQ(f.Flags(), "00010000");
}

// The press flips the item under it and keeps the new value as the drag state. Rows entered later
// get that value instead of being flipped one by one.
TEST(IconListModel, MultipleSelectionDragsWriteThePressedItemsNewFlag) {
    {
        Fixture f(6, 6, -1, 0, 1);
        f.m.SetItemSelected(1, true);
        f.m.SetItemSelected(2, true);
        f.m.SetItemSelected(3, true);
        f.m.MouseDown(1, 0, 5, 15); // on selected item 1: deselects it
        EXPECT_FALSE(f.m.DragState());
        f.m.MouseMove(1, 0, 5, 25, 0);
        f.m.MouseMove(1, 0, 5, 35, 0);
        f.m.MouseUp(1, 0, 5, 35);
        EXPECT_EQ(f.Flags(), "000000");
        EXPECT_EQ(f.m.ListIndex(), 3);
    }
    {
        // From no flags, the press on item 1 makes the state true, and items 2 and 3 follow,
        // giving 011100.
        Fixture f(6, 6, -1, 0, 1);
        f.m.MouseDown(1, 0, 5, 15); // on an unselected item: selects the sweep
        f.m.MouseMove(1, 0, 5, 25, 0);
        f.m.MouseMove(1, 0, 5, 35, 0);
        EXPECT_EQ(f.Flags(), "011100");
    }
}

// Hovering writes the drag state too. It starts false, so the pointer clears item 2. The press on
// item 5 makes it true, and it stays so after the release, so items 3 and 4 are then selected.
TEST(IconListModel, MultipleSelectionHoverWritesFalseUntilAPressWasReleased) {
    Fixture f(6, 6, -1, 0, 1);
    f.m.SetHoverSelection(true);
    f.m.SetItemSelected(2, true);
    f.m.MouseMove(0, 0, 5, 15, 0);
    f.m.MouseMove(0, 0, 5, 25, 0);
    EXPECT_EQ(f.Flags(), "000000");
    f.m.MouseDown(1, 0, 5, 55);
    f.m.MouseUp(1, 0, 5, 55);
    f.m.MouseMove(0, 0, 5, 35, 0);
    f.m.MouseMove(0, 0, 5, 45, 0);
    EXPECT_EQ(f.Flags(), "000111");
}

// A scroll sets the remembered row back to 0. With the top at 4, y 5 is row 0 and counts as
// unchanged; y 15 is row 1, item 1 + 4 = 5.
TEST(IconListModel, ScrollingResetsThePointerRowMemory) {
    Fixture f(20, 5);
    f.m.SetHoverSelection(true);
    f.m.MouseMove(0, 0, 5, 25, 0);
    EXPECT_EQ(f.m.ListIndex(), 2);
    f.m.ScrollBarChanged(4);
    // Row 0 again counts as "not yet visited".
    f.m.MouseMove(0, 0, 5, 5, 0);
    EXPECT_EQ(f.m.ListIndex(), 2);
    f.m.MouseMove(0, 0, 5, 15, 0);
    EXPECT_EQ(f.m.ListIndex(), 5);
}

// Tracking raises a Scroll for itself, besides the Scroll and TopIndexChange of a real move.
// Repeating position 3 therefore leaves one Scroll.
TEST(IconListModel, ScrollBarTrackingRaisesScrollOnceMore) {
    Fixture f(20, 5);
    f.m.ScrollBarTracked(3);
    EXPECT_EQ(f.rec.events, (Events{SCR, TIC, SCR}));
    f.rec.events.clear();
    f.m.ScrollBarTracked(3);
    EXPECT_EQ(f.rec.events, (Events{SCR}));
    f.rec.events.clear();
    f.rec.paints.clear();
    // The final position equals the tracked one, so it must neither raise events nor repaint
    // again.
    f.m.ScrollBarChanged(3);
    EXPECT_TRUE(f.rec.events.empty());
    EXPECT_EQ(f.rec.paints, Events{}); // nothing moved, nothing repainted
}

// The interval is 500 ms less 20 per pixel beyond the view, with a floor of 40. Above, y -1 counts
// as one pixel: 480. Below, y 51 at height 50 counts as none: 500, and y 60 as nine: 500 - 180 =
// 320.
TEST(IconListModel, AutoScrollIntervalsFollowTheDistance) {
    struct Case {
        int y, height, interval;
    };
    const std::vector<Case> cases = {
        {-1, 50, 480}, {-10, 50, 300}, {-23, 50, 40}, {-30, 50, 40},
        {51, 50, 500}, {60, 50, 320},  {74, 50, 40},  {200, 50, 40},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IconListModel::AutoScrollInterval(c.y, c.height), c.interval) << "y " << c.y;
}

TEST(IconListModel, AutoScrollStepsAtOnceThenEveryIntervalUntilReleased) {
    Fixture f(30, 5, 10, 10); // rows 10 pixels, view 50 pixels high, items 10 .. 14
    f.m.MouseDown(1, 0, 5, 5);
    EXPECT_EQ(f.m.ListIndex(), 10);
    f.m.MouseMove(1, 0, 5, -10, 1000); // 300 ms steps, the first at once
    // The view follows the current item, so the top goes from 10 to 9 with it.
    EXPECT_EQ(f.m.ListIndex(), 9);
    EXPECT_EQ(f.m.TopIndex(), 9);
    EXPECT_TRUE(f.m.AutoScrolling());
    f.m.AutoScrollTick(1300); // not more than 300 ms yet
    EXPECT_EQ(f.m.ListIndex(), 9);
    f.m.AutoScrollTick(1301);
    EXPECT_EQ(f.m.ListIndex(), 8);
    // 1602 is 301 after the step at 1301: the wait runs from the last step, not from the start of
    // the scrolling.
    f.m.AutoScrollTick(1602);
    EXPECT_EQ(f.m.ListIndex(), 7);
    f.m.MouseMove(1, 0, 5, -30, 1610); // further away: 40 ms, again at once
    EXPECT_EQ(f.m.ListIndex(), 6);
    // Ticks come 41 apart, just over the 40 needed, and the nine of them are more than the six
    // steps left to item 0.
    for (std::uint32_t t = 1651; t < 2000; t += 41)
        f.m.AutoScrollTick(t);
    EXPECT_EQ(f.m.ListIndex(), 0); // stops stepping at the top, keeps running
    EXPECT_TRUE(f.m.AutoScrolling());
    f.m.MouseUp(1, 0, 5, -30);
    EXPECT_FALSE(f.m.AutoScrolling());
}

TEST(IconListModel, AutoScrollDownEndsWhenThePointerComesBack) {
    Fixture f(30, 5, 2);
    f.m.MouseDown(1, 0, 5, 25);
    f.m.MouseMove(1, 0, 5, 51, 0xFFFFFF00u); // 500 ms, across the tick counter's wrap
    EXPECT_EQ(f.m.ListIndex(), 3);
    // The sum wraps to 0xF5, yet unsigned subtraction still yields 501, just over the 500 that y
    // 51 gives.
    f.m.AutoScrollTick(0xFFFFFF00u + 501);
    EXPECT_EQ(f.m.ListIndex(), 4);
    // The pointer is inside the 50-pixel view again, so by the next tick the scrolling has ended,
    // however long the wait was.
    f.m.MouseMove(1, 0, 5, 30, 0x200);
    f.m.AutoScrollTick(0x1000);
    EXPECT_FALSE(f.m.AutoScrolling());
}

TEST(IconListModel, AutoScrollNeedsAHeldButton) {
    Fixture f(30, 5, 2);
    // Outside the view but with no button held: no scrolling starts and the current item stays.
    f.m.MouseMove(0, 0, 5, -10, 0);
    EXPECT_FALSE(f.m.AutoScrolling());
    EXPECT_EQ(f.m.ListIndex(), 2);
    f.m.MouseDown(1, 0, 5, 25);
    // Starts the scrolling, so that there is something for the lost capture to end.
    f.m.MouseMove(1, 0, 5, 60, 0);
    f.m.CancelButtonDown(); // the capture went elsewhere
    f.m.AutoScrollTick(10000);
    EXPECT_FALSE(f.m.AutoScrolling());
}

// Scroll steps write the drag state as a sweep within the view does. y 55 gives 500 - 4 * 20 = 420
// ms, so after the immediate step to item 3 the tick at 600 goes on to 4.
TEST(IconListModel, AutoScrollInMultipleSelectionWritesTheDragState) {
    Fixture f(30, 5, -1, 0, 1);
    f.m.MouseDown(1, 0, 5, 25); // selects item 2, drag state true
    f.m.MouseMove(1, 0, 5, 55, 0);
    f.m.AutoScrollTick(600);
    EXPECT_EQ(f.m.ListIndex(), 4);
    EXPECT_EQ(f.Flags().substr(0, 6), "001110");
}

TEST(IconListModel, EditorStoresOnlyWhenAsked) {
    Fixture f(20, 5, 3);
    // Shows the editor at the current item; the typed text stays with the view until EndEdit
    // stores it.
    f.m.StartEdit();
    EXPECT_TRUE(f.m.Editing());
    EXPECT_EQ(f.rec.editorShownAt, 3);
    f.rec.editorText = u"new";
    // False throws the typed text away, so item 3 keeps "D".
    f.m.EndEdit(false);
    EXPECT_FALSE(f.m.Editing());
    EXPECT_EQ(f.m.ItemText(3), u"D");
    f.m.StartEdit();
    f.m.EndEdit(true);
    EXPECT_EQ(f.m.ItemText(3), u"new");
    EXPECT_TRUE(f.rec.events.empty()); // an edit raises nothing

    // Every ListIndex assignment and every scroll closes it without storing.
    f.m.StartEdit();
    f.rec.editorText = u"lost";
    // Item 4 is still in view at top 0, so it is the assignment and not a scroll that closes the
    // editor.
    f.m.SetListIndex(4);
    EXPECT_FALSE(f.m.Editing());
    f.m.StartEdit();
    // Scrolling to 2 keeps item 4 in view and closes the editor all the same.
    f.m.ScrollBarChanged(2);
    EXPECT_FALSE(f.m.Editing());
    EXPECT_EQ(f.m.ItemText(4), u"E");

    // With no edit in progress, storing takes the editor's last text.
    f.m.EndEdit(true);
    EXPECT_EQ(f.m.ItemText(4), u"lost");
}

TEST(IconListModel, EditorNeedsAVisibleCurrentItem) {
    Fixture none(5, 5);
    // Without a current item this does nothing and does not throw, unlike the call further down,
    // where the item is out of view.
    none.m.StartEdit();
    EXPECT_FALSE(none.m.Editing());
    // Storing needs an item to store to, so it fails with 9; discarding needs none.
    EXPECT_EQ(ErrorOf([&] { none.m.EndEdit(true); }), 9);
    EXPECT_EQ(ErrorOf([&] { none.m.EndEdit(false); }), 0);

    Fixture f(20, 5, 2);
    // Scrolls item 2 off the top while it stays current. StartEdit refuses that with error 9, and
    // the view is not asked to show anything.
    f.m.SetTopIndex(5);
    EXPECT_EQ(ErrorOf([&] { f.m.StartEdit(); }), 9);
    EXPECT_FALSE(f.m.Editing());
    EXPECT_EQ(f.rec.editorShownAt, -1);
}

TEST(IconListModel, ClearClosesAnOpenEditor) {
    Fixture f(5, 5, 2);
    f.m.StartEdit();
    f.m.Clear();
    EXPECT_FALSE(f.m.Editing());
    // After Clear there is no current item to take the text, so storing fails as it does on a list
    // where none was chosen.
    EXPECT_EQ(ErrorOf([&] { f.m.EndEdit(true); }), 9);
}

TEST(IconListModel, FocusDrawsAndRemovesTheMark) {
    Fixture f(5, 5, 2);
    f.m.GotFocus();
    EXPECT_TRUE(f.m.HasFocus());
    f.m.LostFocus();
    EXPECT_FALSE(f.m.HasFocus());
    // The mark has no erase call of its own; losing the focus repaints the whole row, which draws
    // over it.
    EXPECT_EQ(f.rec.paints, (Events{"DrawFocus 2", "DrawItem 2"}));
}
