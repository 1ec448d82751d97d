/*
 * Holds the items, their selection flags, the current item and the scroll position, and tells
 * m_view what to draw and m_events what happened. m_items and m_selected run in parallel, so
 * whatever adds or removes an item must change both. Keys, pointer, typing and the index setters
 * meet in AssignListIndex, and scrolling meets in SetScrollPosition. Either may close an open
 * editor and raise events, so host code can run in the middle of a model call. SetGeometry
 * supplies the row height and row count that the pointer and scroll arithmetic rests on.
 */
#include "controls/iconlist/IconListModel.h"

#include <algorithm>
#include <cassert>

namespace controls {

// Only A to Z change; accented and other letters pass through as they are.
std::u16string IconListView::LowerCase(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t& c : out)
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    return out;
}

IconListModel::~IconListModel() {
    // Ends a running automatic scroll.
    m_buttonDown = false;
    m_autoDirection = 0;
}

void IconListModel::SetGeometry(int rowHeight, int visibleRows, int clientHeight) {
    // RowOf and MouseDown divide by the row height, so it must never be 0.
    m_rowHeight = std::max(rowHeight, 1);
    m_visibleRows = std::max(visibleRows, 0);
    m_clientHeight = clientHeight;
}

// ---------------------------------------------------------------- items

char& IconListModel::Flag(int index) {
    // Callers must have checked the index: a build without asserts goes straight to the vector.
    // The reference lasts only until m_selected is resized.
    assert(index >= 0 && index < ListCount());
    return m_selected[static_cast<size_t>(index)];
}

// The order of the tests decides the error: -1 on an empty list is an invalid array index, while
// on a filled list it is a subscript out of range.
void IconListModel::CheckItemIndex(int index) const {
    if (m_items.empty() || index > ListCount() - 1)
        throw IconListError(kErrInvalidArrayIndex);
    if (index < 0)
        throw IconListError(kErrSubscriptOutOfRange);
}

// The focus mark goes on top of the item, so it is drawn second.
void IconListModel::RepaintItem(int index) {
    m_view->DrawItem(index);
    if (index == m_listIndex)
        m_view->DrawFocus(index);
}

void IconListModel::AddItem(std::u16string text, std::int16_t icon, std::int16_t iconSelected) {
    // Checked before anything is stored, so a full list is left unchanged by the throw.
    if (ListCount() >= kMaxListCount)
        throw IconListError(kErrOverflow);
    m_items.push_back({std::move(text), icon, iconSelected});
    m_selected.push_back(0);
    UpdateScrollBar();
    // While the items still fit into the view, the new last one has a visible row and needs
    // drawing; beyond that it lies below the view.
    if (ListCount() <= m_visibleRows)
        m_view->DrawItem(ListCount() - 1);
    m_view->ItemsChanged();
}

// An index equal to ListCount() appends, but an empty list takes no insertion at all, not even at
// 0; its first item must come through AddItem.
void IconListModel::InsertItem(int index, std::u16string text, std::int16_t icon,
                               std::int16_t iconSelected) {
    if (m_items.empty() || index > ListCount())
        throw IconListError(kErrInvalidArrayIndex);
    if (index < 0)
        throw IconListError(kErrSubscriptOutOfRange);
    if (ListCount() >= kMaxListCount)
        throw IconListError(kErrOverflow);
    m_items.insert(m_items.begin() + index, {std::move(text), icon, iconSelected});
    m_selected.insert(m_selected.begin() + index, 0);
    UpdateScrollBar();
    // Keeps the view still while the current index moves along with its item. AssignListIndex uses
    // the flag up; if it is not called here, the flag waits for the next assignment.
    m_autoScroll = false;
    if (m_listIndex >= 0 && m_listIndex >= index)
        AssignListIndex(m_listIndex + 1);
    m_view->RedrawVisible();
    m_view->ItemsChanged();
}

