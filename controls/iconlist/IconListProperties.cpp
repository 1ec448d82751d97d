/*
 * Converts the list control's properties to and from a property bag, and gives a new instance its
 * starting values. Loading and saving both take their defaults from a freshly constructed
 * IconListProperties, so the two directions agree as long as the property names and the exceptions
 * match too. The exceptions are the font, whose default is the host's, and the item height, whose
 * default is 0. A loaded height is not final: LoadedItemHeight still has to fit it to the font's
 * line height.
 */
#include "controls/iconlist/IconListProperties.h"

namespace controls {

namespace {
// The bag's font group for the property "Font".
constexpr char kFont[] = "Font";
} // namespace

// A new instance has no bag to read, so the host's font and line height replace the struct's own
// values and all other fields keep their initialisers. The height is narrowed to 16 bits, so
// hostLineHeight must not exceed 32767.
IconListProperties NewInstanceProperties(const base::FontSpec& hostFont, int hostLineHeight) {
    IconListProperties p;
    p.Font = hostFont;
    p.ItemHeight = static_cast<std::int16_t>(hostLineHeight);
    return p;
}

// Values are passed on as the bag returns them, without a range check. A changed initialiser in
// IconListProperties also changes what bags lacking that entry load as.
IconListProperties LoadIconListProperties(const base::PropertyBag& bag,
                                          const base::FontSpec& hostFont) {
    const IconListProperties d; // the missing defaults
    IconListProperties p;
    p.Appearance = bag.ReadInt16("Appearance", d.Appearance);
    p.BorderStyle = bag.ReadInt16("BorderStyle", d.BorderStyle);
    p.Enabled = bag.ReadBool("Enabled", d.Enabled);
    p.ScrollBarWidth = bag.ReadInt16("ScrollBarWidth", d.ScrollBarWidth);
    // The default is the font passed to this call, so a bag without a font takes on the present
    // host's.
    p.Font = bag.ReadFont(kFont, hostFont);
    p.FontNormal = bag.ReadColor("FontNormal", d.FontNormal);
    p.FontSelected = bag.ReadColor("FontSelected", d.FontSelected);
    p.BackNormal = bag.ReadColor("BackNormal", d.BackNormal);
    p.BackSelected = bag.ReadColor("BackSelected", d.BackSelected);
    p.BackSelectedG1 = bag.ReadColor("BackSelectedG1", d.BackSelectedG1);
    p.BackSelectedG2 = bag.ReadColor("BackSelectedG2", d.BackSelectedG2);
    p.BoxBorder = bag.ReadColor("BoxBorder", d.BoxBorder);
    p.BoxOffset = bag.ReadInt16("BoxOffset", d.BoxOffset);
    p.BoxRadius = bag.ReadInt16("BoxRadius", d.BoxRadius);
    p.Alignment = bag.ReadInt("Alignment", d.Alignment);
    p.Focus = bag.ReadBool("Focus", d.Focus);
    p.HoverSelection = bag.ReadBool("HoverSelection", d.HoverSelection);
    p.WordWrap = bag.ReadBool("WordWrap", d.WordWrap);
    p.ItemOffset = bag.ReadInt16("ItemOffset", d.ItemOffset);
    p.ItemHeightAuto = bag.ReadBool("ItemHeightAuto", d.ItemHeightAuto);
    p.ItemTextLeft = bag.ReadInt16("ItemTextLeft", d.ItemTextLeft);
    p.OrderType = bag.ReadInt("OrderType", d.OrderType);
    p.SelectMode = bag.ReadInt("SelectMode", d.SelectMode);
    p.SelectModeStyle = bag.ReadInt("SelectModeStyle", d.SelectModeStyle);
    p.SelectionPicture = bag.ReadBytes("SelectionPicture");
    p.MousePointer = bag.ReadInt16("MousePointer", d.MousePointer);
    p.MouseIcon = bag.ReadBytes("MouseIcon");
    // 0 rather than d.ItemHeight marks a height that was not stored; LoadedItemHeight then turns
    // it into the line height.
    p.ItemHeight = bag.ReadInt16("ItemHeight", 0);
    return p;
}

// The line height is the lower limit, so a row holds at least one line of text. With a line height
// of 16, a stored 0 or 12 gives 16, while 24 stays 24.
int LoadedItemHeight(int storedItemHeight, int lineHeight) {
    return storedItemHeight >= lineHeight ? storedItemHeight : lineHeight;
}

// Names and defaults must stay paired with LoadIconListProperties; the order of the entries
// differs between the two, as each is looked up by name.
void SaveIconListProperties(const IconListProperties& p, const base::FontSpec& hostFont,
                            base::PropertyBag& bag) {
    const IconListProperties d;
    bag.WriteInt("Appearance", p.Appearance, d.Appearance);
    bag.WriteInt("BorderStyle", p.BorderStyle, d.BorderStyle);
    bag.WriteBool("Enabled", p.Enabled, d.Enabled);
    bag.WriteInt("ScrollBarWidth", p.ScrollBarWidth, d.ScrollBarWidth);
    bag.WriteFont(kFont, p.Font, hostFont);
    bag.WriteColor("FontNormal", p.FontNormal, d.FontNormal);
    bag.WriteColor("FontSelected", p.FontSelected, d.FontSelected);
    bag.WriteColor("BackNormal", p.BackNormal, d.BackNormal);
    bag.WriteColor("BackSelected", p.BackSelected, d.BackSelected);
    bag.WriteColor("BackSelectedG1", p.BackSelectedG1, d.BackSelectedG1);
    bag.WriteColor("BackSelectedG2", p.BackSelectedG2, d.BackSelectedG2);
    bag.WriteColor("BoxBorder", p.BoxBorder, d.BoxBorder);
    bag.WriteInt("BoxOffset", p.BoxOffset, d.BoxOffset);
    bag.WriteInt("BoxRadius", p.BoxRadius, d.BoxRadius);
    bag.WriteInt("Alignment", p.Alignment, d.Alignment);
    bag.WriteBool("Focus", p.Focus, d.Focus);
    bag.WriteBool("HoverSelection", p.HoverSelection, d.HoverSelection);
    bag.WriteBool("WordWrap", p.WordWrap, d.WordWrap);
    // Uses the same 0 as the read, not the struct's initialiser.
    bag.WriteInt("ItemHeight", p.ItemHeight, 0);
    bag.WriteBool("ItemHeightAuto", p.ItemHeightAuto, d.ItemHeightAuto);
    bag.WriteInt("ItemOffset", p.ItemOffset, d.ItemOffset);
    bag.WriteInt("ItemTextLeft", p.ItemTextLeft, d.ItemTextLeft);
    bag.WriteInt("OrderType", p.OrderType, d.OrderType);
    bag.WriteBytes("SelectionPicture", p.SelectionPicture);
    bag.WriteInt("SelectMode", p.SelectMode, d.SelectMode);
    bag.WriteInt("SelectModeStyle", p.SelectModeStyle, d.SelectModeStyle);
    bag.WriteInt("MousePointer", p.MousePointer, d.MousePointer);
    bag.WriteBytes("MouseIcon", p.MouseIcon);
}

} // namespace controls
