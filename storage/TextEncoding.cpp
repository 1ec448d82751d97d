#include "storage/TextEncoding.h"

#include <windows.h>

#include "base/TextConvert.h"
#include "base/Utf8.h"

namespace storage {

namespace {
constexpr unsigned kWestern = 1252;
}

unsigned SystemCodePage() {
    return GetACP();
}

std::string TextToFileBytes(std::string_view utf8) {
    return TextToFileBytes(utf8, SystemCodePage());
}

std::string TextToFileBytes(std::string_view utf8, unsigned codePage) {
    if (codePage != CP_UTF8) {
        auto ansi = base::Utf8ToAnsiExact(utf8, codePage);
        // ANSI text that happens to begin with the mark's three bytes would
        // read back as UTF-8: such a text is marked too.
        if (ansi && !ansi->starts_with(base::kUtf8Bom))
            return std::move(*ansi);
    }
    std::string out(base::kUtf8Bom);
    out += utf8;
    return out;
}

namespace {

// UTF-16 after its byte-order mark, as editors save "Unicode" text.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    std::wstring wide(bytes.size() / 2, L'\0');
    for (size_t i = 0; i < wide.size(); ++i) {
        auto first = static_cast<unsigned char>(bytes[2 * i]);
        auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
        wide[i] = static_cast<wchar_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    }
    return base::WideToUtf8(wide);
}

constexpr std::string_view kUtf16Bom = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianBom = "\xFE\xFF";

} // namespace

std::string TextFromFileBytes(std::string_view bytes) {
    return TextFromFileBytes(bytes, SystemCodePage());
}

std::string TextFromFileBytes(std::string_view bytes, unsigned codePage) {
    if (bytes.starts_with(kUtf16Bom) || bytes.starts_with(kUtf16BigEndianBom))
        return Utf16ToUtf8(bytes.substr(2), bytes.starts_with(kUtf16BigEndianBom));
    if (bytes.starts_with(base::kUtf8Bom)) {
        bytes.remove_prefix(base::kUtf8Bom.size());
        return std::string(bytes);
    }
    if (auto text = base::AnsiToUtf8Strict(bytes, codePage))
        return std::move(*text);
    return base::AnsiToUtf8(bytes, kWestern);
}

} // namespace storage
