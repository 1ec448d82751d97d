// A user's list is full most of the day: 25 clips, the window open beside
// their work, other programs copying in every way they do. Every copy is
// recorded once and the user's window stays in front.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/CommandIds.h"
#include "app/MainWindow.h"
#include "app/SkippedCopiesWindow.h"
#include "controls/iconlist/IconList.h"
#include "base/Handles.h"
#include "e2e/UserFixture.h"
#include "wine/support/AccessibilityClient.h"
#include "wine/support/WineTestSupport.h"

using namespace e2e;
using testing_support::ProbeWindow;
using testing_support::PumpMessages;

namespace {

// A mark of the test's own beside each copy: the program's put-back drops
// it, which tells the test that the copy was recorded.
UINT CopyMark() {
    static const UINT mark = RegisterClipboardFormatA("Stashwick test copy");
    return mark;
}

// Puts blocks on the clipboard in one session as a program copying does,
// emptying it first unless told not to; `owner` is the window the session
// is opened for.
bool PutBlocks(const std::vector<std::pair<UINT, std::string>>& blocks, HWND owner = nullptr,
               bool empty = true) {
    base::ClipboardGuard clip(owner, 50);
    if (!clip.IsOpen() || (empty && !EmptyClipboard()))
        return false;
    for (const auto& [format, bytes] : blocks) {
        base::GlobalMemory mem = base::GlobalFromBytes(bytes.data(), bytes.size());
        if (!mem || !SetClipboardData(format, mem.get()))
            return false;
        (void)mem.release(); // the clipboard owns it now
    }
    return true;
}

std::string Text(const std::string& text) {
    return text + '\0';
}

// Copies text with the mark beside it and waits until the program has put
// its own copy back; false when it never does.
bool CopyAndWaitForRecording(const std::string& text, HWND owner = nullptr,
                             DWORD timeoutMs = 5000) {
    if (!PutBlocks({{CF_TEXT, Text(text)}, {CopyMark(), "1"}}, owner)) {
        ADD_FAILURE() << "could not copy " << text << ": " << GetLastError();
        return false;
    }
    return WaitUntil([&] { return !IsClipboardFormatAvailable(CopyMark()); }, timeoutMs);
}

void ForgetEarlierCopies() {
    base::ClipboardGuard clip(nullptr, 50);
    EmptyClipboard();
}

class FullListTest : public UserTest {
  protected:
    std::string Preview() {
        return ChildText(FindChild(app.MainWindow(), "StashwickPanel"), "StashwickPreviewText");
    }
    // The list comes up beside the user's editor, which is then in front.
    void OpenListBesideEditor(ProbeWindow& editor) {
        ClipListHotkey();
        // The window manager's own activation of the program's window
        // follows a moment later, and Wine then makes it the foreground
        // window again: after the editor came forward, that would look like
        // a copy pulling it to the front. Nothing a program can read shows
        // when it has come.
        PumpMessages(300);
        SetWindowPos(editor.hwnd(), HWND_TOP, 700, 500, 300, 200, SWP_SHOWWINDOW);
        SetForegroundWindow(editor.hwnd());
        ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == editor.hwnd(); }));
    }
};

} // namespace

TEST_F(FullListTest, CopiesIntoAFullListLeaveTheUserInTheirOwnWindow) {
    ForgetEarlierCopies();
    ASSERT_TRUE(app.Start());
    ASSERT_TRUE(CopyAndWaitForRecording("clip 0"));
    ProbeWindow editor;
    OpenListBesideEditor(editor);
    // Past the 25th the oldest clip makes room for each new one.
    for (int i = 1; i <= 30; ++i) {
        const std::string text = "clip " + std::to_string(i);
        ASSERT_TRUE(CopyAndWaitForRecording(text)) << text;
        EXPECT_TRUE(WaitUntil([&] { return Preview() == text; })) << text << ": " << Preview();
        EXPECT_EQ(GetForegroundWindow(), editor.hwnd()) << "after " << text;
    }
    EXPECT_EQ(Label(), "Text Clip - Item 25 of 25");
    EXPECT_TRUE(IsWindowVisible(app.MainWindow()));
}

