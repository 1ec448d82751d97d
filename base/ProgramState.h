// The program-wide state that the subsystems still share: whether the main
// window comes back after a screen capture. Everything else belongs to the
// subsystem that uses it.
#pragma once

#include <windows.h>

#include "base/FlagGuard.h"

namespace base {

struct ProgramState {
    bool ShowMainAfterCapture = false;
};

// The one instance, owned by the process.
extern ProgramState gState;

} // namespace base
