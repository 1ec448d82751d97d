// Left empty: every piece of state now belongs to the subsystem that
// changes it. Only the tests still reset it.
#pragma once

#include <windows.h>

#include "base/FlagGuard.h"

namespace base {

struct ProgramState {};

// The one instance, owned by the process.
extern ProgramState gState;

} // namespace base
