// Single clips exported through the real save dialog and written to their
// temporary files in C:\Hoardel.
#include <gtest/gtest.h>

#include "base/Bmp.h"
#include "storage/ClipExport.h"
#include "StorageTestSupport.h"
#include "support/DibBuilder.h"

using clips::ClipKind;
using storage_test::DialogAnswer;
using storage_test::FileBytes;

namespace {

// Records what would be handed to the shell. Opening for real would start
// a browser, an editor or the Open With dialog, which a test cannot watch
// under Wine and must not leave running.
class RecordingShell : public storage::ShellLauncher {
  public:
    // Both calls only append, so a test reads the latest target with back() and proves that
    // nothing was opened by finding both vectors empty.
    void Open(const std::string& target) override { opened.push_back(target); }
    void OpenWith(const std::string& target) override { openedWith.push_back(target); }
    std::vector<std::string> opened, openedWith;
};

// The eight clips get positions 0 to 7 in the order SetUp appends them. The tests pick clips by
// these numbers, and the temporary file names contain them, so a new clip belongs at the end.
class ExportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(f.store.AppendText(ClipKind::Text, "abc"));                 // 0
        ASSERT_TRUE(f.store.AppendPicture(testing_support::MakePicture(6, 4))); // 1
        ASSERT_TRUE(f.store.AppendText(ClipKind::Text, "see http://a.com"));    // 2
        ASSERT_TRUE(f.store.AppendText(ClipKind::Text, "www.example.com"));     // 3
        ASSERT_TRUE(f.store.AppendText(ClipKind::Text, "<http://b.org/x>"));    // 4
        ASSERT_TRUE(f.store.AppendText(ClipKind::Text, "https://c.net"));       // 5
        ASSERT_TRUE(f.store.AppendRichText("{\\rtf1 www.rich.com}"));           // 6
        ASSERT_TRUE(f.store.AppendText(ClipKind::FileList, "C:\\a.txt\r\n"));   // 7
    }
    // The exporter is built before any selection is made, so it has to look up the list's index at
    // each call.
    void Select(int position) { f.list.index = position; }

    storage_test::HoardelFolder hoardel;
    storage_test::ScratchFolder folder{"export"};
    storage_test::StoreFixture f;
    storage::FileDialog dialog;
    RecordingShell shell;
    // Declared last because members are built in order: the store, window, dialog and shell it is
    // given must exist first, and they outlive it.
    storage::ClipExport exporter{f.store, f.window.Hwnd(), dialog, shell};
};

} // namespace

TEST_F(ExportTest, TheSaveDialogWritesTheClipAsItsKindSays) {
    struct Case {
        int position;
        std::string file;
        std::string filter; // the dialog's only file type
    } cases[] = {
        {0, "abc.txt", "Text File (*.txt)"},
        {7, "files", "Text File (*.txt)"}, // no extension is added
        {1, "pic.bmp", "Bitmap Image (*.bmp)"},
        {6, "rich.rtf", "Rich Text (*.rtf)"},
    };
    for (const auto& c : cases) {
        Select(c.position);
        std::string filter;
        // Set up before the save call, since the dialog is answered while SaveSelectedClipAs is
        // still running. The lambda fills the local filter, which is compared once the call has
        // returned.
        DialogAnswer answer("Save Clip As...", [&](HWND dlg) {
            char text[128] = {};
            // Entry 0 of the file type box is read before ChooseFile answers the dialog, while its
            // controls still exist.
            SendDlgItemMessageA(dlg, 0x470, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text));
            filter = text;
            DialogAnswer::ChooseFile(folder / c.file)(dlg);
        });
        exporter.SaveSelectedClipAs();
        EXPECT_TRUE(answer.Answered()) << c.file;
        EXPECT_EQ(filter, c.filter);
    }
    EXPECT_EQ(FileBytes(folder / "abc.txt"), "abc\r\n"); // 5 bytes
    // The clip's text already ends in a line break and the export adds another, so two are
    // expected here.
    EXPECT_EQ(FileBytes(folder / "files"), "C:\\a.txt\r\n\r\n");
    auto bmp = FileBytes(folder / "pic.bmp");
    ASSERT_TRUE(bmp);
    // The file is parsed back to a DIB because the store's picture has no bitmap file header to
    // compare byte for byte.
    auto dib =
        base::DibFromBmpFile(std::span(reinterpret_cast<const uint8_t*>(bmp->data()), bmp->size()));
    EXPECT_EQ(dib, *f.store.Picture(1));
    // Rich text is written exactly as its source, without the line break that text clips gain.
    EXPECT_EQ(FileBytes(folder / "rich.rtf"), f.store.RichTextSource(6));
}

TEST_F(ExportTest, NothingSelectedDoesNothing) {
    Select(-1);
    DialogAnswer answer("Save Clip As...", DialogAnswer::Cancel());
    exporter.SaveSelectedClipAs();
    // Argument 0 leads to Open and 1 to OpenWith, so both routes are tried without a selection.
    exporter.OpenSelectedClip(0);
    exporter.OpenSelectedClip(1);
    EXPECT_FALSE(answer.Answered());
    EXPECT_TRUE(shell.opened.empty());
    EXPECT_TRUE(shell.openedWith.empty());
}

