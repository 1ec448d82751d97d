// The current clip list and the commands that switch, save and reopen lists:
// the start-up load, the save whenever the main window is about to close,
// and the hidden File menu's commands with the recent-lists memory.
#pragma once

#include <windows.h>

#include <string>

#include "clips/ClipStore.h"
#include "storage/FileDialog.h"
#include "storage/RecentLists.h"
#include "storage/SafeFile.h"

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
};

class ClipLists {
  public:
    ClipLists(clips::ClipStore& store, ClipListWindow& window, FileDialog& dialog);

    // Loads the list named by CustomListPath into the store. False when
    // there is no such file (nothing changed, not even the notice).
    bool LoadClipList();
    // The automatic save, to CustomListPath. False when the list could not
    // be saved; the user has been told and the list on disk is unchanged.
    bool SaveClipList();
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

  private:
    bool Save(const std::string& path);
    // The automatic save before the current list is left: false when it
    // failed, and the list must stay, or its clips would be lost.
    bool SaveBeforeLeaving();
    void SetCaption(const std::string& caption);
    void SwitchTo(const std::string& path);

    clips::ClipStore& m_store;
    ClipListWindow& m_window;
    FileDialog& m_dialog;
    RecentLists m_recent;
    FileWriter m_writer;
};

// The caption while the main list is current.
inline constexpr char kMainListCaption[] = "Stashwick";

} // namespace storage
