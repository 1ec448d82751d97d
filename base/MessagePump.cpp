/*
 * Three ways to run the thread's messages: drain the queue once, drain it until a time has passed,
 * or keep going until a window is gone.
 */
#include "base/MessagePump.h"

namespace base {

void DoEvents() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void WaitWithMessages(DWORD ms) {
    const ULONGLONG end = GetTickCount64() + ms;
    for (;;) {
        DoEvents();
        ULONGLONG now = GetTickCount64();
        if (now >= end)
            return;
        // The queue was just drained, so this sleeps until new input or the deadline; input after
        // 30 of 100 ms leaves a further wait of 70.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
    }
}

void RunModalLoop(HWND window, bool dialogKeys, const std::function<void()>& close) {
    MSG msg;
    while (IsWindow(window)) {
        BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            // The program is ending: close, and leave the quit to the main loop.
            if (got == 0)
                PostQuitMessage(static_cast<int>(msg.wParam));
            if (IsWindow(window))
                close();
            return;
        }
        // A message the dialog handling has used must not be dispatched a second time.
        if (dialogKeys && IsDialogMessageW(window, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

} // namespace base
