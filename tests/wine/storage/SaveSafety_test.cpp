// What a save and Remove All may delete, through the real file system: only
// files the program read whole, that the list on disk named and that no
// other list names; and nothing is written from content it failed to read.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <new>

#include "base/Handles.h"
#include "base/TextConvert.h"
#include "storage/ClipListFiles.h"
#include "storage/ClipListRules.h"
#include "storage/ClipLists.h"
#include "storage/FilePath.h"
#include "storage/ModIniSettings.h"
#include "storage/SafeFile.h"
#include "storage/WholeFiles.h"
#include "StorageTestSupport.h"
#include "support/DibBuilder.h"

using clips::ClipKind;
using storage_test::FileBytes;
using storage_test::PathExists;
using storage_test::PutFile;
using storage_test::ScratchFolder;

namespace {

using testing_support::HeldFile;

const std::string kCapitalU = "\xC3\x9C"; // Ü, in UTF-8
const std::string kSmallU = "\xC3\xBC";   // ü

// The clips of a list as a fresh start reads them: kind tag and content.
// The files read are noted in `wholeFiles`.
std::vector<std::string> Restart(const std::string& listPath, storage::WholeFiles& wholeFiles) {
    storage_test::StoreFixture fresh;
    (void)storage::LoadClipListFile(fresh.store, listPath, wholeFiles);
    std::vector<std::string> out;
    for (int i = 0; i < fresh.store.Count(); ++i) {
        ClipKind kind = fresh.store.At(i)->kind;
        out.push_back(std::string(clips::KindTag(kind)) +
                      (kind == ClipKind::Picture ? "" : fresh.store.Text(i)));
    }
    return out;
}

std::vector<std::string> Lines(const std::string& listPath) {
    std::vector<std::string> lines;
    if (auto bytes = FileBytes(listPath))
        for (const auto& entry : storage::ParseClipList(*bytes, 1000))
            lines.push_back(entry.path);
    return lines;
}

// Without reading it: one file here is larger than the program reads.
std::uint64_t FileSize(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return ~std::uint64_t{0};
    return (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
}

size_t FileCount(const std::string& folder) {
    return storage::FindFileNames(folder + "\\*").size();
}

class SaveSafetyTest : public ::testing::Test {
  protected:
    // A list on disk saved from a store holding one text clip per text.
    void SaveTexts(const std::string& list, const std::vector<std::string>& texts) {
        storage_test::SaveTexts(list, texts, lists.Whole());
    }

    // Starts on `list` while another program holds it open, then lets go.
    void LoadWhileHeld(const std::string& list) {
        lists.SetCurrentList(list);
        HeldFile holder(list);
        ASSERT_TRUE(holder.Held());
        EXPECT_TRUE(lists.LoadClipList());
    }

    ScratchFolder folder{"safety"};
    storage_test::StoreFixture app;
    storage::FileDialog dialog;
    storage::ClipLists lists{app.store, app.monitor, app.window, dialog, app.settings};
};

} // namespace

TEST(PathComparison, NamesCompareAsTheFileSystemComparesThem) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"C:\\Clips\\\xC3\xA4.clp", "c:\\CLIPS\\\xC3\x84.CLP", true}, // ä, Ä
        {"C:\\\xC3\x9Cnion.hdl", "C:\\\xC3\xBCnion.hdl", true},       // Ü, ü
        {"C:\\\xD0\x94.hdl", "C:\\\xD0\xB4.hdl", true},               // Д, д
        {"C:\\\xC4\xB0.hdl", "C:\\i.hdl", false},                     // İ, i
        {"C:\\\xC4\xB0.hdl", "C:\\I.hdl", false},                     // İ, I
    };
    for (auto c : cases)
        EXPECT_EQ(storage::SameFilePath(c.a, c.b), c.same) << c.a << " / " << c.b;
}

