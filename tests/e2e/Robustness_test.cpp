// Whatever other programs put on the clipboard, the real program keeps
// recording and answering: long texts, malformed blocks, a forged chain
// message, and copies in quick succession.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "base/Bmp.h"
#include "base/Handles.h"
#include "clips/FileDrop.h"
#include "e2e/StashwickProcess.h"
#include "support/DibBuilder.h"
#include "wine/support/WineTestSupport.h"

using namespace e2e;
using testing_support::PumpMessages;
using testing_support::ReadFile;
using testing_support::SetClipboardText;

namespace {

bool PutOnClipboard(UINT format, const void* data, size_t size) {
    base::ClipboardGuard clip(nullptr, 50);
    if (!clip.IsOpen())
        return false;
    EmptyClipboard();
    base::GlobalMemory mem = base::GlobalFromBytes(data, size);
    if (!mem || !SetClipboardData(format, mem.get()))
        return false;
    (void)mem.release();
    return true;
}

class RobustnessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetUserFiles();
        WriteSettings({{"ShowWarnings", "False"}});
    }
    void TearDown() override {
        if (app.IsRunning())
            app.ExitMe();
        ResetUserFiles();
    }

    // Copies text and waits until the program has put its own copy back
    // (the clipboard changes once more).
    bool CopyAndWaitForRecording(const std::string& text, DWORD timeoutMs) {
        DWORD before = GetClipboardSequenceNumber();
        if (!SetClipboardText(text))
            return false;
        DWORD copied = GetClipboardSequenceNumber();
        return before != copied &&
               WaitUntil([&] { return GetClipboardSequenceNumber() != copied; }, timeoutMs);
    }

    bool Answers() {
        DWORD_PTR result;
        return SendMessageTimeoutA(app.MainWindow(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 100,
                                   &result) != 0;
    }

    // The saved list's clip files, read back after the program ended.
    std::vector<std::string> SavedTexts() {
        std::vector<std::string> texts;
        std::istringstream list(ReadFile("C:\\Clips\\my_clips.clp"));
        std::string line;
        while (std::getline(list, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            std::string text = ReadFile(line);
            if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0)
                text.resize(text.size() - 2);
            texts.push_back(text);
        }
        return texts;
    }

    StashwickProcess app;
};

} // namespace

TEST_F(RobustnessTest, LongTextsAreRecordedWholeAndTheProgramAnswersAfterwards) {
    ASSERT_TRUE(app.Start());
    std::string oneLine(100 * 1024, 'j');
    std::string manyLines;
    for (int i = 0; manyLines.size() < (20u << 20); ++i)
        manyLines += "log line " + std::to_string(i) + " with some words in it\r\n";

    ASSERT_TRUE(CopyAndWaitForRecording(oneLine, 5000)) << "100 KB on one line";
    EXPECT_TRUE(Answers());
    ASSERT_TRUE(CopyAndWaitForRecording(manyLines, 10000)) << "20 MB of lines";
    EXPECT_TRUE(WaitUntil([&] { return Answers(); }, 2000));

    ASSERT_TRUE(app.ExitMe());
    auto saved = SavedTexts();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_TRUE(saved[0] == oneLine) << "the one-line text was cut";
    EXPECT_TRUE(saved[1] == manyLines) << "the long text was cut";
}

// The largest copies users make, well within the cap of either build but a
// large share of a 32-bit program's 2 GB of address space once converted,
// previewed and saved: a 32 MB text and a 4K screenshot (3840 x 2160 at 32
// bits, 32 MB) are recorded whole and saved, and the program answers
// throughout.
TEST_F(RobustnessTest, A32MegabyteTextAndA4KPictureAreRecordedWholeAndSaved) {
    ASSERT_TRUE(app.Start());
    std::string text;
    for (int i = 0; text.size() < (32u << 20) - 64; ++i)
        text += "line " + std::to_string(i) + " of a long log copied whole\r\n";
    const base::Bytes dib =
        testing_support::MakeDib({.width = 3840, .height = 2160, .bits = 32, .seed = 4});

    ASSERT_TRUE(CopyAndWaitForRecording(text, 60000)) << "32 MB of text";
    EXPECT_TRUE(WaitUntil([&] { return Answers(); }, 5000));
    const DWORD before = GetClipboardSequenceNumber();
    ASSERT_TRUE(PutOnClipboard(CF_DIB, dib.data(), dib.size()));
    const DWORD copied = GetClipboardSequenceNumber();
    ASSERT_NE(before, copied);
    ASSERT_TRUE(WaitUntil([&] { return GetClipboardSequenceNumber() != copied; }, 60000))
        << "the 4K picture was not recorded";
    EXPECT_TRUE(WaitUntil([&] { return Answers(); }, 5000));

    ASSERT_TRUE(app.ExitMe());
    auto saved = SavedTexts();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_TRUE(saved[0] == text) << "the text was cut";
    const base::Bytes bmp = base::BmpFileFromDib(dib);
    EXPECT_TRUE(saved[1] == std::string(bmp.begin(), bmp.end())) << "the picture changed";
}

