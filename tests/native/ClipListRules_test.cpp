/*
 * Checks the rules by which a clip list on disk names, reads, keeps and retires its files. A file
 * name is the list's path without its extension, then a tag, a position and sometimes a
 * generation, and the same pattern serves later to tell a list's own files from a user's. Keeping
 * and retiring share one RetireRules value, and the files kept by the first step go into the
 * second as new lines. The rules get strings and callbacks, so the tests create no files.
 */
#include "storage/ClipListRules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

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

    // Without a generation the name ends right after the position; generation 1 adds _1. Text and
    // file lists both get .TXT, so the tag is all that tells them apart.
    EXPECT_EQ(storage::ClipFileName("C:\\Lists\\work", ClipKind::Text, 0),
              "C:\\Lists\\workTXT0.TXT");
    EXPECT_EQ(storage::ClipFileName("p", ClipKind::Picture, 12), "pPIC12.BMP");
    EXPECT_EQ(storage::ClipFileName("p", ClipKind::RichText, 3), "pRTF3.RTF");
    EXPECT_EQ(storage::ClipFileName("p", ClipKind::FileList, 50), "pFIL50.TXT");
    // A later generation keeps the last letter and adds no capitals, so the
    // line still reads back as its kind.
    for (ClipKind kind :
         {ClipKind::Picture, ClipKind::Text, ClipKind::RichText, ClipKind::FileList}) {
        // Position 7 and generation 12 give names such as C:\l\wFIL7_12.TXT, where the reader has
        // to step back over both numbers to find FIL.
        std::string name = storage::ClipFileName("C:\\l\\w", kind, 7, 12);
        EXPECT_EQ(storage::KindFromListLine(name), kind) << name;
    }
    EXPECT_EQ(storage::ClipFileName("p", ClipKind::Text, 3, 1), "pTXT3_1.TXT");

    // A text clip's HTML: a line earlier versions skip, as no kind's.
    EXPECT_EQ(storage::HtmlFileName("C:\\Lists\\work", 0), "C:\\Lists\\workHTM0.HTM");
    // KindFromListLine has to give no kind here, or the HTML would show up as a clip of its own.
    // IsHtmlListLine is the separate check that finds these lines, with or without a generation.
    for (int generation : {0, 1, 12}) {
        std::string name = storage::HtmlFileName("C:\\l\\w", 7, generation);
        EXPECT_EQ(storage::KindFromListLine(name), std::nullopt) << name;
        EXPECT_TRUE(storage::IsHtmlListLine(name)) << name;
    }
    EXPECT_EQ(storage::HtmlFileName("p", 3, 1), "pHTM3_1.HTM");
}

TEST(ClipListRules, ASaveNamesItsFilesAfterNoneTheCurrentListUses) {
    // The search starts at the plain name and counts generations upward. Text 0 finds the plain
    // name and _1 taken and gets _2; picture 1 gets its plain name although _1 is in use.
    std::set<std::string> taken = {"pTXT0.TXT", "pTXT0_1.TXT", "pPIC1_1.BMP"};
    auto isTaken = [&](const std::string& name) { return taken.count(name) > 0; };
    EXPECT_EQ(storage::NewClipFileName("p", ClipKind::Text, 0, isTaken), "pTXT0_2.TXT");
    EXPECT_EQ(storage::NewClipFileName("p", ClipKind::Picture, 1, isTaken), "pPIC1.BMP");
    EXPECT_EQ(storage::NewClipFileName("p", ClipKind::Text, 1, isTaken), "pTXT1.TXT");
    // With no free name the search still has to end. It then returns an empty string, which a
    // caller must check before writing.
    EXPECT_EQ(storage::NewClipFileName("p", ClipKind::Text, 0, [](auto&) { return true; }), "");
}

