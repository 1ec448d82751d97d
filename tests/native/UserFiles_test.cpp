/*
 * Checks the two sets of paths: a default-constructed UserFiles names the shared folders, and
 * UserFilesIn puts everything under one folder.
 */
#include "storage/UserFiles.h"

#include <gtest/gtest.h>

TEST(UserFiles, TheUsualUserKeepsTheSharedFoldersAndAnotherKeepsNoneOfThem) {
    const storage::UserFiles shared;
    EXPECT_EQ(shared.startupList, "C:\\Clips\\my_clips.clp");
    EXPECT_EQ(shared.settingsFile, "C:\\Hoardel\\hoardel.ini");
    EXPECT_EQ(shared.mainList, "C:\\Hoardel\\Hoardel.hdl");
    EXPECT_EQ(shared.tempFolder, "C:\\Hoardel");

    const std::string own = "C:\\Users\\b\\AppData\\Local\\Stashwick";
    // The caller chooses the startup list's name, while the other file names stay fixed.
    const storage::UserFiles files = storage::UserFilesIn(own, "my_clips (2).clp");
    EXPECT_EQ(files.startupList, own + "\\my_clips (2).clp");
    EXPECT_EQ(files.settingsFile, own + "\\hoardel.ini");
    EXPECT_EQ(files.mainList, own + "\\Hoardel.hdl");
    EXPECT_EQ(files.tempFolder, own);
}
