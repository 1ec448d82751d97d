// Reading and writing a clip list: the list file names one file per clip,
// and each clip file holds the clip in a standard format (BMP, text, RTF).
// The list and the text files are ANSI when the code page holds all they
// say, else UTF-8 behind a byte-order mark (storage/TextEncoding.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "clips/ClipStore.h"
#include "storage/SafeFile.h"

namespace storage {

enum class ListLoad {
    NoFile,    // the list file cannot be opened: nothing changed
    EmptyFile, // a 0-byte list
    Read,      // its clips (at most as many as the store still takes) appended
};

// Appends the clips the list file names to the store. A clip file that is
// missing or malformed still gives its entry, with empty content.
ListLoad LoadClipListFile(clips::ClipStore& store, const std::string& listPath);

// Writes the clip's file, crash-safe: the picture as a BMP file, the text
// and one CR LF, or the RTF document. False when it could not be written,
// or when there is nothing to write (a picture that never loaded).
[[nodiscard]] bool WriteClipFile(const clips::ClipStore& store, int position,
                                 const std::string& path, FileWriter& writer);

// Why a save did not replace the list.
struct SaveFailure {
    std::string path;    // the file that could not be written
    std::uint32_t error; // the system's error code
};

// Saves the store as one new generation: every clip's file is written
// beside the list under a name that neither the list on disk names nor any
// existing file has, and only when all of them are on the disk does the
// list file replace the old one, in one step; the previous generation's
// own clip files are deleted after that. When any file cannot be written,
// the files of this save are taken away again and the old list and its
// files stay exactly as they were. A kill at any moment leaves the old list
// or the new one, each with all its files.
[[nodiscard]] std::optional<SaveFailure>
SaveClipListFile(const clips::ClipStore& store, const std::string& listPath, FileWriter& writer);

// Deletes the list file and every clip file the naming rule gives for it,
// of any generation, with their side files. No other file.
void DeleteListFiles(const std::string& listPath);

// Deletes the side files that saves of this list cut short left behind:
// those of the list file and of its own clip files.
void DeleteLeftoverSideFiles(const std::string& listPath);

} // namespace storage
