/*
 * Answers accessibility queries by reading the live list on each call; no item data is kept here.
 * Every COM entry point checks Connected() before it touches m_list. ItemOf turns an incoming
 * child id into an item index, and indexes go back out as index + 1 through SetChild. Name,
 * description, state and place of the list itself come from base::AccessibleObject, while those of
 * items come from the list and its model. Calls that change something go through the list's
 * setters or a message posted to its window.
 */
#include "controls/iconlist/IconListAccessible.h"

#include "controls/iconlist/IconList.h"

namespace controls {

namespace {

// A client may hold on to a COM object longer than the window lives, so this is returned before
// m_list is used.
constexpr HRESULT kGone = CO_E_OBJNOTCONNECTED;

// Also carries role and state numbers, which travel as VT_I4 just like child ids. The variant is
// overwritten without being cleared, so it must not own anything.
void SetChild(VARIANT* v, long id) {
    v->vt = VT_I4;
    v->lVal = id;
}

} // namespace

IconListAccessible::IconListAccessible(IconList& list)
    : base::AccessibleObject(list.Hwnd()), m_list(list) {}

// With three items, ids 1 to 3 give 0 to 2. Id 0 (the list) and id 4 both give -1, so callers that
// must tell them apart also test for CHILDID_SELF.
int IconListAccessible::ItemOf(const VARIANT& child) const {
    const long id = base::ChildId(child);
    return id >= 1 && id <= m_list.ListCount() ? static_cast<int>(id - 1) : -1;
}

bool IconListAccessible::Valid(const VARIANT& child) const {
    return base::ChildId(child) == CHILDID_SELF || ItemOf(child) >= 0;
}

HRESULT IconListAccessible::get_accChildCount(long* count) {
    if (!Connected())
        return kGone;
    if (!count)
        return E_POINTER;
    *count = m_list.ListCount();
    return S_OK;
}

// S_FALSE with a null object tells the client to keep asking this object, passing the child id.
// The list's own id is refused, since it names no child.
HRESULT IconListAccessible::get_accChild(VARIANT child, IDispatch** out) {
    if (!Connected())
        return kGone;
    if (!out)
        return E_POINTER;
    *out = nullptr;
    // Items are simple elements of the list, not objects of their own.
    return ItemOf(child) >= 0 ? S_FALSE : E_INVALIDARG;
}

HRESULT IconListAccessible::get_accName(VARIANT child, BSTR* name) {
    if (!Connected())
        return kGone;
    if (base::ChildId(child) == CHILDID_SELF)
        return AccessibleObject::get_accName(child, name);
    if (!name)
        return E_POINTER;
    *name = nullptr;
    const int item = ItemOf(child);
    if (item < 0)
        return E_INVALIDARG;
    *name = base::ToBstr(std::u16string_view(m_list.m_model.Item(item).Text));
    return *name ? S_OK : S_FALSE;
}

HRESULT IconListAccessible::get_accDescription(VARIANT child, BSTR* description) {
    if (!Connected())
        return kGone;
    if (base::ChildId(child) == CHILDID_SELF)
        return AccessibleObject::get_accDescription(child, description);
    // The out string is set to null ahead of the host's code, so a failure there leaves nothing
    // stale in it.
    if (!description)
        return E_POINTER;
    *description = nullptr;
    const int item = ItemOf(child);
    if (item < 0)
        return E_INVALIDARG;
    if (!m_list.m_itemAccess.describe)
        return S_FALSE;
    // The host's text is made by the host's code, which may fail.
    return base::AnswerGuarded([&]() -> HRESULT {
        *description = base::ToBstr(std::string_view(m_list.m_itemAccess.describe(item)));
        return *description ? S_OK : S_FALSE;
    });
}

HRESULT IconListAccessible::get_accRole(VARIANT child, VARIANT* role) {
    if (!Connected())
        return kGone;
    if (!role)
        return E_POINTER;
    if (!Valid(child))
        return E_INVALIDARG;
    SetChild(role, base::ChildId(child) == CHILDID_SELF ? ROLE_SYSTEM_LIST : ROLE_SYSTEM_LISTITEM);
    return S_OK;
}

HRESULT IconListAccessible::get_accState(VARIANT child, VARIANT* state) {
    if (!Connected())
        return kGone;
    if (!state)
        return E_POINTER;
    if (base::ChildId(child) == CHILDID_SELF)
        return AccessibleObject::get_accState(child, state);
    const int item = ItemOf(child);
    if (item < 0)
        return E_INVALIDARG;
    long s = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
    if (m_list.m_model.IsSelected(item))
        s |= STATE_SYSTEM_SELECTED;
    // GetFocus sees only the calling thread's focus, so this relies on being called on the
    // window's thread.
    if (item == m_list.ListIndex() && GetFocus() == Hwnd())
        s |= STATE_SYSTEM_FOCUSED;
    // With TopIndex 5 and four visible rows, items 5 to 8 are in view; 4 and 9 are reported as off
    // screen.
    const int top = m_list.TopIndex();
    if (item < top || item > top + m_list.VisibleRows() - 1)
        s |= STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN;
    SetChild(state, s);
    return S_OK;
}

HRESULT IconListAccessible::get_accFocus(VARIANT* focus) {
    if (!Connected())
        return kGone;
    if (!focus)
        return E_POINTER;
    // Leaves VT_EMPTY as the answer when the focus is in another window.
    VariantInit(focus);
    if (GetFocus() != Hwnd())
        return S_FALSE;
    const int current = m_list.ListIndex();
    // With the focus in the window but no current item, the list itself is reported.
    SetChild(focus, current >= 0 ? current + 1 : CHILDID_SELF);
    return S_OK;
}

HRESULT IconListAccessible::get_accSelection(VARIANT* selection) {
    if (!Connected())
        return kGone;
    if (!selection)
        return E_POINTER;
    VariantInit(selection);
    // The first selected item (the list the program shows selects one).
    for (int i = 0; i < m_list.ListCount(); ++i)
        if (m_list.m_model.IsSelected(i)) {
            SetChild(selection, i + 1);
            return S_OK;
        }
    return S_FALSE;
}

HRESULT IconListAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
    if (!Connected())
        return kGone;
    if (!action)
        return E_POINTER;
    *action = nullptr;
    if (ItemOf(child) < 0)
        return base::ChildId(child) == CHILDID_SELF ? S_FALSE : E_INVALIDARG;
    *action = base::ToBstr(std::string_view(m_list.m_itemAccess.actionName));
    return *action ? S_OK : S_FALSE;
}

