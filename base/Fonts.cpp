#include "base/Fonts.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>

#include "base/Screen.h"
#include "base/TextConvert.h"

namespace base {

namespace {

// Whether the system links fallback fonts to the face: only then does text
// drawn in it show the characters the face itself lacks.
bool HasFontLink(const std::wstring& face) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE,
                      L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink", 0,
                      KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS)
        return false;
    RegKey key(opened);
    return RegQueryValueExW(key.get(), face.c_str(), nullptr, nullptr, nullptr, nullptr) ==
           ERROR_SUCCESS;
}

struct FaceKinds {
    bool found = false;
    bool scalable = false; // TrueType or OpenType
};

int CALLBACK NoteFaceKind(const LOGFONTW*, const TEXTMETRICW*, DWORD type, LPARAM kinds) {
    auto* k = reinterpret_cast<FaceKinds*>(kinds);
    k->found = true;
    if (type & TRUETYPE_FONTTYPE)
        k->scalable = true;
    return 1;
}

FaceKinds KindsOf(const std::wstring& face) {
    FaceKinds kinds;
    if (face.empty() || face.size() >= LF_FACESIZE)
        return kinds;
    LOGFONTW lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(lf.lfFaceName, face.c_str(), LF_FACESIZE);
    WindowDC dc(nullptr);
    EnumFontFamiliesExW(dc.get(), &lf, NoteFaceKind, reinterpret_cast<LPARAM>(&kinds), 0);
    return kinds;
}

// Faces with links on every Windows and on Wine, the successor of the raster
// sans serif first.
constexpr const wchar_t* kLinkedFaces[] = {L"Microsoft Sans Serif", L"Tahoma"};

// The first of them that the system has as a TrueType font: a face the
// system only links (Wine's "Microsoft Sans Serif") draws in whatever font
// stands in for it.
std::wstring LinkedFace() {
    for (const wchar_t* linked : kLinkedFaces)
        if (HasFontLink(linked) && KindsOf(linked).scalable)
            return linked;
    return kLinkedFaces[0];
}

std::wstring ResolveDisplayFace(const std::wstring& face) {
    const FaceKinds kinds = KindsOf(face);
    return kinds.found && !kinds.scalable ? LinkedFace() : face;
}

} // namespace

FontSpec FontSpecOf(HFONT font) {
    FontSpec spec;
    LOGFONTW lf{};
    if (!font || !GetObjectW(font, sizeof lf, &lf))
        return spec;
    spec.name = WideToUtf8(lf.lfFaceName);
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
    LOGFONTW lf{};
    // nearbyint rounds halves to even in the default rounding mode.
    lf.lfHeight = -static_cast<LONG>(std::nearbyint(spec.size * ScreenDpiY() / 72.0));
    lf.lfWeight = spec.bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = spec.italic;
    lf.lfUnderline = spec.underline;
    lf.lfStrikeOut = spec.strikethrough;
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(lf.lfFaceName, Utf8ToWide(spec.name).c_str(), LF_FACESIZE);
    return Font(CreateFontIndirectW(&lf));
}

std::string DisplayFace(const std::string& face) {
    // The font list does not change under a running program in a way that
    // matters here; asked once per face.
    static std::map<std::string, std::string> known;
    auto it = known.find(face);
    if (it == known.end())
        it = known.emplace(face, WideToUtf8(ResolveDisplayFace(Utf8ToWide(face)))).first;
    return it->second;
}

Font CreateDisplayFont(const FontSpec& spec) {
    FontSpec display = spec;
    display.name = DisplayFace(spec.name);
    return CreateFontFromSpec(display);
}

Font CreateFallbackFont(const FontSpec& spec) {
    static const std::string linked = WideToUtf8(LinkedFace());
    FontSpec fallback = spec;
    fallback.name = linked;
    return CreateFontFromSpec(fallback);
}

bool HasGlyphs(HDC dc, std::wstring_view text) {
    if (text.empty())
        return true;
    std::vector<WORD> glyphs(text.size());
    if (GetGlyphIndicesW(dc, text.data(), static_cast<int>(text.size()), glyphs.data(),
                         GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR)
        return true;
    for (std::size_t i = 0; i < text.size(); ++i)
        // Controls (a tab, a line end) are laid out, not drawn.
        if (glyphs[i] == 0xFFFF && text[i] >= L' ')
            return false;
    return true;
}

HFONT TextFont(HDC dc, HFONT font, HFONT fallback, std::wstring_view text) {
    if (!fallback)
        return font;
    SelectObjectGuard select(dc, font);
    return HasGlyphs(dc, text) ? font : fallback;
}

} // namespace base
