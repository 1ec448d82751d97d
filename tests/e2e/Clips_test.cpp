// A user's day with Stashwick, driven from another program: copies become
// clips, the clip-list hotkey brings them up, a click pastes one into the
// window that was under the mouse, F9 captures a piece of the screen, and the
// list survives a restart, in any alphabet.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <windows.h>
#include <shellapi.h>

#include "app/CommandIds.h"
#include "app/NotifyIcon.h"
#include "base/Handles.h"
#include "base/Utf8.h"
#include "clips/FileDrop.h"
#include "e2e/UserFixture.h"
#include "wine/support/WineTestSupport.h"

using namespace e2e;
using testing_support::GetClipboardUnicode;
using testing_support::LossyAnsi;
using testing_support::SetClipboardText;
using testing_support::TextOffer;
using testing_support::TextSamples;

namespace {

// What an earlier test left on the clipboard is no part of the next one.
void EmptyClipboardNow() {
    base::ClipboardGuard clip(nullptr, 50);
    EmptyClipboard();
}

// Puts a file-drop block on the clipboard as a file manager copying files does.
bool CopyFileDrop(const std::vector<std::uint8_t>& block) {
    base::ClipboardGuard clip(nullptr, 50);
    if (!clip.IsOpen())
        return false;
    EmptyClipboard();
    base::GlobalMemory mem = base::GlobalFromBytes(block.data(), block.size());
    if (!mem || !SetClipboardData(CF_HDROP, mem.get()))
        return false;
    (void)mem.release(); // the clipboard owns it now
    return true;
}

// The names in the clipboard's file drop, as the wide API gives them.
std::vector<std::u16string> DroppedFilesWide() {
    std::vector<std::u16string> names;
    base::ClipboardGuard clip(nullptr, 50);
    auto drop = clip.IsOpen() ? static_cast<HDROP>(GetClipboardData(CF_HDROP)) : nullptr;
    if (!drop)
        return names;
    UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        wchar_t name[MAX_PATH] = {};
        DragQueryFileW(drop, i, name, MAX_PATH);
        names.emplace_back(reinterpret_cast<const char16_t*>(name));
    }
    return names;
}

} // namespace

TEST_F(UserTest, CopiesBecomeClipsAndSurviveARestart) {
    ASSERT_TRUE(SetClipboardText("on the clipboard before the start"));
    ASSERT_TRUE(app.Start());
    Copy("first copy");
    Copy("http://example.org/");
    Copy("third copy");

    ClipListHotkey();
    EXPECT_TRUE(WaitUntil([&] { return Label() == "Text Clip - Item 1 of 3"; })) << Label();
    const auto preview = [&] {
        return ChildText(FindChild(app.MainWindow(), "StashwickPanel"), "StashwickPreviewText");
    };
    EXPECT_TRUE(WaitUntil([&] { return preview() == "first copy"; })) << preview();

    ASSERT_TRUE(app.ExitMe());
    EXPECT_EQ(ReadFile("C:\\Clips\\my_clips.clp"),
              "C:\\Clips\\my_clipsTXT0.TXT\r\nC:\\Clips\\my_clipsTXT1.TXT\r\n"
              "C:\\Clips\\my_clipsTXT2.TXT\r\n");
    EXPECT_EQ(ReadFile("C:\\Clips\\my_clipsTXT1.TXT"), "http://example.org/\r\n");

    StashwickProcess again;
    ASSERT_TRUE(again.Start());
    PressKeys({VK_CONTROL, 'Q'});
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(again.MainWindow()) != 0; }));
    EXPECT_TRUE(WaitUntil([&] {
        return ChildText(again.MainWindow(), kLabelClass) == "Text Clip - Item 1 of 3";
    })) << ChildText(again.MainWindow(), kLabelClass);
    EXPECT_TRUE(again.ExitMe());
}

