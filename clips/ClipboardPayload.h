// Everything one write puts on the clipboard, built whole before the
// clipboard is opened: a failure while building (memory, a bitmap GDI cannot
// make) leaves the clipboard as it was, never emptied.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Handles.h"
#include "clips/ClipStore.h"
#include "clips/OwnWrite.h"

namespace clips {

class ClipboardPayload {
  public:
    // Each is false when its block could not be made; the payload should
    // then not be put at all.
    // UTF-8 text as CF_UNICODETEXT, or as CF_TEXT when it is plain ASCII
    // (the same bytes in every code page); the system offers the other text
    // formats from it.
    [[nodiscard]] bool AddText(std::string_view utf8);
    [[nodiscard]] bool AddBytes(UINT format, const void* data, std::size_t size);
    // A block made already; false when it is empty.
    [[nodiscard]] bool AddBlock(UINT format, base::GlobalMemory block);
    // As CF_BITMAP, made now.
    [[nodiscard]] bool AddPicture(const PackedDib& dib);
    // A picture whose alpha is used (base::StraightAlphaDib) as CF_DIBV5
    // and as "PNG", for programs that keep transparency; nothing for any
    // other picture. False when its blocks could not be made. A PNG the
    // system's imaging component cannot write is left out.
    [[nodiscard]] bool AddAlphaPicture(const PackedDib& dib);
    // UTF-8 names as a file drop with wide names; false when there are none.
    [[nodiscard]] bool AddFileDrop(const std::vector<std::string>& names);

    // Opens the clipboard for `owner` (trying again briefly while another
    // program holds it) and, when its sequence number is still `unchanged`
    // (or none is given), empties it and puts everything on it in one
    // session; `owner` then owns the clipboard until another program copies
    // (unless the blocks go beside the offer, whose program stays its owner).
    // The write as it left the clipboard, or nullopt when nothing was put
    // (a newer copy arrived, or the clipboard stayed busy: `busy`, when
    // given, tells which) or another program copied the moment it closed.
    std::optional<OwnWrite> Put(HWND owner, std::optional<DWORD> unchanged = std::nullopt,
                                bool* busy = nullptr);
    // The same on a clipboard the caller has open for its owner, since
    // before it read what it puts back: no other copy can have come in
    // between. False when the clipboard could not be emptied.
    bool PutOpen();

    // The blocks go beside what the clipboard holds, which is not emptied:
    // the copying program stays its owner and keeps all it offered.
    void AddBesideOffer() { m_beside = true; }
    // Who owns the clipboard once the blocks are on it: `writer`, or the
    // copying program when they go beside its offer (read while the
    // clipboard is open).
    HWND OwnerAfterPut(HWND writer) const { return m_beside ? GetClipboardOwner() : writer; }

  private:
    bool m_beside = false;
    std::vector<std::pair<UINT, base::GlobalMemory>> m_blocks;
    base::Bitmap m_bitmap;
};

} // namespace clips
