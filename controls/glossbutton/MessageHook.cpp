/*
 * Runs an owner's callback before and after the procedure of a hooked window, reports failures,
 * and finds and requests pointer-leave tracking. Attaching creates a heap record that the registry
 * lists, a window property marks and the subclass callback captures, so these links must be undone
 * together. HookedMessage counts the messages inside a record: detaching frees it at once at a
 * count of zero, otherwise the last message to leave does. The record's two tables choose the
 * messages, and both start empty, so no callback runs until AddMsg fills one.
 */
#include "controls/glossbutton/MessageHook.h"

#include <commctrl.h>

#include <algorithm>
#include <new>

#include "base/Handles.h"
#include "base/TextConvert.h"

namespace controls {

namespace {

// Marks a hooked window, whichever control hooked it.
constexpr wchar_t kRecordProp[] = L"Stashwick.MessageHook";

void CloseEventSource(HANDLE h) {
    DeregisterEventSource(h);
}
using EventSource = base::UniqueHandle<base::HandleTraits<HANDLE, CloseEventSource>>;

// The application log names its entries after the program's file.
std::wstring EventSourceName() {
    wchar_t path[MAX_PATH] = {};
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring name(path, n);
    // "C:\Tools.x\List.exe" becomes "List.exe" here and "List" below. The folder goes first, so
    // that a dot in a folder name is not taken for the extension's.
    size_t slash = name.find_last_of(L"\\/");
    if (slash != std::wstring::npos)
        name.erase(0, slash + 1);
    size_t dot = name.find_last_of(L'.');
    if (dot != std::wstring::npos)
        name.erase(dot);
    // A failed GetModuleFileNameW gives a length of 0 and so an empty name, which the fallback
    // replaces.
    return name.empty() ? std::wstring(L"Application") : name;
}

void WriteApplicationLog(const std::string& text) {
    EventSource source(RegisterEventSourceW(nullptr, EventSourceName().c_str()));
    if (!source)
        return;
    const std::wstring wide = base::Utf8ToWide(text);
    // The array holds a bare pointer into wide, so wide has to live until ReportEventW returns.
    const wchar_t* strings[] = {wide.c_str()};
    ReportEventW(source.get(), EVENTLOG_ERROR_TYPE, 0, 1, nullptr, 1, 0, strings, nullptr);
}

} // namespace

// Runs inside the record's subclass for every message of the window.
LRESULT HookedMessage(HookRecord* record, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT result = 0;
    bool handled = false;
    // The count covers the callbacks too: a callback that removes the hook
    // and then sends the window a message must not see the record freed
    // under it by the nested call.
    {
        // Counted down however the callbacks end, a throw included: a count
        // left up would keep the record for good.
        struct InUse {
            int& count;
            explicit InUse(int& c) : count(c) { ++count; }
            ~InUse() { --count; }
        } inUse(record->inUse);
        if (!record->releaseRequested && record->owner && record->before.Matches(msg))
            record->owner->HookMessage(true, handled, result, hwnd, msg, wp, lp, record->user);
        // A before callback that sets handled skips the after callback as well as the window's
        // procedure.
        if (!handled) {
            result = base::WindowSubclass::CallNext(hwnd, msg, wp, lp);
            // Tested again, since the before callback or the window's procedure may have detached
            // the hook in the meantime.
            if (!record->releaseRequested && record->owner && record->after.Matches(msg))
                record->owner->HookMessage(false, handled, result, hwnd, msg, wp, lp,
                                           record->user);
        }
    }

    // With a message nested in another the count is 2. A detach in the inner one leaves the record
    // alone; the inner exit brings the count to 1, the outer one to 0, and the outer one frees it.
    if (record->inUse == 0 && (record->releaseRequested || msg == WM_NCDESTROY)) {
        // Removed, or the window ended while still hooked: the record goes
        // with its subclass.
        if (record->registry)
            record->registry->Forget(record);
        RemovePropW(hwnd, kRecordProp);
        delete record;
    }
    // Held in a local, so it can still be returned after the record is gone.
    return result;
}

MessageHook::MessageHook(std::string typeName, MessageHookOwner* defaultOwner)
    : m_typeName(std::move(typeName)), m_defaultOwner(defaultOwner) {}

MessageHook::~MessageHook() {
    RemoveAll();
}

std::string MessageHook::Key(HWND window) {
    return "h" + std::to_string(static_cast<long long>(reinterpret_cast<LONG_PTR>(window)));
}

HookRecord* MessageHook::Lookup(HWND window) const {
    if (!m_registry)
        return nullptr;
    const std::string key = Key(window);
    for (const auto& [k, record] : *m_registry)
        if (k == key)
            return record;
    return nullptr;
}

// Compares pointers without following them, and does nothing when the record is no longer listed.
void MessageHook::Forget(const HookRecord* record) {
    if (!m_registry)
        return;
    auto& entries = *m_registry;
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [record](const auto& e) { return e.second == record; }),
                  entries.end());
}

void MessageHook::ReportError(const char* routine, const std::string& message) {
    ErrorReport report;
    report.logText = m_typeName + "." + routine + ": " + message;
    report.boxTitle = "Error in " + m_typeName + "." + routine;
    report.boxText = message + ".";
    WriteApplicationLog(report.logText);
    // Stored before the box opens, because the box blocks until the user closes it.
    m_lastReport = report;
    ++m_reportCount;
    if (m_showErrorBox)
        base::MessageBoxUtf8(nullptr, report.boxText, report.boxTitle, MB_OK | MB_ICONWARNING);
}

