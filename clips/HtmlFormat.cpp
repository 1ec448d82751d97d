/*
 * Reads and writes the offset header in front of clipboard HTML. Parsing collects the header's
 * numbers line by line, tests them as one ordered chain against the block, and only then turns
 * them into offsets within the HTML. Building is the reverse and adds the fixed header length
 * back.
 */
#include "clips/HtmlFormat.h"

#include <algorithm>
#include <cstdio>

namespace clips {

namespace {

// Marks an offset not given; being the largest size_t, it also drops out of the std::min in the
// header loop until a real offset is read.
constexpr std::size_t kMissing = static_cast<std::size_t>(-1);

// A decimal offset, or -1 where the format allows "none". Ten digits at
// most, as every writer pads them; more is not a header we know.
bool ReadOffset(std::string_view text, bool noneAllowed, std::size_t& out) {
    if (noneAllowed && text == "-1") {
        out = kMissing;
        return true;
    }
    if (text.empty() || text.size() > 10)
        return false;
    unsigned long long v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + static_cast<unsigned>(c - '0');
    }
    // With a 32-bit size_t, ten digits can be too many: 9999999999 is refused here, not cut to
    // fit.
    if (v >= kMissing)
        return false;
    out = static_cast<std::size_t>(v);
    return true;
}

} // namespace

std::optional<HtmlParts> ParseHtmlFormat(std::string_view block) {
    if (auto nul = block.find('\0'); nul != std::string_view::npos)
        block = block.substr(0, nul);

    bool version = false;
    std::size_t startHtml = kMissing, endHtml = kMissing;
    std::size_t startFragment = kMissing, endFragment = kMissing;
    // The header is the lines of "Name:value" before the first one that is
    // not, or the first the header itself names as the HTML's start.
    std::size_t at = 0;
    while (at < block.size() && at < std::min(startHtml, startFragment)) {
        std::size_t eol = block.find_first_of("\r\n", at);
        std::string_view line = block.substr(at, eol == std::string_view::npos ? eol : eol - at);
        std::size_t colon = line.find(':');
        // A '<' ahead of the first colon marks HTML, not a header line. Names not listed below,
        // such as SourceURL, pass and are ignored.
        if (line.empty() || colon == std::string_view::npos || colon == 0 || line.find('<') < colon)
            break;
        std::string_view name = line.substr(0, colon);
        std::string_view value = line.substr(colon + 1);
        bool ok = true;
        if (name == "Version")
            version = !value.empty();
        else if (name == "StartHTML")
            ok = ReadOffset(value, true, startHtml);
        else if (name == "EndHTML")
            ok = ReadOffset(value, true, endHtml);
        else if (name == "StartFragment")
            ok = ReadOffset(value, false, startFragment);
        else if (name == "EndFragment")
            ok = ReadOffset(value, false, endFragment);
        if (!ok)
            return std::nullopt;
        if (eol == std::string_view::npos) {
            at = block.size();
            break;
        }
        at = eol + 1;
        // CR LF counts as one line end; otherwise its LF would read as an empty line and end the
        // header early.
        if (block[eol] == '\r' && at < block.size() && block[at] == '\n')
            ++at;
    }
    const std::size_t headerEnd = at;

    if (!version || startFragment == kMissing || endFragment == kMissing)
        return std::nullopt;
    // Both ends of the HTML, or neither.
    if ((startHtml == kMissing) != (endHtml == kMissing))
        return std::nullopt;
    if (startHtml == kMissing) {
        startHtml = startFragment;
        endHtml = endFragment;
    }
    // Past this test headerEnd <= startHtml <= startFragment <= endFragment <= endHtml <=
    // block.size(), so the unsigned subtractions below can't wrap.
    if (startHtml < headerEnd || startHtml > startFragment || startFragment > endFragment ||
        endFragment > endHtml || endHtml > block.size())
        return std::nullopt;

    HtmlParts parts;
    parts.html.assign(block.substr(startHtml, endHtml - startHtml));
    parts.fragmentBegin = startFragment - startHtml;
    parts.fragmentEnd = endFragment - startHtml;
    return parts;
}

std::string BuildHtmlFormat(const HtmlParts& parts) {
    // Fixed-width numbers make the header's length known before they are.
    constexpr char kHeader[] = "Version:0.9\r\n"
                               "StartHTML:%010zu\r\n"
                               "EndHTML:%010zu\r\n"
                               "StartFragment:%010zu\r\n"
                               "EndFragment:%010zu\r\n";
    // The lengths of the five lines, 105 in all; a change to kHeader must be matched here. Eight
    // bytes of HTML with the fragment at 3 to 4 give the offsets 105, 113, 108 and 109.
    constexpr std::size_t kHeaderSize = 13 + 22 + 20 + 26 + 24;
    char header[kHeaderSize + 1];
    std::snprintf(header, sizeof header, kHeader, kHeaderSize, kHeaderSize + parts.html.size(),
                  kHeaderSize + parts.fragmentBegin, kHeaderSize + parts.fragmentEnd);
    std::string block(header, kHeaderSize);
    block += parts.html;
    return block;
}

} // namespace clips
