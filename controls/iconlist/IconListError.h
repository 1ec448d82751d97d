// The numbered errors the list control raises to its host. A failing call
// throws before it changes anything, so the host can catch and carry on.
#pragma once

#include <stdexcept>
#include <string>

namespace controls {

inline constexpr int kErrOverflow = 6;
inline constexpr int kErrSubscriptOutOfRange = 9;
inline constexpr int kErrInvalidPropertyValue = 380;
inline constexpr int kErrInvalidArrayIndex = 381;

// The text the host shows for an error number.
inline const char* IconListErrorText(int number) {
    switch (number) {
    case kErrOverflow:
        return "Overflow";
    case kErrSubscriptOutOfRange:
        return "Subscript out of range";
    case kErrInvalidPropertyValue:
        return "Invalid property value";
    case kErrInvalidArrayIndex:
        return "Invalid property array index";
    default:
        return "Application-defined or object-defined error";
    }
}

class IconListError : public std::runtime_error {
  public:
    explicit IconListError(int number)
        : std::runtime_error(IconListErrorText(number)), m_number(number) {}
    int Number() const { return m_number; }
    std::string Description() const { return what(); }

  private:
    int m_number;
};

} // namespace controls
