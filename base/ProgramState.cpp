/*
 * Defines the one empty state object that the header declares.
 */
#include "base/ProgramState.h"

namespace base {
ProgramState gState;
}
