// The list control's items, current item, selection flags, scroll position
// and the rules that change them: item operations, keyboard and pointer
// selection, scrolling, automatic scrolling and the in-place edit's life.
// It draws nothing; it tells its view what to repaint and its host what
// happened.
#pragma once

#include <cassert>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/iconlist/IconListError.h"
#include "controls/iconlist/IconListEvents.h"

namespace controls {

struct IconListItem {
    std::u16string Text;
    // 1-based numbers into the attached image list; anything it does not
    // hold (0 included) shows no icon.
    std::int16_t Icon = 0;
    std::int16_t IconSelected = 0;
};

// Item counts and indices are signed 16-bit values for the host.
inline constexpr int kMaxListCount = 32767;

// Key codes the list acts on.
inline constexpr int kKeySpace = 32;
inline constexpr int kKeyPageUp = 33;
inline constexpr int kKeyPageDown = 34;
inline constexpr int kKeyEnd = 35;
inline constexpr int kKeyHome = 36;
inline constexpr int kKeyUp = 38;
inline constexpr int kKeyDown = 40;

// What the model asks of the window that shows it. Every call has a default
// that does nothing, so the model also runs without a window.
class IconListView {
  public:
    virtual ~IconListView() = default;
    // Paints the row of item `index` if it is in view.
    virtual void DrawItem(int index) { (void)index; }
    // Draws the focus mark (an inverting frame) on the row of item `index`.
    virtual void DrawFocus(int index) { (void)index; }
    virtual void RedrawVisible() {}
    // Paints the whole surface in its background colour; with `fullClient`
    // the surface is first sized to the control's whole client area.
    virtual void ClearSurface(bool fullClient) { (void)fullClient; }
    // Shows or hides the scroll bar and sets its range from ListCount and
    // VisibleRows.
    virtual void UpdateScrollBar() {}
    virtual void HideScrollBar() {}
    virtual void SetScrollBarPosition(int position) { (void)position; }
    // Opens the editor over visible row `row`, which shows item `index`.
    virtual void ShowEditor(int index, int row) { (void)index, (void)row; }
    virtual void HideEditor() {}
    // The editor's text, also while it is hidden (its last text).
    virtual std::u16string EditorText() { return {}; }
    // The system's lower-casing; the default lowers ASCII letters only.
    virtual std::u16string LowerCase(std::u16string_view text);
    // For assistive technology: items were added, removed or reordered;
    // item `index`'s text changed; `index` became the current item (-1 none).
    virtual void ItemsChanged() {}
    virtual void ItemTextChanged(int index) { (void)index; }
    virtual void CurrentItemChanged(int index) { (void)index; }
};

class IconListModel {
  public:
    IconListModel() = default;
    IconListModel(const IconListModel&) = delete;
    IconListModel& operator=(const IconListModel&) = delete;
    ~IconListModel();

    // Null detaches; the model then paints nothing and raises nothing.
    void SetView(IconListView* view) { m_view = view ? view : &m_noView; }
    void SetEvents(IconListEvents* events) { m_events = events ? events : &m_noEvents; }

    // Geometry from the layout: row height and whole rows that fit.
    void SetGeometry(int rowHeight, int visibleRows, int clientHeight);
    int RowHeight() const { return m_rowHeight; }
    int VisibleRows() const { return m_visibleRows; }
    int ClientHeight() const { return m_clientHeight; }

    // Items.
    void AddItem(std::u16string text, std::int16_t icon = 0, std::int16_t iconSelected = 0);
    void InsertItem(int index, std::u16string text, std::int16_t icon = 0,
                    std::int16_t iconSelected = 0);
    // No text keeps the item's text; an icon below 0 keeps that icon.
    void ModifyItem(int index, std::optional<std::u16string> text = std::nullopt,
                    std::int16_t icon = -1, std::int16_t iconSelected = -1);
    void RemoveItem(int index);
    int FindFirst(std::u16string_view findString, int startIndex = 0, bool startWith = false) const;
    void Clear();
    void Order();

    int ListCount() const { return static_cast<int>(m_items.size()); }
    int ListIndex() const { return m_listIndex; }
    void SetListIndex(int index);
    int TopIndex() const { return m_topIndex; }
    void SetTopIndex(int index);
    int SelectedCount() const;

    const std::u16string& ItemText(int index) const;
    void SetItemText(int index, std::u16string text);
    std::int16_t ItemIcon(int index) const;
    void SetItemIcon(int index, std::int16_t icon);
    std::int16_t ItemIconSelected(int index) const;
    void SetItemIconSelected(int index, std::int16_t icon);
    bool ItemSelected(int index) const;
    void SetItemSelected(int index, bool selected);

    // Unchecked access for painting; `index` must be in range.
    const IconListItem& Item(int index) const { return m_items[static_cast<size_t>(index)]; }
    bool IsSelected(int index) const {
        assert(index >= 0 && index < ListCount());
        return m_selected[static_cast<size_t>(index)] != 0;
    }

