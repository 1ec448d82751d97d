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

// Why a list another program holds is not written, in the failed save's
// message.
inline constexpr char kListHeldElsewhere[] = "Another Stashwick is using this list.";

// The lock of the current list, which follows it from list to list.
class CurrentListLock {
  public:
    // `path` is current, with its lock as taken before (`lock`, perhaps not
    // held).
    void Adopt(const std::string& path, ListLock lock);
    // `path` becomes current: its lock is taken when it is free, and the
    // lock of the list before is let go.
    void Follow(const std::string& path);
    // Whether another program holds the lock of `path`, which is then not
    // to be written. A current list whose lock has come free is held from
    // then on. A lock that cannot be taken for another reason (a folder
    // that is not there or cannot be written) is no holder: the save itself
    // fails then and says why.
    bool HeldElsewhere(const std::string& path);

  private:
    std::string m_path;
    ListLock m_lock;
};

} // namespace storage
