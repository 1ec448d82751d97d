#include "storage/WholeFiles.h"

#include <windows.h>

#include "base/TextConvert.h"
#include "storage/FilePath.h"

namespace storage {

std::optional<WholeFiles::Stamp> WholeFiles::StampOf(const std::string& path) {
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

std::size_t WholeFiles::IndexOf(const FilePath& path) const {
    std::size_t i = 0;
    while (i < m_files.size() && !(m_files[i].path == path))
        ++i;
    return i;
}

void WholeFiles::Remember(const std::string& path) {
    auto stamp = StampOf(path);
    if (!stamp)
        return;
    FilePath file(path);
    std::size_t i = IndexOf(file);
    if (i < m_files.size())
        m_files[i].stamp = *stamp;
    else
        m_files.push_back({std::move(file), *stamp});
}

bool WholeFiles::IsKnownWhole(const std::string& path) const {
    std::size_t i = IndexOf(FilePath(path));
    if (i == m_files.size())
        return false;
    auto stamp = StampOf(path);
    return stamp && *stamp == m_files[i].stamp;
}

void WholeFiles::Forget(const std::string& path) {
    std::size_t i = IndexOf(FilePath(path));
    if (i < m_files.size())
        m_files.erase(m_files.begin() + static_cast<std::ptrdiff_t>(i));
}

} // namespace storage
