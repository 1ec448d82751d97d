// Colour arithmetic of the gloss button and its preset colour schemes.
// Colours are 32-bit values: high bit clear = RGB 0x00BBGGRR, high bit set =
// a system colour index, which the window side resolves before any of the
// arithmetic here runs.
#pragma once

#include <cstdint>
#include <optional>

namespace controls::gloss {

using Color = std::uint32_t;

inline constexpr Color kBlack = 0x000000;
inline constexpr Color kWhite = 0xFFFFFF;

constexpr Color Rgb(int r, int g, int b) {
    return static_cast<Color>(r & 0xFF) | static_cast<Color>(g & 0xFF) << 8 |
           static_cast<Color>(b & 0xFF) << 16;
}

constexpr bool IsSystemColor(Color c) {
    return (c & 0x80000000u) != 0;
}

constexpr int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : v > hi ? hi : v;
}

// Nearest integer, halves to the even neighbour.
int RoundHalfEven(double v);

struct RgbParts {
    int r = 0;
    int g = 0;
    int b = 0;
};

// The red, green and blue bytes of an RGB colour (no system colours).
constexpr RgbParts SplitRgb(Color rgb) {
    return {static_cast<int>(rgb & 0xFF), static_cast<int>(rgb >> 8 & 0xFF),
            static_cast<int>(rgb >> 16 & 0xFF)};
}

// Moves `percentage` (clamped to 0 … 100) of the way from c1 to c2 in every
// channel, truncating towards zero: 0 gives c1, 100 gives c2.
Color BlendRgb(Color c1, Color c2, int percentage);

// a + t × (b − a) per channel in floating point, rounded halves to even. The
// face ramps let t run a little past 1; channels are kept inside 0 … 255.
Color LerpRgb(Color a, Color b, double t);

// The four colours a preset scheme sets.
struct SchemeColors {
    Color ColorButtonUp;
    Color ColorButtonHover;
    Color ColorButtonDown;
    Color ColorBright;
};

// Schemes 1 … 6; nullopt for 0 (custom colours) and anything else.
std::optional<SchemeColors> ColorSchemeColors(int scheme);

} // namespace controls::gloss
