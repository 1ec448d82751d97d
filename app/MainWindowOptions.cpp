// The main window's option boxes: seven check boxes below the client area
// (one, "Sound On", on the window itself) that the settings file sets at
// start-up and whose handlers apply each option.
#include "app/MainWindow.h"

#include <optional>

#include "app/CommandIds.h"
#include "base/ProgramState.h"
#include "base/Screen.h"
#include "base/TextConvert.h"

namespace app {

using base::gState;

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
};

// m_optionsFrame's six boxes in rows, then "Sound On" on the window itself.
constexpr OptionBoxPlace kOptionBoxes[] = {
    {storage::OptionBox::AutoSave, "Auto Save", true},
    {storage::OptionBox::AutoHover, "Auto Select Clip", false},
    {storage::OptionBox::OnTop, "Always on Top", false},
    {storage::OptionBox::StartMinimized, "Start Minimized", false},
    {storage::OptionBox::PasteMinimize, "Paste Minimize", false},
    {storage::OptionBox::Warnings, "Show Warnings", false},
    {storage::OptionBox::Sound, "Sound On", true},
};

std::optional<LRESULT> ForwardCommands(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_COMMAND)
        return SendMessageW(GetParent(hwnd), msg, wp, lp);
    return std::nullopt;
}

} // namespace

void MainWindow::CreateOptionBoxes() {
    // Below the client area, where the user never sees them: the settings
    // file sets them at start-up and their handlers apply each option.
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

void MainWindow::SetOptionBox(storage::OptionBox box, bool ticked) {
    // Setting a box from code runs its handler whenever its state changes,
    // as a click does.
    if (OptionBoxTicked(box) == ticked)
        return;
    SendMessageW(OptionBoxWindow(box), BM_SETCHECK, ticked ? BST_CHECKED : BST_UNCHECKED, 0);
    OnOptionBoxClick(box);
}

void MainWindow::OnOptionBoxClick(storage::OptionBox box) {
    bool ticked = OptionBoxTicked(box);
    auto& settings = gState.settings;
    switch (box) {
    case storage::OptionBox::AutoSave:
        settings.WySave = ticked;
        break;
    case storage::OptionBox::AutoHover:
        // The box's own state is not consulted: each change flips the list.
        m_clipList.SetHoverSelection(!m_clipList.HoverSelection());
        settings.HoverOn = m_clipList.HoverSelection();
        if (!m_loading)
            m_clipList.SetFocus();
        break;
    case storage::OptionBox::OnTop:
        SetWindowPos(Hwnd(), ticked ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        settings.IsOnTop = ticked;
        break;
    case storage::OptionBox::StartMinimized:
        settings.StartMinimized = ticked;
        break;
    case storage::OptionBox::PasteMinimize:
        settings.PasteMinimized = ticked;
        break;
    case storage::OptionBox::Warnings:
        settings.ShowWarnings = ticked;
        break;
    case storage::OptionBox::Sound:
        settings.WySound = ticked;
        break;
    }
}

} // namespace app
