// What a copy keeps of its program's formats, seen from another program.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "app/CommandIds.h"
#include "base/Handles.h"
#include "clips/ClipboardIO.h"
#include "clips/FileDrop.h"
#include "clips/HtmlFormat.h"
#include "e2e/UserFixture.h"
#include "wine/support/WineTestSupport.h"

using namespace e2e;

namespace {

// Puts every (format, bytes) on the clipboard in one session, as a copying
// program does.
bool CopyFormats(const std::vector<std::pair<UINT, std::string>>& formats) {
    base::ClipboardGuard clip(nullptr, 50);
    if (!clip.IsOpen() || !EmptyClipboard())
        return false;
    for (const auto& [format, bytes] : formats) {
        base::GlobalMemory mem = base::GlobalFromBytes(bytes.data(), bytes.size());
        if (!mem || !SetClipboardData(format, mem.get()))
            return false;
        (void)mem.release();
    }
    return true;
}

bool Offers(UINT format) {
    return IsClipboardFormatAvailable(format) != 0;
}

// The fragment of the clipboard's HTML; empty when there is none or its
// header does not hold.
std::string HtmlFragmentOnClipboard() {
    base::ClipboardGuard clip(nullptr, 50);
    HANDLE block = clip.IsOpen() ? GetClipboardData(clips::HtmlFormat()) : nullptr;
    if (!block)
        return {};
    base::GlobalLockGuard<const char> lock(block);
    auto parts = clips::ParseHtmlFormat(std::string_view(lock.get(), lock.size()));
    return parts
               ? parts->html.substr(parts->fragmentBegin, parts->fragmentEnd - parts->fragmentBegin)
               : std::string();
}

int ListedClips() {
    std::string list = testing_support::ReadFile("C:\\Clips\\my_clips.clp");
    int lines = 0;
    for (char c : list)
        lines += c == '\n';
    return lines;
}

} // namespace

TEST_F(UserTest, AFileListKeepsTheFileManagersFormatsAndGainsItsText) {
    ASSERT_TRUE(app.Start());
    const UINT shellIds = RegisterClipboardFormatA("Shell IDList Array");
    auto drop = clips::BuildFileDropBlock({"C:\\one.txt", "C:\\two.txt"});
    ASSERT_TRUE(CopyFormats({{CF_HDROP, std::string(drop.begin(), drop.end())},
                             {shellIds, std::string("\x01\0\0\0ids", 8)}}));
    ASSERT_TRUE(app.CaughtUp());
    EXPECT_TRUE(Offers(shellIds));
    EXPECT_TRUE(Offers(CF_HDROP));
    EXPECT_EQ(testing_support::GetClipboardText(), "C:\\one.txt\r\nC:\\two.txt\r\n");
    ASSERT_TRUE(app.CaughtUp());
    ASSERT_TRUE(app.ExitMe());
    EXPECT_EQ(ListedClips(), 1) << "the text added is no second clip";
}

TEST_F(UserTest, KeepFormattingLeavesTheCopyAndPutsTheHtmlBack) {
    testing_support::WriteSettings({{"KeepFormatting", "True"}});
    ASSERT_TRUE(app.Start());
    const UINT custom = RegisterClipboardFormatA("Stashwick Test Native");
    std::string html = clips::BuildHtmlFormat({"<html><body><i>kept</i></body></html>", 12, 23});
    html.push_back('\0');
    ASSERT_TRUE(CopyFormats({{CF_TEXT, std::string("kept\0", 5)},
                             {clips::HtmlFormat(), html},
                             {custom, std::string("native", 6)}}));
    ASSERT_TRUE(app.CaughtUp());
    EXPECT_TRUE(Offers(custom)) << "the copying program's own format stays";
    EXPECT_EQ(HtmlFragmentOnClipboard(), "<i>kept</i>");

    {
        // An empty clipboard is no clip: the clip stays selected.
        base::ClipboardGuard clip(nullptr, 50);
        EmptyClipboard();
    }
    ASSERT_TRUE(app.CaughtUp());
    ASSERT_FALSE(Offers(clips::HtmlFormat()));
    PostMessageA(app.MainWindow(), WM_COMMAND, app::ID_PutClipBack, 0);
    ASSERT_TRUE(app.CaughtUp());
    EXPECT_EQ(testing_support::GetClipboardText(), "kept");
    EXPECT_EQ(HtmlFragmentOnClipboard(), "<i>kept</i>");
}

TEST_F(UserTest, KeepFormattingKeepsTheHtmlAcrossARestart) {
    testing_support::WriteSettings({{"KeepFormatting", "True"}});
    ASSERT_TRUE(app.Start());
    std::string html = clips::BuildHtmlFormat({"<html><body><u>lasting</u></body></html>", 12, 26});
    html.push_back('\0');
    ASSERT_TRUE(CopyFormats({{CF_TEXT, std::string("lasting\0", 8)}, {clips::HtmlFormat(), html}}));
    ASSERT_TRUE(app.CaughtUp());
    ASSERT_TRUE(app.ExitMe());
    {
        // What comes back must come from the list, not from the copy.
        base::ClipboardGuard clip(nullptr, 50);
        EmptyClipboard();
    }

    ASSERT_TRUE(app.Start());
    // Asked for while the list may still load, it runs on the first clip
    // once the load is over.
    PostMessageA(app.MainWindow(), WM_COMMAND, app::ID_PutClipBack, 0);
    EXPECT_TRUE(WaitUntil([] { return HtmlFragmentOnClipboard() == "<u>lasting</u>"; }))
        << HtmlFragmentOnClipboard();
    EXPECT_EQ(testing_support::GetClipboardText(), "lasting");
}
