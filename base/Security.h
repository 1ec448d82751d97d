// Who the program runs as, and owners for the memory the security functions
// hand out (LocalAlloc'd descriptors and SID texts).
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "base/Handles.h"

namespace base {

inline void CloseLocal(HLOCAL h) {
    LocalFree(h);
}
// Memory the system allocated with LocalAlloc for the caller.
using LocalMemory = UniqueHandle<HandleTraits<HLOCAL, CloseLocal>>;

// The text form (S-1-5-...) of a SID; empty when it cannot be converted.
std::string SidText(PSID sid);

// The SID of the user the process runs as; nullopt when the token cannot be
// read.
std::optional<std::string> CurrentUserSid();

// A self-relative security descriptor made from its SDDL text, or an empty
// owner when the text is not valid.
LocalMemory SecurityDescriptorFromSddl(const std::string& sddl);

} // namespace base
