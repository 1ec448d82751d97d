#include "clips/ClipboardIO.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "base/Bmp.h"
#include "base/Handles.h"
#include "base/TextConvert.h"
#include "base/Utf8.h"
#include "clips/ClipRules.h"
#include "clips/FileDrop.h"

namespace clips {

namespace {

// The format's text up to its first NUL, never past the block.
template <typename Char> std::basic_string<Char> ReadString(UINT format) {
    base::ClipboardGuard clip(nullptr);
    if (!clip.IsOpen())
        return {};
    HANDLE h = GetClipboardData(format);
    if (!h)
        return {};
    base::GlobalLockGuard<const Char> lock(h);
    if (!lock.get())
        return {};
    std::basic_string_view<Char> text(lock.get(), lock.size() / sizeof(Char));
    return std::basic_string<Char>(text.substr(0, text.find(Char{})));
}

bool PutOne(UINT format, base::GlobalMemory mem) {
    base::ClipboardGuard clip(nullptr);
    if (!clip.IsOpen())
        return false;
    EmptyClipboard();
    if (!mem || !SetClipboardData(format, mem.get()))
        return false;
    (void)mem.release(); // the clipboard owns it now
    return true;
}

// Where a packed DIB's pixels start, or 0 when it is not one GDI can take
// safely.
size_t DibPixelsOffset(const PackedDib& dib) {
    auto layout = base::InspectPackedDib(dib);
    return layout ? layout->pixelOffset : 0;
}

} // namespace

UINT RichTextFormat() {
    static const UINT format = RegisterClipboardFormatA("Rich Text Format");
    return format;
}

ClipboardOffer ClipboardOffer::Now() {
    ClipboardOffer offer;
    offer.m_formats.resize(32);
    for (;;) {
        UINT count = 0;
        if (GetUpdatedClipboardFormats(offer.m_formats.data(),
                                       static_cast<UINT>(offer.m_formats.size()), &count)) {
            offer.m_formats.resize(count);
            offer.m_known = true;
            break;
        }
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || offer.m_formats.size() >= 4096) {
            offer.m_formats.clear();
            break;
        }
        offer.m_formats.resize(offer.m_formats.size() * 4);
    }
    std::sort(offer.m_formats.begin(), offer.m_formats.end());
    return offer;
}

bool ClipboardOffer::Has(UINT format) const {
    if (!m_known)
        return IsClipboardFormatAvailable(format) != 0;
    return std::binary_search(m_formats.begin(), m_formats.end(), format);
}

std::uint16_t ClipboardOffer::FormatMask() const {
    bool text = Has(CF_TEXT) || Has(CF_UNICODETEXT) || Has(CF_OEMTEXT);
    bool picture = Has(CF_BITMAP) || Has(CF_DIB) || Has(CF_DIBV5);
    std::uint16_t mask = 0;
    if (text)
        mask |= kMaskText;
    if (picture)
        mask |= kMaskBitmap | kMaskDib;
    if (Has(RichTextFormat()))
        mask |= kMaskRichText;
    return mask;
}

bool ClipboardOffer::MarkedPrivate() const {
    static const UINT ignore = RegisterClipboardFormatA("Clipboard Viewer Ignore");
    static const UINT exclude =
        RegisterClipboardFormatA("ExcludeClipboardContentFromMonitorProcessing");
    static const UINT history = RegisterClipboardFormatA("CanIncludeInClipboardHistory");
    if (Has(ignore) || Has(exclude))
        return true;
    if (!Has(history))
        return false;
    base::ClipboardGuard clip(nullptr);
    if (!clip.IsOpen())
        return true; // marked, but unreadable: leave it alone
    HANDLE h = GetClipboardData(history);
    base::GlobalLockGuard<const std::uint8_t> lock(h);
    if (!lock.get() || lock.size() < sizeof(DWORD))
        return false;
    DWORD allowed;
    std::memcpy(&allowed, lock.get(), sizeof allowed);
    return allowed == 0;
}

std::string ReadClipboardText() {
    // The system offers CF_UNICODETEXT for CF_TEXT too, converted by the
    // text's own locale; only a clipboard that cannot give it is read as
    // ANSI.
    if (IsClipboardFormatAvailable(CF_UNICODETEXT))
        return base::WideToUtf8(ReadString<wchar_t>(CF_UNICODETEXT));
    return base::AnsiToUtf8(ReadString<char>(CF_TEXT));
}

std::string ReadClipboardRichText() {
    // RTF is bytes: other alphabets travel inside it as escapes.
    return ReadString<char>(RichTextFormat());
}