// A missing text or a negative icon number means keep the old value, so an icon cannot be set to a
// negative number here; SetItemIcon can do that.
void IconListModel::ModifyItem(int index, std::optional<std::u16string> text, std::int16_t icon,
                               std::int16_t iconSelected) {
    CheckItemIndex(index);
    IconListItem& item = m_items[static_cast<size_t>(index)];
    if (text)
        item.Text = std::move(*text);
    if (icon >= 0)
        item.Icon = icon;
    if (iconSelected >= 0)
        item.IconSelected = iconSelected;
    RepaintItem(index);
    if (text)
        m_view->ItemTextChanged(index);
}

void IconListModel::RemoveItem(int index) {
    // Removing past the end or from an empty list is quietly ignored, unlike in the other item
    // calls; only a negative index on a filled list throws.
    if (m_items.empty() || index > ListCount() - 1)
        return;
    if (index < 0)
        throw IconListError(kErrSubscriptOutOfRange);
    m_items.erase(m_items.begin() + index);
    m_selected.erase(m_selected.begin() + index);
    UpdateScrollBar();
    // The assignment below (if any) consumes this, so the current item does
    // not jump into view; without one, the next assignment skips scrolling.
    m_autoScroll = false;
    // An item removed above the current one shifts it up by one, so the index follows. Removing
    // the current item itself leaves none current.
    if (index < m_listIndex)
        AssignListIndex(m_listIndex - 1);
    else if (index == m_listIndex)
        AssignListIndex(-1);
    // Fewer items than rows leaves a row at the bottom that no item paints over any more.
    if (ListCount() < m_visibleRows)
        m_view->ClearSurface(false);
    m_view->RedrawVisible();
    m_view->ItemsChanged();
}

// Collects typed characters into a prefix and makes the first item that begins with it current. A
// pause longer than kTypeAheadPauseMs starts a new prefix; the unsigned difference stays right
// when the tick counter wraps. Control characters are ignored.
void IconListModel::TypeAhead(std::u16string_view character, std::uint32_t tick) {
    if (m_items.empty() || character.empty() || character.front() < u' ')
        return;
    if (!m_typed.empty() && tick - m_typedTick > kTypeAheadPauseMs)
        m_typed.clear();
    // A space cannot start a prefix, since KeyDown already treats it as a click or toggle; inside
    // a prefix it counts as text.
    if (character == u" " && m_typed.empty())
        return;
    m_typedTick = tick;
    const bool firstCharacter = m_typed.empty();
    if (firstCharacter)
        m_typedFirst = character;
    m_typed += character;
    const std::u16string typed = m_view->LowerCase(m_typed);
    // Looks at each item once, starting at `from` and wrapping round the end. A start equal to the
    // item count wraps to 0, so callers may pass the current index + 1 unchecked.
    auto find = [this](std::u16string_view prefix, int from) {
        const int n = ListCount();
        for (int k = 0; k < n; ++k) {
            const int i = (from + k) % n;
            if (m_view->LowerCase(Item(i).Text).starts_with(prefix))
                return i;
        }
        return -1;
    };
    // A first letter moves on from the current item; a longer text keeps
    // the current item while it still begins with it.
    int found = find(typed, firstCharacter ? m_listIndex + 1 : std::max(m_listIndex, 0));
    // The same letter again and again steps through the items it begins.
    auto onlyFirstRepeated = [this] {
        const std::size_t n = m_typedFirst.size();
        for (std::size_t i = 0; i < m_typed.size(); i += n)
            if (m_typed.compare(i, n, m_typedFirst) != 0)
                return false;
        return true;
    };
    // Typing "a" twice gives "aa". If no item begins with that, the search falls back to "a" from
    // the item after the current one, so each further "a" steps on.
    if (found < 0 && onlyFirstRepeated())
        found = find(m_view->LowerCase(m_typedFirst), m_listIndex + 1);
    if (found >= 0)
        AssignListIndex(found);
}

// A start past the last item finds nothing and returns -1. An empty search string matches the item
// at startIndex.
int IconListModel::FindFirst(std::u16string_view findString, int startIndex, bool startWith) const {
    if (m_items.empty())
        throw IconListError(kErrInvalidArrayIndex);
    if (startIndex < 0)
        throw IconListError(kErrSubscriptOutOfRange);
    const std::u16string needle = m_view->LowerCase(findString);
    for (int i = startIndex; i < ListCount(); ++i) {
        const std::u16string text = m_view->LowerCase(m_items[static_cast<size_t>(i)].Text);
        if (startWith ? text.starts_with(needle) : text.find(needle) != std::u16string::npos)
            return i;
    }
    return -1;
}

