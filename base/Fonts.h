// Fonts as the controls store them (base::FontSpec: face, points, style)
// and as GDI makes them, at the screen's DPI.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "base/Handles.h"
#include "base/PropertyBag.h"

namespace base {

// What a GDI font is, in points; an unreadable or null font gives the
// default spec.
FontSpec FontSpecOf(HFONT font);

// The GDI font of a spec; points become whole pixels, halves to even.
Font CreateFontFromSpec(const FontSpec& spec);

// Text shows in glyphs, not boxes, in any alphabet: it is drawn in the
// stored font when that has a glyph for every character, and otherwise in
// the fallback font, the same size and style in a TrueType face to which
// the system links fonts for the other scripts (CJK, emoji, ...).

// The face text is drawn with for a stored face: the face itself, unless
// the system has it only as a raster font, which never falls back ("MS
// Sans Serif" on Windows); then the linked TrueType face.
std::string DisplayFace(const std::string& face);

// The size and style of `spec` in DisplayFace. Measure rows with the stored
// font and draw with this one.
Font CreateDisplayFont(const FontSpec& spec);
// The size and style of `spec` in the linked TrueType face.
Font CreateFallbackFont(const FontSpec& spec);

// Whether the font selected in `dc` has a glyph for every character of
// `text` (a character beyond the first 65536 counts as lacking).
bool HasGlyphs(HDC dc, std::wstring_view text);
// `font` when it has every glyph of `text`, else `fallback` (when given).
HFONT TextFont(HDC dc, HFONT font, HFONT fallback, std::wstring_view text);

} // namespace base
