// A save writes only the clips that have no whole file yet: the picture
// files of an earlier save stay the same files.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>

#include "base/Bmp.h"
#include "e2e/UserFixture.h"
#include "support/DibBuilder.h"

using namespace e2e;
using testing_support::FileLines;
using testing_support::WriteFileBytes;

namespace {

constexpr char kList[] = "C:\\Clips\\my_clips.clp";

// The file's last write time; 0 when it is not there.
std::uint64_t WriteTime(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return 0;
    return (std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) |
           data.ftLastWriteTime.dwLowDateTime;
}

// The picture files the list names, with their write times.
std::map<std::string, std::uint64_t> PictureFiles() {
    std::map<std::string, std::uint64_t> pictures;
    for (const auto& line : FileLines(kList))
        if (line.ends_with(".BMP"))
            pictures[line] = WriteTime(line);
    return pictures;
}

class IncrementalSaveTest : public UserTest {
  protected:
    // The close button hides the window and saves; true once it has.
    bool CloseAndSave() {
        DWORD_PTR result;
        return SendMessageTimeoutA(app.MainWindow(), WM_CLOSE, 0, 0, SMTO_NORMAL, 30000, &result) !=
               0;
    }
};

} // namespace

TEST_F(IncrementalSaveTest, ASecondSaveKeepsThePictureFilesOfTheFirst) {
    // Before, every save wrote every clip's file again under a new name:
    // a short copy cost the pictures' megabytes.
    WriteSettings({{"ShowWarnings", "False"}});
    CreateDirectoryA("C:\\Clips", nullptr);
    std::string list;
    for (int i = 0; i < 4; ++i) {
        std::string file = "C:\\Clips\\my_clipsPIC" + std::to_string(i) + ".BMP";
        base::Bytes bmp = base::BmpFileFromDib(testing_support::MakePicture(300, 200, i));
        WriteFileBytes(file, std::string(bmp.begin(), bmp.end()));
        list += file + "\r\n";
    }
    WriteFileBytes(kList, list);
    ASSERT_TRUE(app.Start());

    Copy("first short copy");
    ASSERT_TRUE(CloseAndSave());
    const auto first = PictureFiles();
    ASSERT_EQ(first.size(), 4u);
    ASSERT_EQ(FileLines(kList).size(), 5u);

    Copy("second short copy");
    ASSERT_TRUE(CloseAndSave());
    const auto lines = FileLines(kList);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(PictureFiles(), first);
    for (const auto& [file, written] : first)
        EXPECT_NE(written, 0u) << file;
    EXPECT_EQ(ReadFile(lines[4]), "first short copy\r\n");
    EXPECT_EQ(ReadFile(lines[5]), "second short copy\r\n");
    EXPECT_EQ(GetFileAttributesA("C:\\Clips\\my_clips.clp.journal"), INVALID_FILE_ATTRIBUTES);
}
