/*
 * Finds the running program's folder and plays sound files from it without waiting for them to
 * end.
 */
#include "base/Sound.h"

#include <windows.h>
#include <mmsystem.h>

#include "base/TextConvert.h"

namespace base {

std::string ProgramFolder() {
    // Wide: a folder such as C:\Users\<name> may hold any alphabet.
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // A result of MAX_PATH means the path was cut short; it counts as empty, and so does the
    // folder.
    std::string folder = base::WideToUtf8(std::wstring_view(path, n < MAX_PATH ? n : 0));
    size_t slash = folder.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : folder.substr(0, slash);
}

void PlaySoundFile(const char* name) {
    std::string file = ProgramFolder() + name;
    sndPlaySoundW(base::Utf8ToWide(file).c_str(), SND_ASYNC | SND_NODEFAULT);
}

} // namespace base
