#include "app/ExitSwitch.h"

#include <shellapi.h>

#include <memory>

#include "app/InstanceNames.h"
#include "app/MainWindow.h"
#include "base/Handles.h"

namespace app {

namespace {

struct LocalFreer {
    void operator()(LPWSTR* p) const { LocalFree(p); }
};

bool ProgramRunning() {
    base::Handle mutex(OpenMutexA(SYNCHRONIZE, FALSE, kInstanceMutex));
    // A mutex we may not open still exists.
    return mutex || GetLastError() == ERROR_ACCESS_DENIED;
}

} // namespace

bool ExitSwitchGiven() {
    int count = 0;
    std::unique_ptr<LPWSTR, LocalFreer> args(CommandLineToArgvW(GetCommandLineW(), &count));
    return args && count >= 2 &&
           CompareStringOrdinal(args.get()[1], -1, L"/exit", -1, TRUE) == CSTR_EQUAL;
}

int EndRunningProgram(DWORD timeoutMs) {
    const UINT exitRequest = RegisterWindowMessageA(kExitMessage);
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    HWND asked = nullptr;
    for (;;) {
        if (!ProgramRunning())
            return kNoneRunning;
        // A program that is still starting holds the mutex before its window
        // exists: keep looking, and ask each new window once.
        HWND main = FindWindowA(MainWindow::kClassName, nullptr);
        if (main && main != asked && exitRequest && PostMessageA(main, exitRequest, 0, 0))
            asked = main;
        if (GetTickCount64() >= end)
            return kStillRunning;
        Sleep(50);
    }
}

} // namespace app
