#include "base/Fonts.h"

#include <cmath>
#include <cstdlib>

#include "base/Screen.h"

namespace base {

FontSpec FontSpecOf(HFONT font) {
    FontSpec spec;
    LOGFONTA lf{};
    if (!font || !GetObjectA(font, sizeof lf, &lf))
        return spec;
    spec.name = lf.lfFaceName;
    const int dpi = ScreenDpiY();
    if (lf.lfHeight != 0 && dpi > 0)
        spec.size = std::abs(lf.lfHeight) * 72.0 / dpi;
    spec.bold = lf.lfWeight >= FW_BOLD;
    spec.italic = lf.lfItalic != 0;
    spec.underline = lf.lfUnderline != 0;
    spec.strikethrough = lf.lfStrikeOut != 0;
    return spec;
}

Font CreateFontFromSpec(const FontSpec& spec) {
    LOGFONTA lf{};
    // nearbyint rounds halves to even in the default rounding mode.
    lf.lfHeight = -static_cast<LONG>(std::nearbyint(spec.size * ScreenDpiY() / 72.0));
    lf.lfWeight = spec.bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = spec.italic;
    lf.lfUnderline = spec.underline;
    lf.lfStrikeOut = spec.strikethrough;
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(lf.lfFaceName, spec.name.c_str(), LF_FACESIZE);
    return Font(CreateFontIndirectA(&lf));
}

} // namespace base
