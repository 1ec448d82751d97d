// The main window's options: their setters, which write the settings and
// apply them, and the seven check boxes below the client area (one, "Sound
// On", on the window itself) that show them.
#include "app/MainWindow.h"

#include <optional>

#include "app/CommandIds.h"
#include "base/Screen.h"
#include "base/TextConvert.h"

namespace app {

namespace {

HWND CreateChild(const char* cls, const char* text, DWORD style, RECT r, HWND parent) {
    HWND hwnd = CreateWindowExW(0, base::Utf8ToWide(cls).c_str(), base::Utf8ToWide(text).c_str(),
                                WS_CHILD | style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                                parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                 FALSE);
    return hwnd;
}

struct OptionBoxPlace {
    storage::OptionBox box;
    const char* caption;
    bool ticked; // in the window's layout
    bool base::Settings::*setting;
};

// m_optionsFrame's six boxes in rows, then "Sound On" on the window itself.
constexpr OptionBoxPlace kOptionBoxes[] = {
    {storage::OptionBox::AutoSave, "Auto Save", true, &base::Settings::WySave},
    {storage::OptionBox::AutoHover, "Auto Select Clip", false, &base::Settings::HoverOn},
    {storage::OptionBox::OnTop, "Always on Top", false, &base::Settings::IsOnTop},
    {storage::OptionBox::StartMinimized, "Start Minimized", false, &base::Settings::StartMinimized},
    {storage::OptionBox::PasteMinimize, "Paste Minimize", false, &base::Settings::PasteMinimized},
    {storage::OptionBox::Warnings, "Show Warnings", false, &base::Settings::ShowWarnings},
    {storage::OptionBox::Sound, "Sound On", true, &base::Settings::WySound},
};

bool base::Settings::*SettingOf(storage::OptionBox box) {
    for (const auto& place : kOptionBoxes)
        if (place.box == box)
            return place.setting;
    return nullptr;
}

std::optional<LRESULT> ForwardCommands(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_COMMAND)
        return SendMessageW(GetParent(hwnd), msg, wp, lp);
    return std::nullopt;
}

} // namespace

void MainWindow::CreateOptionBoxes() {
    // Below the client area, where the user never sees them: they show the
    // options the setters write, and a click on one sets its option.
    m_optionsFrame = CreateChild("STATIC", "Options: ", WS_VISIBLE,
                                 base::TwipsRect(120, 6600, 2775, 2640), Hwnd());
    int row = 0;
    for (const auto& place : kOptionBoxes) {
        bool onWindow = place.box == storage::OptionBox::Sound;
        RECT r = onWindow ? base::TwipsRect(3240, 8760, 1215, 255)
                          : base::TwipsRect(120, 240 + 360 * row++, 2415, 255);
        // Hidden like the design's "Auto Select Clip"; the others are
        // merely out of sight.
        DWORD style =
            BS_AUTOCHECKBOX | (place.box == storage::OptionBox::AutoHover ? 0 : WS_VISIBLE);
        HWND box =
            CreateChild("BUTTON", place.caption, style, r, onWindow ? Hwnd() : m_optionsFrame);
        SetWindowLongPtrW(box, GWLP_ID, ID_OptionBox0 + static_cast<int>(place.box));
        SendMessageW(box, BM_SETCHECK, place.ticked ? BST_CHECKED : BST_UNCHECKED, 0);
        m_optionBoxes[static_cast<int>(place.box)] = box;
    }
    // m_optionsFrame is a static control: let its boxes' clicks reach the window.
    m_optionsFrameForwarding.Install(m_optionsFrame, ForwardCommands);
}

HWND MainWindow::OptionBoxWindow(storage::OptionBox box) const {
    return m_optionBoxes[static_cast<int>(box)];
}

bool MainWindow::OptionBoxTicked(storage::OptionBox box) const {
    return SendMessageW(OptionBoxWindow(box), BM_GETCHECK, 0, 0) != BST_UNCHECKED;
}

void MainWindow::ShowOptionBox(storage::OptionBox box, bool ticked) {
    SendMessageW(OptionBoxWindow(box), BM_SETCHECK, ticked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void MainWindow::OnOptionBoxClick(storage::OptionBox box) {
    SetOption(box, OptionBoxTicked(box));
    if (box == storage::OptionBox::AutoHover && !m_loading)
        m_clipList.SetFocus();
}

void MainWindow::SetOption(storage::OptionBox option, bool on) {
    switch (option) {
    case storage::OptionBox::OnTop:
        SetOnTop(on);
        break;
    case storage::OptionBox::AutoHover:
        SetHoverSelection(on);
        break;
    default:
        m_settings.*SettingOf(option) = on;
        ShowOptionBox(option, on);
        break;
    }
}

void MainWindow::SetOnTop(bool onTop) {
    SetWindowPos(Hwnd(), onTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_settings.IsOnTop = onTop;
    ShowOptionBox(storage::OptionBox::OnTop, onTop);
}

void MainWindow::SetHoverSelection(bool hover) {
    m_clipList.SetHoverSelection(hover);
    m_settings.HoverOn = hover;
    ShowOptionBox(storage::OptionBox::AutoHover, hover);
}

void MainWindow::ApplySettings() {
    storage::ApplySettings(m_settings, *this);
}

} // namespace app