TEST_F(UserTest, ANewUserSeesThatTheClipboardIsEmpty) {
    ASSERT_TRUE(app.Start());
    ClipListHotkey();

    HWND notice = nullptr;
    WaitUntil([&] {
        notice = FindChildWithText(app.MainWindow(), "Clipboard is empty.");
        return notice && IsWindowVisible(notice);
    });
    ASSERT_TRUE(notice) << "no notice window";
    ASSERT_TRUE(IsWindowVisible(notice));

    // Letters are dark on the notice's white: whatever the font, a line of
    // text leaves dozens of dark pixels where it lies.
    RECT r;
    GetWindowRect(notice, &r);
    int dark = 0, white = 0;
    const auto look = [&] {
        HDC screen = GetDC(nullptr);
        dark = white = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                COLORREF c = GetPixel(screen, x, y);
                int level = (GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3;
                dark += level < 100;
                white += level > 240;
            }
        ReleaseDC(nullptr, screen);
    };
    // Until the notice has been painted.
    WaitUntil([&] {
        look();
        return dark > 30 && white > (r.right - r.left) * (r.bottom - r.top) / 2;
    });
    EXPECT_GT(dark, 30) << "no text is seen in the notice";
    EXPECT_GT(white, (r.right - r.left) * (r.bottom - r.top) / 2) << "the notice is not white";
}

TEST_F(UserTest, AClickPastesIntoTheWindowUnderTheMouse) {
    WriteSettings({{"HoverOn", "True"}, {"ShowWarnings", "False"}});
    ASSERT_TRUE(app.Start());
    Copy("pasted by Stashwick");

    // Another program's window, with the mouse over its edit box.
    testing_support::ProbeWindow target;
    HWND edit = OpenPasteTarget(target);

    ClipListHotkey();
    // Click the first clip in the list, once the window manager has placed it.
    WaitUntilPlaced(app.MainWindow());
    HWND list = FindChild(app.MainWindow(), "StashwickIconListSurface");
    ASSERT_TRUE(list);
    RECT lr;
    GetWindowRect(list, &lr);
    ClickAt(lr.left + 40, lr.top + 6);
    EXPECT_TRUE(WaitUntil(
        [&] {
            char buf[128] = {};
            GetWindowTextA(edit, buf, sizeof buf);
            return std::string(buf) == "pasted by Stashwick";
        },
        5000))
        << "the clip was not pasted into the target";
}

TEST_F(UserTest, F9CapturesADraggedRectangleAsAPictureClip) {
    ASSERT_TRUE(app.Start());
    PressKeys({VK_F9});
    HWND overlay = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (overlay = FindWindowA("StashwickCapture", nullptr)); }))
        << "no capture overlay";
    // Until the overlay lies under the mouse, where the drag starts.
    WaitUntil([&] { return WindowFromPoint({100, 100}) == overlay; });
    Drag({100, 100}, {139, 129});
    ASSERT_TRUE(WaitUntil([] { return IsClipboardFormatAvailable(CF_BITMAP) != 0; }));
    app.CaughtUp(); // the program has recorded its own picture and closed the clipboard
    {
        base::ClipboardGuard clip(nullptr, 50);
        ASSERT_TRUE(clip.IsOpen());
        BITMAP bm{};
        GetObjectA(GetClipboardData(CF_BITMAP), sizeof bm, &bm);
        EXPECT_EQ(bm.bmWidth, 40);
        EXPECT_EQ(bm.bmHeight, 30);
    }
    ClipListHotkey();
    EXPECT_TRUE(WaitUntil([&] { return Label() == "Picture Clip - Item 1 of 1"; })) << Label();
}

