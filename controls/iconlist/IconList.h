// IconList: an owner-drawn, scrollable list of items, each a text with an
// icon from an image list, for any host window. The host creates it as a
// child window, fills it, and hears about selection, keys and the mouse
// through IconListEvents. Failing calls throw IconListError (numbers 9, 380,
// 381, and 6 for a list that would exceed 32767 items) before anything
// changes.
//
// The control is three child windows of its own: the drawing surface that
// shows the rows and takes the mouse, a vertical scroll bar whose position
// is TopIndex, and a borderless edit box for editing an item's text in
// place. Texts cross this interface as UTF-8.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/Accessible.h"
#include "base/Handles.h"
#include "base/PropertyBag.h"
#include "base/Window.h"
#include "base/WindowSubclass.h"
#include "controls/iconlist/IconListAccessible.h"
#include "controls/iconlist/IconListCodes.h"
#include "controls/iconlist/IconListError.h"
#include "controls/iconlist/IconListEvents.h"
#include "controls/iconlist/IconListGeometry.h"
#include "controls/iconlist/IconListModel.h"
#include "controls/iconlist/IconListProperties.h"

namespace controls {

// The MousePointer numbers hosts set most.
inline constexpr std::int16_t kPointerDefault = static_cast<std::int16_t>(PointerShape::Default);
inline constexpr std::int16_t kPointerCustom = static_cast<std::int16_t>(PointerShape::Custom);

class IconList : public base::Window, private IconListView {
  public:
    static constexpr char kClassName[] = "StashwickIconList";
    static constexpr char kSurfaceClassName[] = "StashwickIconListSurface";

    IconList();
    ~IconList() override;

    // Creates the control as child `id` of `parent` at `rect` (pixels of the
    // parent's client area). `stored` holds the host's stored properties;
    // without it the control starts as a newly placed one, in the host's
    // font. The control's height snaps to whole rows.
    bool Create(HWND parent, const RECT& rect, int id, const base::PropertyBag* stored = nullptr);
    // Null stops the events.
    void SetEvents(IconListEvents* events);

    // What assistive technology is told of the items beyond their texts:
    // a description of item n (UTF-8), and the name and deed of the default
    // action, which makes the item current and then runs `action`.
    struct ItemAccessibility {
        std::function<std::string(int)> describe;
        std::string actionName;
        std::function<void(int)> action;
    };
    void SetItemAccessibility(ItemAccessibility access) { m_itemAccess = std::move(access); }
    // Moves and sizes the control (pixels of the parent's client area).
    void Move(int x, int y, int width, int height);

    // Methods.
    // The host keeps the image list alive while it is attached. Icon n is
    // image n - 1 of the list.
    void SetImageList(HIMAGELIST imageList);
    void AddItem(std::string_view text, std::int16_t icon = 0, std::int16_t iconSelected = 0);
    void InsertItem(int index, std::string_view text, std::int16_t icon = 0,
                    std::int16_t iconSelected = 0);
    // No text keeps the item's text; an icon below 0 keeps that icon.
    void ModifyItem(int index, std::optional<std::string> text = std::nullopt,
                    std::int16_t icon = -1, std::int16_t iconSelected = -1);
    void RemoveItem(int index);
    // Case-insensitive search from `startIndex`; -1 when nothing matches.
    int FindFirst(std::string_view findString, int startIndex = 0, bool startWith = false) const;
    void Clear();
    // Sorts by text (ordinal, case-sensitive); OrderType 1 sorts descending.
    void Order();
    void StartEdit();
    void EndEdit(bool modify = false);
    // Gives the control the input focus.
    void SetFocus();
    // Repaints the whole control now.
    void Refresh();
    // While held, changes are not drawn at once: letting go paints the whole
    // control once, when the messages waiting have run. Unlike WM_SETREDRAW,
    // holding costs no call to the system (it would hide the window and
    // validate it at every hold).
    void HoldDrawing(bool hold);

    // Run-time properties.
    int ListCount() const { return m_model.ListCount(); }
    int ListIndex() const { return m_model.ListIndex(); }
    void SetListIndex(int index) { m_model.SetListIndex(index); }
    int TopIndex() const { return m_model.TopIndex(); }
    void SetTopIndex(int index) { m_model.SetTopIndex(index); }
    int SelectedCount() const { return m_model.SelectedCount(); }
    std::string ItemText(int index) const;
    void SetItemText(int index, std::string_view text);
    std::int16_t ItemIcon(int index) const { return m_model.ItemIcon(index); }
    void SetItemIcon(int index, std::int16_t icon) { m_model.SetItemIcon(index, icon); }
    std::int16_t ItemIconSelected(int index) const { return m_model.ItemIconSelected(index); }
    void SetItemIconSelected(int index, std::int16_t icon) {
        m_model.SetItemIconSelected(index, icon);
    }
    bool ItemSelected(int index) const { return m_model.ItemSelected(index); }
    void SetItemSelected(int index, bool selected) { m_model.SetItemSelected(index, selected); }

