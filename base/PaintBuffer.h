// An off-screen bitmap an area is painted into before one blit to its
// target, so a window never shows a half-painted frame. It takes
// coordinates of the target's space.
#pragma once

#include <windows.h>

#include "base/Handles.h"

namespace base {

class PaintBuffer {
  public:
    PaintBuffer(HDC target, const RECT& area);
    PaintBuffer(const PaintBuffer&) = delete;
    PaintBuffer& operator=(const PaintBuffer&) = delete;

    HDC dc() const { return m_dc.get(); }
    // False when GDI could not give the bitmap; paint straight to the target then.
    bool ok() const { return m_dc && m_bitmap; }
    void Blit();

  private:
    HDC m_target;
    RECT m_area;
    MemoryDC m_dc;
    Bitmap m_bitmap;
    SelectObjectGuard m_select;
};

} // namespace base
