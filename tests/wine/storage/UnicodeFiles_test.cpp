// Clip files, clip lists, exports, list paths and recent lists in any
// alphabet, through the real file system and profile functions, beside
// lists and files an earlier version wrote in the ANSI code page (1252 in
// the test prefix).
#include <gtest/gtest.h>

#include "base/TextConvert.h"
#include "storage/ClipExport.h"
#include "storage/ClipListFiles.h"
#include "storage/ClipListRules.h"
#include "storage/ClipLists.h"
#include "storage/ModIniSettings.h"
#include "storage/SettingsText.h"
#include "StorageTestSupport.h"
#include "support/DibBuilder.h"

using clips::ClipKind;
using storage_test::DialogAnswer;
using storage_test::FileBytes;
using storage_test::PutFile;
using testing_support::LossyAnsi;
using testing_support::TextSamples;

namespace {

constexpr char kBom[] = "\xEF\xBB\xBF";
// "Иван" and "Списки", a folder and a list outside the ANSI code page.
const std::string kIvan = "\u0418\u0432\u0430\u043D";
const std::string kLists = "\u0421\u043F\u0438\u0441\u043A\u0438";

// What a text clip's file must hold: ANSI byte for byte when the code page
// holds the text, else UTF-8 behind the mark; one CR LF after it.
std::string ExpectedFile(const std::string& text, bool ansiHolds) {
    return (ansiHolds ? LossyAnsi(text) : kBom + text) + "\r\n";
}

void MakeFolder(const std::string& path) {
    ASSERT_TRUE(CreateDirectoryW(base::Utf8ToWide(path).c_str(), nullptr)) << path;
}

std::vector<std::string> Texts(const clips::ClipStore& store) {
    std::vector<std::string> texts;
    for (int i = 0; i < store.Count(); ++i)
        texts.push_back(store.Text(i));
    return texts;
}

class UnicodeFilesTest : public ::testing::Test {
  protected:
    // Loads the list into a fresh store, as the next start does.
    void Reload(const std::string& listPath) {
        (void)storage::LoadClipListFile(loaded.store, listPath, wholeFiles);
    }

    storage_test::HoardelFolder hoardel;
    storage_test::ScratchFolder folder{"unicode"};
    storage_test::StoreFixture saved;
    storage_test::StoreFixture loaded;
    storage::FileWriter writer;
    storage::WholeFiles wholeFiles;
};

} // namespace

TEST_F(UnicodeFilesTest, EveryTextIsStoredReadBackAndExportedWhole) {
    for (const auto& s : TextSamples()) {
        ASSERT_TRUE(saved.store.AppendText(ClipKind::Text, s.text + "\r\nline two"));
        ASSERT_TRUE(saved.store.AppendText(ClipKind::FileList, "C:\\docs\\" + s.text + ".txt\r\n"));
    }
    std::string list = folder / "my_clips.clp";
    ASSERT_FALSE(storage::SaveClipListFile(saved.store, list, writer, wholeFiles));
    // The clip paths are ANSI: so is the list, as it always was.
    auto listBytes = FileBytes(list);
    ASSERT_TRUE(listBytes);
    EXPECT_EQ(listBytes->rfind(kBom, 0), std::string::npos);

    storage::ShellLauncher shell;
    storage::FileDialog dialog;
    storage::ClipExport exporter(saved.store, saved.window.Hwnd(), dialog, shell);
    Reload(list);
    ASSERT_EQ(loaded.store.Count(), saved.store.Count());
    for (size_t i = 0; i < TextSamples().size(); ++i) {
        const auto& s = TextSamples()[i];
        int text = static_cast<int>(2 * i), files = text + 1;
        std::string name = folder / "my_clipsTXT" + std::to_string(text) + ".TXT";
        EXPECT_EQ(FileBytes(name), ExpectedFile(s.text + "\r\nline two", s.ansiHolds)) << s.name;
        EXPECT_EQ(FileBytes(folder / "my_clipsFIL" + std::to_string(files) + ".TXT"),
                  ExpectedFile("C:\\docs\\" + s.text + ".txt\r\n", s.ansiHolds))
            << s.name;

        EXPECT_EQ(loaded.store.Text(text), saved.store.Text(text)) << s.name;
        EXPECT_EQ(loaded.store.Text(files), saved.store.Text(files)) << s.name;
        EXPECT_EQ(loaded.list.items[text].text, clips::ClipCaption(saved.store.Text(text)))
            << s.name;

        // Save Selected Clip As and the temporary files write the same.
        std::string exported = folder / "export.txt";
        ASSERT_TRUE(exporter.WriteClip(text, exported)) << s.name;
        EXPECT_EQ(FileBytes(exported), FileBytes(name)) << s.name;
    }
}

