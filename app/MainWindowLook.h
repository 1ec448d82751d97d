// The main window's stored look: the properties its clip list and its five
// gloss buttons load when the window is made, in the text format the
// controls store their properties in.
#pragma once

#include "base/PropertyBag.h"

namespace app {

// The five gloss buttons: the recording switch pair "off" and "on", the
// preview-pane pair and the set-hotkey button. All are Style 0 with custom
// colours; the three without a stored caption show "GlossButton".

#define STASHWICK_MAIN_BUTTON_COMMON                                                               \
    "Font.Font.Name = MS Sans Serif\n"                                                             \
    "Font.Font.Size = 8.25\n"                                                                      \
    "Checked = False\n"                                                                            \
    "ColorButtonHover = 16760976\n"                                                                \
    "ColorButtonUp = 15309136\n"                                                                   \
    "ColorButtonDown = 15309136\n"                                                                 \
    "BorderBrightness = 0\n"                                                                       \
    "ColorBright = 16772528\n"                                                                     \
    "DisplayHand = False\n"                                                                        \
    "ColorScheme = 0\n"

inline constexpr char kRecordingOffButtonLook[] = "Caption = off\n" STASHWICK_MAIN_BUTTON_COMMON;
inline constexpr char kRecordingOnButtonLook[] = "Caption = on\n" STASHWICK_MAIN_BUTTON_COMMON;
inline constexpr char kPaneButton0Look[] = STASHWICK_MAIN_BUTTON_COMMON;
inline constexpr char kPaneButton1Look[] = STASHWICK_MAIN_BUTTON_COMMON;
inline constexpr char kSetHotkeyButtonLook[] = STASHWICK_MAIN_BUTTON_COMMON;

#undef STASHWICK_MAIN_BUTTON_COMMON

// What the main window stores for its clip list: an 18-pixel scroll bar,
// navy text, 36-pixel rows with the icon inset by 2 pixels and the text 27
// pixels from the left, selection by hovering, and a vertical gradient from
// the highlight colour to light blue for the selected clip.
inline constexpr char kClipListLook[] = "ScrollBarWidth = 18\n"
                                        "Font.Font.Name = MS Sans Serif\n"
                                        "Font.Font.Size = 8.25\n"
                                        "FontNormal = &H00800000\n"
                                        "BackSelectedG2 = &H00FFC0C0\n"
                                        "HoverSelection = True\n"
                                        "ItemHeight = 36\n"
                                        "ItemHeightAuto = False\n"
                                        "ItemOffset = 2\n"
                                        "ItemTextLeft = 25\n"
                                        "SelectModeStyle = 2\n";

inline base::PropertyBag ClipListLook() {
    return base::PropertyBag::Parse(kClipListLook);
}

} // namespace app
