/*
 * Reads a window's accessible object over COM and records WinEvents, turning both into plain
 * values that a test can compare. AccessibleClient fetches the object in its constructor and holds
 * that one reference until its destructor; its queries pass a child id and turn failure into -1,
 * an empty string or an empty rectangle. WinEventRecorder installs a hook whose callback appends
 * to a file-level list, which events(), Children() and clear() then work on.
 */
#include "wine/support/AccessibilityClient.h"

#include "base/Accessible.h"

namespace testing_support {

namespace {

// MSAA takes a child as a VARIANT holding a 32-bit integer, where 0 means the object itself.
VARIANT Child(long id) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

// Takes over the string and frees it, so the caller must not use s afterwards. The length comes
// from the BSTR itself, not from a search for a NUL.
std::string FromBstr(BSTR s) {
    if (!s)
        return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, s, static_cast<int>(SysStringLen(s)), nullptr, 0,
                                      nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, s, static_cast<int>(SysStringLen(s)), out.data(), n, nullptr,
                        nullptr);
    SysFreeString(s);
    return out;
}

// Shared by all recorders, because a WinEvent callback gets no pointer to its recorder.
// Constructing a second one empties what the first has gathered.
std::vector<WinEventRecord> g_events;

void CALLBACK Record(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD,
                     DWORD) {
    g_events.push_back({event, hwnd, object, child});
}

} // namespace

AccessibleClient::AccessibleClient(HWND hwnd) {
    AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), base::kIidAccessible,
                               reinterpret_cast<void**>(&m_acc));
}

AccessibleClient::~AccessibleClient() {
    if (m_acc)
        m_acc->Release();
}

long AccessibleClient::Role(long child) const {
    VARIANT v;
    VariantInit(&v);
    if (!m_acc || FAILED(m_acc->get_accRole(Child(child), &v)) || v.vt != VT_I4)
        return -1;
    return v.lVal;
}

long AccessibleClient::State(long child) const {
    VARIANT v;
    VariantInit(&v);
    // A state may also come back as a string; that counts as unanswered here.
    if (!m_acc || FAILED(m_acc->get_accState(Child(child), &v)) || v.vt != VT_I4)
        return -1;
    return v.lVal;
}

long AccessibleClient::ChildCount() const {
    long n = -1;
    if (!m_acc || FAILED(m_acc->get_accChildCount(&n)))
        return -1;
    return n;
}

std::string AccessibleClient::Name(long child) const {
    BSTR s = nullptr;
    return m_acc && SUCCEEDED(m_acc->get_accName(Child(child), &s)) ? FromBstr(s) : std::string();
}

std::string AccessibleClient::Description(long child) const {
    BSTR s = nullptr;
    return m_acc && SUCCEEDED(m_acc->get_accDescription(Child(child), &s)) ? FromBstr(s)
                                                                             : std::string();
}

std::string AccessibleClient::DefaultAction(long child) const {
    BSTR s = nullptr;
    return m_acc && SUCCEEDED(m_acc->get_accDefaultAction(Child(child), &s)) ? FromBstr(s)
                                                                               : std::string();
}

RECT AccessibleClient::Location(long child) const {
    long x = 0, y = 0, w = 0, h = 0;
    if (!m_acc || FAILED(m_acc->accLocation(&x, &y, &w, &h, Child(child))))
        return RECT{};
    // MSAA answers with a corner and a size, RECT wants edges: 10, 20, 30, 40 becomes left 10, top
    // 20, right 40, bottom 60.
    return RECT{x, y, x + w, y + h};
}

long AccessibleClient::Focus() const {
    VARIANT v;
    VariantInit(&v);
    // Compared with S_OK because S_FALSE, the answer when nothing has the focus, passes SUCCEEDED.
    if (!m_acc || m_acc->get_accFocus(&v) != S_OK || v.vt != VT_I4)
        return -1;
    return v.lVal;
}

HRESULT AccessibleClient::Select(long flags, long child) const {
    return m_acc ? m_acc->accSelect(flags, Child(child)) : E_POINTER;
}

HRESULT AccessibleClient::DoDefaultAction(long child) const {
    return m_acc ? m_acc->accDoDefaultAction(Child(child)) : E_POINTER;
}

WinEventRecorder::WinEventRecorder(DWORD processId) {
    g_events.clear();
    // Out of context, the callback runs on this thread while it pumps messages, so the list needs
    // no lock. Thread 0 takes in all threads of the process.
    m_hook = SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, Record, processId, 0,
                             WINEVENT_OUTOFCONTEXT);
}

WinEventRecorder::~WinEventRecorder() {
    if (m_hook)
        UnhookWinEvent(m_hook);
}

const std::vector<WinEventRecord>& WinEventRecorder::events() const {
    return g_events;
}

void WinEventRecorder::clear() {
    g_events.clear();
}

std::vector<LONG> WinEventRecorder::Children(DWORD event, HWND hwnd) const {
    std::vector<LONG> out;
    for (const auto& e : g_events)
        if (e.event == event && e.hwnd == hwnd && e.object == OBJID_CLIENT)
            out.push_back(e.child);
    return out;
}

} // namespace testing_support
