#include "storage/ClipListFiles.h"

#include "base/MessagePump.h"
#include "storage/Bmp.h"
#include "storage/ClipListRules.h"

namespace storage {

namespace {

// What an RTF holder is given when its file cannot be read, so that it
// holds nothing rather than an earlier list's document.
constexpr char kEmptyRtf[] = "{\\rtf1}";

} // namespace

ListLoad LoadClipListFile(clips::ClipStore& store, const std::string& listPath) {
    auto list = ReadWholeFile(listPath);
    if (!list)
        return ListLoad::NoFile;
    if (list->empty())
        return ListLoad::EmptyFile;

    int room = clips::kClipKeyPositions - store.Count();
    for (const ListEntry& entry : ParseClipList(*list, std::max(room, 0))) {
        switch (entry.kind) {
        case clips::ClipKind::Picture: {
            clips::PackedDib dib;
            if (auto file = ReadWholeFileBytes(entry.path))
                dib = DibFromBmpFile(std::move(*file));
            (void)store.AppendPicture(std::move(dib));
            // The new entry shows before the next file is read.
            base::DoEvents();
            break;
        }
        case clips::ClipKind::Text:
        case clips::ClipKind::FileList: {
            auto content = ReadWholeFile(entry.path);
            (void)store.AppendText(entry.kind, content ? TextFromFileContent(*content) : "");
            break;
        }
        case clips::ClipKind::RichText: {
            auto content = ReadWholeFile(entry.path);
            (void)store.AppendRichText(content ? *content : kEmptyRtf);
            break;
        }
        }
    }
    return ListLoad::Read;
}

bool WriteClipFile(const clips::ClipStore& store, int position, const std::string& path,
                   FileWriter& writer) {
    auto ref = store.At(position);
    if (!ref)
        return false;
    switch (ref->kind) {
    case clips::ClipKind::Picture: {
        auto dib = store.Picture(position);
        if (!dib)
            return false;
        auto parts = BmpFilePartsFromDib(*dib);
        if (!parts)
            return false;
        std::string_view pieces[] = {AsChars(parts->head), AsChars(parts->pixels)};
        return writer.Write(path, pieces);
    }
    case clips::ClipKind::Text:
    case clips::ClipKind::FileList:
        return writer.Write(path, TextFileContent(store.Text(position)));
    case clips::ClipKind::RichText:
        return writer.Write(path, store.RichTextSource(position));
    }
    return false;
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
        (void)WriteClipFile(store, i, name, writer);
        lines.push_back(std::move(name));
    }
    // The list goes last: until it is in place, the old list stands.
    (void)writer.Write(listPath, FormatClipList(lines));
}

} // namespace storage
