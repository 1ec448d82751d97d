// Helpers for the gloss button's tests: a host window, the button's image
// read back through WM_PRINTCLIENT, and what a caption changed in it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "controls/glossbutton/GlossButton.h"
#include "wine/support/Picture.h"
#include "wine/support/TestWindow.h"
#include "wine/support/WineTestSupport.h"

namespace gloss_test {

// A top-level test window of w x h client pixels whose class brush is the
// solid background the button's styles 0 and 1 take over.
class HostWindow : public testing_support::TestWindow {
  public:
    explicit HostWindow(COLORREF background, int w = 320, int h = 200, bool visible = false)
        : TestWindow({.title = "gloss host",
                      .style = static_cast<DWORD>(WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN |
                                                  (visible ? WS_VISIBLE : 0)),
                      .x = 100,
                      .y = 100,
                      .width = w,
                      .height = h,
                      .clientSize = true,
                      .background = background,
                      .classBrush = true}) {}
};

// The button's pictures, read back through WM_PRINTCLIENT.
using Pixels = testing_support::Picture;
using testing_support::SaveBmp;

// What a black caption changed in a picture: the pixels that differ from the
// same picture without it, and how many of them got lighter. Which font the
// machine has, and how it smooths it, decide the caption's shape but not that
// it only darkens what is under it, so tests compare these instead of
// counting pure-black pixels.
struct CaptionInk {
    int changed = 0;
    int lighter = 0;
};
CaptionInk InkBetween(const Pixels& without, const Pixels& with);

// The button's client area as WM_PRINTCLIENT paints it.
inline Pixels Capture(HWND window) {
    return testing_support::PrintClient(window);
}

std::string Hex(COLORREF c);

using testing_support::NothingWaiting;

// Records what a host hears.
class EventLog : public controls::GlossButtonEvents {
  public:
    std::vector<std::string> events;
    void Click(controls::GlossButton&) override { events.push_back("Click"); }
    void DblClick(controls::GlossButton&) override { events.push_back("DblClick"); }
    void MouseEnter(controls::GlossButton&) override { events.push_back("MouseEnter"); }
    void MouseLeave(controls::GlossButton&) override { events.push_back("MouseLeave"); }
    void MouseMove(controls::GlossButton&, std::int16_t button, std::int16_t, float x,
                   float y) override {
        lastMove = {button, static_cast<int>(x), static_cast<int>(y)};
    }
    void MouseUp(controls::GlossButton&, std::int16_t button, std::int16_t, float x,
                 float y) override {
        events.push_back("MouseUp " + std::to_string(button) + " " +
                         std::to_string(static_cast<int>(x)) + "," +
                         std::to_string(static_cast<int>(y)));
    }
    void MouseDown(controls::GlossButton&, std::int16_t button, std::int16_t, float x,
                   float y) override {
        events.push_back("MouseDown " + std::to_string(button) + " " +
                         std::to_string(static_cast<int>(x)) + "," +
                         std::to_string(static_cast<int>(y)));
    }
    void PropertyChanged(controls::GlossButton&, std::string_view name) override {
        changed.emplace_back(name);
    }
    std::vector<std::string> changed;
    struct Move {
        int button = -1, x = 0, y = 0;
    } lastMove;
};

} // namespace gloss_test
