// The faces of the gloss button's looks, painted into a DC: style 0 (light
// face, dark blue frame), style 1 (flat until hovered), the gel style 6 and
// the candy styles 2, 3, 4, 5 and 7.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

#include "controls/glossbutton/GlossColors.h"

namespace controls::gloss {

// RGB for a colour value; system colours (high bit set) are resolved.
COLORREF TranslateColor(Color c);

struct FaceInput {
    HDC dc = nullptr;
    int w = 0;
    int h = 0;
    std::int32_t style = 0;
    std::int32_t state = 0;
    bool enabled = true;
    // Already translated to RGB.
    COLORREF colorButtonUp = 0;
    COLORREF colorButtonHover = 0;
    COLORREF colorButtonDown = 0;
    COLORREF colorBright = 0;
    std::int32_t borderBrightness = 0;
    int radius = 1;
    HRGN innerRegion = nullptr;
    // The containing window's background; none skips the fill.
    std::optional<COLORREF> background;
};

// Paints the face of in.style; styles outside 0 … 7 paint nothing.
void PaintFace(const FaceInput& in);

} // namespace controls::gloss
