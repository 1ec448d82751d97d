/*
 * Keeps a text file beside a clip list, one path per line, that outlives a save cut short. Note
 * opens it on first use and flushes each line; Close ends the save and decides whether the file
 * stays.
 */
#include "storage/SaveJournal.h"

#include <windows.h>

#include "base/TextConvert.h"
#include "storage/ClipListRules.h"
#include "storage/SafeFile.h"

namespace storage {

std::string JournalPath(const std::string& listPath) {
    return listPath + ".journal";
}

std::optional<std::vector<std::string>> JournalFiles(const std::string& listPath) {
    // The journal is the program's own: its paths are UTF-8, whatever the
    // code page.
    auto bytes = ReadWholeFile(JournalPath(listPath));
    if (!bytes)
        return std::nullopt;
    return NamedFiles(*bytes);
}

SaveJournal::SaveJournal(const std::string& listPath) : m_path(JournalPath(listPath)) {}

bool SaveJournal::Open() {
    m_file.reset(CreateFileW(base::Utf8ToWide(m_path).c_str(), GENERIC_WRITE, 0, nullptr,
                             OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    // Content already there belongs to an earlier save: it stops Close from deleting the file, and
    // writing starts at its end, as a fresh handle would overwrite from the beginning.
    if (m_file && GetFileSizeEx(m_file.get(), &size) && size.QuadPart > 0) {
        m_hadEarlier = true;
        SetFilePointerEx(m_file.get(), LARGE_INTEGER{}, nullptr, FILE_END);
    }
    return static_cast<bool>(m_file);
}

// Closes the handle but leaves the file, so a save abandoned without Close keeps its note.
SaveJournal::~SaveJournal() {
    m_file.reset();
}

bool SaveJournal::Note(const std::string& path) {
    if (!m_file && !Open())
        return false;
    std::string line = path + "\r\n";
    DWORD written = 0;
    return WriteFile(m_file.get(), line.data(), static_cast<DWORD>(line.size()), &written,
                     nullptr) &&
           written == line.size() && FlushFileBuffers(m_file.get());
}

void SaveJournal::Close(bool keep) {
    if (!m_file)
        return;
    // Closed first, because the handle shares nothing and would block the deletion.
    m_file.reset();
    if (!m_hadEarlier && !keep)
        RemoveFile(m_path);
}

} // namespace storage
