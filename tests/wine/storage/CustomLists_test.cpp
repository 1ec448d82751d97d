// The File menu's list commands with the real file dialogs and message boxes
// (answered from a timer inside their modal loops) and the recent lists in
// the real settings file.
#include <gtest/gtest.h>

#include "storage/ClipListFiles.h"
#include "storage/ClipListRules.h"
#include "storage/ClipLists.h"
#include "storage/ModIniSettings.h"
#include "StorageTestSupport.h"

using clips::ClipKind;
using storage_test::DialogAnswer;
using storage_test::FileBytes;
using storage_test::PutFile;

namespace {

class CustomListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // This only names the current list and writes nothing. The file start.clp appears once a
        // save has run, so tests can use its existence as proof of a save.
        lists.SetCurrentList(folder / "start.clp");
        lists.Recent().LoadRecentFiles();
    }

    // A list file on disk with one text clip per text.
    std::string MakeList(const std::string& name, const std::vector<std::string>& texts) {
        // The clips go into a second store, so f.store and the current list stay as the test set
        // them up.
        storage_test::StoreFixture other;
        for (const auto& t : texts)
            EXPECT_TRUE(other.store.AppendText(ClipKind::Text, t));
        std::string path = folder / name;
        storage::FileWriter writer;
        // The returned optional holds a value only when the save failed, so an empty one is the
        // success checked here.
        EXPECT_FALSE(
            storage::SaveClipListFile(other.store, path, writer, lists.Whole()).has_value());
        return path;
    }

    void OpenThroughDialog(const std::string& path) {
        // The answer must exist before the dialog opens, because OpenListDialog does not return
        // until its modal loop ends.
        DialogAnswer answer("Open Custom List", DialogAnswer::ChooseFile(path));
        lists.OpenListDialog();
        EXPECT_TRUE(answer.Answered());
    }

    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (int i = 0; i < f.store.Count(); ++i)
            texts.push_back(f.store.Text(i));
        return texts;
    }

    // Members are built in this order and destroyed in reverse. lists works on f and dialog for
    // its whole life, so it has to stay declared after them.
    storage_test::HoardelFolder hoardel;
    storage_test::ScratchFolder folder{"custom"};
    storage_test::StoreFixture f;
    storage::FileDialog dialog;
    storage::ClipLists lists{f.store, f.monitor, f.window, dialog, f.settings};
};

} // namespace

TEST_F(CustomListTest, OpeningAListSavesTheCurrentOneAndRemembersTheNew) {
    ASSERT_TRUE(f.store.AppendText(ClipKind::Text, "current"));
    std::string work = MakeList("Work.hdl", {"w1", "w2"});

    OpenThroughDialog(work);
    EXPECT_EQ(lists.CurrentList(), work);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"w1", "w2"}));
    EXPECT_EQ(f.window.Caption(), "Stashwick:  Work.hdl");
    // The text of a clip lies in a file next to the list, named after the list without its
    // extension: start.clp gives startTXT0.TXT for clip 0. Its presence shows that the old list
    // was saved before the new one was loaded.
    EXPECT_EQ(FileBytes(folder / "startTXT0.TXT"), "current\r\n");

    // New recent lists are stored in lower case.
    std::string lower = "c:\\stashwickstoragetests\\custom\\work.hdl";
    // Stored() counts from 0, but the settings key and the menu entry count from 1: Stored()[0] is
    // RecentFile1 and recentCaptions[1].
    EXPECT_EQ(lists.Recent().Stored()[0], lower);
    EXPECT_EQ(storage::ReadProfileKey(base::kSettingsPath, "Recent Files", "RecentFile1"), lower);
    EXPECT_EQ(f.window.recentCaptions[1], storage::CompactPath(lower, 30));
    EXPECT_TRUE(f.window.enabled[1]);
}

TEST_F(CustomListTest, ACancelledDialogChangesNothing) {
    ASSERT_TRUE(f.store.AppendText(ClipKind::Text, "current"));
    DialogAnswer answer("Open Custom List", DialogAnswer::Cancel());
    lists.OpenListDialog();
    EXPECT_TRUE(answer.Answered());
    EXPECT_EQ(lists.CurrentList(), folder / "start.clp");
    EXPECT_EQ(f.store.Count(), 1);
    // The automatic save is on here, so a missing start.clp shows that a cancelled dialog returns
    // before anything is saved.
    EXPECT_FALSE(storage_test::PathExists(folder / "start.clp"));
}

