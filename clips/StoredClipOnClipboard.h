// Puts one stored clip on the clipboard in the format it was recorded in.
// The caller holds the recording flags: the write is not a copy to record.
#pragma once

#include "clips/ClipStore.h"
#include "clips/ClipboardPayload.h"

namespace clips {

// What a stored clip puts on the clipboard: text, a bitmap (a picture with
// transparency also as CF_DIBV5 and "PNG"), rich text with its plain text,
// or a file list as a file drop together with its text.
// False when there is no clip there or its blocks could not be made.
[[nodiscard]] bool BuildStoredClip(ClipStore& store, int position, ClipboardPayload& payload);

// Builds the clip and then replaces the clipboard with it; when building
// fails the clipboard stays as it was.
bool PutStoredClip(ClipStore& store, int position);

} // namespace clips
