// Any bytes as a file-drop block another program put on the clipboard: the
// parser never reads outside them, keeps no more than the block in memory,
// and the names it accepts make a block that reads back as the same names.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/Utf8.h"
#include "clips/FileDrop.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto parsed = clips::ParseFileDropBlock(data, size);
    if (!parsed)
        return 0;
    if (parsed->narrowNames.size() + parsed->wideNames.size() * 2 > size)
        std::abort();

    std::size_t seen = 0;
    std::string list; // as capture lists the names
    if (parsed->isWide) {
        parsed->ForEachWide([&](std::u16string_view name) {
            if (name.empty() || name.find(u'\0') != name.npos)
                std::abort();
            ++seen;
            list += base::Utf16ToUtf8(name);
            list += "\r\n";
        });
        auto block = clips::BuildWideFileDropBlock(parsed->Wide());
        auto again = clips::ParseFileDropBlock(block.data(), block.size());
        if (!again || !again->isWide || again->wideNames != parsed->wideNames)
            std::abort();
    } else {
        parsed->ForEachNarrow([&](std::string_view name) {
            if (name.empty() || name.find('\0') != name.npos)
                std::abort();
            ++seen;
            list.append(name);
            list += "\r\n";
        });
        auto block = clips::BuildFileDropBlock(parsed->Narrow());
        auto again = clips::ParseFileDropBlock(block.data(), block.size());
        if (!again || again->isWide || again->narrowNames != parsed->narrowNames)
            std::abort();
    }
    if (seen != parsed->Count())
        std::abort();
    // A file-list clip's text gives back the names (the narrow ones exactly;
    // blanks at a name's ends are not kept by the text).
    if (!parsed->isWide) {
        bool blanks = false;
        parsed->ForEachNarrow([&](std::string_view name) {
            blanks = blanks || name.front() == ' ' || name.back() == ' ' ||
                     name.find("\r\n") != name.npos || name.find('\n') != name.npos ||
                     name.find('\r') != name.npos;
        });
        if (!blanks && clips::FileDropNames(list) != parsed->Narrow())
            std::abort();
    }
    return 0;
}
