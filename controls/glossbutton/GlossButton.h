// GlossButton: an owner-drawn push button that can also stay pressed
// (Checked). It paints one of eight looks, changes look while hovered,
// pressed, focused or checked, shows a caption with a mnemonic and an
// optional picture, and raises its events to the host through
// GlossButtonEvents.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "base/Accessible.h"
#include "base/Handles.h"
#include "base/PropertyBag.h"
#include "base/Window.h"
#include "controls/glossbutton/GlossButtonModel.h"
#include "controls/glossbutton/MessageHook.h"

namespace controls {

class GlossButton;

// What a host hears from its buttons. Every event has a do-nothing default,
// so a host overrides only what it uses.
class GlossButtonEvents {
  public:
    virtual ~GlossButtonEvents() = default;
    virtual void Click(GlossButton&) {}
    virtual void DblClick(GlossButton&) {}
    virtual void MouseEnter(GlossButton&) {}
    virtual void MouseLeave(GlossButton&) {}
    virtual void MouseMove(GlossButton&, std::int16_t /*Button*/, std::int16_t /*Shift*/,
                           float /*X*/, float /*Y*/) {}
    virtual void MouseUp(GlossButton&, std::int16_t /*Button*/, std::int16_t /*Shift*/, float /*X*/,
                         float /*Y*/) {}
    virtual void MouseDown(GlossButton&, std::int16_t /*Button*/, std::int16_t /*Shift*/,
                           float /*X*/, float /*Y*/) {}
    // A property changed under its own name; a host that keeps the button's
    // stored properties saves them again (GlossButton::SaveProperties).
    virtual void PropertyChanged(GlossButton&, std::string_view /*name*/) {}
};

// The button's picture: a bitmap or an icon, owned by the button.
class ButtonPicture {
  public:
    ButtonPicture() = default;
    static ButtonPicture FromBitmap(base::Bitmap bitmap);
    static ButtonPicture FromIcon(base::Icon icon);
    bool empty() const { return !m_bitmap && !m_icon; }
    HBITMAP bitmap() const { return m_bitmap.get(); }
    HICON icon() const { return m_icon.get(); }
    // Pixel size; 0 × 0 when empty.
    SIZE Size() const;

  private:
    base::Bitmap m_bitmap;
    base::Icon m_icon;
};

class GlossButton : public base::Window, private GlossButtonModel::Sink, private MessageHookOwner {
  public:
    static constexpr char kClassName[] = "StashwickGlossButton";

    GlossButton() = default;
    ~GlossButton() override;

    // Creates the button as a child of host at rect (pixels, host client
    // coordinates) with control id `id`, from its stored properties. Events go
    // to `events`; without one, a click reaches the host as WM_COMMAND with
    // BN_CLICKED, as a system button's does.
    bool Create(HWND host, const RECT& rect, int id, const base::PropertyBag& stored,
                GlossButtonEvents* events = nullptr, bool visible = true);
    // A newly placed button: the defaults, captioned with its instance name.
    bool CreateNew(HWND host, const RECT& rect, int id, std::string_view instanceName,
                   GlossButtonEvents* events = nullptr, bool visible = true);
    // The stored form of the current properties, the picture included.
    base::PropertyBag SaveProperties() const;
    int Id() const;

    // Properties.
    bool Enabled() const { return m_model.Enabled(); }
    void SetEnabled(bool v) { m_model.SetEnabled(v); }
    const base::FontSpec& Font() const { return m_model.Font(); }
    void SetFont(const base::FontSpec& v) { m_model.SetFont(v); }
    const std::string& Caption() const { return m_model.Caption(); }
    void SetCaption(std::string_view v) { m_model.SetCaption(v); }
    bool IconHighLite() const { return m_model.IconHighLite(); }
    void SetIconHighLite(bool v) { m_model.SetIconHighLite(v); }
    std::uint32_t IconHighLiteColor() const { return m_model.IconHighLiteColor(); }
    void SetIconHighLiteColor(std::uint32_t v) { m_model.SetIconHighLiteColor(v); }
    bool CaptionHighLite() const { return m_model.CaptionHighLite(); }
    void SetCaptionHighLite(bool v) { m_model.SetCaptionHighLite(v); }
    std::uint32_t CaptionHighLiteColor() const { return m_model.CaptionHighLiteColor(); }
    void SetCaptionHighLiteColor(std::uint32_t v) { m_model.SetCaptionHighLiteColor(v); }
    std::uint32_t ForeColor() const { return m_model.ForeColor(); }
    void SetForeColor(std::uint32_t v) { m_model.SetForeColor(v); }
    const ButtonPicture& Picture() const { return m_Picture; }
    void SetPicture(ButtonPicture picture);
    std::int32_t PictureAlignment() const { return m_model.PictureAlignment(); }
    void SetPictureAlignment(std::int32_t v) { m_model.SetPictureAlignment(v); }
    std::int32_t Style() const { return m_model.Style(); }
    void SetStyle(std::int32_t v) { m_model.SetStyle(v); }
    bool Checked() const { return m_model.Checked(); }
    void SetChecked(bool v) { m_model.SetChecked(v); }
    std::uint32_t ColorButtonHover() const { return m_model.ColorButtonHover(); }
    void SetColorButtonHover(std::uint32_t v) { m_model.SetColorButtonHover(v); }
    std::uint32_t ColorButtonUp() const { return m_model.ColorButtonUp(); }
    void SetColorButtonUp(std::uint32_t v) { m_model.SetColorButtonUp(v); }
    std::uint32_t ColorButtonDown() const { return m_model.ColorButtonDown(); }
    void SetColorButtonDown(std::uint32_t v) { m_model.SetColorButtonDown(v); }
    std::uint32_t ColorBright() const { return m_model.ColorBright(); }
    void SetColorBright(std::uint32_t v) { m_model.SetColorBright(v); }
    std::int32_t BorderBrightness() const { return m_model.BorderBrightness(); }
    void SetBorderBrightness(std::int32_t v) { m_model.SetBorderBrightness(v); }
    bool DisplayHand() const { return m_model.DisplayHand(); }
    void SetDisplayHand(bool v) { m_model.SetDisplayHand(v); }
    std::int32_t ColorScheme() const { return m_model.ColorScheme(); }
    void SetColorScheme(std::int32_t v) { m_model.SetColorScheme(v); }

