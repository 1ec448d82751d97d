// One of the program's own writes to the clipboard, as it left it: the
// sequence number read right after its CloseClipboard (closing moves the
// number on, under Wine by more than one) and the owner it left there. A
// later change is that write only when both still hold.
#pragma once

#include <windows.h>

namespace clips {

struct OwnWrite {
    DWORD sequence = 0;
    HWND owner = nullptr;
    // The clipboard as it stands now: read right after the close.
    static OwnWrite Now() { return {GetClipboardSequenceNumber(), GetClipboardOwner()}; }
};

} // namespace clips
