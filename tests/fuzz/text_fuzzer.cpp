// Any bytes as text from outside: UTF-8 (a file's text after its byte-order
// mark, a clip's text) and UTF-16 (the clipboard's Unicode text, little-endian
// as it lies in the block). The decoders never read outside the bytes, every
// UTF-16 comes back unchanged, and UTF-8 is stable after one conversion.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/Utf8.h"

namespace {

void CheckUtf8(std::string_view utf8) {
    std::u16string wide = base::Utf8ToUtf16(utf8);
    // No more UTF-16 units than bytes.
    if (wide.size() > utf8.size())
        std::abort();
    std::string back = base::Utf16ToUtf8(wide);
    if (base::Utf8ToUtf16(back) != wide)
        std::abort();
    // The prefix of n characters is a prefix of the text, growing with n.
    std::size_t last = 0;
    for (std::size_t n :
         {std::size_t{0}, std::size_t{1}, std::size_t{40}, utf8.size(), utf8.size() + 1}) {
        std::size_t bytes = base::Utf8PrefixBytes(utf8, n);
        if (bytes > utf8.size() || bytes < last)
            std::abort();
        last = bytes;
    }
    if (base::Utf8PrefixBytes(utf8, utf8.size()) != utf8.size())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // A file's text: UTF-8 after its mark, as the files are read; the rest
    // of the bytes as they are otherwise.
    if (bytes.substr(0, base::kUtf8Bom.size()) == base::kUtf8Bom)
        CheckUtf8(bytes.substr(base::kUtf8Bom.size()));
    CheckUtf8(bytes);

    // The clipboard's Unicode text: whole units only, lone surrogates kept.
    std::u16string units(size / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
    if (base::Utf8ToUtf16(base::Utf16ToUtf8(units)) != units)
        std::abort();
    return 0;
}
