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

CodePages SystemCodePages() {
    CodePages pages{SystemCodePage(), 0};
    DWORD user = 0;
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT,
                        LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                        reinterpret_cast<LPWSTR>(&user), sizeof user / sizeof(wchar_t)))
        pages.user = user;
    return pages;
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

FileText ReadFileText(std::string_view bytes) {
    return ReadFileText(bytes, SystemCodePages());
}

FileText ReadFileText(std::string_view bytes, CodePages pages) {
    if (bytes.starts_with(kUtf16Bom) || bytes.starts_with(kUtf16BigEndianBom)) {
        bool bigEndian = bytes.starts_with(kUtf16BigEndianBom);
        bytes.remove_prefix(2);
        // A last byte without its pair is a file cut short: what is read is
        // not all it held.
        return {Utf16ToUtf8(bytes, bigEndian), bytes.size() % 2 == 0};
    }
    if (bytes.starts_with(base::kUtf8Bom)) {
        bytes.remove_prefix(base::kUtf8Bom.size());
        return {std::string(bytes), true};
    }
    for (unsigned codePage : {pages.system, pages.user})
        if (codePage != 0)
            if (auto text = base::AnsiToUtf8Strict(bytes, codePage))
                return {std::move(*text), true};
    return {base::AnsiToUtf8(bytes, kWestern), false};
}

std::string TextFromFileBytes(std::string_view bytes) {
    return ReadFileText(bytes).text;
}

std::string TextFromFileBytes(std::string_view bytes, unsigned codePage) {
    return ReadFileText(bytes, {codePage, codePage}).text;
}

} // namespace storage
