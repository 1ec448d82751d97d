#include "storage/ClipListRules.h"

namespace storage {

namespace {

std::string_view TrimSpaces(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

} // namespace

std::string ListPrefix(std::string_view listPath) {
    return std::string(listPath.substr(0, listPath.find('.')));
}

std::string_view ClipFileExtension(clips::ClipKind kind) {
    switch (kind) {
    case clips::ClipKind::Picture:
        return ".BMP";
    case clips::ClipKind::RichText:
        return ".RTF";
    case clips::ClipKind::Text:
    case clips::ClipKind::FileList:
        break;
    }
    return ".TXT";
}

std::string ClipFileName(std::string_view prefix, clips::ClipKind kind, int position) {
    std::string name(prefix);
    name += clips::KindTag(kind);
    name += std::to_string(position);
    name += ClipFileExtension(kind);
    return name;
}

std::optional<clips::ClipKind> KindFromListLine(std::string_view line) {
    if (line.empty())
        return std::nullopt;
    switch (line.back()) {
    case 'P':
    case 'p':
        return clips::ClipKind::Picture;
    case 'T':
    case 't':
        return line.find("FIL") != std::string_view::npos ? clips::ClipKind::FileList
                                                          : clips::ClipKind::Text;
    case 'F':
    case 'f':
        return clips::ClipKind::RichText;
    default:
        return std::nullopt;
    }
}

std::vector<ListEntry> ParseClipList(std::string_view file, int maxClips) {
    std::vector<ListEntry> entries;
    std::size_t at = 0;
    while (at < file.size() && static_cast<int>(entries.size()) < maxClips) {
        std::size_t end = file.find_first_of("\r\n", at);
        if (end == std::string_view::npos)
            end = file.size();
        std::string_view line = file.substr(at, end - at);
        at = end + 1;
        if (end + 1 < file.size() && file[end] == '\r' && file[end + 1] == '\n')
            ++at;
        if (line.find('\0') != std::string_view::npos)
            continue;
        if (auto kind = KindFromListLine(line))
            entries.push_back({*kind, std::string(line)});
    }
    return entries;
}

std::string FormatClipList(const std::vector<std::string>& paths) {
    std::string out;
    for (const auto& path : paths) {
        out += path;
        out += "\r\n";
    }
    return out;
}

std::string TextFileContent(std::string_view text) {
    std::string out(text);
    out += "\r\n";
    return out;
}

std::string TextFromFileContent(std::string_view file) {
    if (file.size() >= 2 && file.substr(file.size() - 2) == "\r\n")
        file.remove_suffix(2);
    return std::string(file);
}

std::string LastPart(std::string_view path) {
    path = TrimSpaces(path);
    auto slash = path.rfind('\\');
    if (slash != std::string_view::npos)
        path.remove_prefix(slash + 1);
    return std::string(TrimSpaces(path));
}

std::string CustomListCaption(std::string_view listPath) {
    return "Stashwick:  " + LastPart(listPath);
}

} // namespace storage
