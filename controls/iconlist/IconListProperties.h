// The list control's persisted appearance properties: their values for a
// new instance, the values used when the store lacks them, and how they are
// read from and written to the host's store. The two pictures (the selection
// picture and the mouse icon) are kept here in their stored byte form
// (base/StoredPicture.h); the control turns them into handles. The numbered
// looks are named in IconListCodes.h.
#pragma once

#include <cstdint>
#include <vector>

#include "base/PropertyBag.h"
#include "controls/iconlist/IconListGeometry.h"

namespace controls {

struct IconListProperties {
    std::int16_t Appearance = 1;  // AppearanceCode
    std::int16_t BorderStyle = 1; // BorderStyleCode
    bool Enabled = true;
    std::int16_t ScrollBarWidth = 13;
    base::FontSpec Font;
    std::uint32_t FontNormal = kWindowText;
    std::uint32_t FontSelected = kHighlightText;
    std::uint32_t BackNormal = kWindowBackground;
    std::uint32_t BackSelected = kHighlight;
    std::uint32_t BackSelectedG1 = kHighlight;
    std::uint32_t BackSelectedG2 = kWindowBackground;
    std::uint32_t BoxBorder = kHighlightText;
    std::int16_t BoxOffset = 1;
    std::int16_t BoxRadius = 0;
    std::int32_t Alignment = 0; // TextAlignment
    bool Focus = true;
    bool HoverSelection = false;
    bool WordWrap = true;
    std::int16_t ItemHeight = 0;
    bool ItemHeightAuto = true;
    std::int16_t ItemOffset = 0;
    std::int16_t ItemTextLeft = 2;
    std::int32_t OrderType = 0;                 // 1 descending, anything else ascending
    std::int32_t SelectMode = 0;                // 0 single, 1 multiple
    std::int32_t SelectModeStyle = 0;           // SelectionStyle
    std::int16_t MousePointer = 0;              // PointerShape
    std::vector<std::uint8_t> SelectionPicture; // none when empty
    std::vector<std::uint8_t> MouseIcon;        // none when empty
    bool operator==(const IconListProperties&) const = default;
};

// The values a newly placed instance starts with: the defaults above in the
// host's font, rows one line of it high.
IconListProperties NewInstanceProperties(const base::FontSpec& hostFont, int hostLineHeight);

// Reads the stored values; a missing one takes its default (the host's font
// for the font). ItemHeight comes back as stored (0 when missing) until
// LoadedItemHeight settles it against the loaded font.
IconListProperties LoadIconListProperties(const base::PropertyBag& bag,
                                          const base::FontSpec& hostFont);

// A stored row height shorter than a line of the font falls back to the
// line height.
int LoadedItemHeight(int storedItemHeight, int lineHeight);

// Writes every value that differs from its missing default.
void SaveIconListProperties(const IconListProperties& props, const base::FontSpec& hostFont,
                            base::PropertyBag& bag);

} // namespace controls