TEST_F(CustomListTest, TheMainListIsNeverARecentList) {
    ASSERT_TRUE(f.store.AppendText(ClipKind::Text, "current"));
    lists.ViewMainList();
    EXPECT_EQ(lists.CurrentList(), base::kMainListPath);
    EXPECT_EQ(f.store.Count(), 0);
    EXPECT_EQ(f.window.Caption(), "Stashwick");

    ASSERT_TRUE(f.store.AppendText(ClipKind::Text, "main"));
    lists.SaveCurrentList(); // Save names any list in the caption, even this one
    EXPECT_EQ(f.window.Caption(), "Stashwick:  Hoardel.hdl");
    // An explicit save does put the main list on top of the recent lists. Opening it, as below,
    // does not.
    EXPECT_EQ(lists.Recent().Stored()[0], "c:\\hoardel\\hoardel.hdl");

    std::string work = MakeList("work.hdl", {"w"});
    OpenThroughDialog(work);
    // The main list comes back with its saved clip and the plain caption, while entry 0 remains
    // work.hdl.
    OpenThroughDialog(base::kMainListPath);
    EXPECT_EQ(f.window.Caption(), "Stashwick");
    EXPECT_EQ(Texts(), (std::vector<std::string>{"main"}));
    EXPECT_EQ(lists.Recent().Stored()[0], "c:\\stashwickstoragetests\\custom\\work.hdl");
}

TEST_F(CustomListTest, SaveAsRefusesTheReservedNameInEverySpelling) {
    ASSERT_TRUE(f.store.AppendText(ClipKind::Text, "mine"));
    f.settings.WySave = false;
    // Before, only the exact spelling was refused. (Other spellings, which
    // the file dialog may rewrite itself, compare in PathComparison.)
    for (const char* spelling :
         {base::kMainListPath, "C:\\Hoardel\\hoardel.hdl", "c:\\HOARDEL\\HOARDEL.HDL"}) {
        SCOPED_TRACE(spelling);
        std::string message;
        DialogAnswer answer("Save Custom Stashwick List As...", DialogAnswer::ChooseFile(spelling));
        // Both answers are set up beforehand, since the file dialog and the error box open within
        // the one call. The box's text is written through the pointer, so message is declared
        // before the box.
        DialogAnswer box("Stashwick Error", DialogAnswer::ReadAndClose(&message));
        lists.SaveListAsNew();
        EXPECT_TRUE(answer.Answered());
        EXPECT_TRUE(box.Answered());
        EXPECT_EQ(message, "This name is reserved. Try Again.");
        EXPECT_EQ(lists.CurrentList(), folder / "start.clp");
        EXPECT_FALSE(storage_test::PathExists(base::kMainListPath));
        EXPECT_TRUE(lists.Recent().Stored()[0].empty());
    }
}

TEST_F(CustomListTest, SaveAsWritesTheListUnderItsNewName) {
    ASSERT_TRUE(f.store.AppendText(ClipKind::Text, "mine"));
    std::string target = folder / "Saved.hdl";
    DialogAnswer answer("Save Custom Stashwick List As...", DialogAnswer::ChooseFile(target));
    lists.SaveListAsNew();
    EXPECT_TRUE(answer.Answered());
    EXPECT_EQ(lists.CurrentList(), target);
    // The list file holds the path of each clip's file, one per line, and not the clip's text.
    EXPECT_EQ(FileBytes(target), folder / "SavedTXT0.TXT\r\n");
    EXPECT_EQ(FileBytes(folder / "start.clp"), folder / "startTXT0.TXT\r\n"); // WySave
    EXPECT_EQ(f.window.Caption(), "Stashwick:  Saved.hdl");
    EXPECT_EQ(lists.Recent().Stored()[0], "c:\\stashwickstoragetests\\custom\\saved.hdl");
}

