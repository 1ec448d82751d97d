// `Stashwick.exe /exit`, as an installer runs it: the running program saves
// its list and ends as at a log-off, whatever it was showing; every other
// argument changes nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/CommandIds.h"
#include "e2e/UserFixture.h"

using namespace e2e;

namespace {

std::string Command(const char* arguments) {
    return "\"" + StashwickPath() + "\" " + arguments;
}

struct OpenWindow {
    unsigned command;    // sent to the main window
    const char* caption; // of the window it opens
};

} // namespace

class ExitSwitchTest : public UserTest, public ::testing::WithParamInterface<OpenWindow> {};

// With ShowWarnings on, Exit Me would ask first; /exit never asks, and
// closes whatever box is open.
TEST_P(ExitSwitchTest, SavesTheListAndEndsWhateverIsOpen) {
    WriteSettings({{"ShowWarnings", "True"}});
    ASSERT_TRUE(app.Start());
    Copy("kept through /exit");
    PostMessageA(app.MainWindow(), WM_COMMAND, GetParam().command, 0);
    ASSERT_TRUE(WaitUntil([&] { return app.FindOwnWindow(GetParam().caption) != nullptr; }))
        << GetParam().caption << " did not open";

    const ULONGLONG start = GetTickCount64();
    EXPECT_EQ(RunToEnd(Command("/exit"), 15000), 0u);
    EXPECT_TRUE(app.WaitForExit(1000));
    EXPECT_LT(GetTickCount64() - start, 5000u);

    EXPECT_EQ(ReadFile("C:\\Clips\\my_clips.clp"), "C:\\Clips\\my_clipsTXT0.TXT\r\n");
    EXPECT_EQ(ReadFile("C:\\Clips\\my_clipsTXT0.TXT"), "kept through /exit\r\n");
}

INSTANTIATE_TEST_SUITE_P(Boxes, ExitSwitchTest,
                         ::testing::Values(OpenWindow{app::ID_About, "About..."},
                                           OpenWindow{app::ID_ExitProgram, "Shutdown?"}));

TEST_F(UserTest, OnlyTheExitSwitchEndsTheProgram) {
    ASSERT_TRUE(app.Start());
    for (const char* ignored : {"/exitnow", "-exit", "exit", "/quit /exit", ""}) {
        // A second start, which ends at once because the program runs.
        EXPECT_EQ(RunToEnd(Command(ignored), 10000), 0u) << ignored;
        EXPECT_TRUE(app.IsRunning()) << ignored;
    }
    EXPECT_EQ(CountMainWindows(), 1);
    EXPECT_EQ(RunToEnd(Command("/EXIT"), 15000), 0u);
    EXPECT_TRUE(app.WaitForExit(5000));
}

TEST(ExitSwitch, WithNothingRunningStartsNothing) {
    EXPECT_EQ(RunToEnd(Command("/exit"), 5000), 0u);
    EXPECT_EQ(CountMainWindows(), 0);
}
