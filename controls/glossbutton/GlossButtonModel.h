// The gloss button's state and properties without its window: property
// defaults and their storage, the setters with their change notifications,
// the colour schemes, and what each input does to the look and the events.
// The window (GlossButton) paints and reports what happens through Sink.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/PropertyBag.h"
#include "controls/glossbutton/GlossColors.h"

namespace controls {

// Visual states handed to the painters.
enum GlossState : std::int32_t {
    kStateNormal = 0,
    kStatePressed = 1,
    kStateFocused = 2,
    kStateHover = 3,
    kStateChecked = 4, // overrides every other state when painting
};

enum class GlossEvent { Click, DblClick, MouseEnter, MouseLeave, MouseMove, MouseUp, MouseDown };

// Arguments of the mouse events: Button 1 left, 2 right, 4 middle; Shift 1
// Shift, 2 Ctrl, 4 Alt; X and Y in pixels of the button's client area.
struct GlossMouse {
    std::int16_t Button = 0;
    std::int16_t Shift = 0;
    float X = 0;
    float Y = 0;
};

namespace gloss_defaults {
inline constexpr gloss::Color kColorButtonHover = 16760976; // 0xFFC090
inline constexpr gloss::Color kColorButtonUp = 15309136;    // 0xE99950
inline constexpr gloss::Color kColorButtonDown = 15309136;  // 0xE99950
inline constexpr gloss::Color kColorBright = 16772528;      // 0xFFEDB0
inline constexpr gloss::Color kHighLiteColor = 65280;       // green
inline constexpr char kMissingCaption[] = "GlossButton";
// The font a newly placed button starts with.
base::FontSpec NewInstanceFont();
} // namespace gloss_defaults

class GlossButtonModel {
  public:
    // What the model needs from its window.
    class Sink {
      public:
        virtual ~Sink() = default;
        // Paints the whole look for a state (already resolved: checked wins).
        virtual void PaintState(std::int32_t state) = 0;
        virtual void BuildWindowShape() = 0;
        virtual void ApplyForeColor() = 0;
        virtual void ApplyFont() = 0;
        // Asks the system for a pointer-leave notification.
        virtual void TrackLeave() = 0;
        virtual void PropertyChanged(std::string_view name) = 0;
        virtual void RaiseEvent(GlossEvent event, const GlossMouse& args) = 0;
    };

    explicit GlossButtonModel(Sink& sink) : m_sink(sink) {}

    // A newly placed button: the defaults, captioned with its instance name.
    void InitProperties(std::string_view instanceName);
    // Stored values, taken as they are (no clamps, no scheme presets); a
    // missing font is the host's.
    void ReadProperties(const base::PropertyBag& bag, const base::FontSpec& hostFont);
    base::PropertyBag WriteProperties(const base::FontSpec& hostFont) const;
    void SetReady() { m_Ready = true; }

    // Repaints in state s (checked when m_Checked); nothing before ready.
    void Redraw(std::int32_t s);

    // Properties.
    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool v);
    const base::FontSpec& Font() const { return m_Font; }
    void SetFont(const base::FontSpec& v);
    const std::string& Caption() const { return m_Caption; }
    void SetCaption(std::string_view v);
    bool IconHighLite() const { return m_IconHighLite; }
    void SetIconHighLite(bool v);
    gloss::Color IconHighLiteColor() const { return m_IconHighLiteColor; }
    void SetIconHighLiteColor(gloss::Color v);
    bool CaptionHighLite() const { return m_CaptionHighLite; }
    void SetCaptionHighLite(bool v);
    gloss::Color CaptionHighLiteColor() const { return m_CaptionHighLiteColor; }
    void SetCaptionHighLiteColor(gloss::Color v);
    gloss::Color ForeColor() const { return m_ForeColor; }
    void SetForeColor(gloss::Color v);
    // The picture itself lives with the window; this notifies and repaints.
    void PictureChanged();
    std::int32_t PictureAlignment() const { return m_PictureAlignment; }
    void SetPictureAlignment(std::int32_t v);
    std::int32_t Style() const { return m_Style; }
    void SetStyle(std::int32_t v);
    bool Checked() const { return m_Checked; }
    void SetChecked(bool v);
    gloss::Color ColorButtonHover() const { return m_ColorButtonHover; }
    void SetColorButtonHover(gloss::Color v);
    gloss::Color ColorButtonUp() const { return m_ColorButtonUp; }
    void SetColorButtonUp(gloss::Color v);
    gloss::Color ColorButtonDown() const { return m_ColorButtonDown; }
    void SetColorButtonDown(gloss::Color v);
    gloss::Color ColorBright() const { return m_ColorBright; }
    void SetColorBright(gloss::Color v);
    std::int32_t BorderBrightness() const { return m_BorderBrightness; }
    void SetBorderBrightness(std::int32_t v);
    bool DisplayHand() const { return m_DisplayHand; }
    void SetDisplayHand(bool v);
    std::int32_t ColorScheme() const { return m_ColorScheme; }
    void SetColorScheme(std::int32_t v);

    bool Hover() const { return m_Hover; }
    bool Focused() const { return m_Focused; }
    bool Ready() const { return m_Ready; }

    // Input, as the window receives it.
    void OnMouseDown(const GlossMouse& m);
    // w and h: the client size; a drag with the left button alone that
    // leaves the button drops the hover look.
    void OnMouseMove(const GlossMouse& m, int w, int h);
    void OnMouseUp(const GlossMouse& m);
    void OnClick();
    void OnDblClick();
    void OnKeyDown(int keyCode, std::int16_t shift);
    void OnKeyUp(int keyCode, std::int16_t shift);
    void OnGotFocus();
    void OnLostFocus();
    // Resize and first show.
    void OnResize();

    // What the message hook sees after the window's own procedure. keys is
    // the mouse message's key flags, (x, y) its signed client position.
    void OnHookMouseMove(std::uintptr_t keys, int x, int y, int w, int h);
    void OnHookMouseLeave();

  private:
    void Notify(std::string_view name) { m_sink.PropertyChanged(name); }
    void Raise(GlossEvent e, const GlossMouse& m = {}) { m_sink.RaiseEvent(e, m); }
    void SetSchemeColor(gloss::Color& field, gloss::Color v, std::string_view name);

    Sink& m_sink;

    bool m_Enabled = false;
    bool m_Checked = false;
    bool m_Hover = false;
    bool m_Focused = false;
    bool m_Ready = false;
    std::int32_t m_Style = 0;
    std::int32_t m_PictureAlignment = 0;
    std::string m_Caption;
    base::FontSpec m_Font;
    gloss::Color m_ForeColor = 0;
    gloss::Color m_ColorButtonUp = 0;
    gloss::Color m_ColorButtonHover = 0;
    gloss::Color m_ColorButtonDown = 0;
    gloss::Color m_ColorBright = 0;
    std::int32_t m_BorderBrightness = 0;
    std::int32_t m_ColorScheme = 0;
    bool m_DisplayHand = false;
    bool m_IconHighLite = false;
    gloss::Color m_IconHighLiteColor = 0;
    bool m_CaptionHighLite = false;
    gloss::Color m_CaptionHighLiteColor = 0;
};

} // namespace controls
