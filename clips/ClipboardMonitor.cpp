#include "clips/ClipboardMonitor.h"

#include "base/ProgramState.h"

namespace clips {

using base::gState;

namespace {
// The capture routine the hooked procedure runs; set with the hook.
std::function<void()>& CaptureRoutine() {
    static std::function<void()> routine;
    return routine;
}
} // namespace

void HookMainWindow(HWND mainWindow, std::function<void()> capture) {
    CaptureRoutine() = std::move(capture);
    HookMainWindow(mainWindow);
}

void HookMainWindow(HWND mainWindow) {
    if (gState.MainWindowHooked)
        return;
    gState.PrevMainWndProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(mainWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MainWindowProc)));
    gState.MainWindowHooked = gState.PrevMainWndProc != nullptr;
}

void UnhookMainWindow(HWND mainWindow) {
    if (!gState.MainWindowHooked)
        return;
    SetWindowLongPtrA(mainWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(gState.PrevMainWndProc));
    gState.MainWindowHooked = false;
}

void JoinViewerChain(HWND mainWindow) {
    // The system notifies a new viewer from inside SetClipboardViewer; that
    // notification must not record what was already on the clipboard.
    base::FlagGuard suppress(gState.SuppressCapture);
    HWND next = SetClipboardViewer(mainWindow);
    // Joining twice would name ourselves: every notification would then
    // come straight back.
    gState.NextViewerWindow = next != mainWindow ? next : nullptr;
}

void LeaveViewerChain(HWND mainWindow) {
    ChangeClipboardChain(mainWindow, gState.NextViewerWindow);
}

LRESULT CALLBACK MainWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // Keep the previous procedure: the capture may unhook and hook again
    // while this call is still running.
    WNDPROC prev = gState.PrevMainWndProc;
    LRESULT result =
        prev ? CallWindowProcA(prev, hwnd, msg, wp, lp) : DefWindowProcA(hwnd, msg, wp, lp);
    switch (msg) {
    case WM_CHANGECBCHAIN:
        // Any process can send this. One that names this window as the next
        // viewer would have every notification sent back to us, nested until
        // the stack runs out: it changes nothing.
        if (reinterpret_cast<HWND>(lp) == hwnd)
            break;
        if (reinterpret_cast<HWND>(wp) == gState.NextViewerWindow)
            gState.NextViewerWindow = reinterpret_cast<HWND>(lp);
        else if (gState.NextViewerWindow && gState.NextViewerWindow != hwnd)
            SendMessageA(gState.NextViewerWindow, msg, wp, lp);
        break;
    case WM_DRAWCLIPBOARD:
        if (!gState.SuppressCapture && gState.CaptureOn && CaptureRoutine())
            CaptureRoutine()();
        // Read after the capture: it leaves and joins the chain again.
        if (gState.NextViewerWindow && gState.NextViewerWindow != hwnd)
            SendMessageA(gState.NextViewerWindow, msg, wp, lp);
        break;
    }
    return result;
}

} // namespace clips
