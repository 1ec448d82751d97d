// The magnifier's arithmetic: its label texts, the zoom scroll bar's value
// against the enlargement, the screen area it shows and its layout.
#pragma once

#include <optional>
#include <string>

#include "capture/Geometry.h"

namespace capture {

// The zoom scroll bar: the enlargement is 100 / value.
inline constexpr int kZoomMin = 1;
inline constexpr int kZoomMax = 100;
inline constexpr int kZoomStart = 20;
inline constexpr int kZoomLargeStep = 5;

// "X= 100   :Y= 200": x padded to six characters keeps ":Y= " in one column.
std::string CoordinatesLabel(int x, int y);

// The enlargement with two decimals, halves rounded up: 20 gives "5.00",
// 75 gives "1.33", 32 gives "3.13".
std::string ZoomLabel(int value);

// The cross-hair's width: the enlargement shown, rounded to whole pixels, so
// the lines are as wide as one enlarged pixel.
int CrossHairThickness(int value);

// The scroll bar value that F1 to F5 (key codes 112 to 116) set, pressed
// alone or with Control; nullopt for other keys and other modifiers.
inline constexpr int kKeyF1 = 112;
std::optional<int> ZoomValueForKey(int keyCode, bool shift, bool control, bool alt);

// The screen area to enlarge onto a display of the given size. The view's
// centre follows the cursor while the area stays inside `screen`, and
// otherwise keeps its last accepted place, so the view stops at the edges;
// `centre` carries that place from one refresh to the next.
PixelRect ViewSource(PixelPoint cursor, int zoomValue, int displayWidth, int displayHeight,
                     const PixelRect& screen, PixelPoint& centre);

// How close the pointer may come to the magnifier while a selection is
// dragged before the window moves out of its way, in pixels.
inline constexpr int kKeepAwayMargin = 24;

// Where the magnifier's window (`window`, in screen pixels) goes, given the
// pointer and the work area of the monitor the pointer is on: it stays
// where it is while it lies inside that work area, and with `keepAway`
// (while a selection is dragged) more than kKeepAwayMargin from the
// pointer. Otherwise it goes to the first corner of the work area that is
// far enough from the pointer, in the order top right, top left, bottom
// right, bottom left (top right when none is). Returns its top left.
PixelPoint MagnifierPlace(const PixelRect& window, PixelPoint cursor, bool keepAway,
                          const PixelRect& workArea);

// Sizes the layout starts from, in pixels.
struct MagnifyLayoutInput {
    int innerWidth = 0, innerHeight = 0; // the window's client area
    int scrollWidth = 0;                 // the zoom scroll bar
    int label1Height = 0;                // the coordinates label
    int label2Width = 0, label2Height = 0;
    int lineThickness = 0; // the horizontal cross-hair's, at this moment
    int markerWidth = 0, markerHeight = 0;
};

// Where everything goes, in client pixels. The view keeps the marks in a
// coordinate system that spans the whole client area although the view is
// smaller, so they come out a little left of and above the view's centre.
struct MagnifyLayout {
    PixelRect scrollBar;
    PixelRect view;
    int label1Top = 0;
    PixelPoint label2;
    int line1Y = 0, line1Left = 0, line1Right = 0; // horizontal cross-hair
    int line2X = 0, line2Top = 0, line2Bottom = 0; // vertical cross-hair
    PixelRect marker;
};

// nullopt when the view would have no area.
std::optional<MagnifyLayout> LayoutMagnifier(const MagnifyLayoutInput& in);

} // namespace capture
