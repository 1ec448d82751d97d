/*
 * Answers two questions: whether a file on disk is still the one noted, and whether a clip is
 * still the one a file was noted for. Files are compared by a stamp read through an open handle;
 * clips are found by kind, slot and part, then compared by content hash or by the identity of
 * their picture. FolderListing takes the same stamps from one enumeration of a folder, so the two
 * sources must fill each stamp field alike to compare equal. Where the listing has no answer, the
 * stamp check and the path lookup fall back to the file system.
 */
#include "storage/WholeFiles.h"

#include <windows.h>

#include "base/Handles.h"
#include "base/TextConvert.h"
#include "storage/ClipListRules.h"
#include "storage/FilePath.h"

namespace storage {

std::optional<WholeFiles::Stamp> WholeFiles::StampOf(const std::string& path) {
    // Opened for no access at all: another program's hold on the file,
    // whatever it shares, does not hide what it is.
    base::File file(CreateFileW(base::Utf8ToWide(path).c_str(), 0,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file ? StampOfOpen(file.get()) : std::nullopt;
}

// Reads through the handle, so the stamp describes the file that was opened even if its name has
// since been given to another. A directory yields no stamp, just as a failed query does.
std::optional<WholeFiles::Stamp> WholeFiles::StampOfOpen(void* file) {
    BY_HANDLE_FILE_INFORMATION data;
    if (!GetFileInformationByHandle(file, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    Stamp stamp;
    // Each high half is widened before the shift, since shifting a 32-bit value by 32 is
    // undefined. A high part of 1 and a low part of 5 give 4294967301.
    stamp.size = (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
    stamp.written = (std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) |
                    data.ftLastWriteTime.dwLowDateTime;
    stamp.volume = data.dwVolumeSerialNumber;
    stamp.id = (std::uint64_t{data.nFileIndexHigh} << 32) | data.nFileIndexLow;
    return stamp;
}

std::size_t WholeFiles::IndexOf(const FilePath& path) const {
    std::size_t i = 0;
    while (i < m_files.size() && !(m_files[i].path == path))
        ++i;
    return i;
}

// The stamp is taken before the path is moved on. When there is none, an earlier note for the same
// path stays unchanged.
void WholeFiles::Remember(FilePath path) {
    if (auto stamp = StampOf(path.Text()))
        Remember(std::move(path), *stamp);
}

void WholeFiles::Remember(const std::string& path, const Stamp& stamp) {
    Remember(FilePath(path), stamp);
}

// Keeps one note per path: a second call replaces the stamp instead of adding an entry, so IndexOf
// can stop at its first match.
void WholeFiles::Remember(FilePath file, const Stamp& stamp) {
    std::size_t i = IndexOf(file);
    if (i < m_files.size())
        m_files[i].stamp = stamp;
    else
        m_files.push_back({std::move(file), stamp});
}

bool WholeFiles::IsKnownWholeNormal(const std::string& normal, const FolderListing* listing) const {
    for (const auto& file : m_files)
        if (SameNormalPath(file.path.Normal(), normal)) {
            // A missing listing, a name it lacks and an entry that is not a plain file all come
            // out as nullopt here, and the file itself is then asked.
            auto stamp = listing ? listing->StampOf(normal) : std::nullopt;
            if (!stamp)
                stamp = StampOf(normal);
            return stamp && *stamp == file.stamp;
        }
    return false;
}

void WholeFiles::Forget(const std::string& path) {
    std::size_t i = IndexOf(FilePath(path));
    if (i < m_files.size())
        m_files.erase(m_files.begin() + static_cast<std::ptrdiff_t>(i));
}

namespace {

std::uint64_t HashBytes(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a
    // The bytes must be unsigned: as a signed char, 0xE9 would be sign-extended and flip the upper
    // 56 bits of the hash as well.
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash ^ bytes.size();
}

} // namespace

// Gives nullopt when the position holds no clip, or when the HTML part is asked for and the clip
// has none. NoteClipFile and ClipFileOf both build their marks here, so old and new hashes are
// comparable.
std::optional<WholeFiles::ClipMark> WholeFiles::MarkOf(const clips::ClipStore& store, int position,
                                                       Part part) {
    auto ref = store.At(position);
    if (!ref)
        return std::nullopt;
    ClipMark mark;
    mark.kind = ref->kind;
    mark.slot = ref->slot;
    mark.part = part;
    if (part == Part::Html) {
        const std::string* html = store.Html(position);
        if (!html)
            return std::nullopt;
        mark.hash = HashBytes(*html);
        return mark;
    }
    switch (ref->kind) {
    case clips::ClipKind::Picture:
        // Pictures are told apart by holder, not by bytes, so the hash stays 0 for them.
        mark.picture = store.PictureIdentity(position); // builds nothing
        break;
    case clips::ClipKind::Text:
    case clips::ClipKind::FileList:
        if (const std::string* text = store.TextHolder(position))
            mark.hash = HashBytes(*text);
        break;
    case clips::ClipKind::RichText:
        mark.hash = HashBytes(store.RichTextSource(position));
        break;
    }
    return mark;
}

void WholeFiles::NoteClipFile(const clips::ClipStore& store, int position, const std::string& path,
                              Part part) {
    auto mark = MarkOf(store, position, part);
    if (!mark)
        return;
    // The key is kind, slot and part, not the position, so one clip can have two notes: one for
    // its content and one for its HTML.
    for (auto& note : m_clips)
        if (note.mark.kind == mark->kind && note.mark.slot == mark->slot &&
            note.mark.part == part) {
            note = {std::move(*mark), path};
            return;
        }
    m_clips.push_back({std::move(*mark), path});
}

WholeFiles::ClipFile WholeFiles::ClipFileOf(const clips::ClipStore& store, int position,
                                            Part part) const {
    auto ref = store.At(position);
    if (!ref)
        return {};
    for (const auto& note : m_clips) {
        if (note.mark.kind != ref->kind || note.mark.slot != ref->slot || note.mark.part != part)
            continue;
        auto now = MarkOf(store, position, part);
        // Stays false when no mark can be made now, as when the clip's HTML is gone. The noted
        // path is still returned, so the caller learns of the file either way.
        bool same = false;
        if (now && part == Part::Content && ref->kind == clips::ClipKind::Picture) {
            // The null check matters: two expired pointers both lock to null and would otherwise
            // count as the same picture.
            auto picture = note.mark.picture.lock();
            same = picture && picture == now->picture.lock();
        } else if (now) {
            same = note.mark.hash == now->hash;
        }
        return {note.path, same};
    }
    return {};
}

void WholeFiles::ForgetGoneClips(const clips::ClipStore& store) {
    // Looks at kind and slot only. A note whose slot now holds another clip survives this, and
    // ClipFileOf then reports it with sameClip false. An empty store drops every note.
    std::erase_if(m_clips, [&](const ClipNote& note) {
        for (int i = 0; i < store.Count(); ++i)
            if (auto ref = store.At(i);
                ref && ref->kind == note.mark.kind && ref->slot == note.mark.slot)
                return false;
        return true;
    });
}

namespace {

bool SameName(std::wstring_view a, std::wstring_view b) {
    // Upper and lower case letters are one UTF-16 unit each: names of
    // another length are other names.
    return a.size() == b.size() &&
           CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

std::wstring FullPath(const std::wstring& path) {
    // With no buffer the call returns the size including the terminator, on success with one it
    // returns the length without it: "C:\Clips\" gives 10, then 9. A second result of 10 or more
    // means the path outgrew the buffer.
    DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return {};
    std::wstring full(size, L'\0');
    DWORD n = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    if (n == 0 || n >= size)
        return {};
    full.resize(n);
    return full;
}

} // namespace

// Every early return leaves m_whole false and no entries, so Normal falls back to NormalPath and
// StampOf returns nullopt.
FolderListing::FolderListing(const std::string& folder) {
    if (folder.empty() || NamesRemoteOrDevice(folder))
        return;
    m_full = FullPath(base::Utf8ToWide(folder));
    if (m_full.empty() || m_full.back() != L'\\')
        return;
    // A directory can be opened this way only with FILE_FLAG_BACKUP_SEMANTICS.
    base::File directory(CreateFileW(m_full.c_str(), FILE_LIST_DIRECTORY,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    // The entries carry no volume serial number, so it is taken once from the folder's own handle.
    BY_HANDLE_FILE_INFORMATION about;
    if (!directory || !GetFileInformationByHandle(directory.get(), &about))
        return;
    m_normal = NormalPath(folder);
    if (m_normal.empty() || m_normal.back() != '\\')
        return;
    // 8-byte aligned, as the entries are.
    std::vector<std::uint64_t> buffer(8192);
    const DWORD bytes = static_cast<DWORD>(buffer.size() * sizeof(buffer[0]));
    // Only the first call may use the restart class; repeating it would return the first batch
    // forever.
    for (FILE_INFO_BY_HANDLE_CLASS kind = FileIdBothDirectoryRestartInfo;;
         kind = FileIdBothDirectoryInfo) {
        if (!GetFileInformationByHandleEx(directory.get(), kind, buffer.data(), bytes)) {
            // Running out of entries is the normal end. After any other error the entries read so
            // far still serve StampOf, but Normal no longer relies on them.
            m_whole = GetLastError() == ERROR_NO_MORE_FILES;
            return;
        }
        const auto* at = reinterpret_cast<const unsigned char*>(buffer.data());
        for (;;) {
            const auto* found = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(at);
            Entry entry;
            // The length is in bytes and the name has no terminator: 10 bytes are 5 characters.
            entry.name.assign(found->FileName, found->FileNameLength / sizeof(wchar_t));
            entry.shortName.assign(found->ShortName, found->ShortNameLength / sizeof(wchar_t));
            entry.plainFile = !(found->FileAttributes &
                                (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));
            entry.stamp.size = static_cast<std::uint64_t>(found->EndOfFile.QuadPart);
            entry.stamp.written = static_cast<std::uint64_t>(found->LastWriteTime.QuadPart);
            entry.stamp.volume = about.dwVolumeSerialNumber;
            entry.stamp.id = static_cast<std::uint64_t>(found->FileId.QuadPart);
            m_entries.push_back(std::move(entry));
            // The offset counts from the current entry, and 0 marks the last one in this batch.
            if (found->NextEntryOffset == 0)
                break;
            at += found->NextEntryOffset;
        }
    }
}

const FolderListing::Entry* FolderListing::Find(std::wstring_view name, bool orShortName) const {
    for (const auto& entry : m_entries)
        if (SameName(entry.name, name) || (orShortName && SameName(entry.shortName, name)))
            return &entry;
    return nullptr;
}

std::string FolderListing::Normal(const std::string& path) const {
    // Only a whole listing can show that a name is absent; with a partial one, a short name might
    // be kept as if it were a new file's name.
    if (!m_whole || NamesRemoteOrDevice(path))
        return NormalPath(path);
    std::wstring full = FullPath(base::Utf8ToWide(path));
    size_t slash = full.find_last_of(L'\\');
    // For "C:\Clips\MY_CLI~1.TXT" the last backslash is at index 8, so the first 9 characters are
    // compared with m_full. A path in a subfolder has a longer prefix and fails the test.
    if (slash == std::wstring::npos || slash + 1 == full.size() ||
        !SameName(std::wstring_view(full).substr(0, slash + 1), m_full))
        return NormalPath(path);
    std::wstring_view name = std::wstring_view(full).substr(slash + 1);
    // As the system resolves it: a short name stands for its long one, a
    // name not there yet stays as it is.
    if (const Entry* entry = Find(name, true))
        name = entry->name;
    return m_normal + base::WideToUtf8(name);
}

std::optional<WholeFiles::Stamp> FolderListing::StampOf(const std::string& normal) const {
    size_t slash = normal.find_last_of('\\');
    if (m_normal.empty() || slash == std::string::npos ||
        !SameNormalPath(std::string_view(normal).substr(0, slash + 1), m_normal))
        return std::nullopt;
    // Short names are not tried, because the normal form built by Normal already carries the long
    // name of a listed file.
    const Entry* entry = Find(base::Utf8ToWide(std::string_view(normal).substr(slash + 1)), false);
    if (!entry || !entry->plainFile)
        return std::nullopt;
    return entry->stamp;
}

} // namespace storage
