#include "storage/ListLock.h"

#include <windows.h>

#include "base/TextConvert.h"
#include "storage/SafeFile.h"

namespace storage {

std::string ListLockPath(const std::string& listPath) {
    return listPath + ".lock";
}

std::optional<ListLock> ListLock::Take(const std::string& listPath, std::uint32_t* error) {
    // Another holder shares reading and deleting only: a second opening for
    // writing fails with a sharing violation while the first is open.
    base::File file(CreateFileW(base::Utf8ToWide(ListLockPath(listPath)).c_str(),
                                GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    if (error)
        *error = file ? ERROR_SUCCESS : GetLastError();
    if (!file)
        return std::nullopt;
    return ListLock(std::move(file));
}

void CurrentListLock::Adopt(const std::string& path, ListLock lock) {
    m_path = path;
    m_lock = std::move(lock);
}

void CurrentListLock::Follow(const std::string& path) {
    if (!m_lock.Held() || !SameFilePath(path, m_path)) {
        // Let go first: the same list under a name SameFilePath cannot match
        // (a short name) would find its lock held by this program.
        m_lock.Release();
        if (auto lock = ListLock::Take(path))
            m_lock = std::move(*lock);
    }
    m_path = path;
}

bool CurrentListLock::HeldElsewhere(const std::string& path) {
    const bool current = SameFilePath(path, m_path);
    if (current && m_lock.Held())
        return false;
    std::uint32_t error = 0;
    auto lock = ListLock::Take(path, &error);
    if (lock && current)
        m_lock = std::move(*lock);
    return error == ERROR_SHARING_VIOLATION;
}

} // namespace storage
