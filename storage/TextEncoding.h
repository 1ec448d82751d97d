// How text lies in the files the program writes (clip files, clip lists,
// exported clips): in the ANSI code page, byte for byte as it always was,
// when that code page holds every character; otherwise as UTF-8 behind a
// byte-order mark, which Notepad and other editors recognise.
#pragma once

#include <string>
#include <string_view>

namespace storage {

// The file's bytes for UTF-8 text.
std::string TextToFileBytes(std::string_view utf8);

// UTF-8 text from a file's bytes: UTF-8 after a UTF-8 byte-order mark,
// UTF-16 after a UTF-16 one (either byte order), anything else read in the
// ANSI code page.
std::string TextFromFileBytes(std::string_view bytes);

} // namespace storage