namespace {

// How many clips the list holds, as its label says of the selected one
// once the newest is selected: "... - Item n of N".
int ClipsShown(const std::string& label) {
    const auto of = label.rfind(" of ");
    return of == std::string::npos ? 0 : std::atoi(label.c_str() + of + 4);
}

} // namespace

TEST_F(FullListTest, AFormatAddedToAPictureInASecondSessionMakesNoSecondClip) {
    ForgetEarlierCopies();
    ASSERT_TRUE(app.Start());
    ProbeWindow painter;
    static const UINT late = RegisterClipboardFormatA("Stashwick test late format");
    // Large enough that the program is still making its own copy when the
    // painting program adds its format.
    ASSERT_TRUE(PutBlocks({{CF_DIB, PictureBytes(1500, 1500, 0x40)}}, painter.hwnd()));
    // The program reads it in a session of its own; the format is added once
    // that session has ended.
    WaitUntil([&] { return GetOpenClipboardWindow() == app.MainWindow(); }, 2000);
    WaitUntil([&] { return GetOpenClipboardWindow() != app.MainWindow(); }, 2000);
    ASSERT_TRUE(PutBlocks({{late, "1"}}, painter.hwnd(), false));
    app.CaughtUp();

    ASSERT_TRUE(CopyAndWaitForRecording("after the picture"));
    ClipListHotkey();
    EXPECT_TRUE(WaitUntil([&] { return ClipsShown(Label()) == 2; })) << Label();
}

TEST_F(FullListTest, DataSetWithoutEmptyingOverOurOwnCopyIsANewClip) {
    ForgetEarlierCopies();
    ASSERT_TRUE(app.Start());
    ASSERT_TRUE(CopyAndWaitForRecording("first"));
    // The program's own copy is on the clipboard, its window the owner. A
    // program sets its data without emptying the clipboard first.
    ProbeWindow careless;
    ASSERT_TRUE(PutBlocks({{CF_TEXT, Text("set without emptying")}, {CopyMark(), "1"}},
                          careless.hwnd(), false));
    EXPECT_TRUE(WaitUntil([] { return !IsClipboardFormatAvailable(CopyMark()); }))
        << "never recorded";
    EXPECT_EQ(testing_support::GetClipboardText(), "set without emptying");
    ClipListHotkey();
    EXPECT_TRUE(WaitUntil([&] { return ClipsShown(Label()) == 2; })) << Label();
}

TEST_F(FullListTest, EachCopyIsItsOwnClipWhateverItHolds) {
    ForgetEarlierCopies();
    ASSERT_TRUE(app.Start());
    ProbeWindow editor;
    // The same text twice, then two different copies from one window.
    for (const char* text : {"the same text", "the same text", "one", "two"})
        ASSERT_TRUE(CopyAndWaitForRecording(text, editor.hwnd())) << text;
    ClipListHotkey();
    EXPECT_TRUE(WaitUntil([&] { return ClipsShown(Label()) == 4; })) << Label();
}