void IconListModel::Clear() {
    // An editor left open over an emptied list would store its text into an
    // item that no longer exists.
    CloseEditor();
    m_view->HideScrollBar();
    // Runs while the items are still there, so a redraw or a Scroll handler set off by it finds a
    // consistent list.
    SetScrollPosition(0);
    m_view->ClearSurface(true);
    m_items.clear();
    m_selected.clear();
    m_lastIndex = -1;
    m_listIndex = -1;
    m_view->ItemsChanged();
}

// Sorts by text in code unit order, so "Zebra" comes before "apple", unlike the searches, which go
// through LowerCase. The selection flags do not travel with the items; the selection and the
// current item are therefore dropped at the end.
void IconListModel::Order() {
    const int n = ListCount();
    if (n < 2)
        return;
    if (m_selectMode == 0 && m_listIndex >= 0)
        Flag(m_listIndex) = 0;

    // Shell sort, gaps 1, 4, 13, 40, ... Not stable: callers rely only on
    // the order of different texts.
    const bool descending = m_orderType == 1;
    // Grows h past n, and each pass then divides by 3. Ten items give 13, so the passes use gaps 4
    // and 1; the last gap must be 1 for the order to be complete.
    int h = 1;
    while (h <= n)
        h = 3 * h + 1;
    do {
        h /= 3;
        for (int i = h; i < n; ++i) {
            // Lifts one item out, shifts larger ones (smaller or equal ones when descending) up by
            // h, and puts it into the gap left over.
            IconListItem taken = std::move(m_items[static_cast<size_t>(i)]);
            int j = i;
            while (j >= h) {
                // std::u16string compares by UTF-16 code units.
                const std::u16string& other = m_items[static_cast<size_t>(j - h)].Text;
                const bool moveUp = descending ? other <= taken.Text : other > taken.Text;
                if (!moveUp)
                    break;
                m_items[static_cast<size_t>(j)] = std::move(m_items[static_cast<size_t>(j - h)]);
                j -= h;
            }
            m_items[static_cast<size_t>(j)] = std::move(taken);
        }
    } while (h > 1);

    AssignListIndex(-1);
    SetScrollPosition(0);
    std::fill(m_selected.begin(), m_selected.end(), 0);
    m_view->RedrawVisible();
    m_view->ItemsChanged();
}

// ------------------------------------------------------- list properties

void IconListModel::SetListIndex(int index) {
    if (index > ListCount() - 1 || index < -1)
        throw IconListError(kErrInvalidPropertyValue);
    AssignListIndex(index);
}

// Does no range check: callers pass a valid index, or -1 for none. It raises ListIndexChange even
// when the index stays the same.
void IconListModel::AssignListIndex(int index) {
    // Comes before the index changes, since EndEdit stores the editor's text into whatever item is
    // current.
    CloseEditor();
    if (index >= 0 && !m_items.empty()) {
        m_listIndex = index;
    } else {
        m_listIndex = -1;
        m_lastRowY = -1;
    }
    // Single selection keeps just the current item's flag set. The old flag is cleared first
    // because old and new may be the same item, which must end up selected.
    if (m_selectMode == 0) {
        // The last current item may have gone with a removal.
        if (m_lastIndex >= 0 && m_lastIndex < ListCount())
            Flag(m_lastIndex) = 0;
        if (m_listIndex >= 0)
            Flag(m_listIndex) = 1;
    }
    // The index may be -1, or past the end after a removal, so DrawItem has to cope with both.
    m_view->DrawItem(m_lastIndex);
    m_lastIndex = m_listIndex;
    m_view->DrawItem(m_listIndex);
    m_view->DrawFocus(m_listIndex);
    if (m_autoScroll) {
        // Scrolls just far enough to show the item. With five visible rows and top index 0, item 7
        // sets the top to 7 - 5 + 1 = 3.
        if (m_listIndex >= 0 && m_listIndex < m_topIndex)
            SetScrollPosition(m_listIndex);
        else if (m_listIndex > m_topIndex + m_visibleRows - 1)
            SetScrollPosition(m_listIndex - m_visibleRows + 1);
    } else {
        // The skip holds for one assignment only.
        m_autoScroll = true;
    }
    m_view->CurrentItemChanged(m_listIndex);
    m_events->ListIndexChange();
}

