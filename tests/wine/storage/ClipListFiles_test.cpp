// Clip lists written and read through the real file system, into a real clip
// store with real rich-text holders.
#include <gtest/gtest.h>

#include "StorageTestSupport.h"
#include "base/ProgramState.h"
#include "storage/Bmp.h"
#include "storage/ClipListFiles.h"
#include "storage/ClipListRules.h"
#include "storage/ClipLists.h"

using base::gState;
using clips::ClipKind;
using storage_test::FileBytes;
using storage_test::PutFile;
using storage_test::ScratchFolder;

namespace {

constexpr char kRtf[] = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Hello "
                        "{\\b rich} world\\par}";
const std::string kFiles = "C:\\a.txt\r\nC:\\b c.txt\r\n";

class ClipListTest : public ::testing::Test {
  protected:
    void SetUp() override { gState = base::ProgramState{}; }

    // A store with one clip of every kind.
    void FillEveryKind(clips::ClipStore& store) {
        ASSERT_TRUE(store.AppendText(ClipKind::Text, "abc"));
        ASSERT_TRUE(store.AppendPicture(storage_test::MakePicture(7, 5)));
        ASSERT_TRUE(store.AppendRichText(kRtf));
        ASSERT_TRUE(store.AppendText(ClipKind::FileList, kFiles));
        ASSERT_TRUE(store.AppendText(ClipKind::Text, "line one\r\nline two\r\n\r\n"));
    }

    ScratchFolder folder{"lists"};
    storage_test::StoreFixture saved;
    storage_test::StoreFixture loaded;
    storage::FileDialog dialog;
    storage::ClipLists savedLists{saved.store, saved.window, dialog};
    storage::ClipLists loadedLists{loaded.store, loaded.window, dialog};
};

} // namespace