TEST_F(CustomListTest, RecentListsMoveToTheTopAndTheEighthDropsOut) {
    std::vector<std::string> paths;
    for (int i = 1; i <= 9; ++i)
        paths.push_back(MakeList("list" + std::to_string(i) + ".hdl", {"l" + std::to_string(i)}));
    // The newest goes first, so after eight saves list8 is at index 0 and list1 at index 7.
    for (int i = 0; i < 8; ++i)
        lists.SaveClipListAs(paths[i]);
    EXPECT_EQ(lists.Recent().Stored()[0], "c:\\stashwickstoragetests\\custom\\list8.hdl");
    EXPECT_EQ(lists.Recent().Stored()[7], "c:\\stashwickstoragetests\\custom\\list1.hdl");

    // Again, in other letters: it moves up in those, without a second entry.
    std::string upper = "C:\\STASHWICKSTORAGETESTS\\CUSTOM\\LIST3.HDL";
    // list3 was at index 5. The five entries above it move down by one, while list2 and list1 keep
    // indexes 6 and 7.
    lists.SaveClipListAs(upper);
    EXPECT_EQ(lists.Recent().Stored()[0], upper);
    EXPECT_EQ(lists.Recent().Stored()[1], "c:\\stashwickstoragetests\\custom\\list8.hdl");
    EXPECT_EQ(lists.Recent().Stored()[6], "c:\\stashwickstoragetests\\custom\\list2.hdl");
    EXPECT_EQ(lists.Recent().Stored()[7], "c:\\stashwickstoragetests\\custom\\list1.hdl");

    // A ninth path pushes out the last entry, list1, and list2 takes index 7.
    lists.SaveClipListAs(paths[8]);
    EXPECT_EQ(lists.Recent().Stored()[0], "c:\\stashwickstoragetests\\custom\\list9.hdl");
    EXPECT_EQ(lists.Recent().Stored()[1], upper);
    EXPECT_EQ(lists.Recent().Stored()[7], "c:\\stashwickstoragetests\\custom\\list2.hdl");
    EXPECT_EQ(f.window.recentCaptions.size(), 8u);
    for (const auto& [number, caption] : f.window.recentCaptions) {
        // These paths are 41 characters long, such as c:\stashwickstoragetests\custom\list9.hdl,
        // so every caption has to be shortened to fit into 30.
        EXPECT_LE(caption.size(), 30u) << number;
        EXPECT_NE(caption.find("..."), std::string::npos) << caption;
    }

    // A new start reads the same entries back.
    storage_test::FakeMainWindow menu;
    storage::RecentLists restarted(menu);
    restarted.LoadRecentFiles();
    EXPECT_EQ(restarted.Stored(), lists.Recent().Stored());
}

TEST_F(CustomListTest, ARecentListAnotherProgramHoldsIsOpenedNotCalledGone) {
    std::string a = MakeList("a.hdl", {"a1"});
    std::string b = MakeList("b.hdl", {"b1"});
    // The last one added is on top, so b is added first to become entry 2, with a as entry 1.
    lists.Recent().AddRecentFile(b);
    lists.Recent().AddRecentFile(a);
    lists.SetCurrentList(a);
    ASSERT_TRUE(lists.LoadClipList());
    testing_support::HeldFile holder(b);
    ASSERT_TRUE(holder.Held());
    // Before, the held list was "no longer available!".
    DialogAnswer gone("Clip List Not Found", DialogAnswer::Cancel());
    lists.OpenRecentList(2);
    // The answer waits for a box that must not come. If it did come, it would be closed and the
    // test would fail here instead of hanging.
    EXPECT_FALSE(gone.Answered());
    // The held list becomes the current one although it could not be read, and the window gets a
    // notice instead of a box.
    EXPECT_EQ(lists.CurrentList(), "c:\\stashwickstoragetests\\custom\\b.hdl");
    ASSERT_EQ(f.window.listNotices.size(), 1u);
    EXPECT_NE(f.window.listNotices[0].find("could not be read"), std::string::npos);
}

