#include "storage/SafeFile.h"

#include <windows.h>

#include "base/Handles.h"

namespace storage {

namespace {

bool WriteAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 24));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0)
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

base::File CreateSideFile(const std::string& side) {
    return base::File(CreateFileA(side.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
}

} // namespace

namespace {

template <typename Buffer> std::optional<Buffer> ReadWhole(const std::string& path) {
    base::File file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file)
        return std::nullopt;
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart < 0 ||
        static_cast<std::uint64_t>(size.QuadPart) > kMaxReadBytes)
        return std::nullopt;
    Buffer bytes(static_cast<size_t>(size.QuadPart), 0);
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 24));
        DWORD read = 0;
        if (!ReadFile(file.get(), bytes.data() + done, chunk, &read, nullptr))
            return std::nullopt;
        if (read == 0)
            break; // the file shrank meanwhile
        done += read;
    }
    bytes.resize(done);
    return bytes;
}

} // namespace

std::optional<std::string> ReadWholeFile(const std::string& path) {
    return ReadWhole<std::string>(path);
}

std::optional<std::vector<std::uint8_t>> ReadWholeFileBytes(const std::string& path) {
    return ReadWhole<std::vector<std::uint8_t>>(path);
}

bool FileExists(const std::string& path) {
    if (path.empty())
        return false;
    base::File file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                0, nullptr));
    return static_cast<bool>(file);
}

std::string SidePath(const std::string& path) {
    return path + ".saving";
}

bool WriteFileReplacing(const std::string& path, FilePieces pieces) {
    std::string side = SidePath(path);
    {
        base::File file = CreateSideFile(side);
        if (!file)
            return false;
        bool ok = true;
        for (std::string_view piece : pieces)
            ok = ok && WriteAll(file.get(), piece);
        if (!ok || !FlushFileBuffers(file.get())) {
            file.reset();
            DeleteFileA(side.c_str());
            return false;
        }
    }
    // The rename replaces the directory entry at once: whoever opens the
    // final name sees the old file or the new one.
    if (!MoveFileExA(side.c_str(), path.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileA(side.c_str());
        return false;
    }
    return true;
}

bool FileWriter::Write(const std::string& path, FilePieces pieces) {
    ++m_count;
    if (m_stopAt > 0 && m_count >= m_stopAt) {
        if (m_count == m_stopAt) {
            // What a process killed in the middle of this write leaves behind.
            base::File file = CreateSideFile(SidePath(path));
            size_t total = 0;
            for (std::string_view piece : pieces)
                total += piece.size();
            for (size_t left = total / 2; file && left > 0 && !pieces.empty();
                 pieces = pieces.subspan(1)) {
                std::string_view part = pieces.front().substr(0, left);
                (void)WriteAll(file.get(), part);
                left -= part.size();
            }
        }
        return false;
    }
    return WriteFileReplacing(path, pieces);
}

} // namespace storage
