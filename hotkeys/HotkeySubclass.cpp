#include "hotkeys/HotkeySubclass.h"

#include <memory>

#include "hotkeys/HotkeyCombination.h"

namespace hotkeys {

namespace {

// The module's process-wide state: its two registries, each absent until its
// first use and discarded again when it becomes empty.
struct Registries {
    std::unique_ptr<SubclassedWindowRegistry> windows;
    std::unique_ptr<HotkeyControlRegistry> controls;
};

Registries& State() {
    static Registries registries;
    return registries;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

std::string WindowKey(HWND hwnd) {
    return WindowKey(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(hwnd)));
}

SubclassedWindowRegistry* SubclassedWindows() {
    return State().windows.get();
}
HotkeyControlRegistry* HotkeyControls() {
    return State().controls.get();
}

void AddHotkeyControl(HotkeyControl& control) {
    auto& controls = State().controls;
    if (!controls)
        controls = std::make_unique<HotkeyControlRegistry>();
    controls->Add(control.UniqueKey(), &control);
}

HotkeyControl* FindHotkeyControl(std::string_view key) {
    auto* controls = HotkeyControls();
    HotkeyControl** found = controls ? controls->Find(key) : nullptr;
    return found ? *found : nullptr;
}

void HookHotkeyWindow(HWND hwnd) {
    auto current = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hwnd, GWLP_WNDPROC));
    if (current == HotkeyWindowProc)
        return;
    const std::string key = WindowKey(hwnd);
    auto& windows = State().windows;
    // Hooking over a procedure that replaced ours would make the record's
    // previous procedure lead back into ours; keep the first hook instead.
    if (windows && windows->Find(key))
        return;

    ApiSubclassedWindow record;
    record.hWnd = hwnd;
    record.OldWndProc = current;
    if (SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(HotkeyWindowProc)) != 0)
        record.NewWndProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hwnd, GWLP_WNDPROC));
    if (!windows)
        windows = std::make_unique<SubclassedWindowRegistry>();
    windows->Add(key, record);
}

void UnhookHotkeyWindow(HWND hwnd) {
    const std::string key = WindowKey(hwnd);
    auto& state = State();
    if (state.windows) {
        if (ApiSubclassedWindow* record = state.windows->Find(key)) {
            SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(record->OldWndProc));
            state.windows->Remove(key);
        }
        if (state.windows->Empty())
            state.windows.reset();
    }
    if (state.controls) {
        state.controls->Remove(key);
        if (state.controls->Empty())
            state.controls.reset();
    }
}

LRESULT CALLBACK HotkeyWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // Copied now: a handler below may unhook the window before we forward.
    WNDPROC old = nullptr;
    if (auto* windows = SubclassedWindows())
        if (const ApiSubclassedWindow* record = windows->Find(WindowKey(hwnd)))
            old = record->OldWndProc;

    if (msg == WM_HOTKEY) {
        const auto vkey = static_cast<std::int32_t>(HIWORD(lp));
        const auto modifiers = static_cast<std::uint32_t>(LOWORD(lp));
        HotkeyControlRegistry* controls = HotkeyControls();
        const std::size_t count = controls ? controls->Count() : 0;
        for (std::size_t i = 1; i <= count; ++i) {
            // Looked up afresh each time: the pressed handlers let messages
            // run, and the registry must not be trusted across them.
            controls = HotkeyControls();
            HotkeyControl** control = controls ? controls->Item(i) : nullptr;
            if (!control)
                break;
            if ((*control)->hWnd() == hwnd)
                (*control)->RaiseKeyPressEvent(vkey, modifiers);
        }
    }

    // The hotkey message is not consumed: the window's own procedure sees it.
    return old ? CallWindowProcA(old, hwnd, msg, wp, lp) : DefWindowProcA(hwnd, msg, wp, lp);
}

std::string LastErrorText() {
    return LastErrorText(GetLastError());
}

std::string LastErrorText(DWORD code) {
    char buffer[500] = {};
    // Without FORMAT_MESSAGE_IGNORE_INSERTS a message with %1 in it would be
    // filled from a null argument list.
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, code, 0, buffer, sizeof buffer, nullptr);
    std::string_view text(buffer, length < sizeof buffer ? length : 0);
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

} // namespace hotkeys
