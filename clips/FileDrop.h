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
// narrow names (code page bytes) or wide ones, one after another, each
// ended by a NUL. Kept together so that a block of millions of one-letter
// names costs no more memory than the block itself.
struct FileDropContent {
    bool isWide = false;
    std::string narrowNames;
    std::u16string wideNames;
    std::size_t count = 0;
    std::size_t Count() const { return count; }

    // Runs `f` on each name in turn, as a view into the names above.
    template <typename F> void ForEachNarrow(F&& f) const { ForEach(narrowNames, f); }
    template <typename F> void ForEachWide(F&& f) const { ForEach(wideNames, f); }
    // The names one by one, as a list.
    std::vector<std::string> Narrow() const;
    std::vector<std::u16string> Wide() const;

  private:
    template <typename Char, typename F>
    static void ForEach(const std::basic_string<Char>& names, F& f) {
        std::basic_string_view<Char> rest(names);
        while (!rest.empty()) {
            std::size_t end = rest.find(Char{});
            f(rest.substr(0, end));
            rest.remove_prefix(end == rest.npos ? rest.size() : end + 1);
        }
    }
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
