// The current clip list and the commands that switch, save and reopen lists:
// the start-up load, the save whenever the main window is about to close,
// and the hidden File menu's commands with the recent-lists memory.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "base/FixedPaths.h"
#include "base/Settings.h"
#include "clips/ClipStore.h"
#include "clips/ClipboardMonitor.h"
#include "storage/ClipListFiles.h"
#include "storage/FileDialog.h"
#include "storage/ListLock.h"
#include "storage/RecentLists.h"
#include "storage/SafeFile.h"
#include "storage/UserFiles.h"
#include "storage/WholeFiles.h"

namespace storage {

// The main window's parts that show a list's state; the window implements it.
class ClipListWindow : public RecentMenu {
  public:
    virtual HWND Hwnd() const = 0;
    // m_emptyNotice, the empty-list notice.
    virtual void ShowEmptyNotice(bool shown) = 0;
    // Hides the text and picture previews; the information label reads "Nothing on Clipboard".
    virtual void ClearPreview() = 0;
    // Tells the user that a save failed: a message box owned by the window.
    virtual void ReportSaveFailure(const std::string& message);
    // Tells the user what became of a list that could not be read.
    virtual void ReportListNotice(const std::string& message);
    // Draws the window's changes at once, without running other messages.
    virtual void DrawNow();
};

class ClipLists {
  public:
    // Clearing a list and taking in one read late suppress `monitor`'s
    // recording meanwhile.
    // The automatic save before another list is opened follows the
    // settings' WySave. The start-up and main lists and the recent lists'
    // settings file are `files`'.
    ClipLists(clips::ClipStore& store, clips::ClipboardMonitor& monitor, ClipListWindow& window,
              FileDialog& dialog, const base::Settings& settings, UserFiles files = {});

    // The current list: the one the start-up load reads, the automatic
    // save writes and the caption names. The start-up list at first.
    const std::string& CurrentList() const { return m_currentList; }
    // Makes `path` the current list without touching the store: the list
    // to start on.
    void SetCurrentList(const std::string& path) { m_currentList = path; }
    // The current list's lock, as taken at start. From then on the lock
    // follows the current list, and a list whose lock another program holds
    // is not written.
    void HoldCurrentListLock(ListLock lock) { m_lock.Adopt(m_currentList, std::move(lock)); }

    // Loads the current list into the store. False when there is no such
    // file (nothing changed, not even the notice). A list file that is there
    // but cannot be read is tried again for a few seconds; then the user is
    // told, the store stays as it was and the list is left alone until a
    // save can read it (see SaveClipList).
    bool LoadClipList();
    // True while a list is being read into the store.
    bool Loading() const { return m_loading; }
    // The automatic save, to the current list. False when the list could not
    // be saved; the user has been told and the list on disk is unchanged.
    // A list that could not be read at its load is read first, and its
    // clips go ahead of the store's (the latest 25 stay); when it still
    // cannot be read, the clips are saved in a new list beside it, which
    // becomes the current list, and the user is told where.
    bool SaveClipList();
    // The save before the program ends: as SaveClipList, but a failure is
    // not shown; its text (SaveFailureText) is returned instead. At the end
    // of a session (`sessionEnding`) nothing at all is shown.
    std::optional<std::string> SaveClipListBeforeExit(bool sessionEnding);
    // Remove All's files: the current list file and the clip files it names
    // that may go (DeleteListFiles).
    void DeleteCurrentListFiles();
    // Saves under `path`, names it in the caption and, once it is saved,
    // adds it to the recent lists. Nothing for an empty path.
    void SaveClipListAs(const std::string& path);
    // Empties the store so that another list can be loaded.
    void ClearClipList();

    // File menu commands.
    void OpenListDialog();
    void ViewMainList();
    void SaveCurrentList();
    void SaveListAsNew();
    void OpenRecentList(int number);
    // Asks for a name and saves under it; the reserved name is refused.
    void SaveListAsDialog();

    RecentLists& Recent() { return m_recent; }
    FileWriter& Writer() { return m_writer; }
    // The clip files read whole or written in this run, for every list.
    WholeFiles& Whole() { return m_wholeFiles; }

  private:
    enum class Voice { Boxes, NoBoxes, Silent };
    // Saves under `path` and returns the path saved to (another one when the
    // list could not be read), or the failure's text.
    struct SaveResult {
        std::string savedTo;
        std::optional<std::string> failure;
    };
    // A copy of the path: saving beside it changes the current list, which
    // is what most callers pass.
    SaveResult Save(std::string path, Voice voice);
    // Reads the list that could not be read at its load and puts its clips
    // ahead of the store's; false when it still cannot be read.
    bool TakeInUnreadList();
    // The save's own part, which may throw.
    SaveResult SaveOrThrow(const std::string& path, Voice voice);
    // Loads `path` into the store, noting what the load found besides the
    // clips (m_listRead) for the list's next save.
    ListLoad LoadInto(const std::string& path);
    // Tells the user once that a save left files it should have deleted.
    void ReportNotRetired(const std::string& listPath, const std::vector<std::string>& files);
    // The next start's word on a list saved beside at the end of a session.
    void ReportSavedBesideLastTime(const std::string& path);
    // The lists whose files no save of another list may delete.
    std::vector<std::string> KnownLists() const;
    // The automatic save before the current list is left: false when it
    // failed, and the list must stay, or its clips would be lost.
    bool SaveBeforeLeaving();
    // `path` becomes the current list, and its lock is taken.
    void MakeCurrent(const std::string& path);
    void SetCaption(const std::string& caption);
    void SwitchTo(const std::string& path);

    clips::ClipStore& m_store;
    clips::ClipboardMonitor& m_monitor;
    ClipListWindow& m_window;
    FileDialog& m_dialog;
    const base::Settings& m_settings;
    RecentLists m_recent;
    FileWriter m_writer;
    WholeFiles m_wholeFiles;
    const UserFiles m_files;
    std::string m_currentList = m_files.startupList;
    CurrentListLock m_lock;
    bool m_loading = false;
    // The list that was there but could not be read at its load, if any.
    std::string m_unreadList;
    // The list whose own text was only guessed at its load: never written
    // over, its saves go beside it.
    std::string m_guessedList;
    // What the load of the current list found besides the clips.
    std::string m_listReadPath;
    ListRead m_listRead;
    // A save that could not delete what it should says so once.
    bool m_toldNotRetired = false;
};

// The caption while the main list is current.
inline constexpr char kMainListCaption[] = "Stashwick";

} // namespace storage
