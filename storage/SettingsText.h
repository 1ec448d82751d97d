// How the settings file's values are read and written as text: the rule that
// tells a present value from an absent one, Booleans and whole numbers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/FixedPaths.h"

namespace storage {

inline constexpr char kOptionsSection[] = "Options";
inline constexpr char kRecentSection[] = "Recent Files";
// The default text every read passes; coming back, it means "absent".
inline constexpr char kAbsentValue[] = "Not Used";
// Every read passes this many characters, so a value keeps one fewer.
inline constexpr unsigned kProfileBufferSize = 255;

// The text up to, not including, its first NUL (all of it without one).
std::string_view TrimAtNull(std::string_view text);

// A read's result: present only when the profile function returned a
// non-zero length and the buffer does not begin with "Not Used".
std::optional<std::string> PresentValue(std::string_view buffer, unsigned long returnedLength);

// "True" and "False" in any letter case, or a number (0 is false, any other
// true), blanks around allowed; nullopt for any other text.
std::optional<bool> BoolFromText(std::string_view text);
const char* BoolText(bool value);

// The number at the start of the text, leading blanks skipped, rounded to
// a whole number and held within int; 0 when the text begins otherwise.
int LeadingNumber(std::string_view text);

} // namespace storage
