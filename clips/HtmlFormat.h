// The clipboard's "HTML Format" block: a header of byte offsets in front of
// UTF-8 HTML. The header comes from another program, so it is checked
// against the block and never trusted; what goes back gets a header of our
// own, built from the checked parts.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace clips {

// The HTML a block carries and where its fragment (what was selected) lies
// within it.
struct HtmlParts {
    std::string html;
    std::size_t fragmentBegin = 0;
    std::size_t fragmentEnd = 0; // fragmentBegin <= fragmentEnd <= html.size()
};

// The parts of a block; nullopt when its header is not one (no version, no
// fragment, a number that is not one) or an offset lies past the end of the
// block (which ends at its first NUL) or out of order. A block that names
// no HTML around its fragment carries the fragment alone.
std::optional<HtmlParts> ParseHtmlFormat(std::string_view block);

// A block with a fresh header around `parts`, without the closing NUL.
std::string BuildHtmlFormat(const HtmlParts& parts);

} // namespace clips