TEST_F(UnicodeFilesTest, AnAnsiTextThatBeginsLikeTheMarkIsMarkedToo) {
    // "ï»¿" are the mark's three bytes in code page 1252: unmarked, the text
    // would read back as UTF-8 without them.
    std::string text = "\u00EF\u00BB\u00BFabc";
    ASSERT_TRUE(saved.store.AppendText(ClipKind::Text, text));
    std::string list = folder / "l.clp";
    ASSERT_FALSE(storage::SaveClipListFile(saved.store, list, writer, wholeFiles));
    EXPECT_EQ(FileBytes(folder / "lTXT0.TXT"), kBom + text + "\r\n");
    Reload(list);
    EXPECT_EQ(Texts(loaded.store), std::vector<std::string>{text});
}

TEST_F(UnicodeFilesTest, AnAnsiListFromBeforeLoadsUnchangedAndIsWrittenBackByteForByte) {
    // Every byte a 1252 text can hold, the five the code page leaves
    // undefined included, and a file list with accented names.
    std::string text;
    for (int b = 0x20; b <= 0xFF; ++b)
        text += static_cast<char>(b);
    text += "\r\nsecond line\r\n";
    const std::string files = "C:\\Caf\xE9\\r\xE9sum\xE9.doc\r\nC:\\\xC6gir.txt\r\n";
    std::string list = folder / "old.clp";
    PutFile(folder / "oldTXT0.TXT", text + "\r\n");
    PutFile(folder / "oldFIL1.TXT", files + "\r\n");
    PutFile(list, folder / "oldTXT0.TXT\r\n" + folder / "oldFIL1.TXT\r\n");

    storage_test::StoreFixture old;
    ASSERT_EQ(storage::LoadClipListFile(old.store, list, wholeFiles), storage::ListLoad::Read);
    EXPECT_EQ(Texts(old.store),
              (std::vector<std::string>{base::AnsiToUtf8(text), base::AnsiToUtf8(files)}));
    EXPECT_EQ(old.list.items[1].text, clips::ClipCaption(base::AnsiToUtf8(files)));

    // Saved again by a run that did not read the files (so that it writes
    // them): new clip files beside the list with the same bytes, and a list
    // in ANSI as before.
    storage::WholeFiles notRead;
    ASSERT_FALSE(storage::SaveClipListFile(old.store, list, writer, notRead));
    std::string text1 = folder / "oldTXT0_1.TXT", files1 = folder / "oldFIL1_1.TXT";
    EXPECT_EQ(FileBytes(list), text1 + "\r\n" + files1 + "\r\n");
    EXPECT_EQ(FileBytes(text1), text + "\r\n");
    EXPECT_EQ(FileBytes(files1), files + "\r\n");
}

TEST_F(UnicodeFilesTest, AListInAFolderOutsideTheAnsiCodePageIsWrittenAsUtf8) {
    std::string dir = folder / kIvan;
    MakeFolder(dir);
    std::string list = dir + "\\" + kLists + ".clp";
    ASSERT_TRUE(saved.store.AppendText(ClipKind::Text, "abc"));
    ASSERT_TRUE(saved.store.AppendPicture(testing_support::MakePicture(3, 2)));
    ASSERT_TRUE(saved.store.AppendRichText("{\\rtf1\\ansi \\u1055?\\par}"));
    ASSERT_FALSE(storage::SaveClipListFile(saved.store, list, writer, wholeFiles));

    std::string prefix = dir + "\\" + kLists;
    EXPECT_EQ(FileBytes(list),
              kBom + prefix + "TXT0.TXT\r\n" + prefix + "PIC1.BMP\r\n" + prefix + "RTF2.RTF\r\n");
    EXPECT_EQ(FileBytes(prefix + "TXT0.TXT"), "abc\r\n") << "the clip's own text is ANSI";
    Reload(list);
    ASSERT_EQ(loaded.store.Count(), 3);
    EXPECT_EQ(loaded.store.Text(0), "abc");
    EXPECT_EQ(*loaded.store.Picture(1), *saved.store.Picture(1));
    EXPECT_EQ(loaded.store.Text(2).rfind("\u041F", 0), 0u);

    // Removing all clips finds the list's files by their wide names.
    storage::DeleteListFiles(list, wholeFiles);
    EXPECT_FALSE(storage_test::PathExists(list));
    EXPECT_FALSE(storage_test::PathExists(prefix + "PIC1.BMP"));
    EXPECT_FALSE(storage_test::PathExists(prefix + "RTF2.RTF"));
}

