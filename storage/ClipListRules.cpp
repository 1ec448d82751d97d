/*
 * Decides, by working on strings alone, how a clip list and its clip files are named, which files
 * a save may keep or delete, and what the user is told when something goes wrong. List text
 * becomes entries through ParseClipList or plain file names through NamedFiles, and FormatClipList
 * turns names back into list text. ListPrefix gives the stem that ClipFileName and HtmlFileName
 * build on, and IsClipFileOf recognises names of that pattern. FilesToRetire and
 * ClipsKeepingTheirFiles rest on that test and take what they need to know about the disk and
 * other lists from the RetireRules passed in.
 */
#include "storage/ClipListRules.h"

#include <utility>

namespace storage {

namespace {

// Strips the blank character alone, so tabs stay. The result is a view into the caller's text and
// lives no longer than that does.
std::string_view TrimSpaces(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// Folds A to Z and leaves other bytes as they are, so comparisons do not vary with the locale and
// the bytes of a UTF-8 character must match exactly.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// Consumes `word` at the front of `text`, as `same` compares them.
bool TakeWord(std::string_view& text, std::string_view word, SamePathRule same) {
    // The length test comes first so that `same` gets two pieces of equal length. On a mismatch
    // `text` is left as it was.
    if (text.size() < word.size() || !same(text.substr(0, word.size()), word))
        return false;
    text.remove_prefix(word.size());
    return true;
}

// Consumes a decimal number as the save writes it: no sign, no leading zero.
bool TakeNumber(std::string_view& text) {
    size_t n = 0;
    while (n < text.size() && text[n] >= '0' && text[n] <= '9')
        ++n;
    // Accepts 0 to 9999: "0" and "12" pass, while "07", "12345" and an empty run of digits are
    // refused and leave `text` unchanged.
    if (n == 0 || n > 4 || (n > 1 && text[0] == '0'))
        return false;
    text.remove_prefix(n);
    return true;
}

constexpr std::string_view kHtmlTag = "HTM";
constexpr std::string_view kHtmlExtension = ".HTM";

// The file's own name ends in `tag` (exact capitals), a number, an optional
// "_" and number, and `extension` (either case): the name a save gives.
bool NamesSavedFile(std::string_view line, std::string_view tag, std::string_view extension) {
    // Works from the back of the name, because the list's prefix is not known here.
    // "my_clipsFIL12_3.TXT" loses ".TXT", then "3", then "_", then "12", and what remains ends in
    // "FIL". What stands before the tag is not looked at.
    if (line.size() < extension.size() ||
        !SameAscii(line.substr(line.size() - extension.size()), extension))
        return false;
    line.remove_suffix(extension.size());
    // Removes the run of digits at the end and tells whether there was at least one, so a missing
    // number can be refused.
    auto dropDigits = [&line] {
        size_t n = 0;
        while (n < line.size() && line[line.size() - 1 - n] >= '0' &&
               line[line.size() - 1 - n] <= '9')
            ++n;
        line.remove_suffix(n);
        return n > 0;
    };
    if (!dropDigits())
        return false;
    // The digits dropped first were the number after the underscore if a '_' is now last; the
    // comma expression removes it and then demands the number before it. "FIL_3.TXT" fails here
    // because nothing but the tag is left.
    if (line.ends_with('_') && (line.remove_suffix(1), !dropDigits()))
        return false;
    return line.ends_with(tag);
}

// A file list's clip file: "FIL", a number and ".TXT".
bool NamesFileListFile(std::string_view line) {
    return NamesSavedFile(line, "FIL", ".TXT");
}

// Splits a list file into its lines (ends CR LF, CR or LF) and hands each
// to `take` until it returns false.
template <typename Take> void ForEachLine(std::string_view file, Take&& take) {
    // Empty lines are handed on too, but a line end at the very end of the file starts no further
    // line: "a\r\n" gives "a" alone, and "a\r\n\r\nb" gives "a", "" and "b".
    std::size_t at = 0;
    while (at < file.size()) {
        std::size_t end = file.find_first_of("\r\n", at);
        if (end == std::string_view::npos)
            end = file.size();
        std::string_view line = file.substr(at, end - at);
        at = end + 1;
        // CR LF counts as one line end. Without this step each such pair would yield an extra
        // empty line, which would part a text clip from its HTML line in ParseClipList.
        if (end + 1 < file.size() && file[end] == '\r' && file[end + 1] == '\n')
            ++at;
        if (!take(line))
            return;
    }
}

} // namespace

// Cuts the extension but keeps the folder: "C:\x\my.clips.clp" gives "C:\x\my.clips". A dot in a
// folder name does not count, so "C:\a.b\list" comes back whole.
std::string ListPrefix(std::string_view listPath) {
    size_t nameStart = listPath.find_last_of("\\/:");
    nameStart = nameStart == std::string_view::npos ? 0 : nameStart + 1;
    size_t dot = listPath.rfind('.');
    if (dot == std::string_view::npos || dot < nameStart)
        return std::string(listPath);
    return std::string(listPath.substr(0, dot));
}

// The last letter of each extension is what KindFromListLine reads the kind back from, so the two
// must change together. Text and file lists share ".TXT" and are told apart by the tag in the
// name.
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

// Generation 0 adds no suffix. A higher one adds "_" and the number, which gives the same clip
// position another name when the first is taken. IsClipFileOf must go on accepting whatever is
// built here, or the files would no longer count as the list's own.
std::string ClipFileName(std::string_view prefix, clips::ClipKind kind, int position,
                         int generation) {
    std::string name(prefix);
    name += clips::KindTag(kind);
    name += std::to_string(position);
    if (generation > 0) {
        name += '_';
        name += std::to_string(generation);
    }
    name += ClipFileExtension(kind);
    return name;
}

// Prefix "C:\x\my", position 3 and generation 2 give "C:\x\myHTM3_2.HTM". The final M stands for
// no clip kind, so KindFromListLine does not take such a line for a clip.
std::string HtmlFileName(std::string_view prefix, int position, int generation) {
    std::string name(prefix);
    name += kHtmlTag;
    name += std::to_string(position);
    if (generation > 0) {
        name += '_';
        name += std::to_string(generation);
    }
    name += kHtmlExtension;
    return name;
}

bool SameAscii(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

// Ownership needs the whole path to fit: prefix, tag, number, optional "_" and number, extension,
// and nothing more. With prefix "C:\x\my", "C:\x\myHTM12_3.HTM" is the list's own and
// "C:\x\myHTM12_3.HTM.bak" is not. An empty prefix is refused, since it would fit names that
// belong to no particular list.
bool IsClipFileOf(std::string_view prefix, std::string_view path, SamePathRule same) {
    if (prefix.empty() || !TakeWord(path, prefix, same))
        return false;
    // Takes `path` after the prefix has been consumed and works on a copy, so each tag is tried
    // from the same starting point.
    auto named = [path](std::string_view tag, std::string_view extension) {
        std::string_view rest = path;
        if (!TakeWord(rest, tag, SameAscii) || !TakeNumber(rest))
            return false;
        if (!rest.empty() && rest.front() == '_') {
            rest.remove_prefix(1);
            if (!TakeNumber(rest))
                return false;
        }
        return SameAscii(rest, extension);
    };
    for (clips::ClipKind kind : {clips::ClipKind::Picture, clips::ClipKind::Text,
                                 clips::ClipKind::RichText, clips::ClipKind::FileList})
        if (named(clips::KindTag(kind), ClipFileExtension(kind)))
            return true;
    return named(kHtmlTag, kHtmlExtension);
}

bool Names(const std::vector<std::string>& lines, std::string_view path, SamePathRule same) {
    for (const auto& line : lines)
        if (same(line, path))
            return true;
    return false;
}

// Gives the lines of the old list whose files may be deleted, in their old order and each once. A
// file goes only if it bears this list's naming, the new list does not name it, no line of the
// other lists names it, and `readWhole` vouches for it.
std::vector<std::string> FilesToRetire(const std::vector<std::string>& oldLines,
                                       const std::vector<std::string>& newLines,
                                       const RetireRules& rules) {
    std::vector<std::string> retired;
    for (const auto& line : oldLines) {
        if (!IsClipFileOf(rules.prefix, line, rules.same) || Names(newLines, line, rules.same) ||
            Names(retired, line, rules.same))
            continue;
        if (rules.otherListsLines && Names(*rules.otherListsLines, line, rules.same))
            continue;
        // Without a `readWhole` rule nothing is retired: a file whose content is not known to have
        // been taken in whole could hold the last copy of a clip.
        if (rules.readWhole && rules.readWhole(line))
            retired.push_back(line);
    }
    return retired;
}

// The result runs parallel to `clips`: true at i means clip i can be named again by its present
// file, false that it needs a new one. The ownership tests match those of FilesToRetire, so a file
// this list may not delete is not kept in use by it either.
std::vector<bool> ClipsKeepingTheirFiles(const std::vector<ClipFileState>& clips,
                                         const std::vector<std::string>& oldLines,
                                         const RetireRules& rules) {
    std::vector<bool> keeps(clips.size(), false);
    std::vector<std::string> kept;
    for (size_t i = 0; i < clips.size(); ++i) {
        const ClipFileState& clip = clips[i];
        // The first clip to claim a file keeps it. If clips 0 and 2 both carry the same file, 0
        // gets true and 2 gets false, so no two clips end up sharing one file.
        if (clip.file.empty() || !clip.sameClip ||
            !IsClipFileOf(rules.prefix, clip.file, rules.same) ||
            !Names(oldLines, clip.file, rules.same) || Names(kept, clip.file, rules.same))
            continue;
        if (rules.otherListsLines && Names(*rules.otherListsLines, clip.file, rules.same))
            continue;
        if (!rules.readWhole || !rules.readWhole(clip.file))
            continue;
        keeps[i] = true;
        kept.push_back(clip.file);
    }
    return keeps;
}

bool NamesRemoteOrDevice(std::string_view path) {
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]))
        return true; // \\host\share, \\?\, \\.\ and their slashed forms
    if (path.size() >= 4 && IsSeparator(path[0]) && path[1] == '?' && path[2] == '?' &&
        IsSeparator(path[3]))
        return true;
    // A reserved device name stands for the device in any folder and with
    // any extension: "C:\x\con.txt" is the console.
    size_t nameStart = path.find_last_of("\\/:");
    std::string_view name = nameStart == std::string_view::npos ? path : path.substr(nameStart + 1);
    // Cuts at the first dot, not the last, so "con.tar.gz" is reduced to "con". The blanks before
    // the dot go next, which catches "con .txt" as well.
    name = name.substr(0, name.find('.'));
    while (!name.empty() && name.back() == ' ')
        name.remove_suffix(1);
    for (std::string_view device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
        if (SameAscii(name, device))
            return true;
    if (name.size() < 4 ||
        !(SameAscii(name.substr(0, 3), "COM") || SameAscii(name.substr(0, 3), "LPT")))
        return false;
    // The name has at least four bytes here, so this is never empty. One digit makes a port, so
    // "COM1" is a device while "COM10" is an ordinary name. A superscript takes two bytes in UTF-8
    // and is therefore compared as a string.
    std::string_view digit = name.substr(3);
    // The system counts the superscripts ¹ ² ³ (in UTF-8) as port numbers too.
    return (digit.size() == 1 && digit[0] >= '0' && digit[0] <= '9') || digit == "\xC2\xB9" ||
           digit == "\xC2\xB2" || digit == "\xC2\xB3";
}

// The last letter alone decides, in either case, so names not made by a save work too: "photo.bmp"
// is a picture and "notes.txt" is text. A line ending in anything else names no clip.
std::optional<clips::ClipKind> KindFromListLine(std::string_view line) {
    if (line.empty())
        return std::nullopt;
    switch (line.back()) {
    case 'P':
    case 'p':
        return clips::ClipKind::Picture;
    case 'T':
    case 't':
        return NamesFileListFile(line) ? clips::ClipKind::FileList : clips::ClipKind::Text;
    case 'F':
    case 'f':
        return clips::ClipKind::RichText;
    default:
        return std::nullopt;
    }
}

bool IsHtmlListLine(std::string_view line) {
    return NamesSavedFile(line, kHtmlTag, kHtmlExtension);
}

// Lines that name no clip are skipped rather than ending the read. Reading stops at the first clip
// line past `maxClips`.
std::vector<ListEntry> ParseClipList(std::string_view file, int maxClips) {
    std::vector<ListEntry> entries;
    bool htmlMayFollow = false;
    ForEachLine(file, [&](std::string_view line) {
        // The flag is cleared by each line, whatever it holds, so HTML is paired with a text clip
        // only when it stands directly below it. A blank or skipped line between them breaks the
        // pair.
        bool afterText = std::exchange(htmlMayFollow, false);
        if (line.find('\0') != std::string_view::npos)
            return true;
        if (IsHtmlListLine(line)) {
            // `afterText` is true only right after an entry was added, so `back()` has something
            // to refer to. An HTML line anywhere else is dropped.
            if (afterText)
                entries.back().html = line;
            return true;
        }
        auto kind = KindFromListLine(line);
        if (!kind)
            return true;
        // Tested after the HTML branch, so the last clip that fits still gets the HTML line below
        // it.
        if (static_cast<int>(entries.size()) >= maxClips)
            return false;
        entries.push_back({*kind, std::string(line), {}});
        // A file list also lives in a text file but takes no HTML line.
        htmlMayFollow = *kind == clips::ClipKind::Text;
        return true;
    });
    return entries;
}

// Unlike ParseClipList it has no limit and gives HTML files as names of their own, even unpaired
// ones. Names past the clip limit thus still count as in use when deciding what may be deleted.
std::vector<std::string> NamedFiles(std::string_view file) {
    std::vector<std::string> files;
    ForEachLine(file, [&](std::string_view line) {
        if (line.find('\0') == std::string_view::npos &&
            (KindFromListLine(line) || IsHtmlListLine(line)))
            files.emplace_back(line);
        return true;
    });
    return files;
}

std::string FormatClipList(const std::vector<std::string>& paths) {
    std::string out;
    for (const auto& path : paths) {
        out += path;
        out += "\r\n";
    }
    return out;
}

// The CR LF is added even when the text already ends in one, so that TextFromFileContent can take
// exactly one away: "a\r\n" is written as "a\r\n\r\n" and read back as "a\r\n".
std::string TextFileContent(std::string_view text) {
    std::string out(text);
    out += "\r\n";
    return out;
}

// Removes at most one CR LF. A file without one at its end, such as one written by hand, is taken
// as it is.
std::string TextFromFileContent(std::string_view file) {
    if (file.size() >= 2 && file.substr(file.size() - 2) == "\r\n")
        file.remove_suffix(2);
    return std::string(file);
}

// An empty `reason` leaves out its line. `listExisted` chooses the ending, so that the user is not
// told of an older list when there was none.
std::string SaveFailureText(std::string_view listPath, std::string_view failedPath,
                            std::string_view reason, bool listExisted) {
    std::string text =
        "The clip list could not be saved.\r\n\r\nThis file could not be written:\r\n";
    text += failedPath;
    if (!reason.empty()) {
        text += "\r\n";
        text += reason;
    }
    text += "\r\n\r\n";
    if (listExisted) {
        text += "The list saved before in ";
        text += listPath;
        text += " is kept as it was, with all its clips.";
    } else {
        text += "No list was written to ";
        text += listPath;
        text += ".";
    }
    return text;
}

std::string SaveFailureMessage(std::string_view listPath, std::string_view failedPath,
                               std::string_view reason, bool listExisted) {
    return SaveFailureText(listPath, failedPath, reason, listExisted) +
           " Your clips are still in the window; the next save tries again.";
}

std::string ExitSaveFailureMessage(std::string_view failureText) {
    std::string text(failureText);
    text += "\r\n\r\nTry Again to save once more."
            "\r\nContinue to exit without saving: the list on disk stays as it was, and the "
            "clips copied since it was saved are lost."
            "\r\nCancel to keep Stashwick running.";
    return text;
}

std::string UnreadableListMessage(std::string_view listPath) {
    std::string text = "The clip list ";
    text += listPath;
    text += " could not be read: another program may be holding it."
            "\r\n\r\nStashwick runs without its clips for now and leaves the list and its "
            "files as they are. The next save reads it again and keeps its clips ahead of the "
            "new ones.";
    return text;
}

std::string SavedBesideMessage(std::string_view listPath, std::string_view savedPath,
                               BesideReason reason) {
    std::string text = "The clip list ";
    text += listPath;
    // Each reason other than Unreadable gets the code page wording, so a new BesideReason value
    // needs its own branch here.
    text += reason == BesideReason::Unreadable
                ? " still could not be read, so it was left as it was."
                : " is written in a code page Stashwick could not tell for sure, so it was left "
                  "as it was rather than written over with names that may not be the same.";
    text += "\r\n\r\nYour clips were saved in ";
    text += savedPath;
    text += " instead.";
    return text;
}

std::string SavedBesideAtSessionEndMessage(std::string_view listPath, std::string_view savedPath) {
    std::string text = "When Windows ended the last session, the clip list ";
    text += listPath;
    text += " could not be written, so it was left as it was.\r\n\r\nThe clips of that "
            "session were saved in ";
    text += savedPath;
    text += " instead. Open it from the recent lists in the File menu.";
    return text;
}

std::string NotRetiredMessage(std::string_view listPath, std::size_t count,
                              std::uint64_t folderBytes) {
    std::string text = "Saving the clip list ";
    text += listPath;
    text += " left " + std::to_string(count) + (count == 1 ? " old clip file" : " old clip files") +
            " that it should have deleted: another program holds them open, or a list of the "
            "same name that could not be read may still need them. A later start or save "
            "deletes them once that is over.\r\n\r\nThe folder ";
    text += ListFolder(listPath);
    // Rounds up to whole units of 1,048,576 bytes: 1 byte shows as 1 MB, 1,048,577 bytes as 2 MB,
    // and an empty folder as 0 MB.
    std::uint64_t mb = (folderBytes + (1u << 20) - 1) >> 20;
    text += " now takes " + std::to_string(mb) + " MB.";
    return text;
}

// Keeps the last separator, so a file name can be appended directly. "C:list.clp" gives "C:", and
// a bare name gives an empty string.
std::string ListFolder(std::string_view path) {
    size_t slash = path.find_last_of("\\/:");
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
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
