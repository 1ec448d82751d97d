// Fonts as the controls store them (base::FontSpec: face, points, style)
// and as GDI makes them, at the screen's DPI.
#pragma once

#include <windows.h>

#include "base/Handles.h"
#include "base/PropertyBag.h"

namespace base {

// What a GDI font is, in points; an unreadable or null font gives the
// default spec.
FontSpec FontSpecOf(HFONT font);

// The GDI font of a spec; points become whole pixels, halves to even.
Font CreateFontFromSpec(const FontSpec& spec);

} // namespace base
