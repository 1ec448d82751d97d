#include "storage/ClipListRules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using clips::ClipKind;
using namespace std::string_literals;

TEST(ClipListRules, ClipFilesAreNamedFromTheListPrefix) {
    struct Case {
        const char* list;
        const char* prefix;
    } cases[] = {
        {"C:\\Clips\\my_clips.clp", "C:\\Clips\\my_clips"},
        {"C:\\Lists\\work.hdl", "C:\\Lists\\work"},
        // Dots in folders stay: the clips lie beside their own list.
        {"C:\\Users\\john.smith\\Documents\\work.hdl", "C:\\Users\\john.smith\\Documents\\work"},
        {"C:\\work.v1\\x.hdl", "C:\\work.v1\\x"},
        {"C:\\work.v1\\list", "C:\\work.v1\\list"}, // no extension: the whole path
        {"C:\\Lists\\work", "C:\\Lists\\work"},
        {"C:\\Lists\\work.2024.final.hdl", "C:\\Lists\\work.2024.final"}, // the last dot
        {"C:\\Lists\\.hdl", "C:\\Lists\\"},
        {"C:list.clp", "C:list"},
        {"C:/a.b/list.clp", "C:/a.b/list"},
        {"", ""},
    };
    for (auto c : cases)
        EXPECT_EQ(storage::ListPrefix(c.list), c.prefix) << c.list;

    EXPECT_EQ(storage::ClipFileName("C:\\Lists\\work", ClipKind::Text, 0),
              "C:\\Lists\\workTXT0.TXT");
    EXPECT_EQ(storage::ClipFileName("p", ClipKind::Picture, 12), "pPIC12.BMP");
    EXPECT_EQ(storage::ClipFileName("p", ClipKind::RichText, 3), "pRTF3.RTF");
    EXPECT_EQ(storage::ClipFileName("p", ClipKind::FileList, 50), "pFIL50.TXT");
    // A later generation keeps the last letter and adds no capitals, so the
    // line still reads back as its kind.
    for (ClipKind kind :
         {ClipKind::Picture, ClipKind::Text, ClipKind::RichText, ClipKind::FileList}) {
        std::string name = storage::ClipFileName("C:\\l\\w", kind, 7, 12);
        EXPECT_EQ(storage::KindFromListLine(name), kind) << name;
    }
    EXPECT_EQ(storage::ClipFileName("p", ClipKind::Text, 3, 1), "pTXT3_1.TXT");
}

TEST(ClipListRules, ASaveNamesItsFilesAfterNoneTheCurrentListUses) {
    std::set<std::string> taken = {"pTXT0.TXT", "pTXT0_1.TXT", "pPIC1_1.BMP"};
    auto isTaken = [&](const std::string& name) { return taken.count(name) > 0; };
    EXPECT_EQ(storage::NewClipFileName("p", ClipKind::Text, 0, isTaken), "pTXT0_2.TXT");
    EXPECT_EQ(storage::NewClipFileName("p", ClipKind::Picture, 1, isTaken), "pPIC1.BMP");
    EXPECT_EQ(storage::NewClipFileName("p", ClipKind::Text, 1, isTaken), "pTXT1.TXT");
    EXPECT_EQ(storage::NewClipFileName("p", ClipKind::Text, 0, [](auto&) { return true; }), "");
}

TEST(ClipListRules, AListsOwnClipFilesAreKnownByTheirName) {
    const std::string prefix = "C:\\Clips\\my_clips";
    struct Case {
        const char* path;
        bool own;
    } cases[] = {
        {"C:\\Clips\\my_clipsTXT0.TXT", true},    {"C:\\Clips\\my_clipsPIC12.BMP", true},
        {"C:\\Clips\\my_clipsRTF3_1.RTF", true},  {"C:\\Clips\\my_clipsFIL50_17.TXT", true},
        {"c:\\clips\\MY_CLIPStxt0.txt", true},  // the file system ignores case
        {"C:\\Clips\\my_clipsTXT0.BMP", false}, // the wrong extension for the kind
        {"C:\\Clips\\my_clipsTXT.TXT", false},    {"C:\\Clips\\my_clipsTXT01.TXT", false},
        {"C:\\Clips\\my_clipsTXT0_.TXT", false},  {"C:\\Clips\\my_clipsTXT0.TXT.bak", false},
        {"C:\\Clips\\my_clips notes.TXT", false}, {"C:\\Clips\\my_clips.clp", false},
        {"C:\\Clips\\otherTXT0.TXT", false},      {"C:\\Other\\my_clipsTXT0.TXT", false},
        {"D:\\notes\\todo.txt", false},
    };
    for (auto c : cases)
        EXPECT_EQ(storage::IsClipFileOf(prefix, c.path), c.own) << c.path;
    EXPECT_FALSE(storage::IsClipFileOf("", "TXT0.TXT"));
}

