// The history is its user's alone: the clips folder the program makes, or
// finds open and owns, lets no other user in, and a second program on the
// same list keeps its clips in a folder of its own user and never writes
// into the first one's list.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "app/CommandIds.h"
#include "base/Security.h"
#include "e2e/UserFixture.h"
#include "storage/ListHome.h"
#include "storage/ListLock.h"
#include "storage/PrivateFolder.h"
#include "storage/SafeFile.h"

using namespace e2e;
using ::testing::Contains;
using testing_support::WriteFileBytes;

namespace {

constexpr char kClips[] = "C:\\Clips";
constexpr char kList[] = "C:\\Clips\\my_clips.clp";
constexpr char kNoticeTitle[] = "Stashwick Error";

bool Exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A list of text clips as a program saved it in `folder`.
void WriteTextList(const std::string& folder, const std::vector<std::string>& texts) {
    std::string list;
    for (size_t i = 0; i < texts.size(); ++i) {
        std::string file = folder + "\\my_clipsTXT" + std::to_string(i) + ".TXT";
        WriteFileBytes(file, texts[i] + "\r\n");
        list += file + "\r\n";
    }
    WriteFileBytes(folder + "\\my_clips.clp", list);
}

std::string WindowText(HWND hwnd) {
    char text[256] = {};
    GetWindowTextA(hwnd, text, sizeof text);
    return text;
}

// The texts a list names.
std::vector<std::string> ListTexts(const std::string& list) {
    std::vector<std::string> texts;
    std::string lines = ReadFile(list);
    for (size_t at = 0; at < lines.size();) {
        size_t end = lines.find("\r\n", at);
        std::string text = ReadFile(lines.substr(at, end - at));
        texts.push_back(text.substr(0, text.size() >= 2 ? text.size() - 2 : 0));
        at = end == std::string::npos ? lines.size() : end + 2;
    }
    return texts;
}

class PrivateFoldersTest : public UserTest {
  protected:
    // Waits for the notice the program shows once it runs, and closes it:
    // its text.
    std::string TakeNotice() {
        HWND box = nullptr;
        if (!WaitUntil([&] { return (box = app.FindOwnWindow(kNoticeTitle)) != nullptr; }))
            return "(no notice)";
        char text[1024] = {};
        GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        WaitUntil([&] { return !IsWindow(box); });
        return text;
    }

    // "Exit Me", as ExitMe, watching for a notice on the way: one the start
    // posted comes before the question, which waits for its answer.
    bool ExitSawNotice() {
        bool notice = false;
        PostMessageA(app.MainWindow(), WM_COMMAND, app::ID_ExitProgram, 0);
        WaitUntil(
            [&] {
                if (HWND box = app.FindOwnWindow(kNoticeTitle)) {
                    notice = true;
                    PostMessageA(box, WM_COMMAND, IDOK, 0);
                }
                if (HWND box = app.FindOwnWindow("Shutdown?"))
                    PostMessageA(box, WM_COMMAND, IDYES, 0);
                return !app.IsRunning();
            },
            15000);
        EXPECT_FALSE(app.IsRunning());
        return notice;
    }
};

} // namespace

TEST_F(PrivateFoldersTest, TheClipsFolderTheProgramMakesLetsNoOtherUserIn) {
    // Before, the folder took the drive root's access list, which lets every
    // user read it (Everyone under Wine, Users and Authenticated Users on
    // Windows).
    RemoveClipsFolder();
    ASSERT_TRUE(app.Start());
    Copy("a password");
    // The list's lock is beside it while the program runs, and goes with it.
    EXPECT_TRUE(Exists(storage::ListLockPath(kList)));
    EXPECT_FALSE(ExitSawNotice());
    ExpectPrivateToUser(kClips);
    EXPECT_EQ(ListTexts(kList), std::vector<std::string>{"a password"});
    EXPECT_FALSE(Exists(storage::ListLockPath(kList)));
}

TEST_F(PrivateFoldersTest, AnOpenFolderTheUserOwnsIsMadePrivateAndTheUserToldOnce) {
    // As an earlier version or the installer made it.
    RemoveClipsFolder();
    ASSERT_TRUE(CreateDirectoryA(kClips, nullptr));
    ASSERT_THAT(ReadAccess(kClips).allowed, Contains(kEveryone)) << "the folder is not open";
    WriteTextList(kClips, {"an old clip"});

    ASSERT_TRUE(app.Start());
    EXPECT_EQ(TakeNotice(), storage::MadePrivateMessage(kClips));
    ExpectPrivateToUser(kClips);
    ExpectPrivateToUser("C:\\Clips\\my_clipsTXT0.TXT");
    Copy("a new clip");
    EXPECT_FALSE(ExitSawNotice());
    EXPECT_EQ(ListTexts(kList), (std::vector<std::string>{"an old clip", "a new clip"}));

    ASSERT_TRUE(app.Start());
    EXPECT_FALSE(ExitSawNotice()) << "told again";
}

