/*
 * Pairs a memory DC with a bitmap of the area's size, at least 1 by 1, and copies it to the target
 * in Blit.
 */
#include "base/PaintBuffer.h"

#include <algorithm>

namespace base {

PaintBuffer::PaintBuffer(HDC target, const RECT& area)
    : m_target(target), m_area(area), m_dc(CreateCompatibleDC(target)),
      m_bitmap(CreateCompatibleBitmap(target, std::max<LONG>(area.right - area.left, 1),
                                      std::max<LONG>(area.bottom - area.top, 1))),
      m_select(m_dc.get(), m_bitmap.get()) {
    // Shifts drawing so that target coordinates fit the bitmap: with area.left at 40, x = 40 lands
    // in column 0.
    SetViewportOrgEx(m_dc.get(), -area.left, -area.top, nullptr);
}

void PaintBuffer::Blit() {
    SetViewportOrgEx(m_dc.get(), 0, 0, nullptr);
    BitBlt(m_target, m_area.left, m_area.top, m_area.right - m_area.left,
           m_area.bottom - m_area.top, m_dc.get(), 0, 0, SRCCOPY);
}

} // namespace base
