// Rules for handing a single clip to another program: temporary file names,
// the export dialog's filter, web addresses and the Open With command line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/FixedPaths.h"
#include "clips/ClipRules.h"

namespace storage {

// `folder` + "\TEMP" + position + extension ("C:\Hoardel\TEMP3.TXT"); all
// of them go at program end.
std::string TempFilePath(std::string_view folder, int position, clips::ClipKind kind);

// True for a name (no folder) that TempFilePath gives, or the side file a
// write of one leaves when it is cut short: "TEMP" + a clip position +
// ".BMP", ".TXT" or ".RTF" (+ ".saving"), letters in any case as the file
// system compares them. A user's "Templates.txt" or "TEMP 1.TXT" is not.
bool IsTempFileName(std::string_view name);

// The save dialog's one filter entry for the kind, '|'-separated.
std::string_view ExportFilter(clips::ClipKind kind);

// No blank, and beginning with "http://", "<http:/" or "www.".
bool IsWebAddress(std::string_view text);

// What the shell is given for a web address: without the angle brackets,
// and with "http://" before a bare "www." name, so that the shell never
// takes it for a program or file in the current folder. nullopt for a text
// that is no web address.
std::optional<std::string> WebTarget(std::string_view text);

// The Open With dialog's command line: rundll32 and shell32 named by their
// full paths in the system folder, the target as the rest of the line.
std::string OpenWithCommandLine(std::string_view systemDir, std::string_view target);

} // namespace storage
