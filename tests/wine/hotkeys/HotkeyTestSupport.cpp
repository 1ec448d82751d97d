#include "HotkeyTestSupport.h"

namespace hotkey_tests {

namespace {
constexpr char kPlainClass[] = "StashwickHotkeyTestPlain";
}

PlainWindow::PlainWindow(const char* title, HWND parent) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kPlainClass;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    RegisterClassA(&wc);
    DWORD style = parent ? WS_CHILD | WS_VISIBLE : WS_OVERLAPPEDWINDOW;
    m_hwnd = CreateWindowExA(0, kPlainClass, title, style, 0, 0, 300, 200, parent, nullptr,
                             wc.hInstance, this);
}

PlainWindow::~PlainWindow() {
    Destroy();
}

void PlainWindow::Destroy() {
    if (m_hwnd)
        DestroyWindow(m_hwnd);
    m_hwnd = nullptr;
}

LRESULT CALLBACK PlainWindow::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE)
        SetWindowLongPtrA(
            hwnd, GWLP_USERDATA,
            reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams));
    auto* self = reinterpret_cast<PlainWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (self && msg == WM_HOTKEY) {
        ++self->hotkeyCount;
        if (self->log)
            self->log->push_back("window");
        return 0;
    }
    if (msg == kEchoMessage)
        return static_cast<LRESULT>(wp + lp);
    if (self && msg == WM_NCDESTROY)
        self->m_hwnd = nullptr;
    return DefWindowProcA(hwnd, msg, wp, lp);
}

void PressKeys(std::initializer_list<WORD> modifiers, WORD vkey) {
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
