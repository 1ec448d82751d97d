#include "clips/FileDrop.h"

namespace clips {

namespace {

void PutLE32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

} // namespace

std::vector<std::uint8_t> BuildFileDropBlock(const std::vector<std::string>& names) {
    std::vector<std::uint8_t> block;
    PutLE32(block, kDropFilesHeaderSize);
    PutLE32(block, 0); // drop point x
    PutLE32(block, 0); // drop point y
    PutLE32(block, 0); // not in the non-client area
    PutLE32(block, 0); // ANSI names
    for (const std::string& name : names) {
        block.insert(block.end(), name.begin(), name.end());
        block.push_back(0);
    }
    block.push_back(0);
    // With no names, readers scan for the empty name that ends the list, so
    // the first NUL alone would send them past the block.
    if (names.empty())
        block.push_back(0);
    return block;
}

std::vector<std::string> FileDropNames(std::string_view text) {
    std::vector<std::string> names;
    std::string_view rest = TrimBlanks(text);
    while (!rest.empty()) {
        size_t eol = rest.find("\r\n");
        std::string_view name = TrimBlanks(rest.substr(0, eol));
        rest =
            eol == std::string_view::npos ? std::string_view{} : TrimBlanks(rest.substr(eol + 2));
        if (!name.empty())
            names.emplace_back(name);
    }
    return names;
}

} // namespace clips