// Flags are applied in a fixed order: focus, then current item, then the item's own flag. Flags
// not tested here are ignored and still give S_OK; the list itself cannot be selected.
HRESULT IconListAccessible::accSelect(long flags, VARIANT child) {
    if (!Connected())
        return kGone;
    const int item = ItemOf(child);
    if (item < 0)
        return E_INVALIDARG;
    // Selecting tells the host, whose handlers may fail.
    return base::AnswerGuarded([&]() -> HRESULT {
        if (flags & SELFLAG_TAKEFOCUS)
            SetFocus(Hwnd());
        if (flags & SELFLAG_TAKESELECTION)
            m_list.SetListIndex(item);
        // In mode 0 the selection follows the current item, so add and remove are skipped. If both
        // are given, add wins.
        if (m_list.SelectMode() != 0 && (flags & (SELFLAG_ADDSELECTION | SELFLAG_REMOVESELECTION)))
            m_list.SetItemSelected(item, (flags & SELFLAG_ADDSELECTION) != 0);
        return S_OK;
    });
}

HRESULT IconListAccessible::accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) {
    if (!Connected())
        return kGone;
    if (base::ChildId(child) == CHILDID_SELF)
        return AccessibleObject::accLocation(left, top, width, height, child);
    if (!left || !top || !width || !height)
        return E_POINTER;
    const int item = ItemOf(child);
    if (item < 0)
        return E_INVALIDARG;
    // The row's place on the surface, also when it is scrolled out of view.
    RECT surface{};
    // A client rectangle starts at 0, so surface.right is its width.
    GetClientRect(m_list.SurfaceHwnd(), &surface);
    const int rowHeight = m_list.RowHeight();
    // With TopIndex 5 and rows of 20 pixels, item 3 starts at -40, above the surface.
    POINT origin{0, (item - m_list.TopIndex()) * rowHeight};
    ClientToScreen(m_list.SurfaceHwnd(), &origin);
    *left = origin.x;
    *top = origin.y;
    *width = surface.right;
    *height = rowHeight;
    return S_OK;
}

