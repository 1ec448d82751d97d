// The list control's painting: the rows in their selection looks, the focus
// mark and the empty surface. Everything is painted into a paint buffer and
// blitted once; when GDI cannot give the buffer's bitmap it is painted
// straight onto the target instead, flicker rather than nothing.
#include "controls/iconlist/IconList.h"

#include "base/Fonts.h"
#include "base/PaintBuffer.h"

namespace controls {

namespace {

RECT ToRect(const PixelRect& r) {
    return RECT{r.left, r.top, r.right, r.bottom};
}

} // namespace

void IconList::FillSolid(HDC dc, const RECT& rect, COLORREF colour) {
    base::Brush brush(CreateSolidBrush(colour));
    FillRect(dc, &rect, brush.get());
}

void IconList::PaintSelection(HDC dc, const RECT& row, SelectionStyle style) {
    switch (style) {
    case SelectionStyle::Solid:
        FillSolid(dc, row, m_rgbBackSelected);
        break;
    case SelectionStyle::Tint:
        // PaintItem tints the row once the icon is on it.
        FillSolid(dc, row, m_rgbBackNormal);
        break;
    case SelectionStyle::VerticalGradient:
    case SelectionStyle::HorizontalGradient: {
        TRIVERTEX v[2]{};
        v[0].x = row.left;
        v[0].y = row.top;
        v[0].Red = m_vtxSelected1.red;
        v[0].Green = m_vtxSelected1.green;
        v[0].Blue = m_vtxSelected1.blue;
        v[1].x = row.right;
        v[1].y = row.bottom;
        v[1].Red = m_vtxSelected2.red;
        v[1].Green = m_vtxSelected2.green;
        v[1].Blue = m_vtxSelected2.blue;
        GRADIENT_RECT gr{0, 1};
        GradientFill(dc, v, 2, &gr, 1,
                     style == SelectionStyle::VerticalGradient ? GRADIENT_FILL_RECT_V
                                                               : GRADIENT_FILL_RECT_H);
        break;
    }
    case SelectionStyle::Box: {
        FillSolid(dc, row, m_rgbBackNormal);
        const int o = m_props.BoxOffset;
        base::Pen pen(CreatePen(PS_SOLID, 1, m_rgbBoxBorder));
        base::Brush brush(CreateSolidBrush(m_rgbBackSelected));
        base::SelectObjectGuard selectPen(dc, pen.get());
        base::SelectObjectGuard selectBrush(dc, brush.get());
        RoundRect(dc, row.left + o, row.top + o, row.right - o, row.bottom - o, m_props.BoxRadius,
                  m_props.BoxRadius);
        break;
    }
    case SelectionStyle::Underline:
        // PaintItem underlines the text.
        FillSolid(dc, row, m_rgbBackNormal);
        break;
    case SelectionStyle::Picture:
        if (m_selectionPicture) {
            base::MemoryDC pictureDC(CreateCompatibleDC(dc));
            BITMAP bm{};
            GetObjectA(m_selectionPicture, sizeof bm, &bm);
            base::SelectObjectGuard select(pictureDC.get(), m_selectionPicture);
            SetStretchBltMode(dc, COLORONCOLOR);
            StretchBlt(dc, 0, row.top, row.right, m_model.RowHeight(), pictureDC.get(), 0, 0,
                       bm.bmWidth, bm.bmHeight, SRCCOPY);
        } else {
            FillSolid(dc, row, m_rgbBackSelected);
        }
        break;
    }
}

void IconList::PaintItem(HDC dc, int index) {
    const int top = m_model.TopIndex();
    if (index < top || index > top + m_model.VisibleRows() - 1)
        return;
    if (index >= m_model.ListCount() || m_rects.rows.empty())
        return;
    const auto r = static_cast<size_t>(index - top);
    const RECT row = ToRect(m_rects.rows[r]);
    RECT text = ToRect(m_rects.texts[r]);
    const IconListItem& item = m_model.Item(index);
    const bool selected = m_model.IsSelected(index);
    const std::optional<SelectionStyle> style = SelectionStyleOf(m_props.SelectModeStyle);

    if (!selected) {
        FillSolid(dc, row, m_rgbBackNormal);
        m_surfaceTextColour = m_rgbFontNormal;
    } else if (style) {
        PaintSelection(dc, row, *style);
        m_surfaceTextColour = m_rgbFontSelected;
    }
    const int icon = selected ? item.IconSelected : item.Icon;

    if (m_imageList) {
        int imageWidth = 0, imageHeight = 0;
        ImageList_GetIconSize(m_imageList, &imageWidth, &imageHeight);
        const PixelPoint at = IconPosition(m_rects.rows[r], m_props.ItemOffset, m_props.WordWrap,
                                           m_model.RowHeight(), imageHeight);
        // Numbers the list does not hold draw nothing.
        if (icon >= 1 && icon <= ImageList_GetImageCount(m_imageList))
            ImageList_Draw(m_imageList, icon - 1, dc, at.x, at.y, ILD_TRANSPARENT);
    }

    if (selected && style == SelectionStyle::Tint) {
        base::Brush tint(CreateSolidBrush(m_rgbBackSelected));
        base::SelectObjectGuard select(dc, tint.get());
        // Destination AND brush: tints background and icon alike.
        PatBlt(dc, row.left, row.top, row.right - row.left, row.bottom - row.top, 0x00A000C9);
    }

    const std::wstring_view caption(reinterpret_cast<const wchar_t*>(item.Text.data()),
                                    item.Text.size());
    const bool underline = selected && style == SelectionStyle::Underline;
    base::SelectObjectGuard selectFont(
        dc, underline ? base::TextFont(dc, m_fontUnderlined.get(), m_fallbackFontUnderlined.get(),
                                       caption)
                      : base::TextFont(dc, m_font.get(), m_fallbackFont.get(), caption));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, m_surfaceTextColour);
    DrawTextW(dc, reinterpret_cast<const wchar_t*>(item.Text.c_str()),
              static_cast<int>(item.Text.size()), &text,
              RowTextFlags(m_props.WordWrap, m_props.Alignment) | DT_NOPREFIX);
}

