// The stored properties of one control instance: named values that its host
// keeps with the host window and hands to the control when it is created.
//
// Text form, one property a line:   Name = Value
//   - names are case-sensitive; blank lines and lines starting with ';' are
//     skipped, as are lines without '='; white space around names and values
//     is dropped; a later line for the same name replaces an earlier one
//   - booleans are written "True"/"False"; a number reads as a boolean too
//     (non-zero is true)
//   - integers are decimal, or hexadecimal with "&H" (as colours usually are:
//     "&H8000000D"); values are wrapped into the range of the type asked for
//   - a font is the group Name.Font.Name, .Size, .Bold, .Italic, .Underline,
//     .Strikethrough
//   - bytes (a picture) are written as hexadecimal digits, two a byte
// A value equal to the property's "missing" default is not written, so a bag
// holds only what differs from the control's defaults.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace base {

struct FontSpec {
    std::string name = "MS Sans Serif";
    double size = 8.25;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    bool operator==(const FontSpec&) const = default;
};

class PropertyBag {
  public:
    PropertyBag() = default;
    static PropertyBag Parse(std::string_view text);
    std::string ToText() const;

    bool Has(std::string_view name) const { return m_values.count(std::string(name)) != 0; }
    std::optional<std::string> Raw(std::string_view name) const;

    std::string ReadString(std::string_view name, std::string_view missing) const;
    std::int32_t ReadInt(std::string_view name, std::int32_t missing) const;
    std::int16_t ReadInt16(std::string_view name, std::int16_t missing) const;
    std::uint32_t ReadColor(std::string_view name, std::uint32_t missing) const;
    bool ReadBool(std::string_view name, bool missing) const;
    double ReadDouble(std::string_view name, double missing) const;
    FontSpec ReadFont(std::string_view name, const FontSpec& missing) const;
    // Empty when missing or not an even run of hexadecimal digits.
    std::vector<std::uint8_t> ReadBytes(std::string_view name) const;

    void WriteString(std::string_view name, std::string_view value, std::string_view missing);
    void WriteInt(std::string_view name, std::int32_t value, std::int32_t missing);
    void WriteColor(std::string_view name, std::uint32_t value, std::uint32_t missing);
    void WriteBool(std::string_view name, bool value, bool missing);
    void WriteDouble(std::string_view name, double value, double missing);
    void WriteFont(std::string_view name, const FontSpec& value, const FontSpec& missing);
    // Nothing is written for no bytes (the missing value).
    void WriteBytes(std::string_view name, const std::vector<std::uint8_t>& value);

  private:
    void Set(std::string_view name, std::string value);
    void Erase(std::string_view name);

    std::map<std::string, std::string, std::less<>> m_values;
};

// Parses a decimal or "&H" hexadecimal integer into 64 bits; nullopt for
// anything else.
std::optional<std::int64_t> ParseStoredInteger(std::string_view text);

} // namespace base
