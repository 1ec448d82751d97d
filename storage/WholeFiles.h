// The clip files this program has read whole or written itself in this run,
// each with its size and last write time as they were then. A save or
// Remove All deletes no other file: not one it could not read, and not one
// another program has changed since.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "storage/FilePath.h"

namespace storage {

// One for the whole program, kept by the clip lists: a file read under one
// list may be retired by a save of another that names it.
class WholeFiles {
  public:
    // Notes the file as it is now on the disk (nothing when it is not there).
    void Remember(const std::string& path);
    // True when the file was noted and still has the size and time it had then.
    [[nodiscard]] bool IsKnownWhole(const std::string& path) const;
    // Drops the note, for a file that has been deleted.
    void Forget(const std::string& path);

  private:
    struct Stamp {
        std::uint64_t size = 0;
        std::uint64_t written = 0;
        bool operator==(const Stamp&) const = default;
    };
    struct Noted {
        FilePath path;
        Stamp stamp;
    };
    static std::optional<Stamp> StampOf(const std::string& path);
    // The note's place in m_files; m_files.size() when there is none.
    std::size_t IndexOf(const FilePath& path) const;

    std::vector<Noted> m_files;
};

} // namespace storage
