// The disk stays bounded and nothing the program could not read for sure is
// rewritten: a list's own old files go whatever other list cannot be read,
// a save cut short or failing takes its files back, and lines, files and
// lists read only in part or by a guess stay as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <new>

#include "storage/ClipListFiles.h"
#include "storage/ClipListRules.h"
#include "storage/ClipLists.h"
#include "storage/SaveJournal.h"
#include "storage/SafeFile.h"
#include "storage/TextEncoding.h"
#include "StorageTestSupport.h"

using clips::ClipKind;
using storage_test::FileBytes;
using storage_test::PathExists;
using storage_test::PutFile;
using storage_test::ScratchFolder;
using testing_support::FolderFiles;
using testing_support::HeldFile;

namespace {

std::vector<std::string> Lines(const std::string& listPath) {
    std::vector<std::string> lines;
    if (auto bytes = FileBytes(listPath))
        for (const auto& entry : storage::ParseClipList(storage::TextFromFileBytes(*bytes), 1000))
            lines.push_back(entry.path);
    return lines;
}

// The texts a fresh start shows of the list.
std::vector<std::string> Texts(const std::string& listPath, storage::WholeFiles& wholeFiles,
                               storage::CodePages pages = storage::SystemCodePages()) {
    storage_test::StoreFixture fresh;
    (void)storage::LoadClipListFile(fresh.store, listPath, wholeFiles, {}, nullptr, pages);
    std::vector<std::string> out;
    for (int i = 0; i < fresh.store.Count(); ++i)
        out.push_back(fresh.store.Text(i));
    return out;
}

class BoundedDiskTest : public ::testing::Test {
  protected:
    // A list on disk saved from a store holding one text clip per text.
    void SaveTexts(const std::string& list, const std::vector<std::string>& texts) {
        storage_test::SaveTexts(list, texts, lists.Whole());
    }

    ScratchFolder folder{"bounded"};
    storage_test::StoreFixture app;
    storage::FileDialog dialog;
    storage::ClipLists lists{app.store, app.monitor, app.window, dialog, app.settings};
};

} // namespace

TEST_F(BoundedDiskTest, AnotherListHeldOpenNoLongerKeepsEveryGeneration) {
    // Before, while other.clp could not be read, every save left its whole
    // old generation behind: 7, 12, 18, 25, 33, 42 files after six saves.
    const std::string list = folder / "my_clips.clp";
    SaveTexts(folder / "other.clp", {"theirs"});
    lists.SetCurrentList(list);
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(app.store.AppendText(ClipKind::Text, "clip " + std::to_string(i)));
    ASSERT_TRUE(lists.SaveClipList());
    HeldFile holder(folder / "other.clp");
    ASSERT_TRUE(holder.Held());
    for (int save = 0; save < 6; ++save) {
        ASSERT_TRUE(app.store.AppendText(ClipKind::Text, "more " + std::to_string(save)));
        ASSERT_TRUE(lists.SaveClipList());
        // One generation of this list, and other.clp with its one file.
        EXPECT_EQ(FolderFiles(folder.Path()).size(), 1u + app.store.Count() + 2u) << save;
    }
    holder.Release();
    EXPECT_EQ(Texts(folder / "other.clp", lists.Whole()), std::vector<std::string>{"theirs"});
    EXPECT_TRUE(app.window.listNotices.empty());
}

TEST_F(BoundedDiskTest, AListOfTheSameNameThatCannotBeReadKeepsTheFilesItMayNameAndTheUserIsTold) {
    // work.hdl names its clip files as work.clp does: while it cannot be
    // read, none of them may go, and the save says so once.
    const std::string list = folder / "work.clp";
    SaveTexts(folder / "work.hdl", {"hdl"});
    lists.SetCurrentList(list);
    ASSERT_TRUE(app.store.AppendText(ClipKind::Text, "a"));
    ASSERT_TRUE(lists.SaveClipList());
    const auto firstLines = Lines(list);
    ASSERT_EQ(firstLines.size(), 1u);
    {
        HeldFile holder(folder / "work.hdl");
        ASSERT_TRUE(holder.Held());
        app.store.RemoveClip(0);
        ASSERT_TRUE(app.store.AppendText(ClipKind::Text, "b"));
        ASSERT_TRUE(lists.SaveClipList());
        ASSERT_TRUE(lists.SaveClipList());
        EXPECT_TRUE(PathExists(firstLines[0]));
        ASSERT_EQ(app.window.listNotices.size(), 1u);
        EXPECT_NE(app.window.listNotices[0].find(" MB."), std::string::npos)
            << app.window.listNotices[0];
        EXPECT_NE(app.window.listNotices[0].find(folder.Path() + "\\"), std::string::npos);
    }
    // Readable again: the next save's look at the journal finds them.
    ASSERT_TRUE(lists.SaveClipList());
    EXPECT_FALSE(PathExists(storage::JournalPath(list)));
    // work.hdl, its file, work.clp, its file.
    EXPECT_EQ(FolderFiles(folder.Path()).size(), 4u);
    EXPECT_EQ(Texts(folder / "work.hdl", lists.Whole()), std::vector<std::string>{"hdl"});
}

