// UTF-8, the program's text inside, and UTF-16, the system's, converted
// without the system. Any UTF-16 comes back unchanged, a lone surrogate
// included: it is kept as its three-byte form rather than replaced.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace base {

// The byte-order mark that marks a file's text as UTF-8.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// A byte that is no part of a well-formed character becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

// The number of bytes the first `count` characters (code points; a
// surrogate pair is one) take; the whole text when it has fewer. A byte
// that is no part of a well-formed character counts as one character.
std::size_t Utf8PrefixBytes(std::string_view utf8, std::size_t count);

} // namespace base