// The part after the prefix must fit the naming pattern to its end: a known tag, a position
// without leading zeros, at most one _ that has digits after it, and the extension that belongs to
// the tag. TXT0.BMP fails on the last point, TXT01.TXT on the second. Looser matching would let a
// user's file pass for one of the list's own.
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
        {"D:\\notes\\todo.txt", false},           {"C:\\Clips\\my_clipsHTM0.HTM", true},
        {"C:\\Clips\\my_clipsHTM4_2.htm", true},  {"C:\\Clips\\my_clipsHTM0.TXT", false},
        {"C:\\Clips\\my_clipsTXT0.HTM", false},
    };
    for (auto c : cases)
        EXPECT_EQ(storage::IsClipFileOf(prefix, c.path, storage::SameAscii), c.own) << c.path;
    // An empty prefix owns nothing; otherwise a bare TXT0.TXT would belong to a list that has no
    // path.
    EXPECT_FALSE(storage::IsClipFileOf("", "TXT0.TXT", storage::SameAscii));

    // The prefix is compared by the rule the caller passes: the file
    // system's, which folds letters of every alphabet.
    auto foldsUmlaut = [](std::string_view a, std::string_view b) {
        auto fold = [](std::string_view s) {
            std::string out(s);
            // The loop ends because the replacement bytes do not contain the pair searched for, so
            // a round leaves one Ü fewer. Both letters take two bytes in UTF-8, which is why the
            // length stays the same.
            for (size_t at; (at = out.find("\xC3\x9C")) != std::string::npos;) // Ü to ü
                out.replace(at, 2, "\xC3\xBC");
            return out;
        };
        return storage::SameAscii(fold(a), fold(b));
    };
    const std::string upper = "C:\\L\\\xC3\x9Cnion", lower = "C:\\L\\\xC3\xBCnion"; // Ü, ü
    // The two paths differ in one byte, 9C against BC, which is outside ASCII. SameAscii therefore
    // sees two different lists, while the folding rule sees one.
    EXPECT_FALSE(storage::IsClipFileOf(upper, lower + "TXT0.TXT", storage::SameAscii));
    EXPECT_TRUE(storage::IsClipFileOf(upper, lower + "TXT0.TXT", foldsUmlaut));
}

TEST(ClipListRules, ASaveRetiresOnlyFilesItReadWholeThatNoListStillNames) {
    const std::string p = "C:\\L\\w";
    // An old line is retired only if four things hold: its file was read whole, its name fits this
    // list's prefix, the new list does not name it, and no other list does. The rows marked false
    // in the third column break one of these conditions, so a failure points at the condition that
    // was lost.
    struct Case {
        std::string line;
        bool readWhole;
        bool retired;
        const char* why;
    } cases[] = {
        {p + "TXT0.TXT", true, true, "saved again under a new name"},
        {p + "PIC1.BMP", true, false, "the new list names it"},
        {p + "txt2.txt", true, true, "its clip was removed; case ignored"},
        {p + "TXT3.TXT", false, false, "never read whole: held open, too large, remote"},
        {p + "RTF4.RTF", true, false, "another list names it"},
        {"C:\\mine\\notes.txt", true, false, "a user's own file"},
        {"C:\\L\\otherTXT0.TXT", true, false, "another list's name"},
        {p + "TXT0.TXT.bak", true, false, "not a clip file's name"},
    };
    // The old list gets the lines of all the rows, but wholeFiles only those marked as read whole;
    // the callback in the rules looks them up there.
    std::vector<std::string> oldLines, wholeFiles;
    for (const auto& c : cases) {
        oldLines.push_back(c.line);
        if (c.readWhole)
            wholeFiles.push_back(c.line);
    }
    oldLines.push_back(p + "TXT0.TXT"); // named twice, retired once
    // TXT0.TXT was saved again as generation 1, so its old file is free to go, while PIC1.BMP is
    // named again and has to stay.
    const std::vector<std::string> newLines = {p + "TXT0_1.TXT", p + "PIC1.BMP"};
    // The other list writes rtf4.RTF where the old list has RTF4.RTF. The match must go through
    // the comparison in the rules, not through plain string equality.
    const std::vector<std::string> otherLists = {"C:\\x\\a.TXT", p + "rtf4.RTF"};
    // The other lists are passed by address, so that vector has to live as long as the rules are
    // used.
    storage::RetireRules rules{p, storage::SameAscii,
                               [&](const std::string& path) {
                                   return storage::Names(wholeFiles, path, storage::SameAscii);
                               },
                               &otherLists};
    std::vector<std::string> expected;
    for (const auto& c : cases)
        if (c.retired)
            expected.push_back(c.line);
    // The comparison includes order: the result follows the old list and gives TXT0.TXT, then
    // txt2.txt. The second TXT0.TXT line must not add another entry.
    EXPECT_EQ(storage::FilesToRetire(oldLines, newLines, rules), expected);

    // Remove All is a save of nothing.
    expected.push_back(p + "PIC1.BMP");
    // With no new lines PIC1.BMP loses its protection, but RTF4.RTF keeps the one from the other
    // list. Sets are compared because PIC1.BMP was appended to expected and need not come last in
    // the result.
    auto all = storage::FilesToRetire(oldLines, {}, rules);
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()),
              std::set<std::string>(expected.begin(), expected.end()));
    // Without the knowledge that a file was read whole, nothing goes.
    rules.readWhole = {};
    // An empty callback has to count as "not read whole" for any file, so that missing knowledge
    // leads to files staying on disk.
    EXPECT_TRUE(storage::FilesToRetire(oldLines, {}, rules).empty());
    EXPECT_TRUE(storage::FilesToRetire({}, newLines, rules).empty());
}

