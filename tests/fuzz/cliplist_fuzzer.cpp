// Any bytes as a clip-list file: the reader keeps at most the key table's
// clips, every path it returns is one whole line of its kind, and writing
// those paths out and reading them again gives the same list, each text
// clip with the same HTML file.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "storage/ClipListRules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view file(reinterpret_cast<const char*>(data), size);

    auto entries = storage::ParseClipList(file);
    if (entries.size() > static_cast<std::size_t>(clips::kClipKeyPositions))
        std::abort();
    std::vector<std::string> paths;
    for (const auto& entry : entries) {
        if (entry.path.empty() ||
            entry.path.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
            std::abort();
        if (storage::KindFromListLine(entry.path) != entry.kind)
            std::abort();
        paths.push_back(entry.path);
        if (!entry.html.empty()) {
            if (entry.kind != clips::ClipKind::Text || !storage::IsHtmlListLine(entry.html))
                std::abort();
            paths.push_back(entry.html);
        }
    }
    auto again = storage::ParseClipList(storage::FormatClipList(paths));
    if (again.size() != entries.size())
        std::abort();
    for (std::size_t i = 0; i < again.size(); ++i)
        if (again[i].path != entries[i].path || again[i].kind != entries[i].kind ||
            again[i].html != entries[i].html)
            std::abort();

    // The other readers of a list's path and a clip file's text.
    (void)storage::ListPrefix(file);
    (void)storage::LastPart(file);
    (void)storage::TextFromFileContent(file);
    return 0;
}