TEST(ClipListRules, ASaveRetiresOnlyThePreviousListsOwnFiles) {
    const std::string p = "C:\\L\\w";
    std::vector<std::string> oldLines = {p + "TXT0.TXT",         p + "PIC1.BMP",
                                         "C:\\mine\\notes.txt",  p + "TXT2.TXT",
                                         "C:\\L\\otherTXT0.TXT", p + "txt0.txt"};
    std::vector<std::string> newLines = {p + "TXT0_1.TXT", p + "PIC1.BMP", p + "RTF2.RTF"};
    EXPECT_EQ(storage::FilesToRetire(p, oldLines, newLines),
              (std::vector<std::string>{p + "TXT0.TXT", p + "TXT2.TXT"}));
    EXPECT_TRUE(storage::FilesToRetire(p, {}, newLines).empty());
}

TEST(ClipListRules, RemoteAndDevicePathsAreKnown) {
    struct Case {
        const char* path;
        bool remote;
    } cases[] = {
        {"\\\\host\\share\\x.txt", true},
        {"//host/share/x.txt", true},
        {"\\/host/x.txt", true},
        {"\\\\?\\C:\\x.txt", true},
        {"\\\\.\\COM1", true},
        {"\\??\\C:\\x.txt", true},
        {"C:\\x\\con.txt", true},
        {"C:\\x\\NUL", true},
        {"C:\\x\\Com3.bmp", true},
        {"C:\\x\\lpt1 .txt", true},
        {"aux.rtf", true},
        {"C:\\x\\console.txt", false},
        {"C:\\x\\COM10.txt", false},
        {"C:\\con\\x.txt", false}, // only the last part names a device
        {"C:\\Clips\\my_clipsTXT0.TXT", false},
        {"\\Clips\\x.txt", false}, // the current drive's root
        {"notes.txt", false},
        {"", false},
    };
    for (auto c : cases)
        EXPECT_EQ(storage::NamesRemoteOrDevice(c.path), c.remote) << c.path;
}

TEST(ClipListRules, ALinesKindComesFromItsLastCharacter) {
    struct Case {
        const char* line;
        std::optional<ClipKind> kind;
    } cases[] = {
        {"C:\\Clips\\my_clipsPIC1.BMP", ClipKind::Picture},
        {"C:\\Clips\\my_clipsTXT0.TXT", ClipKind::Text},
        {"C:\\Clips\\my_clipsFIL2.TXT", ClipKind::FileList},
        {"C:\\Clips\\my_clipsRTF3.RTF", ClipKind::RichText},
        {"C:\\notes\\todo.txt", ClipKind::Text},
        {"C:\\pics\\shot.bmp", ClipKind::Picture},
        {"C:\\docs\\letter.rtf", ClipKind::RichText},
        {"C:\\FILES\\a.TXT", ClipKind::FileList}, // FIL in a folder name
        {"C:\\files\\a.TXT", ClipKind::Text},     // only the exact capitals
        {"C:\\pics\\photo.jpg", std::nullopt},
        {"C:\\Clips\\my_clipsTXT0.TXT ", std::nullopt},
        {"", std::nullopt},
    };
    for (auto c : cases)
        EXPECT_EQ(storage::KindFromListLine(c.line), c.kind) << c.line;
}

