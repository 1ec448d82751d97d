// `Stashwick.exe /exit`, the one command-line switch: installers use it to
// have a running Stashwick save its list and end before they replace it.
#pragma once

#include <windows.h>

namespace app {

// What `/exit` returns: whether a Stashwick still runs when it gives up.
inline constexpr int kNoneRunning = 0;
inline constexpr int kStillRunning = 2;

// How long `/exit` waits for the program to go.
inline constexpr DWORD kExitWaitMs = 10000;

// True when the first argument is "/exit" (in any case); every other command
// line starts the program as usual.
bool ExitSwitchGiven();

// Asks the running Stashwick to end and waits up to `timeoutMs` for it to be
// gone; kNoneRunning when none runs (any more), kStillRunning otherwise.
int EndRunningProgram(DWORD timeoutMs = kExitWaitMs);

} // namespace app