bool MessageHook::hk_Attach(HWND window, LONG_PTR user, MessageHookOwner* owner) {
    if (!IsWindow(window)) {
        ReportError("hk_Attach", "Invalid window handle");
        return false;
    }
    // A window procedure can be replaced only from within the process that owns the window.
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid != GetCurrentProcessId()) {
        ReportError("hk_Attach", "Window handle belongs to another process");
        return false;
    }
    if (!owner)
        owner = m_defaultOwner;
    if (!owner) {
        ReportError("hk_Attach", "Callback method not found");
        return false;
    }
    if (!m_registry)
        m_registry.emplace();

    SetLastError(0);
    auto* record = new (std::nothrow) HookRecord;
    if (!record) {
        ReportError("hk_Attach", "Allocation failed, error: " + std::to_string(GetLastError()));
        return false;
    }
    // One record per window, whichever control made it: a second hook would
    // run a second set of callbacks for each message.
    if (Lookup(window) || GetPropW(window, kRecordProp)) {
        ReportError("hk_Attach", "Window handle is already subclassed");
        delete record;
        return false;
    }
    // Listed before the subclass is installed; a failed installation below takes the entry out
    // again.
    m_registry->emplace_back(Key(window), record);

    // The fields are filled before Install, because messages can reach HookedMessage as soon as
    // the subclass is in place.
    record->window = window;
    record->owner = owner;
    record->user = user;
    record->registry = this;
    SetPropW(window, kRecordProp, record);
    SetLastError(0);
    const bool installed = record->subclass.Install(
        window, [record](HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) -> std::optional<LRESULT> {
            return HookedMessage(record, hwnd, msg, wp, lp);
        });
    if (!installed) {
        // Read first, since the logging inside ReportError makes system calls that can overwrite
        // the last error.
        const DWORD error = GetLastError();
        ReportError("hk_Attach", "SetWindowLong failed, error #" + std::to_string(error));
        RemovePropW(window, kRecordProp);
        Forget(record);
        delete record;
        return false;
    }
    return true;
}

void MessageHook::hk_Detach(HWND window) {
    HookRecord* record = Lookup(window);
    if (!record) {
        ReportError("hk_Detach", "Window handle isn't subclassed");
        return;
    }
    record->releaseRequested = true;
    // Deleting MSG_ALL succeeds even on an empty table, so neither call can raise a report.
    hk_DelMsg(MSG_ALL, record->before);
    hk_DelMsg(MSG_ALL, record->after);
    // A message still inside the record then finds no owner to call and no registry to call Forget
    // on, even if this MessageHook has been destroyed by then.
    record->owner = nullptr;
    record->registry = nullptr;
    Forget(record);
    // Inside one of the window's messages the record outlives this registry
    // until that message has left it.
    if (record->inUse == 0) {
        RemovePropW(record->window, kRecordProp);
        delete record;
    }
}

void MessageHook::RemoveAll() {
    if (!m_registry)
        return;
    // hk_Detach takes the entry out of the registry even when the record itself has to live on, so
    // the loop shrinks the list by one each time and ends.
    while (!m_registry->empty())
        hk_Detach(m_registry->back().second->window);
    // Until the next hk_Attach makes a new registry, hk_Find reports that subclassing hasn't been
    // started.
    m_registry.reset();
}

void MessageHook::AddMsg(HWND window, std::int32_t message, int when) {
    HookRecord* record = hk_Find(window);
    if (!record)
        return;
    // The two bits are independent: a value of 3 puts the message in both tables. hk_Find has
    // already reported an unknown window.
    if (when & kHookBefore)
        hk_AddMsg(message, record->before);
    if (when & kHookAfter)
        hk_AddMsg(message, record->after);
}

void MessageHook::hk_AddMsg(std::int32_t message, MessageTable& table) {
    // A message that is already present is not an error; only a full table is reported.
    if (table.Add(message) == MessageTable::AddResult::Overflow)
        ReportError("hk_AddMsg", MessageTableOverflowText());
}

void MessageHook::hk_DelMsg(std::int32_t message, MessageTable& table) {
    if (!table.Delete(message))
        ReportError("hk_DelMsg", MessageNotFoundText(message));
}

HookRecord* MessageHook::hk_Find(HWND window) {
    if (!m_registry) {
        ReportError("hk_Find", "Subclassing hasn't been started");
        return nullptr;
    }
    HookRecord* record = Lookup(window);
    if (!record)
        ReportError("hk_Find", "Window handle isn't subclassed");
    return record;
}

PointerTracking FindPointerTracking() {
    auto exports = [](const char* library, const char* name) {
        // A library that is already loaded is asked directly, with no reference taken; otherwise
        // it is loaded just for the question and released again.
        if (HMODULE loaded = GetModuleHandleA(library))
            return GetProcAddress(loaded, name) != nullptr;
        HMODULE module = LoadLibraryA(library);
        if (!module)
            return false;
        bool found = GetProcAddress(module, name) != nullptr;
        FreeLibrary(module);
        return found;
    };
    PointerTracking t;
    if (exports("User32", "TrackMouseEvent")) {
        t.available = true;
        t.user32 = true;
    } else if (exports("Comctl32", "_TrackMouseEvent")) {
        t.available = true;
    }
    return t;
}

bool RequestLeaveNotification(const PointerTracking& tracking, HWND window) {
    if (!tracking.available)
        return false;
    TRACKMOUSEEVENT request{};
    // The record is 16 bytes only on 32-bit Windows; the 64-bit one holds a
    // pointer-sized window handle and rejects any other size.
    request.cbSize = sizeof request;
    request.dwFlags = TME_LEAVE;
    request.hwndTrack = window;
    request.dwHoverTime = 0;
    // Must match what FindPointerTracking found: user32 picks the function of the user interface
    // library, and its absence the common controls' one.
    return tracking.user32 ? TrackMouseEvent(&request) != FALSE
                           : _TrackMouseEvent(&request) != FALSE;
}

} // namespace controls
