// How text lies in the files the program writes (clip files, clip lists,
// exported clips): in the system's ANSI code page, byte for byte as it
// always was, when that code page holds every character; otherwise as UTF-8
// behind a byte-order mark, which Notepad and other editors recognise. A
// system whose ANSI code page is UTF-8 writes the mark always, so that the
// file reads the same on a system with another code page.
//
// The code page is a parameter, the system's own unless told.
#pragma once

#include <string>
#include <string_view>

namespace storage {

// The system's ANSI code page.
unsigned SystemCodePage();

// The file's bytes for UTF-8 text.
std::string TextToFileBytes(std::string_view utf8);
std::string TextToFileBytes(std::string_view utf8, unsigned codePage);

// UTF-8 text from a file's bytes: UTF-8 after a UTF-8 byte-order mark,
// UTF-16 after a UTF-16 one (either byte order); without a mark, the code
// page's text when the bytes are well-formed in it, and otherwise
// Windows-1252, in which every byte is a character (an old file written
// under 1252 and read where the code page is UTF-8 or double-byte). Nothing
// reads as a replacement character, so nothing read is written back with a
// character the file did not hold.
std::string TextFromFileBytes(std::string_view bytes);
std::string TextFromFileBytes(std::string_view bytes, unsigned codePage);

} // namespace storage
