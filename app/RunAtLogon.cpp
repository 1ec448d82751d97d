#include "app/RunAtLogon.h"

#include <windows.h>

#include "base/Handles.h"
#include "base/Sound.h"

namespace app {

namespace {

std::string ProgramFileName() {
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string file(path, n < MAX_PATH ? n : 0);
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
    std::string data = RunValueData();
    return key && RegSetValueExA(key.get(), RunValueName().c_str(), 0, REG_SZ,
                                 reinterpret_cast<const BYTE*>(data.c_str()),
                                 static_cast<DWORD>(data.size() + 1)) == ERROR_SUCCESS;
}

bool RemoveRunAtLogon() {
    base::RegKey key = OpenRunKey();
    return key && RegDeleteValueA(key.get(), RunValueName().c_str()) == ERROR_SUCCESS;
}

} // namespace app
