// Clip lists written and read through the real file system, into a real clip
// store with real rich-text holders.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "base/Bmp.h"
#include "storage/ClipListFiles.h"
#include "storage/ClipListRules.h"
#include "storage/ClipLists.h"
#include "storage/SaveJournal.h"
#include "StorageTestSupport.h"
#include "support/DibBuilder.h"

using clips::ClipKind;
using storage_test::DialogAnswer;
using storage_test::FileBytes;
using storage_test::PutFile;
using storage_test::ScratchFolder;
using testing_support::FolderFiles;

namespace {

constexpr char kRtf[] = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Hello "
                        "{\\b rich} world\\par}";
const std::string kFiles = "C:\\a.txt\r\nC:\\b c.txt\r\n";

// Every clip of a store as its kind tag and its content, in order.
std::vector<std::string> Contents(const clips::ClipStore& store) {
    std::vector<std::string> out;
    for (int i = 0; i < store.Count(); ++i) {
        ClipKind kind = store.At(i)->kind;
        std::string clip(clips::KindTag(kind));
        if (kind == ClipKind::Picture) {
            auto dib = store.Picture(i);
            clip += dib ? std::string(dib->begin(), dib->end()) : "(none)";
        } else {
            clip += store.Text(i);
        }
        out.push_back(std::move(clip));
    }
    return out;
}

// 25 clips of every kind whose contents differ with the seed; the kinds
// stand at the same positions for every seed, so that two lists compete
// for the same file names.
void FillTwentyFive(clips::ClipStore& store, int seed) {
    const std::string tag = std::to_string(seed);
    for (int i = 0; i < 25; ++i) {
        const std::string n = tag + "-" + std::to_string(i);
        switch (i % 5) {
        case 0:
            ASSERT_TRUE(
                store.AppendPicture(testing_support::MakePicture(2 + i % 4, 3, seed * 50 + i)));
            break;
        case 1:
            ASSERT_TRUE(store.AppendRichText("{\\rtf1\\ansi rich " + n + "\\par}"));
            break;
        case 2:
            ASSERT_TRUE(store.AppendText(ClipKind::FileList, "C:\\files\\" + n + ".doc"));
            break;
        default:
            ASSERT_TRUE(store.AppendText(ClipKind::Text, "text " + n + "\r\nsecond line"));
        }
    }
}

// What the next start shows of the list: its leftovers cleared, then read
// into a fresh store. The files read are noted in `wholeFiles`.
std::vector<std::string> Restart(const std::string& listPath, storage::WholeFiles& wholeFiles) {
    storage::DeleteLeftoverSideFiles(listPath);
    storage_test::StoreFixture fresh;
    (void)storage::LoadClipListFile(fresh.store, listPath, wholeFiles);
    return Contents(fresh.store);
}

// The system's own words for an error code, without the line end.
std::string SystemText(DWORD error) {
    char text[512] = {};
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                   text, sizeof text, nullptr);
    std::string out = text;
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == ' '))
        out.pop_back();
    return out;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class ClipListTest : public ::testing::Test {
  protected:
    // The one list both sides of a test save and load.
    void UseList(const std::string& path) {
        savedLists.SetCurrentList(path);
        loadedLists.SetCurrentList(path);
    }

    // A store with one clip of every kind.
    void FillEveryKind(clips::ClipStore& store) {
        ASSERT_TRUE(store.AppendText(ClipKind::Text, "abc"));
        ASSERT_TRUE(store.AppendPicture(testing_support::MakePicture(7, 5)));
        ASSERT_TRUE(store.AppendRichText(kRtf));
        ASSERT_TRUE(store.AppendText(ClipKind::FileList, kFiles));
        ASSERT_TRUE(store.AppendText(ClipKind::Text, "line one\r\nline two\r\n\r\n"));
    }

    ScratchFolder folder{"lists"};
    storage_test::StoreFixture saved;
    storage_test::StoreFixture loaded;
    storage::FileDialog dialog;
    // The program notes the files it read whole once, for all its lists:
    // savedLists' notes stand for them where a test works on files directly.
    storage::ClipLists savedLists{saved.store, saved.monitor, saved.window, dialog, saved.settings};
    storage::ClipLists loadedLists{loaded.store, loaded.monitor, loaded.window, dialog,
                                   loaded.settings};
};

} // namespace

