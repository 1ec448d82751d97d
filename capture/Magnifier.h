// The magnifier: a small always-on-top tool window that shows the screen
// around the mouse enlarged, with a cross-hair on the cursor's pixel, the
// cursor's coordinates and the enlargement. The capture overlay opens it
// beside itself and closes it when the capture ends.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "base/Handles.h"
#include "base/Window.h"
#include "capture/MagnifyMath.h"

namespace capture {

class Magnifier : public base::Window {
  public:
    // Keeps the window on the monitor of `cursor` (screen pixels), inside its
    // work area, and with `keepAway` (while a selection is dragged) out of
    // the pointer's way: it moves to another corner when the pointer comes
    // near it.
    void FollowPointer(POINT cursor, bool keepAway);
    static constexpr char kClassName[] = "StashwickMagnify";
    static constexpr char kCaption[] = "Capture - Esc to Cancel";

    Magnifier() = default;

    // Creates the window in the top right corner of the work area of the
    // pointer's monitor, topmost, shows it
    // without taking the focus from `owner` and starts the 50 ms refresh.
    // Esc pressed in it goes to `owner`, the overlay, which cancels.
    bool Open(HWND owner);
    void Close();

    // Timer1: reads the cursor and enlarges the screen around it.
    void Refresh();
    // VScroll1's value, as the bar or F1 to F5 set it.
    int ZoomValue() const { return m_zoom; }
    void SetZoomValue(int value);

    const std::string& CoordinatesText() const { return m_label1; }
    const std::string& ZoomText() const { return m_label2; }
    int LineThickness() const { return m_thickness; }
    bool MarkerVisible() const { return m_markerVisible; }
    const std::optional<MagnifyLayout>& Layout() const { return m_layout; }
    HWND ScrollBar() const { return m_scroll; }

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

  private:
    void LayOutControls();
    // Sets the value whether or not it changes.
    void ApplyZoom(int value);
    // Runs when the zoom value changes: the label, the cross-hair's width
    // (not while the thumb is dragged) and the focus.
    void ZoomChanged(bool setThickness);
    void OnVScroll(WPARAM wp);
    void OnKeyDown(WPARAM wp, LPARAM lp);
    void OnLButtonDown(POINT pt);
    void OnMouseMove(WPARAM wp, POINT pt);
    void OnLButtonDblClk(POINT pt);
    void Paint(HDC dc);
    bool InView(POINT pt) const;

    HWND m_scroll = nullptr;
    int m_zoom = kZoomStart;
    int m_thickness = 1;
    bool m_markerVisible = true;
    bool m_pressOnBackground = false;
    std::string m_label1;
    std::string m_label2 = "4";
    PixelPoint m_centre{};
    std::optional<MagnifyLayout> m_layout;
    // The enlarged view, kept between refreshes so painting is only a copy.
    // The DC is declared last so it goes first and frees the bitmap.
    base::Bitmap m_viewBitmap;
    base::MemoryDC m_viewDC;
    SIZE m_viewSize{};
};

} // namespace capture
