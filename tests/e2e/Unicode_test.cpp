// Text in any alphabet through the real program, copied from this process as
// a user's other programs copy it: what the clipboard holds afterwards, the
// clip files a restart reads, and what the Edit menu puts back.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "base/Handles.h"
#include "e2e/StashwickProcess.h"
#include "wine/support/WineTestSupport.h"

using namespace e2e;
using testing_support::CopyText;
using testing_support::GetClipboardText;
using testing_support::GetClipboardUnicode;
using testing_support::LossyAnsi;
using testing_support::PumpMessages;
using testing_support::TextOffer;
using testing_support::TextSamples;

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class UnicodeUserTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetUserFiles(); }
    void TearDown() override {
        if (app.IsRunning())
            app.ExitMe();
        ResetUserFiles();
    }

    // Copies and waits until the program has put its own copy back.
    void Copy(const std::string& text, TextOffer offer) {
        ASSERT_TRUE(CopyText(text, offer));
        DWORD copied = GetClipboardSequenceNumber();
        WaitUntil([&] { return GetClipboardSequenceNumber() != copied; }, 3000);
        PumpMessages(200);
    }

    // Ctrl+Q, then the toolbar's Edit menu's first entry, "Paste Selected
    // Clip to Clipboard", for the first clip.
    void PasteFirstClipBack(StashwickProcess& program) {
        PressKeys({VK_CONTROL, 'Q'});
        ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(program.MainWindow()) != 0; }));
        PumpMessages(200);
        HWND button = nullptr;
        for (HWND child = GetWindow(program.MainWindow(), GW_CHILD); child;
             child = GetWindow(child, GW_HWNDNEXT)) {
            char text[32] = {};
            GetWindowTextA(child, text, sizeof text);
            if (std::string(text) == "Edit")
                button = child;
        }
        ASSERT_TRUE(button);
        RECT r;
        GetWindowRect(button, &r);
        ClickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        ASSERT_TRUE(WaitUntil([] { return FindWindowA("#32768", nullptr) != nullptr; }));
        PressKeys({VK_DOWN});
        PressKeys({VK_RETURN});
    }

    StashwickProcess app;
};

} // namespace

TEST_F(UnicodeUserTest, EveryAlphabetSurvivesCopyRestartAndPasteBack) {
    {
        base::ClipboardGuard clip(nullptr, 50);
        EmptyClipboard();
    }
    ASSERT_TRUE(app.Start());
    // Last first, so that a mix of alphabets is the first clip.
    std::vector<testing_support::TextSample> samples(TextSamples().rbegin(), TextSamples().rend());
    for (const auto& s : samples) {
        Copy(s.text, TextOffer::UnicodeOnly);
        EXPECT_EQ(GetClipboardUnicode(), s.text) << s.name << ": the user's copy was changed";
    }
    // An older program's ANSI copy stays as it was, for it and for others.
    const std::string western = TextSamples()[1].text;
    Copy(western, TextOffer::AnsiOnly);
    EXPECT_EQ(GetClipboardText(), LossyAnsi(western));
    EXPECT_EQ(GetClipboardUnicode(), western);

    ASSERT_TRUE(app.ExitMe());
    for (size_t i = 0; i < samples.size(); ++i) {
        std::string file = ReadFile("C:\\Clips\\my_clipsTXT" + std::to_string(i) + ".TXT");
        EXPECT_EQ(file, (samples[i].ansiHolds ? LossyAnsi(samples[i].text)
                                              : "\xEF\xBB\xBF" + samples[i].text) +
                            "\r\n")
            << samples[i].name;
    }

    StashwickProcess again;
    ASSERT_TRUE(again.Start());
    PasteFirstClipBack(again);
    EXPECT_TRUE(WaitUntil([&] { return GetClipboardUnicode() == samples[0].text; }))
        << GetClipboardUnicode();
    EXPECT_TRUE(again.ExitMe());
}