TEST(ClipListRules, AClipKeepsItsFileOnlyWhileBothAreAsTheyWere) {
    const std::string p = "C:\\L\\list";
    // sameClip says whether the clip is still the one its file belongs to. A clip keeps its file
    // only if that holds and the file was read whole, fits the prefix, is named by the old list,
    // is not named by another one and has not been claimed by an earlier clip. The last row fails
    // on that final point: two clips sharing a file would both come back with the same content.
    struct Case {
        std::string file;
        bool sameClip;
        bool keeps;
        const char* why;
    } cases[] = {
        {p + "TXT0.TXT", true, true, "read whole, unchanged, named by the list"},
        {p + "pic7_2.bmp", true, true, "any position and generation, any case"},
        {"", true, false, "a new clip has no file"},
        {p + "TXT2.TXT", false, false, "another clip now (the list was cleared)"},
        {p + "TXT3.TXT", true, false, "changed on disk since, or never read whole"},
        {p + "RTF4.RTF", true, false, "the list on disk does not name it"},
        {p + "TXT5.TXT", true, false, "another list names it"},
        {"C:\\mine\\notes.txt", true, false, "a user's own file"},
        {"C:\\L\\otherTXT0.TXT", true, false, "another list's naming (Save As)"},
        {p + "txt0.txt", true, false, "an earlier clip keeps it"},
    };
    // RTF4.RTF is left out, which is what its row checks. The user's file and the other list's
    // file are in here, so their rows can fail only because the names do not fit the prefix.
    const std::vector<std::string> oldLines = {
        p + "TXT0.TXT", p + "PIC7_2.BMP",      p + "TXT2.TXT",        p + "TXT3.TXT",
        p + "TXT5.TXT", "C:\\mine\\notes.txt", "C:\\L\\otherTXT0.TXT"};
    const std::vector<std::string> otherLists = {p + "txt5.TXT"};
    // This callback reports any file as read whole except TXT3.TXT, the one that stands for a file
    // changed on disk.
    storage::RetireRules rules{
        p, storage::SameAscii,
        [&](const std::string& path) { return !storage::SameAscii(path, p + "TXT3.TXT"); },
        &otherLists};
    std::vector<storage::ClipFileState> clips;
    std::vector<bool> expected;
    for (const auto& c : cases) {
        clips.push_back({c.file, c.sameClip});
        expected.push_back(c.keeps);
    }
    // The answer has one entry for a clip, in the order of the clips. The size is checked first
    // because the loop uses the same index for expected and cases.
    auto keeps = storage::ClipsKeepingTheirFiles(clips, oldLines, rules);
    ASSERT_EQ(keeps.size(), expected.size());
    for (size_t i = 0; i < keeps.size(); ++i)
        EXPECT_EQ(keeps[i], expected[i]) << cases[i].why;

    // Without the knowledge that a file was read whole, every clip is written.
    rules.readWhole = {};
    // Not keeping a file only costs another write, so that is the answer when nothing is known
    // about the files.
    for (bool keep : storage::ClipsKeepingTheirFiles(clips, oldLines, rules))
        EXPECT_FALSE(keep);

    // A file kept is never retired by the save that names it again.
    std::vector<std::string> newLines;
    // Now TXT3.TXT passes as well, and the new list names TXT0.TXT, pic7_2.bmp and TXT3.TXT.
    rules.readWhole = [](const std::string&) { return true; };
    keeps = storage::ClipsKeepingTheirFiles(clips, oldLines, rules);
    for (size_t i = 0; i < keeps.size(); ++i)
        if (keeps[i])
            newLines.push_back(clips[i].file);
    // The old list writes PIC7_2.BMP and the clip pic7_2.bmp. If the two steps compared names
    // differently, the save would keep the file and then retire it. TXT2.TXT is not kept, so it
    // may be retired.
    for (const auto& retired : storage::FilesToRetire(oldLines, newLines, rules))
        EXPECT_FALSE(storage::Names(newLines, retired, storage::SameAscii)) << retired;
}