    // Methods.
    // Paints caption and picture for a state over the current image and
    // shows the image.
    void DrawIconWCaption(std::int32_t vState);
    std::uint32_t BlendColors(std::uint32_t Color1, std::uint32_t Color2,
                              std::int32_t Percentage) const;
    void GetRGB(std::int32_t& r, std::int32_t& g, std::int32_t& b, std::uint32_t Color) const;

    // Repaints everything for a state (checked wins; nothing before the
    // properties are loaded).
    void Redraw(std::int32_t state) { m_model.Redraw(state); }
    // Sets the window's shape and the inner outline for the current style.
    void BuildWindowShape() override;

    // State the look follows.
    bool Hover() const { return m_model.Hover(); }
    bool Focused() const { return m_model.Focused(); }
    int Radius() const { return m_Radius; }
    HRGN InnerRegion() const { return m_InnerRegion.get(); }
    bool CanTrack() const { return m_CanTrack; }
    bool TrackUser32() const { return m_TrackUser32; }
    // The button's own message hooks (its window's paint, mouse-move and
    // mouse-leave messages).
    MessageHook& Hooks() { return m_hooks; }

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

  private:
    template <typename Init>
    bool CreateWith(HWND host, const RECT& rect, int id, GlossButtonEvents* events, bool visible,
                    Init init);
    base::FontSpec HostFont() const;
    void MakeImage();
    void ShowImage(HDC target) const;
    void SetUpHoverTracking();
    GlossMouse MouseArgs(WPARAM keys, LPARAM lp) const;
    SIZE ClientSize() const;
    void OnButtonDown(std::int16_t button, WPARAM wp, LPARAM lp);
    void OnButtonUp(std::int16_t button, WPARAM wp, LPARAM lp);

    // GlossButtonModel::Sink
    void PaintState(std::int32_t state) override;
    void ApplyForeColor() override;
    void ApplyFont() override;
    void TrackLeave() override;
    void PropertyChanged(std::string_view name) override;
    void RaiseEvent(GlossEvent event, const GlossMouse& args) override;
    // BuildWindowShape is public and also the sink's.

    // MessageHookOwner
    void HookMessage(bool before, bool& handled, LRESULT& result, HWND hwnd, UINT msg, WPARAM wp,
                     LPARAM lp, LONG_PTR& user) override;

    GlossButtonModel m_model{*this};
    GlossButtonEvents* m_events = nullptr;
    MessageHook m_hooks{"GlossButton", this};
    base::FontSpec m_hostFont;

    ButtonPicture m_Picture;
    int m_Radius = 0;
    base::Region m_InnerRegion;
    bool m_CanTrack = false;
    bool m_TrackUser32 = false;
    HCURSOR m_cursor = nullptr;

    // The persistent image the button paints into and shows from. The DC is
    // declared last so that it goes first, before the objects selected in it.
    base::Font m_font;
    base::Bitmap m_image;
    base::MemoryDC m_imageDC;
    SIZE m_imageSize{};

    // Buttons pressed on the button, for telling a click from a release
    // elsewhere.
    bool m_leftPressed = false;
    int m_buttonsDown = 0;
    bool m_destroying = false;
    base::AccessibleHolder<base::PushButtonAccessible> m_accessible;
};

} // namespace controls
