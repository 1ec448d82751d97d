// Letting pending window messages run in the middle of a handler, as several
// of the program's steps do (the waits before a paste or a capture, shutdown).
#pragma once

#include <windows.h>

namespace base {

// Dispatches every message already waiting for this thread. A WM_QUIT found
// here is posted again so that the main loop still sees it.
void DoEvents();

// Waits about `ms` milliseconds while messages keep running.
void WaitWithMessages(DWORD ms);

} // namespace base
