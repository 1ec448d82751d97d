// Where this user's start-up list lives. The shared clips folder is this
// user's when it is missing (it is made private), when the user owns it
// (made private if it was open), or when an administrator made it and it
// holds this user's own list; and only while no other program holds the
// list's lock. Otherwise the list goes to a folder of the user's own, and
// the program never writes into another user's list. There too the lock is
// checked: when this user's program in another session keeps that list, the
// first free list beside it ("my_clips (2).clp") is taken.
#pragma once

#include <optional>
#include <string>

#include "storage/ListLock.h"
#include "storage/UserFiles.h"

namespace storage {

struct ListHome {
    // The start-up list, the main list, the settings file and the temporary
    // files: the shared folders', or all in the user's own folder.
    UserFiles files;
    // What the user is told, once: the folder was made private, or the
    // clips are kept elsewhere and where.
    std::optional<std::string> notice;
    // The start-up list's lock, taken here; whoever keeps the current list
    // holds it from then on.
    ListLock lock;
};

// %LOCALAPPDATA%\Stashwick: the list's home when the clips folder is not this
// user's. Empty when the system names no such folder.
std::string OwnListFolder();

// Decides where the start-up list `listName` (a name, no folder) lives, with
// `clipsFolder` shared by every user and `ownFolder` this user's, and takes
// its lock. The settings and the temporary files stay in their shared folder
// with a list in `clipsFolder`, and go with it to `ownFolder`.
// The shared settings folder `settingsFolder`, when this user owns it and
// others can open it, is made private.
ListHome OpenListHome(const std::string& clipsFolder, const std::string& settingsFolder,
                      const std::string& listName, const std::string& ownFolder);

// The notices, for the tests.
std::string MadePrivateMessage(const std::string& folder);
std::string SettingsMadePrivateMessage(const std::string& folder);
// `ownList` empty: none was free.
std::string OwnListHeldMessage(const std::string& heldList, const std::string& ownList);
std::string OwnFolderMessage(const std::string& clipsFolder, const std::string& ownFolder);

} // namespace storage
