// The main window's commands against the real system: the settings file at
// start-up, the registry's Run key, the clip-list files on disk, the
// notification icon's clicks and the recording switch.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "app/CommandIds.h"
#include "app/NotifyIcon.h"
#include "app/RunAtLogon.h"
#include "app/MainWindow.h"
#include "hotkeys/HotkeyDialog.h"
#include "wine/support/WineTestSupport.h"

using testing_support::NothingWaiting;
using testing_support::SetClipboardText;
using testing_support::WaitFor;

namespace {

class CommandsTest : public ::testing::Test {
  protected:
    void SetUp() override { testing_support::ResetUserFiles(); }
    void TearDown() override {
        main.reset();
        testing_support::ResetUserFiles();
    }
    void Start() {
        main = std::make_unique<app::MainWindow>();
        ASSERT_TRUE(main->Create());
        WaitFor(NothingWaiting);
    }
    bool Exists(const char* path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

    std::unique_ptr<app::MainWindow> main;
};

std::string RunValue() {
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, app::kRunKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return {};
    char data[MAX_PATH * 2] = {};
    DWORD size = sizeof data;
    LONG r = RegQueryValueExA(key, app::RunValueName().c_str(), nullptr, nullptr,
                              reinterpret_cast<BYTE*>(data), &size);
    RegCloseKey(key);
    return r == ERROR_SUCCESS ? std::string(data) : std::string();
}

} // namespace

TEST_F(CommandsTest, StartUpAppliesTheSettingsThroughTheSetters) {
    testing_support::WriteSettings(
        {{"IsOnTop", "True"}, {"HoverOn", "True"}, {"WySave", "False"}, {"ShowWarnings", "0"}});
    Start();
    EXPECT_TRUE(GetWindowLongPtrA(main->Hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST)
        << "start-up made the window topmost at once";
    EXPECT_TRUE(main->List().HoverSelection());
    EXPECT_TRUE(main->Settings().HoverOn);
    EXPECT_FALSE(main->Settings().WySave);
    EXPECT_FALSE(main->Settings().ShowWarnings);
    EXPECT_FALSE(main->LoadingMainWindow());
}

namespace {

// The option box for `box`, wherever it lies among the window's children.
HWND FindOptionBox(HWND mainWindow, storage::OptionBox box) {
    const int id = static_cast<int>(app::ID_OptionBox0) + static_cast<int>(box);
    return testing_support::FindChildWhere(mainWindow, [id](HWND hwnd) {
        char cls[16] = {};
        GetClassNameA(hwnd, cls, sizeof cls);
        return GetDlgCtrlID(hwnd) == id && lstrcmpiA(cls, "Button") == 0;
    });
}

} // namespace

TEST_F(CommandsTest, AClickOnAnOptionBoxSetsItsOption) {
    Start();
    auto click = [&](storage::OptionBox box) {
        HWND hwnd = FindOptionBox(main->Hwnd(), box);
        ASSERT_TRUE(hwnd);
        SendMessageA(hwnd, BM_CLICK, 0, 0);
    };
    // "Auto Select Clip" follows every click, in either direction.
    for (bool hover : {true, false}) {
        click(storage::OptionBox::AutoHover);
        EXPECT_EQ(main->List().HoverSelection(), hover);
        EXPECT_EQ(main->Settings().HoverOn, hover);
        EXPECT_EQ(main->OptionBoxTicked(storage::OptionBox::AutoHover), hover);
    }
    click(storage::OptionBox::OnTop);
    EXPECT_TRUE(GetWindowLongPtrA(main->Hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_TRUE(main->Settings().IsOnTop);
    ASSERT_FALSE(main->Settings().WySound);
    click(storage::OptionBox::Sound);
    EXPECT_TRUE(main->Settings().WySound);
}

TEST_F(CommandsTest, RunOnStartUpAddsAndRemovesTheRunValue) {
    Start();
    ASSERT_FALSE(main->Settings().RunOnStartUp);
    main->ToggleRunAtLogon();
    EXPECT_TRUE(main->Settings().RunOnStartUp);
    std::string value = RunValue();
    ASSERT_FALSE(value.empty());
    EXPECT_EQ(value.front(), '"');
    EXPECT_NE(value.find("\\" + app::RunValueName() + ".exe\""), std::string::npos) << value;
    main->ToggleRunAtLogon();
    EXPECT_FALSE(main->Settings().RunOnStartUp);
    EXPECT_EQ(RunValue(), "");
}

TEST_F(CommandsTest, KeepFormattingTurnsTheOptionAndItsCheckMark) {
    Start();
    auto checked = [&] {
        return (GetMenuState(main->OptionsMenu(), app::ID_KeepFormatting, MF_BYCOMMAND) &
                MF_CHECKED) != 0;
    };
    ASSERT_FALSE(main->Settings().KeepFormatting);
    EXPECT_FALSE(checked());
    SendMessageA(main->Hwnd(), WM_COMMAND, app::ID_KeepFormatting, 0);
    EXPECT_TRUE(main->Settings().KeepFormatting);
    EXPECT_TRUE(checked());
    SendMessageA(main->Hwnd(), WM_COMMAND, app::ID_KeepFormatting, 0);
    EXPECT_FALSE(main->Settings().KeepFormatting);
    EXPECT_FALSE(checked());
}

TEST_F(CommandsTest, RemoveAllClipsDeletesTheFilesTheListNamesAndNothingElse) {
    // Side files a save cut short left: start-up takes the list's own.
    CreateDirectoryA("C:\\Clips", nullptr);
    std::ofstream("C:\\Clips\\my_clipsTXT0.TXT.saving") << "half";
    std::ofstream("C:\\Clips\\notes.txt.saving") << "not ours";
    Start();
    EXPECT_FALSE(Exists("C:\\Clips\\my_clipsTXT0.TXT.saving"));
    EXPECT_TRUE(Exists("C:\\Clips\\notes.txt.saving"));
    main->Settings().ShowWarnings = false;
    for (const char* text : {"one", "two", "three"}) {
        ASSERT_TRUE(SetClipboardText(text));
        WaitFor(NothingWaiting);
    }
    ASSERT_TRUE(main->Unload(app::MainWindow::UnloadMode::FromFrame) == false); // hides, saves
    ASSERT_TRUE(Exists("C:\\Clips\\my_clipsTXT2.TXT"));
    std::ofstream("C:\\Clips\\keep_me.txt") << "not ours";
    std::ofstream("C:\\Clips\\my_clipsNOTES.TXT") << "not named by the rule";
    // An older generation and a side file, left by a save that was killed.
    std::ofstream("C:\\Clips\\my_clipsPIC4_1.BMP") << "orphan";
    std::ofstream("C:\\Clips\\my_clipsTXT1_2.TXT.saving") << "half";

    main->ConfirmRemoveAllClips();
    EXPECT_EQ(main->List().ListCount(), 0);
    EXPECT_TRUE(main->EmptyNoticeVisible() || !IsWindowVisible(main->Hwnd()));
    EXPECT_FALSE(Exists("C:\\Clips\\my_clips.clp"));
    EXPECT_FALSE(Exists("C:\\Clips\\my_clipsTXT0.TXT"));
    EXPECT_FALSE(Exists("C:\\Clips\\my_clipsTXT2.TXT"));
    EXPECT_TRUE(Exists("C:\\Clips\\keep_me.txt"));
    EXPECT_TRUE(Exists("C:\\Clips\\my_clipsNOTES.TXT"));
    // Found by its name alone, it may be another list's: it stays.
    EXPECT_TRUE(Exists("C:\\Clips\\my_clipsPIC4_1.BMP"));
    EXPECT_FALSE(Exists("C:\\Clips\\my_clipsTXT1_2.TXT.saving"));
    EXPECT_TRUE(Exists("C:\\Clips\\notes.txt.saving"));
    DeleteFileA("C:\\Clips\\keep_me.txt");
    DeleteFileA("C:\\Clips\\my_clipsPIC4_1.BMP");
    DeleteFileA("C:\\Clips\\notes.txt.saving");

    // The next capture starts the keys again.
    ASSERT_TRUE(SetClipboardText("fresh"));
    WaitFor(NothingWaiting);
    EXPECT_EQ(main->Store().Keys().Key(0), "TXT 0");
    // On an empty list the command does nothing, not even ask.
    main->ConfirmRemoveAllClips();
}

namespace {

// Reads and answers the message boxes titled "Stashwick Error" that this
// thread shows next, one answer each, from a timer that runs inside the
// boxes' own loops.
std::string g_boxText;
std::vector<int> g_answers;
int g_boxes = 0;
void CALLBACK AnswerErrorBox(HWND, UINT, UINT_PTR, DWORD) {
    HWND box = FindWindowA("#32770", "Stashwick Error");
    if (!box || GetWindowThreadProcessId(box, nullptr) != GetCurrentThreadId() ||
        !IsWindowVisible(box))
        return;
    char text[2048] = {};
    GetDlgItemTextA(box, 0xFFFF, text, sizeof text); // the message box's text
    g_boxText = text;
    int answer = g_boxes < static_cast<int>(g_answers.size()) ? g_answers[g_boxes] : IDCANCEL;
    ++g_boxes;
    // Hidden at once, so that the next tick does not answer it twice.
    ShowWindow(box, SW_HIDE);
    PostMessageA(box, WM_COMMAND, answer, 0);
}

} // namespace

TEST_F(CommandsTest, AFailedSaveAtExitOffersToRetryToExitWithoutSavingOrToStay) {
    testing_support::CreateSettingsFolder();
    const char* own[] = {"TEMP0.TXT", "TEMP3.BMP", "TEMP12.RTF", "TEMP5.TXT.saving"};
    const char* users[] = {"Templates.txt", "temperature log.xlsx", "TEMP 1.TXT", "TEMP1.TXT.bak",
                           "TEMP77.TXT"};
    for (const char* name : own)
        std::ofstream(std::string("C:\\Hoardel\\") + name) << "ours";
    for (const char* name : users)
        std::ofstream(std::string("C:\\Hoardel\\") + name) << "the user's";
    Start();
    ASSERT_TRUE(SetClipboardText("only in memory"));
    WaitFor(NothingWaiting);
    ASSERT_EQ(main->List().ListCount(), 1);
    // The list lies in a folder that is not there: its save fails at exit.
    main->Lists().SetCurrentList("C:\\Clips\\gone\\list.clp");

    // Before, the box said the next save would try again, and the program
    // ended all the same.
    g_boxText.clear();
    g_boxes = 0;
    g_answers = {IDTRYAGAIN, IDCANCEL};
    UINT_PTR timer = SetTimer(nullptr, 0, 50, AnswerErrorBox);
    EXPECT_FALSE(main->Unload(app::MainWindow::UnloadMode::FromCode));
    EXPECT_EQ(g_boxes, 2);
    EXPECT_TRUE(IsWindow(main->Hwnd()));
    EXPECT_NE(g_boxText.find("C:\\Clips\\gone\\listTXT0.TXT"), std::string::npos) << g_boxText;
    EXPECT_NE(g_boxText.find("No list was written to C:\\Clips\\gone\\list.clp"), std::string::npos)
        << g_boxText;
    EXPECT_NE(g_boxText.find("exit without saving"), std::string::npos) << g_boxText;
    for (const char* name : own)
        EXPECT_TRUE(Exists((std::string("C:\\Hoardel\\") + name).c_str())) << name;

    g_boxes = 0;
    g_answers = {IDCONTINUE};
    EXPECT_TRUE(main->Unload(app::MainWindow::UnloadMode::FromCode));
    KillTimer(nullptr, timer);
    EXPECT_EQ(g_boxes, 1);
    for (const char* name : own)
        EXPECT_FALSE(Exists((std::string("C:\\Hoardel\\") + name).c_str())) << name;
    for (const char* name : users)
        EXPECT_TRUE(Exists((std::string("C:\\Hoardel\\") + name).c_str())) << name;
}

TEST_F(CommandsTest, TheEndOfASessionShowsNoBoxAndLeavesAListItCannotSaveWhole) {
    Start();
    ASSERT_TRUE(SetClipboardText("saved"));
    WaitFor(NothingWaiting);
    ASSERT_TRUE(main->Lists().SaveClipList());
    std::ifstream saved("C:\\Clips\\my_clips.clp", std::ios::binary);
    const std::string before{std::istreambuf_iterator<char>(saved), {}};
    saved.close();
    ASSERT_FALSE(before.empty());
    ASSERT_TRUE(SetClipboardText("not saved"));
    WaitFor(NothingWaiting);

    // Another program holds the list: the save cannot read or replace it.
    HANDLE holder =
        CreateFileA("C:\\Clips\\my_clips.clp", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    g_boxes = 0;
    g_answers = {};
    UINT_PTR timer = SetTimer(nullptr, 0, 50, AnswerErrorBox);
    main->EndSession();
    KillTimer(nullptr, timer);
    CloseHandle(holder);
    EXPECT_EQ(g_boxes, 0);
    EXPECT_FALSE(IsWindow(main->Hwnd()));
    std::ifstream after("C:\\Clips\\my_clips.clp", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), {}), before);
}

TEST_F(CommandsTest, NotificationClicksAndTheRecordingSwitch) {
    Start();
    HWND hwnd = main->Hwnd();
    ShowWindow(hwnd, SW_HIDE);
    SendMessageA(hwnd, app::NotifyIcon::kCallbackMessage, 0, WM_LBUTTONUP);
    EXPECT_TRUE(IsWindowVisible(hwnd));
    SendMessageA(hwnd, app::NotifyIcon::kCallbackMessage, 0, WM_LBUTTONUP);
    EXPECT_FALSE(IsWindowVisible(hwnd));
    // A mouse move over the window is no notification.
    SendMessageA(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(514, 10));
    EXPECT_FALSE(IsWindowVisible(hwnd));

    // The notification menu is built on its first showing (dismissed here by
    // a key its modal loop reads).
    PostMessageA(hwnd, WM_KEYDOWN, VK_ESCAPE, 0);
    SendMessageA(hwnd, app::NotifyIcon::kCallbackMessage, 0, WM_RBUTTONUP);
    ASSERT_TRUE(main->TrayMenu());
    auto checked = [&](HMENU menu, UINT id) {
        return (GetMenuState(menu, id, MF_BYCOMMAND) & MF_CHECKED) != 0;
    };
    EXPECT_TRUE(checked(main->TrayMenu(), app::kTrayOnOff));
    EXPECT_TRUE(checked(main->OptionsMenu(), app::ID_Option0));

    SendMessageA(hwnd, WM_COMMAND, app::ID_TurnOffButton, 0); // "Turn Off"
    EXPECT_FALSE(main->Monitor().Recording());
    EXPECT_FALSE(checked(main->TrayMenu(), app::kTrayOnOff));
    EXPECT_FALSE(checked(main->OptionsMenu(), app::ID_Option0));
    ASSERT_TRUE(SetClipboardText("not recorded"));
    WaitFor(NothingWaiting);
    EXPECT_EQ(main->List().ListCount(), 0);
    SendMessageA(hwnd, WM_COMMAND, app::ID_Option0, 0); // the Options menu's switch
    EXPECT_TRUE(main->Monitor().Recording());
    EXPECT_TRUE(checked(main->TrayMenu(), app::kTrayOnOff));
    EXPECT_TRUE(checked(main->OptionsMenu(), app::ID_Option0));

    // "Clear Windows Clipboard" empties it and records nothing.
    ASSERT_TRUE(SetClipboardText("recorded"));
    WaitFor(NothingWaiting);
    main->ClearWindowsClipboard();
    WaitFor(NothingWaiting);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(main->List().ListCount(), 1);
}

namespace {

// What the hotkey dialog saw while it was open; filled by a thread timer,
// which the dialog's own message loop runs.
struct HotkeyDialogProbe {
    HWND owner = nullptr;
    const clips::ClipboardMonitor* monitor = nullptr;
    bool found = false;
    bool recording = true;
    bool ownerTopmost = true;
} g_hotkeyProbe;

void CALLBACK InspectAndCancelHotkeyDialog(HWND, UINT, UINT_PTR id, DWORD) {
    HWND dialog = FindWindowA(hotkeys::HotkeyDialog::kClassName, nullptr);
    if (!dialog)
        return;
    KillTimer(nullptr, id);
    g_hotkeyProbe.found = true;
    g_hotkeyProbe.recording = g_hotkeyProbe.monitor->MayRecord();
    g_hotkeyProbe.ownerTopmost =
        GetWindowLongPtrA(g_hotkeyProbe.owner, GWL_EXSTYLE) & WS_EX_TOPMOST;
    SendMessageA(GetDlgItem(dialog, hotkeys::HotkeyDialog::ID_Cancel), BM_CLICK, 0, 0);
}

} // namespace

TEST_F(CommandsTest, TheNotificationMenusSetHotKeyPausesLikeTheOtherWays) {
    Start();
    HWND hwnd = main->Hwnd();
    main->SetOnTop(true);
    g_hotkeyProbe = HotkeyDialogProbe{};
    g_hotkeyProbe.owner = hwnd;
    g_hotkeyProbe.monitor = &main->Monitor();
    SetTimer(nullptr, 0, 50, InspectAndCancelHotkeyDialog);
    // "Set Hot Key" is the fourth item; the menu's modal loop reads the keys.
    for (int i = 0; i < 4; ++i)
        PostMessageA(hwnd, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageA(hwnd, WM_KEYDOWN, VK_RETURN, 0);
    SendMessageA(hwnd, app::NotifyIcon::kCallbackMessage, 0, WM_RBUTTONUP);

    EXPECT_TRUE(g_hotkeyProbe.found);
    EXPECT_FALSE(g_hotkeyProbe.recording);
    EXPECT_FALSE(g_hotkeyProbe.ownerTopmost);
    EXPECT_TRUE(main->Monitor().Recording());
    EXPECT_TRUE(GetWindowLongPtrA(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_FALSE(FindWindowA(hotkeys::HotkeyDialog::kClassName, nullptr));
}
