// The program-wide state that the subsystems still share: two recording
// flags. Everything else belongs to the subsystem that uses it.
#pragma once

#include <windows.h>

#include "base/FlagGuard.h"

namespace base {

struct ProgramState {
    // Recording.
    bool WritingClipboard = false; // a capture that starts returns at once
    bool ShowMainAfterCapture = false;
};

// The one instance, owned by the process.
extern ProgramState gState;

} // namespace base
