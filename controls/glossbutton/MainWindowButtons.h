// Stored properties of the main window's five gloss buttons: the recording
// switch pair m_recordingSwitch(0) "off" and m_recordingSwitch(1) "on", the preview-pane
// pair m_paneButtons(0) and m_paneButtons(1), and m_setHotkeyButton. All are Style 0 with
// custom colours; the three without a stored caption show "GlossButton".
#pragma once

namespace controls {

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

inline constexpr char kCmdUnHook0Properties[] = "Caption = off\n" STASHWICK_MAIN_BUTTON_COMMON;
inline constexpr char kCmdUnHook1Properties[] = "Caption = on\n" STASHWICK_MAIN_BUTTON_COMMON;
inline constexpr char kCmdPane0Properties[] = STASHWICK_MAIN_BUTTON_COMMON;
inline constexpr char kCmdPane1Properties[] = STASHWICK_MAIN_BUTTON_COMMON;
inline constexpr char kCmdSetHotKeyProperties[] = STASHWICK_MAIN_BUTTON_COMMON;

#undef STASHWICK_MAIN_BUTTON_COMMON

} // namespace controls
