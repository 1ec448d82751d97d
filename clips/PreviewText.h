// How the preview lays out a clip's text: only a bounded first part of it is
// shown, so that a clip of 50 MB costs the pane what one of 64 KB does, and
// that part is broken into display lines by the pane's own arithmetic (the
// system's wrapping text boxes take time that grows with the square of a
// line's length).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace clips {

// The most of a clip's text, in UTF-8 bytes, that the preview shows.
inline constexpr std::size_t kPreviewTextBytes = 64 * 1024;

// The length of the longest start of `text` that is at most `maxBytes` long
// and does not end inside a UTF-8 sequence.
std::size_t Utf8PrefixLength(std::string_view text, std::size_t maxBytes);

// The line under a shown part that says the clip goes on, e.g.
// "[The clip goes on: 50.0 MB in all]".
std::string ClipGoesOnNote(std::size_t totalBytes);

struct DisplayLine {
    std::size_t start, length; // in UTF-16 units of the laid-out text
};

// Breaks `text` into lines no wider than `width`: at every line break (CR LF,
// LF or CR, not shown), after the last blank that lets a line fit, and
// anywhere in a run without blanks that is wider than the line. Never
// between the two halves of a surrogate pair. `charWidth` gives one unit's
// width.
std::vector<DisplayLine> WrapText(std::u16string_view text, int width,
                                  const std::function<int(char16_t)>& charWidth);

} // namespace clips
