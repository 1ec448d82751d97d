#include "storage/ClipListFiles.h"

#include <algorithm>
#include <limits>
#include <map>

#include "base/Bmp.h"
#include "base/Handles.h"
#include "base/TextConvert.h"
#include "clips/HtmlFormat.h"
#include "storage/ClipListRules.h"
#include "storage/FilePath.h"
#include "storage/SaveJournal.h"
#include "storage/TextEncoding.h"
#include "storage/WholeFiles.h"

namespace storage {

namespace {

// What an RTF holder is given when its file cannot be read, so that it
// holds nothing rather than an earlier list's document.
constexpr char kEmptyRtf[] = "{\\rtf1}";

// A line naming another machine or a device reads as a missing file:
// loading a list never connects anywhere or waits on a device.
// `stamp` is set to the stamp of the file read.
std::optional<std::string> ReadListedBytes(const std::string& path,
                                           std::optional<WholeFiles::Stamp>& stamp) {
    if (NamesRemoteOrDevice(path))
        return std::nullopt;
    return ReadWholeFile(path, [&stamp](void* file) { stamp = WholeFiles::StampOfOpen(file); });
}
std::optional<std::vector<std::uint8_t>>
ReadListedPicture(const std::string& path, std::optional<WholeFiles::Stamp>& stamp) {
    if (NamesRemoteOrDevice(path))
        return std::nullopt;
    return ReadWholeFileBytes(path,
                              [&stamp](void* file) { stamp = WholeFiles::StampOfOpen(file); });
}

// The clip just appended at the end of the store came whole from `path`, or not.
void NoteClipSource(clips::ClipStore& store, WholeFiles& wholeFiles, const std::string& path,
                    bool whole, const std::optional<WholeFiles::Stamp>& stamp) {
    if (whole) {
        if (stamp)
            wholeFiles.Remember(path, *stamp);
        wholeFiles.NoteClipFile(store, store.Count() - 1, path);
    } else
        store.SetUnreadFile(store.Count() - 1, path);
}

// The HTML of the text clip just appended, from the file its list names
// after it: bytes from anywhere, checked as a copy's block is. A file that
// is not there, cannot be read or holds no such block leaves the clip plain
// text, and is never noted as read whole, so no save deletes it; one that
// is there but cannot be read keeps its line, for a later start.
void LoadHtmlFile(clips::ClipStore& store, WholeFiles& wholeFiles, const std::string& path,
                  std::uint64_t cap) {
    try {
        const int position = store.Count() - 1;
        WIN32_FILE_ATTRIBUTE_DATA data;
        const bool overCap =
            !NamesRemoteOrDevice(path) &&
            GetFileAttributesExW(base::Utf8ToWide(path).c_str(), GetFileExInfoStandard, &data) &&
            ((std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow) > cap;
        std::optional<WholeFiles::Stamp> stamp;
        auto content = overCap ? std::nullopt : ReadListedBytes(path, stamp);
        if (!content && !NamesRemoteOrDevice(path) && PathPresent(path))
            store.SetUnreadHtmlFile(position, path);
        auto parts = content ? clips::ParseHtmlFormat(*content) : std::nullopt;
        if (!parts)
            return;
        store.SetHtml(position, clips::BuildHtmlFormat(*parts));
        if (!store.Html(position))
            return;
        if (!stamp)
            return;
        wholeFiles.Remember(path, *stamp);
        wholeFiles.NoteClipFile(store, position, path, WholeFiles::Part::Html);
    } catch (const std::bad_alloc&) {
    }
}

} // namespace

ListLoad LoadClipListFile(clips::ClipStore& store, const std::string& listPath,
                          WholeFiles& wholeFiles, const std::function<void()>& shown,
                          ListRead* read, CodePages pages, std::uint64_t htmlCap) {
    auto list = ReadWholeFile(listPath);
    if (!list)
        return PathPresent(listPath) ? ListLoad::Unreadable : ListLoad::NoFile;
    if (list->empty())
        return ListLoad::EmptyFile;

    FileText listText = ReadFileText(*list, pages);
    if (read)
        read->sure = listText.sure;
    // Every line is parsed: those the store has no room for are kept for
    // the save, which writes them back as they were.
    int room = std::max(clips::kClipKeyPositions - store.Count(), 0);
    for (const ListEntry& entry : ParseClipList(listText.text, std::numeric_limits<int>::max())) {
        auto beyond = [&] {
            if (!read)
                return;
            read->linesBeyond.push_back(entry.path);
            if (!entry.html.empty())
                read->linesBeyond.push_back(entry.html);
        };
        if (room == 0) {
            beyond();
            continue;
        }
        bool whole = false;
        std::optional<WholeFiles::Stamp> stamp;
        switch (entry.kind) {
        case clips::ClipKind::Picture: {
            // Read and checked now, built when first shown or written: the
            // list shows at the speed of the disk.
            clips::PackedDib file;
            if (auto bytes = ReadListedPicture(entry.path, stamp))
                file = std::move(*bytes);
            whole = base::IsValidBmpFile(file);
            if (!(whole ? store.AppendPictureFile(std::move(file)) : store.AppendPicture({}))) {
                beyond();
                continue;
            }
            if (shown)
                shown();
            break;
        }
        case clips::ClipKind::Text:
        case clips::ClipKind::FileList: {
            auto content = ReadListedBytes(entry.path, stamp);
            FileText text = content ? ReadFileText(*content, pages) : FileText{{}, false};
            // A text only guessed is shown, but never written back in place
            // of the file's own bytes.
            whole = text.sure;
            if (!store.AppendText(entry.kind, TextFromFileContent(text.text))) {
                beyond();
                continue;
            }
            break;
        }
        case clips::ClipKind::RichText: {
            auto content = ReadListedBytes(entry.path, stamp);
            // A document the rich-text control cannot take would be saved
            // back as an empty one.
            whole = content && content->starts_with("{\\rtf");
            if (!store.AppendRichText(whole ? *content : kEmptyRtf)) {
                beyond();
                continue;
            }
            break;
        }
        }
        --room;
        NoteClipSource(store, wholeFiles, entry.path, whole, stamp);
        if (entry.kind == clips::ClipKind::Text && !entry.html.empty())
            LoadHtmlFile(store, wholeFiles, entry.html, htmlCap);
    }
    return ListLoad::Read;
}

bool WriteClipFile(const clips::ClipStore& store, int position, const std::string& path,
                   FileWriter& writer, bool newName, unsigned codePage) {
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
        std::string bytes = TextToFileBytes(TextFileContent(store.Text(position)), codePage);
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
// is there but cannot be read, or its text was only guessed (then its paths
// are not known for sure); empty when there is none.
std::optional<std::vector<std::string>> ListLines(const std::string& listPath, CodePages pages,
                                                  std::string* bytes = nullptr) {
    std::vector<std::string> lines;
    auto list = ReadWholeFile(listPath);
    if (!list) {
        DWORD error = GetLastError();
        bool present = PathPresent(listPath);
        SetLastError(error);
        return present ? std::nullopt : std::optional(lines);
    }
    FileText text = ReadFileText(*list, pages);
    if (!text.sure) {
        SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return std::nullopt;
    }
    lines = NamedFiles(text.text);
    if (bytes)
        *bytes = std::move(*list);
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
std::function<bool(const std::string&)> ReadWholeIn(const WholeFiles& wholeFiles,
                                                    const FolderListing* listing = nullptr) {
    return [&wholeFiles, listing](const std::string& normal) {
        return wholeFiles.IsKnownWholeNormal(normal, listing);
    };
}

// The own clip files of the list (by its normal prefix) that the old lines
// name and that may go: FilesToRetire against the lists that could be
// read. While a list that could not be read may share the naming, none
// may go: they come back as `blocked`.
std::vector<std::string> OwnFilesToRetire(const std::vector<std::string>& oldNormal,
                                          const std::vector<std::string>& newNormal,
                                          const std::string& normalPrefix, const OtherLists& others,
                                          const WholeFiles& wholeFiles,
                                          std::vector<std::string>* blocked) {
    auto retire =
        FilesToRetire(oldNormal, newNormal,
                      {normalPrefix, SameNormalPath, ReadWholeIn(wholeFiles), &others.lines});
    if (!others.namingShared)
        return retire;
    if (blocked)
        blocked->insert(blocked->end(), retire.begin(), retire.end());
    return {};
}

// Deletes the files a save or Remove All retires; those still there after
// (held open by another program) are added to `kept`.
void Retire(const std::vector<std::string>& files, WholeFiles& wholeFiles,
            const std::function<void(const std::string&)>& remove, std::vector<std::string>* kept) {
    for (const auto& file : files) {
        remove(file);
        if (!PathPresent(file))
            wholeFiles.Forget(file);
        else if (kept)
            kept->push_back(file);
    }
}

} // namespace

OtherLists ReadOtherLists(const std::string& listPath, const std::vector<std::string>& known,
                          CodePages pages, const FolderListing* listing) {
    auto filePath = [listing](const std::string& path) {
        return listing ? FilePath(path, listing->Normal(path)) : FilePath(path);
    };
    const FilePath self = filePath(listPath);
    std::vector<FilePath> lists;
    auto add = [&](const std::string& path) {
        if (path.empty() || NamesRemoteOrDevice(path))
            return;
        FilePath list = filePath(path);
        if (!(list == self) && std::find(lists.begin(), lists.end(), list) == lists.end())
            lists.push_back(std::move(list));
    };
    for (const auto& path : known)
        add(path);
    std::string folder = FolderOf(listPath);
    for (const char* pattern : {"*.clp", "*.hdl"})
        for (const auto& name : FindFileNames(folder + pattern))
            add(folder + name);

    OtherLists others;
    std::string prefix = ListPrefix(self.Normal());
    for (const auto& list : lists) {
        auto named = ListLines(list.Text(), pages);
        if (!named) {
            // Only a list of the same name in another extension (work.hdl
            // beside work.clp) names its clip files as this one does: the
            // naming of every other list is its own.
            if (PathPresent(list.Text()) && SameNormalPath(ListPrefix(list.Normal()), prefix))
                others.namingShared = true;
            continue;
        }
        for (const auto& line : *named)
            others.lines.push_back(NormalPath(line));
    }
    return others;
}

void RemoveUnfinishedSave(const std::string& listPath, const std::vector<std::string>& knownLists,
                          CodePages pages) {
    auto journal = JournalFiles(listPath);
    if (!journal)
        return;
    auto own = ListLines(listPath, pages);
    if (!own)
        return; // the list on disk may name them: nothing is known yet
    OtherLists others = ReadOtherLists(listPath, knownLists, pages);
    if (others.namingShared)
        return;
    std::vector<std::string> named = NormalPaths(*own);
    named.insert(named.end(), others.lines.begin(), others.lines.end());
    std::string prefix = ListPrefix(NormalPath(listPath));
    for (const auto& file : *journal) {
        std::string normal = NormalPath(file);
        // The journal is a file like any other: it deletes only what this
        // list's saves name their files.
        if (IsClipFileOf(prefix, normal, SameNormalPath) && !Names(named, normal, SameNormalPath))
            RemoveFile(file);
    }
    RemoveFile(JournalPath(listPath));
}

namespace {

// One save, with everything it created listed in `written` as it goes, so
// that a failure or an exception can take it back; `replaced` is set once
// the list names them.
std::optional<SaveFailure> SaveGeneration(const clips::ClipStore& store,
                                          const std::string& listPath, FileWriter& writer,
                                          WholeFiles& wholeFiles,
                                          const std::vector<std::string>& knownLists,
                                          SaveExtras& extras, SaveJournal& journal,
                                          std::vector<std::string>& written, bool& replaced) {
    std::string prefix = ListPrefix(listPath);
    // A list that cannot be read for sure is never written over: its
    // clips are not in the store, or its paths are not known.
    std::string oldBytes;
    auto oldLines = ListLines(listPath, extras.pages, &oldBytes);
    if (!oldLines) {
        DWORD error = GetLastError();
        return SaveFailure{listPath, error ? error : ERROR_READ_FAULT};
    }
    // The list's own files lie in its folder: one listing of it tells their
    // long names and stamps.
    const FolderListing listing(FolderOf(listPath));
    OtherLists others = ReadOtherLists(listPath, knownLists, extras.pages, &listing);
    // Compared in their normal forms: one file may be spelled many ways.
    // Each spelling is resolved once a save, as the system looks up every
    // part of it.
    std::map<std::string, std::string> normalForms;
    auto normal = [&normalForms, &listing](const std::string& path) -> const std::string& {
        auto found = normalForms.find(path);
        if (found == normalForms.end())
            found = normalForms.emplace(path, listing.Normal(path)).first;
        return found->second;
    };
    auto normals = [&normal](const std::vector<std::string>& paths) {
        std::vector<std::string> forms;
        forms.reserve(paths.size());
        for (const auto& path : paths)
            forms.push_back(normal(path));
        return forms;
    };
    const std::vector<std::string> oldNormal = normals(*oldLines);
    std::vector<std::string> unreadNormal;
    for (int i = 0; i < store.Count(); ++i)
        for (const std::string* unread : {store.UnreadFile(i), store.UnreadHtmlFile(i)})
            if (unread)
                unreadNormal.push_back(normal(*unread));
    const std::vector<std::string> beyondNormal = normals(extras.linesBeyond);

    std::vector<std::string> refused; // names another program took meanwhile
    auto taken = [&](const std::string& name) {
        // On the disk is the common case, and the cheap one to ask.
        if (NameInUse(name))
            return true;
        const std::string& form = normal(name);
        const std::vector<std::string>* named[] = {&oldNormal, &refused, &unreadNormal,
                                                   &beyondNormal, &others.lines};
        for (const auto* lines : named)
            if (Names(*lines, form, SameNormalPath))
                return true;
        return false;
    };

    // A clip file once written whole is named again as long as the clip
    // and the file are as they were: only new clips cost a write.
    const std::string normalPrefix = ListPrefix(normal(listPath));
    wholeFiles.ForgetGoneClips(store);
    std::vector<ClipFileState> states;
    std::vector<std::string> heldFiles;
    auto addState = [&](const WholeFiles::ClipFile& file) {
        heldFiles.push_back(file.path);
        states.push_back({file.path.empty() ? std::string() : normal(file.path), file.sameClip});
    };
    for (int i = 0; i < store.Count(); ++i)
        addState(wholeFiles.ClipFileOf(store, i));
    // A text clip's HTML file follows the same rule, after all the clips':
    // htmlState[i] is its place among the states.
    std::vector<size_t> htmlState(static_cast<size_t>(store.Count()), 0);
    for (int i = 0; i < store.Count(); ++i)
        if (store.Html(i)) {
            htmlState[static_cast<size_t>(i)] = states.size();
            addState(wholeFiles.ClipFileOf(store, i, WholeFiles::Part::Html));
        }
    const std::vector<bool> keeps = ClipsKeepingTheirFiles(
        states, oldNormal,
        {normalPrefix, SameNormalPath, ReadWholeIn(wholeFiles, &listing), &others.lines});

    std::vector<std::string> lines;
    // Noted as their clips' files once the list names them.
    std::vector<std::pair<int, std::string>> newFiles, newHtmlFiles;
    // Writes a file under the first name `nameAt` gives that is free (a name
    // another program took meanwhile is passed over) and notes it.
    auto writeNew = [&](auto&& nameAt, auto&& write,
                        std::string& name) -> std::optional<SaveFailure> {
        for (;;) {
            name = FirstFreeName(nameAt, taken);
            if (name.empty())
                return SaveFailure{nameAt(0), ERROR_FILE_EXISTS};
            if (write(name))
                break;
            if (!IsWriteRefusedAsTaken(writer.LastError()))
                return SaveFailure{name, writer.LastError()};
            refused.push_back(normal(name));
        }
        written.push_back(name);
        if (!journal.Note(name))
            return SaveFailure{JournalPath(listPath), GetLastError()};
        wholeFiles.Remember(FilePath(name, normal(name)));
        return std::nullopt;
    };
    // The line of a text clip's HTML, after the clip's own.
    auto nameHtml = [&](int i) -> std::optional<SaveFailure> {
        const std::string* html = store.Html(i);
        if (!html) {
            const std::string* unread = store.UnreadHtmlFile(i);
            if (unread && extras.keepUnreadLines)
                lines.push_back(*unread);
            return std::nullopt;
        }
        const size_t state = htmlState[static_cast<size_t>(i)];
        if (keeps[state]) {
            lines.push_back(heldFiles[state]);
            return std::nullopt;
        }
        std::string name;
        auto failure = writeNew([&](int generation) { return HtmlFileName(prefix, i, generation); },
                                [&](const std::string& path) {
                                    std::string_view piece = *html;
                                    return writer.WriteNew(path, FilePieces(&piece, 1));
                                },
                                name);
        if (failure)
            return failure;
        newHtmlFiles.emplace_back(i, name);
        lines.push_back(std::move(name));
        return std::nullopt;
    };
    for (int i = 0; i < store.Count(); ++i) {
        auto ref = store.At(i);
        if (!ref)
            continue;
        if (const std::string* unread = store.UnreadFile(i)) {
            // Its file stays the clip: nothing read from it is written.
            if (!extras.keepUnreadLines)
                continue;
            lines.push_back(*unread);
        } else if (keeps[static_cast<size_t>(i)]) {
            lines.push_back(heldFiles[static_cast<size_t>(i)]);
        } else if (!HasContent(store, i, ref->kind)) {
            continue; // nothing to write and no file to keep
        } else {
            std::string name;
            auto failure = writeNew(
                [&](int generation) { return ClipFileName(prefix, ref->kind, i, generation); },
                [&](const std::string& path) {
                    return WriteClipFile(store, i, path, writer, true, extras.pages.system);
                },
                name);
            if (failure)
                return failure;
            newFiles.emplace_back(i, name);
            lines.push_back(std::move(name));
        }
        if (auto failure = nameHtml(i))
            return failure;
    }
    for (const auto& line : extras.linesBeyond)
        lines.push_back(line);
    // Every clip is on the disk: now the list, in one step, unless it
    // would be the same bytes again.
    std::string listBytes = TextToFileBytes(FormatClipList(lines), extras.pages.system);
    if (!(listBytes == oldBytes && PathPresent(listPath)) && !writer.Write(listPath, listBytes))
        return SaveFailure{listPath, writer.LastError()};
    replaced = true;
    for (const auto& [position, name] : newFiles)
        wholeFiles.NoteClipFile(store, position, name);
    for (const auto& [position, name] : newHtmlFiles)
        wholeFiles.NoteClipFile(store, position, name, WholeFiles::Part::Html);

    // The list names every file this save wrote. The old files go into the
    // journal before they are deleted, so that what a kill, an exception or
    // another program holding one leaves is found by a later start or save.
    std::vector<std::string> retire = OwnFilesToRetire(oldNormal, normals(lines), normalPrefix,
                                                       others, wholeFiles, &extras.notRetired);
    bool noted = true;
    for (const auto& file : extras.notRetired)
        noted = journal.Note(file) && noted;
    for (const auto& file : retire)
        noted = journal.Note(file) && noted;
    Retire(
        retire, wholeFiles, [&writer](const std::string& file) { writer.Delete(file); },
        &extras.notRetired);
    journal.Close(!extras.notRetired.empty() && noted);
    return std::nullopt;
}

} // namespace

std::optional<SaveFailure> SaveClipListFile(const clips::ClipStore& store,
                                            const std::string& listPath, FileWriter& writer,
                                            WholeFiles& wholeFiles,
                                            const std::vector<std::string>& knownLists,
                                            SaveExtras* extras) {
    SaveExtras none;
    SaveExtras& with = extras ? *extras : none;
    std::vector<std::string> written;
    bool replaced = false;
    bool earlierJournal = false;
    std::optional<SaveFailure> failure;
    try {
        RemoveUnfinishedSave(listPath, knownLists, with.pages);
        earlierJournal = PathPresent(JournalPath(listPath));
        SaveJournal journal(listPath);
        try {
            failure = SaveGeneration(store, listPath, writer, wholeFiles, knownLists, with, journal,
                                     written, replaced);
        } catch (const std::exception&) {
            // Out of memory part way (the i686 build's address space): once
            // the list is replaced the save is done, else it failed.
            if (!replaced)
                failure = SaveFailure{listPath, ERROR_NOT_ENOUGH_MEMORY};
        }
        if (!failure)
            return std::nullopt;
    } catch (const std::exception&) {
        failure = SaveFailure{listPath, ERROR_NOT_ENOUGH_MEMORY};
    }
    // Take back what this save wrote, one file at a time, so that one
    // more failure leaves the rest to the journal.
    for (const auto& path : written) {
        try {
            writer.Delete(path);
            wholeFiles.Forget(path);
        } catch (const std::exception&) {
        }
    }
    if (!earlierJournal && std::all_of(written.begin(), written.end(),
                                       [](const std::string& path) { return !PathPresent(path); }))
        RemoveFile(JournalPath(listPath));
    return failure;
}

void DeleteListFiles(const std::string& listPath, WholeFiles& wholeFiles,
                     const std::vector<std::string>& knownLists) {
    // What a save cut short left goes first: the journal goes with the list.
    RemoveUnfinishedSave(listPath, knownLists);
    auto lines = ListLines(listPath, SystemCodePages());
    if (!lines)
        return;
    OtherLists others = ReadOtherLists(listPath, knownLists);
    RemoveFile(listPath);
    RemoveFile(SidePath(listPath));
    RemoveFile(JournalPath(listPath));
    Retire(
        OwnFilesToRetire(NormalPaths(*lines), {}, ListPrefix(NormalPath(listPath)), others,
                         wholeFiles, nullptr),
        wholeFiles, [](const std::string& file) { RemoveFile(file); }, nullptr);
    DeleteLeftoverSideFiles(listPath);
}

void DeleteLeftoverSideFiles(const std::string& listPath) {
    RemoveFile(SidePath(listPath));
    std::string prefix = ListPrefix(listPath);
    std::string normalPrefix = ListPrefix(NormalPath(listPath));
    ForEachFileStartingWith(prefix, [&](const std::string& path) {
        std::string target = SideFileTarget(path);
        if (!target.empty() && IsClipFileOf(normalPrefix, NormalPath(target), SameNormalPath))
            RemoveFile(path);
    });
}

std::uint64_t FolderBytes(const std::string& folder) {
    std::uint64_t total = 0;
    WIN32_FIND_DATAW found;
    base::FileSearch search(FindFirstFileW(base::Utf8ToWide(folder + "*").c_str(), &found));
    if (!search)
        return 0;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            total += (std::uint64_t{found.nFileSizeHigh} << 32) | found.nFileSizeLow;
    } while (FindNextFileW(search.get(), &found));
    return total;
}

namespace {

std::string SavedBesideNotePath(const std::string& listPath) {
    return listPath + ".beside";
}

} // namespace

void NoteSavedBeside(const std::string& listPath, const std::string& savedPath) {
    // The program's own note: UTF-8, whatever the code page.
    (void)WriteFileReplacing(SavedBesideNotePath(listPath), savedPath);
}

std::optional<std::string> TakeSavedBesideNote(const std::string& listPath) {
    std::string note = SavedBesideNotePath(listPath);
    auto savedPath = ReadWholeFile(note);
    if (!savedPath)
        return std::nullopt;
    RemoveFile(note);
    if (savedPath->empty())
        return std::nullopt;
    return savedPath;
}

} // namespace storage