namespace {

constexpr char kList[] = "C:\\Clips\\my_clips.clp";

// A full list and its text files, as an earlier run saved them.
void WriteFullList() {
    CreateDirectoryA("C:\\Clips", nullptr);
    std::string list;
    for (int i = 0; i < 25; ++i) {
        const std::string file = "C:\\Clips\\my_clipsTXT" + std::to_string(i) + ".TXT";
        std::ofstream(file, std::ios::binary) << "saved " << i << "\r\n";
        list += file + "\r\n";
    }
    std::ofstream(kList, std::ios::binary) << list;
}

// The texts the saved list names, read back.
std::vector<std::string> SavedTexts() {
    std::vector<std::string> texts;
    std::istringstream list(testing_support::ReadFile(kList));
    for (std::string line; std::getline(list, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::string text = testing_support::ReadFile(line);
        if (text.ends_with("\r\n"))
            text.resize(text.size() - 2);
        texts.push_back(text);
    }
    return texts;
}

// The program's main window, once it exists (while its list still loads).
HWND WaitForMainWindow() {
    HWND main = nullptr;
    WaitUntil(
        [&] { return (main = FindWindowA(app::MainWindow::kClassName, nullptr)) != nullptr; });
    return main;
}

} // namespace

TEST_F(FullListTest, ACopyMadeWhileTheListLoadsAtStartIsRecordedAfterTheLoad) {
    ForgetEarlierCopies();
    WriteSettings({{"ShowWarnings", "False"}});
    WriteFullList();
    // A scanner holds the list for a moment at logon.
    testing_support::HeldFile scanner(kList);
    ASSERT_TRUE(scanner.Held());
    ASSERT_TRUE(app.StartRaw());
    ASSERT_TRUE(WaitForMainWindow());
    ASSERT_TRUE(PutBlocks({{CF_TEXT, Text("copied while the list loads")}, {CopyMark(), "1"}}));
    scanner.Release();
    EXPECT_TRUE(WaitUntil([] { return !IsClipboardFormatAvailable(CopyMark()); }, 15000))
        << "the copy was never recorded";

    ASSERT_TRUE(app.WaitForStart());
    ASSERT_TRUE(app.ExitMe());
    const auto saved = SavedTexts();
    ASSERT_EQ(saved.size(), 25u);
    EXPECT_EQ(saved.front(), "saved 1");
    EXPECT_EQ(saved.back(), "copied while the list loads");
}

TEST_F(FullListTest, PutOnClipboardDuringAndAfterALoadAddsNoClip) {
    ForgetEarlierCopies();
    WriteSettings({{"ShowWarnings", "False"}});
    WriteFullList();
    testing_support::HeldFile scanner(kList);
    ASSERT_TRUE(scanner.Held());
    ASSERT_TRUE(app.StartRaw());
    HWND main = WaitForMainWindow();
    ASSERT_TRUE(main);
    // Asked for while the list loads: it runs once the load is over, on the
    // first clip, which the load selects.
    PostMessageA(main, WM_COMMAND, app::ID_PutClipBack, 0);
    scanner.Release();
    EXPECT_TRUE(WaitUntil([] { return testing_support::GetClipboardText() == "saved 0"; }, 15000))
        << testing_support::GetClipboardText();
    ASSERT_TRUE(app.WaitForStart());
    ASSERT_TRUE(app.CaughtUp());

    // And once more with the list loaded.
    MoveMouse(5, 5); // away from the list, which selects by hovering
    ClipListHotkey();
    PressKeys({VK_DOWN});
    ASSERT_TRUE(WaitUntil([&] { return Label() == "Text Clip - Item 2 of 25"; })) << Label();
    PostMessageA(app.MainWindow(), WM_COMMAND, app::ID_PutClipBack, 0);
    EXPECT_TRUE(WaitUntil([] { return testing_support::GetClipboardText() == "saved 1"; }))
        << testing_support::GetClipboardText();
    app.CaughtUp();
    PumpMessages(200); // the put-back's notifications, posted behind it, have come
    app.CaughtUp();
    ASSERT_TRUE(app.ExitMe());
    const auto saved = SavedTexts();
    ASSERT_EQ(saved.size(), 25u);
    EXPECT_EQ(saved.front(), "saved 0") << "a put-back came back as a new clip";
}

TEST_F(FullListTest, ACopyAtTheEndOfAnotherOnesBusyRetryGetsItsOwnRetries) {
    ForgetEarlierCopies();
    ASSERT_TRUE(app.Start());
    ProbeWindow syncTool;
    // A copy, and at once a tool holds the clipboard: the program tries
    // again while it waits.
    ASSERT_TRUE(PutBlocks({{CF_TEXT, Text("the first copy")}}));
    {
        base::ClipboardGuard held(syncTool.hwnd(), 50);
        ASSERT_TRUE(held.IsOpen());
        // Near the end of the first copy's two seconds the tool copies
        // itself, and keeps the clipboard open well past them.
        Sleep(1800);
        ASSERT_TRUE(EmptyClipboard());
        for (const auto& [format, bytes] : std::vector<std::pair<UINT, std::string>>{
                 {CF_TEXT, Text("the tool's copy")}, {CopyMark(), "1"}}) {
            base::GlobalMemory mem = base::GlobalFromBytes(bytes.data(), bytes.size());
            ASSERT_TRUE(mem && SetClipboardData(format, mem.get()));
            (void)mem.release(); // the clipboard owns it now
        }
        Sleep(1500);
    }
    EXPECT_TRUE(WaitUntil([] { return !IsClipboardFormatAvailable(CopyMark()); }))
        << "the tool's copy was given up with the first one";
}

TEST_F(FullListTest, TheSkippedCopiesWindowListsWhyButNeverWhat) {
    ForgetEarlierCopies();
    WriteSettings({{"MaxClipMB", "1"}});
    ASSERT_TRUE(app.Start());
    PostMessageA(app.MainWindow(), WM_COMMAND, app::kTraySkippedCopies, 0);
    HWND window = nullptr;
    ASSERT_TRUE(
        WaitUntil([&] { return (window = app.FindOwnWindow("Skipped Copies")) != nullptr; }));
    HWND list = FindChild(window, controls::IconList::kClassName);
    ASSERT_TRUE(list);
    testing_support::ComScope com;
    testing_support::AccessibleClient reader(list);
    ASSERT_TRUE(reader.ok());

    // Each copy is waited for in the open window before the next: one read
    // later would find the next copy in its place.
    ProbeWindow passwords;
    static const UINT exclude =
        RegisterClipboardFormatA("ExcludeClipboardContentFromMonitorProcessing");
    ASSERT_TRUE(PutBlocks({{CF_TEXT, Text("s3cret password")}, {exclude, "1"}}, passwords.hwnd()));
    ASSERT_TRUE(WaitUntil([&] {
        return reader.ChildCount() == 1 &&
               reader.Name(1).find("marked private") != std::string::npos;
    })) << reader.Name(1);
    ASSERT_TRUE(
        PutBlocks({{CF_TEXT, Text("huge " + std::string(2 << 20, 'x'))}}, passwords.hwnd()));
    ASSERT_TRUE(WaitUntil([&] { return reader.ChildCount() == 2; })) << reader.ChildCount();
    // The newest first, each with the program that copied it.
    const std::string newest = reader.Name(1), oldest = reader.Name(2);
    EXPECT_NE(newest.find("e2e_tests.exe  over the size cap"), std::string::npos) << newest;
    EXPECT_NE(oldest.find("e2e_tests.exe  marked private"), std::string::npos) << oldest;
    for (const std::string& line : {newest, oldest}) {
        EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
        EXPECT_EQ(line.find("huge"), std::string::npos) << line;
    }

    // The same lines as text, oldest first; the program's own write makes
    // no clip.
    PostMessageA(window, WM_COMMAND, app::SkippedCopiesWindow::kCopyId, 0);
    EXPECT_TRUE(WaitUntil([&] {
        return testing_support::GetClipboardText() == oldest + "\r\n" + newest + "\r\n";
    })) << testing_support::GetClipboardText();
    app.CaughtUp();
    PumpMessages(200); // the write's notifications, posted behind it, have come
    app.CaughtUp();
    EXPECT_EQ(reader.ChildCount(), 2);
    HWND notice = FindChildWithText(app.MainWindow(), "Clipboard is empty");
    EXPECT_TRUE(notice && IsWindowVisible(notice)) << "the copied list became a clip";
}
