// The clip files this program has read whole or written itself in this run,
// each with its size and last write time as they were then. A save or
// Remove All deletes no other file: not one it could not read, and not one
// another program has changed since.
#pragma once

#include <string>

namespace storage {

// Notes the file as it is now on the disk (nothing when it is not there).
void RememberWholeFile(const std::string& path);
// True when the file was noted and still has the size and time it had then.
bool IsKnownWhole(const std::string& path);
// Drops the note, for a file that has been deleted.
void ForgetWholeFile(const std::string& path);

} // namespace storage
