/*
 * Types real key presses, asks the system which hotkeys are taken, and records who was told of a
 * press. PlainWindow and FakeControl can be given the same log: each appends its entry when the
 * hotkey reaches it, so the log's order shows whether a control heard of a press before its
 * window. Without a log, a press still goes into the control's own list.
 */
#include "HotkeyTestSupport.h"

namespace hotkey_tests {

PlainWindow::PlainWindow(const char* title, HWND parent)
    : TestWindow({.title = title,
                  .style = parent ? static_cast<DWORD>(WS_CHILD | WS_VISIBLE)
                                  : static_cast<DWORD>(WS_OVERLAPPEDWINDOW),
                  .width = 300,
                  .height = 200,
                  .parent = parent,
                  .background = GetSysColor(COLOR_WINDOW)}) {}

std::optional<LRESULT> PlainWindow::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_HOTKEY) {
        if (log)
            log->push_back("window");
        return 0;
    }
    if (msg == kEchoMessage)
        return static_cast<LRESULT>(wp + lp);
    return std::nullopt;
}

void PressKeys(std::initializer_list<WORD> modifiers, WORD vkey) {
    // One SendInput call carries the whole batch, so other input cannot come between. Ctrl and
    // Shift with F8 give six events: Ctrl, Shift and F8 down, then F8, Shift and Ctrl up.
    std::vector<INPUT> inputs;
    auto key = [&inputs](WORD vk, bool up) {
        INPUT in{};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = vk;
        in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(in);
    };
    for (WORD m : modifiers)
        key(m, false);
    key(vkey, false);
    key(vkey, true);
    for (auto it = std::rbegin(modifiers); it != std::rend(modifiers); ++it)
        key(*it, true);
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

bool AtomExists(const std::string& name) {
    return GlobalFindAtomA(name.c_str()) != 0;
}

bool CombinationIsFree(UINT modifiers, UINT vkey) {
    PlainWindow probe("probe");
    // Registration fails while another window, of this process too, holds the same combination.
    if (!RegisterHotKey(probe.hwnd(), 0x7FFF, modifiers, vkey))
        return false;
    UnregisterHotKey(probe.hwnd(), 0x7FFF);
    return true;
}

void FakeControl::RaiseKeyPressEvent(std::int32_t vkey, std::uint32_t modifiers) {
    presses.emplace_back(vkey, modifiers);
    if (m_log)
        m_log->push_back("control " + m_key);
}

void FakeControl::RaiseError(const std::string& message, const std::string& source) {
    errors.emplace_back(message, source);
}

} // namespace hotkey_tests
