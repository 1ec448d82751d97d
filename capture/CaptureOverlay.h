// The capture overlay: borderless windows over the whole desktop showing a
// copy of it frozen when they open. The rectangle the user drags, on any
// monitor or across several, is put on the clipboard as a bitmap; the main
// window's clipboard monitor records it from there like any other copied
// picture.
//
// The overlay's own window covers the primary monitor and a pane of it
// covers each other monitor: a window the size of several monitors would be
// taken for a full-screen window of one of them by a window manager (under
// Wine), and cut down to that one. Points are screen points everywhere,
// whichever window the mouse is over.
//
// The overlay is modeless. OpenCaptureOverlay returns as soon as it is
// shown; it lives on the caller's message loop and destroys itself when a
// mouse button is released (after copying) or Esc is pressed. Callers
// therefore must not wait for it, and the clipboard change reaches the
// monitor through that same loop.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <vector>

#include "base/Handles.h"
#include "base/Settings.h"
#include "base/Window.h"
#include "capture/Geometry.h"
#include "capture/Magnifier.h"

namespace capture {

// Freezes the desktop (every monitor) and opens the overlay with the
// magnifier beside it. With `showMainAfter`, `mainWindow` is shown again as
// the overlay closes, whichever way; otherwise the main window is left as
// it is. While an overlay is open a second call brings that one to the
// front instead of freezing a picture of it, and the newer `showMainAfter`
// holds for it. Returns the overlay's window, or null when it could not be
// opened (the main window is then shown as on closing). The settings'
// WySound plays the capture's sound; the main window keeps them.
HWND OpenCaptureOverlay(HWND mainWindow, const base::Settings& settings, bool showMainAfter);

// True while an overlay is open that will show the main window as it
// closes: a capture the hotkey or the capture button started.
bool OpenOverlayShowsMainAfter();

class CaptureOverlay : public base::Window {
  public:
    static constexpr char kClassName[] = "StashwickCapture";
    static constexpr char kPaneClassName[] = "StashwickCapturePane";

    // The open overlay of this thread, or null.
    static CaptureOverlay* FindOpen();
    Magnifier& MagnifierWindow() { return m_magnify; }
    // Until it starts closing, when it shows the main window.
    bool ShowsMainAfter() const { return m_showMainAfter; }

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void OnFinalMessage() override;

  private:
    friend HWND OpenCaptureOverlay(HWND mainWindow, const base::Settings& settings,
                                   bool showMainAfter);
    class Pane;
    CaptureOverlay(HWND mainWindow, const base::Settings& settings, bool showMainAfter);
    ~CaptureOverlay() override;

    // Copies the desktop and shows the windows over it.
    bool OnLoad();
    // What the overlay and its panes do alike; nullopt for other messages.
    std::optional<LRESULT> HandleSharedMessage(HWND from, UINT msg, WPARAM wp, LPARAM lp);
    // The overlay's window and its panes'.
    std::vector<HWND> Windows() const;
    void OnUnload();
    // Shows the main window once, if the capture's request asked for it.
    void ShowMainIfAsked();
    void OnLButtonDown(HWND from, PixelPoint pt);
    void OnMouseMove(WPARAM buttons, PixelPoint pt);
    void OnButtonUp(PixelPoint pt);
    void OnKeyDown(WPARAM key, LPARAM lp);
    void CompleteCapture(PixelPoint release);
    void Paint(HWND hwnd);
    // The dotted outline from `a` to `b` (screen points), both corners
    // included, inverting what is beneath, so drawing it twice takes it
    // away. `dc` maps screen points to its window.
    static void DrawOutline(HDC dc, PixelPoint a, PixelPoint b);
    // The outline on every window it crosses.
    void DrawOutlineOnAll(PixelPoint a, PixelPoint b);

    HWND m_mainWindow;
    const base::Settings& m_settings;
    bool m_showMainAfter;
    // Top left of the desktop (the virtual screen) in screen coordinates,
    // negative when a monitor lies left of or above the primary one; the
    // frozen picture starts there.
    POINT m_origin{};
    SIZE m_size{};
    std::vector<std::unique_ptr<Pane>> m_panes;
    // The frozen screen, declared before its DC so the DC goes first.
    base::Bitmap m_frozen;
    base::MemoryDC m_frozenDC;
    base::Cursor m_cursor;
    PixelPoint m_start{}; // where the left button went down, on the screen
    PixelPoint m_last{};  // the corner of the outline, on the screen
    bool m_outlineShown = false;
    bool m_finished = false;
    // A capture is completing: the window may end meanwhile (its clipboard
    // write lets messages run), but the object stays until it returns.
    bool m_completing = false;
    Magnifier m_magnify;
};

} // namespace capture
