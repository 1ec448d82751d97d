// The names by which other processes reach a running Stashwick: the second
// start, `Stashwick.exe /exit`, and through it the installer and uninstaller.
#pragma once

namespace app {

// Named per session: one Stashwick per desktop user. It exists exactly while
// the program runs.
inline constexpr char kInstanceMutex[] = "Local\\Stashwick.SingleInstance";

// Posted to the main window by `Stashwick.exe /exit`: end as at the end of a
// Windows session.
inline constexpr char kExitMessage[] = "Stashwick.ExitRequest";

} // namespace app
