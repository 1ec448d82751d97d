#include "storage/WholeFiles.h"

#include <windows.h>

#include "base/Handles.h"
#include "base/TextConvert.h"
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

std::optional<WholeFiles::Stamp> WholeFiles::StampOfOpen(void* file) {
    BY_HANDLE_FILE_INFORMATION data;
    if (!GetFileInformationByHandle(file, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    Stamp stamp;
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

void WholeFiles::Remember(const std::string& path) {
    if (auto stamp = StampOf(path))
        Remember(path, *stamp);
}

void WholeFiles::Remember(const std::string& path, const Stamp& stamp) {
    FilePath file(path);
    std::size_t i = IndexOf(file);
    if (i < m_files.size())
        m_files[i].stamp = stamp;
    else
        m_files.push_back({std::move(file), stamp});
}

bool WholeFiles::IsKnownWholeNormal(const std::string& normal) const {
    for (const auto& file : m_files)
        if (SameNormalPath(file.path.Normal(), normal)) {
            auto stamp = StampOf(normal);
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
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash ^ bytes.size();
}

} // namespace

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
        bool same = false;
        if (now && part == Part::Content && ref->kind == clips::ClipKind::Picture) {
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
    std::erase_if(m_clips, [&](const ClipNote& note) {
        for (int i = 0; i < store.Count(); ++i)
            if (auto ref = store.At(i);
                ref && ref->kind == note.mark.kind && ref->slot == note.mark.slot)
                return false;
        return true;
    });
}

} // namespace storage
