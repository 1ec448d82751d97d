/*
 * Keeps settings as text under their names and converts them on the way in and out. Parse fills
 * the map from "name = value" lines and ToText writes it back. The typed readers fetch the raw
 * text and return the caller's default when it is absent or, where they parse it, unreadable. The
 * typed writers erase an entry that equals the default, so a reader must be given the same default
 * as the writer to get the value back.
 */
#include "base/PropertyBag.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace base {

namespace {

std::string_view Trim(std::string_view s) {
    // The cast matters: isspace is undefined for negative values, which a plain char above 127 can
    // have.
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string Joined(std::string_view a, std::string_view b) {
    std::string s(a);
    s += b;
    return s;
}

} // namespace

// Takes an optional sign, then decimal digits or hexadecimal ones after &H: "-5" gives -5 and
// "&HFF&" gives 255. Blanks around the number are ignored; other leftover characters, no digits,
// or a number beyond 64 bits give nullopt.
std::optional<std::int64_t> ParseStoredInteger(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.size() > 2 && text[0] == '&' && (text[1] == 'H' || text[1] == 'h')) {
        base = 16;
        text.remove_prefix(2);
        // VB-style type suffix on hexadecimal literals.
        if (!text.empty() && (text.back() == '&' || text.back() == '%'))
            text.remove_suffix(1);
    }
    if (text.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    // Parsed as unsigned, so a second sign, as in "--5", is rejected.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    auto v = static_cast<std::int64_t>(value);
    return negative ? -v : v;
}

// Lines that are blank, start with ';', or lack a '=' or a name are dropped, so ToText does not
// bring them back. Trimming also removes the '\r' of Windows line ends.
PropertyBag PropertyBag::Parse(std::string_view text) {
    PropertyBag bag;
    while (!text.empty()) {
        size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        // npos + 1 would wrap to 0 and read the last line forever, so the end is handled apart.
        text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
        line = Trim(line);
        if (line.empty() || line.front() == ';')
            continue;
        // The first '=' divides the line, so "a=b=c" stores "b=c" under "a".
        size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            continue;
        std::string_view name = Trim(line.substr(0, eq));
        // Set replaces an existing entry, so the last of several lines with the same name wins.
        if (!name.empty())
            bag.Set(name, std::string(Trim(line.substr(eq + 1))));
    }
    return bag;
}

std::string PropertyBag::ToText() const {
    std::string out;
    for (const auto& [name, value] : m_values)
        out += name + " = " + value + "\n";
    return out;
}

std::optional<std::string> PropertyBag::Raw(std::string_view name) const {
    auto it = m_values.find(name);
    if (it == m_values.end())
        return std::nullopt;
    return it->second;
}

std::string PropertyBag::ReadString(std::string_view name, std::string_view missing) const {
    auto raw = Raw(name);
    if (!raw)
        return std::string(missing);
    // The size test keeps a single quote character from counting as both the opening and the
    // closing one.
    std::string_view v = *raw;
    // Quotes are optional; they keep leading or trailing blanks.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
        v = v.substr(1, v.size() - 2);
    return std::string(v);
}

std::int32_t PropertyBag::ReadInt(std::string_view name, std::int32_t missing) const {
    auto raw = Raw(name);
    auto v = raw ? ParseStoredInteger(*raw) : std::nullopt;
    // Keeps the low 32 bits instead of rejecting larger numbers: "&HFFFFFFFF" reads as -1.
    return v ? static_cast<std::int32_t>(static_cast<std::uint32_t>(*v)) : missing;
}

std::int16_t PropertyBag::ReadInt16(std::string_view name, std::int16_t missing) const {
    auto raw = Raw(name);
    auto v = raw ? ParseStoredInteger(*raw) : std::nullopt;
    // Likewise the low 16 bits: "65535" reads as -1.
    return v ? static_cast<std::int16_t>(static_cast<std::uint16_t>(*v)) : missing;
}

// The detour through a signed integer loses no bits: "&H80000005" becomes -2147483643 and then
// 0x80000005 again.
std::uint32_t PropertyBag::ReadColor(std::string_view name, std::uint32_t missing) const {
    return static_cast<std::uint32_t>(ReadInt(name, static_cast<std::int32_t>(missing)));
}

// Accepts True and False in any case, and otherwise a number, where anything but 0 is true, so
// "-1" is true as well.
bool PropertyBag::ReadBool(std::string_view name, bool missing) const {
    auto raw = Raw(name);
    if (!raw)
        return missing;
    if (EqualsNoCase(*raw, "True"))
        return true;
    if (EqualsNoCase(*raw, "False"))
        return false;
    auto v = ParseStoredInteger(*raw);
    return v ? *v != 0 : missing;
}

double PropertyBag::ReadDouble(std::string_view name, double missing) const {
    auto raw = Raw(name);
    if (!raw)
        return missing;
    char* end = nullptr;
    double v = std::strtod(raw->c_str(), &end);
    // The whole text must be a number: "8.25pt" gives the default. The last test catches empty
    // text, where strtod stops at the terminator without having read anything.
    return end && *end == '\0' && end != raw->c_str() ? v : missing;
}

// Each part falls back by itself, so a stored size combines with the default face.
FontSpec PropertyBag::ReadFont(std::string_view name, const FontSpec& missing) const {
    FontSpec f;
    f.name = ReadString(Joined(name, ".Font.Name"), missing.name);
    f.size = ReadDouble(Joined(name, ".Font.Size"), missing.size);
    f.bold = ReadBool(Joined(name, ".Font.Bold"), missing.bold);
    f.italic = ReadBool(Joined(name, ".Font.Italic"), missing.italic);
    f.underline = ReadBool(Joined(name, ".Font.Underline"), missing.underline);
    f.strikethrough = ReadBool(Joined(name, ".Font.Strikethrough"), missing.strikethrough);
    return f;
}

// Two hexadecimal digits make a byte, the high one first: "0aFF" gives 10 and 255. An odd length
// or one bad digit gives an empty result, never part of the bytes.
std::vector<std::uint8_t> PropertyBag::ReadBytes(std::string_view name) const {
    auto raw = Raw(name);
    if (!raw || raw->size() % 2 != 0)
        return {};
    auto digit = [](char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    };
    std::vector<std::uint8_t> bytes;
    bytes.reserve(raw->size() / 2);
    for (size_t i = 0; i < raw->size(); i += 2) {
        int high = digit((*raw)[i]), low = digit((*raw)[i + 1]);
        if (high < 0 || low < 0)
            return {};
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return bytes;
}

void PropertyBag::Set(std::string_view name, std::string value) {
    auto it = m_values.find(name);
    if (it == m_values.end())
        m_values.emplace(std::string(name), std::move(value));
    else
        it->second = std::move(value);
}

void PropertyBag::Erase(std::string_view name) {
    auto it = m_values.find(name);
    if (it != m_values.end())
        m_values.erase(it);
}

void PropertyBag::WriteString(std::string_view name, std::string_view value,
                              std::string_view missing) {
    if (value == missing)
        return Erase(name);
    // Parse trims values, so blanks at either end survive only inside quotes, which ReadString
    // takes off again.
    bool needsQuotes = !value.empty() && (std::isspace(static_cast<unsigned char>(value.front())) ||
                                          std::isspace(static_cast<unsigned char>(value.back())));
    std::string stored;
    stored.reserve(value.size() + 2);
    if (needsQuotes)
        stored += '"';
    stored.append(value);
    if (needsQuotes)
        stored += '"';
    Set(name, std::move(stored));
}

void PropertyBag::WriteInt(std::string_view name, std::int32_t value, std::int32_t missing) {
    if (value == missing)
        return Erase(name);
    Set(name, std::to_string(value));
}

void PropertyBag::WriteColor(std::string_view name, std::uint32_t value, std::uint32_t missing) {
    if (value == missing)
        return Erase(name);
    // The prefix, eight digits and the terminator need 11 of the 16 bytes.
    char buf[16];
    std::snprintf(buf, sizeof buf, "&H%08X", static_cast<unsigned>(value));
    Set(name, buf);
}

void PropertyBag::WriteBool(std::string_view name, bool value, bool missing) {
    if (value == missing)
        return Erase(name);
    Set(name, value ? "True" : "False");
}

void PropertyBag::WriteDouble(std::string_view name, double value, double missing) {
    if (value == missing)
        return Erase(name);
    char buf[32];
    // Six significant digits are kept: 8.25 is stored exactly, 9.1234567 as 9.12346.
    std::snprintf(buf, sizeof buf, "%.6g", value);
    Set(name, buf);
}

// Parts are compared with the default one by one, so a font that differs only in bold stores a
// single entry.
void PropertyBag::WriteFont(std::string_view name, const FontSpec& value, const FontSpec& missing) {
    WriteString(Joined(name, ".Font.Name"), value.name, missing.name);
    WriteDouble(Joined(name, ".Font.Size"), value.size, missing.size);
    WriteBool(Joined(name, ".Font.Bold"), value.bold, missing.bold);
    WriteBool(Joined(name, ".Font.Italic"), value.italic, missing.italic);
    WriteBool(Joined(name, ".Font.Underline"), value.underline, missing.underline);
    WriteBool(Joined(name, ".Font.Strikethrough"), value.strikethrough, missing.strikethrough);
}

// Empty data needs no entry, because ReadBytes returns an empty vector for an absent name.
void PropertyBag::WriteBytes(std::string_view name, const std::vector<std::uint8_t>& value) {
    if (value.empty())
        return Erase(name);
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(value.size() * 2);
    for (std::uint8_t b : value) {
        text += kDigits[b >> 4];
        text += kDigits[b & 15];
    }
    Set(name, std::move(text));
}

} // namespace base
