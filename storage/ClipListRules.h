// The clip-list file format: one clip file's full path per line, clip files
// named after the list, the kind read from a line's last character.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "clips/ClipRules.h"

namespace storage {

// The main list; no list may be saved under this name with Save As.
inline constexpr char kMainListPath[] = "C:\\Hoardel\\Hoardel.hdl";

// The list path up to its first "." anywhere; a path without a dot is its
// own prefix.
std::string ListPrefix(std::string_view listPath);

// ".BMP", ".TXT" (text and file lists) or ".RTF".
std::string_view ClipFileExtension(clips::ClipKind kind);

// prefix + kind tag + position + extension: C:\Clips\my_clipsTXT0.TXT.
std::string ClipFileName(std::string_view prefix, clips::ClipKind kind, int position);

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

// The list file's bytes: every path followed by CR LF; nothing for no paths.
std::string FormatClipList(const std::vector<std::string>& paths);

// A text clip's file is its text and one CR LF; reading drops that one.
std::string TextFileContent(std::string_view text);
std::string TextFromFileContent(std::string_view file);

// The text after the path's last backslash, blanks trimmed.
std::string LastPart(std::string_view path);

// "Stashwick:  " and the list's file name, as the window's caption shows a
// custom list.
std::string CustomListCaption(std::string_view listPath);

} // namespace storage
