// What a copy keeps of its program's formats, seen from another program.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "app/CommandIds.h"
#include "base/Bmp.h"
#include "base/Handles.h"
#include "base/PngCodec.h"
#include "clips/ClipboardIO.h"
#include "clips/FileDrop.h"
#include "clips/HtmlFormat.h"
#include "e2e/UserFixture.h"
#include "wine/support/AccessibilityClient.h"
#include "wine/support/Picture.h"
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

std::vector<std::uint8_t> BlockOnClipboard(UINT format) {
    base::ClipboardGuard clip(nullptr, 50);
    return clip.IsOpen() ? clips::ReadOpenBlock(format) : std::vector<std::uint8_t>{};
}

// The 32-bit top-down pixels of a packed DIB, empty unless it has alpha.
std::vector<std::uint8_t> AlphaPixels(const std::vector<std::uint8_t>& dib) {
    auto layout = base::InspectPackedDib(dib);
    if (!layout || layout->bitCount != 32 || layout->alphaMask != 0xFF000000u ||
        layout->height >= 0)
        return {};
    const auto at = dib.begin() + static_cast<std::ptrdiff_t>(layout->pixelOffset);
    return {at, at + static_cast<std::ptrdiff_t>(layout->pixelBytes)};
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

TEST_F(UserTest, KeepFormattingKeepsAPicturesTransparencyOverARestart) {
    testing_support::ComScope com; // to read the PNG offered back
    testing_support::WriteSettings({{"KeepFormatting", "True"}});
    ASSERT_TRUE(app.Start());
    const std::vector<std::uint8_t> dib = testing_support::AlphaPicture();
    ASSERT_TRUE(CopyFormats({{CF_DIBV5, std::string(dib.begin(), dib.end())}}));
    ASSERT_TRUE(app.CaughtUp());
    ASSERT_TRUE(app.ExitMe());
    const std::string file = testing_support::ReadFile("C:\\Clips\\my_clipsPIC0.BMP");
    ASSERT_GT(file.size(), 30u);
    EXPECT_EQ(file[14], 124) << "stored with a V5 header";
    EXPECT_EQ(file[28], 32);

    ASSERT_TRUE(app.Start());
    {
        base::ClipboardGuard clip(nullptr, 50);
        EmptyClipboard();
    }
    ASSERT_TRUE(app.CaughtUp());
    PostMessageA(app.MainWindow(), WM_COMMAND, app::ID_PutClipBack, 0);
    ASSERT_TRUE(app.CaughtUp());
    const std::vector<std::uint8_t> pixels = AlphaPixels(dib);
    const std::vector<std::uint8_t> v5 = AlphaPixels(BlockOnClipboard(CF_DIBV5));
    ASSERT_EQ(v5.size(), pixels.size());
    EXPECT_EQ(v5[4 + 3], 0x80) << "the second pixel stays half transparent";
    EXPECT_EQ(v5, pixels);
    auto png = base::DibFromPng(BlockOnClipboard(clips::PngFormat()), 1 << 20);
    ASSERT_TRUE(png) << "PNG is offered";
    EXPECT_EQ(AlphaPixels(*png), pixels);
    EXPECT_TRUE(Offers(CF_BITMAP));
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

TEST_F(UserTest, KeepFormattingKeepsTheHtmlOfAClipInAFullListBesideAnotherProgram) {
    // As people live with it: the list full and open, their own program in
    // front, the clip with HTML among 25 others; the oldest clip gone, it is
    // the list's first after a restart.
    testing_support::WriteSettings({{"KeepFormatting", "True"}});
    ASSERT_TRUE(app.Start());
    const auto preview = [&] {
        return ChildText(FindChild(app.MainWindow(), "StashwickPanel"), "StashwickPreviewText");
    };
    ASSERT_TRUE(CopyFormats({{CF_TEXT, std::string("plain 0\0", 8)}}));
    ASSERT_TRUE(app.CaughtUp());
    testing_support::ProbeWindow editor;
    ClipListHotkey();
    // The window manager activates the list a moment after it shows, which
    // nothing a program can read tells: only then is the editor brought in
    // front.
    testing_support::PumpMessages(300);
    SetWindowPos(editor.hwnd(), HWND_TOP, 700, 500, 300, 200, SWP_SHOWWINDOW);
    SetForegroundWindow(editor.hwnd());
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == editor.hwnd(); }));

    std::string html = clips::BuildHtmlFormat({"<html><body><u>rich</u></body></html>", 12, 23});
    html.push_back('\0');
    ASSERT_TRUE(CopyFormats({{CF_TEXT, std::string("rich 1\0", 7)}, {clips::HtmlFormat(), html}}));
    ASSERT_TRUE(WaitUntil([&] { return preview() == "rich 1"; })) << preview();
    for (int i = 2; i <= 25; ++i) {
        const std::string text = "plain " + std::to_string(i);
        ASSERT_TRUE(CopyFormats({{CF_TEXT, text + '\0'}}));
        ASSERT_TRUE(WaitUntil([&] { return preview() == text; })) << text << ": " << preview();
        EXPECT_EQ(GetForegroundWindow(), editor.hwnd()) << "after " << text;
    }
    EXPECT_EQ(Label(), "Text Clip - Item 25 of 25");
    ASSERT_TRUE(app.ExitMe());
    {
        base::ClipboardGuard clip(nullptr, 50);
        EmptyClipboard();
    }

    ASSERT_TRUE(app.Start());
    PostMessageA(app.MainWindow(), WM_COMMAND, app::ID_PutClipBack, 0);
    EXPECT_TRUE(WaitUntil([] { return HtmlFragmentOnClipboard() == "<u>rich</u>"; }))
        << HtmlFragmentOnClipboard();
    EXPECT_EQ(testing_support::GetClipboardText(), "rich 1");
}