void IconListModel::SetTopIndex(int index) {
    // With ten items and four visible rows, 0 to 6 are accepted.
    if (index > ListCount() - m_visibleRows || index < 0)
        throw IconListError(kErrInvalidPropertyValue);
    SetScrollPosition(index);
    m_events->TopIndexChange();
}

int IconListModel::SelectedCount() const {
    // Counts the value 1 exactly, so flags must be stored as 0 or 1 and nothing else.
    return static_cast<int>(std::count(m_selected.begin(), m_selected.end(), 1));
}

// ------------------------------------------------------- item properties

const std::u16string& IconListModel::ItemText(int index) const {
    CheckItemIndex(index);
    return Item(index).Text;
}

void IconListModel::SetItemText(int index, std::u16string text) {
    CheckItemIndex(index);
    m_items[static_cast<size_t>(index)].Text = std::move(text);
    RepaintItem(index);
    m_view->ItemTextChanged(index);
}

std::int16_t IconListModel::ItemIcon(int index) const {
    CheckItemIndex(index);
    return Item(index).Icon;
}

void IconListModel::SetItemIcon(int index, std::int16_t icon) {
    CheckItemIndex(index);
    m_items[static_cast<size_t>(index)].Icon = icon;
    RepaintItem(index);
}

std::int16_t IconListModel::ItemIconSelected(int index) const {
    CheckItemIndex(index);
    return Item(index).IconSelected;
}

void IconListModel::SetItemIconSelected(int index, std::int16_t icon) {
    CheckItemIndex(index);
    m_items[static_cast<size_t>(index)].IconSelected = icon;
    RepaintItem(index);
}

bool IconListModel::ItemSelected(int index) const {
    CheckItemIndex(index);
    return IsSelected(index);
}

// In mode 0, passing false does nothing: the current item cannot be deselected this way.
void IconListModel::SetItemSelected(int index, bool selected) {
    CheckItemIndex(index);
    if (m_selectMode == 0) {
        // In single selection the flag follows the current item.
        if (selected)
            AssignListIndex(index);
        return;
    }
    Flag(index) = selected ? 1 : 0;
    RepaintItem(index);
}

// ------------------------------------------------------------ properties

void IconListModel::SetSelectMode(int mode) {
    m_selectMode = mode;
    // Going back to single selection reduces any set of selected items to the current one.
    if (mode == 0 && m_listIndex >= 0) {
        std::fill(m_selected.begin(), m_selected.end(), 0);
        Flag(m_listIndex) = 1;
        RepaintItem(m_listIndex);
    }
    UpdateScrollBar();
    m_view->RedrawVisible();
}

void IconListModel::SetHoverSelection(bool hover) {
    m_hoverSelection = hover;
    m_view->DrawItem(m_listIndex);
    m_view->DrawFocus(m_listIndex);
}

// Stores the values without redrawing or adjusting flags, which SetSelectMode and
// SetHoverSelection do.
void IconListModel::LoadProperties(int selectMode, bool hoverSelection, int orderType) {
    m_selectMode = selectMode;
    m_hoverSelection = hoverSelection;
    m_orderType = orderType;
}

// ----------------------------------------------------------------- focus

void IconListModel::GotFocus() {
    m_hasFocus = true;
    m_view->DrawFocus(m_listIndex);
}

void IconListModel::LostFocus() {
    m_hasFocus = false;
    m_view->DrawItem(m_listIndex);
}

// ------------------------------------------------------------- scrolling

int IconListModel::ScrollMax() const {
    return std::max(ListCount() - m_visibleRows, 0);
}