// The number goes before the extension, or at the end if there is none, and counting starts at 2.
// For work.hdl the name with (2) exists, so it gets (3).
TEST(ClipListRules, AListThatCannotBeReadIsSavedBesideIt) {
    std::set<std::string> present = {"C:\\L\\work (2).hdl"};
    auto taken = [&](const std::string& path) { return present.count(path) > 0; };
    EXPECT_EQ(storage::ListBeside("C:\\L\\work.hdl", taken), "C:\\L\\work (3).hdl");
    EXPECT_EQ(storage::ListBeside("C:\\Clips\\my_clips.clp", taken), "C:\\Clips\\my_clips (2).clp");
    EXPECT_EQ(storage::ListBeside("C:\\L\\nodot", taken), "C:\\L\\nodot (2)");
    // As with clip file names, an empty string means that no free name was found.
    EXPECT_EQ(storage::ListBeside("C:\\L\\x.clp", [](auto&) { return true; }), "");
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
        // The superscript digits ¹ ² ³ are port numbers too; ⁴ and ½ are not.
        {"C:\\x\\COM\xC2\xB9.txt", true},
        {"C:\\x\\com\xC2\xB2", true},
        {"C:\\x\\LPT\xC2\xB3 .bmp", true},
        {"C:\\x\\lpt\xC2\xB9", true},
        {"C:\\x\\COM\xE2\x81\xB4.txt", false},
        {"C:\\x\\LPT\xC2\xBD.txt", false},
        {"C:\\x\\COM\xC2\xB9\xC2\xB9.txt", false},
        {"C:\\con\\x.txt", false}, // only the last part names a device
        {"C:\\Clips\\my_clipsTXT0.TXT", false},
        {"\\Clips\\x.txt", false}, // the current drive's root
        {"notes.txt", false},
        {"", false},
    };
    for (auto c : cases)
        EXPECT_EQ(storage::NamesRemoteOrDevice(c.path), c.remote) << c.path;
}

