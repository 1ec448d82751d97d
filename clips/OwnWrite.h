// One of the program's own writes to the clipboard, as it left it: the
// sequence number read right after its CloseClipboard (closing moves the
// number on, under Wine by more than one) and the owner it left there. A
// later change is that write only when both still hold.
#pragma once

#include <windows.h>

#include <optional>

namespace clips {

struct OwnWrite {
    DWORD sequence = 0;
    HWND owner = nullptr;
    // Read right after the close of a write that left `expectedOwner` as
    // the clipboard's owner (our window, or the copying program when the
    // write went beside its offer). Another program may copy the moment
    // the clipboard is closed: when the owner is no longer the expected
    // one, the number may be its copy's, which must not pass for ours, so
    // nothing is noted. (The number is read first: a copy between the two
    // reads changes the owner.)
    static std::optional<OwnWrite> After(HWND expectedOwner) {
        const DWORD sequence = GetClipboardSequenceNumber();
        if (GetClipboardOwner() != expectedOwner)
            return std::nullopt;
        return OwnWrite{sequence, expectedOwner};
    }
};

} // namespace clips
