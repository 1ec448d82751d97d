/*
 * Turns settings text into optional strings, Booleans and whole numbers. NumberLength finds how
 * far a number reaches and NumberValue converts that part; BoolFromText wants it to cover the
 * whole trimmed text, while LeadingNumber accepts any tail after it. Letters and digits are
 * compared as ASCII, so the user's locale changes nothing.
 */
#include "storage/SettingsText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace storage {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Length of the decimal number at the start of `text` (sign, digits, an
// optional fraction and exponent), 0 when there is none.
std::size_t NumberLength(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i]))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i]))
            ++i, ++digits;
    }
    // Digits on either side of the point count together: ".5" and "5." are numbers, "." and "-"
    // are not.
    if (digits == 0)
        return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        // The exponent is taken when a digit follows it, otherwise the number ends before the "e":
        // "5e+3" has length 4, "5e" has length 1.
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j]))
                ++j;
            i = j;
        }
    }
    return i;
}

double NumberValue(std::string_view number) {
    bool negative = !number.empty() && number.front() == '-';
    // from_chars does not accept a leading plus, so the sign is taken off here and applied at the
    // end.
    if (!number.empty() && (number.front() == '-' || number.front() == '+'))
        number.remove_prefix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)end;
    if (ec == std::errc::result_out_of_range)
        value = std::numeric_limits<double>::max();
    return negative ? -value : value;
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

} // namespace

// The result points into the caller's buffer and is valid as long as that is.
std::string_view TrimAtNull(std::string_view text) {
    auto nul = text.find('\0');
    return nul == std::string_view::npos ? text : text.substr(0, nul);
}

std::optional<std::string> PresentValue(std::string_view buffer, unsigned long returnedLength) {
    // Compares the first eight characters, so a longer value that begins with "Not Used" is absent
    // too.
    if (returnedLength == 0 || buffer.substr(0, 8) == std::string_view(kAbsentValue, 8))
        return std::nullopt;
    return std::string(TrimAtNull(buffer));
}

std::optional<bool> BoolFromText(std::string_view text) {
    text = TrimBlanks(text);
    if (EqualsNoCase(text, "True"))
        return true;
    if (EqualsNoCase(text, "False"))
        return false;
    std::size_t n = NumberLength(text);
    // "12abc" has a number of length 2 in a text of 5 and gives nullopt; "0.5" is a number
    // throughout and gives true.
    if (n == 0 || n != text.size())
        return std::nullopt;
    return NumberValue(text) != 0;
}

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

int LeadingNumber(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    std::size_t n = NumberLength(text);
    if (n == 0)
        return 0;
    // Halves round away from zero: "2.5px" gives 3 and "-2.5" gives -3. The limits are checked
    // while the value is still a double, because casting one outside int's range is undefined.
    double value = std::round(NumberValue(text.substr(0, n)));
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

} // namespace storage
