#include "storage/ClipListFiles.h"

#include <limits>

#include "base/Bmp.h"
#include "base/MessagePump.h"
#include "storage/ClipListRules.h"
#include "storage/TextEncoding.h"

namespace storage {

namespace {

// What an RTF holder is given when its file cannot be read, so that it
// holds nothing rather than an earlier list's document.
constexpr char kEmptyRtf[] = "{\\rtf1}";

// A line naming another machine or a device reads as a missing file:
// loading a list never connects anywhere or waits on a device.
std::optional<std::string> ReadListedBytes(const std::string& path) {
    if (NamesRemoteOrDevice(path))
        return std::nullopt;
    return ReadWholeFile(path);
}
std::optional<std::vector<std::uint8_t>> ReadListedPicture(const std::string& path) {
    if (NamesRemoteOrDevice(path))
        return std::nullopt;
    return ReadWholeFileBytes(path);
}

} // namespace

ListLoad LoadClipListFile(clips::ClipStore& store, const std::string& listPath) {
    auto list = ReadWholeFile(listPath);
    if (!list)
        return ListLoad::NoFile;
    if (list->empty())
        return ListLoad::EmptyFile;

    int room = clips::kClipKeyPositions - store.Count();
    for (const ListEntry& entry : ParseClipList(TextFromFileBytes(*list), std::max(room, 0))) {
        switch (entry.kind) {
        case clips::ClipKind::Picture: {
            clips::PackedDib dib;
            if (auto file = ReadListedPicture(entry.path))
                dib = base::DibFromBmpFile(std::move(*file));
            (void)store.AppendPicture(std::move(dib));
            // The new entry shows before the next file is read.
            base::DoEvents();
            break;
        }
        case clips::ClipKind::Text:
        case clips::ClipKind::FileList: {
            auto content = ReadListedBytes(entry.path);
            (void)store.AppendText(entry.kind,
                                   content ? TextFromFileContent(TextFromFileBytes(*content)) : "");
            break;
        }
        case clips::ClipKind::RichText: {
            auto content = ReadListedBytes(entry.path);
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
        auto parts = base::BmpFilePartsFromDib(*dib);
        if (!parts)
            return false;
        std::string_view pieces[] = {AsChars(parts->head), AsChars(parts->pixels)};
        return writer.Write(path, pieces);
    }
    case clips::ClipKind::Text:
    case clips::ClipKind::FileList:
        return writer.Write(path, TextToFileBytes(TextFileContent(store.Text(position))));
    case clips::ClipKind::RichText:
        return writer.Write(path, store.RichTextSource(position));
    }
    return false;
}

namespace {

// The paths the list on disk names now, whatever their kind.
std::vector<std::string> CurrentListLines(const std::string& listPath) {
    std::vector<std::string> lines;
    if (auto list = ReadWholeFile(listPath))
        for (ListEntry& entry :
             ParseClipList(TextFromFileBytes(*list), std::numeric_limits<int>::max()))
            lines.push_back(std::move(entry.path));
    return lines;
}

bool NameInUse(const std::string& path) {
    return PathPresent(path) || PathPresent(SidePath(path));
}

// A picture that never loaded has no bytes to write.
bool HasContent(const clips::ClipStore& store, int position, clips::ClipKind kind) {
    if (kind != clips::ClipKind::Picture)
        return true;
    auto dib = store.Picture(position);
    return dib && base::BmpFilePartsFromDib(*dib).has_value();
}

// Calls `act` with the full path of every file in the prefix's folder whose
// name begins with the prefix's file part.
template <typename Act> void ForEachFileStartingWith(const std::string& prefix, Act&& act) {
    size_t slash = prefix.find_last_of("\\/:");
    std::string folder = slash == std::string::npos ? "" : prefix.substr(0, slash + 1);
    for (const auto& name : FindFileNames(prefix + "*"))
        act(folder + name);
}

// The final name a side file stands for; empty for any other path.
std::string SideFileTarget(const std::string& path) {
    std::string_view suffix = kSideFileSuffix;
    if (path.size() <= suffix.size() ||
        !SamePath(std::string_view(path).substr(path.size() - suffix.size()), suffix))
        return {};
    return path.substr(0, path.size() - suffix.size());
}

} // namespace

std::optional<SaveFailure> SaveClipListFile(const clips::ClipStore& store,
                                            const std::string& listPath, FileWriter& writer) {
    std::string prefix = ListPrefix(listPath);
    std::vector<std::string> oldLines = CurrentListLines(listPath);
    auto taken = [&](const std::string& name) {
        for (const auto& line : oldLines)
            if (SamePath(line, name))
                return true;
        return NameInUse(name);
    };

    std::vector<std::string> lines;
    std::vector<std::string> written;
    bool unloadedPicture = false;
    auto giveUp = [&](SaveFailure failure) {
        for (const auto& path : written)
            writer.Delete(path);
        return failure;
    };
    for (int i = 0; i < store.Count(); ++i) {
        auto ref = store.At(i);
        if (!ref)
            continue;
        std::string name = NewClipFileName(prefix, ref->kind, i, taken);
        if (name.empty())
            return giveUp({ClipFileName(prefix, ref->kind, i), ERROR_FILE_EXISTS});
        if (!HasContent(store, i, ref->kind)) {
            // Named all the same, so the entry keeps its place; it loads
            // empty again, as it did.
            unloadedPicture = true;
        } else if (WriteClipFile(store, i, name, writer)) {
            written.push_back(name);
        } else {
            return giveUp({name, writer.LastError()});
        }
        lines.push_back(std::move(name));
    }
    // Every clip is on the disk: now the list, in one step.
    if (!writer.Write(listPath, TextToFileBytes(FormatClipList(lines))))
        return giveUp({listPath, writer.LastError()});

    for (const auto& old : FilesToRetire(prefix, oldLines, lines)) {
        // A picture file that did not load may be the one the user can
        // still repair: with such a picture in the list, old pictures stay.
        if (unloadedPicture && KindFromListLine(old) == clips::ClipKind::Picture)
            continue;
        writer.Delete(old);
    }
    return std::nullopt;
}

void DeleteListFiles(const std::string& listPath) {
    RemoveFile(listPath);
    RemoveFile(SidePath(listPath));
    std::string prefix = ListPrefix(listPath);
    ForEachFileStartingWith(prefix, [&](const std::string& path) {
        std::string target = SideFileTarget(path);
        if (IsClipFileOf(prefix, target.empty() ? path : target))
            RemoveFile(path);
    });
}

void DeleteLeftoverSideFiles(const std::string& listPath) {
    RemoveFile(SidePath(listPath));
    std::string prefix = ListPrefix(listPath);
    ForEachFileStartingWith(prefix, [&](const std::string& path) {
        std::string target = SideFileTarget(path);
        if (!target.empty() && IsClipFileOf(prefix, target))
            RemoveFile(path);
    });
}

} // namespace storage