TEST(ClipListRules, ListFilesReadBackWhatTheyName) {
    std::vector<std::string> paths = {"C:\\a\\lTXT0.TXT", "C:\\a\\lPIC1.BMP", "C:\\a\\lRTF2.RTF",
                                      "C:\\a\\lFIL3.TXT"};
    std::string file = storage::FormatClipList(paths);
    EXPECT_EQ(file,
              "C:\\a\\lTXT0.TXT\r\nC:\\a\\lPIC1.BMP\r\nC:\\a\\lRTF2.RTF\r\nC:\\a\\lFIL3.TXT\r\n");
    EXPECT_EQ(storage::FormatClipList({}), "");

    auto entries = storage::ParseClipList(file);
    ASSERT_EQ(entries.size(), 4u);
    ClipKind kinds[] = {ClipKind::Text, ClipKind::Picture, ClipKind::RichText, ClipKind::FileList};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(entries[i].path, paths[i]);
        EXPECT_EQ(entries[i].kind, kinds[i]);
    }
}

TEST(ClipListRules, HandWrittenAndDamagedListsKeepWhatTheyCan) {
    // Unix and old Mac line ends, blank lines, junk, a NUL, no final line end.
    std::string file = "a.txt\n\nb.bmp\rjunk line\r\n\r\nc.jpg\r\nbad\0.txt\r\nd.rtf"s;
    auto entries = storage::ParseClipList(file);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].path, "a.txt");
    EXPECT_EQ(entries[1].path, "b.bmp");
    EXPECT_EQ(entries[2].path, "d.rtf");
    EXPECT_EQ(entries[2].kind, ClipKind::RichText);

    std::string longList;
    for (int i = 0; i < 52; ++i)
        longList += "x" + std::to_string(i) + ".txt\r\n";
    entries = storage::ParseClipList(longList);
    ASSERT_EQ(entries.size(), 51u); // the key table's size
    EXPECT_EQ(entries.back().path, "x50.txt");
}

TEST(ClipListRules, TextFilesEndInOneCrLf) {
    EXPECT_EQ(storage::TextFileContent("abc"), "abc\r\n");
    EXPECT_EQ(storage::TextFileContent(""), "\r\n");
    struct Case {
        const char* file;
        const char* text;
    } cases[] = {
        {"abc\r\n", "abc"},
        {"abc\r\n\r\n", "abc\r\n"},
        {"abc", "abc"},
        {"abc\n", "abc\n"},
        {"\r\n", ""},
        {"", ""},
        {"a\r\nb\r\n", "a\r\nb"},
    };
    for (auto c : cases)
        EXPECT_EQ(storage::TextFromFileContent(c.file), c.text) << c.file;
}

TEST(ClipListRules, LastPartIsTheTrimmedFileName) {
    struct Case {
        const char* path;
        const char* last;
    } cases[] = {
        {"C:\\Lists\\work.hdl", "work.hdl"},
        {"  C:\\Lists\\work.hdl  ", "work.hdl"},
        {"work.hdl", "work.hdl"},
        {" work.hdl ", "work.hdl"},
        {"C:\\Lists\\", ""},
        {"", ""},
    };
    for (auto c : cases)
        EXPECT_EQ(storage::LastPart(c.path), c.last) << c.path;
    EXPECT_EQ(storage::CustomListCaption("C:\\Lists\\work.hdl"), "Stashwick:  work.hdl");
}

TEST(ClipListRules, AFailedSaveSaysWhatFailedWhereAndWhatIsKept) {
    std::string kept = storage::SaveFailureMessage("C:\\L\\w.hdl", "C:\\L\\wTXT0_1.TXT",
                                                   "There is not enough space on the disk.", true);
    for (const char* part :
         {"could not be saved", "C:\\L\\wTXT0_1.TXT", "There is not enough space on the disk.",
          "C:\\L\\w.hdl is kept as it was", "next save tries again"})
        EXPECT_NE(kept.find(part), std::string::npos) << part;
    std::string none = storage::SaveFailureMessage("C:\\L\\w.hdl", "C:\\L\\w.hdl", "", false);
    EXPECT_NE(none.find("No list was written to C:\\L\\w.hdl."), std::string::npos) << none;
    EXPECT_EQ(none.find("kept"), std::string::npos) << none;
}
