/*
 * Mixes colours for the button's faces and looks up the preset schemes. Both mixers split colours
 * into channels, work on each channel alone and pack the results again: BlendRgb in integers,
 * LerpRgb in floating point through RoundHalfEven.
 */
#include "controls/glossbutton/GlossColors.h"

#include <array>
#include <cmath>

namespace controls::gloss {

int RoundHalfEven(double v) {
    double down = std::floor(v);
    double diff = v - down;
    if (diff > 0.5)
        return static_cast<int>(down) + 1;
    if (diff < 0.5)
        return static_cast<int>(down);
    // Only an exact half gets here: 2.5 gives 2 and 3.5 gives 4.
    return std::fmod(down, 2.0) == 0.0 ? static_cast<int>(down) : static_cast<int>(down) + 1;
}

Color BlendRgb(Color c1, Color c2, int percentage) {
    const int p = Clamp(percentage, 0, 100);
    const RgbParts a = SplitRgb(c1);
    const RgbParts b = SplitRgb(c2);
    // C++ integer division truncates towards zero, as the blend wants.
    auto mix = [p](int x, int y) { return x + (y - x) * p / 100; };
    return Rgb(mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b));
}

Color LerpRgb(Color a, Color b, double t) {
    const RgbParts x = SplitRgb(a);
    const RgbParts y = SplitRgb(b);
    // The clamp is needed because Rgb keeps only the low byte: going from 0 to 255 with t 1.2
    // gives 306, which would wrap to 50.
    auto mix = [t](int u, int v) { return Clamp(RoundHalfEven(u + t * (v - u)), 0, 255); };
    return Rgb(mix(x.r, y.r), mix(x.g, y.g), mix(x.b, y.b));
}

std::optional<SchemeColors> ColorSchemeColors(int scheme) {
    static constexpr std::array<SchemeColors, 6> kSchemes{{
        {0xD06720, 0xE99950, 0xA06710, 0xFFEDB0},
        {0xD09060, 0xE06000, 0xA98050, 0xFFFAFA},
        {0x800000, 0xA00000, 0xF00000, 0xFF0000}, // blues
        {0x000080, 0x0000A0, 0x0000F0, 0x0000FF}, // reds
        {0x008000, 0x00A000, 0x00C000, 0x00FF00}, // greens
        {0x008080, 0x00A0A0, 0x00C0C0, 0x00FFFF}, // yellows
    }};
    if (scheme < 1 || scheme > static_cast<int>(kSchemes.size()))
        return std::nullopt;
    return kSchemes[static_cast<size_t>(scheme - 1)];
}

} // namespace controls::gloss