TEST_F(BoundedDiskTest, AKilledSavesFilesGoAtTheNextStartUnlessAListNamesThem) {
    // Before, nothing named the files of a save killed before its list was
    // replaced, and nothing ever removed them.
    const std::string list = folder / "killed.clp";
    SaveTexts(list, {"old one", "old two"});
    const auto before = FolderFiles(folder.Path());
    storage_test::StoreFixture f;
    for (const char* text : {"new one", "new two", "new three"})
        ASSERT_TRUE(f.store.AppendText(ClipKind::Text, text));
    for (int stop : {2, 3, 4}) {
        SCOPED_TRACE(stop);
        storage::FileWriter writer;
        writer.StopAtStep(stop); // the list is the fourth write
        EXPECT_TRUE(storage::SaveClipListFile(f.store, list, writer, lists.Whole()));
        auto journal = storage::JournalFiles(list);
        ASSERT_TRUE(journal);
        EXPECT_EQ(journal->size(), static_cast<size_t>(stop - 1));
        // A copy of the list another program made names one of them.
        if (stop == 4)
            PutFile(folder / "copy.clp", journal->front() + "\r\n");

        lists.SetCurrentList(list);
        storage::DeleteLeftoverSideFiles(list);
        ASSERT_TRUE(lists.LoadClipList());
        app.store.Clear();
        auto expected = before;
        if (stop == 4) {
            expected.push_back("copy.clp");
            expected.push_back(journal->front().substr(folder.Path().size() + 1));
            std::sort(expected.begin(), expected.end());
        }
        EXPECT_EQ(FolderFiles(folder.Path()), expected);
    }
    EXPECT_EQ(Texts(list, lists.Whole()), (std::vector<std::string>{"old one", "old two"}));
}

TEST_F(BoundedDiskTest, ASaveThatThrowsAtAnyStepTakesItsFilesBackAndSaysSo) {
    // Before, an exception (out of memory on the i686 build) left the new
    // files behind and reached the window's guard without a word.
    const std::string list = folder / "throws.clp";
    SaveTexts(list, {"old one", "old two", "old three"});
    lists.SetCurrentList(list);
    ASSERT_TRUE(lists.LoadClipList());
    app.store.RemoveClip(0);
    ASSERT_TRUE(app.store.AppendText(ClipKind::Text, "new"));
    const auto before = FolderFiles(folder.Path());
    const auto oldLines = Lines(list);
    // The new clip's file and the list (the files read whole are named
    // again), then the removed clip's file is retired.
    for (int step = 1; step <= 2; ++step) {
        SCOPED_TRACE(step);
        lists.Writer().ThrowAtStep(step);
        EXPECT_NO_THROW(EXPECT_FALSE(lists.SaveClipList()));
        EXPECT_EQ(app.window.saveFailures.size(), static_cast<size_t>(step));
        EXPECT_EQ(FolderFiles(folder.Path()), before);
        EXPECT_EQ(Lines(list), oldLines);
    }
    ASSERT_NE(app.window.saveFailures.back().find("could not be saved"), std::string::npos);
    // Once the list is replaced the save is done, and what it could not
    // delete is left for the journal.
    lists.Writer().ThrowAtStep(3);
    EXPECT_TRUE(lists.SaveClipList());
    lists.Writer().ThrowAtStep(0);
    EXPECT_TRUE(PathExists(oldLines[0]));
    EXPECT_EQ(Texts(list, lists.Whole()),
              (std::vector<std::string>{"old two", "old three", "new"}));
    // The list and its three clips' files: the journal took the file left.
    ASSERT_TRUE(lists.SaveClipList());
    EXPECT_EQ(FolderFiles(folder.Path()).size(), 4u);
}

