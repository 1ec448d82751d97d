/*
 * Pure rules on text and flags, without a system call: descriptor strings are built, an access
 * list is judged, and the facts about the clips folder become one choice.
 */
#include "storage/ListHomeRules.h"

#include <algorithm>

namespace storage {

namespace {

// For user S-1-5-21-7 and "OICI" the first entry reads "(A;OICI;FA;;;S-1-5-21-7)"; with "" it
// reads "(A;;FA;;;S-1-5-21-7)", which passes nothing on.
std::string PrivateSddl(std::string_view userSid, std::string_view inheritance) {
    std::string sid(userSid), flags(inheritance);
    return "O:" + sid + "D:P(A;" + flags + ";FA;;;" + sid + ")(A;" + flags + ";FA;;;SY)(A;" +
           flags + ";FA;;;BA)";
}

} // namespace

std::string PrivateFolderSddl(std::string_view userSid) {
    return PrivateSddl(userSid, "OICI");
}

std::string PrivateFileSddl(std::string_view userSid) {
    return PrivateSddl(userSid, "");
}

// One foreign SID is enough: S-1-1-0 (everyone) gives true, an empty list false.
bool OpenToOthers(const std::vector<std::string>& allowed, std::string_view userSid) {
    return std::any_of(allowed.begin(), allowed.end(), [&](const std::string& sid) {
        return sid != userSid && sid != kSystemSid && sid != kAdministratorsSid &&
               sid != kCreatorOwnerSid;
    });
}

ListHomeChoice ChooseListHome(const ClipsFolderFacts& facts, std::string_view userSid) {
    switch (facts.presence) {
    case FolderPresence::Missing:
        return ListHomeChoice::CreatePrivate;
    case FolderPresence::NoAccess:
        return ListHomeChoice::OwnFolder;
    case FolderPresence::Present:
        break;
    }
    // The owner is tested first, so the list's owner counts only in a folder the administrators
    // own.
    if (facts.ownerSid == userSid)
        return facts.openToOthers ? ListHomeChoice::MakePrivate : ListHomeChoice::Use;
    // An elevated administrator's folder is owned by the group: it is this
    // user's only when the user's own list is in it.
    if (facts.ownerSid == kAdministratorsSid && facts.listOwnerSid == userSid)
        return ListHomeChoice::Use;
    return ListHomeChoice::OwnFolder;
}

} // namespace storage
