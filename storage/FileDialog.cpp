#include "storage/FileDialog.h"

#include <commdlg.h>

#include <vector>

namespace storage {

std::optional<std::string> FileDialog::ShowSave(HWND owner, std::string_view filter,
                                                const char* title, DWORD flags) {
    return Show(true, owner, filter, title, flags);
}

std::optional<std::string> FileDialog::ShowOpen(HWND owner, std::string_view filter,
                                                const char* title, DWORD flags) {
    return Show(false, owner, filter, title, flags);
}

std::optional<std::string> FileDialog::Show(bool save, HWND owner, std::string_view filter,
                                            const char* title, DWORD flags) {
    // The dialog wants NUL between the parts and two at the end.
    std::string filters(filter);
    for (char& c : filters)
        if (c == '|')
            c = '\0';
    filters.append(2, '\0');

    std::vector<char> name(MAX_PATH * 4, '\0');
    FileName.copy(name.data(), name.size() - 1);

    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filters.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = name.data();
    ofn.nMaxFile = static_cast<DWORD>(name.size());
    ofn.lpstrTitle = title;
    // The current folder stays the program's: a chosen folder would be held
    // for the rest of the session, so the user could not remove or rename it.
    ofn.Flags = flags | OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    BOOL ok = save ? GetSaveFileNameA(&ofn) : GetOpenFileNameA(&ofn);
    if (!ok)
        return std::nullopt;
    FileName = name.data();
    return FileName;
}

} // namespace storage