// .TXT alone cannot tell a file list from text, so FIL has to stand directly before the position,
// with or without a generation after it. In FILMSTXT0.TXT the tag before the number is TXT, and
// FIL.TXT has no number at all; both stay text. A trailing blank is not trimmed here and leaves
// the line without a kind.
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
        {"C:\\Clips\\my_clipsFIL2_15.TXT", ClipKind::FileList},
        {"C:\\Clips\\my_clipsFIL2.txt", ClipKind::FileList},
        {"C:\\Clips\\my_clipsfil2.TXT", ClipKind::Text}, // only the exact capitals
        // Only the file's own name counts: folders above it and a list
        // named FILMS keep text as text.
        {"C:\\FILES\\a.TXT", ClipKind::Text},
        {"D:\\PROFILES\\notesTXT0.TXT", ClipKind::Text},
        {"C:\\L\\FILMSTXT0.TXT", ClipKind::Text},
        {"C:\\L\\FIL3\\xTXT0.TXT", ClipKind::Text},
        {"C:\\L\\FILMSFIL1.TXT", ClipKind::FileList},
        {"C:\\L\\FIL.TXT", ClipKind::Text},
        {"C:\\L\\xFIL1_.TXT", ClipKind::Text},
        {"C:\\pics\\photo.jpg", std::nullopt},
        {"C:\\Clips\\my_clipsTXT0.TXT ", std::nullopt},
        {"", std::nullopt},
    };
    for (auto c : cases)
        EXPECT_EQ(storage::KindFromListLine(c.line), c.kind) << c.line;
}

// A written list ends its last line with CR LF too, and a list without clips is an empty file.
// Reading it back must give the same paths in the same order, with the kinds worked out from the
// names alone.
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

TEST(ClipListRules, AnHtmlLineBelongsToTheTextClipRightAboveIt) {
    const std::string t = "C:\\L\\wTXT0.TXT", h = "C:\\L\\wHTM0.HTM", h2 = "C:\\L\\wHTM1_2.htm";
    // The second string of a pair is the HTML expected for the clip, empty if it gets none. What
    // counts is the place in the file, not the number in the name: wHTM1_2.htm goes with wTXT0.TXT
    // because it is the next line. Even a blank line in between breaks the link, and an HTML line
    // that finds no clip is dropped without becoming one.
    struct Case {
        std::string file;
        std::vector<std::pair<std::string, std::string>> clips; // path, html
        const char* why;
    } cases[] = {
        {t + "\r\n" + h + "\r\n", {{t, h}}, "the line after its text"},
        {t + "\n" + h2, {{t, h2}}, "any line end, a later generation"},
        {h + "\r\n" + t + "\r\n", {{t, ""}}, "no text above it"},
        {"C:\\L\\wPIC0.BMP\r\n" + h + "\r\n", {{"C:\\L\\wPIC0.BMP", ""}}, "after a picture"},
        {"C:\\L\\wFIL0.TXT\r\n" + h + "\r\n", {{"C:\\L\\wFIL0.TXT", ""}}, "after a file list"},
        {t + "\r\n\r\n" + h + "\r\n", {{t, ""}}, "a blank line between"},
        {t + "\r\n" + h + "\r\n" + h2 + "\r\n", {{t, h}}, "one HTML for a clip"},
        {t + "\r\nC:\\web\\page.htm\r\n", {{t, ""}}, "a page a user named: not a saved name"},
        {t + "\r\nC:\\L\\whtm0.HTM\r\n", {{t, ""}}, "the tag in capitals only"},
    };
    for (const auto& c : cases) {
        auto entries = storage::ParseClipList(c.file);
        std::vector<std::pair<std::string, std::string>> clips;
        for (const auto& entry : entries)
            clips.emplace_back(entry.path, entry.html);
        EXPECT_EQ(clips, c.clips) << c.why;
    }

    // The HTML of the last clip read still comes with it.
    std::string longList;
    // Reading stops at 51 clips, but it must not stop at the path of the 51st, because that clip's
    // HTML is on the line after it.
    for (int i = 0; i < 52; ++i)
        longList += "x" + std::to_string(i) + ".txt\r\n" + h + "\r\n";
    auto entries = storage::ParseClipList(longList);
    ASSERT_EQ(entries.size(), 51u);
    EXPECT_EQ(entries.back().html, h);

    // What a list names, for saves and other lists, takes every HTML line.
    EXPECT_EQ(storage::NamedFiles(h + "\r\n" + t + "\r\njunk\r\n" + h2 + "\r\nC:\\p.BMP"),
              (std::vector<std::string>{h, t, h2, "C:\\p.BMP"}));
}

