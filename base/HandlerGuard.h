// The one place where an exception from a window's handler stops. It cannot
// travel on through the system's message dispatch (that ends the program, or
// under some systems is swallowed halfway through a handler), so it ends
// here: it is reported once, the message is answered with 0, and the program
// goes on with the next message.
#pragma once

#include <windows.h>

#include <exception>
#include <new>

namespace base {

// Writes the failure to the debugger's output, with the window's class and
// the message, so a failure is seen once however deep it started.
void ReportHandlerFailure(HWND hwnd, UINT msg, const char* what) noexcept;

template <typename Handler> LRESULT CallHandlerGuarded(HWND hwnd, UINT msg, Handler&& handler) {
    try {
        return handler();
    } catch (const std::bad_alloc&) {
        ReportHandlerFailure(hwnd, msg, "out of memory");
    } catch (const std::exception& e) {
        ReportHandlerFailure(hwnd, msg, e.what());
    } catch (...) {
        ReportHandlerFailure(hwnd, msg, "unknown exception");
    }
    return 0;
}

} // namespace base