// Out-of-range positions are clamped, not refused. The top index is set before the bar is told and
// before the change is handled.
void IconListModel::SetScrollPosition(int position) {
    position = std::clamp(position, 0, ScrollMax());
    m_topIndex = position;
    m_view->SetScrollBarPosition(position);
    OnScrollPositionChanged();
}

void IconListModel::OnScrollPositionChanged() {
    // m_lastTop remembers the last position handled, so setting the same position again causes no
    // redraw and no events.
    if (m_topIndex == m_lastTop)
        return;
    m_lastTop = m_topIndex;
    m_lastRowY = -1;
    CloseEditor();
    m_view->RedrawVisible();
    m_events->Scroll();
    m_events->TopIndexChange();
}

void IconListModel::ScrollBarChanged(int position) {
    SetScrollPosition(position);
}

void IconListModel::ScrollBarTracked(int position) {
    SetScrollPosition(position);
    m_events->Scroll();
}

void IconListModel::UpdateScrollBar() {
    m_view->UpdateScrollBar();
    // After a removal the old top may be too far down: ten items, four rows and top 6 become nine
    // items, and the top moves to 5.
    if (m_topIndex > ScrollMax())
        SetScrollPosition(ScrollMax());
}

// -------------------------------------------------------------- keyboard

void IconListModel::KeyDown(int keyCode, int shift) {
    const int count = ListCount();
    if (count != 0 && m_listIndex != -1) {
        switch (keyCode) {
        case kKeyUp:
            if (m_listIndex > 0)
                AssignListIndex(m_listIndex - 1);
            break;
        case kKeyDown:
            if (m_listIndex < count - 1)
                AssignListIndex(m_listIndex + 1);
            break;
        case kKeyPageUp:
            AssignListIndex(m_listIndex > m_visibleRows ? m_listIndex - m_visibleRows : 0);
            break;
        case kKeyPageDown:
            // With 20 items and five rows, index 13 goes to 18, while 14 and above go straight to
            // 19.
            AssignListIndex(m_listIndex < count - m_visibleRows - 1 ? m_listIndex + m_visibleRows
                                                                    : count - 1);
            break;
        case kKeyHome:
            AssignListIndex(0);
            break;
        case kKeyEnd:
            AssignListIndex(count - 1);
            break;
        case kKeySpace:
            // In single selection a space leaves the flag alone and only raises Click.
            if (m_selectMode != 0) {
                char& flag = Flag(m_listIndex);
                flag = flag ? 0 : 1;
                m_view->DrawItem(m_listIndex);
                m_view->DrawFocus(m_listIndex);
            }
            m_events->Click();
            break;
        default:
            break;
        }
    }
    m_events->KeyDown(keyCode, shift);
}

// --------------------------------------------------------------- pointer

int IconListModel::RowOf(int y) const {
    // Integer division truncates towards zero, so y = -1 lies in row 0.
    return y / m_rowHeight;
}

void IconListModel::MouseDown(int button, int shift, int x, int y) {
    if (button != kButtonRight) {
        // Rounds downwards, unlike RowOf: with rows of 20 pixels, y = -1 is row -1 and y = -21 is
        // row -2.
        const int row = y >= 0 ? y / m_rowHeight : -((-y + m_rowHeight - 1) / m_rowHeight);
        const int i = row + m_topIndex;
        if (i >= 0 && i < ListCount()) {
            char& flag = Flag(i);
            if (m_selectMode == 0) {
                flag = 1;
            } else if (m_selectMode == 1) {
                flag = flag ? 0 : 1;
                // Remembers whether the press selected or deselected, so that a drag gives the
                // rows it crosses the same state.
                m_dragState = flag != 0;
            }
            m_lastRowY = y;
            AssignListIndex(i);
        }
        // Set even when no item was hit, so a drag that starts on empty space can still scroll.
        m_buttonDown = true;
    }
    m_events->MouseDown(button, shift, x, y);
}

