// How text lies in the files the program writes (clip files, clip lists,
// exported clips): in the system's ANSI code page, byte for byte as it
// always was, when that code page holds every character; otherwise as UTF-8
// behind a byte-order mark, which Notepad and other editors recognise. A
// system whose ANSI code page is UTF-8 writes the mark always, so that the
// file reads the same on a system with another code page.
//
// The code pages are a parameter, the system's own unless told.
#pragma once

#include <string>
#include <string_view>

namespace storage {

// The system's ANSI code page.
unsigned SystemCodePage();

// The code pages a file without a mark may have been written in: the
// system's ANSI code page, and the ANSI code page of the user's locale,
// which stays the old one (932) when the UTF-8 option makes the system's
// 65001; 0 for a locale that has none.
struct CodePages {
    unsigned system = 0;
    unsigned user = 0;
};
CodePages SystemCodePages();

// The file's bytes for UTF-8 text.
std::string TextToFileBytes(std::string_view utf8);
std::string TextToFileBytes(std::string_view utf8, unsigned codePage);

// A file's text, and whether it is the file's text for sure. A guess (the
// Western fallback below) or a damaged file (UTF-16 with an odd byte count)
// still shows, but what was read from it is never written back and the
// file is never deleted on its account.
struct FileText {
    std::string text;
    bool sure = true;
};

// UTF-8 text from a file's bytes: UTF-8 after a UTF-8 byte-order mark,
// UTF-16 after a UTF-16 one (either byte order); without a mark, the
// system's code page's text when the bytes are well-formed in it, else the
// user locale's, and otherwise, as a guess, Windows-1252, in which every
// byte is a character (an old file written under 1252 and read where the
// code page is UTF-8 or double-byte). Nothing reads as a replacement
// character, so nothing read is written back with a character the file did
// not hold.
FileText ReadFileText(std::string_view bytes);
FileText ReadFileText(std::string_view bytes, CodePages pages);

// ReadFileText's text, under the system's code pages or under one code page
// as both.
std::string TextFromFileBytes(std::string_view bytes);
std::string TextFromFileBytes(std::string_view bytes, unsigned codePage);

} // namespace storage
