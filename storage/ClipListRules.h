// The clip-list file format: one clip file's full path per line, clip files
// named after the list, the kind read from a line's last character.
#pragma once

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

// Generations tried before a save gives up on a position.
inline constexpr int kMaxGenerations = 1000;

// The clip file a save writes for a position: the first generation whose
// name is not `taken` (named by the list on disk, or present on disk), so
// that no file the current list relies on is touched before the new list
// replaces it. Empty when every generation is taken.
template <typename Taken>
std::string NewClipFileName(std::string_view prefix, clips::ClipKind kind, int position,
                            Taken&& taken) {
    for (int generation = 0; generation < kMaxGenerations; ++generation) {
        std::string name = ClipFileName(prefix, kind, position, generation);
        if (!taken(name))
            return name;
    }
    return {};
}

// True when `path` is one of the clip files the naming rule gives for the
// prefix, in any generation: prefix, kind tag, position, optional mark and
// the tag's extension, letters in any case as the file system compares them.
bool IsClipFileOf(std::string_view prefix, std::string_view path);

// Paths as the file system compares them: ASCII letters in any case.
bool SamePath(std::string_view a, std::string_view b);

// The files a save retires once its list is in place: those the previous
// list named that are the list's own clip files and that the new list does
// not name. Files a user named by hand are never among them.
std::vector<std::string> FilesToRetire(std::string_view prefix,
                                       const std::vector<std::string>& oldLines,
                                       const std::vector<std::string>& newLines);

// A path that opening would send to another machine or to a device rather
// than a local file: a UNC name (\\host\share), the \\?\ and \\.\ device
// spaces, \??\, or a reserved device name (CON, NUL, COM1, ...) as the last
// part. A list line naming one is read as a missing file.
bool NamesRemoteOrDevice(std::string_view path);

// P: picture; T: file list when the line holds "FIL", else text; F: rich
// text (the last character in upper case). nullopt skips the line.
std::optional<clips::ClipKind> KindFromListLine(std::string_view line);

struct ListEntry {
    clips::ClipKind kind;
    std::string path;
};

// The clips a list file names, in order: lines end with CR LF, CR or LF;
// lines of no kind (and lines holding a NUL, which no path can) are skipped;
// reading stops after `maxClips` clips.
std::vector<ListEntry> ParseClipList(std::string_view file,
                                     int maxClips = clips::kClipKeyPositions);

// The list file's text: every path followed by CR LF; nothing for no paths.
std::string FormatClipList(const std::vector<std::string>& paths);

// A text clip's file is its text and one CR LF; reading drops that one.
std::string TextFileContent(std::string_view text);
std::string TextFromFileContent(std::string_view file);

// What the user is told when a save could not replace the list: which file
// failed, why (the system's own words), and that the list on disk is the
// one saved before (if there was one).
std::string SaveFailureMessage(std::string_view listPath, std::string_view failedPath,
                               std::string_view reason, bool listExisted);

// The text after the path's last backslash, blanks trimmed.
std::string LastPart(std::string_view path);

// "Stashwick:  " and the list's file name, as the window's caption shows a
// custom list.
std::string CustomListCaption(std::string_view listPath);

} // namespace storage
