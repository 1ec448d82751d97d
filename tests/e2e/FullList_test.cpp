// A user's list is full most of the day: 25 clips, the window open beside
// their work, other programs copying in every way they do. Every copy is
// recorded once and the user's window stays in front.
#include <gtest/gtest.h>

#include <windows.h>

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
