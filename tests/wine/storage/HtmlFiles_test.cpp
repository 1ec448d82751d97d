// A text clip's HTML on disk: a file of its own that the list names on the
// line after the clip's, written, kept and retired like any clip file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clips/HtmlFormat.h"
#include "storage/ClipListFiles.h"
#include "storage/ClipListRules.h"
#include "storage/SaveJournal.h"
#include "StorageTestSupport.h"
#include "support/DibBuilder.h"

using clips::ClipKind;
using storage_test::FileBytes;
using storage_test::PathExists;
using storage_test::PutFile;
using storage_test::ScratchFolder;
using storage_test::StoreFixture;

namespace {

std::string Block(const std::string& fragment) {
    return clips::BuildHtmlFormat({"<b>" + fragment + "</b>", 3, 3 + fragment.size()});
}

// Every clip as its text and, after a bar, its HTML block.
std::vector<std::string> TextsAndHtml(const clips::ClipStore& store) {
    std::vector<std::string> out;
    for (int i = 0; i < store.Count(); ++i) {
        const std::string* html = store.Html(i);
        out.push_back(store.Text(i) + "|" + (html ? *html : "-"));
    }
    return out;
}

// What the next start reads of the list, with notes of its own.
std::vector<std::string> Restart(const std::string& list) {
    storage::DeleteLeftoverSideFiles(list);
    storage::WholeFiles whole;
    StoreFixture fresh;
    (void)storage::LoadClipListFile(fresh.store, list, whole);
    return TextsAndHtml(fresh.store);
}

class HtmlFileTest : public ::testing::Test {
  protected:
    ScratchFolder folder{"html"};
    storage::WholeFiles whole;
};

} // namespace

TEST_F(HtmlFileTest, TheHtmlIsSavedBesideItsTextKeptWhileItIsAndRetiredWithIt) {
    const std::string list = folder / "my_clips.clp";
    const std::string prefix = folder / "my_clips";
    StoreFixture saved;
    ASSERT_TRUE(saved.store.AppendText(ClipKind::Text, "abc"));
    saved.store.SetHtml(0, Block("abc"));
    ASSERT_TRUE(saved.store.AppendPicture(testing_support::MakePicture(3, 2)));
    ASSERT_TRUE(saved.store.AppendText(ClipKind::Text, "plain"));
    storage::FileWriter writer;
    ASSERT_FALSE(storage::SaveClipListFile(saved.store, list, writer, whole));
    EXPECT_EQ(FileBytes(list), prefix + "TXT0.TXT\r\n" + prefix + "HTM0.HTM\r\n" + prefix +
                                   "PIC1.BMP\r\n" + prefix + "TXT2.TXT\r\n");
    EXPECT_EQ(FileBytes(prefix + "HTM0.HTM"), Block("abc"));

    // The next start reads it back, and its save names the same files again.
    storage::WholeFiles restarted;
    StoreFixture loaded;
    ASSERT_EQ(storage::LoadClipListFile(loaded.store, list, restarted), storage::ListLoad::Read);
    EXPECT_EQ(TextsAndHtml(loaded.store), TextsAndHtml(saved.store));
    storage::FileWriter again;
    ASSERT_FALSE(storage::SaveClipListFile(loaded.store, list, again, restarted));
    EXPECT_EQ(again.StepCount(), 0);

    // Its clip removed, both its files go; a clip gaining none keeps its own.
    loaded.store.RemoveClip(0);
    storage::FileWriter removed;
    ASSERT_FALSE(storage::SaveClipListFile(loaded.store, list, removed, restarted));
    EXPECT_EQ(FileBytes(list), prefix + "PIC1.BMP\r\n" + prefix + "TXT2.TXT\r\n");
    EXPECT_FALSE(PathExists(prefix + "TXT0.TXT"));
    EXPECT_FALSE(PathExists(prefix + "HTM0.HTM"));
}

