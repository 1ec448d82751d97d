// The clips folder stays bounded: saves retire the list's own old files
// while another list in the folder cannot be read, and what a save killed
// before its list was replaced left is gone after the next start.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "e2e/UserFixture.h"

using namespace e2e;

namespace {

using testing_support::FolderFiles;
using testing_support::HeldFile;
using testing_support::WriteFileBytes;

constexpr char kFolder[] = "C:\\Clips";
constexpr char kList[] = "C:\\Clips\\my_clips.clp";

bool Exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

int FileCount(const std::string& folder) {
    return static_cast<int>(FolderFiles(folder).size());
}

class BoundedDiskTest : public UserTest {
  protected:
    // The files of another list, which resetting the user's files leaves.
    void TearDown() override {
        UserTest::TearDown();
        DeleteFileA("C:\\Clips\\other.clp");
        DeleteFileA("C:\\Clips\\otherTXT0.TXT");
    }

    // The close button hides the window and saves; true once it has.
    bool CloseAndSave() {
        DWORD_PTR result;
        return SendMessageTimeoutA(app.MainWindow(), WM_CLOSE, 0, 0, SMTO_NORMAL, 30000, &result) !=
               0;
    }
};

} // namespace

TEST_F(BoundedDiskTest, AnotherListHeldOpenDoesNotMakeEverySaveKeepItsOldGeneration) {
    // Before, with other.clp held open, six saves of a 10-clip list left 7,
    // 12, 18, 25, 33, 42 files, and nothing ever removed them.
    WriteSettings({{"ShowWarnings", "False"}});
    CreateDirectoryA(kFolder, nullptr);
    WriteFileBytes("C:\\Clips\\otherTXT0.TXT", "theirs\r\n");
    WriteFileBytes("C:\\Clips\\other.clp", "C:\\Clips\\otherTXT0.TXT\r\n");
    ASSERT_TRUE(app.Start());
    HeldFile holder("C:\\Clips\\other.clp");
    ASSERT_TRUE(holder.Held());
    for (int save = 1; save <= 4; ++save) {
        Copy("clip " + std::to_string(save));
        ASSERT_TRUE(CloseAndSave());
        // One generation: the list, its lock and its clips' files, and
        // other.clp with its one file.
        EXPECT_EQ(FileCount(kFolder), 2 + save + 2) << "after save " << save;
    }
    EXPECT_EQ(app.FindOwnWindow("Stashwick Error"), nullptr);
    holder.Release();
    EXPECT_EQ(ReadFile("C:\\Clips\\otherTXT0.TXT"), "theirs\r\n");
}

TEST_F(BoundedDiskTest, WhatAKilledSaveLeftIsGoneAfterTheNextStart) {
    // What a save killed before it replaced the list leaves: the new
    // generation's files, noted in the journal beside the list, and the
    // side file of the write it was in. (A real kill cannot be timed to
    // fall between two writes; this is the state it leaves.) Before,
    // nothing named those files and nothing ever removed them.
    WriteSettings({{"ShowWarnings", "False"}});
    CreateDirectoryA(kFolder, nullptr);
    WriteFileBytes("C:\\Clips\\my_clipsTXT0.TXT", "kept\r\n");
    WriteFileBytes(kList, "C:\\Clips\\my_clipsTXT0.TXT\r\n");
    const std::string orphans[] = {"C:\\Clips\\my_clipsTXT0_1.TXT", "C:\\Clips\\my_clipsTXT1.TXT"};
    std::string journal;
    for (const auto& file : orphans) {
        WriteFileBytes(file, "new\r\n");
        journal += file + "\r\n";
    }
    WriteFileBytes("C:\\Clips\\my_clipsTXT2.TXT.saving", "ne");
    WriteFileBytes("C:\\Clips\\my_clips.clp.journal", journal);

    ASSERT_TRUE(app.Start());
    for (const auto& file : orphans)
        EXPECT_FALSE(Exists(file)) << file;
    EXPECT_FALSE(Exists("C:\\Clips\\my_clipsTXT2.TXT.saving"));
    EXPECT_FALSE(Exists("C:\\Clips\\my_clips.clp.journal"));
    EXPECT_EQ(ReadFile("C:\\Clips\\my_clipsTXT0.TXT"), "kept\r\n");
    // The running program's lock beside its list stays, as it should.
    EXPECT_EQ(FolderFiles(kFolder),
              (std::vector<std::string>{"my_clips.clp", "my_clips.clp.lock", "my_clipsTXT0.TXT"}));
}
