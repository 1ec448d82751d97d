// The file-drop block that a list of copied files travels in (the DROPFILES
// layout: a 20-byte header, then the names, narrow or wide), and the names a
// file-list clip's text gives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace clips {

inline constexpr std::uint32_t kDropFilesHeaderSize = 20;

// 20-byte header (names at offset 20, drop point 0, 0, not in the
// non-client area, narrow names), each name with a NUL, one more NUL (two for
// an empty list).
std::vector<std::uint8_t> BuildFileDropBlock(const std::vector<std::string>& names);
// The same with UTF-16 names (the header's wide flag set), so that names
// outside the ANSI code page survive.
std::vector<std::uint8_t> BuildWideFileDropBlock(const std::vector<std::u16string>& names);

// The names of a file-drop block another program made, exactly as stored:
// narrow names in `narrow` (code page bytes), wide names in `wide`.
struct FileDropContent {
    bool isWide = false;
    std::vector<std::string> narrow;
    std::vector<std::u16string> wide;
    std::size_t Count() const { return isWide ? wide.size() : narrow.size(); }
};

// Reads a block of `size` bytes without ever looking past it. nullopt when the
// block is too short for its header, its names start outside it (or inside
// the header), or a name runs to the block's end without its terminating
// NUL. A list whose final empty name is cut off by the block's end is taken
// as ending there.
std::optional<FileDropContent> ParseFileDropBlock(const std::uint8_t* data, std::size_t size);

// Splits a file-list text at CR LF; blanks around each name (and around the
// whole text) go, and empty names are dropped.
std::vector<std::string> FileDropNames(std::string_view text);

} // namespace clips
