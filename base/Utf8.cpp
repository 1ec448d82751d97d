#include "base/Utf8.h"

namespace base {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct Decoded {
    char32_t value;
    std::size_t length;
};

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The character at `at`, or U+FFFD and one byte for a byte that begins no
// well-formed one. Surrogate code points are taken (ED A0..BF ..), as
// Utf16ToUtf8 writes a lone surrogate that way.
Decoded DecodeAt(std::string_view s, std::size_t at) {
    auto byte = [&](std::size_t i) {
        return at + i < s.size() ? static_cast<unsigned char>(s[at + i]) : 0u;
    };
    unsigned char lead = byte(0);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF; // range of the second byte
    char32_t value;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
    } else {
        return {kReplacement, 1};
    }
    if (at + length > s.size())
        return {kReplacement, 1};
    unsigned char second = byte(1);
    if (second < low || second > high)
        return {kReplacement, 1};
    for (std::size_t i = 1; i < length; ++i) {
        if (!IsContinuation(byte(i)))
            return {kReplacement, 1};
        value = (value << 6) | (byte(i) & 0x3F);
    }
    return {value, length};
}

// Writes the character's UTF-8 form at `p`; returns the end.
char* Encode(char* p, char32_t c) {
    if (c < 0x80) {
        *p++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *p++ = static_cast<char>(0xC0 | (c >> 6));
        *p++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *p++ = static_cast<char>(0xE0 | (c >> 12));
        *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *p++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *p++ = static_cast<char>(0xF0 | (c >> 18));
        *p++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *p++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return p;
}

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

} // namespace

// Both conversions run inside the clipboard notification for texts of tens
// of megabytes: plain ASCII takes a short path, and the output is written
// in place rather than appended.
std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out(utf8.size(), u'\0'); // never more units than bytes
    char16_t* p = out.data();
    for (std::size_t at = 0; at < utf8.size();) {
        auto byte = static_cast<unsigned char>(utf8[at]);
        if (byte < 0x80) {
            *p++ = byte;
            ++at;
            continue;
        }
        Decoded d = DecodeAt(utf8, at);
        at += d.length;
        if (d.value < 0x10000) {
            *p++ = static_cast<char16_t>(d.value);
        } else {
            char32_t v = d.value - 0x10000;
            *p++ = static_cast<char16_t>(0xD800 + (v >> 10));
            *p++ = static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        }
    }
    out.resize(static_cast<std::size_t>(p - out.data()));
    return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string out(utf16.size() * 3, '\0'); // a pair's four bytes stand for two units
    char* p = out.data();
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char16_t c = utf16[i];
        if (c < 0x80) {
            *p++ = static_cast<char>(c);
        } else if (IsHighSurrogate(c) && i + 1 < utf16.size() && IsLowSurrogate(utf16[i + 1])) {
            p = Encode(p, 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) +
                              (utf16[i + 1] - 0xDC00));
            ++i;
        } else {
            p = Encode(p, c);
        }
    }
    out.resize(static_cast<std::size_t>(p - out.data()));
    return out;
}

std::size_t Utf8PrefixBytes(std::string_view utf8, std::size_t count) {
    std::size_t at = 0;
    for (std::size_t n = 0; n < count && at < utf8.size(); ++n)
        at += DecodeAt(utf8, at).length;
    return at;
}

} // namespace base
