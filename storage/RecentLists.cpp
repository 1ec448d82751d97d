#include "storage/RecentLists.h"

#include <windows.h>
#include <shlwapi.h>

#include <optional>

#include "base/TextConvert.h"
#include "base/Utf8.h"
#include "storage/ModIniSettings.h"
#include "storage/SafeFile.h"
#include "storage/SettingsText.h"

namespace storage {

namespace {

std::string RecentKey(int i) {
    return "RecentFile" + std::to_string(i);
}

// A path may be as long as the system allows: the fixed buffer of the other
// settings' reads would cut one over 254 characters.
std::optional<std::string> ReadRecent(const std::string& settingsFile, int i) {
    if (settingsFile.empty())
        return std::nullopt;
    std::wstring section = base::Utf8ToWide(kRecentSection);
    std::wstring key = base::Utf8ToWide(RecentKey(i));
    std::wstring absent = base::Utf8ToWide(kAbsentValue);
    std::wstring file = base::Utf8ToWide(settingsFile);
    for (DWORD size = kProfileBufferSize;; size *= 2) {
        std::wstring buffer(size, L'\0');
        DWORD length = GetPrivateProfileStringW(section.c_str(), key.c_str(), absent.c_str(),
                                                buffer.data(), size, file.c_str());
        // A value that filled the buffer may have been cut.
        if (length + 1 < size || size >= 32768)
            return PresentValue(base::WideToUtf8(buffer), length);
    }
}

// Lower case by the system's rules, every alphabet included.
std::string Lower(const std::string& text) {
    std::wstring wide = base::Utf8ToWide(text);
    if (!wide.empty())
        CharLowerBuffW(wide.data(), static_cast<DWORD>(wide.size()));
    return base::WideToUtf8(wide);
}

} // namespace

void RecentLists::WriteRecent(int i, const std::string& path) {
    (void)WriteProfileKey(m_settingsFile, kRecentSection, RecentKey(i), path);
}

const std::string& RecentLists::Entry(int k) const {
    static const std::string kNone;
    if (k == 0)
        return m_entry0;
    if (k < 1 || k > kRecentFileCount)
        return kNone;
    return m_files[k - 1];
}

void RecentLists::LoadRecentFiles() {
    for (auto& entry : m_files)
        entry.clear();
    for (int i = 1; i <= kRecentFileCount; ++i)
        if (auto value = ReadRecent(m_settingsFile, i))
            m_files[i - 1] = *value;
    for (int i = 1; i <= kRecentFileCount && !m_files[i - 1].empty(); ++i)
        m_menu.ShowRecentEntry(i, CompactPath(m_files[i - 1], kRecentCaptionWidth));
    if (!m_files[0].empty())
        m_menu.EnableRecentEntry(1);
}

void RecentLists::AddRecentFile(const std::string& path) {
    // Lower case only where it names the same file: İ lowers to i, which
    // the file system keeps apart.
    if (!PromoteRecentFile(path)) {
        std::string lower = Lower(path);
        PushRecentFile(SameFilePath(lower, path) ? lower : path);
    }
    LoadRecentFiles();
}

bool RecentLists::PromoteRecentFile(const std::string& path) {
    m_entry0 = path;
    // As the file system compares names: İ is not i there.
    int found = 0;
    for (int i = 1; i <= kRecentFileCount && !found; ++i)
        if (!m_files[i - 1].empty() && SameFilePath(m_files[i - 1], path))
            found = i;
    if (!found)
        return false;
    for (int j = found; j >= 1; --j) {
        m_files[j - 1] = Entry(j - 1);
        WriteRecent(j, m_files[j - 1]);
    }
    return true;
}

void RecentLists::PushRecentFile(const std::string& path) {
    // Works on the file, not on the entries: the eighth drops out, and an
    // absent key leaves the one below it as it was.
    for (int i = kRecentFileCount - 1; i >= 1; --i)
        if (auto value = ReadRecent(m_settingsFile, i))
            WriteRecent(i + 1, *value);
    WriteRecent(1, path);
}

std::string CompactPath(const std::string& path, int width) {
    wchar_t buffer[MAX_PATH] = {};
    if (width < 0 || width >= MAX_PATH ||
        !PathCompactPathExW(buffer, base::Utf8ToWide(path).c_str(), static_cast<UINT>(width + 1),
                            0))
        return path.substr(0, base::Utf8PrefixBytes(path, static_cast<size_t>(std::max(width, 0))));
    return std::string(TrimAtNull(base::WideToUtf8(std::wstring_view(buffer, MAX_PATH))));
}

} // namespace storage
