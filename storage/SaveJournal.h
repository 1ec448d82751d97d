// The note a save keeps of the files it has created, beside its list, so
// that a save killed before its list was replaced leaves nothing behind for
// good: the next start or save of the list removes what the note names and
// no list names. The note's name ends in neither .clp nor .hdl, which would
// make it read as a list.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/Handles.h"

namespace storage {

// "my_clips.clp" keeps its note in "my_clips.clp.journal".
std::string JournalPath(const std::string& listPath);

// The files a journal names; nullopt when there is none, or it cannot be
// read.
std::optional<std::vector<std::string>> JournalFiles(const std::string& listPath);

class SaveJournal {
  public:
    // The journal of the list's save. It is opened (made) with the first
    // note: a save that writes nothing makes none. A journal an earlier
    // save left, which could not be dealt with yet, is added to, never
    // emptied.
    explicit SaveJournal(const std::string& listPath);
    SaveJournal(const SaveJournal&) = delete;
    SaveJournal& operator=(const SaveJournal&) = delete;
    ~SaveJournal();

    // Notes a file the save has just created (with CREATE_NEW, so that the
    // note never names a file another program took) and flushes the note
    // to the disk before the save goes on. False when it could not.
    [[nodiscard]] bool Note(const std::string& path);
    // The save is over: the list names every file this save noted, or
    // they are gone again. The journal goes unless an earlier save's files
    // are still in it, or `keep` asks for it: it names old files the save
    // could not delete, for the next start or save.
    void Close(bool keep = false);

  private:
    bool Open();

    std::string m_path;
    base::File m_file;
    bool m_hadEarlier = false;
};

} // namespace storage