TEST(PathComparison, EverySpellingOfAFileIsThatFile) {
    // Before, only the letters' case was folded: another list naming a clip
    // file as C:/..., with "." or by its short name did not protect it, and
    // the reserved name passed in another spelling.
    ScratchFolder folder{"spelling"};
    const std::string longFolder = folder / "Long Folder Name";
    ASSERT_TRUE(CreateDirectoryA(longFolder.c_str(), nullptr));
    const std::string file = longFolder + "\\long file name.txt";
    PutFile(file, "x");
    wchar_t shortPath[MAX_PATH] = {};
    ASSERT_GT(GetShortPathNameW(base::Utf8ToWide(file).c_str(), shortPath, MAX_PATH), 0u);
    const std::string shortFile = base::WideToUtf8(shortPath);
    ASSERT_NE(shortFile, file) << "no short name to test with";
    const std::string shortFolder = shortFile.substr(0, shortFile.rfind('\\'));
    std::string forward = file;
    std::replace(forward.begin(), forward.end(), '\\', '/');

    struct Case {
        std::string a, b;
        bool same;
    } cases[] = {
        {file, forward, true},
        {file, longFolder + "\\.\\long file name.txt", true},
        {file, longFolder + "\\..\\Long Folder Name\\LONG FILE NAME.TXT", true},
        {file, longFolder + "\\\\long file name.txt", true},
        {file, shortFile, true},
        // A file not written yet (a Save As target): its folder's short name
        // still counts.
        {longFolder + "\\new.hdl", shortFolder + "\\NEW.hdl", true},
        {longFolder + "\\new.hdl", longFolder + "\\missing\\..\\new.hdl", true},
        {file, longFolder + "\\long file name.txt.bak", false},
        {longFolder + "\\new.hdl", shortFolder + "\\new2.hdl", false},
        // The reserved list in its spellings.
        {"C:\\Hoardel\\Hoardel.hdl", "c:\\hoardel\\HOARDEL.HDL", true},
        {"C:\\Hoardel\\Hoardel.hdl", "C:/Hoardel/./hoardel.hdl", true},
        {"C:\\Hoardel\\Hoardel.hdl", "C:\\Hoardel\\Hoardel.clp", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(storage::SameFilePath(c.a, c.b), c.same) << c.a << " / " << c.b;
}

TEST(PathComparison, AFolderListingTellsWhatTheSystemTellsOfEachFile) {
    // A save finds its files' normal names and stamps in one listing of the
    // list's folder: each must be what asking after the file itself gives.
    ScratchFolder folder{"listing"};
    const std::string file = folder / "long file name.txt";
    PutFile(file, "x");
    PutFile(folder / "other.txt", "yy");
    const std::string sub = folder / "Sub Folder";
    ASSERT_TRUE(CreateDirectoryA(sub.c_str(), nullptr));
    PutFile(sub + "\\inner.txt", "z");
    wchar_t shortPath[MAX_PATH] = {};
    ASSERT_GT(GetShortPathNameW(base::Utf8ToWide(file).c_str(), shortPath, MAX_PATH), 0u);
    const std::string shortFile = base::WideToUtf8(shortPath);
    ASSERT_NE(shortFile, file) << "no short name to test with";

    const storage::FolderListing listing(folder.Path() + "\\");
    for (const std::string& path :
         {file, shortFile, folder / "LONG FILE NAME.TXT", folder / ".\\other.txt",
          folder / "not there yet.txt", sub, sub + "\\inner.txt", sub + "\\..\\other.txt"}) {
        const std::string normal = listing.Normal(path);
        EXPECT_TRUE(storage::SameNormalPath(normal, storage::NormalPath(path))) << path;
        storage::WholeFiles::Stamp opened{};
        {
            base::File handle(CreateFileW(base::Utf8ToWide(path).c_str(), 0,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
            auto stamp = handle ? storage::WholeFiles::StampOfOpen(handle.get()) : std::nullopt;
            if (stamp)
                opened = *stamp;
        }
        // Only the folder's own plain files are in it; the rest is asked
        // after one by one.
        const bool listed =
            path != sub && path != sub + "\\inner.txt" && path != folder / "not there yet.txt";
        auto stamp = listing.StampOf(normal);
        ASSERT_EQ(stamp.has_value(), listed) << path;
        if (stamp) {
            EXPECT_EQ(*stamp, opened) << path;
        }
    }
}

TEST_F(SaveSafetyTest, AClipFileThatCouldNotBeReadKeepsItsLineAndIsNeverDeleted) {
    // Before, each of these loaded as an empty clip, the next save wrote a
    // list without the file, and deleted it.
    auto same = [](const std::string& p) { return p; };
    struct Case {
        const char* name;
        std::function<std::string(const std::string&)> line; // from the clip file's path
        bool hold;
        bool tooLarge;
        std::string content = "kept\r\n";
    } cases[] = {
        {"held open at start", same, true, false},
        {"named as a device path", [](const std::string& p) { return "\\\\?\\" + p; }, false,
         false},
        {"over the read limit", same, false, true},
        // Before, the lone last byte was dropped and the rest counted as
        // the whole file.
        {"UTF-16 with an odd byte count", same, false, false,
         std::string("\xFF\xFEk\0e\0p\0t\0\r\0\n\0!", 15)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app.store.Clear();
        const std::string list = folder / "held.clp";
        const std::string file = folder / "heldTXT0.TXT";
        storage_test::RemoveTree(folder.Path());
        CreateDirectoryA(folder.Path().c_str(), nullptr);
        PutFile(file, c.content);
        if (c.tooLarge) {
            HANDLE h =
                CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            LARGE_INTEGER size;
            size.QuadPart = static_cast<LONGLONG>(storage::kMaxReadBytes + 1);
            SetFilePointerEx(h, size, nullptr, FILE_BEGIN);
            SetEndOfFile(h);
            CloseHandle(h);
        }
        PutFile(list, c.line(file) + "\r\n");
        const auto before = FileSize(file);
        lists.SetCurrentList(list);
        {
            HeldFile holder(file);
            if (c.hold)
                ASSERT_TRUE(holder.Held());
            else
                holder.Release();
            ASSERT_TRUE(lists.LoadClipList());
        }
        ASSERT_EQ(app.store.Count(), 1);
        ASSERT_TRUE(app.store.AppendText(ClipKind::Text, "new"));
        for (int save = 0; save < 3; ++save) {
            ASSERT_TRUE(lists.SaveClipList());
            auto lines = Lines(list);
            ASSERT_EQ(lines.size(), 2u);
            EXPECT_EQ(lines[0], c.line(file)) << "the line stays exactly as it was";
            EXPECT_EQ(FileSize(file), before);
        }
        // Removed by the user: the list forgets it, the file stays.
        app.store.RemoveClip(0);
        ASSERT_TRUE(lists.SaveClipList());
        EXPECT_EQ(Lines(list).size(), 1u);
        EXPECT_EQ(FileSize(file), before);
        EXPECT_EQ(Restart(list, lists.Whole()), std::vector<std::string>{"TXTnew"});
    }
}

TEST_F(SaveSafetyTest, APictureThatDidNotLoadDoesNotMultiplyOnDisk) {
    // Before, each save named it anew and kept the old file: 3, 4, 5 files
    // after saves 1, 2, 3.
    const std::string list = folder / "pics.clp";
    PutFile(folder / "picsPIC0.BMP", "BM cut short");
    PutFile(list, folder / "picsPIC0.BMP\r\n");
    lists.SetCurrentList(list);
    ASSERT_TRUE(lists.LoadClipList());
    ASSERT_TRUE(app.store.AppendText(ClipKind::Text, "t"));
    for (int save = 0; save < 3; ++save) {
        ASSERT_TRUE(lists.SaveClipList());
        EXPECT_EQ(FileCount(folder.Path()), 3u) << save; // list, picture, text
        EXPECT_EQ(Lines(list).front(), folder / "picsPIC0.BMP");
    }
    EXPECT_EQ(FileBytes(folder / "picsPIC0.BMP"), "BM cut short");
}

TEST_F(SaveSafetyTest, ListsThatShareAStemOrAreCopiesKeepEachOthersFiles) {
    // my_clips.clp and my_clips.hdl give the same clip-file names; so do
    // work.hdl and work.txt. Before, one list's Remove All or save deleted
    // the other's files.
    const std::string clp = folder / "my_clips.clp", hdl = folder / "my_clips.hdl";
    SaveTexts(hdl, {"hdl one", "hdl two"});
    lists.SetCurrentList(clp);
    ASSERT_TRUE(app.store.AppendText(ClipKind::Text, "clp one"));
    ASSERT_TRUE(lists.SaveClipList());
    // A copy of the list file, as a user makes one in a file manager.
    ASSERT_TRUE(CopyFileA(clp.c_str(), (folder / "copy.clp").c_str(), TRUE));

    app.store.RemoveClip(0);
    ASSERT_TRUE(app.store.AppendText(ClipKind::Text, "clp two"));
    ASSERT_TRUE(lists.SaveClipList());
    ASSERT_TRUE(lists.SaveClipList());
    EXPECT_EQ(Restart(folder / "copy.clp", lists.Whole()), std::vector<std::string>{"TXTclp one"});
    EXPECT_EQ(Restart(hdl, lists.Whole()), (std::vector<std::string>{"TXThdl one", "TXThdl two"}));

    lists.DeleteCurrentListFiles();
    EXPECT_FALSE(PathExists(clp));
    EXPECT_EQ(Restart(hdl, lists.Whole()), (std::vector<std::string>{"TXThdl one", "TXThdl two"}));
    EXPECT_EQ(Restart(folder / "copy.clp", lists.Whole()), std::vector<std::string>{"TXTclp one"});
    // What the removed list named and no other list names is gone.
    // Left: my_clips.hdl and its two files, copy.clp and its one file.
    EXPECT_EQ(FileCount(folder.Path()), 5u);
}

TEST_F(SaveSafetyTest, ANewClipFileNeverReplacesOneThatAppearedMeanwhile) {
    // Another session saving into the same folder may take a name between
    // the check and the write.
    const std::string path = folder / "raceTXT0.TXT";
    std::string_view mine = "mine\r\n";
    PutFile(path, "theirs\r\n");
    EXPECT_FALSE(storage::WriteNewFile(path, storage::FilePieces(&mine, 1)));
    EXPECT_TRUE(GetLastError() == ERROR_ALREADY_EXISTS || GetLastError() == ERROR_FILE_EXISTS);
    EXPECT_EQ(FileBytes(path), "theirs\r\n");
    // Its side file being written by the other session is not taken either.
    DeleteFileA(path.c_str());
    PutFile(path + ".saving", "theirs, half");
    EXPECT_FALSE(storage::WriteNewFile(path, storage::FilePieces(&mine, 1)));
    EXPECT_EQ(FileBytes(path + ".saving"), "theirs, half");
    EXPECT_FALSE(PathExists(path));
    DeleteFileA((path + ".saving").c_str());
    EXPECT_TRUE(storage::WriteNewFile(path, storage::FilePieces(&mine, 1)));
    EXPECT_EQ(FileBytes(path), "mine\r\n");
}

TEST_F(SaveSafetyTest, AListHeldOpenAtStartIsReadByTheNextSaveOrLeftAlone) {
    const std::string list = folder / "start.clp";
    SaveTexts(list, {"old one", "old two"});
    const auto oldFiles = storage::FindFileNames(folder / "*");
    LoadWhileHeld(list);
    EXPECT_EQ(app.store.Count(), 0);
    ASSERT_EQ(app.window.listNotices.size(), 1u);
    EXPECT_NE(app.window.listNotices[0].find(list + " could not be read"), std::string::npos);

    // Readable again at the save: its clips come first, then the new one.
    ASSERT_TRUE(app.store.AppendText(ClipKind::Text, "new"));
    ASSERT_TRUE(lists.SaveClipList());
    EXPECT_EQ(lists.CurrentList(), list);
    EXPECT_EQ(Restart(list, lists.Whole()),
              (std::vector<std::string>{"TXTold one", "TXTold two", "TXTnew"}));
    EXPECT_EQ(app.store.Count(), 3);
    EXPECT_EQ(app.window.listNotices.size(), 1u);
    EXPECT_TRUE(app.window.saveFailures.empty());
}

TEST_F(SaveSafetyTest, AListThatRunsOutOfMemoryWhileLoadingIsReadAgainByTheNextSave) {
    const std::string list = folder / "start.clp";
    SaveTexts(list, {"old one", "old two", "old three"});
    // The second clip finds no memory for its row.
    struct ShortOfMemory : testing_support::VectorList {
        bool failing = true;
        void AddItem(const std::string& text, int icon, int iconSelected) override {
            if (failing && items.size() == 1)
                throw std::bad_alloc();
            VectorList::AddItem(text, icon, iconSelected);
        }
    } rows;
    clips::ClipStore store{app.window.Hwnd(), rows};
    storage::ClipLists loading{store, app.monitor, app.window, dialog, app.settings};
    loading.SetCurrentList(list);
    EXPECT_NO_THROW(EXPECT_TRUE(loading.LoadClipList()));
    EXPECT_EQ(store.Count(), 0) << "a part of the list was kept as if it were all of it";
    ASSERT_EQ(app.window.listNotices.size(), 1u);

    // Before, the save wrote the one clip read as the whole list and
    // deleted the others' files.
    rows.failing = false;
    ASSERT_TRUE(store.AppendText(ClipKind::Text, "new"));
    ASSERT_TRUE(loading.SaveClipList());
    EXPECT_EQ(Restart(list, loading.Whole()),
              (std::vector<std::string>{"TXTold one", "TXTold two", "TXTold three", "TXTnew"}));
}

TEST_F(SaveSafetyTest, AHeldListThatFillsEveryPositionStillKeepsTheNewClip) {
    const std::string list = folder / "start.clp";
    std::vector<std::string> old;
    for (int i = 0; i < clips::kClipKeyPositions; ++i)
        old.push_back("old " + std::to_string(i));
    SaveTexts(list, old);
    LoadWhileHeld(list);
    ASSERT_TRUE(app.store.AppendText(ClipKind::Text, "new"));
    ASSERT_TRUE(lists.SaveClipList());
    // The latest 25: the list's last 24, then the new clip, which a full
    // store refused before.
    std::vector<std::string> kept;
    for (int i = clips::kClipKeyPositions - 24; i < clips::kClipKeyPositions; ++i)
        kept.push_back("TXTold " + std::to_string(i));
    kept.push_back("TXTnew");
    EXPECT_EQ(Restart(list, lists.Whole()), kept);
}

TEST_F(SaveSafetyTest, AListThatNeverBecomesReadableIsLeftAndTheClipsGoBesideIt) {
    const std::string list = folder / "start.clp";
    SaveTexts(list, {"old"});
    const auto listBytes = FileBytes(list);
    lists.SetCurrentList(list);
    HeldFile holder(list);
    ASSERT_TRUE(holder.Held());
    EXPECT_TRUE(lists.LoadClipList());
    ASSERT_TRUE(app.store.AppendText(ClipKind::Text, "new"));
    ASSERT_TRUE(lists.SaveClipList());
    const std::string beside = folder / "start (2).clp";
    EXPECT_EQ(lists.CurrentList(), beside);
    ASSERT_EQ(app.window.listNotices.size(), 2u);
    EXPECT_NE(app.window.listNotices[1].find(beside), std::string::npos);
    // Before, the notice named the new list as the one left unread.
    EXPECT_NE(app.window.listNotices[1].find("The clip list " + list + " still could not be read"),
              std::string::npos)
        << app.window.listNotices[1];
    // Remove All of the unread list deletes nothing of it.
    lists.SetCurrentList(list);
    lists.DeleteCurrentListFiles();
    holder.Release();
    EXPECT_EQ(FileBytes(list), listBytes);
    EXPECT_EQ(Restart(list, lists.Whole()), std::vector<std::string>{"TXTold"});
    EXPECT_EQ(Restart(beside, lists.Whole()), std::vector<std::string>{"TXTnew"});
}

TEST_F(SaveSafetyTest, AListReopenedInAnotherLetterCaseStillRetiresItsFiles) {
    // The recent lists keep paths in lower case. Before, only ASCII letters
    // compared in any case: Ü was not ü, and the old files stayed forever.
    const std::string saved = folder / (kCapitalU + "bersicht.hdl");
    SaveTexts(saved, {"a"});
    ASSERT_TRUE(PathExists(folder / (kCapitalU + "bersichtTXT0.TXT")));
    lists.SetCurrentList(folder / (kSmallU + "bersicht.hdl"));
    ASSERT_TRUE(lists.LoadClipList());
    app.store.RemoveClip(0);
    ASSERT_TRUE(app.store.AppendText(ClipKind::Text, "b"));
    ASSERT_TRUE(lists.SaveClipList());
    EXPECT_FALSE(PathExists(folder / (kCapitalU + "bersichtTXT0.TXT")));
    EXPECT_EQ(Restart(saved, lists.Whole()), std::vector<std::string>{"TXTb"});
    lists.DeleteCurrentListFiles();
    EXPECT_EQ(FileCount(folder.Path()), 0u);
}

TEST_F(SaveSafetyTest, RecentListsCompareAsTheFileSystemDoes) {
    storage_test::HoardelFolder hoardel;
    storage::RecentLists& recent = lists.Recent();
    recent.LoadRecentFiles();
    const std::string upper = "C:\\L\\" + kCapitalU + "bersicht.hdl";
    const std::string lower = "C:\\L\\" + kSmallU + "bersicht.hdl"; // the same file
    recent.AddRecentFile(upper);
    recent.AddRecentFile("C:\\L\\other.hdl");
    recent.AddRecentFile(lower);
    EXPECT_EQ(lists.Recent().Stored()[0], lower);
    EXPECT_EQ(lists.Recent().Stored()[1], "c:\\l\\other.hdl");
    EXPECT_TRUE(lists.Recent().Stored()[2].empty());

    // İ and i are two files: each keeps its own entry, under its own name.
    const std::string dotted = "C:\\L\\\xC4\xB0.hdl";
    recent.AddRecentFile(dotted);
    recent.AddRecentFile("C:\\L\\i.hdl");
    EXPECT_EQ(lists.Recent().Stored()[0], "c:\\l\\i.hdl");
    ASSERT_TRUE(storage::SameFilePath(lists.Recent().Stored()[1], dotted))
        << lists.Recent().Stored()[1];
    EXPECT_EQ(lists.Recent().Stored()[2], lower);
}

TEST_F(SaveSafetyTest, AFailedSaveAsStaysOnTheCurrentList) {
    lists.SetCurrentList(folder / "current.clp");
    ASSERT_TRUE(app.store.AppendText(ClipKind::Text, "t"));
    lists.SaveClipListAs(folder / "gone\\other.hdl");
    EXPECT_EQ(app.window.saveFailures.size(), 1u);
    EXPECT_EQ(lists.CurrentList(), folder / "current.clp");
    EXPECT_TRUE(lists.Recent().Stored()[0].empty());
}

TEST_F(SaveSafetyTest, AListSavedAsUtf16ByAnEditorIsReadAsUtf16) {
    // Before, every line held a NUL and was skipped, and the next save wrote
    // an empty list over it.
    PutFile(folder / "notes.txt", "from an editor\r\n");
    std::wstring text = base::Utf8ToWide(folder / "notes.txt\r\n");
    std::string bytes = "\xFF\xFE";
    bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
    lists.SetCurrentList(folder / "unicode.hdl");
    PutFile(lists.CurrentList(), bytes);
    ASSERT_TRUE(lists.LoadClipList());
    ASSERT_EQ(app.store.Count(), 1);
    EXPECT_EQ(app.store.Text(0), "from an editor");
}

TEST_F(SaveSafetyTest, ASettingsFileThatCannotBeReadIsNotReplaced) {
    // Before, a value the code page lacks turned the file into UTF-16 from
    // what could be read: a bare byte-order mark.
    storage_test::HoardelFolder hoardel;
    hoardel.WriteIni("[Options]\r\nWySave=True\r\n");
    {
        HeldFile holder(base::kSettingsPath);
        ASSERT_TRUE(holder.Held());
        EXPECT_FALSE(storage::WriteProfileKey(base::kSettingsPath, "Recent Files", "RecentFile1",
                                              "C:\\\xD0\x94\\list.hdl"));
    }
    storage_test::FlushProfileCache();
    EXPECT_EQ(hoardel.ReadIni(), "[Options]\r\nWySave=True\r\n");
}
