// The client side of MSAA, as a screen reader reads a window: its
// accessible object, and each answer in plain values. Also a recorder of the
// WinEvents a window raises.
#pragma once

#include <windows.h>
#include <oleacc.h>

#include <string>
#include <vector>

namespace testing_support {

// COM for the calling thread, for as long as it lives.
class ComScope {
  public:
    ComScope() : m_ok(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComScope() {
        if (m_ok)
            CoUninitialize();
    }

  private:
    bool m_ok;
};

// A window's client-area object, released at the end.
class AccessibleClient {
  public:
    explicit AccessibleClient(HWND hwnd);
    ~AccessibleClient();
    AccessibleClient(const AccessibleClient&) = delete;
    AccessibleClient& operator=(const AccessibleClient&) = delete;
    bool ok() const { return m_acc != nullptr; }
    IAccessible* get() const { return m_acc; }

    // Child 0 is the object itself.
    long Role(long child = 0) const;    // -1 when not answered
    long State(long child = 0) const;   // -1 when not answered
    long ChildCount() const;            // -1 when not answered
    std::string Name(long child = 0) const;
    std::string Description(long child = 0) const;
    std::string DefaultAction(long child = 0) const;
    RECT Location(long child = 0) const; // empty when not answered
    long Focus() const;                  // -1 when none
    HRESULT Select(long flags, long child) const;
    HRESULT DoDefaultAction(long child = 0) const;

  private:
    IAccessible* m_acc = nullptr;
};

// WinEvents from one process, recorded while the recorder lives (delivered
// while the calling thread pumps messages).
struct WinEventRecord {
    DWORD event;
    HWND hwnd;
    LONG object, child;
};
class WinEventRecorder {
  public:
    explicit WinEventRecorder(DWORD processId);
    ~WinEventRecorder();
    const std::vector<WinEventRecord>& events() const;
    void clear();
    // The child ids of `event` on `hwnd`'s client area, in order.
    std::vector<LONG> Children(DWORD event, HWND hwnd) const;

  private:
    HWINEVENTHOOK m_hook = nullptr;
};

} // namespace testing_support
