// The installer of the build under test (x64 or x86) and its uninstaller,
// run silently as an administrator's script or a software-management tool
// would run them, in the test prefix: a per-user install that starts and
// records, an install over a running program that keeps its clips, and an
// uninstall that keeps the user's data.
#include <gtest/gtest.h>

#include <shlobj.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "app/CommandIds.h"
#include "app/InstanceNames.h"
#include "app/Version.h"
#include "base/Handles.h"
#include "e2e/UserFixture.h"

using namespace e2e;

namespace {

constexpr char kUninstallKey[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Stashwick";
constexpr char kRunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

std::string ShellFolder(int csidl) {
    char path[MAX_PATH] = {};
    return SUCCEEDED(SHGetFolderPathA(nullptr, csidl, nullptr, 0, path)) ? path : "";
}

const std::string& InstallDir() {
    static const std::string dir = ShellFolder(CSIDL_LOCAL_APPDATA) + "\\Programs\\Stashwick";
    return dir;
}
const std::string& InstalledProgram() {
    static const std::string exe = InstallDir() + "\\Stashwick.exe";
    return exe;
}
const std::string& Shortcut() {
    static const std::string lnk = ShellFolder(CSIDL_PROGRAMS) + "\\Stashwick.lnk";
    return lnk;
}

bool Exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::optional<std::string> UserString(const char* key, const char* value) {
    char data[1024] = {};
    DWORD size = sizeof data;
    if (RegGetValueA(HKEY_CURRENT_USER, key, value, RRF_RT_REG_SZ, nullptr, data, &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    return std::string(data);
}

std::optional<DWORD> UserDword(const char* key, const char* value) {
    DWORD data = 0, size = sizeof data;
    if (RegGetValueA(HKEY_CURRENT_USER, key, value, RRF_RT_REG_DWORD, nullptr, &data, &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    return data;
}

bool UninstallEntryExists() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kUninstallKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// The text of the first clip in the start-up list on disk.
std::string SavedClipText() {
    std::string list = ReadFile("C:\\Clips\\my_clips.clp");
    return ReadFile(list.substr(0, list.find("\r\n")));
}

void SetRunValue(const std::string& data) {
    ASSERT_EQ(RegSetKeyValueA(HKEY_CURRENT_USER, kRunKey, "Stashwick", REG_SZ, data.c_str(),
                              static_cast<DWORD>(data.size() + 1)),
              ERROR_SUCCESS);
}

std::optional<DWORD> Install() {
    return RunToEnd("\"" + InstallerPath() + "\" /S", 60000);
}

// Runs what software-management tools run. The uninstaller hands its work to
// a copy of itself in the temporary folder and returns at once, so the test
// waits for the work to be done: the entry is the last thing it removes.
bool UninstallQuietly() {
    auto command = UserString(kUninstallKey, "QuietUninstallString");
    return command && RunToEnd(*command, 30000) == 0u &&
           WaitUntil([] { return !UninstallEntryExists(); }, 30000);
}

class InstallTest : public UserTest {
  protected:
    void SetUp() override {
        ASSERT_FALSE(InstallerPath().empty()) << "no --installer=PATH (is nsis installed?)";
        UserTest::SetUp();
    }
    void TearDown() override {
        if (UninstallEntryExists())
            UninstallQuietly();
        UserTest::TearDown();
    }
};

} // namespace

TEST_F(InstallTest, InstallsRunsReinstallsOverTheRunningProgramAndUninstallsKeepingClips) {
    // The folders the program keeps its list and settings in, for a user who
    // never had them.
    RemoveClipsFolder();
    RemoveDirectoryA("C:\\Hoardel");
    ASSERT_FALSE(Exists("C:\\Hoardel"));

    ASSERT_EQ(Install(), 0u);
    EXPECT_TRUE(Exists(InstalledProgram()));
    EXPECT_TRUE(Exists(Shortcut()));
    EXPECT_TRUE(Exists("C:\\Clips")) << "the installer creates the clips folder";
    EXPECT_TRUE(Exists("C:\\Hoardel")) << "the installer creates the settings folder";
    // Before, both took the drive root's access list, which lets every user
    // of the machine read them.
    ExpectPrivateToUser("C:\\Clips");
    ExpectPrivateToUser("C:\\Hoardel");
    EXPECT_EQ(UserString(kUninstallKey, "DisplayName"), "Stashwick");
    EXPECT_EQ(UserString(kUninstallKey, "DisplayVersion"), STASHWICK_VERSION);
    EXPECT_EQ(UserString(kUninstallKey, "Publisher"), "Stashwick");
    EXPECT_EQ(UserString(kUninstallKey, "DisplayIcon"), InstalledProgram() + ",0");
    EXPECT_EQ(UserString(kUninstallKey, "InstallLocation"), InstallDir());
    const std::string uninstaller = "\"" + InstallDir() + "\\uninstall.exe\"";
    EXPECT_EQ(UserString(kUninstallKey, "UninstallString"), uninstaller);
    EXPECT_EQ(UserString(kUninstallKey, "QuietUninstallString"), uninstaller + " /S");
    EXPECT_GT(UserDword(kUninstallKey, "EstimatedSize").value_or(0), 0u);

    ASSERT_TRUE(app.Start(InstalledProgram()));
    Copy("recorded by the installed program");
    EXPECT_TRUE(WaitUntil([&] { return Label() == "Text Clip - Item 1 of 1"; }))
        << "the installed program did not record the copy";

    // Over the running program: it saves and ends, and its clip comes back.
    ASSERT_EQ(Install(), 0u);
    EXPECT_TRUE(app.WaitForExit(1000)) << "the installer left the old program running";
    EXPECT_EQ(SavedClipText(), "recorded by the installed program\r\n");
    StashwickProcess again;
    ASSERT_TRUE(again.Start(InstalledProgram()));

    // Start at logon, set by the program itself, goes with it.
    PostMessageA(again.MainWindow(), WM_COMMAND, app::ID_RunAtLogon, 0);
    ASSERT_TRUE(WaitUntil([] { return UserString(kRunKey, "Stashwick").has_value(); }));

    ASSERT_TRUE(UninstallQuietly());
    EXPECT_TRUE(again.WaitForExit(1000)) << "the uninstaller left the program running";
    EXPECT_FALSE(Exists(InstalledProgram()));
    EXPECT_FALSE(Exists(InstallDir()));
    EXPECT_FALSE(Exists(Shortcut()));
    EXPECT_FALSE(UserString(kRunKey, "Stashwick"));
    // Saved again by the reinstalled program as the uninstaller ended it: it
    // had loaded the clip, and the uninstaller left it where it was.
    EXPECT_EQ(SavedClipText(), "recorded by the installed program\r\n");
    EXPECT_TRUE(Exists("C:\\Hoardel\\hoardel.ini")) << "the uninstaller took the settings";
}

TEST_F(InstallTest, UninstallKeepsAnotherCopysStartAtLogon) {
    ASSERT_EQ(Install(), 0u);
    const std::string elsewhere = "\"C:\\Tools\\Stashwick\\Stashwick.exe\"";
    SetRunValue(elsewhere);
    ASSERT_TRUE(UninstallQuietly());
    EXPECT_EQ(UserString(kRunKey, "Stashwick"), elsewhere);
    RegDeleteKeyValueA(HKEY_CURRENT_USER, kRunKey, "Stashwick");
}

// A Stashwick that holds its mutex but never answers /exit (an older version
// or a hung one): a silent install waits its 10 s, fails with 2 and leaves
// nothing behind.
TEST_F(InstallTest, SilentInstallOverAProgramThatWillNotEndChangesNothing) {
    base::Handle running(CreateMutexA(nullptr, FALSE, app::kInstanceMutex));
    ASSERT_TRUE(running);
    EXPECT_EQ(Install(), 2u);
    EXPECT_FALSE(Exists(InstallDir()));
    EXPECT_FALSE(UninstallEntryExists());
    EXPECT_FALSE(Exists(Shortcut()));
}
