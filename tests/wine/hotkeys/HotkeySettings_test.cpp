// The two program hotkeys on a stand-in main window: the settings applied to
// them, what each does when pressed, and the hotkey dialog.
#include <gtest/gtest.h>

#include <memory>

#include "HotkeyTestSupport.h"
#include "base/Screen.h"
#include "base/Settings.h"
#include "clips/ClipboardMonitor.h"
#include "hotkeys/HotkeyActions.h"
#include "hotkeys/HotkeySet.h"
#include "hotkeys/HotkeyDialog.h"
#include "wine/support/WineTestSupport.h"

using hotkey_tests::CombinationIsFree;
using hotkey_tests::NothingWaiting;
using hotkey_tests::PlainWindow;
using hotkey_tests::PressKeys;
using hotkeys::HotkeyDialog;
using testing_support::WaitFor;

namespace {

// Each test gets its own main window, default settings and hotkey set, with counters in place of
// the program's real actions. The set and the dialog are built on the same settings object, so a
// test changes a setting here and then applies it through SetHotKey or the dialog.
class HotkeySettingsTest : public ::testing::Test {
  protected:
    // Create ties the two hotkeys to the window and their handlers; SetHotKey then applies the
    // settings. A failed Create ends the test here, before a key is typed.
    void SetUp() override {
        ASSERT_TRUE(hotkeys.Create(
            main.hwnd(), [this] { ++clipListPresses; }, [this] { ++capturePresses; }));
        hotkeys.SetHotKey();
    }
    // The dialog goes first because it was built on the hotkey set and the settings. The window is
    // then destroyed while the hotkey set still exists, and that alone has to empty the control
    // registry, which would otherwise carry entries into the next test.
    void TearDown() override {
        dialog.reset();
        main.Destroy();
        EXPECT_EQ(hotkeys::HotkeyControls(), nullptr);
    }