TEST_F(ExportTest, WebAddressesOpenAsThemselves) {
    struct Case {
        int position;
        int button;
        std::string target;
    } cases[] = {
        {3, storage::kLeftButton, "http://www.example.com"},
        {4, storage::kLeftButton, "http://b.org/x"},
        {6, storage::kRightButton, "http://www.rich.com"},
    };
    for (const auto& c : cases) {
        Select(c.position);
        exporter.PreviewTextMouseDown(c.button);
        // The left button goes to Open and the right one to OpenWith. Position 4 also shows that
        // the angle brackets are stripped from the address.
        auto& got = c.button == storage::kLeftButton ? shell.opened : shell.openedWith;
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(got.back(), c.target);
        EXPECT_FALSE(
            storage_test::PathExists("C:\\Hoardel\\TEMP" + std::to_string(c.position) + ".TXT"));
    }
}

TEST_F(ExportTest, OtherClipsOpenThroughTheirTemporaryFile) {
    struct Case {
        int position;
        std::string temp;
    } cases[] = {
        {2, "C:\\Hoardel\\TEMP2.TXT"}, // an address after a word
        {5, "C:\\Hoardel\\TEMP5.TXT"}, // the secure scheme is no web address here
        {0, "C:\\Hoardel\\TEMP0.TXT"},
    };
    for (const auto& c : cases) {
        Select(c.position);
        exporter.PreviewTextMouseDown(storage::kLeftButton);
        ASSERT_FALSE(shell.opened.empty());
        EXPECT_EQ(shell.opened.back(), c.temp);
        EXPECT_EQ(FileBytes(c.temp), f.store.Text(c.position) + "\r\n");
    }

    // A later open of the same position overwrites the file.
    storage_test::PutFile("C:\\Hoardel\\TEMP2.TXT", "stale and longer than the clip");
    Select(2);
    exporter.OpenSelectedClip(1);
    EXPECT_EQ(shell.openedWith.back(), "C:\\Hoardel\\TEMP2.TXT");
    // The stale content has 30 bytes and the new one 18, so a write that failed to shorten the
    // file would leave a tail behind.
    EXPECT_EQ(FileBytes("C:\\Hoardel\\TEMP2.TXT"), "see http://a.com\r\n");

    Select(1);
    exporter.PreviewPictureMouseDown(storage::kRightButton);
    EXPECT_EQ(shell.openedWith.back(), "C:\\Hoardel\\TEMP1.BMP");
    // Windows' own loader reads the file, so the check does not depend on the program's bitmap
    // code.
    HANDLE image =
        LoadImageA(nullptr, "C:\\Hoardel\\TEMP1.BMP", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    EXPECT_NE(image, nullptr);
    DeleteObject(image);
    Select(6);
    // This clip's preview gave a web address in the test above, but OpenSelectedClip goes through
    // its file.
    exporter.OpenSelectedClip(0);
    EXPECT_EQ(shell.opened.back(), "C:\\Hoardel\\TEMP6.RTF");

    // Program end takes every one of them away, with the side file of a
    // write cut short, and leaves the user's own files that look alike.
    storage_test::PutFile("C:\\Hoardel\\TEMP4.TXT.saving", "half");
    // Each name is a near miss: a longer word, a space before the digit, an extra suffix, no digit
    // at all. TEMP99.TXT differs only in its number.
    const char* users[] = {"Templates.txt", "temperature log.xlsx", "TEMP 1.TXT",
                           "TEMP1.TXT.bak", "TEMP99.TXT",           "TEMP.RTF"};
    for (const char* name : users)
        storage_test::PutFile(std::string("C:\\Hoardel\\") + name, name);
    storage::DeleteTemporaryFiles();
    for (const char* own :
         {"TEMP0.TXT", "TEMP1.BMP", "TEMP2.TXT", "TEMP5.TXT", "TEMP6.RTF", "TEMP4.TXT.saving"})
        EXPECT_FALSE(storage_test::PathExists(std::string("C:\\Hoardel\\") + own)) << own;
    // Each file was filled with its own name, so this proves the content survived as well as the
    // file.
    for (const char* name : users)
        EXPECT_EQ(FileBytes(std::string("C:\\Hoardel\\") + name), name);
}

TEST_F(ExportTest, WithoutTheDataFolderNothingIsOpened) {
    // Removed after SetUp, so the clip exists but its temporary file has nowhere to go. The last
    // check shows that the folder is not created again for it.
    storage_test::RemoveTree("C:\\Hoardel");
    Select(0);
    exporter.PreviewTextMouseDown(storage::kLeftButton);
    exporter.OpenSelectedClip(1);
    EXPECT_TRUE(shell.opened.empty());
    EXPECT_TRUE(shell.openedWith.empty());
    EXPECT_FALSE(storage_test::PathExists("C:\\Hoardel"));
}
