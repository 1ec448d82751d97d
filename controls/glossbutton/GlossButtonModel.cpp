/*
 * Keeps the button's properties together with its hover, focus and checked state, and decides from
 * them which look is to be painted. Mouse, keyboard, focus and resize handlers change that state
 * and pick a look, and Redraw passes the choice to the sink, which does the painting and the
 * window work. Property setters store the value first and then announce it, repaint, or both. The
 * model touches no window itself, so an order of calls matters wherever the sink must prepare
 * something, such as a font or a shape, before the next paint.
 */
#include "controls/glossbutton/GlossButtonModel.h"

namespace controls {

using gloss::Color;
namespace d = gloss_defaults;

base::FontSpec gloss_defaults::NewInstanceFont() {
    base::FontSpec f;
    f.name = "Tahoma";
    f.size = 9;
    return f;
}

namespace {
// The bag's font group for the property "Font", as the list control's.
constexpr char kFontGroup[] = "Font";
} // namespace

// Assigns the fields directly instead of through the setters, so nothing is announced or painted
// while the defaults go in. The font here is a fixed one, whereas ReadProperties falls back to the
// host's.
void GlossButtonModel::InitProperties(std::string_view instanceName) {
    m_Enabled = true;
    m_Font = d::NewInstanceFont();
    m_Caption = std::string(instanceName);
    m_IconHighLite = false;
    m_IconHighLiteColor = d::kHighLiteColor;
    m_CaptionHighLite = false;
    m_CaptionHighLiteColor = d::kHighLiteColor;
    m_ForeColor = 0;
    m_PictureAlignment = 0;
    m_Style = 0;
    m_Checked = false;
    m_ColorButtonHover = d::kColorButtonHover;
    m_ColorButtonUp = d::kColorButtonUp;
    m_ColorButtonDown = d::kColorButtonDown;
    m_ColorBright = d::kColorBright;
    m_BorderBrightness = 0;
    m_DisplayHand = false;
    m_ColorScheme = 0;
}

void GlossButtonModel::ReadProperties(const base::PropertyBag& bag,
                                      const base::FontSpec& hostFont) {
    m_Enabled = bag.ReadBool("Enabled", true);
    m_Font = bag.ReadFont(kFontGroup, hostFont);
    m_Caption = bag.ReadString("Caption", d::kMissingCaption);
    m_CaptionHighLite = bag.ReadBool("CaptionHighLite", false);
    m_CaptionHighLiteColor = bag.ReadColor("CaptionHighLiteColor", d::kHighLiteColor);
    m_IconHighLite = bag.ReadBool("IconHighLite", false);
    m_IconHighLiteColor = bag.ReadColor("IconHighLiteColor", d::kHighLiteColor);
    m_ForeColor = bag.ReadColor("ForeColor", 0);
    m_PictureAlignment = bag.ReadInt("PictureAlignment", 0);
    m_Style = bag.ReadInt("Style", 0);
    // The fallback is the current value, so a bag without this entry leaves the checked state as
    // it was.
    m_Checked = bag.ReadBool("Checked", m_Checked);
    m_ColorButtonHover = bag.ReadColor("ColorButtonHover", d::kColorButtonHover);
    m_ColorButtonUp = bag.ReadColor("ColorButtonUp", d::kColorButtonUp);
    m_ColorButtonDown = bag.ReadColor("ColorButtonDown", d::kColorButtonDown);
    m_ColorBright = bag.ReadColor("ColorBright", d::kColorBright);
    m_BorderBrightness = bag.ReadInt("BorderBrightness", 0);
    m_DisplayHand = bag.ReadBool("DisplayHand", false);
    m_ColorScheme = bag.ReadInt("ColorScheme", 0);
}

// The defaults given for the first group, up to Style, must match those in ReadProperties, and
// hostFont must be the same font on both sides. A value equal to its default is left out of the
// bag, so a differing default on reading would bring back another value.
base::PropertyBag GlossButtonModel::WriteProperties(const base::FontSpec& hostFont) const {
    base::PropertyBag bag;
    bag.WriteBool("Enabled", m_Enabled, true);
    bag.WriteFont(kFontGroup, m_Font, hostFont);
    bag.WriteString("Caption", m_Caption, d::kMissingCaption);
    bag.WriteBool("IconHighLite", m_IconHighLite, false);
    bag.WriteColor("IconHighLiteColor", m_IconHighLiteColor, d::kHighLiteColor);
    bag.WriteBool("CaptionHighLite", m_CaptionHighLite, false);
    bag.WriteColor("CaptionHighLiteColor", m_CaptionHighLiteColor, d::kHighLiteColor);
    bag.WriteColor("ForeColor", m_ForeColor, 0);
    bag.WriteInt("PictureAlignment", m_PictureAlignment, 0);
    bag.WriteInt("Style", m_Style, 0);
    // These are stored whatever their value; the bag leaves out a value equal
    // to the default it is given, so each gets a default it cannot equal.
    bag.WriteBool("Checked", m_Checked, !m_Checked);
    bag.WriteColor("ColorButtonHover", m_ColorButtonHover, ~m_ColorButtonHover);
    bag.WriteColor("ColorButtonUp", m_ColorButtonUp, ~m_ColorButtonUp);
    bag.WriteColor("ColorButtonDown", m_ColorButtonDown, ~m_ColorButtonDown);
    // Flipping all bits can never give the same number back: 0 is paired with -1, and 100 with
    // -101.
    bag.WriteInt("BorderBrightness", m_BorderBrightness, ~m_BorderBrightness);
    bag.WriteColor("ColorBright", m_ColorBright, ~m_ColorBright);
    bag.WriteBool("DisplayHand", m_DisplayHand, !m_DisplayHand);
    bag.WriteInt("ColorScheme", m_ColorScheme, ~m_ColorScheme);
    return bag;
}

// A checked button gets the checked look whatever state the caller asks for, so callers need not
// test for it to get the right picture. Until m_Ready is set the request is dropped, not queued.
void GlossButtonModel::Redraw(std::int32_t s) {
    if (m_Checked)
        s = kStateChecked;
    if (!m_Ready)
        return;
    m_sink.PaintState(s);
}

void GlossButtonModel::SetEnabled(bool v) {
    m_Enabled = v;
    Notify("Enabled");
    Redraw(kStateNormal);
}

void GlossButtonModel::SetFont(const base::FontSpec& v) {
    m_Font = v;
    // Comes before the repaint, so that the caption is drawn with the new font.
    m_sink.ApplyFont();
    Notify("Font");
    Redraw(kStateNormal);
}

void GlossButtonModel::SetCaption(std::string_view v) {
    m_Caption = std::string(v);
    Notify("Caption");
    Redraw(kStateNormal);
}

// The highlight setters store and announce but ask for no repaint, unlike the setters for caption,
// font and text colour.
void GlossButtonModel::SetIconHighLite(bool v) {
    m_IconHighLite = v;
    Notify("IconHighLite");
}

void GlossButtonModel::SetIconHighLiteColor(Color v) {
    m_IconHighLiteColor = v;
    Notify("IconHighLiteColor");
}

void GlossButtonModel::SetCaptionHighLite(bool v) {
    m_CaptionHighLite = v;
    Notify("CaptionHighLite");
}

void GlossButtonModel::SetCaptionHighLiteColor(Color v) {
    m_CaptionHighLiteColor = v;
    Notify("CaptionHighLiteColor");
}

void GlossButtonModel::SetForeColor(Color v) {
    m_ForeColor = v;
    m_sink.ApplyForeColor();
    Notify("ForeColor");
    Redraw(kStateNormal);
}

// The picture itself is held by GlossButton, so the model only announces the change and repaints.
void GlossButtonModel::PictureChanged() {
    Notify("Picture");
    Redraw(kStateNormal);
}

void GlossButtonModel::SetPictureAlignment(std::int32_t v) {
    if (v == m_PictureAlignment)
        return;
    m_PictureAlignment = v;
    Notify("PictureAlignment");
    Redraw(kStateNormal);
}

void GlossButtonModel::SetStyle(std::int32_t v) {
    if (v == m_Style)
        return;
    m_Style = v;
    Notify("Style");
    // The shape follows the style, so this must come after m_Style is stored and before the
    // repaint that draws inside the new outline.
    m_sink.BuildWindowShape();
    Redraw(kStateNormal);
}

void GlossButtonModel::SetChecked(bool v) {
    m_Checked = v;
    // m_Checked is already updated here, because Redraw reads it: with the old value still true,
    // unchecking would paint the checked look again. Unchecking under the pointer goes back to the
    // hover look.
    Redraw(v ? kStateChecked : m_Hover ? kStateHover : kStateNormal);
    Notify("Checked");
}

// The field is one of the model's own colour members, passed by reference. With scheme 2 active,
// setting one colour stores it, drops the scheme to 0 and announces both properties; with scheme 0
// just the colour is announced.
void GlossButtonModel::SetSchemeColor(Color& field, Color v, std::string_view name) {
    field = v;
    // A colour set by hand turns a preset scheme into custom colours.
    if (m_ColorScheme != 0) {
        m_ColorScheme = 0;
        Notify("ColorScheme");
    }
    Notify(name);
    Redraw(kStateNormal);
}

void GlossButtonModel::SetColorButtonHover(Color v) {
    SetSchemeColor(m_ColorButtonHover, v, "ColorButtonHover");
}
void GlossButtonModel::SetColorButtonUp(Color v) {
    SetSchemeColor(m_ColorButtonUp, v, "ColorButtonUp");
}
void GlossButtonModel::SetColorButtonDown(Color v) {
    SetSchemeColor(m_ColorButtonDown, v, "ColorButtonDown");
}
void GlossButtonModel::SetColorBright(Color v) {
    SetSchemeColor(m_ColorBright, v, "ColorBright");
}

void GlossButtonModel::SetBorderBrightness(std::int32_t v) {
    // Values beyond the range are pulled to its ends, so 150 is stored as 100.
    m_BorderBrightness = gloss::Clamp(v, -100, 100);
    Notify("BorderBrightness");
    Redraw(kStateNormal);
}

void GlossButtonModel::SetDisplayHand(bool v) {
    // The pointer itself is chosen only when the properties are loaded.
    m_DisplayHand = v;
}

void GlossButtonModel::SetColorScheme(std::int32_t v) {
    if (auto colors = gloss::ColorSchemeColors(v)) {
        SetColorButtonUp(colors->ColorButtonUp);
        SetColorButtonHover(colors->ColorButtonHover);
        SetColorButtonDown(colors->ColorButtonDown);
        SetColorBright(colors->ColorBright);
    }
    // Must follow the four colour setters, since each of them resets a non-zero scheme to 0. Going
    // from scheme 1 to a preset 2, the first setter zeroes the scheme and announces it, the other
    // three find 0, and this line then stores 2.
    m_ColorScheme = v;
    Notify("ColorScheme");
    Redraw(kStateNormal);
}

void GlossButtonModel::OnMouseDown(const GlossMouse& m) {
    if (!m_Enabled)
        return;
    m_Focused = true;
    Redraw(kStatePressed);
    Raise(GlossEvent::MouseDown, m);
}

void GlossButtonModel::OnMouseMove(const GlossMouse& m, int w, int h) {
    if (!m_Enabled)
        return;
    Raise(GlossEvent::MouseMove, m);
    // Valid coordinates run from 0 to w - 1 and h - 1: in a button 100 wide, X = 99 is inside and
    // X = 100 is outside.
    const bool outside = m.X < 0 || m.X >= w || m.Y < 0 || m.Y >= h;
    if (m.Button == 1 && outside) {
        // Dragging off the button ends the hover, so a release out there makes OnMouseUp choose
        // the focused look. Dragging back does not restore it while the left button alone is held,
        // as OnHookMouseMove ignores such moves.
        m_Hover = false;
        Redraw(kStateNormal);
    }
}

void GlossButtonModel::OnMouseUp(const GlossMouse& m) {
    if (!m_Enabled)
        return;
    // Hover takes precedence over focus. With neither set, the current image stays.
    if (!m_Checked) {
        if (m_Hover)
            Redraw(kStateHover);
        else if (m_Focused)
            Redraw(kStateFocused);
    }
    Raise(GlossEvent::MouseUp, m);
}

void GlossButtonModel::OnClick() {
    if (m_Enabled)
        Raise(GlossEvent::Click);
}

void GlossButtonModel::OnDblClick() {
    if (!m_Enabled)
        return;
    Redraw(kStatePressed);
    Raise(GlossEvent::DblClick);
}

namespace {
constexpr int kEnterKey = 13;
}

// Enter acts as the left button pressed at 0,0. The enabled test is left to OnMouseDown.
void GlossButtonModel::OnKeyDown(int keyCode, std::int16_t shift) {
    if (keyCode == kEnterKey)
        OnMouseDown({1, shift, 0, 0});
}

void GlossButtonModel::OnKeyUp(int keyCode, std::int16_t shift) {
    if (keyCode != kEnterKey)
        return;
    // Keeps the order of a mouse click, with MouseUp raised before Click.
    OnMouseUp({1, shift, 0, 0});
    OnClick();
}

void GlossButtonModel::OnGotFocus() {
    // Recorded even when the button is disabled, checked or hovered, so that later handlers such
    // as OnHookMouseLeave can fall back to the right look.
    m_Focused = true;
    if (m_Enabled && !m_Checked && !m_Hover)
        Redraw(kStateFocused);
}

void GlossButtonModel::OnLostFocus() {
    m_Focused = false;
    if (m_Enabled && !m_Checked)
        Redraw(kStateNormal);
}

void GlossButtonModel::OnResize() {
    m_sink.BuildWindowShape();
    Redraw(kStateNormal);
}

void GlossButtonModel::OnHookMouseMove(std::uintptr_t keys, int x, int y, int w, int h) {
    // The left button alone held is a drag from elsewhere, not a visit; and a
    // disabled button does not light up under the pointer.
    if (keys == 1 || m_Hover || !m_Enabled)
        return;
    // The first row and column do not count as entering: at a width of 100, x from 1 to 99
    // qualifies.
    if (!(1 <= x && x < w && 1 <= y && y < h))
        return;
    // Set before the event goes out, so further moves return early and MouseEnter is raised once
    // per visit. It stays set until the pointer leaves or is dragged outside.
    m_Hover = true;
    m_sink.TrackLeave();
    Raise(GlossEvent::MouseEnter);
    Redraw(kStateHover);
}

void GlossButtonModel::OnHookMouseLeave() {
    // Cleared without an enabled test, so a button disabled under the pointer does not keep a
    // stale hover that would block the next MouseEnter.
    m_Hover = false;
    Raise(GlossEvent::MouseLeave);
    if (!m_Checked)
        Redraw(m_Focused ? kStateFocused : kStateNormal);
}

} // namespace controls