TEST_F(UserTest, ArrowKeysWalkTheListAndTheEditMenuActsOnTheChosenClip) {
    ASSERT_TRUE(app.Start());
    for (const char* text : {"clip one", "clip two", "clip three", "clip four", "clip five"})
        Copy(text);
    MoveMouse(5, 5); // away from the list, which selects by hovering
    ClipListHotkey();
    ASSERT_TRUE(WaitUntil([&] { return Label() == "Text Clip - Item 1 of 5"; })) << Label();

    PressKeys({VK_DOWN});
    PressKeys({VK_DOWN});
    PressKeys({VK_DOWN});
    EXPECT_TRUE(WaitUntil([&] { return Label() == "Text Clip - Item 4 of 5"; }))
        << Label() << ": each arrow moves one clip on";

    PutSelectedClipBack();
    EXPECT_TRUE(WaitUntil([] { return testing_support::GetClipboardText() == "clip four"; }));
}

TEST_F(UserTest, TheEditButtonsMenuPutsTheSelectedClipBack) {
    ASSERT_TRUE(app.Start());
    Copy("older clip");
    Copy("newest clip");
    ClipListHotkey(); // the first clip is selected
    ASSERT_EQ(testing_support::GetClipboardText(), "newest clip");

    PutSelectedClipBack(); // the toolbar's Edit button, then the first item
    EXPECT_TRUE(WaitUntil([] { return testing_support::GetClipboardText() == "older clip"; }));
}

TEST_F(UserTest, EveryAlphabetSurvivesCopyRestartAndPasteBack) {
    ASSERT_TRUE(app.Start());
    // Last first, so that a mix of alphabets is the first clip.
    std::vector<testing_support::TextSample> samples(TextSamples().rbegin(), TextSamples().rend());
    for (const auto& s : samples) {
        Copy(s.text, TextOffer::UnicodeOnly);
        EXPECT_EQ(GetClipboardUnicode(), s.text) << s.name << ": the user's copy was changed";
    }
    // An older program's ANSI copy stays as it was, for it and for others.
    const std::string western = TextSamples()[1].text;
    Copy(western);
    EXPECT_EQ(testing_support::GetClipboardText(), LossyAnsi(western));
    EXPECT_EQ(GetClipboardUnicode(), western);

    ASSERT_TRUE(app.ExitMe());
    for (size_t i = 0; i < samples.size(); ++i) {
        const auto& s = samples[i];
        EXPECT_EQ(ReadFile(("C:\\Clips\\my_clipsTXT" + std::to_string(i) + ".TXT").c_str()),
                  (s.ansiHolds ? LossyAnsi(s.text) : "\xEF\xBB\xBF" + s.text) + "\r\n")
            << s.name;
    }

    StashwickProcess again;
    ASSERT_TRUE(again.Start());
    ClipListHotkey(&again);
    // The window manager activates a program's first window a moment after
    // it comes up, and a click meanwhile can be lost. Nothing a program
    // can read shows when that has happened.
    testing_support::PumpMessages(300);
    PutSelectedClipBack(again.MainWindow());
    EXPECT_TRUE(WaitUntil([&] { return GetClipboardUnicode() == samples[0].text; }))
        << GetClipboardUnicode();
    EXPECT_TRUE(again.ExitMe());
}

