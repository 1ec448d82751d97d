// Whose folder the start-up list lives in: the rules that decide, from what
// the system says of the shared clips folder, whether this user keeps the
// list there (made private if it is open to others) or in a folder of the
// user's own. Security identifiers are their text form (S-1-5-...).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace storage {

inline constexpr char kSystemSid[] = "S-1-5-18";
inline constexpr char kAdministratorsSid[] = "S-1-5-32-544";
inline constexpr char kCreatorOwnerSid[] = "S-1-3-0";

// A descriptor that lets the user, SYSTEM and the administrators in, and
// nobody else; the user owns it. A folder's entries pass to what is made in
// it; the list is protected, so nothing comes down from the drive's root.
std::string PrivateFolderSddl(std::string_view userSid);
// The same for a file already in a folder that is made private.
std::string PrivateFileSddl(std::string_view userSid);

// Whether an access list that allows the SIDs `allowed` lets anyone in
// besides the user, SYSTEM and the administrators (a creator-owner entry
// only passes the owner's rights on).
bool OpenToOthers(const std::vector<std::string>& allowed, std::string_view userSid);

enum class FolderPresence { Missing, NoAccess, Present };

struct ClipsFolderFacts {
    FolderPresence presence = FolderPresence::Missing;
    std::string ownerSid;
    // An entry allows someone besides the user, SYSTEM and the administrators.
    bool openToOthers = false;
    // The owner of the start-up list in it; empty when there is none.
    std::string listOwnerSid;
};

enum class ListHomeChoice {
    CreatePrivate, // no folder yet: made for this user alone
    Use,           // this user's, or an administrator's that holds this user's list
    MakePrivate,   // this user's, but open to others
    OwnFolder,     // another user's, or closed to this one
};

ListHomeChoice ChooseListHome(const ClipsFolderFacts& facts, std::string_view userSid);

} // namespace storage
