// The hourglass for the length of a file operation, then the normal pointer.
#pragma once

#include <windows.h>

namespace storage {

class BusyCursor {
  public:
    BusyCursor() : m_old(SetCursor(LoadCursorA(nullptr, IDC_WAIT))) {}
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
    ~BusyCursor() { SetCursor(m_old ? m_old : LoadCursorA(nullptr, IDC_ARROW)); }

  private:
    HCURSOR m_old;
};

} // namespace storage