TEST_F(BoundedDiskTest, LinesBeyondWhatTheProgramKeepsStayWithTheirFiles) {
    // Before, a 60-line list loaded 51 clips, and the save named 51 and left
    // 9 files that no list named.
    const std::string list = folder / "long.clp";
    std::vector<std::string> lines;
    for (int i = 0; i < 60; ++i) {
        lines.push_back(storage::ClipFileName(folder / "long", ClipKind::Text, i));
        PutFile(lines.back(), "clip " + std::to_string(i) + "\r\n");
    }
    PutFile(list, storage::FormatClipList(lines));
    ASSERT_EQ(lines.size(), 60u);
    lists.SetCurrentList(list);
    ASSERT_TRUE(lists.LoadClipList());
    ASSERT_EQ(app.store.Count(), clips::kClipKeyPositions);
    app.store.RemoveClip(0);
    ASSERT_TRUE(lists.SaveClipList());
    auto saved = Lines(list);
    ASSERT_EQ(saved.size(), 59u);
    // The lines beyond, after the shown clips', exactly as they were.
    EXPECT_TRUE(std::equal(lines.begin() + clips::kClipKeyPositions, lines.end(),
                           saved.begin() + clips::kClipKeyPositions - 1));
    for (const auto& line : saved)
        EXPECT_TRUE(PathExists(line)) << line;
    EXPECT_EQ(FolderFiles(folder.Path()).size(), 60u);
}

