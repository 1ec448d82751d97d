// The clip-list file format: one clip file's full path per line, clip files
// named after the list, the kind read from a line's last character.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/FixedPaths.h"
#include "clips/ClipRules.h"

namespace storage {

// What a crash-safe write names its file while writing it, after the final
// name; a write cut short leaves it behind.
inline constexpr char kSideFileSuffix[] = ".saving";

// The list's folder and its file name without the extension (the text
// from the name's last dot): a list's clip files lie beside it, and lists
// that differ only in a folder's name keep apart. A name without a dot is
// its own prefix.
std::string ListPrefix(std::string_view listPath);

// ".BMP", ".TXT" (text and file lists) or ".RTF".
std::string_view ClipFileExtension(clips::ClipKind kind);

// prefix + kind tag + position + extension: C:\Clips\my_clipsTXT0.TXT. A
// generation above 0 is marked before the extension: my_clipsTXT0_1.TXT.
// The mark keeps the last letter and holds no capitals, so a line still
// tells its kind.
std::string ClipFileName(std::string_view prefix, clips::ClipKind kind, int position,
                         int generation = 0);

// A text clip's HTML lies in a file of its own, named like a clip file
// with the tag and extension "HTM" (C:\Clips\my_clipsHTM0.HTM, a generation
// marked as in ClipFileName), which the list names on the line after the
// clip's. Its last letter is no kind's, so earlier versions skip the line.
std::string HtmlFileName(std::string_view prefix, int position, int generation = 0);

// Generations tried before a save gives up on a position.
inline constexpr int kMaxGenerations = 1000;

// The first generation's name (`nameAt(generation)`) that is not `taken`;
// empty when every generation is taken.
template <typename NameAt, typename Taken>
std::string FirstFreeName(NameAt&& nameAt, Taken&& taken) {
    for (int generation = 0; generation < kMaxGenerations; ++generation) {
        std::string name = nameAt(generation);
        if (!taken(name))
            return name;
    }
    return {};
}

// The clip file a save writes for a position: the first generation whose
// name is not `taken` (named by the list on disk, or present on disk), so
// that no file the current list relies on is touched before the new list
// replaces it. Empty when every generation is taken.
template <typename Taken>
std::string NewClipFileName(std::string_view prefix, clips::ClipKind kind, int position,
                            Taken&& taken) {
    return FirstFreeName(
        [&](int generation) { return ClipFileName(prefix, kind, position, generation); }, taken);
}

// Whether two paths name the same file. The file system's own comparison
// (letters of every alphabet in either case) is passed in by the caller.
using SamePathRule = bool (*)(std::string_view a, std::string_view b);

// ASCII letters in either case: for the fixed parts of names (kind tags,
// extensions, device names), never for a whole path.
bool SameAscii(std::string_view a, std::string_view b);

// True when `path` is one of the clip files the naming rule gives for the
// prefix, in any generation: prefix, kind tag (or the HTML's), position,
// optional mark and the tag's extension, letters in any case as `same`
// compares them.
bool IsClipFileOf(std::string_view prefix, std::string_view path, SamePathRule same);

// True when one of the lines names the path.
bool Names(const std::vector<std::string>& lines, std::string_view path, SamePathRule same);

// What a save or Remove All knows about the files around the list.
struct RetireRules {
    std::string_view prefix; // the list's, see ListPrefix
    SamePathRule same;
    // True for a file this program read whole, or wrote itself, and that has
    // not changed since.
    std::function<bool(const std::string&)> readWhole;
    // Every line of every other list: the lists the program knows and the
    // other list files in the list's folder.
    const std::vector<std::string>* otherListsLines = nullptr;
};

// The files a save deletes once its new list is in place, or Remove All
// deletes with the list: those the list on disk named (`oldLines`) that are
// the list's own clip files by name, that the program read whole, that the
// new list (`newLines`) does not name and that no other list names. A file
// the program could not read, a file a user named by hand and a file
// another list still needs are never among them.
std::vector<std::string> FilesToRetire(const std::vector<std::string>& oldLines,
                                       const std::vector<std::string>& newLines,
                                       const RetireRules& rules);

// What a save knows of the file a clip was last read whole from, or
// written to, in this run.
struct ClipFileState {
    std::string file; // empty when there is none
    // The clip is the one that file was read or written for, unchanged.
    bool sameClip = false;
};

// For each clip, whether the save names its file again as it is rather
// than writing a new one: the clip is the one the file holds, the file is
// the list's own clip file by name, the list on disk (`oldLines`) names
// it, the program read it whole or wrote it and it has not changed since
// (`rules.readWhole`), no other list names it, and no earlier clip keeps
// it. Every other clip gets a new file. A file kept is named by the new
// list, so FilesToRetire never takes it in the same save.
std::vector<bool> ClipsKeepingTheirFiles(const std::vector<ClipFileState>& clips,
                                         const std::vector<std::string>& oldLines,
                                         const RetireRules& rules);

// A path that opening would send to another machine or to a device rather
// than a local file: a UNC name (\\host\share), the \\?\ and \\.\ device
// spaces, \??\, or a reserved device name (CON, NUL, COM1, ...) as the last
// part. A list line naming one is read as a missing file.
bool NamesRemoteOrDevice(std::string_view path);

// P: picture; T: text, or a file list when the file's own name ends in
// "FIL", a number, an optional generation mark and ".TXT" as a save names
// it (folders above it, or a list called FILMS, change nothing); F: rich
// text (the last character in either case). nullopt skips the line.
std::optional<clips::ClipKind> KindFromListLine(std::string_view line);

// True when the line's own file name is one HtmlFileName gives: "HTM" in
// capitals, a number, an optional generation mark, ".HTM" in either case.
bool IsHtmlListLine(std::string_view line);

struct ListEntry {
    clips::ClipKind kind;
    std::string path;
    // A text clip's HTML file: the HTML line right after the clip's; empty
    // when there is none.
    std::string html;
};

// The clips a list file names, in order: lines end with CR LF, CR or LF;
// lines of no kind (and lines holding a NUL, which no path can) are skipped,
// and so is an HTML line anywhere but right after a text clip's; reading
// stops after `maxClips` clips (and the HTML line of the last).
std::vector<ListEntry> ParseClipList(std::string_view file,
                                     int maxClips = clips::kClipKeyPositions);

// Every file a list (or a save's journal) names, in order: the lines of a
// kind and the HTML lines, wherever they stand.
std::vector<std::string> NamedFiles(std::string_view file);

// The list file's text: every path followed by CR LF; nothing for no paths.
std::string FormatClipList(const std::vector<std::string>& paths);

// A text clip's file is its text and one CR LF; reading drops that one.
std::string TextFileContent(std::string_view text);
std::string TextFromFileContent(std::string_view file);

// What the user is told when a save could not replace the list: which file
// failed, why (the system's own words), and that the list on disk is the
// one saved before (if there was one).
std::string SaveFailureText(std::string_view listPath, std::string_view failedPath,
                            std::string_view reason, bool listExisted);
// SaveFailureText for a save that the program makes again later.
std::string SaveFailureMessage(std::string_view listPath, std::string_view failedPath,
                               std::string_view reason, bool listExisted);
// SaveFailureText when the save was the last before the program ends: the
// user chooses in a box with Cancel, Try Again and Continue.
std::string ExitSaveFailureMessage(std::string_view failureText);

// The user is told once when the list could not be read at start.
std::string UnreadableListMessage(std::string_view listPath);
// Why a save went into a new list beside its own.
enum class BesideReason {
    Unreadable, // the list never became readable
    Guessed,    // its text is in a code page the program could only guess
};
// ... and where the clips went.
std::string SavedBesideMessage(std::string_view listPath, std::string_view savedPath,
                               BesideReason reason = BesideReason::Unreadable);
// The next start's word when that save was the last of a Windows session.
std::string SavedBesideAtSessionEndMessage(std::string_view listPath, std::string_view savedPath);
// A save left `count` old files of the list that it should have deleted;
// the folder holds `folderBytes` now.
std::string NotRetiredMessage(std::string_view listPath, std::size_t count,
                              std::uint64_t folderBytes);

// The folder part of a path, with its last separator ("C:\Clips\").
std::string ListFolder(std::string_view path);

// Where a save goes when its list cannot be read: "work (2).hdl" beside
// "work.hdl", the first number that `taken` allows; empty when none does.
template <typename Taken> std::string ListBeside(std::string_view listPath, Taken&& taken) {
    std::string prefix = ListPrefix(listPath);
    std::string_view extension = std::string_view(listPath).substr(prefix.size());
    for (int n = 2; n < kMaxGenerations; ++n) {
        std::string path = prefix + " (" + std::to_string(n) + ")" + std::string(extension);
        if (!taken(path))
            return path;
    }
    return {};
}

// The text after the path's last backslash, blanks trimmed.
std::string LastPart(std::string_view path);

// "Stashwick:  " and the list's file name, as the window's caption shows a
// custom list.
std::string CustomListCaption(std::string_view listPath);

} // namespace storage