    // Stored appearance properties.
    std::int16_t Appearance() const { return m_props.Appearance; }
    void SetAppearance(std::int16_t value);
    std::int16_t BorderStyle() const { return m_props.BorderStyle; }
    void SetBorderStyle(std::int16_t value);
    bool Enabled() const { return m_props.Enabled; }
    void SetEnabled(bool value);
    std::int16_t ScrollBarWidth() const { return m_props.ScrollBarWidth; }
    void SetScrollBarWidth(std::int16_t value);
    const base::FontSpec& Font() const { return m_props.Font; }
    void SetFont(const base::FontSpec& font);
    std::uint32_t FontNormal() const { return m_props.FontNormal; }
    void SetFontNormal(std::uint32_t colour);
    std::uint32_t FontSelected() const { return m_props.FontSelected; }
    void SetFontSelected(std::uint32_t colour);
    std::uint32_t BackNormal() const { return m_props.BackNormal; }
    void SetBackNormal(std::uint32_t colour);
    std::uint32_t BackSelected() const { return m_props.BackSelected; }
    void SetBackSelected(std::uint32_t colour);
    std::uint32_t BackSelectedG1() const { return m_props.BackSelectedG1; }
    void SetBackSelectedG1(std::uint32_t colour);
    std::uint32_t BackSelectedG2() const { return m_props.BackSelectedG2; }
    void SetBackSelectedG2(std::uint32_t colour);
    std::uint32_t BoxBorder() const { return m_props.BoxBorder; }
    void SetBoxBorder(std::uint32_t colour);
    std::int16_t BoxOffset() const { return m_props.BoxOffset; }
    void SetBoxOffset(std::int16_t value);
    std::int16_t BoxRadius() const { return m_props.BoxRadius; }
    void SetBoxRadius(std::int16_t value);
    std::int32_t Alignment() const { return m_props.Alignment; }
    void SetAlignment(std::int32_t value);
    // Whether the current row shows the focus mark (not the input focus,
    // which SetFocus() gives).
    bool Focus() const { return m_props.Focus; }
    void SetFocus(bool drawFocusMark);
    bool HoverSelection() const { return m_model.HoverSelection(); }
    // True while the control handles the user's keys, mouse or scrolling:
    // a change of the current item then is the user's own choice, which a
    // host may answer by bringing its window forward. Changes the host makes
    // by calling the control's methods come with this false.
    bool HandlingInput() const { return m_inputDepth > 0; }
    void SetHoverSelection(bool value) { m_model.SetHoverSelection(value); }
    bool WordWrap() const { return m_props.WordWrap; }
    void SetWordWrap(bool value);
    std::int16_t ItemHeight() const { return m_props.ItemHeight; }
    void SetItemHeight(std::int16_t value);
    bool ItemHeightAuto() const { return m_props.ItemHeightAuto; }
    void SetItemHeightAuto(bool value);
    std::int16_t ItemOffset() const { return m_props.ItemOffset; }
    void SetItemOffset(std::int16_t value);
    std::int16_t ItemTextLeft() const { return m_props.ItemTextLeft; }
    void SetItemTextLeft(std::int16_t value);
    std::int32_t OrderType() const { return m_model.OrderType(); }
    void SetOrderType(std::int32_t value) { m_model.SetOrderType(value); }
    // The host keeps the bitmap alive while it is set; null for none.
    HBITMAP SelectionPicture() const { return m_selectionPicture; }
    void SetSelectionPicture(HBITMAP picture);
    std::int32_t SelectMode() const { return m_model.SelectMode(); }
    void SetSelectMode(std::int32_t value) { m_model.SetSelectMode(value); }
    std::int32_t SelectModeStyle() const { return m_props.SelectModeStyle; }
    void SetSelectModeStyle(std::int32_t value);
    std::int16_t MousePointer() const { return m_props.MousePointer; }
    void SetMousePointer(std::int16_t value) { m_props.MousePointer = value; }
    // Shown while MousePointer is kPointerCustom; the host keeps it alive.
    HCURSOR MouseIcon() const { return m_mouseIcon; }
    void SetMouseIcon(HCURSOR cursor) { m_mouseIcon = cursor; }

    // The stored form of the properties, for the host to keep.
    base::PropertyBag SaveProperties() const;

