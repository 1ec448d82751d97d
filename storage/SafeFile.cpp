/*
 * Reads files whole into memory and replaces them by way of a side file that is renamed onto the
 * final name. WriteFileReplacing, WriteNewFile and FileWriter all end in WriteBeside, which
 * creates the side file, writes the pieces in order, flushes, closes and renames. FileWriter
 * counts its steps and applies its test limits before it gets there. The reason for a failed write
 * travels in the thread's last-error value, so cleanup has to put that value back.
 */
#include "storage/SafeFile.h"

#include <windows.h>

#include <new>

#include "base/Handles.h"
#include "base/TextConvert.h"
#include "storage/ClipListRules.h"
#include "storage/FilePath.h"

namespace storage {

namespace {

// WriteFile takes a 32-bit count, so each call gets at most 16 MiB (1 << 24): a 40 MiB piece goes
// out as 16, 16 and 8. A short write continues where it stopped; a call that reports zero bytes
// counts as failure, or the loop would not end.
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

// The share mode is 0, so nothing else can open, rename or delete the side file until this handle
// is closed.
base::File CreateSideFile(const std::string& side, DWORD disposition = CREATE_ALWAYS) {
    return base::File(CreateFileW(base::Utf8ToWide(side).c_str(), GENERIC_WRITE, 0, nullptr,
                                  disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
}

} // namespace

namespace {

template <typename Buffer>
std::optional<Buffer> ReadWhole(const std::string& path, const WhileOpen& whileOpen) {
    base::File file(CreateFileW(base::Utf8ToWide(path).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file)
        return std::nullopt;
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart < 0)
        return std::nullopt;
    // Checked before the buffer is allocated; exactly 512 MiB still passes. The error code is set
    // by hand because no system call failed here.
    if (static_cast<std::uint64_t>(size.QuadPart) > kMaxReadBytes) {
        SetLastError(ERROR_FILE_TOO_LARGE);
        return std::nullopt;
    }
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
    // Cuts off the zeros the buffer was filled with beyond the bytes really read.
    bytes.resize(done);
    if (whileOpen)
        whileOpen(file.get());
    return bytes;
}

} // namespace

std::optional<std::string> ReadWholeFile(const std::string& path, const WhileOpen& whileOpen) {
    return ReadWhole<std::string>(path, whileOpen);
}

std::optional<std::vector<std::uint8_t>> ReadWholeFileBytes(const std::string& path,
                                                            const WhileOpen& whileOpen) {
    return ReadWhole<std::vector<std::uint8_t>>(path, whileOpen);
}

// A folder counts as present too, and a failed query counts as absent whatever its reason.
bool PathPresent(const std::string& path) {
    return GetFileAttributesW(base::Utf8ToWide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

void RemoveFile(const std::string& path) {
    DeleteFileW(base::Utf8ToWide(path).c_str());
}

std::vector<std::string> FindFileNames(const std::string& pattern) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found;
    base::FileSearch search(FindFirstFileW(base::Utf8ToWide(pattern).c_str(), &found));
    // A pattern that matches nothing and a search that fails both give an empty list.
    if (!search)
        return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(base::WideToUtf8(found.cFileName));
    } while (FindNextFileW(search.get(), &found));
    return names;
}

bool SameFilePath(std::string_view a, std::string_view b) {
    return SameNormalPath(NormalPath(a), NormalPath(b));
}

std::string SidePath(const std::string& path) {
    return path + kSideFileSuffix;
}

namespace {

// Removes a failed write's side file without losing the reason it failed.
void DropSideFile(const std::string& side) {
    DWORD error = GetLastError();
    RemoveFile(side);
    SetLastError(error);
}

size_t TotalSize(FilePieces pieces) {
    size_t total = 0;
    for (std::string_view piece : pieces)
        total += piece.size();
    return total;
}

// Writes the first `bytes` bytes of the content into `side`.
void WriteFront(const std::string& side, FilePieces pieces, size_t bytes) {
    base::File file = CreateSideFile(side);
    for (; file && bytes > 0 && !pieces.empty(); pieces = pieces.subspan(1)) {
        // substr stops at the piece's end, so the budget runs across pieces: with 20 bytes to
        // write and pieces of 10 and 30, it takes 10 from each and then ends.
        std::string_view part = pieces.front().substr(0, bytes);
        (void)WriteAll(file.get(), part);
        bytes -= part.size();
    }
}

bool WriteBeside(const std::string& path, FilePieces pieces, bool replace) {
    std::string side = SidePath(path);
    {
        // A new file's side file is new too: another save writing the same
        // name at this moment keeps its own.
        base::File file = CreateSideFile(side, replace ? CREATE_ALWAYS : CREATE_NEW);
        if (!file)
            return false;
        bool ok = true;
        // Once a piece has failed, the short circuit skips the rest, which keeps that piece's
        // error code as the last one.
        for (std::string_view piece : pieces)
            ok = ok && WriteAll(file.get(), piece);
        // Flushed before the rename, so that after a power cut the final name cannot stand for
        // content that had not reached the disk.
        if (!ok || !FlushFileBuffers(file.get())) {
            // The file has to be closed before it can be deleted, as it is open without sharing;
            // closing may change the last error, so the code is carried across.
            DWORD error = GetLastError();
            file.reset();
            SetLastError(error);
            DropSideFile(side);
            return false;
        }
    }
    // The rename replaces the directory entry at once: whoever opens the
    // final name sees the old file or the new one.
    DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
    // The block above has closed the side file by now; its own open handle would make the rename
    // fail with a sharing violation.
    if (!MoveFileExW(base::Utf8ToWide(side).c_str(), base::Utf8ToWide(path).c_str(), flags)) {
        DropSideFile(side);
        return false;
    }
    return true;
}

} // namespace

bool WriteFileReplacing(const std::string& path, FilePieces pieces) {
    return WriteBeside(path, pieces, true);
}

bool WriteNewFile(const std::string& path, FilePieces pieces) {
    return WriteBeside(path, pieces, false);
}

bool FileWriter::Write(const std::string& path, FilePieces pieces) {
    return WriteStep(path, pieces, true);
}

bool FileWriter::WriteNew(const std::string& path, FilePieces pieces) {
    return WriteStep(path, pieces, false);
}

// Counting comes first, so the first step is number 1 and a limit of 0 matches none. The test is
// for equality, which lets the steps after the throwing one go through.
void FileWriter::Step() {
    if (++m_count == m_throwAt)
        throw std::bad_alloc();
}

bool FileWriter::WriteStep(const std::string& path, FilePieces pieces, bool replace) {
    Step();
    if (Stopped()) {
        // What a process killed in the middle of this write leaves behind.
        if (m_count == m_stopAt)
            WriteFront(SidePath(path), pieces, TotalSize(pieces) / 2);
        m_lastError = ERROR_OPERATION_ABORTED;
        return false;
    }
    // With room for 100 bytes, a write of 60 leaves 40; a following write of 50 puts 40 into the
    // side file, fails and sets the room to 0. An empty write still passes then, since 0 is not
    // more than 0.
    size_t total = TotalSize(pieces);
    if (m_room && total > *m_room) {
        // What a full disk leaves: the side file as far as it went, then
        // removed by the failed write.
        std::string side = SidePath(path);
        WriteFront(side, pieces, static_cast<size_t>(*m_room));
        RemoveFile(side);
        m_room = 0;
        m_lastError = ERROR_DISK_FULL;
        return false;
    }
    if (!WriteBeside(path, pieces, replace)) {
        m_lastError = GetLastError();
        return false;
    }
    // Charged after success, so a write that fails in WriteBeside uses up no room.
    if (m_room)
        *m_room -= total;
    return true;
}

void FileWriter::Delete(const std::string& path) {
    Step();
    if (!Stopped())
        RemoveFile(path);
}

} // namespace storage
