// Reading and writing a clip list: the list file names one file per clip,
// and each clip file holds the clip in a standard format (BMP, text, RTF).
// The list and the text files are ANSI when the code page holds all they
// say, else UTF-8 behind a byte-order mark (storage/TextEncoding.h).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "clips/ClipStore.h"
#include "storage/SafeFile.h"
#include "storage/TextEncoding.h"
#include "storage/WholeFiles.h"

namespace storage {

enum class ListLoad {
    NoFile,     // there is no list file: nothing changed
    Unreadable, // the list file is there but cannot be read: nothing changed
    EmptyFile,  // a 0-byte list
    Read,       // its clips (at most as many as the store still takes) appended
};

// What a load found besides the clips.
struct ListRead {
    // The lines of the clips the store had no room for, in order: a save
    // of the same list writes them back as they were.
    std::vector<std::string> linesBeyond;
    // False when the list's own text was only guessed (TextEncoding.h): its
    // paths may not be what the list says, so it is never written over.
    bool sure = true;
};

// Appends the clips the list file names to the store. A clip file that
// cannot be read whole (missing, held open, too large, on another machine,
// malformed, its text only guessed) still gives its entry, with the
// content read or none, and the store keeps the file's name for it
// (ClipStore::SetUnreadFile). The files read whole are noted in
// `wholeFiles`. A picture file is read and checked whole here, and laid out
// as a DIB only when the picture is first shown or written
// (ClipStore::AppendPictureFile). A text clip's HTML comes from the file
// named on the line after it when that holds a sound "HTML Format" block of
// at most `htmlCap` bytes (the size cap a copy's block is held to);
// otherwise the clip is plain text and that file is not noted. No message
// runs during the load, so nothing can save, exit or switch lists halfway
// through; `shown` runs after each picture, to draw the new entry. Text
// without a mark is read in `pages`.
ListLoad LoadClipListFile(clips::ClipStore& store, const std::string& listPath,
                          WholeFiles& wholeFiles, const std::function<void()>& shown = {},
                          ListRead* read = nullptr, CodePages pages = SystemCodePages(),
                          std::uint64_t htmlCap = kMaxReadBytes);

// Writes the clip's file, crash-safe: the picture as a BMP file, the text
// and one CR LF, or the RTF document. False when it could not be written,
// or when there is nothing to write (a picture that never loaded). With
// `newName` the file must not exist yet (WriteNewFile); otherwise it is
// replaced.
// Text goes in `codePage` (TextToFileBytes).
[[nodiscard]] bool WriteClipFile(const clips::ClipStore& store, int position,
                                 const std::string& path, FileWriter& writer, bool newName = false,
                                 unsigned codePage = SystemCodePage());

// The lines of the lists other than `listPath` that may name the same
// files: the `known` lists (the start-up list, the current and recent
// lists) and the other *.clp and *.hdl files in the list's folder. Lists on
// another machine are not read. A `listing` of the list's folder spares
// looking up the names it holds.
struct OtherLists {
    // Every line of every list that could be read, in its normal form
    // (NormalPath).
    std::vector<std::string> lines;
    // A list that could not be read (or was read only by a guess) gives its
    // clip files the names this list's own have: no file of this list's
    // naming may be deleted on its account.
    bool namingShared = false;
};
OtherLists ReadOtherLists(const std::string& listPath, const std::vector<std::string>& known,
                          CodePages pages = SystemCodePages(),
                          const FolderListing* listing = nullptr);

// Why a save did not replace the list.
struct SaveFailure {
    std::string path;    // the file that could not be written
    std::uint32_t error; // the system's error code
};

// What a save writes besides the store's clips, and what it could not do.
struct SaveExtras {
    // ListRead::linesBeyond of this list, written after the clips' lines.
    std::vector<std::string> linesBeyond;
    // A clip whose file could not be read keeps its line. False for a save
    // into another list (Save As, a list saved beside): that file is the
    // other list's own, which no list may share, and it stays there.
    bool keepUnreadLines = true;
    CodePages pages = SystemCodePages();
    // Filled by the save: files it should have deleted and could not (held
    // open, or named as a list that could not be read names its files).
    std::vector<std::string> notRetired;
};

// Saves the store: a clip whose file the program read whole or wrote in
// this run, and that neither the clip nor the file has changed since
// (ClipsKeepingTheirFiles), is named again as it is (and so is a text
// clip's HTML file, on the line after the clip's); every other clip's
// file is written beside the list under a name that no list names and no
// file has (a name taken meanwhile is passed over, never replaced), and
// only when all of them are on the disk does the list file replace the old
// one, in one step (not at all when it would be the same bytes). A clip
// whose file could not be read keeps its line as it was. Each file the
// save creates is noted first in the list's journal (SaveJournal.h), which
// goes once the list is replaced; a journal an unfinished save left is
// dealt with first (RemoveUnfinishedSave). After that the files
// FilesToRetire allows are deleted (the old list's own files that
// `wholeFiles` knows as read whole and no list that can be read names);
// the files written and deleted are noted there. When any file cannot be
// written, the save throws, or the list on disk is there but cannot be read
// for sure, the files of this save are taken away again and the old list
// and its files stay exactly as they were. A kill at any moment leaves the
// old list or the new one, each with all its files. `knownLists` as for
// ReadOtherLists.
[[nodiscard]] std::optional<SaveFailure>
SaveClipListFile(const clips::ClipStore& store, const std::string& listPath, FileWriter& writer,
                 WholeFiles& wholeFiles, const std::vector<std::string>& knownLists = {},
                 SaveExtras* extras = nullptr);

// Remove All: deletes the list file, the clip files it names that
// FilesToRetire allows (with `wholeFiles` as for SaveClipListFile), and the
// side files of the list and of its own clip files. A list that is there
// but cannot be read for sure is left whole, with its files. No file is
// found by its name alone.
void DeleteListFiles(const std::string& listPath, WholeFiles& wholeFiles,
                     const std::vector<std::string>& knownLists = {});

// Deletes the side files that saves of this list cut short left behind:
// those of the list file and of its own clip files.
void DeleteLeftoverSideFiles(const std::string& listPath);

// What a save that never finished left: the files its journal names that
// are this list's own and that no list on disk names go, then the journal.
// Nothing happens while the list itself cannot be read.
void RemoveUnfinishedSave(const std::string& listPath, const std::vector<std::string>& knownLists,
                          CodePages pages = SystemCodePages());

// The bytes the files of the folder (given with its last backslash) take.
std::uint64_t FolderBytes(const std::string& folder);

// At the end of a Windows session no one reads a notice: where a save that
// went beside the list put the clips is kept beside the list
// ("my_clips.clp.beside") for the next start, which takes it (and deletes
// it).
void NoteSavedBeside(const std::string& listPath, const std::string& savedPath);
std::optional<std::string> TakeSavedBesideNote(const std::string& listPath);

} // namespace storage