// Outside the surface a held button scrolls; inside it, crossing into another row makes that row's
// item current, if a button is down or hover selection is on.
void IconListModel::MouseMove(int button, int shift, int x, int y, std::uint32_t tick) {
    m_pointerY = y;
    if (y < 0 || y > m_clientHeight) {
        if (m_buttonDown) {
            // A new run for the new distance; its first step is immediate.
            m_autoDirection = y < 0 ? -1 : 1;
            m_autoInterval = AutoScrollInterval(y, m_clientHeight);
            m_autoLastStep = tick;
            AutoScrollStep();
        }
    } else if (RowOf(y) != RowOf(m_lastRowY) && (m_hoverSelection || button != 0)) {
        const int i = RowOf(y) + m_topIndex;
        if (i >= 0 && i < ListCount()) {
            Flag(i) = m_dragState ? 1 : 0;
            AssignListIndex(i);
            // Stored after the assignment, because a scroll during it resets m_lastRowY to -1.
            m_lastRowY = y;
        }
    }
    m_events->MouseMove(button, shift, x, y);
}

void IconListModel::MouseUp(int button, int shift, int x, int y) {
    m_buttonDown = false;
    m_autoDirection = 0;
    // Back to selecting, the state used when hovering moves without a press.
    m_dragState = true;
    m_events->MouseUp(button, shift, x, y);
}

void IconListModel::Click() {
    if (m_listIndex >= 0)
        m_events->Click();
}

void IconListModel::DblClick() {
    if (m_listIndex >= 0)
        m_events->DblClick();
}

// Milliseconds between steps, shorter the farther the pointer is outside. With a client height of
// 200, y = -5 and y = 206 both give 400; the floor of 40 is reached at y = -23.
int IconListModel::AutoScrollInterval(int pointerY, int clientHeight) {
    const int interval =
        pointerY < 0 ? 500 + 20 * pointerY : 500 - 20 * (pointerY - clientHeight - 1);
    return std::max(interval, 40);
}

// Meant to be called repeatedly with the current tick. The run ends by itself once the button is
// up or the pointer is back inside.
void IconListModel::AutoScrollTick(std::uint32_t tick) {
    if (m_autoDirection == 0)
        return;
    const bool outside = m_autoDirection < 0 ? m_pointerY < 0 : m_pointerY > m_clientHeight - 1;
    if (!m_buttonDown || !outside) {
        m_autoDirection = 0;
        return;
    }
    // Unsigned arithmetic survives the tick counter's wrap.
    if (tick - m_autoLastStep > static_cast<std::uint32_t>(m_autoInterval)) {
        m_autoLastStep = tick;
        AutoScrollStep();
    }
}

void IconListModel::AutoScrollStep() {
    const int next = m_listIndex + m_autoDirection;
    // Tested before `next` is used, so Flag never gets an index off either end. With no current
    // item, a downward step starts at item 0.
    if (m_autoDirection < 0 ? m_listIndex <= 0 : m_listIndex >= ListCount() - 1)
        return;
    if (m_selectMode == 1)
        Flag(next) = m_dragState ? 1 : 0;
    AssignListIndex(next);
}

// --------------------------------------------------------------- editing

void IconListModel::StartEdit() {
    if (m_listIndex < 0)
        return;
    const int row = m_listIndex - m_topIndex;
    if (row < 0 || row > m_visibleRows - 1)
        throw IconListError(kErrSubscriptOutOfRange);
    m_editing = true;
    m_view->ShowEditor(m_listIndex, row);
}

// The text is read before CloseEditor hides the editor. With `modify` false it is dropped.
void IconListModel::EndEdit(bool modify) {
    if (modify) {
        if (m_listIndex < 0)
            throw IconListError(kErrSubscriptOutOfRange);
        // The row is repainted when the editor uncovers it.
        m_items[static_cast<size_t>(m_listIndex)].Text = m_view->EditorText();
        m_view->ItemTextChanged(m_listIndex);
    }
    CloseEditor();
}

void IconListModel::CloseEditor() {
    if (!m_editing)
        return;
    // Cleared before the editor is hidden, so a nested call made while hiding returns at once.
    m_editing = false;
    m_view->HideEditor();
}

} // namespace controls
