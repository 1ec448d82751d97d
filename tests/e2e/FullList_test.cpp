// A user's list is full most of the day: 25 clips, the window open beside
// their work, other programs copying in every way they do. Every copy is
// recorded once and the user's window stays in front.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "base/Handles.h"
#include "e2e/UserFixture.h"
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

// A picture of `side` x `side` pixels, 32 bits each, as CF_DIB bytes.
std::string PictureBytes(int side, unsigned char shade) {
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = side;
    header.biHeight = side;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
    bytes.append(static_cast<std::size_t>(side) * side * 4, static_cast<char>(shade));
    return bytes;
}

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
    ASSERT_TRUE(PutBlocks({{CF_DIB, PictureBytes(1500, 0x40)}}, painter.hwnd()));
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