    // Opens the dialog without waiting for it, as the user sees it.
    HWND OpenDialog() {
        // The new dialog is built before the assignment destroys the previous one, so a test may
        // open it again after closing it. Item, Tick, Click and Text look controls up in the
        // dialog opened last.
        dialog = std::make_unique<HotkeyDialog>(hotkeys, settings, [this] { ++saves; });
        EXPECT_TRUE(dialog->Show(main.hwnd()));
        return dialog->Hwnd();
    }
    HWND Item(int id) const { return GetDlgItem(dialog->Hwnd(), id); }
    void Tick(int id, bool on) {
        SendMessageA(Item(id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    // BM_CLICK is handled before SendMessageA returns, so a test can check the outcome of a button
    // on the next line without waiting.
    void Click(int id) { SendMessageA(Item(id), BM_CLICK, 0, 0); }
    std::string Text(int id) const {
        char buffer[64] = {};
        GetWindowTextA(Item(id), buffer, sizeof buffer);
        return buffer;
    }

    PlainWindow main{"main"};
    base::Settings settings; // the main window's, as the start-up defaults
    hotkeys::HotkeySet hotkeys{settings};
    std::unique_ptr<HotkeyDialog> dialog;
    int clipListPresses = 0;
    int capturePresses = 0;
    int saves = 0;
};

RECT ClientRectIn(HWND parent, HWND child) {
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

} // namespace

TEST_F(HotkeySettingsTest, DefaultsAreControlQAndF9AndWorkSystemWide) {
    auto& clip = hotkeys.ClipListHotkey();
    auto& cap = hotkeys.CaptureHotkey();
    EXPECT_EQ(clip.VKey(), 'Q');
    EXPECT_TRUE(clip.CtrlKey());
    EXPECT_FALSE(clip.WinKey() || clip.AltKey() || clip.ShiftKey());
    EXPECT_EQ(cap.VKey(), VK_F9);
    EXPECT_FALSE(cap.CtrlKey() || cap.WinKey() || cap.AltKey() || cap.ShiftKey());
    EXPECT_NE(clip.hKey(), 0);
    EXPECT_NE(cap.hKey(), 0);

    PressKeys({VK_CONTROL}, 'Q');
    EXPECT_TRUE(WaitFor([&] { return clipListPresses == 1; }));
    PressKeys({}, VK_F9);
    EXPECT_TRUE(WaitFor([&] { return capturePresses == 1; }));
    // Empties the queue before counting again, so that a press delivered twice, or to the other
    // hotkey as well, would show up as a count above 1.
    WaitFor(NothingWaiting);
    EXPECT_EQ(clipListPresses, 1);
    EXPECT_EQ(capturePresses, 1);
}

TEST_F(HotkeySettingsTest, EachKeyNameBecomesItsOwnHotkeysCode) {
    settings.CapHotKey = "q"; // its own code: the F2 key
    settings.ClipHotKey = "Home";
    // A one-character name gives its character code: 'q' is 0x71, which is VK_F2, while 'Q' is
    // 0x51, the Q key. "Home" gives no code and leaves 0, as does "F13" below, one past the
    // accepted "F12".
    hotkeys.SetHotKey();
    EXPECT_EQ(hotkeys.CaptureHotkey().VKey(), VK_F2);
    EXPECT_EQ(hotkeys.ClipListHotkey().VKey(), 0);
    settings.ClipHotKey = "F12";
    settings.CapHotKey = "F13";
    hotkeys.SetHotKey();
    EXPECT_EQ(hotkeys.ClipListHotkey().VKey(), VK_F12);
    EXPECT_EQ(hotkeys.CaptureHotkey().VKey(), 0);
}

TEST_F(HotkeySettingsTest, ClipListHotkeyRecordsTheTargetAndBringsUpTheMainWindow) {
    // A program's window with a child control, in front of everything.
    PlainWindow program("Program Frame");
    HWND edit = CreateWindowExA(0, "EDIT", "child text", WS_CHILD | WS_VISIBLE, 20, 20, 200, 60,
                                program.hwnd(), nullptr, GetModuleHandleA(nullptr), nullptr);
    SetWindowPos(program.hwnd(), HWND_TOPMOST, 600, 400, 300, 200, SWP_SHOWWINDOW);
    ShowWindow(main.hwnd(), SW_SHOWMINIMIZED);
    WaitFor(NothingWaiting);
    POINT inEdit{40, 40};
    ClientToScreen(edit, &inEdit);
    ASSERT_TRUE(SetCursorPos(inEdit.x, inEdit.y));
    WaitFor([&] { return WindowFromPoint(inEdit) == edit && NothingWaiting(); });

    bool shownWhenSelecting = false;
    int selections = 0;
    clips::PasteTarget target;
    // Replaces the counting handler from SetUp. The cursor of the last target is handed in and the
    // whole result is stored over the old target, which lets the second press show whether the
    // first one's parent remains.
    hotkeys.ClipListHotkey().HotkeyPressed = [&] {
        target = hotkeys::ClipListHotkeyAction(main.hwnd(), target.cursor, [&] {
            ++selections;
            // A minimized window still counts as visible to IsWindowVisible, so IsIconic is needed
            // to tell that it was restored. Both are read inside the callback, as the window has
            // to be up before the selection runs.
            shownWhenSelecting = IsWindowVisible(main.hwnd()) && !IsIconic(main.hwnd());
        });
    };
    PressKeys({VK_CONTROL}, 'Q');
    ASSERT_TRUE(WaitFor([&] { return selections == 1; }));

    EXPECT_EQ(target.cursor.x, inEdit.x);
    EXPECT_EQ(target.cursor.y, inEdit.y);
    EXPECT_EQ(target.window, edit);
    EXPECT_EQ(target.parent, program.hwnd());
    EXPECT_TRUE(shownWhenSelecting);
    EXPECT_EQ(GetForegroundWindow(), main.hwnd());
    EXPECT_EQ(GetFocus(), main.hwnd());

    // Over a top-level window, which has no parent: the parent of the
    // earlier press is forgotten.
    PlainWindow lonely("lonely");
    // Same place and size as the program's window, so the cursor, which has not moved, is now over
    // this one.
    SetWindowPos(lonely.hwnd(), HWND_TOPMOST, 600, 400, 300, 200, SWP_SHOWWINDOW);
    ShowWindow(main.hwnd(), SW_HIDE);
    WaitFor([&] { return WindowFromPoint(inEdit) == lonely.hwnd() && NothingWaiting(); });
    PressKeys({VK_CONTROL}, 'Q');
    ASSERT_TRUE(WaitFor([&] { return selections == 2; }));
    EXPECT_EQ(target.window, lonely.hwnd());
    EXPECT_EQ(target.parent, nullptr);
    EXPECT_TRUE(IsWindowVisible(main.hwnd()));
}

TEST_F(HotkeySettingsTest, CaptureHotkeyHidesTheMainWindowPausesAndOpensTheOverlay) {
    // The overlay is told to show the main window afterwards in both rounds, even when the window
    // was hidden before the press.
    for (bool visibleBefore : {true, false}) {
        SCOPED_TRACE(visibleBefore);
        ShowWindow(main.hwnd(), visibleBefore ? SW_SHOW : SW_HIDE);
        bool showMainAfter = false;
        PlainWindow waiting("waiting");
        int overlays = 0;
        bool hiddenAtOverlay = false, messagesRan = false;
        ULONGLONG pressedAt = 0, openedAt = 0;
        hotkeys.CaptureHotkey().HotkeyPressed = [&] {
            pressedAt = GetTickCount64();
            // A marker message: it sits in the queue when the action starts, so finding it counted
            // when the overlay opens shows that the pause keeps dispatching messages and does not
            // simply block the thread.
            PostMessageA(waiting.hwnd(), WM_HOTKEY, 0, 0);
            hotkeys::CaptureHotkeyAction(main.hwnd(), [&](bool showMain) {
                ++overlays;
                openedAt = GetTickCount64();
                hiddenAtOverlay = !IsWindowVisible(main.hwnd());
                messagesRan = waiting.Count(WM_HOTKEY) == 1;
                EXPECT_TRUE(showMain);
                showMainAfter = showMain;
            });
        };
        PressKeys({}, VK_F9);
        ASSERT_TRUE(WaitFor([&] { return overlays == 1; }));
        EXPECT_TRUE(hiddenAtOverlay);
        EXPECT_TRUE(messagesRan);
        EXPECT_GE(openedAt - pressedAt, 250u);
        EXPECT_TRUE(showMainAfter);
    }
}

TEST_F(HotkeySettingsTest, CaptureButtonHidesTheMainWindowAndOpensTheOverlay) {
    ShowWindow(main.hwnd(), SW_SHOW);
    bool hidden = false, showMainAfter = false;
    hotkeys::CaptureButtonAction(main.hwnd(), [&](bool showMain) {
        hidden = !IsWindowVisible(main.hwnd());
        showMainAfter = showMain;
    });
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(showMainAfter);
}

TEST_F(HotkeySettingsTest, TheDialogShowsTheSettingsInItsLayout) {
    settings.CapShiftKey = true;
    settings.CapWinKey = true;
    HWND dlg = OpenDialog();
    char caption[64] = {};
    GetWindowTextA(dlg, caption, sizeof caption);
    EXPECT_STREQ(caption, "Set screen capture Hot Key");
    EXPECT_TRUE(GetWindowLongPtrA(dlg, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_FALSE(GetWindowLongPtrA(dlg, GWL_STYLE) & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    EXPECT_EQ(GetWindow(dlg, GW_OWNER), main.hwnd());
    RECT client;
    GetClientRect(dlg, &client);
    // Sizes and places are in twips, 1440 to the inch. At 96 dpi a pixel is 15 twips, which makes
    // the client area 274 by 185 pixels.
    EXPECT_EQ(client.right, base::TwipsX(4110));
    EXPECT_EQ(client.bottom, base::TwipsY(2775));

    // Tick boxes are reached as a base id plus an offset: 0 is Control, 1 is Shift and 3 is
    // WinKey, so the ids of one group have to stay consecutive and in this order.
    struct Place {
        int id;
        const char* text;
        int left, top;
    } places[] = {
        {HotkeyDialog::ID_CaptureGroup, "Hotkey for Screen Capture", 120, 120},
        {HotkeyDialog::ID_CaptureKeyBox, "F9", 600, 540},
        {HotkeyDialog::ID_CaptureEnabled + 0, "Control", 720, 1080},
        {HotkeyDialog::ID_CaptureEnabled + 3, "WinKey", 720, 2160},
        {HotkeyDialog::ID_ClipGroup, "Hotkey for Wylist", 1440, 3360},
        {HotkeyDialog::ID_ClipEnabled + 1, "Shift", 2040, 4620},
        {HotkeyDialog::ID_Okay, "Okay", 2880, 240},
        {HotkeyDialog::ID_Cancel, "Cancel", 2880, 960},
    };
    for (const auto& p : places) {
        SCOPED_TRACE(p.text);
        EXPECT_EQ(Text(p.id), p.text);
        RECT r = ClientRectIn(dlg, Item(p.id));
        EXPECT_EQ(r.left, base::TwipsX(p.left));
        EXPECT_EQ(r.top, base::TwipsY(p.top));
    }
    // The clip list group starts at 3360 twips, below the client height of 2775, so its controls
    // exist and hold settings but lie outside what the user sees.
    EXPECT_GT(ClientRectIn(dlg, Item(HotkeyDialog::ID_ClipGroup)).top, client.bottom);

    EXPECT_EQ(SendMessageA(Item(HotkeyDialog::ID_CaptureKeyBox), CB_GETCOUNT, 0, 0), 38);
    EXPECT_EQ(SendMessageA(Item(HotkeyDialog::ID_ClipKeyBox), CB_GETCOUNT, 0, 0), 38);
    EXPECT_EQ(Text(HotkeyDialog::ID_ClipKeyBox), "Q");
    const bool captureTicks[] = {false, true, false, true};
    const bool clipTicks[] = {true, false, false, false};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(IsDlgButtonChecked(dlg, HotkeyDialog::ID_CaptureEnabled + i) == BST_CHECKED,
                  captureTicks[i]);
        EXPECT_EQ(IsDlgButtonChecked(dlg, HotkeyDialog::ID_ClipEnabled + i) == BST_CHECKED,
                  clipTicks[i]);
    }
    // Opening applied the settings: the capture hotkey now has its modifiers.
    EXPECT_TRUE(hotkeys.CaptureHotkey().ShiftKey());
    EXPECT_TRUE(hotkeys.CaptureHotkey().WinKey());
}

TEST_F(HotkeySettingsTest, OkayRegistersTheNewCaptureHotkeyAtOnceAndSaves) {
    OpenDialog();
    HWND combo = Item(HotkeyDialog::ID_CaptureKeyBox);
    // The search start of -1 covers the list from its first entry. A name not found gives CB_ERR,
    // which as a selection clears the box, and the check of CapHotKey below would then fail.
    SendMessageA(combo, CB_SETCURSEL,
                 SendMessageA(combo, CB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>("F8")), 0);
    Tick(HotkeyDialog::ID_CaptureEnabled + 0, true);
    Tick(HotkeyDialog::ID_CaptureEnabled + 1, true);
    Click(HotkeyDialog::ID_Okay);

    EXPECT_EQ(dialog->Hwnd(), nullptr);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(settings.CapHotKey, "F8");
    EXPECT_TRUE(settings.CapCtrlKey);
    EXPECT_TRUE(settings.CapShiftKey);
    EXPECT_FALSE(settings.CapAltKey || settings.CapWinKey);
    EXPECT_EQ(settings.ClipHotKey, "Q");
    EXPECT_TRUE(settings.ClipCtrlKey);

    // The old combination must have been given up and the new one taken by the time Okay returns.
    // CombinationIsFree asks the system directly, so this is settled before the new keys are
    // typed.
    EXPECT_TRUE(CombinationIsFree(0, VK_F9));
    EXPECT_FALSE(CombinationIsFree(MOD_CONTROL | MOD_SHIFT, VK_F8));
    PressKeys({VK_CONTROL, VK_SHIFT}, VK_F8);
    EXPECT_TRUE(WaitFor([&] { return capturePresses == 1; }));
    EXPECT_EQ(clipListPresses, 0);
}

TEST_F(HotkeySettingsTest, ATypedKeyNameIsKeptAsTypedAndShownAgain) {
    struct Case {
        const char* typed;
        std::int32_t captureCode;
    } cases[] = {{"q", VK_F2}, {"1", '1'}, {"Home", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        OpenDialog();
        SetWindowTextA(Item(HotkeyDialog::ID_CaptureKeyBox), c.typed);
        Click(HotkeyDialog::ID_Okay);
        EXPECT_EQ(settings.CapHotKey, c.typed);
        EXPECT_EQ(hotkeys.CaptureHotkey().VKey(), c.captureCode);
        EXPECT_EQ(hotkeys.ClipListHotkey().VKey(), 'Q');

        // Reopened: the name is in the box's field, no entry is selected,
        // and "Okay" without changes keeps it.
        OpenDialog();
        EXPECT_EQ(Text(HotkeyDialog::ID_CaptureKeyBox), c.typed);
        // A combo box search ignores case, so finding "q" that way could select an entry "Q", and
        // the next Okay would change the key from F2 to Q.
        EXPECT_EQ(SendMessageA(Item(HotkeyDialog::ID_CaptureKeyBox), CB_GETCURSEL, 0, 0), CB_ERR);
        Click(HotkeyDialog::ID_Okay);
        EXPECT_EQ(settings.CapHotKey, c.typed);
    }
    // Three names with two Okays each: an Okay that changes nothing saves as well.
    EXPECT_EQ(saves, 6);
}

TEST_F(HotkeySettingsTest, CancelAndClosingChangeNothing) {
    for (bool byFrame : {false, true}) {
        SCOPED_TRACE(byFrame);
        HWND dlg = OpenDialog();
        SetWindowTextA(Item(HotkeyDialog::ID_CaptureKeyBox), "F3");
        Tick(HotkeyDialog::ID_ClipEnabled + 0, false);
        if (byFrame)
            SendMessageA(dlg, WM_CLOSE, 0, 0);
        else
            Click(HotkeyDialog::ID_Cancel);
        EXPECT_FALSE(IsWindow(dlg));
        EXPECT_EQ(settings.CapHotKey, "F9");
        EXPECT_TRUE(settings.ClipCtrlKey);
        EXPECT_EQ(hotkeys.CaptureHotkey().VKey(), VK_F9);
    }
    EXPECT_EQ(saves, 0);
}

namespace {
// What the modal dialog saw while it was open; filled by a thread timer.
struct ModalProbe {
    bool found = false;
    bool recording = true;
    bool ownerTopmost = true;
    bool ownerEnabled = true;
    HWND owner = nullptr;
    const clips::ClipboardMonitor* monitor = nullptr;
} gModalProbe;

// Dispatched by the message loop that runs while SetHotkeyCommand has the dialog open. Until the
// dialog's window exists it returns and leaves the timer running, so the next tick looks again.
void CALLBACK InspectAndCancel(HWND, UINT, UINT_PTR id, DWORD) {
    HWND dlg = FindWindowA(HotkeyDialog::kClassName, nullptr);
    if (!dlg)
        return;
    KillTimer(nullptr, id);
    gModalProbe.found = true;
    gModalProbe.recording = gModalProbe.monitor->MayRecord();
    gModalProbe.ownerTopmost = GetWindowLongPtrA(gModalProbe.owner, GWL_EXSTYLE) & WS_EX_TOPMOST;
    gModalProbe.ownerEnabled = IsWindowEnabled(gModalProbe.owner);
    // Ends the dialog; without this the command under test would wait for a user and never return.
    SendMessageA(GetDlgItem(dlg, HotkeyDialog::ID_Cancel), BM_CLICK, 0, 0);
}
} // namespace

TEST_F(HotkeySettingsTest, SetHotkeyCommandPausesRecordingAndTheTopmostBandWhileOpen) {
    settings.IsOnTop = true;
    SetWindowPos(main.hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    gModalProbe = ModalProbe{};
    gModalProbe.owner = main.hwnd();
    // The main window's recording switch; not in the viewer chain.
    clips::ClipboardMonitor monitor(main.hwnd(), [] { return clips::CaptureOutcome{}; });
    gModalProbe.monitor = &monitor;
    // Has to be started before the command, which does not return until the dialog has closed. The
    // window is null, so the tick goes to the callback with an id the system chose.
    SetTimer(nullptr, 0, 50, InspectAndCancel);
    hotkeys::SetHotkeyCommand(main.hwnd(), hotkeys, settings, monitor, [this] { ++saves; });

    EXPECT_TRUE(gModalProbe.found);
    EXPECT_FALSE(gModalProbe.recording);
    EXPECT_FALSE(gModalProbe.ownerTopmost);
    EXPECT_FALSE(gModalProbe.ownerEnabled);
    EXPECT_TRUE(monitor.Recording());
    EXPECT_TRUE(GetWindowLongPtrA(main.hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_TRUE(IsWindowEnabled(main.hwnd()));
    EXPECT_FALSE(FindWindowA(HotkeyDialog::kClassName, nullptr));
    EXPECT_EQ(saves, 0);
}
