#include "storage/ClipListFiles.h"

#include <limits>

#include "base/Bmp.h"
#include "storage/ClipListRules.h"
#include "storage/TextEncoding.h"
#include "storage/WholeFiles.h"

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

// The clip just appended at the end of the store came whole from `path`, or not.
void NoteClipSource(clips::ClipStore& store, WholeFiles& wholeFiles, const std::string& path,
                    bool whole) {
    if (whole)
        wholeFiles.Remember(path);
    else
        store.SetUnreadFile(store.Count() - 1, path);
}

} // namespace

ListLoad LoadClipListFile(clips::ClipStore& store, const std::string& listPath,
                          WholeFiles& wholeFiles, const std::function<void()>& shown) {
    auto list = ReadWholeFile(listPath);
    if (!list)
        return PathPresent(listPath) ? ListLoad::Unreadable : ListLoad::NoFile;
    if (list->empty())
        return ListLoad::EmptyFile;

    int room = clips::kClipKeyPositions - store.Count();
    for (const ListEntry& entry : ParseClipList(TextFromFileBytes(*list), std::max(room, 0))) {
        bool whole = false;
        switch (entry.kind) {
        case clips::ClipKind::Picture: {
            clips::PackedDib dib;
            if (auto file = ReadListedPicture(entry.path))
                dib = base::DibFromBmpFile(std::move(*file));
            whole = !dib.empty();
            if (!store.AppendPicture(std::move(dib)))
                continue;
            if (shown)
                shown();
            break;
        }
        case clips::ClipKind::Text:
        case clips::ClipKind::FileList: {
            auto content = ReadListedBytes(entry.path);
            whole = content.has_value();
            if (!store.AppendText(entry.kind,
                                  content ? TextFromFileContent(TextFromFileBytes(*content)) : ""))
                continue;
            break;
        }
        case clips::ClipKind::RichText: {
            auto content = ReadListedBytes(entry.path);
            // A document the rich-text control cannot take would be saved
            // back as an empty one.
            whole = content && content->starts_with("{\\rtf");
            if (!store.AppendRichText(whole ? *content : kEmptyRtf))
                continue;
            break;
        }
        }
        NoteClipSource(store, wholeFiles, entry.path, whole);
    }
    return ListLoad::Read;
}

bool WriteClipFile(const clips::ClipStore& store, int position, const std::string& path,
                   FileWriter& writer, bool newName) {
    auto ref = store.At(position);
    if (!ref)
        return false;
    auto write = [&](FilePieces pieces) {
        return newName ? writer.WriteNew(path, pieces) : writer.Write(path, pieces);
    };
    switch (ref->kind) {
    case clips::ClipKind::Picture: {
        auto dib = store.Picture(position);
        if (!dib)
            return false;
        auto parts = base::BmpFilePartsFromDib(*dib);
        if (!parts)
            return false;
        std::string_view pieces[] = {AsChars(parts->head), AsChars(parts->pixels)};
        return write(pieces);
    }
    case clips::ClipKind::Text:
    case clips::ClipKind::FileList: {
        std::string bytes = TextToFileBytes(TextFileContent(store.Text(position)));
        std::string_view piece = bytes;
        return write(FilePieces(&piece, 1));
    }
    case clips::ClipKind::RichText: {
        std::string bytes = store.RichTextSource(position);
        std::string_view piece = bytes;
        return write(FilePieces(&piece, 1));
    }
    }
    return false;
}