TEST(ClipListRules, HandWrittenAndDamagedListsKeepWhatTheyCan) {
    // Unix and old Mac line ends, blank lines, junk, a NUL, no final line end.
    std::string file = "a.txt\n\nb.bmp\rjunk line\r\n\r\nc.jpg\r\nbad\0.txt\r\nd.rtf"s;
    // The s suffix makes the literal keep its full length; without it the string would end at the
    // NUL and d.rtf would not be tested. The line with the NUL is dropped whole, like the junk
    // line and c.jpg, and reading goes on after it.
    auto entries = storage::ParseClipList(file);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].path, "a.txt");
    EXPECT_EQ(entries[1].path, "b.bmp");
    EXPECT_EQ(entries[2].path, "d.rtf");
    EXPECT_EQ(entries[2].kind, ClipKind::RichText);

    std::string longList;
    // The lines run from x0 to x51, one more than fits. The first 51 are kept, so the last clip is
    // x50 and x51 is dropped.
    for (int i = 0; i < 52; ++i)
        longList += "x" + std::to_string(i) + ".txt\r\n";
    entries = storage::ParseClipList(longList);
    ASSERT_EQ(entries.size(), 51u); // the key table's size
    EXPECT_EQ(entries.back().path, "x50.txt");
}

// Writing adds one CR LF and reading takes at most one away, so text that itself ends in a line
// break survives: "abc" with CR LF is stored with two and comes back with one. A lone LF at the
// end is part of the text and stays.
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

// Blanks around the path go first, then everything up to the last backslash. A path that ends in a
// backslash has no last part and gives an empty string.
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
    // The last argument says whether an earlier list is still there. The message has to name the
    // file that failed, the reason and the list itself, which need not be the same file.
    std::string kept = storage::SaveFailureMessage("C:\\L\\w.hdl", "C:\\L\\wTXT0_1.TXT",
                                                   "There is not enough space on the disk.", true);
    for (const char* part :
         {"could not be saved", "C:\\L\\wTXT0_1.TXT", "There is not enough space on the disk.",
          "C:\\L\\w.hdl is kept as it was", "next save tries again"})
        EXPECT_NE(kept.find(part), std::string::npos) << part;
    // Without an earlier list the word "kept" must not appear anywhere, as it would promise the
    // user something that does not exist. Here the list itself is the file that failed, and the
    // reason is empty.
    std::string none = storage::SaveFailureMessage("C:\\L\\w.hdl", "C:\\L\\w.hdl", "", false);
    EXPECT_NE(none.find("No list was written to C:\\L\\w.hdl."), std::string::npos) << none;
    EXPECT_EQ(none.find("kept"), std::string::npos) << none;
}

TEST(ClipListRules, ASaveThatLeftOldFilesSaysHowLargeTheFolderIs) {
    // Sizes are rounded up to whole megabytes: 5 * 1024 MB plus one byte gives 5121. The blank
    // after "file" in the first row matters, since "files" would match without it.
    struct Case {
        std::size_t count;
        std::uint64_t bytes;
        const char* says;
    } cases[] = {
        {1, 0, "left 1 old clip file "},
        {3, 1, "left 3 old clip files "},
        {3, 1, "C:\\Clips\\ now takes 1 MB."}, // a part of a megabyte counts as one
        {2, (5ull << 30) + 1, "now takes 5121 MB."},
    };
    for (const auto& c : cases) {
        std::string text = storage::NotRetiredMessage("C:\\Clips\\my_clips.clp", c.count, c.bytes);
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
    }
    // The backslash stays on the folder, so a file name can be appended directly; a bare file name
    // has no folder.
    EXPECT_EQ(storage::ListFolder("C:\\Clips\\my_clips.clp"), "C:\\Clips\\");
    EXPECT_EQ(storage::ListFolder("list.clp"), "");
}