    // Inside views, for hosts that place things next to rows and for tests.
    HWND SurfaceHwnd() const;
    HWND ScrollBarHwnd() const { return m_scrollBar; }
    HWND EditorHwnd() const { return m_editor; }
    int RowHeight() const { return m_model.RowHeight(); }
    int VisibleRows() const { return m_model.VisibleRows(); }
    PixelRect RowRect(int row) const;
    PixelRect TextRect(int row) const;
    bool ScrollBarVisible() const;
    // Paints the surface as a repaint does, into `dc` at its origin.
    void PaintSurface(HDC dc);

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

  private:
    class Surface;
    friend class Surface;
    friend class IconListAccessible;

    // IconListView: what the model asks for.
    void DrawItem(int index) override;
    void DrawFocus(int index) override;
    void RedrawVisible() override;
    void ClearSurface(bool fullClient) override;
    void UpdateScrollBar() override;
    void HideScrollBar() override;
    void SetScrollBarPosition(int position) override;
    void ShowEditor(int index, int row) override;
    void HideEditor() override;
    std::u16string EditorText() override;
    // Case folded by the system's rules, for every alphabet.
    std::u16string LowerCase(std::u16string_view text) override;
    // One UTF-16 unit typed (WM_CHAR, WM_IME_CHAR): type-to-find gets whole
    // characters, a surrogate pair joined.
    void TypeCharacter(char16_t unit);
    void ItemsChanged() override;
    void ItemTextChanged(int index) override;
    void CurrentItemChanged(int index) override;
    // Tells assistive technology of `event` on child `child` of the list.
    void NotifyAccessibility(DWORD event, LONG child);
    void OnDefaultAction(int item);

    LRESULT SurfaceMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    std::optional<LRESULT> OnEditorMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

    bool OnCreate();
    void Layout();
    void ApplyFont();
    void ResolveColours();
    void ApplyFrameStyle();
    void OnVScroll(int code, int thumb);
    void OnMouseWheel(int delta);
    void OnSurfaceButtonDown(int button, WPARAM wp, LPARAM lp);
    void OnSurfaceButtonUp(int button, WPARAM wp, LPARAM lp);
    void SetRowRight(int width);
    int ClientWidth() const;
    bool SurfaceShown() const;
    void CreateEditor(TextAlignment alignment);

    // Painting into any DC in surface coordinates (IconListPaint.cpp).
    void PaintSelection(HDC dc, const RECT& row, SelectionStyle style);
    void PaintItem(HDC dc, int index);
    void PaintFocus(HDC dc, int index);
    void PaintAll(HDC dc, int width, int height);
    void FillSolid(HDC dc, const RECT& rect, COLORREF colour);

    IconListModel m_model;
    IconListProperties m_props;
    base::FontSpec m_hostFont;
    const base::PropertyBag* m_stored = nullptr; // during Create only

    std::unique_ptr<Surface> m_surface;
    HWND m_scrollBar = nullptr;
    HWND m_editor = nullptr;
    base::WindowSubclass m_editorSubclass;
    TextAlignment m_editorAlignment = TextAlignment::Left;
    base::Brush m_editorBrush;
    COLORREF m_editorText = 0;
    COLORREF m_editorBack = 0;

    // The text is drawn with these (base::CreateDisplayFont), or with the
    // fallback ones where they lack a character.
    base::Font m_font;
    base::Font m_fontUnderlined;
    base::Font m_fallbackFont;
    base::Font m_fallbackFontUnderlined;
    char16_t m_pendingHighSurrogate = 0;
    int m_lineHeight = 1;
    RowRects m_rects;
    bool m_inLayout = false;
    bool m_paintPending = false;
    bool m_drawingHeld = false;
    int m_layoutDepth = 0;

    // Colour caches, resolved from the colour properties.
    COLORREF m_rgbBackNormal = 0;
    COLORREF m_rgbBackSelected = 0;
    COLORREF m_rgbFontNormal = 0;
    COLORREF m_rgbFontSelected = 0;
    COLORREF m_rgbBoxBorder = 0;
    VertexColour m_vtxSelected1;
    VertexColour m_vtxSelected2;
    // The surface's current text colour: painting leaves it set, and a
    // selection style that sets none draws in whatever was last set.
    COLORREF m_surfaceTextColour = 0;

    HIMAGELIST m_imageList = nullptr;
    HBITMAP m_selectionPicture = nullptr;
    HCURSOR m_mouseIcon = nullptr;
    // The pictures read from the stored properties, which the control owns.
    base::Bitmap m_ownedSelectionPicture;
    base::Icon m_ownedMouseIcon;

    ItemAccessibility m_itemAccess;
    base::AccessibleHolder<IconListAccessible> m_accessible;

    bool m_leftPressed = false; // a left press on the surface awaits its release
    int m_inputDepth = 0;       // see HandlingInput
    int m_wheelRemainder = 0;
    bool m_closingFromKillFocus = false;
};

} // namespace controls
