// The entry point: one Stashwick per desktop user, its main window, and the
// message loop that gives the window's shortcuts their keys.
#include <windows.h>

#include <objbase.h>

#include "app/ExitSwitch.h"
#include "app/InstanceNames.h"
#include "app/MainWindow.h"
#include "base/Handles.h"

namespace {

// Ends at once when another instance runs; otherwise creates the main window
// (minimised) and runs the message loop.
int StartProgram() {
    using app::MainWindow;
    base::Handle instance(CreateMutexA(nullptr, FALSE, app::kInstanceMutex));
    if (!instance || GetLastError() == ERROR_ALREADY_EXISTS)
        return 0;
    // Assistive technology reaches the windows' accessible objects through COM.
    const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));

    MainWindow main;
    main.SetQuitOnDestroy(true);
    if (!main.Create())
        return 1;
    ShowWindow(main.Hwnd(), SW_SHOWMINIMIZED);

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // Shortcuts work while the main window (or one of its controls) is
        // active.
        if (main.Hwnd() && main.Accelerators() && GetActiveWindow() == main.Hwnd() &&
            TranslateAcceleratorW(main.Hwnd(), main.Accelerators(), &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    if (com)
        CoUninitialize();
    return static_cast<int>(msg.wParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    if (app::ExitSwitchGiven())
        return app::EndRunningProgram();
    return StartProgram();
}
