#include "clips/ClipboardIO.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "base/Bmp.h"
#include "base/Handles.h"
#include "base/TextConvert.h"
#include "base/Utf8.h"
#include "clips/ClipRules.h"
#include "clips/ClipboardPayload.h"
#include "clips/FileDrop.h"

namespace clips {

namespace {

// Hands the block's text up to its first NUL, never past the block, to
// `use` while the block is locked; an empty text when there is none.
template <typename Char, typename Use> auto WithBlockText(HANDLE h, Use use) {
    base::GlobalLockGuard<const Char> lock(h);
    std::basic_string_view<Char> text;
    if (h && lock.get()) {
        text = {lock.get(), lock.size() / sizeof(Char)};
        text = text.substr(0, text.find(Char{}));
    }
    return use(text);
}

// Where a packed DIB's pixels start, or 0 when it is not one GDI can take
// safely.
size_t DibPixelsOffset(const PackedDib& dib) {
    auto layout = base::InspectPackedDib(dib);
    return layout ? layout->pixelOffset : 0;
}

// The system lists the formats the copying program set in the order it set
// them, then the ones it makes from them, CF_LOCALE first of those.
// CF_UNICODETEXT after CF_LOCALE with CF_TEXT before both is the system's
// conversion of the program's own CF_TEXT: reading it would convert the whole
// text first. A CF_UNICODETEXT the program set itself is read, also when a
// lossy CF_TEXT came before it. Listed by number instead (CF_TEXT,
// CF_UNICODETEXT, CF_LOCALE), the choice is CF_UNICODETEXT, the same text.
template <typename It> UINT TextSourceIn(It format, It end) {
    bool text = false;
    for (; format != end; ++format) {
        if (*format == CF_TEXT)
            text = true;
        else if (*format == CF_LOCALE && text)
            return CF_TEXT; // a CF_UNICODETEXT from here on is the system's
        else if (*format == CF_UNICODETEXT)
            return CF_UNICODETEXT;
    }
    return text ? CF_TEXT : CF_UNICODETEXT;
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
    if (offer.m_known)
        offer.m_textSource = TextSourceIn(offer.m_formats.begin(), offer.m_formats.end());
    std::sort(offer.m_formats.begin(), offer.m_formats.end());
    return offer;
}

UINT ClipboardOffer::TextSource() const {
    return m_known ? m_textSource : TextSourceFormat();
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

bool ClipboardOffer::MarkedPrivateOpen() const {
    static const UINT ignore = RegisterClipboardFormatA("Clipboard Viewer Ignore");
    static const UINT exclude =
        RegisterClipboardFormatA("ExcludeClipboardContentFromMonitorProcessing");
    static const UINT history = RegisterClipboardFormatA("CanIncludeInClipboardHistory");
    if (Has(ignore) || Has(exclude))
        return true;
    if (!Has(history))
        return false;
    HANDLE h = GetClipboardData(history);
    base::GlobalLockGuard<const std::uint8_t> lock(h);
    if (!lock.get() || lock.size() < sizeof(DWORD))
        return false;
    DWORD allowed;
    std::memcpy(&allowed, lock.get(), sizeof allowed);
    return allowed == 0;
}

UINT TextSourceFormat() {
    // Each step of the enumeration asks the system: it stops as soon as the
    // answer is known.
    struct Formats {
        UINT format;
        bool operator!=(const Formats& end) const { return format != end.format; }
        UINT operator*() const { return format; }
        Formats& operator++() {
            format = EnumClipboardFormats(format);
            return *this;
        }
    };
    return TextSourceIn(Formats{EnumClipboardFormats(0)}, Formats{0});
}

UINT OpenTextCodePage() {
    HANDLE h = GetClipboardData(CF_LOCALE);
    base::GlobalLockGuard<const std::uint8_t> lock(h);
    LCID locale = 0;
    if (lock.get() && lock.size() >= sizeof locale)
        std::memcpy(&locale, lock.get(), sizeof locale);
    UINT codePage = 0;
    if (!locale ||
        !GetLocaleInfoW(locale, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                        reinterpret_cast<LPWSTR>(&codePage), sizeof codePage / sizeof(wchar_t)))
        return CP_ACP;
    return codePage ? codePage : CP_ACP;
}

std::string ReadOpenText(UINT format) {
    return ReadOpenText(format, GetClipboardData(format));
}

std::string ReadOpenText(UINT format, HANDLE block) {
    // Converted straight from the locked block: a text of tens of megabytes
    // is not copied on the way.
    if (format == CF_UNICODETEXT)
        return WithBlockText<wchar_t>(block, base::WideToUtf8);
    return WithBlockText<char>(block, [](std::string_view ansi) {
        // ASCII is the same in every code page: no need to know which.
        if (base::IsAscii(ansi))
            return std::string(ansi);
        // In the code page of the locale the text was copied in, as the
        // system itself would convert it.
        return base::AnsiToUtf8(ansi, OpenTextCodePage());
    });
}

base::GlobalMemory ReadOpenTextBlock(UINT format, HANDLE block) {
    auto blockOf = [](auto text) {
        using Char = typename decltype(text)::value_type;
        const std::size_t size = text.size() * sizeof(Char);
        base::GlobalMemory copy(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size + sizeof(Char)));
        base::GlobalLockGuard<std::uint8_t> lock(copy.get());
        if (!lock.get())
            return base::GlobalMemory{};
        std::memcpy(lock.get(), text.data(), size); // the NUL after it is zeroed already
        return copy;
    };
    if (format == CF_UNICODETEXT)
        return WithBlockText<wchar_t>(block, blockOf);
    return WithBlockText<char>(block, blockOf);
}

std::string ReadOpenRichText() {
    // RTF is bytes: other alphabets travel inside it as escapes.
    return WithBlockText<char>(GetClipboardData(RichTextFormat()),
                               [](std::string_view rtf) { return std::string(rtf); });
}

PackedDib ReadOpenPicture() {
    return ReadOpenPicture(GetClipboardData(CF_DIB));
}

PackedDib ReadOpenPicture(HANDLE h) {
    PackedDib dib;
    if (h) {
        base::GlobalLockGuard<const std::uint8_t> lock(h);
        if (lock.get())
            dib.assign(lock.get(), lock.get() + lock.size());
    }
    // Another program's bytes: keep them only when GDI can read them safely.
    return DibPixelsOffset(dib) ? dib : PackedDib{};
}

UINT HtmlFormat() {
    static const UINT format = RegisterClipboardFormatA("HTML Format");
    return format;
}

UINT PngFormat() {
    static const UINT format = RegisterClipboardFormatA("PNG");
    return format;
}

std::vector<std::uint8_t> ReadOpenBlock(UINT format) {
    std::vector<std::uint8_t> bytes;
    if (HANDLE h = GetClipboardData(format)) {
        base::GlobalLockGuard<const std::uint8_t> lock(h);
        if (lock.get())
            bytes.assign(lock.get(), lock.get() + lock.size());
    }
    return bytes;
}

std::optional<std::string> ReadOpenFileDropList() {
    HANDLE h = GetClipboardData(CF_HDROP);
    if (!h)
        return std::nullopt;
    std::optional<FileDropContent> drop;
    {
        base::GlobalLockGuard<const std::uint8_t> lock(h);
        // Another program's block: only what lies inside it is read.
        drop = ParseFileDropBlock(lock.get(), lock.get() ? lock.size() : 0);
    }
    if (!drop)
        return std::nullopt;
    std::string list;
    if (drop->isWide) {
        drop->ForEachWide([&](std::u16string_view name) {
            list += base::Utf16ToUtf8(name);
            list += "\r\n";
        });
    } else {
        drop->ForEachNarrow([&](std::string_view name) {
            list += base::AnsiToUtf8(name);
            list += "\r\n";
        });
    }
    return list;
}

namespace {
// Runs a reader of the open clipboard in a session of its own.
template <typename Read> auto InOwnSession(Read read) -> decltype(read()) {
    base::ClipboardGuard clip(nullptr);
    if (!clip.IsOpen())
        return {};
    return read();
}
} // namespace

std::string ReadClipboardText() {
    return InOwnSession([] { return ReadOpenText(TextSourceFormat()); });
}

PackedDib ReadClipboardPicture() {
    return InOwnSession([] { return ReadOpenPicture(); });
}

std::string ClipboardOwnerProgram() {
    DWORD process = 0;
    HWND owner = GetClipboardOwner();
    if (!owner || !GetWindowThreadProcessId(owner, &process) || !process)
        return {};
    base::Handle handle(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process));
    if (!handle)
        return {};
    wchar_t path[1024];
    DWORD size = static_cast<DWORD>(std::size(path));
    if (!QueryFullProcessImageNameW(handle.get(), 0, path, &size))
        return {};
    std::wstring_view full(path, size);
    const auto slash = full.find_last_of(L"\\/");
    return base::WideToUtf8(slash == std::wstring_view::npos ? full : full.substr(slash + 1));
}

std::optional<OwnWrite> EmptyTheClipboard(HWND owner) {
    {
        base::ClipboardGuard clip(owner);
        if (!clip.IsOpen() || !EmptyClipboard())
            return std::nullopt;
    }
    return OwnWrite::After(owner);
}

bool PutTextOnClipboard(const std::string& text) {
    ClipboardPayload payload;
    return payload.AddText(text) && payload.Put(nullptr);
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
    ClipboardPayload payload;
    return payload.AddPicture(dib) && payload.Put(nullptr);
}

} // namespace clips