TEST_F(PrivateFoldersTest, ASecondProgramOnTheListKeepsItsClipsInItsUsersOwnFolder) {
    // Before, both programs saved C:\Clips\my_clips.clp, and the one that
    // saved last dropped the other's clips. The first program is simulated
    // by its lock, held here: a second user's program would run in another
    // session, and a second Wine prefix has a wineserver of its own, which
    // sees no share modes of this one.
    WriteTextList(kClips, {"the first user's clip"});
    const std::string listBefore = ReadFile(kList);
    auto firstProgram = storage::ListLock::Take(kList);
    ASSERT_TRUE(firstProgram);

    const std::string ownFolder = storage::OwnListFolder();
    const std::string ownList = ownFolder + "\\my_clips.clp";
    ASSERT_TRUE(app.Start());
    EXPECT_EQ(TakeNotice(), storage::OwnFolderMessage(kClips, ownFolder));
    Copy("the second user's clip");
    ASSERT_TRUE(app.ExitMe());
    EXPECT_EQ(ReadFile(kList), listBefore);
    EXPECT_EQ(ListTexts(kList), std::vector<std::string>{"the first user's clip"});
    EXPECT_EQ(ListTexts(ownList), std::vector<std::string>{"the second user's clip"});
    ExpectPrivateToUser(ownFolder);

    // Where the clips went is said once; they come back at the next start.
    ASSERT_TRUE(app.Start());
    Copy("another clip of the second user");
    EXPECT_FALSE(ExitSawNotice());
    EXPECT_EQ(ListTexts(ownList), (std::vector<std::string>{"the second user's clip",
                                                            "another clip of the second user"}));
    EXPECT_EQ(ReadFile(kList), listBefore);
}

