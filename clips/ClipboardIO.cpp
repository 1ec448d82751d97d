#include "clips/ClipboardIO.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "base/Handles.h"
#include "clips/ClipRules.h"
#include "clips/FileDrop.h"
#include "storage/Bmp.h"

namespace clips {

namespace {

std::string ReadAnsi(UINT format) {
    base::ClipboardGuard clip(nullptr);
    if (!clip.IsOpen())
        return {};
    HANDLE h = GetClipboardData(format);
    if (!h)
        return {};
    base::GlobalLockGuard<const char> lock(h);
    if (!lock.get())
        return {};
    // Stop at the first NUL, and never read past the block.
    return std::string(lock.get(), strnlen(lock.get(), lock.size()));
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
    auto layout = storage::InspectPackedDib(dib);
    return layout ? layout->pixelOffset : 0;
}

std::wstring CodePageToWide(UINT codePage, const std::string& s) {
    if (s.empty())
        return {};
    int n = MultiByteToWideChar(codePage, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring w(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(codePage, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
    return w;
}

std::string WideToUtf8(std::u16string_view w) {
    if (w.empty())
        return {};
    auto data = reinterpret_cast<const wchar_t*>(w.data());
    int size = static_cast<int>(w.size());
    int n = WideCharToMultiByte(CP_UTF8, 0, data, size, nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, data, size, s.data(), n, nullptr, nullptr);
    return s;
}

std::string WideToUtf8(const std::wstring& w) {
    return WideToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(w.data()), w.size()));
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
    return ReadAnsi(CF_TEXT);
}

std::string ReadClipboardRichText() {
    return ReadAnsi(RichTextFormat());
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
            list += WideToUtf8(name) + "\r\n";
    } else {
        for (const std::string& name : drop->narrow)
            list += WideToUtf8(CodePageToWide(CP_ACP, name)) + "\r\n";
    }
    return list;
}

bool PutFileDropText(const std::string& list) {
    // Beside the file drop, not instead of it: no EmptyClipboard here. Wide,
    // so that names outside the ANSI code page survive; the system offers
    // the ANSI text from it.
    std::wstring wide = CodePageToWide(CP_UTF8, list);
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
    return PutOne(CF_TEXT, base::GlobalFromBytes(text.c_str(), text.size() + 1));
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
    for (const std::string& name : names) {
        std::wstring w = CodePageToWide(CP_UTF8, name);
        wide.emplace_back(w.begin(), w.end());
    }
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
