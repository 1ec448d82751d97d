#include "hotkeys/ApiHotkey.h"

#include "hotkeys/HotkeySubclass.h"

namespace hotkeys {

namespace {
constexpr char kRegisterSource[] = "ApiHotkey:Register";
}

std::string ApiHotkey::UniqueKey() const { return WindowKey(m_hWnd); }

void ApiHotkey::Register() {
    m_atom.reset();
    m_hAtom = GlobalAddAtomA(UniqueAtomName().c_str());
    m_atom.reset(m_hAtom);
    m_hKey = RegisterHotKey(m_hWnd, m_hAtom, m_combination.Modifier,
                            static_cast<UINT>(m_combination.VKey));
    // The error code is read straight after the call and is the only test:
    // the result is not consulted and the code is not cleared beforehand.
    const DWORD error = GetLastError();
    if (error == 0)
        return;
    // The owner is not in the registry during its first registration; the
    // report is then dropped, as is any report that finds no one.
    if (HotkeyControl* owner = FindHotkeyControl(UniqueKey()))
        owner->RaiseError(LastErrorText(error), kRegisterSource);
}

void ApiHotkey::Unregister() {
    if (!m_hKey)
        return;
    UnregisterHotKey(m_hWnd, m_hAtom);
    m_atom.reset();
    m_hKey = FALSE;
}

void ApiHotkey::ReadFromAtom(ATOM atom) {
    char buffer[256] = {};
    UINT length = GlobalGetAtomNameA(atom, buffer, 255);
    // An atom whose text cannot be read changes nothing.
    if (length == 0)
        return;
    m_combination.ReadAtomText(std::string_view(buffer, length));
}

} // namespace hotkeys