namespace {

// The paths a list file names, whatever their kind; nullopt when the file
// is there but cannot be read, empty when there is none.
std::optional<std::vector<std::string>> ListLines(const std::string& listPath) {
    std::vector<std::string> lines;
    auto list = ReadWholeFile(listPath);
    if (!list) {
        DWORD error = GetLastError();
        bool present = PathPresent(listPath);
        SetLastError(error);
        return present ? std::nullopt : std::optional(lines);
    }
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

std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of("\\/:");
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// Calls `act` with the full path of every file in the prefix's folder whose
// name begins with the prefix's file part.
template <typename Act> void ForEachFileStartingWith(const std::string& prefix, Act&& act) {
    std::string folder = FolderOf(prefix);
    for (const auto& name : FindFileNames(prefix + "*"))
        act(folder + name);
}

// The final name a side file stands for; empty for any other path.
std::string SideFileTarget(const std::string& path) {
    std::string_view suffix = kSideFileSuffix;
    if (path.size() <= suffix.size() ||
        !SameAscii(std::string_view(path).substr(path.size() - suffix.size()), suffix))
        return {};
    return path.substr(0, path.size() - suffix.size());
}

bool IsWriteRefusedAsTaken(std::uint32_t error) {
    return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
}

// What FilesToRetire asks of a clip file: whether this run read it whole.
std::function<bool(const std::string&)> ReadWholeIn(const WholeFiles& wholeFiles) {
    return [&wholeFiles](const std::string& path) { return wholeFiles.IsKnownWhole(path); };
}

} // namespace

std::optional<std::vector<std::string>> OtherListsLines(const std::string& listPath,
                                                        const std::vector<std::string>& known) {
    std::vector<std::string> lists;
    auto add = [&](const std::string& path) {
        if (!path.empty() && !SameFilePath(path, listPath) && !NamesRemoteOrDevice(path) &&
            !Names(lists, path, SameFilePath))
            lists.push_back(path);
    };
    for (const auto& path : known)
        add(path);
    std::string folder = FolderOf(listPath);
    for (const char* pattern : {"*.clp", "*.hdl"})
        for (const auto& name : FindFileNames(folder + pattern))
            add(folder + name);

    std::vector<std::string> lines;
    for (const auto& path : lists) {
        auto named = ListLines(path);
        if (!named)
            return std::nullopt;
        lines.insert(lines.end(), named->begin(), named->end());
    }
    return lines;
}

std::optional<SaveFailure> SaveClipListFile(const clips::ClipStore& store,
                                            const std::string& listPath, FileWriter& writer,
                                            WholeFiles& wholeFiles,
                                            const std::vector<std::string>& knownLists) {
    std::string prefix = ListPrefix(listPath);
    // A list that cannot be read is never written over: its clips are not
    // in the store.
    auto oldLines = ListLines(listPath);
    if (!oldLines) {
        DWORD error = GetLastError();
        return SaveFailure{listPath, error ? error : ERROR_READ_FAULT};
    }
    auto others = OtherListsLines(listPath, knownLists);

    std::vector<std::string> refused; // names another program took meanwhile
    auto taken = [&](const std::string& name) {
        if (Names(*oldLines, name, SameFilePath) || Names(refused, name, SameFilePath) ||
            (others && Names(*others, name, SameFilePath)))
            return true;
        for (int i = 0; i < store.Count(); ++i)
            if (const std::string* unread = store.UnreadFile(i);
                unread && SameFilePath(*unread, name))
                return true;
        return NameInUse(name);
    };

    std::vector<std::string> lines;
    std::vector<std::string> written;
    auto giveUp = [&](SaveFailure failure) {
        for (const auto& path : written) {
            writer.Delete(path);
            wholeFiles.Forget(path);
        }
        return failure;
    };
    for (int i = 0; i < store.Count(); ++i) {
        auto ref = store.At(i);
        if (!ref)
            continue;
        if (const std::string* unread = store.UnreadFile(i)) {
            // Its file stays the clip: nothing read from it is written.
            lines.push_back(*unread);
            continue;
        }
        if (!HasContent(store, i, ref->kind))
            continue; // nothing to write and no file to keep
        std::string name;
        for (;;) {
            name = NewClipFileName(prefix, ref->kind, i, taken);
            if (name.empty())
                return giveUp({ClipFileName(prefix, ref->kind, i), ERROR_FILE_EXISTS});
            if (WriteClipFile(store, i, name, writer, true))
                break;
            if (!IsWriteRefusedAsTaken(writer.LastError()))
                return giveUp({name, writer.LastError()});
            refused.push_back(name);
        }
        wholeFiles.Remember(name);
        written.push_back(name);
        lines.push_back(std::move(name));
    }
    // Every clip is on the disk: now the list, in one step.
    if (!writer.Write(listPath, TextToFileBytes(FormatClipList(lines))))
        return giveUp({listPath, writer.LastError()});

    // Another list that cannot be read may name any of the old files.
    if (!others)
        return std::nullopt;
    for (const auto& old : FilesToRetire(
             *oldLines, lines, {prefix, SameFilePath, ReadWholeIn(wholeFiles), &*others})) {
        writer.Delete(old);
        if (!PathPresent(old))
            wholeFiles.Forget(old);
    }
    return std::nullopt;
}

void DeleteListFiles(const std::string& listPath, WholeFiles& wholeFiles,
                     const std::vector<std::string>& knownLists) {
    auto lines = ListLines(listPath);
    if (!lines)
        return;
    auto others = OtherListsLines(listPath, knownLists);
    RemoveFile(listPath);
    RemoveFile(SidePath(listPath));
    std::string prefix = ListPrefix(listPath);
    if (others)
        for (const auto& path :
             FilesToRetire(*lines, {}, {prefix, SameFilePath, ReadWholeIn(wholeFiles), &*others})) {
            RemoveFile(path);
            wholeFiles.Forget(path);
        }
    DeleteLeftoverSideFiles(listPath);
}

void DeleteLeftoverSideFiles(const std::string& listPath) {
    RemoveFile(SidePath(listPath));
    std::string prefix = ListPrefix(listPath);
    ForEachFileStartingWith(prefix, [&](const std::string& path) {
        std::string target = SideFileTarget(path);
        if (!target.empty() && IsClipFileOf(prefix, target, SameFilePath))
            RemoveFile(path);
    });
}

} // namespace storage
