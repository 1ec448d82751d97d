// One system-wide hotkey: a key combination, the window that receives its
// WM_HOTKEY, the global atom that names the combination and identifies the
// registration, and the outcome of the latest registration. The owner
// (GlobalHotKey) drives every registration; property writes register nothing.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "base/Handles.h"
#include "hotkeys/HotkeyCombination.h"

namespace hotkeys {

inline void CloseGlobalAtom(ATOM atom) {
    GlobalDeleteAtom(atom);
}
// A reference to a global atom, given back once. The system counts the
// references, so two registrations of one combination share the atom.
using GlobalAtom = base::UniqueHandle<base::HandleTraits<ATOM, CloseGlobalAtom>>;

class ApiHotkey {
  public:
    ApiHotkey() = default;
    ApiHotkey(const ApiHotkey&) = delete;
    ApiHotkey& operator=(const ApiHotkey&) = delete;
    // Undoes a registration the owner left in place.
    ~ApiHotkey() { Unregister(); }

    bool AltKey() const { return m_combination.Has(kModAlt); }
    bool ControlKey() const { return m_combination.Has(kModControl); }
    bool ShiftKey() const { return m_combination.Has(kModShift); }
    bool WinKey() const { return m_combination.Has(kModWin); }
    void SetAltKey(bool on) { m_combination.Set(kModAlt, on); }
    void SetControlKey(bool on) { m_combination.Set(kModControl, on); }
    void SetShiftKey(bool on) { m_combination.Set(kModShift, on); }
    void SetWinKey(bool on) { m_combination.Set(kModWin, on); }

    std::uint32_t Modifier() const { return m_combination.Modifier; }
    void SetModifier(std::uint32_t modifier) { m_combination.Modifier = modifier; }
    std::int32_t VKey() const { return m_combination.VKey; }
    void SetVKey(std::int32_t vkey) { m_combination.VKey = vkey; }
    HWND hWnd() const { return m_hWnd; }
    void SethWnd(HWND hwnd) { m_hWnd = hwnd; }

    // The atom of the latest attempt; it keeps its number after release, so
    // non-zero means a registration has been attempted.
    ATOM hAtom() const { return m_hAtom; }
    // Non-zero while registered.
    BOOL hKey() const { return m_hKey; }
    BOOL Key() const { return m_hKey; }
    // "hwnd:" and the receiving window's number: the owner's key in the
    // control registry.
    std::string UniqueKey() const;

    std::string UniqueAtomName() const { return m_combination.AtomName(); }

    // Releases the atom of an earlier attempt if it is still held, adds the
    // atom for the combination and registers it for hWnd. A failure is
    // reported to the owning control through the control registry.
    void Register();
    // Undoes a successful registration; otherwise does nothing.
    void Unregister();
    // Gives back the atom of a failed attempt, which Unregister leaves held.
    void ReleaseAtom() { m_atom.reset(); }
    // Sets the combination from the text of a global atom.
    void ReadFromAtom(ATOM atom);
    bool MatchedKey(const ApiHotkey& other) const {
        return m_combination.Matches(other.m_combination);
    }

  private:
    HotkeyCombination m_combination;
    HWND m_hWnd = nullptr;
    ATOM m_hAtom = 0;
    BOOL m_hKey = FALSE;
    // The reference behind m_hAtom while it is still held.
    GlobalAtom m_atom;
};

} // namespace hotkeys