TEST_F(ClipListTest, EveryKindSurvivesASaveAndALoad) {
    FillEveryKind(saved.store);
    gState.CustomListPath = folder / "my_clips.clp";
    savedLists.SaveClipList();

    std::string prefix = folder / "my_clips";
    EXPECT_EQ(FileBytes(gState.CustomListPath), prefix + "TXT0.TXT\r\n" + prefix + "PIC1.BMP\r\n" +
                                                    prefix + "RTF2.RTF\r\n" + prefix +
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
    gState.CustomListPath = folder / "empty.hdl";
    savedLists.SaveClipList();
    EXPECT_EQ(FileBytes(gState.CustomListPath), "");

    EXPECT_TRUE(loadedLists.LoadClipList());
    EXPECT_EQ(loaded.store.Count(), 0);
    EXPECT_EQ(loaded.window.notice, true);
}

TEST_F(ClipListTest, AMissingListChangesNothing) {
    gState.CustomListPath = folder / "none.clp";
    EXPECT_FALSE(loadedLists.LoadClipList());
    EXPECT_EQ(loaded.store.Count(), 0);
    EXPECT_FALSE(loaded.window.notice.has_value());
}

TEST_F(ClipListTest, FilesAreNamedByPositionAndOldOnesStay) {
    gState.CustomListPath = folder / "work.hdl";
    ASSERT_TRUE(saved.store.AppendText(ClipKind::Text, "old"));
    savedLists.SaveClipList();
    saved.store.RemoveClip(0);
    ASSERT_TRUE(saved.store.AppendPicture(storage_test::MakePicture(2, 2)));
    savedLists.SaveClipList();
    EXPECT_EQ(FileBytes(folder / "workTXT0.TXT"), "old\r\n");
    EXPECT_EQ(FileBytes(gState.CustomListPath), folder / "workPIC0.BMP\r\n");

    // A path without a dot is its own prefix.
    std::string bare = folder / "nodot";
    storage::SaveClipListFile(saved.store, bare, savedLists.Writer());
    EXPECT_EQ(FileBytes(bare), bare + "PIC0.BMP\r\n");
}

TEST_F(ClipListTest, AFolderNamedWithFILMakesEveryTextAFileList) {
    ScratchFolder files("FILES");
    gState.CustomListPath = files / "list.clp";
    ASSERT_TRUE(saved.store.AppendText(ClipKind::Text, "plain"));
    savedLists.SaveClipList();
    ASSERT_TRUE(loadedLists.LoadClipList());
    ASSERT_EQ(loaded.store.Count(), 1);
    EXPECT_EQ(loaded.store.At(0)->kind, ClipKind::FileList);
    EXPECT_EQ(loaded.store.Text(0), "plain");
}

TEST_F(ClipListTest, ADamagedListLoadsWhatItCan) {
    PutFile(folder / "notes.txt", "written by hand");
    PutFile(folder / "photo.jpg", "\xFF\xD8\xFF");
    auto goodBmp = storage::BmpFileFromDib(storage_test::MakePicture(4, 4));
    PutFile(folder / "cut.bmp", std::string(goodBmp.begin(), goodBmp.begin() + 60));
    PutFile(folder / "junk.bmp", "BM this is no picture");
    PutFile(folder / "junk.rtf", "not rich at all");
    std::string list = folder / "notes.txt\r\n" + folder / "photo.jpg\r\n" + "junk line\r\n" +
                       folder / "cut.bmp\r\n" + folder / "missing.bmp\r\n" +
                       folder / "missing.txt\r\n" + folder / "junk.bmp\r\n" +
                       folder / "junk.rtf\r\n" + "\r\n";
    for (int i = 0; i < 52; ++i)
        list += folder / "notes.txt\r\n";
    gState.CustomListPath = folder / "damaged.clp";
    PutFile(gState.CustomListPath, list);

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
    gState.CustomListPath = folder / "again.clp";
    loadedLists.SaveClipList();
    EXPECT_FALSE(storage_test::PathExists(folder / "againPIC1.BMP"));
    EXPECT_EQ(FileBytes(folder / "againTXT0.TXT"), "written by hand\r\n");
}

TEST_F(ClipListTest, AClearedStoreKeepsNothingOfTheOldList) {
    FillEveryKind(saved.store);
    savedLists.ClearClipList();
    EXPECT_EQ(saved.store.Count(), 0);
    EXPECT_EQ(saved.store.Keys().TextClipCount, 0);
    EXPECT_EQ(saved.window.previewClears, 1);
    EXPECT_FALSE(gState.SuppressCapture);

    // Holder 0 of each set outlives the clear; a clip whose file cannot be
    // read must not show the old list's content in it.
    PutFile(folder / "junk.rtf", "not rich at all");
    gState.CustomListPath = folder / "next.clp";
    PutFile(gState.CustomListPath,
            folder / "missing.rtf\r\n" + folder / "junk.rtf\r\n" + folder / "missing.txt\r\n");
    ASSERT_TRUE(savedLists.LoadClipList());
    ASSERT_EQ(saved.store.Count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(saved.store.Text(i), "") << i;
}

TEST_F(ClipListTest, ASaveCutShortLeavesEveryFileWholeOldOrWholeNew) {
    gState.CustomListPath = folder / "safe.clp";
    std::string prefix = folder / "safe";
    // The old list: three clips. The new one: five, other contents, under
    // the same names and more.
    storage_test::StoreFixture old;
    ASSERT_TRUE(old.store.AppendText(ClipKind::Text, "old text"));
    ASSERT_TRUE(old.store.AppendPicture(storage_test::MakePicture(3, 3, 1)));
    ASSERT_TRUE(old.store.AppendRichText(kRtf));
    FillEveryKind(saved.store);

    std::vector<std::string> names = {gState.CustomListPath};
    for (int i = 0; i < saved.store.Count(); ++i)
        names.push_back(storage::ClipFileName(prefix, saved.store.At(i)->kind, i));
    // What each file holds before and after a whole save.
    auto snapshot = [&] {
        std::map<std::string, std::optional<std::string>> files;
        for (const auto& name : names)
            files[name] = FileBytes(name);
        return files;
    };
    storage::FileWriter writer;
    storage::SaveClipListFile(saved.store, gState.CustomListPath, writer);
    auto after = snapshot();
    const int writes = writer.WriteCount();
    ASSERT_EQ(writes, 6);

    for (int stop = 1; stop <= writes; ++stop) {
        for (const auto& name : names)
            storage_test::RemoveTree(name);
        storage::FileWriter fresh;
        storage::SaveClipListFile(old.store, gState.CustomListPath, fresh);
        auto before = snapshot();

        writer.StopAtWrite(stop);
        storage::SaveClipListFile(saved.store, gState.CustomListPath, writer);
        for (const auto& name : names) {
            auto now = FileBytes(name);
            EXPECT_TRUE(now == before[name] || now == after[name])
                << name << " after a stop at write " << stop;
        }
        // The list is replaced last: it stays the old one to the end.
        EXPECT_EQ(FileBytes(gState.CustomListPath), before[gState.CustomListPath]) << stop;
        // The interrupted write's half file lies beside its final name:
        // clip files go in position order, the list last.
        std::string cut = stop < writes ? names[stop] : names[0];
        EXPECT_TRUE(storage_test::PathExists(storage::SidePath(cut))) << stop;
    }
    writer.StopAtWrite(0);
    storage::SaveClipListFile(saved.store, gState.CustomListPath, writer);
    EXPECT_EQ(snapshot(), after);
}

TEST_F(ClipListTest, AClipFileThatCannotBeWrittenIsStillNamed) {
    gState.CustomListPath = folder / "ro.clp";
    ASSERT_TRUE(saved.store.AppendText(ClipKind::Text, "new"));
    ASSERT_TRUE(saved.store.AppendText(ClipKind::Text, "second"));
    PutFile(folder / "roTXT0.TXT", "locked\r\n");
    // Another program holds the file open without sharing it.
    HANDLE held = CreateFileA((folder / "roTXT0.TXT").c_str(), GENERIC_READ, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    savedLists.SaveClipList();
    CloseHandle(held);
    EXPECT_EQ(FileBytes(folder / "roTXT0.TXT"), "locked\r\n");
    EXPECT_EQ(FileBytes(folder / "roTXT1.TXT"), "second\r\n");
    EXPECT_EQ(FileBytes(gState.CustomListPath),
              folder / "roTXT0.TXT\r\n" + folder / "roTXT1.TXT\r\n");
    EXPECT_FALSE(storage_test::PathExists(storage::SidePath(folder / "roTXT0.TXT")));
}
