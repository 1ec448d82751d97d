// A single clip saved to a file of the user's choice, or handed to another
// program through a temporary file: the one registered for its type, or one
// picked in the system's Open With dialog. Web addresses go as themselves.
#pragma once

#include <windows.h>

#include <string>
#include <utility>

#include "base/FixedPaths.h"

#include "clips/ClipStore.h"
#include "storage/FileDialog.h"
#include "storage/SafeFile.h"

namespace storage {

// The shell services a clip is handed over with.
class ShellLauncher {
  public:
    virtual ~ShellLauncher() = default;
    // ShellExecute with the default verb; the result is not used.
    virtual void Open(const std::string& target);
    // The Open With dialog, through rundll32 from the system folder.
    virtual void OpenWith(const std::string& target);
};

// Mouse buttons as the preview's mouse-down handlers receive them.
inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;

class ClipExport {
  public:
    // The temporary files go to `tempFolder`.
    ClipExport(clips::ClipStore& store, HWND owner, FileDialog& dialog, ShellLauncher& shell,
               std::string tempFolder = base::kTempFolder)
        : m_store(store), m_owner(owner), m_dialog(dialog), m_shell(shell),
          m_tempFolder(std::move(tempFolder)) {}

    // "Save Selected Clip As...".
    void SaveSelectedClipAs();
    // "Open Selected Clip" (0) and "Open Selected Clip with..." (1).
    void OpenSelectedClip(int index);
    // Clicks on the preview's text and picture (button 1 left, 2 right).
    void PreviewTextMouseDown(int button);
    void PreviewPictureMouseDown(int button);

    // Writes the clip at `position` to `path` with its kind's content.
    [[nodiscard]] bool WriteClip(int position, const std::string& path);

    FileWriter& Writer() { return m_writer; }

  private:
    // The clip's temporary file, written; empty when it could not be.
    std::string WriteTempFile(int position);
    void HandOver(const std::string& target, int button);

    clips::ClipStore& m_store;
    HWND m_owner;
    FileDialog& m_dialog;
    ShellLauncher& m_shell;
    std::string m_tempFolder;
    FileWriter m_writer;
};

// Deletes the temporary files written to open clips in other programs (the
// names TempFilePath gives, and their side files), and no other file of
// their folder `tempFolder`.
void DeleteTemporaryFiles(const std::string& tempFolder = base::kTempFolder);

} // namespace storage
