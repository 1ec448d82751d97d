// The main window's one common file dialog, shared by the clip-list commands
// and the export of single clips. Like the one control it stands for, it
// remembers the last file name between uses.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace storage {

class FileDialog {
  public:
    // The name shown when the dialog opens; the chosen one afterwards
    // (UTF-8, as every path in the program).
    std::string FileName;

    // nullopt when the user cancels. `filter` separates its parts with '|'.
    std::optional<std::string> ShowSave(HWND owner, std::string_view filter, const char* title,
                                        DWORD flags);
    std::optional<std::string> ShowOpen(HWND owner, std::string_view filter, const char* title,
                                        DWORD flags);

  private:
    std::optional<std::string> Show(bool save, HWND owner, std::string_view filter,
                                    const char* title, DWORD flags);
};

} // namespace storage
