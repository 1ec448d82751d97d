// A per-window message hook: the hooked window is subclassed so that the
// owner's callback runs before and/or after the window's own procedure, for
// the messages listed in two tables. One MessageHook keeps the hooks of one
// control; removal is safe from inside a callback.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/WindowSubclass.h"
#include "controls/glossbutton/MessageTable.h"

namespace controls {

// Receives a hooked window's messages. before: true before the previous
// procedure, false after it. Setting handled before skips the previous
// procedure and returns result.
class MessageHookOwner {
  public:
    virtual void HookMessage(bool before, bool& handled, LRESULT& result, HWND hwnd, UINT msg,
                             WPARAM wp, LPARAM lp, LONG_PTR& user) = 0;

  protected:
    ~MessageHookOwner() = default;
};

// When AddMsg puts a message: bit 1 before, bit 2 after.
inline constexpr int kHookBefore = 1;
inline constexpr int kHookAfter = 2;

class MessageHook;

// One hooked window. Removed while one of the window's messages is inside
// it, it lives on until that message has left, and then ends its subclass.
struct HookRecord {
    int inUse = 0;
    bool releaseRequested = false;
    HWND window = nullptr;
    base::WindowSubclass subclass;
    MessageHookOwner* owner = nullptr;
    MessageTable before;
    MessageTable after;
    LONG_PTR user = 0;
    // The registry that lists the record, until it is removed from it.
    MessageHook* registry = nullptr;
};

class MessageHook {
  public:
    // typeName heads the error reports; defaultOwner receives the callbacks
    // of hooks whose owner is not named.
    MessageHook(std::string typeName, MessageHookOwner* defaultOwner);
    MessageHook(const MessageHook&) = delete;
    MessageHook& operator=(const MessageHook&) = delete;
    ~MessageHook();

    bool hk_Attach(HWND window, LONG_PTR user = 0, MessageHookOwner* owner = nullptr);
    void hk_Detach(HWND window);
    // Every hook of this registry, last first; then the registry is gone.
    void RemoveAll();
    // Adds a message (MSG_ALL for every one) to the window's before and/or
    // after table.
    void AddMsg(HWND window, std::int32_t message, int when);
    void hk_AddMsg(std::int32_t message, MessageTable& table);
    void hk_DelMsg(std::int32_t message, MessageTable& table);
    HookRecord* hk_Find(HWND window);

    // The texts of a failure: the event-log entry and the warning box.
    struct ErrorReport {
        std::string logText;
        std::string boxTitle;
        std::string boxText;
    };
    const std::optional<ErrorReport>& LastReport() const { return m_lastReport; }
    int ReportCount() const { return m_reportCount; }
    // The warning box waits for the user; tests and unattended runs turn it
    // off. The event-log entry is always written.
    void SetShowErrorBox(bool show) { m_showErrorBox = show; }

  private:
    friend LRESULT HookedMessage(HookRecord*, HWND, UINT, WPARAM, LPARAM);

    static std::string Key(HWND window);
    HookRecord* Lookup(HWND window) const;
    void Forget(const HookRecord* record);
    void ReportError(const char* routine, const std::string& message);

    std::string m_typeName;
    MessageHookOwner* m_defaultOwner;
    // Key "h" + the decimal window handle, in the order the hooks were made.
    std::optional<std::vector<std::pair<std::string, HookRecord*>>> m_registry;
    bool m_showErrorBox = true;
    std::optional<ErrorReport> m_lastReport;
    int m_reportCount = 0;
};

// The system's pointer-leave tracking: TrackMouseEvent from the user
// interface library, else _TrackMouseEvent from the common controls.
struct PointerTracking {
    bool available = false;
    bool user32 = false;
};
PointerTracking FindPointerTracking();
// Asks for one WM_MOUSELEAVE when the pointer leaves `window`.
bool RequestLeaveNotification(const PointerTracking& tracking, HWND window);

} // namespace controls
