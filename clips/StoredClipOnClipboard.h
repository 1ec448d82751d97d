// Puts one stored clip on the clipboard in the format it was recorded in.
// The caller holds the recording flags: the write is not a copy to record.
#pragma once

#include "clips/ClipStore.h"

namespace clips {

// What a file-list clip puts on the clipboard.
enum class FileListPut {
    FileDrop,       // the files again, as a file drop: what paste-back gives
    TextBesideDrop, // only its text, beside the file drop a capture just read
};

void PutStoredClip(ClipStore& store, int position, FileListPut fileList);

} // namespace clips
