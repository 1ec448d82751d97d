/*
 * Lets accessibility clients such as screen readers query a window through IAccessible. A window's
 * WM_GETOBJECT request goes through Answer, which hands out the object; questions then pass to the
 * system's standard object for that window unless a derived class answers them itself. The push
 * button does so for its name, role, state and default action. The object is reference counted and
 * can outlive its window, so the window handle doubles as the connected flag: after Disconnect,
 * the accessibility methods report a disconnected object. The text helpers turn captions into the
 * BSTRs COM callers expect.
 */
#include "base/Accessible.h"

#include "base/TextConvert.h"

namespace base {

namespace {

// Every answer of a disconnected object.
constexpr HRESULT kGone = CO_E_OBJNOTCONNECTED;

} // namespace

// Whether a standard object was obtained is judged later by m_standard being non-null, not by this
// call's result.
AccessibleObject::AccessibleObject(HWND hwnd) : m_hwnd(hwnd) {
    CreateStdAccessibleObject(hwnd, OBJID_CLIENT, kIidAccessible,
                              reinterpret_cast<void**>(&m_standard));
}

AccessibleObject::~AccessibleObject() {
    if (m_standard)
        m_standard->Release();
}

LRESULT AccessibleObject::Answer(WPARAM wp, LPARAM lp) {
    // OBJID_CLIENT is -4. Cutting lp to 32 bits first makes 0x00000000FFFFFFFC and
    // 0xFFFFFFFFFFFFFFFC both match in a 64-bit build. Returning 0 tells the asker that this
    // object does not serve the request.
    if (!m_hwnd || static_cast<LONG>(static_cast<DWORD>(lp)) != OBJID_CLIENT)
        return 0;
    return LresultFromObject(kIidAccessible, wp, static_cast<IAccessible*>(this));
}

void AccessibleObject::Disconnect() {
    // Cleared first, so a client still holding a direct pointer gets kGone from here on.
    m_hwnd = nullptr;
    if (m_standard) {
        m_standard->Release();
        // Keeps the destructor from releasing the standard object a second time.
        m_standard = nullptr;
    }
    // Proxies in other programs stop reaching this object.
    CoDisconnectObject(static_cast<IAccessible*>(this), 0);
}

HRESULT AccessibleObject::QueryInterface(REFIID riid, void** out) {
    if (!out)
        return E_POINTER;
    // All three interfaces yield the same pointer, which keeps the COM rule that an object has one
    // IUnknown identity. The caller owns the reference added here.
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) ||
        IsEqualIID(riid, kIidAccessible)) {
        *out = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG AccessibleObject::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&m_refs));
}

ULONG AccessibleObject::Release() {
    // The new count is kept in a local because m_refs no longer exists once the object has deleted
    // itself.
    const LONG left = InterlockedDecrement(&m_refs);
    if (left == 0)
        delete this;
    return static_cast<ULONG>(left);
}

HRESULT AccessibleObject::GetTypeInfoCount(UINT* count) {
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}
HRESULT AccessibleObject::GetTypeInfo(UINT, LCID, ITypeInfo**) {
    return E_NOTIMPL;
}
HRESULT AccessibleObject::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
    return E_NOTIMPL;
}
HRESULT AccessibleObject::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                 UINT*) {
    return E_NOTIMPL;
}

// Forms the whole body of a forwarding method: kGone once disconnected, E_NOTIMPL without a
// standard object, otherwise that object's own answer. The last statement lacks its semicolon
// because the use supplies it.
#define FORWARD(call)                                                                              \
    if (!m_hwnd)                                                                                   \
        return kGone;                                                                              \
    return m_standard ? m_standard->call : E_NOTIMPL

HRESULT AccessibleObject::get_accParent(IDispatch** parent) {
    FORWARD(get_accParent(parent));
}
HRESULT AccessibleObject::get_accChildCount(long* count) {
    FORWARD(get_accChildCount(count));
}
HRESULT AccessibleObject::get_accChild(VARIANT child, IDispatch** out) {
    FORWARD(get_accChild(child, out));
}
HRESULT AccessibleObject::get_accName(VARIANT child, BSTR* name) {
    FORWARD(get_accName(child, name));
}
HRESULT AccessibleObject::get_accValue(VARIANT child, BSTR* value) {
    FORWARD(get_accValue(child, value));
}
HRESULT AccessibleObject::get_accDescription(VARIANT child, BSTR* description) {
    FORWARD(get_accDescription(child, description));
}
HRESULT AccessibleObject::get_accRole(VARIANT child, VARIANT* role) {
    FORWARD(get_accRole(child, role));
}
HRESULT AccessibleObject::get_accState(VARIANT child, VARIANT* state) {
    FORWARD(get_accState(child, state));
}
HRESULT AccessibleObject::get_accHelp(VARIANT child, BSTR* help) {
    FORWARD(get_accHelp(child, help));
}
HRESULT AccessibleObject::get_accHelpTopic(BSTR* file, VARIANT child, long* topic) {
    FORWARD(get_accHelpTopic(file, child, topic));
}
HRESULT AccessibleObject::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
    FORWARD(get_accKeyboardShortcut(child, shortcut));
}
HRESULT AccessibleObject::get_accFocus(VARIANT* focus) {
    FORWARD(get_accFocus(focus));
}
HRESULT AccessibleObject::get_accSelection(VARIANT* selection) {
    FORWARD(get_accSelection(selection));
}
HRESULT AccessibleObject::get_accDefaultAction(VARIANT child, BSTR* action) {
    FORWARD(get_accDefaultAction(child, action));
}
HRESULT AccessibleObject::accSelect(long flags, VARIANT child) {
    FORWARD(accSelect(flags, child));
}
HRESULT AccessibleObject::accLocation(long* left, long* top, long* width, long* height,
                                      VARIANT child) {
    FORWARD(accLocation(left, top, width, height, child));
}
HRESULT AccessibleObject::accNavigate(long direction, VARIANT start, VARIANT* end) {
    FORWARD(accNavigate(direction, start, end));
}
HRESULT AccessibleObject::accHitTest(long x, long y, VARIANT* child) {
    FORWARD(accHitTest(x, y, child));
}
HRESULT AccessibleObject::accDoDefaultAction(VARIANT child) {
    FORWARD(accDoDefaultAction(child));
}
HRESULT AccessibleObject::put_accName(VARIANT child, BSTR name) {
    FORWARD(put_accName(child, name));
}
HRESULT AccessibleObject::put_accValue(VARIANT child, BSTR value) {
    FORWARD(put_accValue(child, value));
}

