#include "clips/PreviewRules.h"

namespace clips {

bool IsWebAddress(std::string_view text) {
    return text.substr(0, 7) == "http://" || text.substr(0, 4) == "www.";
}

std::string KindName(ClipKind kind, bool webAddress) {
    switch (kind) {
    case ClipKind::Picture:
        return "Picture Clip";
    case ClipKind::FileList:
        return "Copy Files";
    case ClipKind::Text:
        return webAddress ? "Web Address" : "Text Clip";
    case ClipKind::RichText:
        return webAddress ? "Web Address" : "Rich Text Clip";
    }
    return "Text Clip";
}

std::string PreviewLabel(ClipKind kind, bool webAddress, int position, int count) {
    // Numbers are written with a leading blank, as non-negative numbers are.
    return KindName(kind, webAddress) + " - Item " + std::to_string(position + 1) + " of " +
           std::to_string(count);
}

ImagePlacement FitImage(double fw, double fh, double pw, double ph) {
    ImagePlacement p{0, 0, pw, ph, false};
    if (fh > ph && fw > pw) {
        p.top = (fh - ph) / 2 + 150;
        p.left = (fw - pw) / 2 + 200;
        return p;
    }
    p.stretch = true;
    if (ph >= pw) {
        p.height = fh;
        p.width = pw * fh / ph;
        if (p.width > fw) {
            p.width = fw;
            p.height = ph * fw / pw;
        }
    } else {
        p.width = fw;
        p.height = ph * fw / pw;
        if (p.height > fh) {
            p.height = fh;
            p.width = pw * fh / ph;
        }
    }
    p.left = fw / 2 - p.width / 2;
    p.top = fh / 2 - p.height / 2;
    return p;
}

} // namespace clips
