// One writer per list: a program that keeps a list holds a lock file beside
// it for as long as it runs. The list itself is never held, since a save
// replaces it by renaming over it, which Windows refuses over an open file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/Handles.h"

namespace storage {

// The lock's name beside the list: neither a list (*.clp, *.hdl) nor a clip
// file.
std::string ListLockPath(const std::string& listPath);

class ListLock {
  public:
    ListLock() = default;
    // Takes the lock of the list at `listPath` (UTF-8). nullopt when it is
    // held by another program (ERROR_SHARING_VIOLATION in `error`) or the
    // folder cannot be written (ERROR_ACCESS_DENIED, ...).
    static std::optional<ListLock> Take(const std::string& listPath,
                                        std::uint32_t* error = nullptr);

    bool Held() const { return static_cast<bool>(m_file); }
    // Lets the lock go; its file goes with it.
    void Release() { m_file.reset(); }

  private:
    explicit ListLock(base::File file) : m_file(std::move(file)) {}
    // Opened without write sharing and deleted when closed, also when the
    // process is killed.
    base::File m_file;
};

} // namespace storage
