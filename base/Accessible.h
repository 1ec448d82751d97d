// What assistive technology (screen readers, automation tools) reads from
// the program's own windows, through MSAA's IAccessible.
//
// AccessibleObject answers for one window's client area. Every question it
// does not answer itself goes to the system's standard object for that
// window, so a subclass only says what differs (a role, its children). The
// window answers WM_GETOBJECT with Answer() and calls Disconnect() as it
// ends: a client that still holds the object is then told it is gone
// instead of reaching a window that no longer exists.
#pragma once

#include <windows.h>
#include <oleacc.h>

#include <functional>
#include <new>
#include <string>
#include <string_view>

namespace base {

// IAccessible's interface id. The import library's IID_IAccessible is data
// of oleacc.dll and, without dllimport, names the import thunk instead.
inline constexpr IID kIidAccessible = __uuidof(IAccessible);

class AccessibleObject : public IAccessible {
  public:
    explicit AccessibleObject(HWND hwnd);
    AccessibleObject(const AccessibleObject&) = delete;
    AccessibleObject& operator=(const AccessibleObject&) = delete;

    // The answer to WM_GETOBJECT: this object for OBJID_CLIENT, the
    // system's default (0) for anything else.
    LRESULT Answer(WPARAM wp, LPARAM lp);
    void Disconnect();
    HWND Hwnd() const { return m_hwnd; }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    // IDispatch: not offered (late binding would bypass the answers below).
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*,
                                     EXCEPINFO*, UINT*) override;
    // IAccessible: each goes to the standard object unless overridden.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

  protected:
    virtual ~AccessibleObject();
    IAccessible* Standard() const { return m_standard; }
    bool Connected() const { return m_hwnd != nullptr; }

  private:
    LONG m_refs = 1;
    HWND m_hwnd;
    IAccessible* m_standard = nullptr;
};

// The child a VARIANT names: CHILDID_SELF (0) for the object itself, 1.. for
// its children; -1 when the VARIANT names none.
long ChildId(const VARIANT& child);
// A BSTR of UTF-8 text; null for empty text.
BSTR ToBstr(std::string_view utf8);
BSTR ToBstr(std::u16string_view text);
// A caption without its mnemonic marks ("&Go" reads "Go", "&&" reads "&").
std::string WithoutMnemonic(std::string_view caption);

// Runs the body of a method that a client calls through the system, which
// no exception may cross (the 32-bit build cannot unwind through the
// system's frames): out of memory answers E_OUTOFMEMORY, any other failure
// E_FAIL.
template <typename Body> HRESULT AnswerGuarded(Body&& body) noexcept {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

// Posted to a window whose default action a client asked for, with the
// child id in wParam. The action runs once the client's call has returned:
// it may open a modal menu or dialog, which must not hold the client.
UINT DefaultActionMessage();

// A button's client area as a push button: its name is its caption, its
// default action "Press" posts DefaultActionMessage() to the button.
class PushButtonAccessible : public AccessibleObject {
  public:
    explicit PushButtonAccessible(HWND hwnd, std::function<bool()> pressed = nullptr);
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;

  private:
    std::function<bool()> m_pressed;
};

// Owns a window's accessible object: creates it on the first WM_GETOBJECT
// and disconnects it when the window ends (or the holder goes).
template <typename T> class AccessibleHolder {
  public:
    AccessibleHolder() = default;
    AccessibleHolder(const AccessibleHolder&) = delete;
    AccessibleHolder& operator=(const AccessibleHolder&) = delete;
    ~AccessibleHolder() { Reset(); }
    template <typename Make> LRESULT Answer(WPARAM wp, LPARAM lp, Make make) {
        if (static_cast<LONG>(static_cast<DWORD>(lp)) != OBJID_CLIENT)
            return 0;
        if (!m_object)
            m_object = make();
        return m_object ? m_object->Answer(wp, lp) : 0;
    }
    void Reset() {
        if (!m_object)
            return;
        m_object->Disconnect();
        m_object->Release();
        m_object = nullptr;
    }
    T* get() const { return m_object; }

  private:
    T* m_object = nullptr;
};

} // namespace base
