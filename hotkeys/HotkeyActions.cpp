#include "hotkeys/HotkeyActions.h"

#include "base/MessagePump.h"
#include "base/TextConvert.h"

namespace hotkeys {

namespace {

constexpr DWORD kCapturePauseMs = 250;

void StartCapture(const OverlayOpener& openCaptureOverlay) {
    base::WaitWithMessages(kCapturePauseMs);
    // The main window was hidden for the capture.
    if (openCaptureOverlay)
        openCaptureOverlay(true);
}

} // namespace

clips::PasteTarget FindPasteTarget(POINT lastCursor) {
    clips::PasteTarget target;
    if (!GetCursorPos(&target.cursor))
        target.cursor = lastCursor;
    target.window = WindowFromPoint(target.cursor);
    target.parent = target.window ? GetParent(target.window) : nullptr;
    return target;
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

clips::PasteTarget ClipListHotkeyAction(HWND mainWindow, POINT lastCursor,
                                        const std::function<void()>& selectFirstClip) {
    clips::PasteTarget target = FindPasteTarget(lastCursor);
    base::DoEvents();
    BringUpMainWindow(mainWindow);
    if (selectFirstClip)
        selectFirstClip();
    return target;
}

void CaptureHotkeyAction(HWND mainWindow, const OverlayOpener& openCaptureOverlay) {
    if (IsWindowVisible(mainWindow))
        ShowWindow(mainWindow, SW_HIDE);
    StartCapture(openCaptureOverlay);
}

void CaptureButtonAction(HWND mainWindow, const OverlayOpener& openCaptureOverlay) {
    ShowWindow(mainWindow, SW_HIDE);
    StartCapture(openCaptureOverlay);
}

} // namespace hotkeys