#undef FORWARD

// Child ids arrive in a VARIANT. Any type other than the two integer ones gives -1, which differs
// from CHILDID_SELF (0), so the button's methods refuse it as an invalid argument.
long ChildId(const VARIANT& child) {
    if (child.vt == VT_I4)
        return child.lVal;
    if (child.vt == VT_I2)
        return child.iVal;
    return -1;
}

// The caller frees the result with SysFreeString. Null stands for empty text, which COM treats as
// an empty BSTR, but also for a failed allocation.
BSTR ToBstr(std::string_view utf8) {
    if (utf8.empty())
        return nullptr;
    // The first pass only counts UTF-16 units. As the byte length is given explicitly, n excludes
    // a terminator, which SysAllocStringLen adds itself: "é" is two bytes and gives n = 1.
    const int n =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    BSTR out = SysAllocStringLen(nullptr, static_cast<UINT>(n));
    if (out)
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out, n);
    return out;
}

BSTR ToBstr(std::u16string_view text) {
    if (text.empty())
        return nullptr;
    // The text is already UTF-16, the same 16-bit units as OLECHAR, so it is copied without
    // conversion.
    return SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()),
                             static_cast<UINT>(text.size()));
}

// Drops each marker and keeps the character after it, so "&File" becomes "File" and "A&&B" becomes
// "A&B". A lone ampersand at the end is dropped.
std::string WithoutMnemonic(std::string_view caption) {
    std::string out;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size())
            ++i;
        else if (caption[i] == '&')
            continue;
        out += caption[i];
    }
    return out;
}

// ----------------------------------------------------------- push button

UINT DefaultActionMessage() {
    // Windows gives the same number for the same string throughout the session, so registering
    // once is enough.
    static const UINT message = RegisterWindowMessageW(L"Stashwick.AccessibleDefaultAction");
    return message;
}

PushButtonAccessible::PushButtonAccessible(HWND hwnd, std::function<bool()> pressed)
    : AccessibleObject(hwnd), m_pressed(std::move(pressed)) {}

HRESULT PushButtonAccessible::get_accName(VARIANT child, BSTR* name) {
    if (!Connected())
        return kGone;
    if (!name)
        return E_POINTER;
    *name = nullptr;
    if (ChildId(child) != CHILDID_SELF)
        return E_INVALIDARG;
    // Building strings can throw, and a C++ exception must not reach a COM caller, hence the
    // guard.
    return AnswerGuarded([&]() -> HRESULT {
        // Every character of the caption, in any alphabet.
        const std::wstring caption = Utf8ToWide(WithoutMnemonic(WindowTextUtf8(Hwnd())));
        // S_FALSE with a null name means the button has no caption; it is not an error.
        if (caption.empty())
            return S_FALSE;
        *name = SysAllocStringLen(caption.data(), static_cast<UINT>(caption.size()));
        return *name ? S_OK : E_OUTOFMEMORY;
    });
}

HRESULT PushButtonAccessible::get_accRole(VARIANT child, VARIANT* role) {
    if (!Connected())
        return kGone;
    if (!role)
        return E_POINTER;
    if (ChildId(child) != CHILDID_SELF)
        return E_INVALIDARG;
    role->vt = VT_I4;
    role->lVal = ROLE_SYSTEM_PUSHBUTTON;
    return S_OK;
}

HRESULT PushButtonAccessible::get_accState(VARIANT child, VARIANT* state) {
    // The base call also covers the disconnected case. The pressed bit is added only to a
    // successful integer state.
    const HRESULT hr = AccessibleObject::get_accState(child, state);
    if (FAILED(hr) || state->vt != VT_I4 || !m_pressed)
        return hr;
    return AnswerGuarded([&]() -> HRESULT {
        if (m_pressed())
            state->lVal |= STATE_SYSTEM_PRESSED;
        return hr;
    });
}

HRESULT PushButtonAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
    if (!Connected())
        return kGone;
    if (!action)
        return E_POINTER;
    *action = nullptr;
    if (ChildId(child) != CHILDID_SELF)
        return E_INVALIDARG;
    *action = SysAllocString(L"Press");
    return S_OK;
}

HRESULT PushButtonAccessible::accDoDefaultAction(VARIANT child) {
    if (!Connected())
        return kGone;
    if (ChildId(child) != CHILDID_SELF)
        return E_INVALIDARG;
    if (!IsWindowEnabled(Hwnd()))
        return E_FAIL;
    // Posted, not sent, so the client is not held up while the button acts, for instance when it
    // opens a modal dialog. S_OK therefore means the press was queued, not that it has finished.
    return PostMessageW(Hwnd(), DefaultActionMessage(), CHILDID_SELF, 0) ? S_OK : E_FAIL;
}

} // namespace base
