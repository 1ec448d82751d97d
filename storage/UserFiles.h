// The files a user's program keeps apart from its custom lists: the start-up
// list, the main list, the settings file and the folder of the clips written
// for other programs to open. The shared folders' as a rule; all of them in
// a folder of the user's own when the shared folders are another user's.
#pragma once

#include <string>
#include <string_view>

#include "base/FixedPaths.h"

namespace storage {

struct UserFiles {
    std::string startupList = base::kStartupListPath;
    std::string mainList = base::kMainListPath;
    std::string settingsFile = base::kSettingsPath;
    std::string tempFolder = base::kTempFolder;
};

// Every file in `folder`, the start-up list under `listName`.
UserFiles UserFilesIn(std::string_view folder, std::string_view listName);

// No file at all, for a user who has no folder of their own and may not use
// the shared ones: lists are not kept, settings are neither read nor written.
UserFiles NoUserFiles();

} // namespace storage
