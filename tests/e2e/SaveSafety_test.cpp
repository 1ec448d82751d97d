// The saved history survives what users meet around a save: a log-off while
// the list is still loading, files another program holds open at start, and
// two lists that share a name's stem.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/CommandIds.h"
#include "app/MainWindow.h"
#include "base/Bmp.h"
#include "e2e/UserFixture.h"
#include "support/DibBuilder.h"

using namespace e2e;

namespace {

using testing_support::FileLines;
using testing_support::HeldFile;
using testing_support::WriteFileBytes;

constexpr char kList[] = "C:\\Clips\\my_clips.clp";

bool Exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A text clip's file as the program writes it.
std::string TextFile(const std::string& text) {
    return text + "\r\n";
}

class SaveSafetyTest : public UserTest {
  protected:
    // The list and its text files, as an earlier run saved them.
    void WriteTextList(const std::vector<std::string>& texts) {
        CreateDirectoryA("C:\\Clips", nullptr);
        std::string list;
        for (size_t i = 0; i < texts.size(); ++i) {
            std::string file = "C:\\Clips\\my_clipsTXT" + std::to_string(i) + ".TXT";
            WriteFileBytes(file, TextFile(texts[i]));
            list += file + "\r\n";
        }
        WriteFileBytes(kList, list);
    }

    // The texts the saved list names, read back; "(missing)" for a line
    // whose file is gone.
    std::vector<std::string> SavedTexts() {
        std::vector<std::string> texts;
        for (const auto& line : FileLines(kList)) {
            if (!Exists(line)) {
                texts.push_back("(missing)");
                continue;
            }
            std::string text = ReadFile(line);
            if (text.ends_with("\r\n"))
                text.resize(text.size() - 2);
            texts.push_back(text);
        }
        return texts;
    }

    // Sends a message and waits for the program to have handled it.
    bool SendToMain(UINT msg, WPARAM wp, LPARAM lp, HWND main = nullptr) {
        DWORD_PTR result;
        return SendMessageTimeoutA(main ? main : app.MainWindow(), msg, wp, lp, SMTO_NORMAL, 30000,
                                   &result) != 0;
    }
};

} // namespace

TEST_F(SaveSafetyTest, ALogOffWhileTheListLoadsKeepsTheWholeHistory) {
    // Before, the load ran messages after each picture: the end of the
    // session came in the middle, saved the empty store over the list and
    // deleted all 15 clip files.
    WriteSettings({{"ShowWarnings", "False"}});
    CreateDirectoryA("C:\\Clips", nullptr);
    std::string list;
    for (int i = 0; i < 12; ++i) {
        std::string file = "C:\\Clips\\my_clipsPIC" + std::to_string(i) + ".BMP";
        base::Bytes bmp = base::BmpFileFromDib(testing_support::MakePicture(700, 700, i));
        WriteFileBytes(file, std::string(bmp.begin(), bmp.end()));
        list += file + "\r\n";
    }
    for (int i = 12; i < 15; ++i) {
        std::string file = "C:\\Clips\\my_clipsTXT" + std::to_string(i) + ".TXT";
        WriteFileBytes(file, TextFile("text " + std::to_string(i)));
        list += file + "\r\n";
    }
    WriteFileBytes(kList, list);

    ASSERT_TRUE(app.StartRaw());
    HWND main = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] { return (main = FindWindowA(app::MainWindow::kClassName, nullptr)) != nullptr; },
        20000));
    // As soon as the window is there, while the list is still being read.
    ASSERT_TRUE(SendToMain(WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, main));
    ASSERT_TRUE(SendToMain(WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, main));
    ASSERT_TRUE(app.WaitForExit(20000));

    auto lines = FileLines(kList);
    ASSERT_EQ(lines.size(), 15u);
    for (int i = 0; i < 12; ++i) {
        EXPECT_TRUE(lines[i].ends_with(".BMP")) << lines[i];
        base::Bytes bmp = base::BmpFileFromDib(testing_support::MakePicture(700, 700, i));
        EXPECT_EQ(ReadFile(lines[i]), std::string(bmp.begin(), bmp.end())) << lines[i];
    }
    auto texts = SavedTexts();
    EXPECT_EQ(std::vector<std::string>(texts.begin() + 12, texts.end()),
              (std::vector<std::string>{"text 12", "text 13", "text 14"}));
}

TEST_F(SaveSafetyTest, AClipFileHeldOpenAtStartIsKeptByTheNextSave) {
    // Before, the held file loaded as an empty clip, and the next save wrote
    // a list without it and deleted it.
    WriteSettings({{"ShowWarnings", "False"}});
    WriteTextList({"first", "second"});
    {
        HeldFile holder("C:\\Clips\\my_clipsTXT0.TXT");
        ASSERT_TRUE(holder.Held());
        ASSERT_TRUE(app.Start());
    }
    Copy("third");
    ASSERT_TRUE(app.ExitMe());
    EXPECT_EQ(ReadFile("C:\\Clips\\my_clipsTXT0.TXT"), TextFile("first"));
    auto lines = FileLines(kList);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "C:\\Clips\\my_clipsTXT0.TXT");
    EXPECT_EQ(SavedTexts(), (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(SaveSafetyTest, AListHeldOpenAtStartIsReadByTheNextSave) {
    // Before, the program started empty and the next save deleted every
    // clip file the list named.
    WriteSettings({{"ShowWarnings", "False"}});
    WriteTextList({"first", "second"});
    HeldFile holder(kList);
    ASSERT_TRUE(holder.Held());
    ASSERT_TRUE(app.Start());
    HWND box = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (box = app.FindOwnWindow("Stashwick Error")) != nullptr; }))
        << "the program did not say the list could not be read";
    char text[1024] = {};
    GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
    EXPECT_NE(std::string(text).find(std::string(kList) + " could not be read"), std::string::npos)
        << text;
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }));
    holder.Release();

    Copy("third");
    ASSERT_TRUE(app.ExitMe());
    EXPECT_EQ(SavedTexts(), (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(SaveSafetyTest, RemoveAllLeavesAnotherListOfTheSameStem) {
    // Before, Remove All deleted every file whose name began with
    // my_clips, and with it the clips of a user's my_clips.hdl.
    WriteSettings({{"ShowWarnings", "False"}});
    CreateDirectoryA("C:\\Clips", nullptr);
    WriteFileBytes("C:\\Clips\\my_clipsTXT0_5.TXT", TextFile("the other list's"));
    WriteFileBytes("C:\\Clips\\my_clips.hdl", "C:\\Clips\\my_clipsTXT0_5.TXT\r\n");
    ASSERT_TRUE(app.Start());
    Copy("ours");
    // The close button hides the window and saves.
    ASSERT_TRUE(SendToMain(WM_CLOSE, 0, 0));
    auto ours = FileLines(kList);
    ASSERT_EQ(ours.size(), 1u);
    ASSERT_TRUE(Exists(ours[0]));

    ASSERT_TRUE(SendToMain(WM_COMMAND, app::ID_RemoveAllClips, 0));
    EXPECT_FALSE(Exists(kList));
    EXPECT_FALSE(Exists(ours[0]));
    EXPECT_EQ(ReadFile("C:\\Clips\\my_clips.hdl"), "C:\\Clips\\my_clipsTXT0_5.TXT\r\n");
    EXPECT_EQ(ReadFile("C:\\Clips\\my_clipsTXT0_5.TXT"), TextFile("the other list's"));
}
