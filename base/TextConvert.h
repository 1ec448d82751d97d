// Text at the system's edge: the program keeps UTF-8 in every std::string of
// clip text, caption or path, and converts here to the UTF-16 of the W
// functions, or to the ANSI code page where a stored format keeps it.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace base {

std::wstring Utf8ToWide(std::string_view utf8);
std::string WideToUtf8(std::wstring_view wide);

// Text in a code page, the ANSI one (CP_ACP) unless told, as older files
// and CF_TEXT hold it.
std::string AnsiToUtf8(std::string_view ansi, UINT codePage = CP_ACP);
// Whether every byte is below 0x80: such text is the same bytes in every
// ANSI code page and in UTF-8.
bool IsAscii(std::string_view text);

// The same, only when every byte is well-formed in the code page: nullopt
// for a stray lead byte of a double-byte code page or bytes that are no
// UTF-8 under code page 65001.
std::optional<std::string> AnsiToUtf8Strict(std::string_view ansi, UINT codePage);

// The text in a code page (the ANSI one unless told), only when that is
// exact: nullopt when any character would be lost, replaced by "?" or by a
// look-alike.
std::optional<std::string> WideToAnsiExact(std::wstring_view wide, UINT codePage = CP_ACP);
std::optional<std::string> Utf8ToAnsiExact(std::string_view utf8, UINT codePage = CP_ACP);

// Sets a window's text with every character, also on a window whose
// procedure is an ANSI one (WM_SETTEXT would pass through ANSI there).
void SetWindowTextUtf8(HWND hwnd, std::string_view text);
// The window's text as the system keeps it, without asking the window.
std::string WindowTextUtf8(HWND hwnd);

// A message box with every character of its text and title.
int MessageBoxUtf8(HWND owner, std::string_view text, std::string_view title, UINT type);

} // namespace base
