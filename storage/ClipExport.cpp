/*
 * Writes the selected clip to a file the user names, or to a temporary file that is handed to the
 * shell. The open command and the preview clicks take the position from the store's list, and
 * HandOver picks the default program or the Open With dialog by mouse button; the menu index is
 * mapped to a button first. Text that WebTarget recognises needs no file. DeleteTemporaryFiles
 * clears the temporary files by name, without consulting the store.
 */
#include "storage/ClipExport.h"

#include <commdlg.h>
#include <shellapi.h>

#include "base/Handles.h"
#include "base/TextConvert.h"
#include "storage/BusyCursor.h"
#include "storage/ClipListFiles.h"
#include "storage/ExportRules.h"

namespace storage {

void ShellLauncher::Open(const std::string& target) {
    ShellExecuteW(nullptr, nullptr, base::Utf8ToWide(target).c_str(), nullptr, nullptr,
                  SW_SHOWNORMAL);
}

void ShellLauncher::OpenWith(const std::string& target) {
    wchar_t dir[MAX_PATH];
    UINT n = GetSystemDirectoryW(dir, MAX_PATH);
    // The call returns 0 on failure and the size it needs when the buffer is too small; in both
    // cases nothing is launched.
    if (n == 0 || n >= MAX_PATH)
        return;
    std::string systemDir = base::WideToUtf8(std::wstring_view(dir, n));
    // Named by its full path, so no rundll32 in the current folder or on
    // the search path can stand in for the system's.
    std::wstring app = base::Utf8ToWide(systemDir + "\\rundll32.exe");
    // CreateProcessW may write into its command line, so it gets a modifiable string.
    std::wstring line = base::Utf8ToWide(OpenWithCommandLine(systemDir, target));
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION pi{};
    if (CreateProcessW(app.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                       &pi)) {
        // CreateProcessW leaves both handles to its caller; the wrappers take them over, and
        // nothing here waits for the dialog to close.
        base::Handle process(pi.hProcess);
        base::Handle thread(pi.hThread);
    }
}

bool ClipExport::WriteClip(int position, const std::string& path) {
    return WriteClipFile(m_store, position, path, m_writer);
}

void ClipExport::SaveSelectedClipAs() {
    int position = m_store.List().ListIndex();
    auto ref = m_store.At(position);
    if (position < 0 || !ref)
        return;
    m_dialog.FileName.clear();
    auto path =
        m_dialog.ShowSave(m_owner, ExportFilter(ref->kind), "Save Clip As...", OFN_OVERWRITEPROMPT);
    if (!path)
        return;
    // Starts after the dialog has closed, so the hourglass covers just the write.
    BusyCursor busy;
    (void)WriteClip(position, *path);
}

std::string ClipExport::WriteTempFile(int position) {
    auto ref = m_store.At(position);
    if (!ref || m_tempFolder.empty())
        return {};
    // The path is made from folder, position and kind alone, so a later clip of the same kind at
    // this position gets the same path.
    std::string path = TempFilePath(m_tempFolder, position, ref->kind);
    return WriteClip(position, path) ? path : std::string();
}

void ClipExport::HandOver(const std::string& target, int button) {
    // A temporary file that could not be written is not opened: it would
    // be an older clip's, or none.
    if (target.empty())
        return;
    // Any other button, such as the middle one, opens nothing.
    if (button == kLeftButton)
        m_shell.Open(target);
    else if (button == kRightButton)
        m_shell.OpenWith(target);
}

void ClipExport::OpenSelectedClip(int index) {
    int position = m_store.List().ListIndex();
    if (position < 0 || !m_store.At(position))
        return;
    BusyCursor busy;
    HandOver(WriteTempFile(position), index == 0 ? kLeftButton : kRightButton);
}

void ClipExport::PreviewTextMouseDown(int button) {
    int position = m_store.List().ListIndex();
    auto ref = m_store.At(position);
    if (position < 0 || !ref || ref->kind == clips::ClipKind::Picture)
        return;
    BusyCursor busy;
    std::string target;
    if (auto address = WebTarget(m_store.Text(position)))
        target = *address;
    else
        target = WriteTempFile(position);
    HandOver(target, button);
}

void ClipExport::PreviewPictureMouseDown(int button) {
    int position = m_store.List().ListIndex();
    auto ref = m_store.At(position);
    if (position < 0 || !ref || ref->kind != clips::ClipKind::Picture)
        return;
    BusyCursor busy;
    HandOver(WriteTempFile(position), button);
}

void DeleteTemporaryFiles(const std::string& tempFolder) {
    // With an empty folder the pattern below would begin with a bare backslash and search the root
    // of the current drive.
    if (tempFolder.empty())
        return;
    std::string folder = tempFolder + "\\";
    // The wildcard just narrows the search; IsTempFileName decides on each name, so a file that
    // merely shares the stem is kept.
    for (const auto& name : FindFileNames(folder + base::kTempStem + "*"))
        if (IsTempFileName(name))
            RemoveFile(folder + name);
}

} // namespace storage
