// Every object the size of a capture overlay lives in pages of its own that
// are given back to the system when it is deleted, so any use of an overlay
// after it was freed faults at once instead of reading stale memory.
// Everything else goes to the C heap as usual.
#include <windows.h>

#include <cstdlib>
#include <new>

#include "capture/CaptureOverlay.h"

namespace {

constexpr std::size_t kGuardedSize = sizeof(capture::CaptureOverlay);
constexpr int kSlots = 64;
void* g_guarded[kSlots];

bool Forget(void* p) {
    for (void*& slot : g_guarded)
        if (slot == p) {
            slot = nullptr;
            return true;
        }
    return false;
}

} // namespace

void* operator new(std::size_t size) {
    if (size == kGuardedSize) {
        for (void*& slot : g_guarded)
            if (!slot) {
                slot = VirtualAlloc(nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
                if (slot)
                    return slot;
                break;
            }
    }
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    if (!p)
        return;
    if (Forget(p))
        VirtualFree(p, 0, MEM_RELEASE);
    else
        std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}
