// Folders that only their user (with SYSTEM and the administrators) can
// open: how one is made, how an open one is closed, and what the system
// says of a folder's owner and access list. Paths are UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace storage {

// A file's or folder's owner and the SIDs its access list allows.
struct FileSecurity {
    std::string ownerSid;
    std::vector<std::string> allowedSids;
};

// What the system says of `path`'s security; nullopt with the system's
// error (ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED, ...) in `error`.
std::optional<FileSecurity> ReadFileSecurity(const std::string& path,
                                             std::uint32_t* error = nullptr);

// Creates the folder for `userSid` alone, owner included. False when it
// could not be made (GetLastError says why; ERROR_ALREADY_EXISTS when
// something is there).
[[nodiscard]] bool CreatePrivateFolder(const std::string& path, const std::string& userSid);

// Gives a folder the user owns the private access list, and the files
// directly in it too, which took theirs from the open folder. False when
// the folder's list could not be changed.
[[nodiscard]] bool MakeFolderPrivate(const std::string& path, const std::string& userSid);

} // namespace storage
