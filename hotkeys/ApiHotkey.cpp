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
    // The result decides: a code left over from an earlier failure must not
    // make a good registration look like a failed one.
    SetLastError(0);
    m_hKey = RegisterHotKey(m_hWnd, m_hAtom, m_combination.Modifier,
                            static_cast<UINT>(m_combination.VKey));
    if (m_hKey)
        return;
    DWORD error = GetLastError();
    if (error == 0)
        error = ERROR_HOTKEY_ALREADY_REGISTERED;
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
