// The main window in the clipboard-viewer chain, against Wine's real
// clipboard. The window lives in this process; other programs' copies are
// made from here, which the system treats the same way.
#include <gtest/gtest.h>

#include "app/MainWindow.h"
#include "wine/support/WineTestSupport.h"

using testing_support::NothingWaiting;
using testing_support::ProbeWindow;
using testing_support::PumpMessages;
using testing_support::SetClipboardText;
using testing_support::WaitFor;

namespace {

class MonitorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing_support::ResetUserFiles();
        // A viewer before ours: it joins first, so it follows ours in the chain.
        second.nextViewer = SetClipboardViewer(second.hwnd());
        ASSERT_TRUE(SetClipboardText("present at start"));
        WaitFor(NothingWaiting);
        second.drawClipboardCount = 0;
        main = std::make_unique<app::MainWindow>();
        ASSERT_TRUE(main->Create());
        WaitFor(NothingWaiting);
    }
    void TearDown() override {
        main.reset();
        ChangeClipboardChain(second.hwnd(), second.nextViewer);
        WaitFor(NothingWaiting);
        testing_support::ResetUserFiles();
    }

    ProbeWindow second;
    std::unique_ptr<app::MainWindow> main;
};

} // namespace

TEST_F(MonitorTest, ContentPresentAtStartIsNotRecordedButTheNextCopyIs) {
    EXPECT_EQ(main->Store().Count(), 0);
    EXPECT_TRUE(main->Monitor().Joined());
    EXPECT_EQ(main->Monitor().NextViewer(), second.hwnd());
    second.drawClipboardCount = 0;

    ASSERT_TRUE(SetClipboardText("first copy"));
    WaitFor(NothingWaiting);
    EXPECT_EQ(main->Store().Count(), 1);
    // The copy and the program's own re-publication both reach it.
    EXPECT_GE(second.drawClipboardCount, 1);
    EXPECT_EQ(GetClipboardViewer(), main->Hwnd()) << "back at the head of the chain";
    EXPECT_EQ(main->Monitor().NextViewer(), second.hwnd());
}

TEST_F(MonitorTest, RecordingOffRecordsNothingAndStillForwards) {
    main->SetRecording(false);
    second.drawClipboardCount = 0;
    EXPECT_FALSE(main->Monitor().Recording());
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(SetClipboardText("copy " + std::to_string(i)));
    WaitFor(NothingWaiting);
    EXPECT_EQ(main->Store().Count(), 0);
    EXPECT_EQ(second.drawClipboardCount, 3);

    main->SetRecording(true);
    ASSERT_TRUE(SetClipboardText("again"));
    WaitFor(NothingWaiting);
    EXPECT_EQ(main->Store().Count(), 1);
}

TEST_F(MonitorTest, ACopyDuringTheProgramsOwnWorkIsRecordedWhenItEnds) {
    second.drawClipboardCount = 0;
    {
        auto work = main->Monitor().Suppress();
        ASSERT_TRUE(SetClipboardText("replaced while the program works"));
        WaitFor(NothingWaiting);
        {
            // Raised twice, as a paste-back inside another write raises it:
            // the inner one's end leaves the outer one up.
            auto inner = main->Monitor().Suppress();
        }
        ASSERT_TRUE(SetClipboardText("there when the work ends"));
        WaitFor(NothingWaiting);
        EXPECT_EQ(main->Store().Count(), 0) << "recorded while the work runs";
    }
    // Only the copy still on the clipboard can be read.
    ASSERT_TRUE(WaitFor([&] { return main->Store().Count() == 1; }));
    EXPECT_EQ(main->Store().Text(0), "there when the work ends");
    EXPECT_GE(second.drawClipboardCount, 2);
}

TEST_F(MonitorTest, ACopyWhileABoxPausesRecordingStaysUnrecordedWhateverTheWork) {
    // The pause and the program's own work are counted apart: the end of
    // the work does not record what the box's pause let pass.
    main->Monitor().PauseRecording();
    {
        auto work = main->Monitor().Suppress();
        ASSERT_TRUE(SetClipboardText("while the About box is open"));
        WaitFor(NothingWaiting);
    }
    WaitFor(NothingWaiting);
    PumpMessages(200); // the end of the work tries again from a timer
    main->Monitor().ResumeRecording();
    PumpMessages(200);
    EXPECT_EQ(main->Store().Count(), 0);
    EXPECT_TRUE(main->Monitor().MayRecord());
}

TEST_F(MonitorTest, ChainRepairWhenTheNextViewerLeaves) {
    // second -> third: leaving takes `second` out, ours must skip to third.
    ProbeWindow third;
    HWND after = reinterpret_cast<HWND>(0x1234);
    second.nextViewer = after;
    SendMessageA(main->Hwnd(), WM_CHANGECBCHAIN, reinterpret_cast<WPARAM>(second.hwnd()),
                 reinterpret_cast<LPARAM>(third.hwnd()));
    EXPECT_EQ(main->Monitor().NextViewer(), third.hwnd());
    EXPECT_EQ(second.changeChainCount, 0);
    EXPECT_EQ(third.changeChainCount, 0);
    // Back as it was: third leaves, second follows us again.
    SendMessageA(main->Hwnd(), WM_CHANGECBCHAIN, reinterpret_cast<WPARAM>(third.hwnd()),
                 reinterpret_cast<LPARAM>(second.hwnd()));
    EXPECT_EQ(main->Monitor().NextViewer(), second.hwnd());
    second.nextViewer = nullptr;
}

