#include "storage/ClipLists.h"

#include <commdlg.h>

#include "base/ProgramState.h"
#include "base/TextConvert.h"
#include "storage/BusyCursor.h"
#include "storage/ClipListFiles.h"
#include "storage/ClipListRules.h"

namespace storage {

using base::gState;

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

ClipLists::ClipLists(clips::ClipStore& store, ClipListWindow& window, FileDialog& dialog)
    : m_store(store), m_window(window), m_dialog(dialog), m_recent(window) {}

bool ClipLists::LoadClipList() {
    if (!FileExists(gState.CustomListPath))
        return false;
    m_window.ShowEmptyNotice(m_store.Count() == 0);
    BusyCursor busy;
    ListLoad result = LoadClipListFile(m_store, gState.CustomListPath);
    if (result == ListLoad::NoFile)
        return false;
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

bool ClipLists::Save(const std::string& path) {
    std::optional<SaveFailure> failure;
    // Present, even if another program holds it open.
    bool listExisted = PathPresent(path);
    {
        BusyCursor busy;
        failure = SaveClipListFile(m_store, path, m_writer);
    }
    if (!failure)
        return true;
    m_window.ReportSaveFailure(
        SaveFailureMessage(path, failure->path, SystemErrorText(failure->error), listExisted));
    return false;
}

bool ClipLists::SaveClipList() {
    return Save(gState.CustomListPath);
}

bool ClipLists::SaveBeforeLeaving() {
    return !gState.settings.WySave || SaveClipList();
}

void ClipLists::SaveClipListAs(const std::string& path) {
    if (path.empty())
        return;
    bool saved = Save(path);
    SetCaption(CustomListCaption(path));
    // A list that is not on the disk would only come back as "no longer
    // available".
    if (saved)
        m_recent.AddRecentFile(path);
}

void ClipLists::ClearClipList() {
    base::FlagGuard suppress(gState.SuppressCapture);
    m_store.Clear();
    m_window.ClearPreview();
}

void ClipLists::SetCaption(const std::string& caption) {
    base::SetWindowTextUtf8(m_window.Hwnd(), caption);
}

void ClipLists::SwitchTo(const std::string& path) {
    ClearClipList();
    gState.CustomListPath = path;
    (void)LoadClipList();
}

void ClipLists::OpenListDialog() {
    m_dialog.FileName.clear();
    auto path = m_dialog.ShowOpen(m_window.Hwnd(), kListFilter, "Open Custom List", 0);
    if (!path || !SaveBeforeLeaving())
        return;
    SwitchTo(*path);
    if (gState.CustomListPath == base::kMainListPath) {
        SetCaption(kMainListCaption);
    } else {
        SetCaption(CustomListCaption(gState.CustomListPath));
        m_recent.AddRecentFile(gState.CustomListPath);
    }
}

void ClipLists::ViewMainList() {
    if (!SaveBeforeLeaving())
        return;
    SwitchTo(base::kMainListPath);
    SetCaption(kMainListCaption);
}

void ClipLists::SaveCurrentList() {
    SaveClipListAs(gState.CustomListPath);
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
    if (*path == base::kMainListPath) {
        base::MessageBoxUtf8(m_window.Hwnd(), "This name is reserved. Try Again.",
                             "Stashwick Error", MB_OK | MB_SYSTEMMODAL);
        return;
    }
    gState.CustomListPath = *path;
    SaveClipListAs(*path);
}

void ClipLists::OpenRecentList(int number) {
    // A copy: the entries are reloaded from the file on the way.
    std::string path = m_recent.Entry(number);
    // Entry 0 holds nothing before the first list has been opened.
    if (path.empty() || path == gState.CustomListPath)
        return;
    if (!SaveBeforeLeaving())
        return;
    BusyCursor busy;
    if (FileExists(path)) {
        gState.CustomListPath = path;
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
