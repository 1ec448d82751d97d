// Reading and writing a clip list: the list file names one file per clip,
// and each clip file holds the clip in a standard format (BMP, text, RTF).
// The list and the text files are ANSI when the code page holds all they
// say, else UTF-8 behind a byte-order mark (storage/TextEncoding.h).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "clips/ClipStore.h"
#include "storage/SafeFile.h"
#include "storage/WholeFiles.h"

namespace storage {

enum class ListLoad {
    NoFile,     // there is no list file: nothing changed
    Unreadable, // the list file is there but cannot be read: nothing changed
    EmptyFile,  // a 0-byte list
    Read,       // its clips (at most as many as the store still takes) appended
};

// Appends the clips the list file names to the store. A clip file that
// cannot be read whole (missing, held open, too large, on another machine,
// malformed) still gives its entry, with empty content, and the store keeps
// the file's name for it (ClipStore::SetUnreadFile). The files read whole
// are noted in `wholeFiles`. No message runs during the load, so
// nothing can save, exit or switch lists halfway through; `shown` runs
// after each picture, to draw the new entry.
ListLoad LoadClipListFile(clips::ClipStore& store, const std::string& listPath,
                          WholeFiles& wholeFiles, const std::function<void()>& shown = {});

// Writes the clip's file, crash-safe: the picture as a BMP file, the text
// and one CR LF, or the RTF document. False when it could not be written,
// or when there is nothing to write (a picture that never loaded). With
// `newName` the file must not exist yet (WriteNewFile); otherwise it is
// replaced.
[[nodiscard]] bool WriteClipFile(const clips::ClipStore& store, int position,
                                 const std::string& path, FileWriter& writer, bool newName = false);

// Every line of every list other than `listPath` that may name the same
// files: the `known` lists (the start-up list, the current and recent
// lists) and the other *.clp and *.hdl files in the list's folder. Lists on
// another machine are not read. nullopt when one of them is there but
// cannot be read: then no file may be deleted on its account.
std::optional<std::vector<std::string>> OtherListsLines(const std::string& listPath,
                                                        const std::vector<std::string>& known);

// Why a save did not replace the list.
struct SaveFailure {
    std::string path;    // the file that could not be written
    std::uint32_t error; // the system's error code
};

// Saves the store as one new generation: every clip's file is written
// beside the list under a name that no list names and no file has (a name
// taken meanwhile is passed over, never replaced), and only when all of them
// are on the disk does the list file replace the old one, in one step. A
// clip whose file could not be read keeps its line as it was. After that
// the files FilesToRetire allows are deleted (the old list's own files that
// `wholeFiles` knows as read whole and no other list names); the files
// written and deleted are noted there. When any file cannot be
// written, or the list on disk is there but cannot be read, the files of
// this save are taken away again and the old list and its files stay
// exactly as they were. A kill at any moment leaves the old list or the new
// one, each with all its files. `knownLists` as for OtherListsLines.
[[nodiscard]] std::optional<SaveFailure>
SaveClipListFile(const clips::ClipStore& store, const std::string& listPath, FileWriter& writer,
                 WholeFiles& wholeFiles, const std::vector<std::string>& knownLists = {});

// Remove All: deletes the list file, the clip files it names that
// FilesToRetire allows (with `wholeFiles` as for SaveClipListFile), and the
// side files of the list and of its own clip files. A list that is there
// but cannot be read is left whole, with its files. No file is found by its
// name alone.
void DeleteListFiles(const std::string& listPath, WholeFiles& wholeFiles,
                     const std::vector<std::string>& knownLists = {});

// Deletes the side files that saves of this list cut short left behind:
// those of the list file and of its own clip files.
void DeleteLeftoverSideFiles(const std::string& listPath);

} // namespace storage