TEST_F(BoundedDiskTest, OldCodePageFilesAreReadInTheUsersCodePageOrLeftAsTheyAre) {
    // A clip file written in 932, read after the UTF-8 option made the
    // system's code page 65001. Before, it read as Windows-1252, counted as
    // read whole, and the save wrote the garbled text and deleted it.
    const std::string sjis = "\x93\xFA\x96\x7B\r\n"; // 日本
    const std::string nihon = "\xE6\x97\xA5\xE6\x9C\xAC";
    struct Case {
        const char* name;
        storage::CodePages pages;
        bool sure;
    } cases[] = {
        {"the user's locale says 932", {65001, 932}, true},
        {"no code page holds it", {65001, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        storage_test::RemoveTree(folder.Path());
        CreateDirectoryA(folder.Path().c_str(), nullptr);
        const std::string list = folder / "old.clp";
        const std::string file = folder / "oldTXT0.TXT";
        PutFile(file, sjis);
        PutFile(list, file + "\r\n");
        storage_test::StoreFixture f;
        storage::WholeFiles whole;
        ASSERT_EQ(storage::LoadClipListFile(f.store, list, whole, {}, nullptr, c.pages),
                  storage::ListLoad::Read);
        ASSERT_EQ(f.store.Count(), 1);
        if (c.sure) {
            EXPECT_EQ(f.store.Text(0), nihon);
        }
        ASSERT_TRUE(f.store.AppendText(ClipKind::Text, "new"));
        storage::FileWriter writer;
        storage::SaveExtras extras;
        extras.pages = c.pages;
        ASSERT_FALSE(storage::SaveClipListFile(f.store, list, writer, whole, {}, &extras));
        if (c.sure) {
            // Read whole: the clip keeps it as its file.
            EXPECT_EQ(Lines(list).front(), file);
            EXPECT_EQ(Texts(list, whole, c.pages), (std::vector<std::string>{nihon, "new"}));
        } else {
            EXPECT_EQ(FileBytes(file), sjis) << "its bytes stay";
            EXPECT_EQ(Lines(list).front(), file) << "its line stays";
        }
    }
}

TEST_F(BoundedDiskTest, AListWhosePathsWereOnlyGuessedIsSavedBesideIt) {
    // A custom list written in a legacy code page: its path bytes read only
    // as a guess here. Before, the save wrote the guessed text back, and
    // the list stopped working on the system that wrote it.
    const std::string list = folder / "legacy.hdl";
    const std::string bytes = "C:\\\x93\xFA\\note.txt\r\n";
    PutFile(list, bytes);
    storage_test::StoreFixture f;
    storage::WholeFiles whole;
    storage::ListRead read;
    ASSERT_EQ(storage::LoadClipListFile(f.store, list, whole, {}, &read, {65001, 0}),
              storage::ListLoad::Read);
    EXPECT_FALSE(read.sure);
    storage::FileWriter writer;
    storage::SaveExtras extras;
    extras.pages = {65001, 0};
    EXPECT_TRUE(storage::SaveClipListFile(f.store, list, writer, whole, {}, &extras));
    EXPECT_EQ(FileBytes(list), bytes);
}

TEST_F(BoundedDiskTest, RemoveAllReadsAListThatBecameReadableFirst) {
    // Before, Remove All deleted the list file and left every clip file it
    // named, unread, with no list naming them.
    const std::string list = folder / "late.clp";
    SaveTexts(list, {"old one", "old two"});
    lists.SetCurrentList(list);
    {
        HeldFile holder(list);
        ASSERT_TRUE(holder.Held());
        ASSERT_TRUE(lists.LoadClipList());
    }
    ASSERT_TRUE(app.store.AppendText(ClipKind::Text, "new"));
    lists.DeleteCurrentListFiles();
    EXPECT_TRUE(FolderFiles(folder.Path()).empty());

    // Still held: nothing of it is touched.
    SaveTexts(list, {"kept"});
    const auto before = FolderFiles(folder.Path());
    app.store.Clear();
    {
        HeldFile holder(list);
        ASSERT_TRUE(lists.LoadClipList());
        lists.DeleteCurrentListFiles();
    }
    EXPECT_EQ(FolderFiles(folder.Path()), before);
}

TEST_F(BoundedDiskTest, AListSavedBesideAtTheEndOfASessionIsRecentAndTheNextStartSaysWhere) {
    // Before, my_clips (2).clp was in no menu and the next start opened
    // my_clips.clp without a word.
    storage_test::HoardelFolder hoardel;
    lists.Recent().LoadRecentFiles();
    const std::string list = folder / "my_clips.clp";
    SaveTexts(list, {"old"});
    lists.SetCurrentList(list);
    const std::string beside = folder / "my_clips (2).clp";
    {
        HeldFile holder(list);
        ASSERT_TRUE(lists.LoadClipList());
        ASSERT_TRUE(app.store.AppendText(ClipKind::Text, "new"));
        EXPECT_FALSE(lists.SaveClipListBeforeExit(true));
    }
    EXPECT_EQ(app.window.listNotices.size(), 1u); // the one at the load
    EXPECT_TRUE(storage::SameFilePath(lists.Recent().Stored()[0], beside))
        << lists.Recent().Stored()[0];

    storage_test::StoreFixture next;
    storage::ClipLists nextRun{next.store, next.monitor, next.window, dialog, next.settings};
    nextRun.SetCurrentList(list);
    ASSERT_TRUE(nextRun.LoadClipList());
    ASSERT_EQ(next.window.listNotices.size(), 1u);
    EXPECT_NE(next.window.listNotices[0].find(beside), std::string::npos)
        << next.window.listNotices[0];
    // Said once.
    next.store.Clear();
    ASSERT_TRUE(nextRun.LoadClipList());
    EXPECT_EQ(next.window.listNotices.size(), 1u);
    EXPECT_EQ(Texts(beside, lists.Whole()), std::vector<std::string>{"new"});
}

TEST_F(BoundedDiskTest, SaveAsLeavesTheFilesItCouldNotReadWithTheirOwnList) {
    // Before, the new list named the old list's unreadable clip files: two
    // lists shared a file, which the old list's naming says is its own.
    const std::string list = folder / "from.clp";
    SaveTexts(list, {"held", "whole"});
    const std::string heldFile = Lines(list)[0];
    lists.SetCurrentList(list);
    {
        HeldFile holder(heldFile);
        ASSERT_TRUE(lists.LoadClipList());
    }
    ASSERT_EQ(app.store.Count(), 2);
    lists.SaveClipListAs(folder / "to.hdl");
    EXPECT_EQ(lists.CurrentList(), folder / "to.hdl");
    EXPECT_EQ(Texts(folder / "to.hdl", lists.Whole()), std::vector<std::string>{"whole"});
    EXPECT_EQ(app.store.Count(), 1);
    EXPECT_EQ(Lines(list)[0], heldFile);
    EXPECT_EQ(Texts(list, lists.Whole()), (std::vector<std::string>{"held", "whole"}));
}

TEST_F(BoundedDiskTest, ARecentListPathOverTheSettingsBufferIsNotCut) {
    storage_test::HoardelFolder hoardel;
    storage::RecentLists& recent = lists.Recent();
    recent.LoadRecentFiles();
    const std::string longPath =
        "c:\\" + std::string(120, 'a') + "\\" + std::string(140, 'b') + ".hdl";
    ASSERT_GT(longPath.size(), 254u);
    recent.AddRecentFile(longPath);
    recent.AddRecentFile("c:\\short.hdl");
    storage::RecentLists reread(app.window);
    reread.LoadRecentFiles();
    EXPECT_EQ(reread.Stored()[0], "c:\\short.hdl");
    EXPECT_EQ(reread.Stored()[1], longPath);
}
