// The program's sounds: WAV files in its own folder, played asynchronously.
#pragma once

#include <string>

namespace base {

// The folder of the running program (UTF-8), without a trailing backslash.
std::string ProgramFolder();

// Plays ProgramFolder() + name (name starts with '\'); a missing file is
// silent, never the system's default sound.
void PlaySoundFile(const char* name);

} // namespace base
