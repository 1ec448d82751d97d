#include "clips/ClipboardPayload.h"

#include <cstring>

#include "base/Bmp.h"
#include "base/PngCodec.h"
#include "base/TextConvert.h"
#include "base/Utf8.h"
#include "clips/ClipboardIO.h"
#include "clips/FileDrop.h"

namespace clips {

bool ClipboardPayload::AddText(std::string_view utf8) {
    // ASCII text is the same bytes in every code page: it goes back as it
    // came from most programs, without a conversion and at half the size,
    // and the system offers CF_UNICODETEXT from it.
    if (base::IsAscii(utf8)) {
        base::GlobalMemory mem(GlobalAlloc(GMEM_MOVEABLE, utf8.size() + 1));
        if (!mem)
            return false;
        {
            base::GlobalLockGuard<char> lock(mem.get());
            if (!lock.get())
                return false;
            std::memcpy(lock.get(), utf8.data(), utf8.size());
            lock.get()[utf8.size()] = '\0';
        }
        m_blocks.emplace_back(CF_TEXT, std::move(mem));
        return true;
    }
    std::wstring wide = base::Utf8ToWide(utf8);
    return AddBytes(CF_UNICODETEXT, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
}

bool ClipboardPayload::AddBytes(UINT format, const void* data, std::size_t size) {
    return AddBlock(format, base::GlobalFromBytes(data, size));
}

bool ClipboardPayload::AddBlock(UINT format, base::GlobalMemory block) {
    if (!block)
        return false;
    m_blocks.emplace_back(format, std::move(block));
    return true;
}

bool ClipboardPayload::AddPicture(const PackedDib& dib) {
    m_bitmap.reset(BitmapFromDib(dib));
    return static_cast<bool>(m_bitmap);
}

bool ClipboardPayload::AddAlphaPicture(const PackedDib& dib) {
    base::Bytes v5 = base::StraightAlphaDib(dib);
    if (v5.empty())
        return true;
    if (!AddBytes(CF_DIBV5, v5.data(), v5.size()))
        return false;
    base::Bytes png = base::PngFromDib(v5);
    return png.empty() || AddBytes(PngFormat(), png.data(), png.size());
}

bool ClipboardPayload::AddFileDrop(const std::vector<std::string>& names) {
    if (names.empty())
        return false;
    std::vector<std::u16string> wide;
    wide.reserve(names.size());
    for (const std::string& name : names)
        wide.push_back(base::Utf8ToUtf16(name));
    std::vector<std::uint8_t> block = BuildWideFileDropBlock(wide);
    return AddBytes(CF_HDROP, block.data(), block.size());
}

std::optional<OwnWrite> ClipboardPayload::Put(HWND owner, std::optional<DWORD> unchanged,
                                              bool* busy) {
    HWND expectedOwner = owner;
    {
        base::ClipboardGuard clip(owner);
        if (busy)
            *busy = !clip.IsOpen();
        if (!clip.IsOpen())
            return std::nullopt;
        // Checked while we hold the clipboard: no program can copy in between.
        if (unchanged && GetClipboardSequenceNumber() != *unchanged)
            return std::nullopt;
        expectedOwner = OwnerAfterPut(owner);
        if (!PutOpen())
            return std::nullopt;
    }
    // Closing moved the number on again (under Wine by more than one).
    return OwnWrite::After(expectedOwner);
}

bool ClipboardPayload::PutOpen() {
    if (!m_beside && !EmptyClipboard())
        return false;
    for (auto& [format, mem] : m_blocks)
        if (SetClipboardData(format, mem.get()))
            (void)mem.release(); // the clipboard owns it now
    if (m_bitmap && SetClipboardData(CF_BITMAP, m_bitmap.get()))
        (void)m_bitmap.release();
    return true;
}

} // namespace clips
