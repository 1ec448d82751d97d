#include "storage/ClipListFiles.h"

#include "base/MessagePump.h"
#include "storage/Bmp.h"
#include "storage/ClipListRules.h"

namespace storage {

namespace {

// What an RTF holder is given when its file cannot be read, so that it
// holds nothing rather than an earlier list's document.
constexpr char kEmptyRtf[] = "{\\rtf1}";

std::span<const std::uint8_t> AsBytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

} // namespace

ListLoad LoadClipListFile(clips::ClipStore& store, const std::string& listPath) {
    auto list = ReadWholeFile(listPath);
    if (!list)
        return ListLoad::NoFile;
    if (list->empty())
        return ListLoad::EmptyFile;

    int room = clips::kClipKeyPositions - store.Count();
    for (const ListEntry& entry : ParseClipList(*list, std::max(room, 0))) {
        auto content = ReadWholeFile(entry.path);
        switch (entry.kind) {
        case clips::ClipKind::Picture: {
            clips::PackedDib dib;
            if (content)
                dib = DibFromBmpFile(AsBytes(*content));
            (void)store.AppendPicture(std::move(dib));
            // The new entry shows before the next file is read.
            base::DoEvents();
            break;
        }
        case clips::ClipKind::Text:
        case clips::ClipKind::FileList:
            (void)store.AppendText(entry.kind, content ? TextFromFileContent(*content) : "");
            break;
        case clips::ClipKind::RichText:
            (void)store.AppendRichText(content ? *content : kEmptyRtf);
            break;
        }
    }
    return ListLoad::Read;
}

std::optional<std::string> ClipFileBytes(const clips::ClipStore& store, int position) {
    auto ref = store.At(position);
    if (!ref)
        return std::nullopt;
    switch (ref->kind) {
    case clips::ClipKind::Picture: {
        auto dib = store.Picture(position);
        if (!dib)
            return std::nullopt;
        Bytes file = BmpFileFromDib(*dib);
        if (file.empty())
            return std::nullopt;
        return std::string(file.begin(), file.end());
    }
    case clips::ClipKind::Text:
    case clips::ClipKind::FileList:
        return TextFileContent(store.Text(position));
    case clips::ClipKind::RichText:
        return store.RichTextSource(position);
    }
    return std::nullopt;
}

void SaveClipListFile(const clips::ClipStore& store, const std::string& listPath,
                      FileWriter& writer) {
    std::string prefix = ListPrefix(listPath);
    std::vector<std::string> lines;
    for (int i = 0; i < store.Count(); ++i) {
        auto ref = store.At(i);
        if (!ref)
            continue;
        std::string name = ClipFileName(prefix, ref->kind, i);
        // A picture that never loaded keeps whatever file is there: it may
        // be the one the user can still repair.
        if (auto bytes = ClipFileBytes(store, i))
            (void)writer.Write(name, *bytes);
        lines.push_back(std::move(name));
    }
    // The list goes last: until it is in place, the old list stands.
    (void)writer.Write(listPath, FormatClipList(lines));
}

} // namespace storage
