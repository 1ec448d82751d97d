// The clip files this program has read whole or written itself in this run,
// each with its size, last write time and file ID as they were then, and
// which clip each holds. A save or
// Remove All deletes no other file: not one it could not read, and not one
// another program has changed since.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "clips/ClipStore.h"
#include "storage/FilePath.h"

namespace storage {

// One for the whole program, kept by the clip lists: a file read under one
// list may be retired by a save of another that names it.
class WholeFiles {
  public:
    // What tells a file from a changed one or another put in its place.
    struct Stamp {
        std::uint64_t size = 0;
        std::uint64_t written = 0;
        // A file replaced under the same name is another file.
        std::uint32_t volume = 0;
        std::uint64_t id = 0;
        bool operator==(const Stamp&) const = default;
    };
    // The stamp of a file the caller holds open (ReadWholeFile's WhileOpen).
    static std::optional<Stamp> StampOfOpen(void* file);

    // Notes the file as it is now on the disk (nothing when it is not there).
    void Remember(const std::string& path);
    // Notes the file as it was when it was read (StampOfOpen).
    void Remember(const std::string& path, const Stamp& stamp);
    // True when the file, given in its normal form (NormalPath), was noted
    // and still has the size, time and file ID it had then.
    [[nodiscard]] bool IsKnownWholeNormal(const std::string& normal) const;
    // Drops the note, for a file that has been deleted.
    void Forget(const std::string& path);

    // Which of a clip's files: the clip's own, or its HTML's beside it.
    enum class Part { Content, Html };
    // The clip at the position was read whole from `path`, or written to
    // it: a save may name that file again while both are as they are now.
    // Remember the file first.
    void NoteClipFile(const clips::ClipStore& store, int position, const std::string& path,
                      Part part = Part::Content);
    // The file noted for the clip at the position, and whether the clip is
    // still the one noted (its content unchanged, not another clip that
    // took its place after the list was cleared); an empty file for none.
    struct ClipFile {
        std::string path;
        bool sameClip = false;
    };
    [[nodiscard]] ClipFile ClipFileOf(const clips::ClipStore& store, int position,
                                      Part part = Part::Content) const;
    // Drops the notes of clips the store no longer holds.
    void ForgetGoneClips(const clips::ClipStore& store);

  private:
    struct Noted {
        FilePath path;
        Stamp stamp;
    };
    static std::optional<Stamp> StampOf(const std::string& path);
    // The note's place in m_files; m_files.size() when there is none.
    std::size_t IndexOf(const FilePath& path) const;

    std::vector<Noted> m_files;

    // What tells a clip from the one that took its holder's slot later:
    // a picture's own holder (shared, built in place, never replaced), else the
    // content's hash.
    struct ClipMark {
        clips::ClipKind kind = clips::ClipKind::Text;
        int slot = 0;
        Part part = Part::Content;
        std::weak_ptr<const clips::PackedDib> picture;
        std::uint64_t hash = 0;
    };
    static std::optional<ClipMark> MarkOf(const clips::ClipStore& store, int position, Part part);
    struct ClipNote {
        ClipMark mark;
        std::string path;
    };
    std::vector<ClipNote> m_clips;
};

} // namespace storage
