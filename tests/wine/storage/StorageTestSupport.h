// Fixtures for the storage tests: the data folder and scratch folders kept as
// the Wine prefix had them, a clip store with a plain list behind it, and the
// main window's parts the storage reports to.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Settings.h"
#include "clips/ClipStore.h"
#include "clips/ClipboardMonitor.h"
#include "storage/ClipLists.h"
#include "wine/support/VectorList.h"
#include "wine/support/WineTestSupport.h"

namespace storage_test {

// C:\Hoardel for the length of a test: an existing folder is moved aside and
// put back afterwards; the test's own is removed.
class HoardelFolder {
  public:
    explicit HoardelFolder(bool create = true);
    ~HoardelFolder();
    HoardelFolder(const HoardelFolder&) = delete;
    HoardelFolder& operator=(const HoardelFolder&) = delete;

    // Writes the settings file as a user's editor would.
    void WriteIni(const std::string& text);
    std::string ReadIni();

  private:
    bool m_movedAside = false;
};

// A folder of its own under C:\StashwickStorageTests, removed afterwards.
class ScratchFolder {
  public:
    explicit ScratchFolder(const std::string& name);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& Path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + "\\" + name; }

  private:
    std::string m_path;
};

// Paths are UTF-8.
void RemoveTree(const std::string& path);
bool PathExists(const std::string& path);
// The file's bytes, or nullopt when there is none.
std::optional<std::string> FileBytes(const std::string& path);
void PutFile(const std::string& path, const std::string& bytes);
// Settles Wine's cached copy of the settings file with the disk.
void FlushProfileCache();

// A hidden main window stand-in: owner of the rich-text holders, target of
// the caption, and the parts of the main window the clip lists report to.
class FakeMainWindow : public storage::ClipListWindow {
  public:
    HWND Hwnd() const override { return m_window.hwnd(); }
    void ShowEmptyNotice(bool shown) override { notice = shown; }
    void ClearPreview() override { ++previewClears; }
    // Kept for the test to read; with `showBoxes` also shown as the program
    // shows it, for a DialogAnswer to read and close.
    void ReportSaveFailure(const std::string& message) override {
        saveFailures.push_back(message);
        if (showBoxes)
            ClipListWindow::ReportSaveFailure(message);
    }
    void ReportListNotice(const std::string& message) override {
        listNotices.push_back(message);
        if (showBoxes)
            ClipListWindow::ReportListNotice(message);
    }
    void ShowRecentEntry(int number, const std::string& caption) override {
        recentCaptions[number] = caption;
    }
    void EnableRecentEntry(int number) override { enabled[number] = true; }
    std::string Caption() const;

    std::optional<bool> notice;
    int previewClears = 0;
    std::vector<std::string> saveFailures;
    std::vector<std::string> listNotices;
    bool showBoxes = false;
    std::map<int, std::string> recentCaptions;
    std::map<int, bool> enabled;

  private:
    testing_support::ProbeWindow m_window;
};

// A store on a fresh list, owned by a fake main window, with the window's
// clipboard monitor (not in the viewer chain) that list loading suppresses
// and the window's settings.
struct StoreFixture {
    FakeMainWindow window;
    testing_support::VectorList list;
    clips::ClipStore store{window.Hwnd(), list};
    clips::ClipboardMonitor monitor{window.Hwnd(), [] { return clips::CaptureOutcome{}; }};
    base::Settings settings; // the window's, as the start-up defaults
};

// Saves a list on disk from a store holding one text clip per text, noting
// its files in `whole` as the program's own save would.
void SaveTexts(const std::string& list, const std::vector<std::string>& texts,
               storage::WholeFiles& whole);

// Answers the next window with `title` that this thread shows (a file
// dialog or a message box) by running `act` on it from a timer.
class DialogAnswer {
  public:
    DialogAnswer(std::string title, std::function<void(HWND)> act);
    ~DialogAnswer();
    bool Answered() const { return m_answered; }

    // Types a file name (UTF-8) into a file dialog and presses its OK button.
    static std::function<void(HWND)> ChooseFile(const std::string& path);
    static std::function<void(HWND)> Cancel();
    // Keeps a message box's text, then presses OK.
    static std::function<void(HWND)> ReadAndClose(std::string* text);

  private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);
    std::string m_title;
    std::function<void(HWND)> m_act;
    UINT_PTR m_timer = 0;
    bool m_answered = false;
};

} // namespace storage_test
