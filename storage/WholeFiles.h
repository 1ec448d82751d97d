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
#include <string_view>
#include <vector>

#include "clips/ClipStore.h"
#include "storage/FilePath.h"

namespace storage {

class FolderListing;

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
    void Remember(const std::string& path) { Remember(FilePath(path)); }
    void Remember(FilePath path);
    // Notes the file as it was when it was read (StampOfOpen).
    void Remember(const std::string& path, const Stamp& stamp);
    // True when the file, given in its normal form (NormalPath), was noted
    // and still has the size, time and file ID it had then: as the listing
    // gives them when it holds the file, else as the file itself does.
    [[nodiscard]] bool IsKnownWholeNormal(const std::string& normal,
                                          const FolderListing* listing = nullptr) const;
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
    void Remember(FilePath file, const Stamp& stamp);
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

// One listing of a folder: the long and short name and the stamp of each
// entry, as they were when it was taken. A save asks it for its list's
// files rather than asking the file system after each one (under Wine
// every open costs about a millisecond); what it does not hold is asked
// for as before.
class FolderListing {
  public:
    // `folder` with its last backslash.
    explicit FolderListing(const std::string& folder);

    // NormalPath(path), found in the listing when the path lies in the
    // folder and the listing is whole.
    [[nodiscard]] std::string Normal(const std::string& path) const;
    // The stamp of a plain file of the folder, given in its normal form;
    // nullopt when the listing does not hold it.
    [[nodiscard]] std::optional<WholeFiles::Stamp> StampOf(const std::string& normal) const;

  private:
    struct Entry {
        std::wstring name;
        std::wstring shortName;
        // Neither a folder nor a link: what the listing says of it is what
        // opening it would.
        bool plainFile = false;
        WholeFiles::Stamp stamp;
    };
    const Entry* Find(std::wstring_view name, bool orShortName) const;

    std::wstring m_full;  // the folder as a full path, with its last backslash
    std::string m_normal; // NormalPath of it, with its last backslash
    bool m_whole = false; // every entry is listed
    std::vector<Entry> m_entries;
};

} // namespace storage
