/*
 * Opens the clipboard with retries and fills movable memory blocks.
 */
#include "base/Handles.h"

#include <cstring>

namespace base {

ClipboardGuard::ClipboardGuard(HWND owner, int attempts) {
    for (int i = 0; i < attempts; ++i) {
        if (OpenClipboard(owner)) {
            m_open = true;
            return;
        }
        // No sleep follows the last try, so five failed attempts wait about 40 ms in all.
        if (i + 1 < attempts)
            Sleep(10);
    }
}

GlobalMemory GlobalFromBytes(const void* data, size_t size) {
    // Windows makes a zero-byte movable block as a discarded one that cannot be locked, so empty
    // data gets one byte.
    GlobalMemory mem(GlobalAlloc(GMEM_MOVEABLE, size ? size : 1));
    if (!mem)
        return mem;
    GlobalLockGuard<char> lock(mem.get());
    if (!lock.get())
        return {};
    if (size)
        std::memcpy(lock.get(), data, size);
    return mem;
}

} // namespace base
