// What the preview pane shows for a clip: the label under it, whether a text
// is a web address, and where a picture goes in its frame.
#pragma once

#include <string>
#include <string_view>

#include "clips/ClipRules.h"

namespace clips {

// Begins with exactly "http://" or "www." (letter case counts).
bool IsWebAddress(std::string_view text);

// What a clip is, as the preview's label and assistive technology say it:
// "Text Clip", "Rich Text Clip", "Web Address", "Picture Clip", "Copy Files".
std::string KindName(ClipKind kind, bool webAddress);

// "Text Clip - Item 3 of 7", "Web Address - Item 1 of 2", ...
std::string PreviewLabel(ClipKind kind, bool webAddress, int position, int count);

inline constexpr char kNothingSelected[] = "Nothing Selected";
inline constexpr char kNothingOnClipboard[] = "Nothing on Clipboard";

struct ImagePlacement {
    double left, top, width, height; // twips, inside the frame
    bool stretch;
};

// Fits a picture whose natural size is given in HIMETRIC into a frame given
// in twips. The two units are used side by side, unconverted, which makes
// a picture appear a little larger than its pixels.
ImagePlacement FitImage(double frameWidth, double frameHeight, double pictureWidth,
                        double pictureHeight);

// A picture's natural size in HIMETRIC (2540 per inch) at the screen's DPI.
inline double PixelsToHimetric(int pixels, int dpi) {
    return dpi > 0 ? static_cast<double>(pixels) * 2540.0 / dpi : 0.0;
}

} // namespace clips
