/*
 * Checks the rules for handing clips to other programs: which text counts as a web address, which
 * temporary file and export filter a clip kind gets, which file names the program takes as its
 * own, and how the open-with command is quoted. The tests only compare returned strings and flags,
 * so they create no file and start no program.
 */
#include "storage/ExportRules.h"

#include <gtest/gtest.h>

using clips::ClipKind;

TEST(ExportRules, WebAddressesAreHandedOverInASafeForm) {
    struct Case {
        const char* text;
        std::optional<std::string> target;
    } cases[] = {
        {"http://example.com/a?b=c", "http://example.com/a?b=c"},
        {"<http://example.com/>", "http://example.com/"},
        {"www.example.com", "http://www.example.com"},
        // A bare name the shell could find as a program in the current folder.
        {"www.evil.exe", "http://www.evil.exe"},
        {"see http://example.com", std::nullopt},
        {"https://example.com", std::nullopt},
        {"HTTP://example.com", std::nullopt},
        {"www.a.com b", std::nullopt},
        {"notepad.exe", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(storage::WebTarget(c.text), c.target) << c.text;
        // Both functions must agree on every row, so a caller may test first and then take the
        // target.
        EXPECT_EQ(storage::IsWebAddress(c.text), c.target.has_value()) << c.text;
    }
}

TEST(ExportRules, TemporaryFilesAndFiltersFollowTheKind) {
    EXPECT_EQ(storage::TempFilePath("C:\\Hoardel", 3, ClipKind::Text), "C:\\Hoardel\\TEMP3.TXT");
    EXPECT_EQ(storage::TempFilePath("C:\\Hoardel", 0, ClipKind::FileList),
              "C:\\Hoardel\\TEMP0.TXT");
    EXPECT_EQ(storage::TempFilePath("C:\\Hoardel", 12, ClipKind::Picture),
              "C:\\Hoardel\\TEMP12.BMP");
    EXPECT_EQ(storage::TempFilePath("C:\\Hoardel", 2, ClipKind::RichText),
              "C:\\Hoardel\\TEMP2.RTF");
    EXPECT_EQ(storage::ExportFilter(ClipKind::Picture), "Bitmap Image (*.bmp)|*.bmp");
    EXPECT_EQ(storage::ExportFilter(ClipKind::Text), "Text File (*.txt)|*.txt");
    EXPECT_EQ(storage::ExportFilter(ClipKind::FileList), "Text File (*.txt)|*.txt");
    EXPECT_EQ(storage::ExportFilter(ClipKind::RichText), "Rich Text (*.rtf)|*.rtf");
}

// A number counts only as TempFilePath would write it, from 0 to 50: "TEMP03.TXT" is refused for
// its leading zero.
TEST(ExportRules, OnlyTheProgramsOwnTemporaryFilesAreKnown) {
    struct Case {
        const char* name;
        bool own;
    } cases[] = {
        {"TEMP0.TXT", true},
        {"TEMP50.BMP", true},
        {"TEMP12.RTF", true},
        {"temp3.txt", true}, // the file system ignores case
        {"TEMP3.TXT.saving", true},
        {"Templates.txt", false},
        {"temperature log.xlsx", false},
        {"TEMP.TXT", false},
        {"TEMP51.TXT", false}, // past the last clip position
        {"TEMP03.TXT", false},
        {"TEMP 1.TXT", false},
        {"TEMP1.TXT.bak", false},
        {"TEMP1.DOC", false},
        {"TEMP1.saving", false},
        {"TEMP", false},
        {"", false},
    };
    for (auto c : cases)
        EXPECT_EQ(storage::IsTempFileName(c.name), c.own) << c.name;
}

TEST(ExportRules, OpenWithNamesRundllByItsFullPath) {
    EXPECT_EQ(storage::OpenWithCommandLine("C:\\windows\\system32", "C:\\Hoardel\\TEMP2.TXT"),
              "\"C:\\windows\\system32\\rundll32.exe\" "
              "C:\\windows\\system32\\shell32.dll,OpenAs_RunDLL C:\\Hoardel\\TEMP2.TXT");
    // A folder with a blank needs quotes round the DLL path too, with the comma outside them; its
    // trailing backslash is not doubled.
    EXPECT_EQ(storage::OpenWithCommandLine("D:\\My Windows\\sys\\", "http://a"),
              "\"D:\\My Windows\\sys\\rundll32.exe\" "
              "\"D:\\My Windows\\sys\\shell32.dll\",OpenAs_RunDLL http://a");
}