TEST_F(ClipListTest, EveryKindSurvivesASaveAndALoad) {
    FillEveryKind(saved.store);
    UseList(folder / "my_clips.clp");
    savedLists.SaveClipList();

    std::string prefix = folder / "my_clips";
    EXPECT_EQ(FileBytes(savedLists.CurrentList()),
              prefix + "TXT0.TXT\r\n" + prefix + "PIC1.BMP\r\n" + prefix + "RTF2.RTF\r\n" + prefix +
                  "FIL3.TXT\r\n" + prefix + "TXT4.TXT\r\n");
    EXPECT_EQ(FileBytes(prefix + "TXT0.TXT"), "abc\r\n");
    EXPECT_EQ(FileBytes(prefix + "FIL3.TXT"), kFiles + "\r\n");
    auto bmp = FileBytes(prefix + "PIC1.BMP");
    ASSERT_TRUE(bmp);
    EXPECT_EQ(bmp->substr(0, 2), "BM");
    EXPECT_EQ(FileBytes(prefix + "RTF2.RTF"), saved.store.RichTextSource(2));
    // The system's own loader takes our bitmap file.
    HANDLE image =
        LoadImageA(nullptr, (prefix + "PIC1.BMP").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    EXPECT_NE(image, nullptr);
    DeleteObject(image);

    EXPECT_TRUE(loadedLists.LoadClipList());
    ASSERT_EQ(loaded.store.Count(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(loaded.store.At(i)->kind, saved.store.At(i)->kind) << i;
    EXPECT_EQ(loaded.store.Text(0), "abc");
    EXPECT_EQ(*loaded.store.Picture(1), *saved.store.Picture(1));
    EXPECT_EQ(loaded.store.Text(2), saved.store.Text(2));
    EXPECT_NE(loaded.store.Text(2).find("Hello rich world"), std::string::npos);
    EXPECT_EQ(loaded.store.Text(3), kFiles);
    EXPECT_EQ(loaded.store.Text(4), "line one\r\nline two\r\n\r\n");
    EXPECT_EQ(loaded.list.items[1].text, "<Graphic Image Clip>");
    EXPECT_EQ(loaded.list.items[3].icon, 4);
    EXPECT_EQ(loaded.list.index, 0);
    EXPECT_EQ(loaded.window.notice, false);
}

TEST_F(ClipListTest, AnEmptyListIsAnEmptyFile) {
    UseList(folder / "empty.hdl");
    savedLists.SaveClipList();
    EXPECT_EQ(FileBytes(savedLists.CurrentList()), "");

    EXPECT_TRUE(loadedLists.LoadClipList());
    EXPECT_EQ(loaded.store.Count(), 0);
    EXPECT_EQ(loaded.window.notice, true);
}

TEST_F(ClipListTest, AMissingListChangesNothing) {
    UseList(folder / "none.clp");
    EXPECT_FALSE(loadedLists.LoadClipList());
    EXPECT_EQ(loaded.store.Count(), 0);
    EXPECT_FALSE(loaded.window.notice.has_value());
}

TEST_F(ClipListTest, ASaveRetiresTheFilesOfRemovedClipsAndNeverAUsersOwn) {
    UseList(folder / "work.hdl");
    // A user's files beside the list, one of them named in it by hand.
    PutFile(folder / "notes.txt", "mine");
    PutFile(folder / "workTXT0.TXT.bak", "mine too");
    PutFile(savedLists.CurrentList(), folder / "notes.txt\r\n");
    ASSERT_TRUE(savedLists.LoadClipList());
    ASSERT_TRUE(saved.store.AppendText(ClipKind::Text, "old"));
    ASSERT_TRUE(savedLists.SaveClipList());
    EXPECT_EQ(FileBytes(savedLists.CurrentList()),
              folder / "workTXT0.TXT\r\n" + folder / "workTXT1.TXT\r\n");

    // The removed clip's file goes once the new list is in place; the
    // clip that moved up keeps its file under its old name.
    saved.store.RemoveClip(0);
    ASSERT_TRUE(saved.store.AppendPicture(testing_support::MakePicture(2, 2)));
    ASSERT_TRUE(savedLists.SaveClipList());
    const std::string second = folder / "workTXT1.TXT\r\n" + folder / "workPIC1.BMP\r\n";
    EXPECT_EQ(FileBytes(savedLists.CurrentList()), second);
    EXPECT_EQ(FolderFiles(folder.Path()),
              (std::vector<std::string>{"notes.txt", "work.hdl", "workPIC1.BMP", "workTXT0.TXT.bak",
                                        "workTXT1.TXT"}));
    EXPECT_EQ(FileBytes(folder / "workTXT1.TXT"), "old\r\n");
    ASSERT_TRUE(savedLists.SaveClipList());
    EXPECT_EQ(FileBytes(savedLists.CurrentList()), second);
    EXPECT_EQ(FileBytes(folder / "notes.txt"), "mine");
    EXPECT_TRUE(saved.window.saveFailures.empty());

    // A path without a dot is its own prefix.
    std::string bare = folder / "nodot";
    EXPECT_FALSE(
        storage::SaveClipListFile(saved.store, bare, savedLists.Writer(), savedLists.Whole()));
    EXPECT_EQ(FileBytes(bare), bare + "TXT0.TXT\r\n" + bare + "PIC1.BMP\r\n");
}

TEST_F(ClipListTest, ListsInFoldersWithDotsKeepTheirClipsBesideThem) {
    // Before, the prefix was cut at the first dot of the path: both lists
    // wrote C:\StashwickStorageTests\workTXT0.TXT, over each other.
    ScratchFolder v1("work.v1"), v2("work.v2"), user("john.smith");
    ASSERT_TRUE(saved.store.AppendText(ClipKind::Text, "one"));
    ASSERT_TRUE(loaded.store.AppendText(ClipKind::Text, "two"));
    EXPECT_FALSE(storage::SaveClipListFile(saved.store, v1 / "x.hdl", savedLists.Writer(),
                                           savedLists.Whole()));
    EXPECT_FALSE(storage::SaveClipListFile(loaded.store, v2 / "y.hdl", loadedLists.Writer(),
                                           loadedLists.Whole()));
    EXPECT_FALSE(storage::SaveClipListFile(saved.store, user / "work.2024.hdl", savedLists.Writer(),
                                           savedLists.Whole()));
    EXPECT_EQ(FolderFiles(v1.Path()), (std::vector<std::string>{"x.hdl", "xTXT0.TXT"}));
    EXPECT_EQ(FolderFiles(v2.Path()), (std::vector<std::string>{"y.hdl", "yTXT0.TXT"}));
    EXPECT_EQ(FolderFiles(user.Path()),
              (std::vector<std::string>{"work.2024.hdl", "work.2024TXT0.TXT"}));
    EXPECT_EQ(FolderFiles("C:\\StashwickStorageTests"), std::vector<std::string>{});

    // Removing one list's files leaves the other's.
    storage::DeleteListFiles(v1 / "x.hdl", savedLists.Whole());
    EXPECT_EQ(FolderFiles(v1.Path()), std::vector<std::string>{});
    EXPECT_EQ(Restart(v2 / "y.hdl", loadedLists.Whole()), (std::vector<std::string>{"TXTtwo"}));
}

TEST_F(ClipListTest, LeftoverSideFilesAndRemovalTouchOnlyTheListsOwnFiles) {
    std::string list = folder / "side.clp";
    std::vector<std::string> own = {
        "side.clp",     "sideTXT0.TXT",        "sidePIC3_2.BMP",  "sideRTF2.RTF",
        "sideFIL4.TXT", "sideTXT0.TXT.saving", "side.clp.saving", "sidePIC3_2.BMP.saving"};
    std::vector<std::string> others = {"notes.txt.saving", "otherTXT0.TXT.saving",
                                       "side notes.txt",   "sideTXT0.TXT.bak",
                                       "sideTXT0.BMP",     "sideTXT.TXT.saving"};
    for (const auto& name : own)
        PutFile(folder / name, name);
    for (const auto& name : others)
        PutFile(folder / name, name);

    // Start-up takes the side files of interrupted saves.
    storage::DeleteLeftoverSideFiles(list);
    for (const auto& name : own)
        EXPECT_EQ(storage_test::PathExists(folder / name), !name.ends_with(".saving")) << name;

    // Remove All Clips: the list, the clip files it names that were read
    // whole, and the side files. A file found by its name alone stays, and
    // so does one that could not be read (no picture in it).
    PutFile(list, folder / "sideTXT0.TXT\r\n" + folder / "sideFIL4.TXT\r\n" +
                      folder / "sidePIC3_2.BMP\r\n" + folder / "side notes.txt\r\n");
    UseList(list);
    ASSERT_TRUE(savedLists.LoadClipList());
    PutFile(folder / "sideTXT1_1.TXT.saving", "half");
    savedLists.DeleteCurrentListFiles();
    for (const char* gone : {"side.clp", "sideTXT0.TXT", "sideFIL4.TXT", "sideTXT1_1.TXT.saving"})
        EXPECT_FALSE(storage_test::PathExists(folder / gone)) << gone;
    EXPECT_EQ(FileBytes(folder / "sidePIC3_2.BMP"), "sidePIC3_2.BMP");
    EXPECT_EQ(FileBytes(folder / "sideRTF2.RTF"), "sideRTF2.RTF");
    for (const auto& name : others)
        EXPECT_EQ(FileBytes(folder / name), name);
}

TEST_F(ClipListTest, LinesNamingAnotherMachineOrADeviceReadAsMissingFiles) {
    PutFile(folder / "notes.txt", "local");
    UseList(folder / "remote.clp");
    PutFile(savedLists.CurrentList(), "\\\\?\\" + folder / "notes.txt\r\n" + "\\\\.\\" +
                                          folder / "notes.txt\r\n" +
                                          "\\\\stashwick-nohost\\share\\x.txt\r\n" +
                                          folder / "con.txt\r\n" + folder / "notes.txt\r\n");
    ASSERT_TRUE(loadedLists.LoadClipList());
    EXPECT_EQ(Contents(loaded.store),
              (std::vector<std::string>{"TXT", "TXT", "TXT", "TXT", "TXTlocal"}));
}

TEST_F(ClipListTest, TextStaysTextInAFolderOrAListNamedWithFIL) {
    // Before, any "FIL" in the line made a text a file list, which pasted
    // back as "files" named after its lines.
    ScratchFolder files("PROFILES");
    for (const char* name : {"list.clp", "FILMS.clp"}) {
        storage_test::StoreFixture store;
        storage::ClipLists lists{store.store, store.monitor, store.window, dialog, store.settings};
        lists.SetCurrentList(files / name);
        ASSERT_TRUE(store.store.AppendText(ClipKind::Text, "plain"));
        ASSERT_TRUE(store.store.AppendText(ClipKind::FileList, kFiles));
        ASSERT_TRUE(lists.SaveClipList());
        EXPECT_EQ(Restart(lists.CurrentList(), lists.Whole()),
                  (std::vector<std::string>{"TXTplain", "FIL" + kFiles}))
            << name;
    }
}

TEST_F(ClipListTest, ADamagedListLoadsWhatItCan) {
    PutFile(folder / "notes.txt", "written by hand");
    PutFile(folder / "photo.jpg", "\xFF\xD8\xFF");
    auto goodBmp = base::BmpFileFromDib(testing_support::MakePicture(4, 4));
    PutFile(folder / "cut.bmp", std::string(goodBmp.begin(), goodBmp.begin() + 60));
    PutFile(folder / "junk.bmp", "BM this is no picture");
    PutFile(folder / "junk.rtf", "not rich at all");
    std::string list = folder / "notes.txt\r\n" + folder / "photo.jpg\r\n" + "junk line\r\n" +
                       folder / "cut.bmp\r\n" + folder / "missing.bmp\r\n" +
                       folder / "missing.txt\r\n" + folder / "junk.bmp\r\n" +
                       folder / "junk.rtf\r\n" + "\r\n";
    for (int i = 0; i < 52; ++i)
        list += folder / "notes.txt\r\n";
    UseList(folder / "damaged.clp");
    PutFile(savedLists.CurrentList(), list);

    ASSERT_TRUE(loadedLists.LoadClipList());
    ASSERT_EQ(loaded.store.Count(), 51); // the key table is full
    EXPECT_EQ(loaded.store.At(0)->kind, ClipKind::Text);
    EXPECT_EQ(loaded.store.Text(0), "written by hand");
    EXPECT_EQ(loaded.store.At(1)->kind, ClipKind::Picture); // the jpg line was skipped
    EXPECT_TRUE(loaded.store.Picture(1)->empty());
    EXPECT_TRUE(loaded.store.Picture(2)->empty());
    EXPECT_EQ(loaded.store.Text(3), "");
    EXPECT_TRUE(loaded.store.Picture(4)->empty());
    EXPECT_EQ(loaded.store.At(5)->kind, ClipKind::RichText);
    EXPECT_EQ(loaded.store.Text(5), "");

    // Saving it back leaves the broken pictures' files as they were.
    UseList(folder / "again.clp");
    loadedLists.SaveClipList();
    EXPECT_FALSE(storage_test::PathExists(folder / "againPIC1.BMP"));
    EXPECT_EQ(FileBytes(folder / "againTXT0.TXT"), "written by hand\r\n");
}

TEST_F(ClipListTest, APictureFileThatDidNotLoadIsNotDeleted) {
    // It may be the one copy the user can still repair.
    UseList(folder / "pics.clp");
    PutFile(folder / "picsPIC0.BMP", "BM cut short");
    PutFile(savedLists.CurrentList(), folder / "picsPIC0.BMP\r\n");
    ASSERT_TRUE(savedLists.LoadClipList());
    ASSERT_TRUE(saved.store.AppendText(ClipKind::Text, "t"));
    ASSERT_TRUE(savedLists.SaveClipList());
    EXPECT_EQ(FileBytes(folder / "picsPIC0.BMP"), "BM cut short");
    EXPECT_EQ(Restart(savedLists.CurrentList(), savedLists.Whole()),
              (std::vector<std::string>{"PIC", "TXTt"}));
}

TEST_F(ClipListTest, AClearedStoreKeepsNothingOfTheOldList) {
    FillEveryKind(saved.store);
    savedLists.ClearClipList();
    EXPECT_EQ(saved.store.Count(), 0);
    EXPECT_EQ(saved.store.Keys().TextClipCount, 0);
    EXPECT_EQ(saved.window.previewClears, 1);
    EXPECT_FALSE(saved.monitor.Suppressed());

    // Holder 0 of each set outlives the clear; a clip whose file cannot be
    // read must not show the old list's content in it.
    PutFile(folder / "junk.rtf", "not rich at all");
    UseList(folder / "next.clp");
    PutFile(savedLists.CurrentList(),
            folder / "missing.rtf\r\n" + folder / "junk.rtf\r\n" + folder / "missing.txt\r\n");
    ASSERT_TRUE(savedLists.LoadClipList());
    ASSERT_EQ(saved.store.Count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(saved.store.Text(i), "") << i;
}

TEST_F(ClipListTest, AKillAtAnyStepOfASaveLeavesTheOldListOrTheNewOneWhole) {
    // Before, files were named by position only: a save over [A][B][C] of
    // [B][C][D] cut after its second write reloaded as [B][B][C].
    const std::string list = folder / "safe.clp";
    storage_test::StoreFixture old;
    FillTwentyFive(old.store, 1);
    FillTwentyFive(saved.store, 2);
    const auto oldClips = Contents(old.store);
    const auto newClips = Contents(saved.store);
    for (size_t i = 0; i < oldClips.size(); ++i)
        ASSERT_NE(oldClips[i], newClips[i]) << i;
    auto saveOld = [&] {
        storage::DeleteListFiles(list, savedLists.Whole());
        storage::FileWriter writer;
        ASSERT_FALSE(storage::SaveClipListFile(old.store, list, writer, savedLists.Whole()));
    };

    saveOld();
    storage::FileWriter whole;
    ASSERT_FALSE(storage::SaveClipListFile(saved.store, list, whole, savedLists.Whole()));
    // 25 clip files, the list, and the 25 files of the old generation.
    const int steps = whole.StepCount();
    ASSERT_EQ(steps, 51);
    EXPECT_EQ(Restart(list, savedLists.Whole()), newClips);
    EXPECT_EQ(FolderFiles(folder.Path()).size(), 26u);

    // A list of the same stem beside it, whose files no step may touch.
    const std::string sibling = folder / "safe.hdl";
    storage_test::StoreFixture other;
    FillTwentyFive(other.store, 3);
    {
        storage::FileWriter writer;
        ASSERT_FALSE(storage::SaveClipListFile(other.store, sibling, writer, savedLists.Whole()));
    }
    const auto siblingClips = Contents(other.store);

    saveOld();
    const auto oldFiles = FolderFiles(folder.Path());
    for (int stop = 1; stop <= steps; ++stop) {
        storage::FileWriter writer;
        writer.StopAtStep(stop);
        bool listReplaced = stop > 26;
        EXPECT_EQ(
            storage::SaveClipListFile(saved.store, list, writer, savedLists.Whole()).has_value(),
            !listReplaced)
            << stop;
        EXPECT_EQ(Restart(list, savedLists.Whole()), listReplaced ? newClips : oldClips)
            << "killed at step " << stop;
        for (const auto& name : FolderFiles(folder.Path()))
            EXPECT_FALSE(name.ends_with(".saving")) << name << ", killed at step " << stop;
        EXPECT_EQ(Restart(sibling, savedLists.Whole()), siblingClips) << "killed at step " << stop;
        // The next save starts afresh (tried at a kill in each phase).
        if (stop == 1 || stop == 26 || stop == 40) {
            storage::FileWriter next;
            EXPECT_FALSE(storage::SaveClipListFile(saved.store, list, next, savedLists.Whole()))
                << stop;
            EXPECT_EQ(Restart(list, savedLists.Whole()), newClips) << stop;
        }
        if (listReplaced || stop == 1 || stop == 26) {
            saveOld();
        } else {
            // The old generation is untouched, as its restart showed: only
            // the killed save's files go.
            for (const auto& name : FolderFiles(folder.Path()))
                if (!std::binary_search(oldFiles.begin(), oldFiles.end(), name))
                    DeleteFileA((folder / name).c_str());
        }
    }
}

// The last write time and size of every file of the folder, by name.
std::map<std::string, std::pair<std::uint64_t, std::uint64_t>>
FileTimes(const std::string& folder) {
    std::map<std::string, std::pair<std::uint64_t, std::uint64_t>> times;
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return times;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            times[found.cFileName] = {(std::uint64_t{found.ftLastWriteTime.dwHighDateTime} << 32) |
                                          found.ftLastWriteTime.dwLowDateTime,
                                      (std::uint64_t{found.nFileSizeHigh} << 32) |
                                          found.nFileSizeLow};
    } while (FindNextFileA(find, &found));
    FindClose(find);
    return times;
}

// The list's lines, as it names its files.
std::vector<std::string> ListedFiles(const std::string& list) {
    std::vector<std::string> lines;
    for (const auto& entry : storage::ParseClipList(FileBytes(list).value_or("")))
        lines.push_back(entry.path);
    return lines;
}

TEST_F(ClipListTest, ASaveWritesOnlyTheClipsThatHaveNoWholeFileYet) {
    const std::string list = folder / "grow.clp";
    FillTwentyFive(saved.store, 1);
    storage::FileWriter first;
    ASSERT_FALSE(storage::SaveClipListFile(saved.store, list, first, savedLists.Whole()));
    const auto firstLines = ListedFiles(list);
    const auto before = FileTimes(folder.Path());

    // Nothing new: nothing is written, not even the list.
    storage::FileWriter again;
    ASSERT_FALSE(storage::SaveClipListFile(saved.store, list, again, savedLists.Whole()));
    EXPECT_EQ(again.StepCount(), 0);
    EXPECT_EQ(FileTimes(folder.Path()), before);

    // One more copy trims the first clip: one clip file, the list, and the
    // trimmed clip's file retired; every other file is the same file,
    // under its old name although its position changed.
    saved.store.TrimOldestClip();
    ASSERT_TRUE(saved.store.AppendText(ClipKind::Text, "one more"));
    const auto expected = Contents(saved.store);
    // The next start reads the list with notes of its own.
    storage::WholeFiles restarted;
    storage::FileWriter next;
    ASSERT_FALSE(storage::SaveClipListFile(saved.store, list, next, savedLists.Whole()));
    EXPECT_EQ(next.StepCount(), 3);
    const auto lines = ListedFiles(list);
    ASSERT_EQ(lines.size(), 25u);
    for (size_t i = 0; i < 24; ++i)
        EXPECT_EQ(lines[i], firstLines[i + 1]) << i;
    const auto after = FileTimes(folder.Path());
    for (const auto& [name, stamp] : before)
        if (!name.ends_with(".clp") && name != storage::LastPart(firstLines[0])) {
            EXPECT_EQ(after.at(name), stamp) << name;
        }
    EXPECT_EQ(after.count(storage::LastPart(firstLines[0])), 0u) << "the trimmed clip's file";
    EXPECT_FALSE(storage_test::PathExists(storage::JournalPath(list)));
    EXPECT_EQ(Restart(list, restarted), expected);

    // A kept file changed by another program, or replaced under its name,
    // is not the clip's any more: that clip is written anew, and the
    // changed file, which the program did not write, stays.
    PutFile(lines[3], "changed");
    const std::string replaced = lines[5] + ".new";
    ASSERT_TRUE(CopyFileA(lines[5].c_str(), replaced.c_str(), FALSE));
    ASSERT_TRUE(DeleteFileA(lines[5].c_str()));
    ASSERT_TRUE(MoveFileA(replaced.c_str(), lines[5].c_str()));
    storage::FileWriter changed;
    ASSERT_FALSE(storage::SaveClipListFile(saved.store, list, changed, savedLists.Whole()));
    const auto rewritten = ListedFiles(list);
    for (size_t i = 0; i < 25; ++i)
        EXPECT_EQ(rewritten[i] == lines[i], i != 3 && i != 5) << i;
    EXPECT_EQ(FileBytes(lines[3]), "changed");
    EXPECT_EQ(Restart(list, restarted), expected);
}

TEST_F(ClipListTest, APictureFileHeldBeforeItsFirstPreviewIsKeptAndItsPictureStillShows) {
    // Start-up reads the pictures' files whole and builds each picture only
    // when it is first asked for: a file held open by another program
    // meanwhile costs nothing, and a built picture is still the clip whose
    // file the list names.
    const std::string list = folder / "held.clp";
    FillTwentyFive(saved.store, 2);
    storage::FileWriter first;
    ASSERT_FALSE(storage::SaveClipListFile(saved.store, list, first, savedLists.Whole()));
    const auto lines = ListedFiles(list);
    ASSERT_EQ(lines.size(), 25u);
    storage::WholeFiles started;
    ASSERT_EQ(storage::LoadClipListFile(loaded.store, list, started), storage::ListLoad::Read);
    const auto before = FileTimes(folder.Path());
    const auto expected = Contents(saved.store);

    testing_support::HeldFile held(lines[0]);
    ASSERT_TRUE(held.Held());
    // Another picture is previewed, and so built, while the first is held.
    auto shown = loaded.store.Picture(5);
    ASSERT_TRUE(shown);
    EXPECT_EQ(*shown, *saved.store.Picture(5));

    ASSERT_TRUE(loaded.store.AppendText(ClipKind::Text, "one more"));
    storage::FileWriter next;
    ASSERT_FALSE(storage::SaveClipListFile(loaded.store, list, next, started));
    const auto saved2 = ListedFiles(list);
    ASSERT_EQ(saved2.size(), 26u);
    EXPECT_TRUE(std::equal(lines.begin(), lines.end(), saved2.begin()));
    const auto after = FileTimes(folder.Path());
    for (const auto& [name, stamp] : before)
        if (!name.ends_with(".clp")) {
            EXPECT_EQ(after.at(name), stamp) << name;
        }

    // Saved elsewhere, the held picture is built from what start-up read.
    const std::string other = folder / "other.clp";
    storage::FileWriter elsewhere;
    ASSERT_FALSE(storage::SaveClipListFile(loaded.store, other, elsewhere, started));
    held.Release();
    auto copy = ListedFiles(other);
    ASSERT_EQ(copy.size(), 26u);
    EXPECT_EQ(FileBytes(copy[0]), FileBytes(lines[0]));
    storage::WholeFiles restarted;
    auto again = Restart(list, restarted);
    ASSERT_EQ(again.size(), 26u);
    again.pop_back();
    EXPECT_EQ(again, expected);
}

TEST_F(ClipListTest, AKillAtAnyStepOfASaveThatKeepsFilesLeavesTheOldListOrTheNewOneWhole) {
    int steps = 0;
    for (int stop = 0; stop == 0 || stop <= steps; ++stop) {
        const std::string list = folder / ("keep" + std::to_string(stop) + ".clp");
        storage::WholeFiles whole;
        storage_test::StoreFixture clips;
        FillTwentyFive(clips.store, 1);
        storage::FileWriter first;
        ASSERT_FALSE(storage::SaveClipListFile(clips.store, list, first, whole));
        const auto oldClips = Contents(clips.store);
        const auto oldLines = ListedFiles(list);
        const auto before = FileTimes(folder.Path());
        clips.store.TrimOldestClip();
        clips.store.RemoveClip(7);
        ASSERT_TRUE(clips.store.AppendText(ClipKind::Text, "new " + std::to_string(stop)));
        ASSERT_TRUE(clips.store.AppendPicture(testing_support::MakePicture(3, 2, stop)));
        const auto newClips = Contents(clips.store);

        storage::FileWriter writer;
        if (stop > 0)
            writer.StopAtStep(stop);
        bool failed = storage::SaveClipListFile(clips.store, list, writer, whole).has_value();
        if (stop == 0) {
            // Two clip files, the list, two retired.
            steps = writer.StepCount();
            ASSERT_EQ(steps, 5);
        }
        bool listReplaced = stop == 0 || stop > 3;
        EXPECT_EQ(failed, !listReplaced) << stop;
        storage::WholeFiles restarted;
        EXPECT_EQ(Restart(list, restarted), listReplaced ? newClips : oldClips)
            << "killed at step " << stop;
        const auto after = FileTimes(folder.Path());
        for (const auto& line : ListedFiles(list)) {
            // Every file the list names is there, and a file of the first
            // save is the same file still.
            std::string name = storage::LastPart(line);
            ASSERT_EQ(after.count(name), 1u) << name << ", killed at step " << stop;
            if (before.count(name)) {
                EXPECT_EQ(after.at(name), before.at(name)) << name << ", killed at step " << stop;
            }
        }
        for (const auto& [name, stamp] : after)
            EXPECT_FALSE(name.ends_with(".saving")) << name << ", killed at step " << stop;
        if (!listReplaced) {
            EXPECT_EQ(ListedFiles(list), oldLines) << stop;
        }
    }
}

TEST_F(ClipListTest, AFullDiskKeepsTheOldListAndTheUserIsTold) {
    UseList(folder / "full.clp");
    storage_test::StoreFixture old;
    FillTwentyFive(old.store, 1);
    FillTwentyFive(saved.store, 2);
    storage::FileWriter writer;
    ASSERT_FALSE(
        storage::SaveClipListFile(old.store, savedLists.CurrentList(), writer, savedLists.Whole()));
    const auto before = FolderFiles(folder.Path());
    const auto oldClips = Contents(old.store);

    // What a whole save of the new list writes.
    ScratchFolder measure("measure");
    ASSERT_FALSE(
        storage::SaveClipListFile(saved.store, measure / "m.clp", writer, savedLists.Whole()));
    std::uint64_t total = 0;
    for (const auto& name : FolderFiles(measure.Path()))
        total += FileBytes(measure / name)->size();

    saved.window.showBoxes = true;
    for (std::uint64_t room : {std::uint64_t{0}, total / 2, total - 1}) {
        savedLists.Writer().FailAfterBytes(room);
        std::string message;
        DialogAnswer box("Stashwick Error", DialogAnswer::ReadAndClose(&message));
        EXPECT_FALSE(savedLists.SaveClipList()) << room;
        EXPECT_TRUE(box.Answered()) << room;
        EXPECT_TRUE(Contains(message, "could not be saved")) << message;
        EXPECT_TRUE(Contains(message, SystemText(ERROR_DISK_FULL))) << message;
        EXPECT_TRUE(Contains(message, savedLists.CurrentList() + " is kept as it was")) << message;
        EXPECT_EQ(FolderFiles(folder.Path()), before) << room;
        EXPECT_EQ(Restart(savedLists.CurrentList(), savedLists.Whole()), oldClips) << room;
    }
    EXPECT_EQ(saved.window.saveFailures.size(), 3u); // once for each save

    savedLists.Writer().FailAfterBytes(std::nullopt);
    EXPECT_TRUE(savedLists.SaveClipList());
    EXPECT_EQ(Restart(savedLists.CurrentList(), savedLists.Whole()), Contents(saved.store));
    EXPECT_EQ(saved.window.saveFailures.size(), 3u);
}

TEST_F(ClipListTest, AListThatCannotBeReplacedStaysAsItWas) {
    // Wine, run as root, can make neither a folder the user cannot write
    // nor a read-only file that refuses to be replaced. A list file another
    // program holds open, and a folder that does not exist, fail the same
    // way in the system: the side file or the replacement is refused.
    struct Case {
        const char* name;
        std::string list;
        std::function<void()> lock, unlock;
    };
    std::string held = folder / "held.clp";
    HANDLE holder = INVALID_HANDLE_VALUE;
    Case cases[] = {
        {"held open", held,
         [&] {
             holder =
                 CreateFileA(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
         },
         [&] { CloseHandle(holder); }},
        {"no folder", folder / "gone\\list.clp", [] {}, [] {}},
    };
    ASSERT_TRUE(saved.store.AppendText(ClipKind::Text, "new"));
    ASSERT_TRUE(saved.store.AppendPicture(testing_support::MakePicture(3, 2)));
    storage_test::StoreFixture old;
    ASSERT_TRUE(old.store.AppendText(ClipKind::Text, "old"));
    saved.window.showBoxes = true;
    for (auto& c : cases) {
        UseList(c.list);
        storage::FileWriter writer;
        (void)storage::SaveClipListFile(old.store, c.list, writer, savedLists.Whole());
        const auto before = FolderFiles(folder.Path());
        const auto oldClips = Restart(c.list, savedLists.Whole());

        c.lock();
        std::string message;
        {
            DialogAnswer box("Stashwick Error", DialogAnswer::ReadAndClose(&message));
            EXPECT_FALSE(savedLists.SaveClipList()) << c.name;
            EXPECT_TRUE(box.Answered()) << c.name;
        }
        c.unlock();
        EXPECT_TRUE(Contains(message, c.list)) << c.name << ": " << message;
        EXPECT_TRUE(
            Contains(message, oldClips.empty() ? "No list was written" : "is kept as it was"))
            << message;
        EXPECT_EQ(FolderFiles(folder.Path()), before) << c.name;
        EXPECT_EQ(Restart(c.list, savedLists.Whole()), oldClips) << c.name;
    }
    // Once the file is free again, the next save goes through.
    UseList(held);
    EXPECT_TRUE(savedLists.SaveClipList());
    EXPECT_EQ(Restart(held, savedLists.Whole()), Contents(saved.store));
}
