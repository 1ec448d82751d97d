#include "storage/WholeFiles.h"

#include <windows.h>

#include <optional>
#include <vector>

#include "base/TextConvert.h"
#include "storage/SafeFile.h"

namespace storage {

namespace {

struct Stamp {
    std::uint64_t size = 0;
    std::uint64_t written = 0;
    bool operator==(const Stamp&) const = default;
};

struct Noted {
    std::string path;
    Stamp stamp;
};

// One list for the whole program: a file read under one list may be
// retired by a save of another that names it.
std::vector<Noted>& NotedFiles() {
    static std::vector<Noted> files;
    return files;
}

std::optional<Stamp> StampOf(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(base::Utf8ToWide(path).c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    Stamp stamp;
    stamp.size = (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
    stamp.written = (std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) |
                    data.ftLastWriteTime.dwLowDateTime;
    return stamp;
}

std::vector<Noted>::iterator Find(const std::string& path) {
    auto& files = NotedFiles();
    for (auto it = files.begin(); it != files.end(); ++it)
        if (SameFilePath(it->path, path))
            return it;
    return files.end();
}

} // namespace

void RememberWholeFile(const std::string& path) {
    auto stamp = StampOf(path);
    if (!stamp)
        return;
    auto it = Find(path);
    if (it != NotedFiles().end())
        it->stamp = *stamp;
    else
        NotedFiles().push_back({path, *stamp});
}

bool IsKnownWhole(const std::string& path) {
    auto it = Find(path);
    if (it == NotedFiles().end())
        return false;
    auto stamp = StampOf(path);
    return stamp && *stamp == it->stamp;
}

void ForgetWholeFile(const std::string& path) {
    auto it = Find(path);
    if (it != NotedFiles().end())
        NotedFiles().erase(it);
}

} // namespace storage
