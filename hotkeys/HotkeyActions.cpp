#include "hotkeys/HotkeyActions.h"

#include <string>

#include "base/MessagePump.h"
#include "base/ProgramState.h"
#include "base/TextConvert.h"

namespace hotkeys {

using base::gState;

namespace {

constexpr DWORD kCapturePauseMs = 250;
// Window texts and class names are read into buffers of this many
// characters, so at most 99 of them are kept.
constexpr int kTextBuffer = 100;

std::string WindowTitle(HWND hwnd) {
    wchar_t buffer[kTextBuffer] = {};
    int length = hwnd ? GetWindowTextW(hwnd, buffer, kTextBuffer) : 0;
    return base::WideToUtf8(std::wstring_view(buffer, length > 0 ? length : 0));
}

std::string WindowClass(HWND hwnd) {
    wchar_t buffer[kTextBuffer] = {};
    int length = hwnd ? GetClassNameW(hwnd, buffer, kTextBuffer) : 0;
    return base::WideToUtf8(std::wstring_view(buffer, length > 0 ? length : 0));
}

void StartCapture(const std::function<void()>& openCaptureOverlay) {
    base::WaitWithMessages(kCapturePauseMs);
    gState.ShowMainAfterCapture = true;
    if (openCaptureOverlay)
        openCaptureOverlay();
}

} // namespace

void RecordPasteTarget() {
    POINT pos{};
    if (GetCursorPos(&pos))
        gState.HotkeyCursorPos = pos;
    gState.TargetWindow = WindowFromPoint(gState.HotkeyCursorPos);
    gState.TargetTitle = WindowTitle(gState.TargetWindow);
    gState.TargetClass = WindowClass(gState.TargetWindow);
    HWND parent = gState.TargetWindow ? GetParent(gState.TargetWindow) : nullptr;
    // No parent clears what an earlier press found.
    gState.TargetParent = parent;
    gState.TargetParentTitle = WindowTitle(parent);
    gState.TargetParentClass = WindowClass(parent);
}

void BringUpMainWindow(HWND mainWindow) {
    // The window starts minimised and may be hidden: either way it has to
    // end up restored and in front, so the next click picks a clip.
    ShowWindow(mainWindow, IsIconic(mainWindow) ? SW_RESTORE : SW_SHOW);
    BringWindowToTop(mainWindow);
    // Allowed although another program is in front: the hotkey press gives
    // this thread the right to take the foreground.
    SetForegroundWindow(mainWindow);
    SetActiveWindow(mainWindow);
    SetFocus(mainWindow);
}

void ClipListHotkeyAction(HWND mainWindow, const std::function<void()>& selectFirstClip) {
    RecordPasteTarget();
    base::DoEvents();
    BringUpMainWindow(mainWindow);
    if (selectFirstClip)
        selectFirstClip();
}

void CaptureHotkeyAction(HWND mainWindow, const std::function<void()>& openCaptureOverlay) {
    if (IsWindowVisible(mainWindow))
        ShowWindow(mainWindow, SW_HIDE);
    StartCapture(openCaptureOverlay);
}

void CaptureButtonAction(HWND mainWindow, const std::function<void()>& openCaptureOverlay) {
    ShowWindow(mainWindow, SW_HIDE);
    StartCapture(openCaptureOverlay);
}

} // namespace hotkeys
