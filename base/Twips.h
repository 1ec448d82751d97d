// Twips (1/1440 inch), the unit the window layouts are given in, against
// pixels at the screen's real logical DPI.
#pragma once

namespace base {

inline constexpr int kTwipsPerInch = 1440;

// Rounds to the nearest pixel, halves away from zero.
constexpr int TwipsToPixels(int twips, int dpi) {
    long long num = static_cast<long long>(twips) * dpi;
    long long half = kTwipsPerInch / 2;
    return static_cast<int>(num >= 0 ? (num + half) / kTwipsPerInch
                                     : -((-num + half) / kTwipsPerInch));
}

constexpr int PixelsToTwips(int pixels, int dpi) {
    return dpi > 0 ? static_cast<int>(static_cast<long long>(pixels) * kTwipsPerInch / dpi) : 0;
}

} // namespace base
