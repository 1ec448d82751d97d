#include "base/Sound.h"

#include <windows.h>
#include <mmsystem.h>

namespace base {

std::string ProgramFolder() {
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, n < MAX_PATH ? n : 0);
    size_t slash = folder.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : folder.substr(0, slash);
}

void PlaySoundFile(const char* name) {
    std::string file = ProgramFolder() + name;
    sndPlaySoundA(file.c_str(), SND_ASYNC | SND_NODEFAULT);
}

} // namespace base