void IconList::PaintFocus(HDC dc, int index) {
    if (!m_props.Focus || !m_model.HasFocus())
        return;
    const int top = m_model.TopIndex();
    if (index < top || index > top + m_model.VisibleRows() - 1 || m_rects.rows.empty())
        return;
    m_surfaceTextColour = m_rgbFontNormal;
    SetTextColor(dc, m_surfaceTextColour);
    const RECT row = ToRect(m_rects.rows[static_cast<size_t>(index - top)]);
    DrawFocusRect(dc, &row);
}

void IconList::PaintAll(HDC dc, int width, int height) {
    FillSolid(dc, RECT{0, 0, width, height}, m_rgbBackNormal);
    if (m_model.ListCount() == 0)
        return;
    const int top = m_model.TopIndex();
    for (int i = top; i <= top + m_model.VisibleRows() - 1; ++i)
        PaintItem(dc, i);
    PaintFocus(dc, m_model.ListIndex());
}

void IconList::PaintSurface(HDC dc) {
    RECT rc{};
    GetClientRect(SurfaceHwnd(), &rc);
    base::PaintBuffer off(dc, rc);
    PaintAll(off.ok() ? off.dc() : dc, rc.right, rc.bottom);
    if (off.ok())
        off.Blit();
}

// A row or the focus mark is drawn at once only while the list shows: a
// list hidden, or held from drawing, is painted whole when it shows again,
// and drawing into it meanwhile is work thrown away (a capture that drops
// the oldest clip of a full list moves the current item).
void IconList::DrawItem(int index) {
    const int top = m_model.TopIndex();
    if (!SurfaceHwnd() || !SurfaceShown() || index < top ||
        index > top + m_model.VisibleRows() - 1 || index >= m_model.ListCount() ||
        m_rects.rows.empty())
        return;
    base::WindowDC dc(SurfaceHwnd());
    base::PaintBuffer off(dc, ToRect(m_rects.rows[static_cast<size_t>(index - top)]));
    PaintItem(off.ok() ? off.dc() : dc, index);
    if (off.ok())
        off.Blit();
}

void IconList::DrawFocus(int index) {
    if (!SurfaceHwnd() || !SurfaceShown())
        return;
    // Drawn straight onto the screen: the mark inverts, so drawing it on a
    // row that was not repainted in between takes it away again.
    base::WindowDC dc(SurfaceHwnd());
    PaintFocus(dc, index);
}

void IconList::RedrawVisible() {
    if (m_model.ListCount() == 0 || !SurfaceShown() || !SurfaceHwnd())
        return;
    base::WindowDC dc(SurfaceHwnd());
    PaintSurface(dc);
}

void IconList::ClearSurface(bool fullClient) {
    if (!SurfaceHwnd())
        return;
    if (fullClient) {
        RECT client{};
        GetClientRect(Hwnd(), &client);
        MoveWindow(SurfaceHwnd(), 0, 0, client.right, client.bottom, FALSE);
    }
    if (!SurfaceShown())
        return;
    RECT rc{};
    GetClientRect(SurfaceHwnd(), &rc);
    base::WindowDC dc(SurfaceHwnd());
    FillSolid(dc, rc, m_rgbBackNormal);
}

void IconList::Refresh() {
    RedrawWindow(Hwnd(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
}

} // namespace controls
