#include "storage/ListHome.h"

#include <windows.h>

#include <shlobj.h>

#include "base/Security.h"
#include "base/TextConvert.h"
#include "storage/ClipListRules.h"
#include "storage/ListHomeRules.h"
#include "storage/PrivateFolder.h"

namespace storage {

std::string MadePrivateMessage(const std::string& folder) {
    return "Other users of this computer could open " + folder +
           ", where your clips are kept. It is now private: only you (and the computer's "
           "administrators) can open it.";
}

std::string SettingsMadePrivateMessage(const std::string& folder) {
    return "Other users of this computer could open " + folder +
           ", where your settings are kept. It is now private: only you (and the computer's "
           "administrators) can open it.";
}

std::string OwnFolderMessage(const std::string& clipsFolder, const std::string& ownFolder) {
    return clipsFolder +
           " belongs to another user of this computer, or another Stashwick "
           "keeps its list there. Your clips and lists are kept in " +
           ownFolder + ".";
}

std::string OwnListHeldMessage(const std::string& heldList, const std::string& ownList) {
    std::string text = "Another Stashwick of yours keeps its clips in " + heldList + ". ";
    return text + (ownList.empty() ? "This one keeps no list."
                                   : "The clips of this one are kept in " + ownList + ".");
}

std::string OwnListFolder() {
    wchar_t path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path)))
        return {};
    return base::WideToUtf8(path) + "\\Stashwick";
}

namespace {

ClipsFolderFacts InspectClipsFolder(const std::string& folder, const std::string& list,
                                    const std::string& userSid) {
    ClipsFolderFacts facts;
    std::uint32_t error = 0;
    auto security = ReadFileSecurity(folder, &error);
    if (!security) {
        facts.presence = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
                             ? FolderPresence::Missing
                             : FolderPresence::NoAccess;
        return facts;
    }
    facts.presence = FolderPresence::Present;
    facts.ownerSid = security->ownerSid;
    facts.openToOthers = OpenToOthers(security->allowedSids, userSid);
    if (auto listSecurity = ReadFileSecurity(list))
        facts.listOwnerSid = listSecurity->ownerSid;
    return facts;
}

// Gives a folder the user owns that others can open the private access
// list. True only when it reads private now: a system that keeps no access
// lists would have the user told at every start.
bool CloseOwnOpenFolder(const std::string& folder, const std::string& userSid) {
    if (!MakeFolderPrivate(folder, userSid))
        return false;
    auto now = ReadFileSecurity(folder);
    return now && !OpenToOthers(now->allowedSids, userSid);
}

// The user's own folder, made private when it is new; the notice says where
// the clips went only then, so it is said once. Without such a folder the
// program keeps no list rather than write into another user's.
ListHome UseOwnFolder(const std::string& clipsFolder, const std::string& listName,
                      const std::string& ownFolder, const std::string& userSid) {
    ListHome home;
    if (ownFolder.empty()) {
        home.files = NoUserFiles();
        return home;
    }
    home.files = UserFilesIn(ownFolder, listName);
    if (CreatePrivateFolder(ownFolder, userSid))
        home.notice = OwnFolderMessage(clipsFolder, ownFolder);
    std::uint32_t error = 0;
    if (auto lock = ListLock::Take(home.files.startupList, &error)) {
        home.lock = std::move(*lock);
        return home;
    }
    if (error != ERROR_SHARING_VIOLATION)
        return home;
    // This user's program in another session keeps the list: this one takes
    // the first list beside it that no program holds, and says where at
    // every start, since that may change.
    const std::string held = home.files.startupList;
    home.files.startupList = ListBeside(held, [&](const std::string& path) {
        auto lock = ListLock::Take(path);
        if (lock)
            home.lock = std::move(*lock);
        return !lock;
    });
    std::string notice = OwnListHeldMessage(held, home.files.startupList);
    home.notice = home.notice ? *home.notice + "\r\n\r\n" + notice : notice;
    return home;
}

ListHome SettleListHome(const std::string& clipsFolder, const std::string& listName,
                        const std::string& ownFolder) {
    const std::string list = clipsFolder + "\\" + listName;
    auto userSid = base::CurrentUserSid();
    if (!userSid) {
        // Nobody to make the folder private for, nor to tell owners apart:
        // the folder as before.
        CreateDirectoryW(base::Utf8ToWide(clipsFolder).c_str(), nullptr);
        ListHome home{{}, std::nullopt, {}};
        home.files.startupList = list;
        if (auto lock = ListLock::Take(list))
            home.lock = std::move(*lock);
        return home;
    }
    ClipsFolderFacts facts = InspectClipsFolder(clipsFolder, list, *userSid);
    ListHomeChoice choice = ChooseListHome(facts, *userSid);
    if (choice == ListHomeChoice::CreatePrivate && !CreatePrivateFolder(clipsFolder, *userSid)) {
        // Made by another program meanwhile, or the drive's root is closed
        // to this user.
        facts = InspectClipsFolder(clipsFolder, list, *userSid);
        choice = ChooseListHome(facts, *userSid);
        if (choice == ListHomeChoice::CreatePrivate)
            choice = ListHomeChoice::OwnFolder;
    }
    if (choice == ListHomeChoice::OwnFolder)
        return UseOwnFolder(clipsFolder, listName, ownFolder, *userSid);
    // A held lock (another user's program, or this user's in another
    // session) or a folder this user cannot write sends the list home too.
    auto lock = ListLock::Take(list);
    if (!lock)
        return UseOwnFolder(clipsFolder, listName, ownFolder, *userSid);
    ListHome home{{}, std::nullopt, std::move(*lock)};
    home.files.startupList = list;
    if (choice == ListHomeChoice::MakePrivate && CloseOwnOpenFolder(clipsFolder, *userSid))
        home.notice = MadePrivateMessage(clipsFolder);
    return home;
}

} // namespace

ListHome OpenListHome(const std::string& clipsFolder, const std::string& settingsFolder,
                      const std::string& listName, const std::string& ownFolder) {
    ListHome home = SettleListHome(clipsFolder, listName, ownFolder);
    // The settings folder is never made, but one the user owns (an earlier
    // installer's, or made by hand) holds the settings and the clips opened
    // in other programs: as private as the clips. Another user's is left
    // alone.
    auto userSid = base::CurrentUserSid();
    auto security = userSid ? ReadFileSecurity(settingsFolder) : std::nullopt;
    if (security && security->ownerSid == *userSid &&
        OpenToOthers(security->allowedSids, *userSid) &&
        CloseOwnOpenFolder(settingsFolder, *userSid)) {
        std::string notice = SettingsMadePrivateMessage(settingsFolder);
        home.notice = home.notice ? *home.notice + "\r\n\r\n" + notice : notice;
    }
    return home;
}

} // namespace storage
