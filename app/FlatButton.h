// A flat push button for the main window's toolbar: a caption on a flat
// face with a thin border, a hover colour, and a click reported to the
// parent as WM_COMMAND with BN_CLICKED.
#pragma once

#include <windows.h>

#include <string>

#include "base/Accessible.h"
#include "base/Handles.h"
#include "base/PropertyBag.h"
#include "base/Window.h"

namespace app {

class FlatButton : public base::Window {
  public:
    static constexpr char kClassName[] = "StashwickFlatButton";

    // Stored settings (lower-case names, as the toolbar stores them):
    // backcolor, backover, bordercolor, bordercolormedium, autocolor.
    bool Create(HWND parent, int id, const char* caption, const RECT& rect,
                const base::PropertyBag& stored);

    void SetVisible(bool visible) { ShowWindow(Hwnd(), visible ? SW_SHOWNA : SW_HIDE); }
    bool Visible() const { return IsWindowVisible(Hwnd()) != 0; }

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

  private:
    void Paint(HDC dc);
    void SetHover(bool hover);

    COLORREF m_back = 0, m_backOver = 0, m_border = 0, m_borderMedium = 0;
    bool m_hover = false;
    bool m_pressed = false;
    base::Font m_font;
    base::AccessibleHolder<base::PushButtonAccessible> m_accessible;
};

// The toolbar's stored settings: every button but "Turn On", then "Turn On".
base::PropertyBag ToolbarButtonProperties();
base::PropertyBag TurnOnButtonProperties();

} // namespace app