TEST_F(UserTest, AFileListCopiedWhileTheWindowIsHiddenGoesBackAsTheSameFiles) {
    ASSERT_TRUE(app.Start());
    Copy("a text clip");
    PostMessageA(app.MainWindow(), WM_CLOSE, 0, 0); // the frame's close hides the window
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(app.MainWindow()); }));

    // A file manager copies two files while the window is hidden.
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::vector<std::string> files{std::string(temp) + "stashwick one.txt",
                                         std::string(temp) + "stashwick two.txt"};
    for (const auto& f : files)
        std::ofstream(f) << "x";
    ASSERT_TRUE(CopyFileDrop(clips::BuildFileDropBlock(files)));
    app.CaughtUp();
    {
        // An empty clipboard is no clip: the file list stays selected.
        base::ClipboardGuard clip(nullptr, 50);
        EmptyClipboard();
    }
    app.CaughtUp();
    ASSERT_FALSE(IsClipboardFormatAvailable(CF_HDROP));

    // Shown from the notification icon: the file list is still selected,
    // and the Edit menu's first item puts it back.
    PostMessageA(app.MainWindow(), app::NotifyIcon::kCallbackMessage, 0, WM_LBUTTONUP);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(app.MainWindow()) != 0; }));
    PostMessageA(app.MainWindow(), WM_COMMAND, app::ID_PutClipBack, 0);
    ASSERT_TRUE(WaitUntil([] { return IsClipboardFormatAvailable(CF_HDROP) != 0; }))
        << "no file drop went back";
    base::ClipboardGuard clip(nullptr, 50);
    ASSERT_TRUE(clip.IsOpen());
    auto drop = static_cast<HDROP>(GetClipboardData(CF_HDROP));
    ASSERT_TRUE(drop);
    ASSERT_EQ(DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0), 2u);
    for (UINT i = 0; i < 2; ++i) {
        char name[MAX_PATH] = {};
        DragQueryFileA(drop, i, name, MAX_PATH);
        EXPECT_EQ(name, files[i]);
    }
}

TEST_F(UserTest, AFileListWithWideNamesSurvivesCopyRestartAndPasteBack) {
    EmptyClipboardNow();
    ASSERT_TRUE(app.Start());

    // Names outside the ANSI code page, made with the wide API.
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::u16string folder(reinterpret_cast<const char16_t*>(temp));
    const std::vector<std::u16string> files{folder + u"Отчёт 你好.txt", folder + u"café ✓.txt"};
    std::string listText;
    for (const auto& f : files) {
        base::File file(CreateFileW(reinterpret_cast<const wchar_t*>(f.c_str()), GENERIC_WRITE, 0,
                                    nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(file) << "could not create " << base::Utf16ToUtf8(f);
        listText += base::Utf16ToUtf8(f) + "\r\n";
    }
    ASSERT_TRUE(CopyFileDrop(clips::BuildWideFileDropBlock(files)));
    // The program adds the list's text beside the drop.
    ASSERT_TRUE(WaitUntil([] { return IsClipboardFormatAvailable(CF_UNICODETEXT) != 0; }))
        << "no file-list text beside the drop";
    app.CaughtUp(); // its copy is complete and the clipboard closed
    EXPECT_EQ(DroppedFilesWide(), files) << "the user's file drop was changed";
    EXPECT_EQ(GetClipboardUnicode(), listText);

    ASSERT_TRUE(app.ExitMe());
    std::string clipFile;
    std::istringstream list(ReadFile("C:\\Clips\\my_clips.clp"));
    for (std::string line; std::getline(list, line);)
        if (line.find("FIL") != std::string::npos)
            clipFile = line.substr(0, line.find('\r'));
    ASSERT_FALSE(clipFile.empty()) << "no file-list clip in the list";
    const std::string saved = ReadFile(clipFile.c_str());
    EXPECT_EQ(saved.rfind(base::kUtf8Bom, 0), 0u) << "not marked as UTF-8";
    for (const auto& f : files)
        EXPECT_NE(saved.find(base::Utf16ToUtf8(f)), std::string::npos) << saved;

    StashwickProcess again;
    ASSERT_TRUE(again.Start());
    EmptyClipboardNow();
    ClipListHotkey(&again);
    // The window manager activates a program's first window a moment after
    // it comes up, and a click meanwhile can be lost. Nothing a program
    // can read shows when that has happened.
    testing_support::PumpMessages(300);
    PutSelectedClipBack(again.MainWindow());
    ASSERT_TRUE(WaitUntil([] { return IsClipboardFormatAvailable(CF_HDROP) != 0; }))
        << "no file drop went back";
    EXPECT_EQ(DroppedFilesWide(), files);
    EXPECT_TRUE(again.ExitMe());
    for (const auto& f : files)
        DeleteFileW(reinterpret_cast<const wchar_t*>(f.c_str()));
}