TEST_F(UnicodeFilesTest, ChosenPathsListsAndRecentListsKeepEveryCharacter) {
    std::string dir = folder / kIvan;
    MakeFolder(dir);
    std::string other = dir + "\\" + kLists + ".hdl";
    {
        storage_test::StoreFixture f;
        ASSERT_TRUE(f.store.AppendText(ClipKind::Text, "\u4F60\u597D"));
        ASSERT_FALSE(storage::SaveClipListFile(f.store, other, writer, wholeFiles));
    }
    // A settings file as a user or an earlier version left it, in ANSI.
    hoardel.WriteIni("[Options]\r\nClipHotKey=W\r\n[Notes]\r\nName=Caf\xE9\r\n");
    storage::FileDialog dialog;
    storage::ClipLists lists{saved.store, saved.monitor, saved.window, dialog, saved.settings};
    lists.SetCurrentList(folder / "start.clp");

    DialogAnswer answer("Open Custom List", DialogAnswer::ChooseFile(other));
    lists.OpenListDialog();
    ASSERT_TRUE(answer.Answered());
    EXPECT_EQ(lists.CurrentList(), other);
    EXPECT_EQ(Texts(saved.store), std::vector<std::string>{"\u4F60\u597D"});
    EXPECT_EQ(saved.window.Caption(), "Stashwick:  " + kLists + ".hdl");

    // Stored in lower case, every alphabet's letters lowered.
    const std::string lower = "c:\\stashwickstoragetests\\unicode\\\u0438\u0432\u0430\u043D\\"
                              "\u0441\u043F\u0438\u0441\u043A\u0438.hdl";
    EXPECT_EQ(lists.Recent().Stored()[0], lower);
    EXPECT_EQ(storage::ReadProfileKey(base::kSettingsPath, storage::kRecentSection, "RecentFile1"),
              lower);
    // The file is UTF-16 now, with all it held.
    std::string ini = hoardel.ReadIni();
    EXPECT_EQ(ini.rfind("\xFF\xFE", 0), 0u);
    storage::RecentLists restarted(saved.window);
    restarted.LoadRecentFiles();
    EXPECT_EQ(restarted.Stored()[0], lower) << "a new start reads it back";
    storage::LoadSettings(base::kSettingsPath, saved.settings, nullptr);
    EXPECT_EQ(saved.settings.ClipHotKey, "W");
    char name[32] = {};
    GetPrivateProfileStringA("Notes", "Name", "", name, sizeof name, base::kSettingsPath);
    EXPECT_EQ(std::string(name), "Caf\xE9");

    // Gone: the message names it whole.
    storage::RemoveFile(other);
    std::string message;
    {
        DialogAnswer box("Clip List Not Found", DialogAnswer::ReadAndClose(&message));
        lists.SetCurrentList(folder / "start.clp");
        lists.OpenRecentList(1);
        EXPECT_TRUE(box.Answered());
    }
    EXPECT_EQ(message, lower + " no longer available!");
}

TEST_F(UnicodeFilesTest, AnAnsiRecentListLeavesTheSettingsFileAnsi) {
    hoardel.WriteIni("[Options]\r\nClipHotKey=W\r\n");
    storage_test::FakeMainWindow window;
    storage::RecentLists recent(window);
    recent.AddRecentFile("C:\\Caf\u00E9\\List.hdl");
    EXPECT_EQ(
        hoardel.ReadIni(),
        "[Options]\r\nClipHotKey=W\r\n[Recent Files]\r\nRecentFile1=c:\\caf\xE9\\list.hdl\r\n");
    EXPECT_EQ(recent.Stored()[0], "c:\\caf\u00E9\\list.hdl");
}

TEST_F(UnicodeFilesTest, AClipExportedToAFolderOutsideTheAnsiCodePageKeepsEveryCharacter) {
    std::string dir = folder / kIvan;
    MakeFolder(dir);
    std::string text = "\u041F\u0440\u0438\u0432\u0435\u0442 \U0001F642";
    ASSERT_TRUE(saved.store.AppendText(ClipKind::Text, text));
    saved.list.index = 0;
    storage::ShellLauncher shell;
    storage::FileDialog dialog;
    storage::ClipExport exporter(saved.store, saved.window.Hwnd(), dialog, shell);
    std::string path = dir + "\\" + kLists + ".txt";
    DialogAnswer answer("Save Clip As...", DialogAnswer::ChooseFile(path));
    exporter.SaveSelectedClipAs();
    ASSERT_TRUE(answer.Answered());
    EXPECT_EQ(FileBytes(path), kBom + text + "\r\n");
}
