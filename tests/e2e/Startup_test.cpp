// Starts the real Stashwick.exe and acts on it from this process.
#include <gtest/gtest.h>

#include "e2e/StashwickProcess.h"

using e2e::StashwickProcess;

TEST(Startup, SecondStartEndsAtOnceLeavingOneWindow) {
    e2e::ResetUserFiles();
    StashwickProcess first;
    ASSERT_TRUE(first.Start());
    StashwickProcess second;
    // StartRaw, because Start would wait for a main window owned by the second process.
    ASSERT_TRUE(second.StartRaw());
    EXPECT_TRUE(second.WaitForExit(10000)) << "the second instance kept running";
    EXPECT_EQ(e2e::CountMainWindows(), 1);
    EXPECT_TRUE(IsIconic(first.MainWindow())) << "the main window opens minimised";
    EXPECT_TRUE(first.ExitMe());
}

TEST(Startup, FrameCloseHidesAndExitMeEnds) {
    e2e::ResetUserFiles();
    StashwickProcess app;
    ASSERT_TRUE(app.Start());
    HWND main = app.MainWindow();
    // Restored first, since the window opens minimised and the close should meet an open one.
    ShowWindow(main, SW_RESTORE);
    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_TRUE(e2e::WaitUntil([&] { return !IsWindowVisible(main); }));
    EXPECT_TRUE(app.IsRunning());
    EXPECT_TRUE(app.ExitMe());
    // The handle was taken before the exit, so it can still be compared with the clipboard viewer
    // left behind.
    EXPECT_NE(GetClipboardViewer(), main);
}
