// The file-drop block that a list of copied files travels in (the DROPFILES
// layout with ANSI names), and the names a file-list clip's text gives.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace clips {

inline constexpr std::uint32_t kDropFilesHeaderSize = 20;

// 20-byte header (names at offset 20, drop point 0, 0, not in the
// non-client area, ANSI), each name with a NUL, one more NUL (two for an
// empty list).
std::vector<std::uint8_t> BuildFileDropBlock(const std::vector<std::string>& names);

// Splits a file-list text at CR LF; blanks around each name (and around the
// whole text) go, and empty names are dropped.
std::vector<std::string> FileDropNames(std::string_view text);

} // namespace clips
