/*
 * Reads and sets the owner and access list of files and folders through the Windows security
 * functions. Reading turns the system's binary descriptor into SID texts; creating and closing go
 * the other way, from the SDDL text of the list home rules to a descriptor. A new folder gets its
 * descriptor at birth, an existing one has only its access list replaced.
 */
#include "storage/PrivateFolder.h"

#include <windows.h>

#include <aclapi.h>

#include "base/Security.h"
#include "base/TextConvert.h"
#include "storage/ListHomeRules.h"
#include "storage/SafeFile.h"

namespace storage {

std::optional<FileSecurity> ReadFileSecurity(const std::string& path, std::uint32_t* error) {
    PSID owner = nullptr;
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR raw = nullptr;
    DWORD result = GetNamedSecurityInfoW(base::Utf8ToWide(path).c_str(), SE_FILE_OBJECT,
                                         OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                                         &owner, nullptr, &dacl, nullptr, &raw);
    // The owner and dacl pointers point into this block, so it must outlive the loop below.
    base::LocalMemory descriptor(raw);
    if (error)
        *error = result;
    if (result != ERROR_SUCCESS)
        return std::nullopt;
    FileSecurity security;
    security.ownerSid = base::SidText(owner);
    if (!dacl) {
        // No list at all lets everyone in.
        security.allowedSids.push_back("S-1-1-0");
        return security;
    }
    for (DWORD i = 0; i < dacl->AceCount; ++i) {
        void* ace = nullptr;
        if (!GetAce(dacl, i, &ace))
            continue;
        auto* header = static_cast<ACE_HEADER*>(ace);
        if (header->AceType != ACCESS_ALLOWED_ACE_TYPE)
            continue;
        // The SID lies inside the entry itself, starting at SidStart, so that field's address
        // serves as the SID pointer. Deny entries were passed over: a SID listed here may still be
        // shut out by one.
        auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
        security.allowedSids.push_back(base::SidText(&allowed->SidStart));
    }
    return security;
}

bool CreatePrivateFolder(const std::string& path, const std::string& userSid) {
    base::LocalMemory descriptor = base::SecurityDescriptorFromSddl(PrivateFolderSddl(userSid));
    if (!descriptor) {
        SetLastError(ERROR_INVALID_SECURITY_DESCR);
        return false;
    }
    // Passed at creation, so the folder is at no moment open to others.
    SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor.get(), FALSE};
    return CreateDirectoryW(base::Utf8ToWide(path).c_str(), &attributes) != 0;
}

namespace {

// SetFileSecurityW, not SetNamedSecurityInfoW: Wine applies only the former
// to a file's access list, and the files inside are given theirs one by one
// in either case.
bool SetPrivateDacl(const std::string& path, const std::string& sddl) {
    // The text names an owner too, but the flags apply only the access list.
    base::LocalMemory descriptor = base::SecurityDescriptorFromSddl(sddl);
    return descriptor &&
           SetFileSecurityW(base::Utf8ToWide(path).c_str(),
                            DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                            descriptor.get());
}

} // namespace

bool MakeFolderPrivate(const std::string& path, const std::string& userSid) {
    if (!SetPrivateDacl(path, PrivateFolderSddl(userSid)))
        return false;
    const std::string fileSddl = PrivateFileSddl(userSid);
    // The folder comes first, so a file made meanwhile already inherits the private entries. A
    // file that refuses its list does not change the result.
    for (const std::string& name : FindFileNames(path + "\\*"))
        (void)SetPrivateDacl(path + "\\" + name, fileSddl);
    return true;
}

} // namespace storage
