/*
 * Writes and deletes the current user's Run value, whose name and command are both built from the
 * running program's own file name, so renaming the program changes which value is looked for.
 */
#include "app/RunAtLogon.h"

#include <windows.h>

#include "base/Handles.h"
#include "base/Sound.h"
#include "base/TextConvert.h"

namespace app {

namespace {

std::string ProgramFileName() {
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // A result of MAX_PATH means the path was cut short; an empty name is used instead.
    std::string file = base::WideToUtf8(std::wstring_view(path, n < MAX_PATH ? n : 0));
    size_t slash = file.find_last_of("\\/");
    return slash == std::string::npos ? file : file.substr(slash + 1);
}

base::RegKey OpenRunKey() {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kRunKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return {};
    return base::RegKey(key);
}

} // namespace

// Cuts at the last dot only: "my.app.exe" gives "my.app".
std::string RunValueName() {
    std::string name = ProgramFileName();
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string RunValueData() {
    return "\"" + base::ProgramFolder() + "\\" + RunValueName() + ".exe\"";
}

bool AddRunAtLogon() {
    base::RegKey key = OpenRunKey();
    // Wide, so that a program in a folder of any alphabet is found at logon.
    std::wstring data = base::Utf8ToWide(RunValueData());
    // The size counts the closing null, as REG_SZ data needs: 10 characters are stored as 22
    // bytes.
    return key &&
           RegSetValueExW(key.get(), base::Utf8ToWide(RunValueName()).c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(data.c_str()),
                          static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

bool RemoveRunAtLogon() {
    base::RegKey key = OpenRunKey();
    // False also when there was no such value to delete.
    return key &&
           RegDeleteValueW(key.get(), base::Utf8ToWide(RunValueName()).c_str()) == ERROR_SUCCESS;
}

} // namespace app
