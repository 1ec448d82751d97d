// Reading and writing a clip list: the list file names one file per clip,
// and each clip file holds the clip in a standard format (BMP, text, RTF).
#pragma once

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

// Writes every clip's file beside the list and then the list file, each
// crash-safe. A clip file that cannot be written is still named.
void SaveClipListFile(const clips::ClipStore& store, const std::string& listPath,
                      FileWriter& writer);

} // namespace storage
