#include "base/TextConvert.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "base/Utf8.h"

namespace base {

namespace {

// wchar_t is UTF-16 on this platform, so the two views share their bytes.
std::u16string_view AsU16(std::wstring_view w) {
    return {reinterpret_cast<const char16_t*>(w.data()), w.size()};
}

// Every byte of a single-byte code page such as 1252 reads as a character
// that converts back to the same byte. Only in a double-byte code page (or
// UTF-8) can bytes that are not well-formed read as the default character;
// `flags` MB_ERR_INVALID_CHARS refuses them instead (nullopt).
std::optional<std::wstring> AnsiToWide(std::string_view ansi, UINT codePage, DWORD flags) {
    if (ansi.empty())
        return std::wstring();
    int length = static_cast<int>(ansi.size());
    int n = MultiByteToWideChar(codePage, flags, ansi.data(), length, nullptr, 0);
    if (n <= 0)
        return flags ? std::nullopt : std::optional<std::wstring>(std::wstring());
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(codePage, flags, ansi.data(), length, out.data(), n);
    return out;
}

} // namespace

// The system's converters are fast, which counts for a text of tens of
// megabytes inside the clipboard notification; they refuse what is not
// well-formed (a lone surrogate, stray bytes), which the portable
// conversion then keeps exactly instead of replacing.
std::wstring Utf8ToWide(std::string_view utf8) {
    if (utf8.empty())
        return {};
    if (utf8.size() <= static_cast<size_t>(INT_MAX)) {
        // Never more UTF-16 units than bytes; one pass, as a text of tens of
        // megabytes is converted inside the clipboard notification.
        std::wstring out(utf8.size(), L'\0');
        int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                    static_cast<int>(utf8.size()), out.data(),
                                    static_cast<int>(out.size()));
        if (n > 0) {
            out.resize(static_cast<size_t>(n));
            // Text outside ASCII needs fewer units than bytes (CJK a third):
            // the clip keeps what it needs, not what the bytes would.
            if (out.size() < utf8.size() / 2 + 16)
                out.shrink_to_fit();
            return out;
        }
    }
    std::u16string u16 = Utf8ToUtf16(utf8);
    return std::wstring(reinterpret_cast<const wchar_t*>(u16.data()), u16.size());
}

std::string WideToUtf8(std::wstring_view wide) {
    if (wide.empty())
        return {};
    if (wide.size() <= static_cast<size_t>(INT_MAX)) {
        int length = static_cast<int>(wide.size());
        int n = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), length, nullptr, 0,
                                    nullptr, nullptr);
        if (n > 0) {
            std::string out(static_cast<size_t>(n), '\0');
            WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), length, out.data(), n,
                                nullptr, nullptr);
            return out;
        }
    }
    return Utf16ToUtf8(AsU16(wide));
}

std::string AnsiToUtf8(std::string_view ansi, UINT codePage) {
    // Plain ASCII is the same bytes in UTF-8: one pass over a large copied
    // text instead of two conversions.
    if (IsAscii(ansi))
        return std::string(ansi);
    return WideToUtf8(*AnsiToWide(ansi, codePage, 0));
}

bool IsAscii(std::string_view text) {
    // A block at a time with no branch per byte, which the compiler turns
    // into wide operations: a copied text of tens of megabytes is checked
    // inside the clipboard notification, more than once.
    constexpr size_t kBlock = 4096;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (size_t at = 0; at < text.size(); at += kBlock) {
        const size_t end = std::min(text.size(), at + kBlock);
        unsigned char seen = 0;
        for (size_t i = at; i < end; ++i)
            seen |= bytes[i];
        if (seen & 0x80)
            return false;
    }
    return true;
}

std::optional<std::string> AnsiToUtf8Strict(std::string_view ansi, UINT codePage) {
    // ASCII is well formed in every code page, and the same bytes in UTF-8.
    if (IsAscii(ansi))
        return std::string(ansi);
    std::optional<std::wstring> wide = AnsiToWide(ansi, codePage, MB_ERR_INVALID_CHARS);
    if (!wide)
        return std::nullopt;
    return WideToUtf8(*wide);
}

std::optional<std::string> WideToAnsiExact(std::wstring_view wide, UINT codePage) {
    if (wide.empty())
        return std::string();
    int length = static_cast<int>(wide.size());
    int n = WideCharToMultiByte(codePage, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    if (n <= 0)
        return std::nullopt;
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(codePage, 0, wide.data(), length, out.data(), n, nullptr, nullptr);
    // Exact only when the bytes read back as the same text: a character the
    // code page lacks comes back as "?" or as its best-fit look-alike.
    if (AnsiToWide(out, codePage, 0) != wide)
        return std::nullopt;
    return out;
}

std::optional<std::string> Utf8ToAnsiExact(std::string_view utf8, UINT codePage) {
    return WideToAnsiExact(Utf8ToWide(utf8), codePage);
}

void SetWindowTextUtf8(HWND hwnd, std::string_view text) {
    std::wstring wide = Utf8ToWide(text);
    if (IsWindowUnicode(hwnd))
        SetWindowTextW(hwnd, wide.c_str());
    else
        DefWindowProcW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
}

std::string WindowTextUtf8(HWND hwnd) {
    std::vector<wchar_t> buffer(1024, L'\0');
    int n = InternalGetWindowText(hwnd, buffer.data(), static_cast<int>(buffer.size()));
    return WideToUtf8(std::wstring_view(buffer.data(), static_cast<size_t>(n > 0 ? n : 0)));
}

int MessageBoxUtf8(HWND owner, std::string_view text, std::string_view title, UINT type) {
    return MessageBoxW(owner, Utf8ToWide(text).c_str(), Utf8ToWide(title).c_str(), type);
}

} // namespace base
