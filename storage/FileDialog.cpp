#include "storage/FileDialog.h"

#include <commdlg.h>

#include <vector>

#include "base/TextConvert.h"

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
    std::wstring filters = base::Utf8ToWide(filter);
    for (wchar_t& c : filters)
        if (c == L'|')
            c = L'\0';
    filters.append(2, L'\0');
    std::wstring wideTitle = base::Utf8ToWide(title);

    // Wide, so that a folder or file name in any alphabet comes back whole.
    std::vector<wchar_t> name(MAX_PATH * 4, L'\0');
    base::Utf8ToWide(FileName).copy(name.data(), name.size() - 1);

    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filters.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = name.data();
    ofn.nMaxFile = static_cast<DWORD>(name.size());
    ofn.lpstrTitle = wideTitle.c_str();
    // The current folder stays the program's: a chosen folder would be held
    // for the rest of the session, so the user could not remove or rename it.
    ofn.Flags = flags | OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    BOOL ok = save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
    if (!ok)
        return std::nullopt;
    FileName = base::WideToUtf8(name.data());
    return FileName;
}

} // namespace storage
