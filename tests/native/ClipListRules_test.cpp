#include "storage/ClipListRules.h"

#include <gtest/gtest.h>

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
        {"C:\\my.lists\\work.hdl", "C:\\my"}, // the first dot anywhere
        {"C:\\Lists\\work", "C:\\Lists\\work"},
        {"", ""},
    };
    for (auto c : cases)
        EXPECT_EQ(storage::ListPrefix(c.list), c.prefix) << c.list;

    EXPECT_EQ(storage::ClipFileName("C:\\Lists\\work", ClipKind::Text, 0),
              "C:\\Lists\\workTXT0.TXT");
    EXPECT_EQ(storage::ClipFileName("p", ClipKind::Picture, 12), "pPIC12.BMP");
    EXPECT_EQ(storage::ClipFileName("p", ClipKind::RichText, 3), "pRTF3.RTF");
    EXPECT_EQ(storage::ClipFileName("p", ClipKind::FileList, 50), "pFIL50.TXT");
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
