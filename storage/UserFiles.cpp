/*
 * Fills UserFiles in member order, with paths joined from folder and file name or with four empty
 * strings.
 */
#include "storage/UserFiles.h"

namespace storage {

UserFiles UserFilesIn(std::string_view folder, std::string_view listName) {
    const std::string at = std::string(folder) + "\\";
    return {at + std::string(listName), at + base::kMainListName, at + base::kSettingsName,
            std::string(folder)};
}

UserFiles NoUserFiles() {
    return {"", "", "", ""};
}

} // namespace storage
