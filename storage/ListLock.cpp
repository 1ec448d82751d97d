#include "storage/ListLock.h"

#include <windows.h>

#include "base/TextConvert.h"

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

} // namespace storage