TEST_F(HtmlFileTest, AKillAtAnyStepLeavesTheOldListOrTheNewOneEachWithItsHtml) {
    int steps = 0;
    for (int stop = 0; stop == 0 || stop <= steps; ++stop) {
        const std::string list = folder / ("kill" + std::to_string(stop) + ".clp");
        storage::WholeFiles notes;
        StoreFixture clips;
        ASSERT_TRUE(clips.store.AppendText(ClipKind::Text, "old"));
        clips.store.SetHtml(0, Block("old"));
        ASSERT_TRUE(clips.store.AppendText(ClipKind::Text, "stays"));
        storage::FileWriter first;
        ASSERT_FALSE(storage::SaveClipListFile(clips.store, list, first, notes));
        const auto oldClips = TextsAndHtml(clips.store);
        clips.store.TrimOldestClip();
        ASSERT_TRUE(clips.store.AppendText(ClipKind::Text, "new"));
        clips.store.SetHtml(1, Block("new"));
        const auto newClips = TextsAndHtml(clips.store);

        storage::FileWriter writer;
        if (stop > 0)
            writer.StopAtStep(stop);
        bool failed = storage::SaveClipListFile(clips.store, list, writer, notes).has_value();
        if (stop == 0) {
            // The new text and its HTML, the list, the old text and its HTML.
            steps = writer.StepCount();
            ASSERT_EQ(steps, 5);
        }
        bool listReplaced = stop == 0 || stop > 3;
        EXPECT_EQ(failed, !listReplaced) << stop;
        EXPECT_EQ(Restart(list), listReplaced ? newClips : oldClips) << "killed at step " << stop;
        // What a kill left is gone after the next start's clean-up.
        storage::RemoveUnfinishedSave(list, {});
        EXPECT_FALSE(PathExists(storage::JournalPath(list))) << stop;
        std::string prefix = storage::ListPrefix(list);
        for (const auto& name : testing_support::FolderFiles(folder.Path())) {
            std::string path = folder / name;
            if (storage::IsClipFileOf(prefix, path, storage::SameAscii)) {
                EXPECT_TRUE(storage::Names(storage::NamedFiles(FileBytes(list).value_or("")), path,
                                           storage::SameAscii))
                    << name << " left, killed at step " << stop;
            }
        }
    }
}

TEST_F(HtmlFileTest, AnHtmlFileMissingBrokenHeldOrTooLargeLeavesPlainTextAndIsNotDeleted) {
    const std::string list = folder / "hand.clp";
    const std::string prefix = folder / "hand";
    auto text = [&](int i) { return storage::ClipFileName(prefix, ClipKind::Text, i); };
    auto html = [&](int i) { return storage::HtmlFileName(prefix, i); };
    std::string lines;
    for (int i = 0; i < 5; ++i) {
        PutFile(text(i), "text\r\n");
        lines += text(i) + "\r\n" + html(i) + "\r\n";
    }
    PutFile(list, lines);
    // 0 is missing; 1 is held open; 2 ends before its fragment; 3 has no
    // header; 4 is larger than the size cap.
    PutFile(html(1), Block("held"));
    testing_support::HeldFile held(html(1));
    ASSERT_TRUE(held.Held());
    std::string pastTheEnd = Block("cut");
    pastTheEnd.resize(pastTheEnd.size() - 6);
    PutFile(html(2), pastTheEnd);
    PutFile(html(3), "<b>no header</b>");
    const std::string large = Block(std::string(300, 'x'));
    PutFile(html(4), large);

    StoreFixture loaded;
    ASSERT_EQ(storage::LoadClipListFile(loaded.store, list, whole, {}, nullptr,
                                        storage::SystemCodePages(), 300),
              storage::ListLoad::Read);
    EXPECT_EQ(TextsAndHtml(loaded.store),
              (std::vector<std::string>{"text|-", "text|-", "text|-", "text|-", "text|-"}));

    // The save deletes no HTML file it could not use, names again those it
    // could not read, and drops the lines of the others.
    loaded.store.RemoveClip(3);
    loaded.store.RemoveClip(2);
    storage::FileWriter writer;
    ASSERT_FALSE(storage::SaveClipListFile(loaded.store, list, writer, whole));
    EXPECT_EQ(FileBytes(list), text(0) + "\r\n" + text(1) + "\r\n" + html(1) + "\r\n" + text(4) +
                                   "\r\n" + html(4) + "\r\n");
    for (int i = 1; i < 5; ++i)
        EXPECT_TRUE(PathExists(html(i))) << i;
    held.Release();
    EXPECT_EQ(Restart(list),
              (std::vector<std::string>{"text|-", "text|" + Block("held"), "text|" + large}));
}
