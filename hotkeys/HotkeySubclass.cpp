#include "hotkeys/HotkeySubclass.h"

#include <iterator>
#include <memory>

#include "base/TextConvert.h"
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
    const std::string key = WindowKey(hwnd);
    auto& windows = State().windows;
    if (windows && windows->Find(key))
        return;

    ApiSubclassedWindow record;
    record.hWnd = hwnd;
    record.subclass = std::make_unique<base::WindowSubclass>();
    // A window that cannot be subclassed is still recorded, as its control
    // expects; its hotkeys then reach nobody.
    record.subclass->Install(
        hwnd, [](HWND window, UINT msg, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
            RouteHotkeyMessage(window, msg, lp);
            return std::nullopt;
        });
    if (!windows)
        windows = std::make_unique<SubclassedWindowRegistry>();
    windows->Add(key, std::move(record));
}

void UnhookHotkeyWindow(HWND hwnd) {
    const std::string key = WindowKey(hwnd);
    auto& state = State();
    if (state.windows) {
        // Removing the record ends its subclass; from inside a hotkey
        // handler the system keeps the link until the message has left it.
        state.windows->Remove(key);
        if (state.windows->Empty())
            state.windows.reset();
    }
    if (state.controls) {
        state.controls->Remove(key);
        if (state.controls->Empty())
            state.controls.reset();
    }
}

void RouteHotkeyMessage(HWND hwnd, UINT msg, LPARAM lp) {
    if (msg != WM_HOTKEY)
        return;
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

std::string LastErrorText() {
    return LastErrorText(GetLastError());
}

std::string LastErrorText(DWORD code) {
    wchar_t buffer[500] = {};
    // Without FORMAT_MESSAGE_IGNORE_INSERTS a message with %1 in it would be
    // filled from a null argument list.
    DWORD length =
        FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                       buffer, static_cast<DWORD>(std::size(buffer)), nullptr);
    // The system's texts are in the user's language, in any alphabet.
    const std::string utf8 =
        base::WideToUtf8(std::wstring_view(buffer, length < std::size(buffer) ? length : 0));
    std::string_view text(utf8);
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

} // namespace hotkeys
