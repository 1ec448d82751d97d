#include "storage/ClipLists.h"

#include <algorithm>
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

ListLoad ClipLists::LoadInto(const std::string& path) {
    m_listReadPath = path;
    m_listRead = {};
    ListLoad result = LoadClipListFile(
        m_store, path, m_wholeFiles, [this] { m_window.DrawNow(); }, &m_listRead, SystemCodePages(),
        static_cast<std::uint64_t>(std::max(m_settings.MaxClipMB, 0)) << 20);
    if (result == ListLoad::Read && !m_listRead.sure)
        m_guessedList = path;
    return result;
}

bool ClipLists::LoadClipList() {
    const std::string path = m_currentList;
    m_listReadPath.clear();
    m_listRead = {};
    // What a save killed before its list was replaced left behind.
    RemoveUnfinishedSave(path, KnownLists());
    ReportSavedBesideLastTime(path);
    if (!PathPresent(path))
        return false;
    m_window.ShowEmptyNotice(m_store.Count() == 0);
    m_unreadList.clear();
    m_guessedList.clear();
    ListLoad result;
    {
        BusyCursor busy;
        base::FlagGuard loading(m_loading);
        bool outOfMemory = false;
        for (DWORD waited = 0;; waited += kListRetryStepMs) {
            try {
                result = LoadInto(path);
            } catch (const std::exception&) {
                // Out of memory part way through a long list: what was read
                // goes, and the list counts as unread, so that no save takes
                // a part of it for the whole and deletes the rest.
                m_store.Clear();
                m_listRead = {};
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
    auto putBack = [this](HeldClip& clip) {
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
            position = m_store.AppendText(clip.kind, clip.content);
            break;
        }
        if (position && clip.unread)
            m_store.SetUnreadFile(*position, *clip.unread);
    };
    {
        base::FlagGuard loading(m_loading);
        try {
            result = LoadInto(m_unreadList);
            for (HeldClip& clip : held)
                putBack(clip);
        } catch (const std::exception&) {
            // Out of memory part way: the list stays unread, and the held
            // clips go back as they were, as far as memory allows.
            m_store.Clear();
            m_listRead = {};
            result = ListLoad::Unreadable;
            try {
                for (HeldClip& clip : held)
                    putBack(clip);
            } catch (const std::exception&) {
            }
        }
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
    std::optional<SaveResult> result;
    try {
        result = SaveOrThrow(path, voice);
    } catch (const std::exception&) {
        // Out of memory (the i686 build's address space): reported as every
        // failed save is; SaveClipListFile has taken its files back.
        std::string reason = SystemErrorText(ERROR_NOT_ENOUGH_MEMORY);
        bool listExisted = PathPresent(path);
        if (voice == Voice::Boxes)
            m_window.ReportSaveFailure(SaveFailureMessage(path, path, reason, listExisted));
        return {path, SaveFailureText(path, path, reason, listExisted)};
    }
    return *result;
}

ClipLists::SaveResult ClipLists::SaveOrThrow(const std::string& path, Voice voice) {
    std::string target = path;
    BesideReason beside = BesideReason::Unreadable;
    auto pickBeside = [&] {
        target = ListBeside(path, [](const std::string& p) { return PathPresent(p); });
    };
    if (!m_unreadList.empty() && SameFilePath(m_unreadList, path) && !TakeInUnreadList()) {
        pickBeside();
    } else if (!m_guessedList.empty() && SameFilePath(m_guessedList, path)) {
        beside = BesideReason::Guessed;
        pickBeside();
    }
    if (target.empty())
        return {path, SaveFailureText(path, path, SystemErrorText(ERROR_FILE_EXISTS), true)};

    // Only a save of the list the clips came from names the files it could
    // not read and the lines it did not keep: they are that list's own.
    bool sameList = SameFilePath(target, m_currentList) && !m_listReadPath.empty() &&
                    SameFilePath(target, m_listReadPath);
    SaveExtras extras;
    extras.keepUnreadLines = SameFilePath(target, m_currentList);
    if (sameList)
        extras.linesBeyond = m_listRead.linesBeyond;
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
        failure = SaveClipListFile(m_store, target, m_writer, m_wholeFiles, KnownLists(), &extras);
    }
    if (failure) {
        std::string text =
            SaveFailureText(target, failure->path, SystemErrorText(failure->error), listExisted);
        if (voice == Voice::Boxes)
            m_window.ReportSaveFailure(SaveFailureMessage(
                target, failure->path, SystemErrorText(failure->error), listExisted));
        return {target, text};
    }
    if (voice != Voice::Silent)
        ReportNotRetired(target, extras.notRetired);
    if (!extras.keepUnreadLines) {
        // The new list does not name them: the window shows what it holds.
        auto suppress = m_monitor.Suppress();
        for (int i = m_store.Count() - 1; i >= 0; --i)
            if (m_store.UnreadFile(i))
                m_store.RemoveClip(i);
    }
    if (target != path) {
        if (SameFilePath(m_currentList, path)) {
            MakeCurrent(target);
            SetCaption(CustomListCaption(target));
        }
        if (voice == Voice::Silent) {
            // No one is there to read it now: the recent lists keep it, and
            // the next start says where the clips went.
            m_recent.AddRecentFile(target);
            NoteSavedBeside(path, target);
        } else {
            m_window.ReportListNotice(SavedBesideMessage(path, target, beside));
        }
    }
    return {target, std::nullopt};
}

void ClipLists::ReportNotRetired(const std::string& listPath,
                                 const std::vector<std::string>& files) {
    if (files.empty() || m_toldNotRetired)
        return;
    m_toldNotRetired = true;
    m_window.ReportListNotice(
        NotRetiredMessage(listPath, files.size(), FolderBytes(ListFolder(listPath))));
}

void ClipLists::ReportSavedBesideLastTime(const std::string& path) {
    if (auto beside = TakeSavedBesideNote(path))
        m_window.ReportListNotice(SavedBesideAtSessionEndMessage(path, *beside));
}

bool ClipLists::SaveClipList() {
    return !Save(m_currentList, Voice::Boxes).failure;
}

std::optional<std::string> ClipLists::SaveClipListBeforeExit(bool sessionEnding) {
    return Save(m_currentList, sessionEnding ? Voice::Silent : Voice::NoBoxes).failure;
}

void ClipLists::DeleteCurrentListFiles() {
    // A list that could not be read at its load is read first, so that its
    // files are known; while it still cannot be, it is left whole.
    if (!m_unreadList.empty() && SameFilePath(m_unreadList, m_currentList) && !TakeInUnreadList())
        return;
    if (m_lock.HeldElsewhere(m_currentList)) {
        m_window.ReportSaveFailure(
            SaveFailureMessage(m_currentList, m_currentList, kListHeldElsewhere, true));
        return;
    }
    DeleteListFiles(m_currentList, m_wholeFiles, KnownLists());
    if (!PathPresent(m_currentList)) {
        m_unreadList.clear();
        m_guessedList.clear();
        m_listRead = {};
    }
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
    if (SameFilePath(m_currentList, m_files.mainList)) {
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
    if (SameFilePath(*path, m_files.mainList)) {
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
