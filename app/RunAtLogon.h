// Starting the program at logon: a value named after the program's file
// under the current user's Run key, holding the program's path.
#pragma once

#include <string>

namespace app {

inline constexpr char kRunKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";

// The program's file name without its extension ("Stashwick").
std::string RunValueName();
// The command the Run value holds: the program's full path, in quotes so a
// folder name with blanks cannot make the shell start another program.
std::string RunValueData();

bool AddRunAtLogon();
bool RemoveRunAtLogon();

} // namespace app