TEST_F(RobustnessTest, MalformedContentRecordsNothingAndTheNextCopyIsRecorded) {
    ASSERT_TRUE(app.Start());
    auto drop = clips::BuildFileDropBlock({"C:\\a.txt"});
    drop[0] = 0xF0; // names far past the block
    drop[1] = 0xFF;
    auto open = clips::BuildFileDropBlock({"C:\\b.txt"});
    open.resize(open.size() - 2); // the name runs to the block's end
    BITMAPINFOHEADER shortDib{};
    shortDib.biSize = sizeof shortDib;
    shortDib.biWidth = 64;
    shortDib.biHeight = 4000; // far more rows than the block holds
    shortDib.biPlanes = 1;
    shortDib.biBitCount = 24;
    UINT rtf = RegisterClipboardFormatA("Rich Text Format");
    const char notRtf[] = "not rich text at all";

    ASSERT_TRUE(PutOnClipboard(CF_HDROP, drop.data(), drop.size()));
    app.CaughtUp();
    ASSERT_TRUE(PutOnClipboard(CF_HDROP, open.data(), open.size()));
    app.CaughtUp();
    ASSERT_TRUE(PutOnClipboard(CF_DIB, &shortDib, sizeof shortDib));
    app.CaughtUp();
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB)) << "the other program's copy stays";
    ASSERT_TRUE(PutOnClipboard(rtf, notRtf, sizeof notRtf));
    app.CaughtUp();
    EXPECT_TRUE(IsClipboardFormatAvailable(rtf)) << "the other program's copy stays";
    EXPECT_TRUE(Answers());

    ASSERT_TRUE(CopyAndWaitForRecording("an ordinary copy", 5000));
    ASSERT_TRUE(app.ExitMe());
    EXPECT_EQ(SavedTexts(), std::vector<std::string>{"an ordinary copy"});
}

TEST_F(RobustnessTest, AForgedChainMessageChangesNothing) {
    ASSERT_TRUE(app.Start());
    HWND main = app.MainWindow();
    DWORD_PTR result;
    SendMessageTimeoutA(main, WM_CHANGECBCHAIN, reinterpret_cast<WPARAM>(HWND_DESKTOP),
                        reinterpret_cast<LPARAM>(main), SMTO_ABORTIFHUNG, 2000, &result);
    ASSERT_TRUE(CopyAndWaitForRecording("after the forged message", 5000));
    EXPECT_TRUE(Answers());
    EXPECT_TRUE(app.IsRunning());
    ASSERT_TRUE(app.ExitMe());
    EXPECT_EQ(SavedTexts(), std::vector<std::string>{"after the forged message"});
}

TEST_F(RobustnessTest, CopiesInQuickSuccessionAreAllRecordedInOrder) {
    ASSERT_TRUE(app.Start());
    // The pace of the copies, 50 a second, is what is tried. Under an
    // emulator (the 32-bit Wine on a 64-bit machine) the program reads each
    // copy several times slower than on a machine of its own, and a copy
    // replaced before any viewer reads it is lost to every viewer, so the
    // pace there is a quarter.
    const DWORD pace = std::getenv("STASHWICK_EMULATED") ? 80 : 20;
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(SetClipboardText("copy " + std::to_string(i)));
        PumpMessages(pace);
    }
    app.CaughtUp();
    ASSERT_TRUE(app.ExitMe());
    std::vector<std::string> expected;
    for (int i = 175; i < 200; ++i)
        expected.push_back("copy " + std::to_string(i));
    EXPECT_EQ(SavedTexts(), expected);
}
