// What the end-to-end tests share: a fresh user with the real program
// running in a process of its own, and the user's hands on it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/StashwickProcess.h"
#include "wine/support/WineTestSupport.h"

namespace e2e {

using testing_support::ReadFile;

// The first descendant of `parent` whose text begins with `prefix`.
HWND FindChildWithText(HWND parent, const char* prefix);

// The main window is up in front, the keyboard focus in it, as the
// clip-list hotkey leaves it. The preview follows a moment later.
bool ListIsUp(HWND main);

// A file's or folder's owner and whom its access list lets in, as any
// program reads them (SIDs in their text form).
struct Access {
    std::string owner;
    std::vector<std::string> allowed;
};
Access ReadAccess(const std::string& path);
inline constexpr char kEveryone[] = "S-1-1-0";
// Owned by the user running the tests, who is let in, and nobody else:
// neither Everyone, nor Users, nor Authenticated Users.
void ExpectPrivateToUser(const std::string& path);

// C:\Clips and all in it gone, as on a machine where the program never ran.
void RemoveClipsFolder();

inline constexpr char kLabelClass[] = "StashwickInfoLabel";

// Another program's window, in front, with an edit box in it that has the
// keyboard focus and the mouse over it; returns the edit box.
HWND OpenPasteTarget(testing_support::ProbeWindow& target);

// Waits until the window has kept its place for a second. The window
// manager moves a window it shows a moment later (to fit its frame around
// it), and nothing a program can read tells when: a click aimed before
// then lands where the window was. The emulated 32-bit Wine sees the move
// come a third of a second after the window is shown.
void WaitUntilPlaced(HWND hwnd);

// A picture of `width` x `height` pixels, 32 bits each, all of one shade,
// as CF_DIB bytes.
std::string PictureBytes(int width, int height, unsigned char shade);

class UserTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetUserFiles(); }
    void TearDown() override {
        if (app.IsRunning())
            app.ExitMe();
        ResetUserFiles();
    }

    // Copies text as another program does and waits until the program has
    // handled the copy: recorded it and put its own copy back, or let it
    // pass. What the window shows of it follows a moment later.
    void Copy(const std::string& text,
              testing_support::TextOffer offer = testing_support::TextOffer::AnsiOnly);

    std::string Label() { return ChildText(app.MainWindow(), kLabelClass); }

    // Ctrl+Q: the list of the program (or of `other`, a program the test
    // started again) comes up with the first clip selected (the preview
    // follows a moment later).
    void ClipListHotkey(StashwickProcess* other = nullptr);

    // The screen point at the centre of the main window's (or `main`'s)
    // visible child with this caption; (0, 0) when there is none.
    POINT ToolbarButtonCentre(const char* caption, HWND main = nullptr);

    // The toolbar's Edit button of the main window (or `main`), then the
    // menu's first item ("Paste Selected Clip to Clipboard") by keyboard.
    void PutSelectedClipBack(HWND main = nullptr);

    StashwickProcess app;
};

} // namespace e2e
