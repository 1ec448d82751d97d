// The places on disk the program always uses, whichever list is open. Users,
// their scripts and earlier versions know these names, so they are spelled
// here once and nowhere else.
#pragma once

namespace base {

// The start-up list's folder, made at start when it is missing.
inline constexpr char kClipsFolder[] = "C:\\Clips";
// The list read at start and saved whenever the window closes; its name is
// the same in the folder a user keeps when the clips folder is another's.
inline constexpr char kStartupListName[] = "my_clips.clp";
inline constexpr char kStartupListPath[] = "C:\\Clips\\my_clips.clp";

// The settings file; the program never creates its folder, so settings are
// kept only once the user has made it.
inline constexpr char kSettingsPath[] = "C:\\Hoardel\\hoardel.ini";
inline constexpr char kSettingsFolder[] = "C:\\Hoardel";
// The settings file's and the main list's names, the same in the folder a
// user keeps when the shared folders are another's.
inline constexpr char kSettingsName[] = "hoardel.ini";
inline constexpr char kMainListName[] = "Hoardel.hdl";
// The main list; no list may be saved under this name with Save As.
inline constexpr char kMainListPath[] = "C:\\Hoardel\\Hoardel.hdl";
// Where the clips opened in other programs are written, and the start of
// their names ("TEMP" + position + extension); all of them go at program end.
inline constexpr char kTempFolder[] = "C:\\Hoardel";
inline constexpr char kTempStem[] = "TEMP";

} // namespace base