    // The properties whose rules live here. The setters act as at run time;
    // LoadProperties only stores, as reading the persisted values does.
    int SelectMode() const { return m_selectMode; }
    void SetSelectMode(int mode);
    bool HoverSelection() const { return m_hoverSelection; }
    void SetHoverSelection(bool hover);
    int OrderType() const { return m_orderType; }
    void SetOrderType(int orderType) { m_orderType = orderType; }
    void LoadProperties(int selectMode, bool hoverSelection, int orderType);
    // ListIndex = -1 without the assignment's effects, as after loading.
    void ResetListIndex() { m_listIndex = -1; }

    // Input focus.
    bool HasFocus() const { return m_hasFocus; }
    void GotFocus();
    void LostFocus();

    // Scrolling. The scroll position is TopIndex; its range is 0 ..
    // ScrollMax().
    int ScrollMax() const;
    // The scroll bar was moved to `position` by the user.
    void ScrollBarChanged(int position);
    // The user drags the thumb: the change, then Scroll once more.
    void ScrollBarTracked(int position);
    // Updates the scroll bar after a change of ListCount or of the
    // geometry; a smaller range may move the view.
    void UpdateScrollBar();

    // Keyboard.
    void KeyDown(int keyCode, int shift);
    void KeyPress(int keyAscii) { m_events->KeyPress(keyAscii); }
    // Type to find: each typed character extends the text looked for, and
    // the next item whose text begins with it (letter case aside) becomes
    // current. After kTypeAheadPauseMs without typing a new text starts.
    // Space starts no text (it is the selection key). `character` is one
    // whole character: one UTF-16 unit, or a surrogate pair. `tick` is the
    // system's millisecond tick.
    static constexpr std::uint32_t kTypeAheadPauseMs = 1000;
    void TypeAhead(std::u16string_view character, std::uint32_t tick);
    void KeyUp(int keyCode, int shift) { m_events->KeyUp(keyCode, shift); }

    // Pointer, in surface pixels; `tick` is the system's millisecond tick.
    void MouseDown(int button, int shift, int x, int y);
    void MouseMove(int button, int shift, int x, int y, std::uint32_t tick);
    void MouseUp(int button, int shift, int x, int y);
    void Click();
    void DblClick();
    // The button-down span ended without a release reaching the list (the
    // mouse capture went elsewhere): ends a running automatic scroll.
    void CancelButtonDown() { m_buttonDown = false; }
    bool ButtonDown() const { return m_buttonDown; }
    bool DragState() const { return m_dragState; }

    // Automatic scrolling while a button is held outside the list: the
    // window calls AutoScrollTick often while AutoScrolling() holds.
    bool AutoScrolling() const { return m_autoDirection != 0; }
    void AutoScrollTick(std::uint32_t tick);
    // Milliseconds between steps for a pointer at `pointerY` outside a list
    // `clientHeight` pixels high.
    static int AutoScrollInterval(int pointerY, int clientHeight);

    // In-place editing.
    bool Editing() const { return m_editing; }
    void StartEdit();
    void EndEdit(bool modify = false);
    // Closes the editor without storing, if it is open.
    void CloseEditor();

  private:
    void CheckItemIndex(int index) const;
    char& Flag(int index);
    // The ListIndex assignment, after its range check.
    void AssignListIndex(int index);
    void SetScrollPosition(int position);
    void OnScrollPositionChanged();
    void RepaintItem(int index);
    int RowOf(int y) const;
    void AutoScrollStep();

    IconListView m_noView;
    IconListEvents m_noEvents;
    IconListView* m_view = &m_noView;
    IconListEvents* m_events = &m_noEvents;

    std::vector<IconListItem> m_items;
    // Kept apart from the items: sorting moves items, not flags.
    std::vector<char> m_selected;
    int m_listIndex = -1;
    int m_lastIndex = -1;
    bool m_autoScroll = true;
    bool m_dragState = false;
    int m_topIndex = 0;
    int m_lastTop = 0;

    int m_rowHeight = 1;
    int m_visibleRows = 0;
    int m_clientHeight = 0;

    int m_selectMode = 0;
    bool m_hoverSelection = false;
    int m_orderType = 0;

    bool m_hasFocus = false;
    bool m_buttonDown = false;
    int m_pointerY = 0;
    int m_lastRowY = -1;
    bool m_editing = false;

    std::u16string m_typed;      // what type-to-find looks for
    std::u16string m_typedFirst; // its first character
    std::uint32_t m_typedTick = 0;

    int m_autoDirection = 0; // -1 up, +1 down, 0 no run
    int m_autoInterval = 0;
    std::uint32_t m_autoLastStep = 0;
};

} // namespace controls