TEST_F(MonitorTest, ChainChangeOfAnotherViewerIsPassedOnUnchanged) {
    HWND leaving = reinterpret_cast<HWND>(0x4321), afterIt = reinterpret_cast<HWND>(0x5678);
    second.nextViewer = nullptr; // keep the fake handles from travelling further
    SendMessageA(main->Hwnd(), WM_CHANGECBCHAIN, reinterpret_cast<WPARAM>(leaving),
                 reinterpret_cast<LPARAM>(afterIt));
    EXPECT_EQ(main->Monitor().NextViewer(), second.hwnd());
    EXPECT_EQ(second.changeChainCount, 1);
    EXPECT_EQ(second.lastChangeWParam, reinterpret_cast<WPARAM>(leaving));
    EXPECT_EQ(second.lastChangeLParam, reinterpret_cast<LPARAM>(afterIt));
}

TEST_F(MonitorTest, AForgedChainChangeNamingOurWindowChangesNothing) {
    HWND ours = main->Hwnd();
    // As the next viewer leaving, and as another viewer leaving.
    for (HWND leaving : {second.hwnd(), reinterpret_cast<HWND>(0x4321)}) {
        second.changeChainCount = 0;
        SendMessageA(ours, WM_CHANGECBCHAIN, reinterpret_cast<WPARAM>(leaving),
                     reinterpret_cast<LPARAM>(ours));
        EXPECT_EQ(main->Monitor().NextViewer(), second.hwnd());
        EXPECT_EQ(second.changeChainCount, 0);
    }
    second.drawClipboardCount = 0;
    ASSERT_TRUE(SetClipboardText("after the forgery"));
    WaitFor(NothingWaiting);
    EXPECT_EQ(main->Store().Count(), 1);
    EXPECT_GE(second.drawClipboardCount, 1);
    EXPECT_EQ(main->Monitor().NextViewer(), second.hwnd());
}

TEST_F(MonitorTest, ClosingFromTheFrameHidesAndExitMeEndsTheProgram) {
    ShowWindow(main->Hwnd(), SW_SHOWNORMAL);
    SendMessageA(main->Hwnd(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(main->Hwnd()));
    EXPECT_FALSE(IsWindowVisible(main->Hwnd()));

    HWND hwnd = main->Hwnd();
    main->Settings().ShowWarnings = false;
    main->ExitProgram();
    EXPECT_FALSE(IsWindow(hwnd));
    // Out of the chain: the first viewer is `second` again.
    EXPECT_EQ(GetClipboardViewer(), second.hwnd());
}

TEST_F(MonitorTest, CloseCommandIsRemovedFromTheSystemMenu) {
    HMENU menu = GetSystemMenu(main->Hwnd(), FALSE);
    EXPECT_EQ(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND), static_cast<UINT>(-1));
    // No separator is left dangling at the end or above where Close stood.
    int n = GetMenuItemCount(menu);
    ASSERT_GT(n, 0);
    EXPECT_FALSE(GetMenuState(menu, n - 1, MF_BYPOSITION) & MF_SEPARATOR);
}

TEST_F(MonitorTest, ACopyShowsInTheListAndThePreview) {
    EXPECT_TRUE(main->EmptyNoticeVisible() || !IsWindowVisible(main->Hwnd()));
    ShowWindow(main->Hwnd(), SW_SHOWNORMAL);
    for (const char* text : {"one", "www.two.example", "three"}) {
        ASSERT_TRUE(SetClipboardText(text));
        WaitFor(NothingWaiting);
    }
    EXPECT_EQ(main->List().ListCount(), 3);
    EXPECT_EQ(main->List().ListIndex(), 2);
    EXPECT_EQ(main->List().ItemText(1), "www.two.example");
    EXPECT_EQ(main->Preview().LabelText(), "Text Clip - Item 3 of 3");
    EXPECT_FALSE(main->EmptyNoticeVisible());

    main->List().SetListIndex(1);
    PumpMessages(0);
    EXPECT_EQ(main->Preview().LabelText(), "Web Address - Item 2 of 3");
    EXPECT_EQ(main->Preview().ShownText(), "www.two.example");

    // Hidden, the pane keeps what it showed.
    ShowWindow(main->Hwnd(), SW_HIDE);
    main->List().SetListIndex(0);
    EXPECT_EQ(main->Preview().LabelText(), "Web Address - Item 2 of 3");
}

TEST_F(MonitorTest, RemovingClipsKeepsOrderAndSelectsTheLast) {
    ShowWindow(main->Hwnd(), SW_SHOWNORMAL);
    main->Settings().ShowWarnings = false;
    for (const char* text : {"a", "b", "c", "d", "e"}) {
        ASSERT_TRUE(SetClipboardText(text));
        WaitFor(NothingWaiting);
    }
    main->List().SetListIndex(2);
    main->RemoveSelectedClip();
    PumpMessages(0);
    ASSERT_EQ(main->List().ListCount(), 4);
    EXPECT_EQ(main->List().ItemText(2), "d");
    EXPECT_EQ(main->List().ListIndex(), 3);
    EXPECT_EQ(main->Preview().LabelText(), "Text Clip - Item 4 of 4");

    for (int i = 0; i < 4; ++i) {
        main->List().SetListIndex(0);
        main->DeleteClip();
    }
    EXPECT_EQ(main->List().ListCount(), 0);
    EXPECT_TRUE(main->EmptyNoticeVisible());
    EXPECT_EQ(main->Preview().LabelText(), "Nothing on Clipboard");
    EXPECT_FALSE(main->Preview().TextVisible());
    // Nothing selected: nothing happens.
    main->DeleteClip();
    EXPECT_FALSE(main->Monitor().Suppressed());
}
