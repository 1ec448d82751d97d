// Helpers for the tests that run under Wine against the real system.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "wine/support/TestWindow.h"

namespace testing_support {

// Dispatches pending messages for about `ms` milliseconds.
void PumpMessages(DWORD ms = 0);

// True when the thread has no message waiting: what was sent or posted to
// its windows has been handled.
bool NothingWaiting();

// Waits (pumping messages) until `done` holds or `timeoutMs` passes.
template <typename F> bool WaitFor(F done, DWORD timeoutMs = 5000) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    while (!done()) {
        if (GetTickCount64() >= end)
            return false;
        PumpMessages(10);
    }
    return true;
}

// Puts ANSI text on the clipboard as another program would.
bool SetClipboardText(const std::string& text, HWND owner = nullptr);
// The clipboard's CF_TEXT, or nullopt-like empty with ok=false.
std::string GetClipboardText(bool* ok = nullptr);

// How a copying program offers its text.
enum class TextOffer { UnicodeOnly, AnsiOnly, Both };
inline constexpr TextOffer kTextOffers[] = {TextOffer::UnicodeOnly, TextOffer::AnsiOnly,
                                            TextOffer::Both};
const char* OfferName(TextOffer offer);

// Puts UTF-8 text on the clipboard as another program would: CF_UNICODETEXT,
// CF_TEXT in the ANSI code page (converted as such a program converts, with
// "?" for what the code page lacks), or both.
bool CopyText(const std::string& utf8, TextOffer offer, HWND owner = nullptr);
// The clipboard's CF_UNICODETEXT as UTF-8.
std::string GetClipboardUnicode(bool* ok = nullptr);
// The text in the ANSI code page, "?" for what it lacks, as a program that
// knows no other has it.
std::string LossyAnsi(const std::string& utf8);

// Texts a user copies, in several alphabets (UTF-8); `ansiHolds` when the
// test prefix's ANSI code page (1252) holds every character.
struct TextSample {
    const char* name;
    std::string text;
    bool ansiHolds;
};
const std::vector<TextSample>& TextSamples();

// The first descendant of `parent` that `match` accepts; null when none.
HWND FindChildWhere(HWND parent, const std::function<bool(HWND)>& match);

// A file's bytes; empty when it cannot be read.
std::string ReadFile(const std::string& path);
// Writes `bytes` as the whole file, as another program would.
void WriteFileBytes(const std::string& path, const std::string& bytes);
// The file's lines without their line ends (a list file's paths).
std::vector<std::string> FileLines(const std::string& path);
// The names of the files in a folder (not its subfolders), sorted.
std::vector<std::string> FolderFiles(const std::string& folder);

// Another program holding a file open without sharing it, as a virus
// scanner or a backup does for a moment.
class HeldFile {
  public:
    explicit HeldFile(const std::string& path);
    ~HeldFile() { Release(); }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    bool Held() const { return m_handle != INVALID_HANDLE_VALUE; }
    void Release();

  private:
    HANDLE m_handle;
};

// Removes what the program keeps on disk (the start-up clip list and its
// clip files, the settings folder, the user's own list folder), so every
// test starts as a new user; the clips folder stays, private.
void ResetUserFiles();
// "C:\\Hoardel", private to the user, when it is not there.
void CreateSettingsFolder();
// Writes "C:\\Hoardel\\hoardel.ini" with the given "Options" keys.
void WriteSettings(const std::vector<std::pair<std::string, std::string>>& options);

// A plain top-level test window that counts the clipboard-viewer messages
// tests ask about and passes them on along the chain; used as a second
// clipboard viewer and as a paste target.
class ProbeWindow : public TestWindow {
  public:
    ProbeWindow() : TestWindow({.title = "probe"}) {}
    ~ProbeWindow() override;
    // Joins the viewer chain until the window ends.
    void JoinViewerChain();
    // Runs on each clipboard change, before it is passed on.
    std::function<void()> onDrawClipboard;
    int drawClipboardCount = 0;
    int changeChainCount = 0;
    WPARAM lastChangeWParam = 0;
    LPARAM lastChangeLParam = 0;
    HWND nextViewer = nullptr;
    bool forwardDrawClipboard = true;

  private:
    std::optional<LRESULT> OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    bool m_joined = false;
};

} // namespace testing_support
