#include "storage/ClipLists.h"

#include <exception>

#include <commdlg.h>

#include "base/FlagGuard.h"
#include "base/TextConvert.h"
#include "storage/BusyCursor.h"
#include "storage/ClipListFiles.h"
#include "storage/ClipListRules.h"

namespace storage {

namespace {

constexpr char kListFilter[] =
    "Stashwick Files (*.hdl)|*.hdl|Text Files (*.txt)|*.txt|All Files (*.*)|*.*";

// The system's description of an error code, without its line end.
std::string SystemErrorText(std::uint32_t error) {
    wchar_t* buffer = nullptr;
    DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                 FORMAT_MESSAGE_IGNORE_INSERTS,
                             nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::string text = n && buffer ? base::WideToUtf8(std::wstring_view(buffer, n)) : "";
    LocalFree(buffer);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    if (text.empty())
        text = "Error " + std::to_string(error) + ".";
    return text;
}

} // namespace

ClipLists::ClipLists(clips::ClipStore& store, clips::ClipboardMonitor& monitor,
                     ClipListWindow& window, FileDialog& dialog, const base::Settings& settings,
                     UserFiles files)
    : m_store(store), m_monitor(monitor), m_window(window), m_dialog(dialog), m_settings(settings),
      m_recent(window, files.settingsFile), m_files(std::move(files)) {}

namespace {

// How long a list file held by another program (a scanner or a backup at
// logon) is waited for before the program starts without it.
constexpr DWORD kListRetryMs = 3000;
constexpr DWORD kListRetryStepMs = 100;

// A clip as the store held it, to be put back after the clips of a list
// that is read late.
struct HeldClip {
    clips::ClipKind kind;
    std::string content; // text, or the RTF document
    std::shared_ptr<const clips::PackedDib> picture;
    std::optional<std::string> unread; // see ClipStore::SetUnreadFile
};

} // namespace

bool ClipLists::LoadClipList() {
    const std::string path = m_currentList;
    if (!PathPresent(path))
        return false;
    m_window.ShowEmptyNotice(m_store.Count() == 0);
    m_unreadList.clear();
    ListLoad result;
    {
        BusyCursor busy;
        base::FlagGuard loading(m_loading);
        auto draw = [this] { m_window.DrawNow(); };
        bool outOfMemory = false;
        for (DWORD waited = 0;; waited += kListRetryStepMs) {
            try {
                result = LoadClipListFile(m_store, path, m_wholeFiles, draw);
            } catch (const std::exception&) {
                // Out of memory part way through a long list: what was read
                // goes, and the list counts as unread, so that no save takes
                // a part of it for the whole and deletes the rest.
                m_store.Clear();
                result = ListLoad::Unreadable;
                outOfMemory = true;
            }
            if (result != ListLoad::Unreadable || outOfMemory || waited >= kListRetryMs)
                break;
            Sleep(kListRetryStepMs);
        }
    }
    if (result == ListLoad::NoFile)
        return false;
    if (result == ListLoad::Unreadable) {
        m_unreadList = path;
        m_window.ReportListNotice(UnreadableListMessage(path));
        return true;
    }
    if (result == ListLoad::Read) {
        m_window.ShowEmptyNotice(m_store.Count() == 0);
        if (m_store.Count() > 0)
            m_store.List().SetListIndex(0);
    }
    return true;
}

void ClipListWindow::ReportSaveFailure(const std::string& message) {
    base::MessageBoxUtf8(Hwnd(), message, "Stashwick Error", MB_OK | MB_ICONEXCLAMATION);
}

void ClipListWindow::ReportListNotice(const std::string& message) {
    base::MessageBoxUtf8(Hwnd(), message, "Stashwick Error", MB_OK | MB_ICONEXCLAMATION);
}

void ClipListWindow::DrawNow() {
    RedrawWindow(Hwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

std::vector<std::string> ClipLists::KnownLists() const {
    std::vector<std::string> lists = {m_files.startupList, m_files.mainList, m_currentList};
    for (const auto& recent : m_recent.Stored())
        if (!recent.empty())
            lists.push_back(recent);
    return lists;
}

bool ClipLists::TakeInUnreadList() {
    if (!ReadWholeFile(m_unreadList))
        return false;
    std::vector<HeldClip> held;
    for (int i = 0; i < m_store.Count(); ++i) {
        auto ref = m_store.At(i);
        if (!ref)
            continue;
        HeldClip clip{ref->kind, {}, nullptr, std::nullopt};
        if (const std::string* unread = m_store.UnreadFile(i))
            clip.unread = *unread;
        if (ref->kind == clips::ClipKind::Picture)
            clip.picture = m_store.Picture(i);
        else if (ref->kind == clips::ClipKind::RichText)
            clip.content = m_store.RichTextSource(i);
        else
            clip.content = m_store.Text(i);
        held.push_back(std::move(clip));
    }
    auto suppress = m_monitor.Suppress();
    m_store.Clear();
    // Positions change: the preview may show none of the old ones.
    m_window.ClearPreview();
    ListLoad result;
    {
        base::FlagGuard loading(m_loading);
        try {
            result = LoadClipListFile(m_store, m_unreadList, m_wholeFiles,
                                      [this] { m_window.DrawNow(); });
        } catch (const std::exception&) {
            // Out of memory part way: the list stays unread, the held clips
            // go back as they were.
            m_store.Clear();
            result = ListLoad::Unreadable;
        }
    }
    for (HeldClip& clip : held) {
        // Room first: a long list can fill every key position, and a full
        // store refuses the clip.
        while (m_store.Count() >= clips::kMaxCapturedClips)
            m_store.TrimOldestClip();
        std::optional<int> position;
        switch (clip.kind) {
        case clips::ClipKind::Picture:
            position = m_store.AppendPicture(clip.picture ? *clip.picture : clips::PackedDib{});
            break;
        case clips::ClipKind::RichText:
            position = m_store.AppendRichText(clip.content);
            break;
        case clips::ClipKind::Text:
        case clips::ClipKind::FileList:
            position = m_store.AppendText(clip.kind, std::move(clip.content));
            break;
        }
        if (position && clip.unread)
            m_store.SetUnreadFile(*position, *clip.unread);
    }
    m_window.ShowEmptyNotice(m_store.Count() == 0);
    if (m_store.Count() > 0)
        m_store.List().SetListIndex(0);
    if (result == ListLoad::Unreadable)
        return false;
    m_unreadList.clear();
    return true;
}

ClipLists::SaveResult ClipLists::Save(std::string path, Voice voice) {
    // A list being read is whole on the disk, and the store holds only part
    // of it.
    if (m_loading)
        return {path, std::nullopt};
    std::string target = path;
    if (!m_unreadList.empty() && SameFilePath(m_unreadList, path) && !TakeInUnreadList()) {
        target = ListBeside(path, [](const std::string& p) { return PathPresent(p); });
        if (target.empty())
            return {path, SaveFailureText(path, path, SystemErrorText(ERROR_FILE_EXISTS), true)};
    }
    std::optional<SaveFailure> failure;
    // Present, even if another program holds it open.
    bool listExisted = PathPresent(target);
    if (m_lock.HeldElsewhere(target)) {
        if (voice == Voice::Boxes)
            m_window.ReportSaveFailure(
                SaveFailureMessage(target, target, kListHeldElsewhere, listExisted));
        return {target, SaveFailureText(target, target, kListHeldElsewhere, listExisted)};
    }
    {
        BusyCursor busy;
        failure = SaveClipListFile(m_store, target, m_writer, m_wholeFiles, KnownLists());
    }
    if (failure) {
        std::string text =
            SaveFailureText(target, failure->path, SystemErrorText(failure->error), listExisted);
        if (voice == Voice::Boxes)
            m_window.ReportSaveFailure(SaveFailureMessage(
                target, failure->path, SystemErrorText(failure->error), listExisted));
        return {target, text};
    }
    if (target != path) {
        if (m_currentList == path) {
            MakeCurrent(target);
            SetCaption(CustomListCaption(target));
        }
        if (voice != Voice::Silent)
            m_window.ReportListNotice(SavedBesideMessage(path, target));
    }
    return {target, std::nullopt};
}

bool ClipLists::SaveClipList() {
    return !Save(m_currentList, Voice::Boxes).failure;
}

std::optional<std::string> ClipLists::SaveClipListBeforeExit(bool sessionEnding) {
    return Save(m_currentList, sessionEnding ? Voice::Silent : Voice::NoBoxes).failure;
}

void ClipLists::DeleteCurrentListFiles() {
    // A list that could not be read is left whole: its files are not known.
    if (!m_unreadList.empty() && SameFilePath(m_unreadList, m_currentList) &&
        !ReadWholeFile(m_unreadList))
        return;
    if (m_lock.HeldElsewhere(m_currentList)) {
        m_window.ReportSaveFailure(
            SaveFailureMessage(m_currentList, m_currentList, kListHeldElsewhere, true));
        return;
    }
    DeleteListFiles(m_currentList, m_wholeFiles, KnownLists());
    m_unreadList.clear();
}

bool ClipLists::SaveBeforeLeaving() {
    return !m_settings.WySave || SaveClipList();
}

void ClipLists::SaveClipListAs(const std::string& path) {
    if (path.empty())
        return;
    // A failed save stays on the current list: the new one is not on disk.
    SaveResult result = Save(path, Voice::Boxes);
    if (result.failure)
        return;
    MakeCurrent(result.savedTo);
    SetCaption(CustomListCaption(result.savedTo));
    m_recent.AddRecentFile(result.savedTo);
}

void ClipLists::ClearClipList() {
    auto suppress = m_monitor.Suppress();
    m_store.Clear();
    m_window.ClearPreview();
}

void ClipLists::SetCaption(const std::string& caption) {
    base::SetWindowTextUtf8(m_window.Hwnd(), caption);
}

void ClipLists::SwitchTo(const std::string& path) {
    ClearClipList();
    MakeCurrent(path);
    (void)LoadClipList();
}

void ClipLists::MakeCurrent(const std::string& path) {
    m_currentList = path;
    m_lock.Follow(path);
}

void ClipLists::OpenListDialog() {
    m_dialog.FileName.clear();
    auto path = m_dialog.ShowOpen(m_window.Hwnd(), kListFilter, "Open Custom List", 0);
    if (!path || !SaveBeforeLeaving())
        return;
    SwitchTo(*path);
    if (m_currentList == m_files.mainList) {
        SetCaption(kMainListCaption);
    } else {
        SetCaption(CustomListCaption(m_currentList));
        m_recent.AddRecentFile(m_currentList);
    }
}

void ClipLists::ViewMainList() {
    if (!SaveBeforeLeaving())
        return;
    SwitchTo(m_files.mainList);
    SetCaption(kMainListCaption);
}

void ClipLists::SaveCurrentList() {
    SaveClipListAs(m_currentList);
}

void ClipLists::SaveListAsNew() {
    // A failed save still lets the user choose another place: that may be
    // the way out of a full disk.
    (void)SaveBeforeLeaving();
    SaveListAsDialog();
}

void ClipLists::SaveListAsDialog() {
    auto path = m_dialog.ShowSave(m_window.Hwnd(), kListFilter, "Save Custom Stashwick List As...",
                                  OFN_OVERWRITEPROMPT);
    if (!path)
        return;
    if (*path == m_files.mainList) {
        base::MessageBoxUtf8(m_window.Hwnd(), "This name is reserved. Try Again.",
                             "Stashwick Error", MB_OK | MB_SYSTEMMODAL);
        return;
    }
    SaveClipListAs(*path);
}

void ClipLists::OpenRecentList(int number) {
    // A copy: the entries are reloaded from the file on the way.
    std::string path = m_recent.Entry(number);
    // Entry 0 holds nothing before the first list has been opened.
    if (path.empty() || path == m_currentList)
        return;
    if (!SaveBeforeLeaving())
        return;
    BusyCursor busy;
    // Present, if perhaps held by another program for a moment: the load
    // tries it again and says so.
    if (PathPresent(path)) {
        MakeCurrent(path);
        ClearClipList();
        (void)LoadClipList();
        SetCaption(CustomListCaption(path));
        m_recent.AddRecentFile(path);
    } else {
        base::MessageBoxUtf8(m_window.Hwnd(), path + " no longer available!", "Clip List Not Found",
                             MB_OK);
    }
}

} // namespace storage