TEST_F(PrivateFoldersTest, ASecondProgramKeepsItsSettingsInItsUsersOwnFolder) {
    // Before, its settings stayed in C:\Hoardel: another user's file, read
    // for the options it starts with and written at its end.
    ASSERT_TRUE(CreateDirectoryA("C:\\Hoardel", nullptr));
    const std::string firstSettings = "[Options]\r\nIsOnTop=True\r\n";
    WriteFileBytes("C:\\Hoardel\\hoardel.ini", firstSettings);
    auto firstProgram = storage::ListLock::Take(kList);
    ASSERT_TRUE(firstProgram);
    const std::string ownFolder = storage::OwnListFolder();

    ASSERT_TRUE(app.Start());
    (void)TakeNotice();
    EXPECT_FALSE(GetWindowLongPtrA(app.MainWindow(), GWL_EXSTYLE) & WS_EX_TOPMOST)
        << "the first user's options were read";
    RECT moved{};
    SetWindowPos(app.MainWindow(), nullptr, 120, 90, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    GetWindowRect(app.MainWindow(), &moved);
    ASSERT_TRUE(app.ExitMe());
    EXPECT_EQ(ReadFile("C:\\Hoardel\\hoardel.ini"), firstSettings);
    EXPECT_TRUE(Exists(ownFolder + "\\hoardel.ini"));

    // The next start takes its place from there.
    ASSERT_TRUE(app.Start());
    RECT placed{};
    GetWindowRect(app.MainWindow(), &placed);
    // Twips and back may be a pixel off.
    EXPECT_NEAR(placed.left, moved.left, 1);
    EXPECT_NEAR(placed.top, moved.top, 1);
    EXPECT_FALSE(ExitSawNotice());
    EXPECT_EQ(ReadFile("C:\\Hoardel\\hoardel.ini"), firstSettings);
}

TEST_F(PrivateFoldersTest, AnOpenSettingsFolderTheUserOwnsIsMadePrivate) {
    // The program never makes C:\Hoardel, but one an earlier installer made
    // let every user read the settings and the clips opened in other
    // programs.
    ASSERT_TRUE(CreateDirectoryA("C:\\Hoardel", nullptr));
    ASSERT_THAT(ReadAccess("C:\\Hoardel").allowed, Contains(kEveryone)) << "the folder is not open";
    WriteFileBytes("C:\\Hoardel\\hoardel.ini", "[Options]\r\nIsOnTop=True\r\n");

    ASSERT_TRUE(app.Start());
    EXPECT_EQ(TakeNotice(), storage::SettingsMadePrivateMessage("C:\\Hoardel"));
    ExpectPrivateToUser("C:\\Hoardel");
    ExpectPrivateToUser("C:\\Hoardel\\hoardel.ini");
    // Its settings are still the program's.
    EXPECT_TRUE(GetWindowLongPtrA(app.MainWindow(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_FALSE(ExitSawNotice());

    ASSERT_TRUE(app.Start());
    EXPECT_FALSE(ExitSawNotice()) << "told again";
}

TEST_F(PrivateFoldersTest, TheLockFollowsTheCurrentListAndAListHeldElsewhereIsNotWritten) {
    // Before, only the start-up list was locked: a custom list another
    // program kept was saved over, and its clips dropped.
    const std::string folder = "C:\\Clips\\custom";
    const std::string custom = folder + "\\work.clp";
    CreateDirectoryA(folder.c_str(), nullptr);
    WriteFileBytes(folder + "\\workTXT0.TXT", "the other program's clip\r\n");
    WriteFileBytes(custom, folder + "\\workTXT0.TXT\r\n");
    const std::string customBefore = ReadFile(custom);
    auto otherProgram = storage::ListLock::Take(custom);
    ASSERT_TRUE(otherProgram);

    ASSERT_TRUE(app.Start());
    PostMessageA(app.MainWindow(), WM_COMMAND, app::ID_OpenList, 0);
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (dialog = app.FindOwnWindow("Open Custom List")); }));
    // The file name box of the explorer-style dialog (cmb13), or the plain
    // edit box of the older one (edt1).
    HWND name = GetDlgItem(dialog, 0x47c);
    SetWindowTextA(name ? name : GetDlgItem(dialog, 0x480), custom.c_str());
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitUntil([&] { return WindowText(app.MainWindow()) == "Stashwick:  work.clp"; }));
    // The start-up list's lock went with it.
    EXPECT_TRUE(WaitUntil([] { return !Exists(storage::ListLockPath(kList)); }));
    Copy("this program's clip");
    PostMessageA(app.MainWindow(), WM_COMMAND, app::ID_SaveList, 0);
    EXPECT_THAT(TakeNotice(), ::testing::HasSubstr(storage::kListHeldElsewhere));
    EXPECT_EQ(ReadFile(custom), customBefore);

    // Once the other program lets go, the list is this one's.
    otherProgram->Release();
    PostMessageA(app.MainWindow(), WM_COMMAND, app::ID_SaveList, 0);
    EXPECT_TRUE(WaitUntil([&] { return ReadFile(custom) != customBefore; }));
    EXPECT_EQ(ListTexts(custom),
              (std::vector<std::string>{"the other program's clip", "this program's clip"}));
    EXPECT_FALSE(storage::ListLock::Take(custom)) << "the program does not hold the list";
    EXPECT_FALSE(ExitSawNotice());
    EXPECT_FALSE(Exists(storage::ListLockPath(custom)));
    for (const std::string& name : storage::FindFileNames(folder + "\\*"))
        DeleteFileA((folder + "\\" + name).c_str());
    RemoveDirectoryA(folder.c_str());
}

TEST_F(PrivateFoldersTest, ASecondProgramOfTheSameUserTakesTheNextFreeListInTheOwnFolder) {
    // The same user in two sessions: both find C:\Clips kept by a program,
    // and before, both saved the list of the user's own folder.
    auto firstProgram = storage::ListLock::Take(kList);
    ASSERT_TRUE(firstProgram);
    const std::string ownFolder = storage::OwnListFolder();
    const std::string ownList = ownFolder + "\\my_clips.clp";
    const std::string besideList = ownFolder + "\\my_clips (2).clp";
    ASSERT_TRUE(storage::CreatePrivateFolder(ownFolder, base::CurrentUserSid().value_or("")));
    WriteTextList(ownFolder, {"the other session's clip"});
    const std::string ownListBefore = ReadFile(ownList);
    auto otherSession = storage::ListLock::Take(ownList);
    ASSERT_TRUE(otherSession);

    ASSERT_TRUE(app.Start());
    EXPECT_EQ(TakeNotice(), storage::OwnListHeldMessage(ownList, besideList));
    Copy("this session's clip");
    ASSERT_TRUE(app.ExitMe());
    EXPECT_EQ(ReadFile(ownList), ownListBefore);
    EXPECT_EQ(ListTexts(besideList), std::vector<std::string>{"this session's clip"});
}
