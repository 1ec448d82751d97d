// Whole-file reads and crash-safe writes for everything the storage keeps:
// a save cut short by a crash or a power cut leaves each file either as it
// was or as it was meant to become, never empty or half-written. Paths are
// UTF-8, as everywhere in the program.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace storage {

// Files larger than this are not read whole: no clip is, and a hand-written
// list line may name anything.
inline constexpr std::uint64_t kMaxReadBytes = 512ull << 20;

// The file's bytes; nullopt when it cannot be opened or read, or is too big.
// `whileOpen` runs with the file's handle once its bytes are read, before it
// closes: what it learns is of the very file read, never of one put in its
// place after.
using WhileOpen = std::function<void(void* file)>;
std::optional<std::string> ReadWholeFile(const std::string& path, const WhileOpen& whileOpen = {});
std::optional<std::vector<std::uint8_t>> ReadWholeFileBytes(const std::string& path,
                                                            const WhileOpen& whileOpen = {});

// A file's content as pieces written one after another, so that a large
// picture is written from where it lies rather than copied first.
using FilePieces = std::span<const std::string_view>;

inline std::string_view AsChars(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// True when anything is at the path, even a file another program holds.
bool PathPresent(const std::string& path);
void RemoveFile(const std::string& path);
// The names (no folder) of the files, not folders, that `pattern` (a path
// whose last part may hold wildcards) finds.
std::vector<std::string> FindFileNames(const std::string& pattern);

// Paths as the file system compares them, whatever their spelling
// (storage/FilePath.h): separators, ".", short names, and letters of every
// alphabet in either case by the system's ordinal rule (ä = Ä, Д = д, but
// İ is not i).
bool SameFilePath(std::string_view a, std::string_view b);

// Where a file is written before it replaces its final name. It lies in the
// same folder, so the replacement is a rename on one volume.
std::string SidePath(const std::string& path);

// Writes the content beside `path`, flushes it to the disk and puts the new
// file in the old one's place in one step. On failure the side file is gone
// and the system's error code (GetLastError) tells why.
[[nodiscard]] bool WriteFileReplacing(const std::string& path, FilePieces pieces);
// The same for a name no file may have: neither the side file nor the
// final name replaces anything, and a name taken meanwhile (by another
// program, or another session saving into the same folder) fails with
// ERROR_FILE_EXISTS or ERROR_ALREADY_EXISTS.
[[nodiscard]] bool WriteNewFile(const std::string& path, FilePieces pieces);
[[nodiscard]] inline bool WriteFileReplacing(const std::string& path, std::string_view bytes) {
    return WriteFileReplacing(path, FilePieces(&bytes, 1));
}

// WriteFileReplacing for a save of many files, with ways for tests to cut
// the save short as a killed process would, or to fill the disk.
class FileWriter {
  public:
    [[nodiscard]] bool Write(const std::string& path, FilePieces pieces);
    [[nodiscard]] bool Write(const std::string& path, std::string_view bytes) {
        return Write(path, FilePieces(&bytes, 1));
    }
    // WriteNewFile, as one step.
    [[nodiscard]] bool WriteNew(const std::string& path, FilePieces pieces);
    // Deletes a file the save no longer needs.
    void Delete(const std::string& path);

    // The system's error code of the last write that failed.
    std::uint32_t LastError() const { return m_lastError; }

    // Test hook, as if the process were killed at the n-th step from now
    // (1-based; a step is a write or a delete): a write stops halfway
    // through its side file, a delete does not happen, and every later step
    // fails without touching the disk again. 0 turns it off.
    void StopAtStep(int n) {
        m_stopAt = n;
        m_count = 0;
    }
    int StepCount() const { return m_count; }

    // Test hook: the n-th step from now (1-based) throws std::bad_alloc
    // before it touches the disk, as running out of memory would; the
    // steps after it work. 0 turns it off.
    void ThrowAtStep(int n) {
        m_throwAt = n;
        m_count = 0;
    }

    // Test hook: the disk takes `bytes` more bytes of content; the write
    // that would pass that stops there and fails as on a full disk, and so
    // does every later one that has content. nullopt turns it off.
    void FailAfterBytes(std::optional<std::uint64_t> bytes) { m_room = bytes; }

  private:
    bool WriteStep(const std::string& path, FilePieces pieces, bool replace);
    bool Stopped() const { return m_stopAt > 0 && m_count >= m_stopAt; }
    // Counts a step, and throws where ThrowAtStep says.
    void Step();

    int m_count = 0;
    int m_stopAt = 0;
    int m_throwAt = 0;
    std::optional<std::uint64_t> m_room;
    std::uint32_t m_lastError = 0;
};

} // namespace storage
