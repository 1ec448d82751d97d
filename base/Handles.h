// Owners for the system handles the program holds: each releases its handle
// exactly once, when it goes out of scope, unless ownership was passed on.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <utility>

namespace base {

// Says how a handle type is closed and which value owns nothing.
template <typename H, auto CloseFn> struct HandleTraits {
    using type = H;
    static H Null() { return H{}; }
    static void Close(H h) { CloseFn(h); }
};

// A move-only owner of a handle, released by Traits::Close.
template <typename Traits> class UniqueHandle {
  public:
    using H = typename Traits::type;
    UniqueHandle() = default;
    explicit UniqueHandle(H h) : m_h(h) {}
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    UniqueHandle(UniqueHandle&& o) noexcept : m_h(o.release()) {}
    UniqueHandle& operator=(UniqueHandle&& o) noexcept {
        reset(o.release());
        return *this;
    }
    ~UniqueHandle() { reset(); }

    H get() const { return m_h; }
    explicit operator bool() const { return m_h != Traits::Null(); }
    // Gives up ownership, as after a call that takes the handle over.
    [[nodiscard]] H release() { return std::exchange(m_h, Traits::Null()); }
    void reset(H h = Traits::Null()) {
        if (m_h != Traits::Null())
            Traits::Close(m_h);
        m_h = h;
    }

  private:
    H m_h = Traits::Null();
};

inline void CloseGdiObject(HGDIOBJ h) {
    DeleteObject(h);
}
inline void CloseFile(HANDLE h) {
    CloseHandle(h);
}
inline void CloseGlobal(HGLOBAL h) {
    GlobalFree(h);
}
inline void CloseMemoryDC(HDC h) {
    DeleteDC(h);
}
inline void CloseRegKey(HKEY h) {
    RegCloseKey(h);
}
inline void CloseMenu(HMENU h) {
    DestroyMenu(h);
}
inline void CloseIcon(HICON h) {
    DestroyIcon(h);
}
inline void CloseCursor(HCURSOR h) {
    DestroyCursor(h);
}
inline void CloseImageList(HIMAGELIST h) {
    ImageList_Destroy(h);
}
inline void CloseAccelerators(HACCEL h) {
    DestroyAcceleratorTable(h);
}

struct FileTraits {
    using type = HANDLE;
    static HANDLE Null() { return INVALID_HANDLE_VALUE; }
    static void Close(HANDLE h) { CloseHandle(h); }
};

using Bitmap = UniqueHandle<HandleTraits<HBITMAP, CloseGdiObject>>;
using Brush = UniqueHandle<HandleTraits<HBRUSH, CloseGdiObject>>;
using Pen = UniqueHandle<HandleTraits<HPEN, CloseGdiObject>>;
using Font = UniqueHandle<HandleTraits<HFONT, CloseGdiObject>>;
using Region = UniqueHandle<HandleTraits<HRGN, CloseGdiObject>>;
using MemoryDC = UniqueHandle<HandleTraits<HDC, CloseMemoryDC>>;
using GlobalMemory = UniqueHandle<HandleTraits<HGLOBAL, CloseGlobal>>;
using RegKey = UniqueHandle<HandleTraits<HKEY, CloseRegKey>>;
using Menu = UniqueHandle<HandleTraits<HMENU, CloseMenu>>;
using Icon = UniqueHandle<HandleTraits<HICON, CloseIcon>>;
using Cursor = UniqueHandle<HandleTraits<HCURSOR, CloseCursor>>;
using ImageList = UniqueHandle<HandleTraits<HIMAGELIST, CloseImageList>>;
using Handle = UniqueHandle<HandleTraits<HANDLE, CloseFile>>;
// CreateFile's handle: INVALID_HANDLE_VALUE, not null, owns nothing.
using File = UniqueHandle<FileTraits>;
using Accelerators = UniqueHandle<HandleTraits<HACCEL, CloseAccelerators>>;

struct FindTraits {
    using type = HANDLE;
    static HANDLE Null() { return INVALID_HANDLE_VALUE; }
    static void Close(HANDLE h) { FindClose(h); }
};
// FindFirstFile's search, ended with FindClose.
using FileSearch = UniqueHandle<FindTraits>;

// A window's DC from GetDC, given back with ReleaseDC.
class WindowDC {
  public:
    explicit WindowDC(HWND hwnd) : m_hwnd(hwnd), m_dc(GetDC(hwnd)) {}
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    ~WindowDC() {
        if (m_dc)
            ReleaseDC(m_hwnd, m_dc);
    }
    HDC get() const { return m_dc; }
    operator HDC() const { return m_dc; }

  private:
    HWND m_hwnd;
    HDC m_dc;
};

// Selects an object into a DC and puts the previous one back.
class SelectObjectGuard {
  public:
    SelectObjectGuard(HDC dc, HGDIOBJ obj) : m_dc(dc), m_old(SelectObject(dc, obj)) {}
    SelectObjectGuard(const SelectObjectGuard&) = delete;
    SelectObjectGuard& operator=(const SelectObjectGuard&) = delete;
    ~SelectObjectGuard() {
        if (m_old && m_old != HGDI_ERROR)
            SelectObject(m_dc, m_old);
    }

  private:
    HDC m_dc;
    HGDIOBJ m_old;
};

// GlobalLock for the guard's lifetime.
template <typename T = void> class GlobalLockGuard {
  public:
    explicit GlobalLockGuard(HGLOBAL h) : m_h(h), m_p(static_cast<T*>(GlobalLock(h))) {}
    GlobalLockGuard(const GlobalLockGuard&) = delete;
    GlobalLockGuard& operator=(const GlobalLockGuard&) = delete;
    ~GlobalLockGuard() {
        if (m_p)
            GlobalUnlock(m_h);
    }
    T* get() const { return m_p; }
    SIZE_T size() const { return m_p ? GlobalSize(m_h) : 0; }

  private:
    HGLOBAL m_h;
    T* m_p;
};

// The clipboard, open for the guard's lifetime. Another program may hold it:
// Open retries briefly, and callers must check IsOpen.
class ClipboardGuard {
  public:
    explicit ClipboardGuard(HWND owner, int attempts = 5);
    ClipboardGuard(const ClipboardGuard&) = delete;
    ClipboardGuard& operator=(const ClipboardGuard&) = delete;
    ~ClipboardGuard() { Close(); }
    [[nodiscard]] bool IsOpen() const { return m_open; }
    // Closes it before the guard ends, for work that needs no clipboard.
    void Close() {
        if (m_open)
            CloseClipboard();
        m_open = false;
    }

  private:
    bool m_open = false;
};

// The header of a 32-bit, top-down device-independent bitmap: one DWORD a
// pixel, rows from the top, as drawing into memory and reading pixels back
// both want.
inline BITMAPINFO TopDownInfo32(int width, int height) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    return bi;
}

// Copies bytes into a new movable global block, as the clipboard wants.
GlobalMemory GlobalFromBytes(const void* data, size_t size);

} // namespace base
