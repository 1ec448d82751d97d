#include "storage/ClipLists.h"

#include <commdlg.h>

#include "base/ProgramState.h"
#include "storage/BusyCursor.h"
#include "storage/ClipListFiles.h"
#include "storage/ClipListRules.h"

namespace storage {

using base::gState;

namespace {

constexpr char kListFilter[] =
    "Stashwick Files (*.hdl)|*.hdl|Text Files (*.txt)|*.txt|All Files (*.*)|*.*";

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

void ClipLists::SaveClipList() {
    BusyCursor busy;
    SaveClipListFile(m_store, gState.CustomListPath, m_writer);
}

void ClipLists::SaveClipListAs(const std::string& path) {
    if (path.empty())
        return;
    BusyCursor busy;
    SaveClipListFile(m_store, path, m_writer);
    SetCaption(CustomListCaption(path));
    m_recent.AddRecentFile(path);
}

void ClipLists::ClearClipList() {
    base::FlagGuard suppress(gState.SuppressCapture);
    m_store.Clear();
    m_window.ClearPreview();
}

void ClipLists::SetCaption(const std::string& caption) {
    SetWindowTextA(m_window.Hwnd(), caption.c_str());
}

void ClipLists::SwitchTo(const std::string& path) {
    ClearClipList();
    gState.CustomListPath = path;
    (void)LoadClipList();
}

void ClipLists::OpenListDialog() {
    m_dialog.FileName.clear();
    auto path = m_dialog.ShowOpen(m_window.Hwnd(), kListFilter, "Open Custom List", 0);
    if (!path)
        return;
    if (gState.settings.WySave)
        SaveClipList();
    SwitchTo(*path);
    if (gState.CustomListPath == kMainListPath) {
        SetCaption(kMainListCaption);
    } else {
        SetCaption(CustomListCaption(gState.CustomListPath));
        m_recent.AddRecentFile(gState.CustomListPath);
    }
}

void ClipLists::ViewMainList() {
    if (gState.settings.WySave)
        SaveClipList();
    SwitchTo(kMainListPath);
    SetCaption(kMainListCaption);
}

void ClipLists::SaveCurrentList() {
    SaveClipListAs(gState.CustomListPath);
}

void ClipLists::SaveListAsNew() {
    if (gState.settings.WySave)
        SaveClipList();
    SaveListAsDialog();
}

void ClipLists::SaveListAsDialog() {
    auto path = m_dialog.ShowSave(m_window.Hwnd(), kListFilter, "Save Custom Stashwick List As...",
                                  OFN_OVERWRITEPROMPT);
    if (!path)
        return;
    if (*path == kMainListPath) {
        MessageBoxA(m_window.Hwnd(), "This name is reserved. Try Again.", "Stashwick Error",
                    MB_OK | MB_SYSTEMMODAL);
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
    BusyCursor busy;
    if (gState.settings.WySave)
        SaveClipList();
    if (FileExists(path)) {
        gState.CustomListPath = path;
        ClearClipList();
        (void)LoadClipList();
        SetCaption(CustomListCaption(path));
        m_recent.AddRecentFile(path);
    } else {
        MessageBoxA(m_window.Hwnd(), (path + " no longer available!").c_str(),
                    "Clip List Not Found", MB_OK);
    }
}

} // namespace storage
