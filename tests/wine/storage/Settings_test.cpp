// The settings file through the real profile functions on C:\Hoardel, which
// each test makes for itself and takes away again, applied to a real main
// window.
#include <gtest/gtest.h>

#include <memory>

#include "StorageTestSupport.h"
#include "app/CommandIds.h"
#include "app/MainWindow.h"
#include "base/Screen.h"
#include "base/Settings.h"
#include "storage/ModIniSettings.h"

using storage::OptionBox;
using storage_test::HoardelFolder;

namespace {

// Works in two stages: until StartUp runs, Hwnd() and Settings() give the plain window and the
// test's own settings, afterwards those of the real main window. Tests that check only loading and
// saving skip StartUp; those that look at the menu, the pane buttons or the list need it.
class SettingsTest : public ::testing::Test {
  protected:
    // A known place away from the screen's corner, so that a test can tell an edge left alone
    // (100) from one moved to 0.
    void SetUp() override {
        SetWindowPos(Hwnd(), nullptr, 100, 100, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The main window once StartUp made it, a plain window before.
    HWND Hwnd() const { return main ? main->Hwnd() : window.hwnd(); }
    // The settings the file is read into: the main window's once StartUp
    // made it, the test's own before.
    base::Settings& Settings() { return main ? main->Settings() : settings; }
    RECT Rect() const {
        RECT r;
        GetWindowRect(Hwnd(), &r);
        return r;
    }
    // Start-up's order, load and then apply, on a real main window that
    // stands where the plain one stood, with the defaults.
    void StartUp() {
        // Taken before main is set: from then on Hwnd() gives the new window, and Rect() could no
        // longer read the plain window's place.
        RECT r = Rect();
        main = std::make_unique<app::MainWindow>();
        ASSERT_TRUE(main->Create());
        main->Settings() = base::Settings{};
        SetWindowPos(Hwnd(), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        // The load itself moves the window to the stored place; ApplySettings then carries the
        // loaded values on to the menu, the pane buttons and the list, so it has to come second.
        storage::LoadSettings(base::kSettingsPath, Settings(), Hwnd());
        main->ApplySettings();
    }
    bool RunOnStartChecked() const {
        return (GetMenuState(main->OptionsMenu(), app::ID_RunAtLogon, MF_BYCOMMAND) & MF_CHECKED) !=
               0;
    }

    testing_support::ProbeWindow window;
    base::Settings settings;
    // Null until StartUp; Hwnd() and Settings() choose by it, and RunOnStartChecked may be called
    // only after StartUp.
    std::unique_ptr<app::MainWindow> main;
};

std::string Options(const std::string& lines) {
    return "[Options]\r\n" + lines;
}

} // namespace

TEST_F(SettingsTest, WithoutAFileTheDefaultsHold) {
    HoardelFolder folder(/*create=*/false);
    StartUp();
    const base::Settings& s = Settings();
    EXPECT_EQ(s.ClipHotKey, "Q");
    EXPECT_TRUE(s.ClipCtrlKey);
    EXPECT_FALSE(s.ClipShiftKey || s.ClipAltKey || s.ClipWinKey);
    EXPECT_EQ(s.CapHotKey, "F9");
    EXPECT_FALSE(s.CapCtrlKey || s.CapShiftKey || s.CapAltKey || s.CapWinKey);
    EXPECT_TRUE(s.WySave);
    EXPECT_TRUE(s.ViewPane);
    EXPECT_TRUE(s.ShowWarnings);
    EXPECT_FALSE(s.WySound || s.IsOnTop || s.HoverOn || s.StartMinimized || s.PasteMinimized ||
                 s.RunOnStartUp);
    // With no position in the file the left edge stays at the 100 of SetUp. The width follows
    // ViewPane: 6000 twips with the pane on, which is 400 pixels at 96 DPI, and 2960 twips with it
    // off, as the next test shows.
    EXPECT_EQ(Rect().left, 100);
    EXPECT_EQ(Rect().right - Rect().left, base::TwipsX(6000));
    EXPECT_TRUE(main->PaneButtonShown(0));
    EXPECT_FALSE(main->PaneButtonShown(1));
    EXPECT_TRUE(main->OptionBoxTicked(OptionBox::Warnings));
    EXPECT_EQ(main->List().SelectMode(), 0);
    EXPECT_EQ(RunOnStartChecked(), false);

    // The program never makes the folder: a save without it writes nothing.
    storage::SaveSettings(base::kSettingsPath, Settings(), Hwnd());
    EXPECT_FALSE(storage_test::PathExists("C:\\Hoardel"));
}

TEST_F(SettingsTest, ValuesFromTheFileReachTheVariablesAndTheWindow) {
    HoardelFolder folder;
    // The Booleans are spelled in several ways: true, TRUE and True all count as set, and so do 1
    // and -1, while 0 is off.
    folder.WriteIni(Options("CapHotKey=F11\r\nCapAltKey=true\r\nClipHotKey=\r\n"
                            "ClipShiftKey=-1\r\nViewPane=0\r\nIsOnTop=1\r\nHoverOn=TRUE\r\n"
                            "WySound=True\r\nTopForm=1200\r\nLeftForm=abc\r\n"
                            "RunOnStartUp=True\r\nKeepFormatting=True\r\n"));
    StartUp();
    const base::Settings& s = Settings();
    EXPECT_EQ(s.CapHotKey, "F11");
    EXPECT_TRUE(s.CapAltKey);
    EXPECT_EQ(s.ClipHotKey, "Q"); // an empty value counts as absent
    EXPECT_TRUE(s.ClipShiftKey);
    EXPECT_FALSE(s.ViewPane);
    EXPECT_TRUE(s.IsOnTop);
    EXPECT_TRUE(s.HoverOn);
    EXPECT_TRUE(s.RunOnStartUp);
    EXPECT_TRUE(s.KeepFormatting);
    EXPECT_TRUE(GetMenuState(main->OptionsMenu(), app::ID_KeepFormatting, MF_BYCOMMAND) &
                MF_CHECKED);
    // Sound is off after every start, whatever the file holds.
    EXPECT_FALSE(s.WySound);

    EXPECT_EQ(Rect().top, base::TwipsY(1200));
    EXPECT_EQ(Rect().left, 0); // no number: the edge goes to 0
    EXPECT_EQ(Rect().right - Rect().left, base::TwipsX(2960));
    EXPECT_FALSE(main->PaneButtonShown(0));
    EXPECT_TRUE(main->PaneButtonShown(1));
    EXPECT_TRUE(GetWindowLongPtrA(Hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_TRUE(main->List().HoverSelection());
    EXPECT_EQ(RunOnStartChecked(), true);

    // The save writes its own spelling and the state in force, not the file's earlier text:
    // IsOnTop=1 comes back as True, WySound=True as False because the load turned it off, and
    // LeftForm=abc as 0, the place where the window now stands.
    storage::SaveSettings(base::kSettingsPath, Settings(), Hwnd());
    std::string ini = folder.ReadIni();
    EXPECT_NE(ini.find("IsOnTop=True"), std::string::npos);
    EXPECT_NE(ini.find("WySound=False"), std::string::npos);
    EXPECT_NE(ini.find("TopForm=1200"), std::string::npos);
    EXPECT_NE(ini.find("LeftForm=0"), std::string::npos);
}

TEST_F(SettingsTest, AnUnreadableBooleanStopsLoadingThere) {
    HoardelFolder folder;
    // Every value but ShowWarnings differs from its default or from the window's place, so each
    // check shows whether its key was taken: those before the unreadable one are, those after it
    // are not.
    folder.WriteIni(Options("ClipHotKey=W\r\nWySave=False\r\nHoverOn=1\r\n"
                            "ShowWarnings=maybe\r\nStartMinimized=True\r\nPasteMinimized=True\r\n"
                            "TopForm=3000\r\nLeftForm=3000\r\nRunOnStartUp=True\r\n"));
    storage::LoadSettings(base::kSettingsPath, Settings(), Hwnd());
    const base::Settings& s = Settings();
    EXPECT_EQ(s.ClipHotKey, "W");
    EXPECT_FALSE(s.WySave);
    EXPECT_TRUE(s.HoverOn);
    EXPECT_TRUE(s.ShowWarnings);
    EXPECT_FALSE(s.StartMinimized);
    EXPECT_FALSE(s.PasteMinimized);
    EXPECT_FALSE(s.RunOnStartUp);
    // 3000 twips would be 200 pixels at 96 DPI; the load stopped first and left the window where
    // SetUp put it.
    EXPECT_EQ(Rect().top, 100);
    EXPECT_EQ(Rect().left, 100);
}

TEST_F(SettingsTest, ALongValueKeeps254Characters) {
    HoardelFolder folder;
    std::string value(300, 'k');
    folder.WriteIni(Options("CapHotKey=" + value + "\r\n"));
    storage::LoadSettings(base::kSettingsPath, Settings(), Hwnd());
    EXPECT_EQ(Settings().CapHotKey, value.substr(0, 254));
}

TEST_F(SettingsTest, TheClipSizeCapIsReadWhateverTheOtherKeysHold) {
    const int byDefault = base::Settings{}.MaxClipMB;
    EXPECT_EQ(byDefault, sizeof(void*) > 4 ? 256 : 64);
    struct Case {
        const char* options;
        int expected;
    } cases[] = {
        {"MaxClipMB=512\r\n", 512},
        // A Boolean the load stops at does not stop this key.
        {"CapCtrlKey=maybe\r\nMaxClipMB=32\r\n", 32},
        {"MaxClipMB=0\r\n", byDefault},
        {"MaxClipMB=-5\r\n", byDefault},
        {"MaxClipMB=lots\r\n", byDefault},
    };
    for (const Case& c : cases) {
        HoardelFolder folder;
        folder.WriteIni(Options(c.options));
        // The fixture's settings outlive each round, so without the reset the 32 of the second
        // case could still stand when the third expects the default.
        Settings() = base::Settings{};
        storage::LoadSettings(base::kSettingsPath, Settings(), Hwnd());
        EXPECT_EQ(Settings().MaxClipMB, c.expected) << c.options;
    }
}

// Compares the whole file, so a changed key name, order, Boolean spelling or line end fails the
// test. MaxClipMB is not among the 22 keys: a load reads it, a save does not write it.
TEST_F(SettingsTest, ASaveWritesAll22KeysInOrder) {
    HoardelFolder folder;
    // Left and top differ, so a mix-up of the two axes would show. At 96 DPI they are 40 and 80
    // pixels, which convert back to 600 and 1200 twips exactly.
    SetWindowPos(Hwnd(), nullptr, base::TwipsX(600), base::TwipsY(1200), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    storage::SaveSettings(base::kSettingsPath, Settings(), Hwnd());
    EXPECT_EQ(folder.ReadIni(), "[Options]\r\n"
                                "CapHotKey=F9\r\n"
                                "CapCtrlKey=False\r\n"
                                "CapShiftKey=False\r\n"
                                "CapAltKey=False\r\n"
                                "CapWinKey=False\r\n"
                                "ClipHotKey=Q\r\n"
                                "ClipCtrlKey=True\r\n"
                                "ClipShiftKey=False\r\n"
                                "ClipAltKey=False\r\n"
                                "ClipWinKey=False\r\n"
                                "WySound=False\r\n"
                                "WySave=True\r\n"
                                "ViewPane=True\r\n"
                                "IsOnTop=False\r\n"
                                "HoverOn=False\r\n"
                                "ShowWarnings=True\r\n"
                                "StartMinimized=False\r\n"
                                "PasteMinimized=False\r\n"
                                "TopForm=1200\r\n"
                                "LeftForm=600\r\n"
                                "RunOnStartUp=False\r\n"
                                "KeepFormatting=False\r\n");
    // A save also stores the window's place in the settings it is given, so they agree with the
    // file.
    EXPECT_EQ(Settings().TopForm, 1200);

    // What was saved comes back at the next start.
    Settings() = base::Settings{};
    SetWindowPos(Hwnd(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    storage::LoadSettings(base::kSettingsPath, Settings(), Hwnd());
    EXPECT_EQ(Rect().top, base::TwipsY(1200));
    EXPECT_EQ(Rect().left, base::TwipsX(600));
}

TEST_F(SettingsTest, AMinimisedWindowSavesWhereItWillBeRestored) {
    HoardelFolder folder;
    ShowWindow(Hwnd(), SW_SHOWMINNOACTIVE);
    // Without this check the test would also pass on a window that never became an icon.
    ASSERT_TRUE(IsIconic(Hwnd()));
    storage::SaveSettings(base::kSettingsPath, Settings(), Hwnd());
    ShowWindow(Hwnd(), SW_HIDE);
    // Not the icon's place far off the screen, from which the window would
    // never come back into view.
    EXPECT_GT(Settings().TopForm, 0);
    EXPECT_GT(Settings().LeftForm, 0);
    // LeftForm is in twips, so the screen's width is converted before comparing: at 96 DPI, 1024
    // pixels become 15360, and the 100 of SetUp becomes 1500.
    EXPECT_LT(Settings().LeftForm,
              base::PixelsToTwips(GetSystemMetrics(SM_CXSCREEN), base::ScreenDpiX()));
}
