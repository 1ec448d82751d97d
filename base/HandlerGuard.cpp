/*
 * Formats the message number, window class and reason into fixed stack buffers, where an overlong
 * reason is cut off, and sends the line to the debugger.
 */
#include "base/HandlerGuard.h"

#include <cstdio>

namespace base {

void ReportHandlerFailure(HWND hwnd, UINT msg, const char* what) noexcept {
    char className[64] = {};
    if (hwnd)
        GetClassNameA(hwnd, className, sizeof className);
    char line[512];
    std::snprintf(line, sizeof line, "Stashwick: message 0x%04X to %s failed: %s\n", msg,
                  className[0] ? className : "a window", what ? what : "");
    OutputDebugStringA(line);
}

} // namespace base