TEST_F(CustomListTest, ARecentEntryOpensItsList) {
    std::string a = MakeList("a.hdl", {"a1"});
    std::string b = MakeList("b.hdl", {"b1", "b2"});
    lists.Recent().AddRecentFile(b);
    lists.Recent().AddRecentFile(a);
    lists.SetCurrentList(a);
    ASSERT_TRUE(lists.LoadClipList());
    std::string lowerA = "c:\\stashwickstoragetests\\custom\\a.hdl";
    std::string lowerB = "c:\\stashwickstoragetests\\custom\\b.hdl";
    ASSERT_EQ(lists.Recent().Stored()[0], lowerA);

    // Entry 0 holds the path last added, exactly the current one: nothing
    // happens, not even the automatic save.
    DeleteFileA(a.c_str());
    lists.OpenRecentList(0);
    // The file was deleted just before, so a save would have brought it back.
    EXPECT_FALSE(storage_test::PathExists(a));

    // The same list in other letters is another path: saved and reloaded.
    lists.OpenRecentList(1);
    // The automatic save writes a.hdl again before the list is looked for, so the deleted file is
    // found and loaded.
    EXPECT_TRUE(storage_test::PathExists(a));
    EXPECT_EQ(lists.CurrentList(), lowerA);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"a1"}));

    lists.OpenRecentList(2);
    EXPECT_EQ(lists.CurrentList(), lowerB);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"b1", "b2"}));
    EXPECT_EQ(f.window.Caption(), "Stashwick:  b.hdl");
    EXPECT_EQ(lists.Recent().Stored()[0], lowerB);
    EXPECT_EQ(lists.Recent().Stored()[1], lowerA);
}

TEST_F(CustomListTest, AVanishedRecentListIsReported) {
    std::string gone = MakeList("gone.hdl", {"g"});
    lists.SaveClipListAs(gone);
    DeleteFileA(gone.c_str());
    // Saving made gone.hdl the current list. Another one is set here so the test can see that the
    // failed opening leaves it current.
    lists.SetCurrentList(folder / "start.clp");
    f.settings.WySave = false;
    ASSERT_TRUE(f.store.AppendText(ClipKind::Text, "kept"));

    std::string message;
    DialogAnswer box("Clip List Not Found", DialogAnswer::ReadAndClose(&message));
    lists.OpenRecentList(1);
    EXPECT_TRUE(box.Answered());
    EXPECT_EQ(message, "c:\\stashwickstoragetests\\custom\\gone.hdl no longer available!");
    EXPECT_EQ(lists.CurrentList(), folder / "start.clp");
    EXPECT_EQ(Texts(), (std::vector<std::string>{"kept"}));
    // The entry stays in the recent lists even though its file is missing.
    EXPECT_EQ(lists.Recent().Stored()[0], "c:\\stashwickstoragetests\\custom\\gone.hdl");
}

TEST_F(CustomListTest, WithoutAutoSaveSwitchingDiscardsChanges) {
    f.settings.WySave = false;
    ASSERT_TRUE(f.store.AppendText(ClipKind::Text, "unsaved"));
    lists.ViewMainList();
    EXPECT_FALSE(storage_test::PathExists(folder / "start.clp"));
    EXPECT_EQ(f.store.Count(), 0);
}

TEST_F(CustomListTest, AFailedSaveBeforeASwitchKeepsTheCurrentList) {
    // The clips would be lost with the switch: the list stays current.
    std::string unwritable = folder / "gone\\start.clp";
    // The folder "gone" does not exist, so every save of this list fails.
    lists.SetCurrentList(unwritable);
    ASSERT_TRUE(f.store.AppendText(ClipKind::Text, "precious"));
    std::string other = MakeList("other.hdl", {"o"});
    lists.Recent().AddRecentFile(other);
    lists.ViewMainList();
    lists.OpenRecentList(1);
    EXPECT_EQ(lists.CurrentList(), unwritable);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"precious"}));
    // Each of the two switches tried its own save and reported its own failure.
    EXPECT_EQ(f.window.saveFailures.size(), 2u);

    // A list saved under a name that cannot be written is not remembered.
    lists.SaveClipListAs(folder / "gone\\new.hdl");
    EXPECT_EQ(f.window.saveFailures.size(), 3u);
    EXPECT_EQ(lists.Recent().Stored()[0], "c:\\stashwickstoragetests\\custom\\other.hdl");
}