// Works on child ids, not indexes, with 0 meaning that there is nowhere to go. Among three items,
// next from 3 and previous from 1 both end at 0 and return S_FALSE; so do directions not handled
// for an item, such as left and right.
HRESULT IconListAccessible::accNavigate(long direction, VARIANT start, VARIANT* end) {
    if (!Connected())
        return kGone;
    if (!end)
        return E_POINTER;
    VariantInit(end);
    const long from = base::ChildId(start);
    const long count = m_list.ListCount();
    long to = 0;
    if (from == CHILDID_SELF) {
        if (direction == NAVDIR_FIRSTCHILD)
            to = count > 0 ? 1 : 0;
        else if (direction == NAVDIR_LASTCHILD)
            to = count;
        else
            return AccessibleObject::accNavigate(direction, start, end);
    } else if (ItemOf(start) < 0) {
        return E_INVALIDARG;
    } else if (direction == NAVDIR_NEXT || direction == NAVDIR_DOWN) {
        to = from < count ? from + 1 : 0;
    } else if (direction == NAVDIR_PREVIOUS || direction == NAVDIR_UP) {
        to = from - 1;
    }
    if (to <= 0)
        return S_FALSE;
    SetChild(end, to);
    return S_OK;
}

HRESULT IconListAccessible::accHitTest(long x, long y, VARIANT* child) {
    if (!Connected())
        return kGone;
    if (!child)
        return E_POINTER;
    VariantInit(child);
    RECT window{};
    GetWindowRect(Hwnd(), &window);
    // Right and bottom are exclusive, as in any window rectangle.
    if (x < window.left || x >= window.right || y < window.top || y >= window.bottom)
        return S_FALSE;
    POINT pt{x, y};
    ScreenToClient(m_list.SurfaceHwnd(), &pt);
    RECT surface{};
    GetClientRect(m_list.SurfaceHwnd(), &surface);
    const int rowHeight = m_list.RowHeight();
    // PtInRect keeps pt.y from being negative, and the height test prevents a division by zero.
    // With TopIndex 5 and rows of 20 pixels, y = 45 gives item 7, child id 8.
    if (PtInRect(&surface, pt) && rowHeight > 0) {
        const int item = m_list.TopIndex() + pt.y / rowHeight;
        if (item < m_list.ListCount()) {
            SetChild(child, item + 1);
            return S_OK;
        }
    }
    // Inside the window but on no item, for example on the frame or below the last row, the list
    // itself is hit.
    SetChild(child, CHILDID_SELF);
    return S_OK;
}

HRESULT IconListAccessible::accDoDefaultAction(VARIANT child) {
    if (!Connected())
        return kGone;
    const int item = ItemOf(child);
    if (item < 0)
        return base::ChildId(child) == CHILDID_SELF ? DISP_E_MEMBERNOTFOUND : E_INVALIDARG;
    if (!m_list.m_itemAccess.action)
        return DISP_E_MEMBERNOTFOUND;
    // Posting returns at once, so the client does not wait while the action runs. S_OK therefore
    // means queued, not done. The message carries the child id, not the index.
    return PostMessageW(Hwnd(), base::DefaultActionMessage(), static_cast<WPARAM>(item + 1), 0)
               ? S_OK
               : E_FAIL;
}

} // namespace controls
