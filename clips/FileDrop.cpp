#include "clips/FileDrop.h"

namespace clips {

namespace {

void PutLE32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::uint32_t GetLE32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void PutHeader(std::vector<std::uint8_t>& block, bool wide) {
    PutLE32(block, kDropFilesHeaderSize);
    PutLE32(block, 0); // drop point x
    PutLE32(block, 0); // drop point y
    PutLE32(block, 0); // not in the non-client area
    PutLE32(block, wide ? 1 : 0);
}

// Walks NUL-terminated names of `Unit`s from `p` to `end` into `names`,
// each followed by its NUL; false when a name has no terminator before the
// end.
template <typename Unit, typename Read>
bool ReadNames(const std::uint8_t* p, const std::uint8_t* end, Read read,
               std::basic_string<Unit>& names, std::size_t& count) {
    names.reserve(static_cast<std::size_t>(end - p) / sizeof(Unit));
    std::size_t length = 0; // of the name being read
    for (;;) {
        if (static_cast<std::size_t>(end - p) < sizeof(Unit))
            // Out of block: fine between names, a fault inside one.
            return length == 0;
        Unit u = read(p);
        p += sizeof(Unit);
        if (u != 0) {
            names.push_back(u);
            ++length;
            continue;
        }
        if (length == 0)
            return true; // the empty name that ends the list
        names.push_back(Unit{});
        ++count;
        length = 0;
    }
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
    PutHeader(block, false);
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

std::vector<std::uint8_t> BuildWideFileDropBlock(const std::vector<std::u16string>& names) {
    std::vector<std::uint8_t> block;
    PutHeader(block, true);
    auto put = [&block](char16_t u) {
        block.push_back(static_cast<std::uint8_t>(u & 0xFF));
        block.push_back(static_cast<std::uint8_t>(u >> 8));
    };
    for (const std::u16string& name : names) {
        for (char16_t u : name)
            put(u);
        put(0);
    }
    put(0);
    if (names.empty())
        put(0);
    return block;
}

std::optional<FileDropContent> ParseFileDropBlock(const std::uint8_t* data, std::size_t size) {
    if (!data || size < kDropFilesHeaderSize)
        return std::nullopt;
    std::uint32_t offset = GetLE32(data);
    if (offset < kDropFilesHeaderSize || offset > size)
        return std::nullopt;
    FileDropContent content;
    content.isWide = GetLE32(data + 16) != 0;
    const std::uint8_t* end = data + size;
    bool ok =
        content.isWide
            ? ReadNames<char16_t>(
                  data + offset, end,
                  [](const std::uint8_t* p) { return static_cast<char16_t>(p[0] | p[1] << 8); },
                  content.wideNames, content.count)
            : ReadNames<char>(
                  data + offset, end, [](const std::uint8_t* p) { return static_cast<char>(*p); },
                  content.narrowNames, content.count);
    if (!ok)
        return std::nullopt;
    return content;
}

std::vector<std::string> FileDropContent::Narrow() const {
    std::vector<std::string> names;
    ForEachNarrow([&](std::string_view name) { names.emplace_back(name); });
    return names;
}

std::vector<std::u16string> FileDropContent::Wide() const {
    std::vector<std::u16string> names;
    ForEachWide([&](std::u16string_view name) { names.emplace_back(name); });
    return names;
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