PackedDib ReadClipboardPicture() {
    PackedDib dib;
    {
        base::ClipboardGuard clip(nullptr);
        if (!clip.IsOpen())
            return {};
        if (HANDLE h = GetClipboardData(CF_DIB)) {
            base::GlobalLockGuard<const std::uint8_t> lock(h);
            if (lock.get())
                dib.assign(lock.get(), lock.get() + lock.size());
        }
    }
    // Another program's bytes: keep them only when GDI can read them safely.
    return DibPixelsOffset(dib) ? dib : PackedDib{};
}

std::optional<std::size_t> ClipboardBlockSize(UINT format) {
    base::ClipboardGuard clip(nullptr);
    if (!clip.IsOpen())
        return std::nullopt;
    HANDLE h = GetClipboardData(format);
    if (!h)
        return std::nullopt;
    return GlobalSize(h);
}

std::optional<std::string> ReadFileDropList() {
    std::optional<FileDropContent> drop;
    {
        base::ClipboardGuard clip(nullptr);
        if (!clip.IsOpen())
            return std::nullopt;
        HANDLE h = GetClipboardData(CF_HDROP);
        if (!h)
            return std::nullopt;
        base::GlobalLockGuard<const std::uint8_t> lock(h);
        // Another program's block: only what lies inside it is read.
        drop = ParseFileDropBlock(lock.get(), lock.get() ? lock.size() : 0);
    }
    if (!drop)
        return std::nullopt;
    std::string list;
    if (drop->isWide) {
        for (const std::u16string& name : drop->wide)
            list += base::Utf16ToUtf8(name) + "\r\n";
    } else {
        for (const std::string& name : drop->narrow)
            list += base::AnsiToUtf8(name) + "\r\n";
    }
    return list;
}

bool PutFileDropText(const std::string& list) {
    // Beside the file drop, not instead of it: no EmptyClipboard here. Wide,
    // so that names outside the ANSI code page survive; the system offers
    // the ANSI text from it.
    std::wstring wide = base::Utf8ToWide(list);
    base::ClipboardGuard clip(nullptr);
    if (!clip.IsOpen())
        return false;
    base::GlobalMemory mem =
        base::GlobalFromBytes(wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
    if (!mem || !SetClipboardData(CF_UNICODETEXT, mem.get()))
        return false;
    (void)mem.release();
    return true;
}

bool EmptyTheClipboard() {
    base::ClipboardGuard clip(nullptr);
    return clip.IsOpen() && EmptyClipboard();
}

bool PutTextOnClipboard(const std::string& text) {
    // The system offers CF_TEXT and CF_OEMTEXT from it to older programs.
    std::wstring wide = base::Utf8ToWide(text);
    return PutOne(CF_UNICODETEXT,
                  base::GlobalFromBytes(wide.c_str(), (wide.size() + 1) * sizeof(wchar_t)));
}

HBITMAP BitmapFromDib(const PackedDib& dib) {
    size_t offset = DibPixelsOffset(dib);
    if (!offset)
        return nullptr;
    auto info = reinterpret_cast<const BITMAPINFO*>(dib.data());
    base::WindowDC screen(nullptr);
    return CreateDIBitmap(screen, &info->bmiHeader, CBM_INIT, dib.data() + offset, info,
                          DIB_RGB_COLORS);
}

bool PutPictureOnClipboard(const PackedDib& dib) {
    base::ClipboardGuard clip(nullptr);
    if (!clip.IsOpen())
        return false;
    EmptyClipboard();
    base::Bitmap bitmap(BitmapFromDib(dib));
    if (!bitmap || !SetClipboardData(CF_BITMAP, bitmap.get()))
        return false;
    (void)bitmap.release(); // the clipboard owns it now
    return true;
}

bool PutFileDropList(const std::vector<std::string>& names) {
    EmptyTheClipboard();
    if (names.empty())
        return false;
    base::ClipboardGuard clip(nullptr);
    if (!clip.IsOpen())
        return false;
    std::vector<std::u16string> wide;
    for (const std::string& name : names)
        wide.push_back(base::Utf8ToUtf16(name));
    std::vector<std::uint8_t> block = BuildWideFileDropBlock(wide);
    base::GlobalMemory mem(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, block.size()));
    if (!mem)
        return false;
    {
        base::GlobalLockGuard<std::uint8_t> lock(mem.get());
        if (!lock.get())
            return false;
        std::memcpy(lock.get(), block.data(), block.size());
    }
    if (!SetClipboardData(CF_HDROP, mem.get()))
        return false;
    (void)mem.release();
    return true;
}

} // namespace clips
