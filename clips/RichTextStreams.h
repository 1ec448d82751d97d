// The callbacks the rich-edit control streams a clip's RTF and text through.
// The control calls them from inside its own code, which a C++ exception
// cannot cross (the 32-bit build cannot unwind through system frames): each
// catches what it raises, notes it in its cursor and answers the control
// with an error, and the holder raises it again once the control returns.
#pragma once

#include <windows.h>

#include <exception>
#include <string>

namespace clips {

struct StreamCursor {
    const std::string* source = nullptr; // streamed in from `offset` on
    std::string* sink = nullptr;         // streamed out, appended to
    size_t offset = 0;
    std::exception_ptr failure;
};

// The error the callbacks answer with after a failure of their own.
inline constexpr DWORD kStreamFailed = 1;

DWORD CALLBACK StreamFromString(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* done);
DWORD CALLBACK StreamToString(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* done);
DWORD CALLBACK StreamFromFile(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* done);
DWORD CALLBACK StreamToFile(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* done);

} // namespace clips
