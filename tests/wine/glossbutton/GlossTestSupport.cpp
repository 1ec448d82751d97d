/*
 * Counts the pixels a caption changed between two captures, and writes a colour as decimal RGB
 * text.
 */
#include "GlossTestSupport.h"

#include <cstdio>

namespace gloss_test {

CaptionInk InkBetween(const Pixels& without, const Pixels& with) {
    CaptionInk ink;
    // Different sizes give 0 and 0, the same answer as two identical pictures.
    if (without.pixels.size() != with.pixels.size())
        return ink;
    for (size_t i = 0; i < with.pixels.size(); ++i) {
        const COLORREF a = without.pixels[i], b = with.pixels[i];
        if (a == b)
            continue;
        ++ink.changed;
        // One rising channel is enough, even if the others fall.
        if (GetRValue(b) > GetRValue(a) || GetGValue(b) > GetGValue(a) ||
            GetBValue(b) > GetBValue(a))
            ++ink.lighter;
    }
    return ink;
}

std::string Hex(COLORREF c) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "RGB(%d, %d, %d)", GetRValue(c), GetGValue(c), GetBValue(c));
    return buf;
}

} // namespace gloss_test
