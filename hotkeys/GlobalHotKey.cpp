#include "hotkeys/GlobalHotKey.h"

#include "base/Screen.h"

namespace hotkeys {

GlobalHotKey::GlobalHotKey() : m_registration(std::make_unique<ApiHotkey>()) {}

GlobalHotKey::~GlobalHotKey() {
    // Destroyed before its window: the window's WM_DESTROY would no longer
    // reach this object, so end here.
    Terminate();
}

bool GlobalHotKey::Create(HWND container, int leftTwips, int topTwips,
                          const base::PropertyBag& stored) {
    if (!RegisterWindowClass(kClassName))
        return false;
    RECT r = base::TwipsRect(leftTwips, topTwips, kSizeTwips, kSizeTwips);
    if (!CreateWindowFor(kClassName, "", WS_CHILD | WS_CLIPSIBLINGS, 0, r.left, r.top,
                         r.right - r.left, r.bottom - r.top, container))
        return false;
    ReadProperties(stored);
    return true;
}

void GlobalHotKey::ReadProperties(const base::PropertyBag& stored) {
    m_altKey = stored.ReadBool("AltKey", kDefaultAltKey);
    m_shiftKey = stored.ReadBool("ShiftKey", kDefaultShiftKey);
    m_ctrlKey = stored.ReadBool("CtrlKey", kDefaultCtrlKey);
    m_vKey = stored.ReadInt("VKey", kDefaultVKey);
    m_winKey = stored.ReadBool("WinKey", kDefaultWinKey);
    m_enabled = stored.ReadBool("Enabled", kDefaultEnabled);

    if (!Hwnd())
        return;
    m_window = Hwnd();
    m_registration->SetAltKey(m_altKey);
    m_registration->SetShiftKey(m_shiftKey);
    m_registration->SetControlKey(m_ctrlKey);
    m_registration->SetWinKey(m_winKey);
    m_registration->SetVKey(m_vKey);
    m_registration->SethWnd(m_window);
    if (m_enabled)
        m_registration->Register();
    HookHotkeyWindow(m_window);
    AddHotkeyControl(*this);
}

void GlobalHotKey::WriteProperties(base::PropertyBag& bag) const {
    bag.WriteBool("AltKey", m_altKey, kDefaultAltKey);
    bag.WriteBool("ShiftKey", m_shiftKey, kDefaultShiftKey);
    bag.WriteBool("CtrlKey", m_ctrlKey, kDefaultCtrlKey);
    bag.WriteInt("VKey", m_vKey, kDefaultVKey);
    bag.WriteBool("WinKey", m_winKey, kDefaultWinKey);
    bag.WriteBool("Enabled", m_enabled, kDefaultEnabled);
}

void GlobalHotKey::ChangeCombination(bool changed, const std::function<void(ApiHotkey&)>& copy) {
    if (!changed || !m_registration)
        return;
    m_propertiesChanged = true;
    // The registration always follows the fields, so that enabling later
    // registers the combination as it is then. Only a live, enabled control
    // registers: a disabled one must not hold the combination system-wide.
    const bool live = m_window && m_enabled;
    if (live)
        m_registration->Unregister();
    copy(*m_registration);
    if (live)
        m_registration->Register();
}

void GlobalHotKey::SetAltKey(bool on) {
    bool changed = on != m_altKey;
    m_altKey = on;
    ChangeCombination(changed, [on](ApiHotkey& r) { r.SetAltKey(on); });
}

void GlobalHotKey::SetShiftKey(bool on) {
    bool changed = on != m_shiftKey;
    m_shiftKey = on;
    ChangeCombination(changed, [on](ApiHotkey& r) { r.SetShiftKey(on); });
}

void GlobalHotKey::SetCtrlKey(bool on) {
    bool changed = on != m_ctrlKey;
    m_ctrlKey = on;
    ChangeCombination(changed, [on](ApiHotkey& r) { r.SetControlKey(on); });
}

void GlobalHotKey::SetWinKey(bool on) {
    bool changed = on != m_winKey;
    m_winKey = on;
    ChangeCombination(changed, [on](ApiHotkey& r) { r.SetWinKey(on); });
}

void GlobalHotKey::SetVKey(std::int32_t vkey) {
    bool changed = vkey != m_vKey;
    m_vKey = vkey;
    ChangeCombination(changed, [vkey](ApiHotkey& r) { r.SetVKey(vkey); });
}

void GlobalHotKey::SetEnabled(bool on) {
    if (on == m_enabled)
        return;
    m_enabled = on;
    m_propertiesChanged = true;
    // Without its own window the control never registers.
    if (!m_window || !m_registration)
        return;
    if (on)
        m_registration->Register();
    else
        m_registration->Unregister();
}

std::string GlobalHotKey::UniqueKey() const {
    return m_registration ? m_registration->UniqueKey() : WindowKey(m_window);
}

HWND GlobalHotKey::hWnd() const {
    return m_registration ? m_registration->hWnd() : nullptr;
}

void GlobalHotKey::RaiseKeyPressEvent(std::int32_t vkey, std::uint32_t modifiers) {
    ApiHotkey pressed;
    pressed.SetVKey(vkey);
    pressed.SetModifier(modifiers);
    if (m_registration && m_enabled && pressed.MatchedKey(*m_registration) && HotkeyPressed)
        HotkeyPressed();
}

void GlobalHotKey::RaiseError(const std::string& message, const std::string& source) {
    if (ErrorOccured)
        ErrorOccured(message, source);
}

void GlobalHotKey::StopHotkey() {
    // A second call finds nothing to stop; the window's number may by then
    // belong to another window.
    if (!m_window || !m_registration)
        return;
    UnhookHotkeyWindow(m_window);
    m_registration->Unregister();
    // A failed attempt leaves its atom held; this is the last chance to give
    // it back.
    m_registration->ReleaseAtom();
    m_registration.reset();
}

void GlobalHotKey::Terminate() {
    SetEnabled(false);
    StopHotkey();
}

LRESULT GlobalHotKey::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_WINDOWPOSCHANGING: {
        // The control keeps its size whatever its container asks for.
        auto* pos = reinterpret_cast<WINDOWPOS*>(lp);
        pos->cx = base::TwipsX(kSizeTwips);
        pos->cy = base::TwipsY(kSizeTwips);
        return 0;
    }
    case WM_DESTROY:
        // The container is ending, and the control with it.
        Terminate();
        return 0;
    }
    return DefaultProc(msg, wp, lp);
}

} // namespace hotkeys
