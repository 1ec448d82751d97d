#include "clips/ClipboardIO.h"

#include <shellapi.h>

#include <cstring>

#include "base/Bmp.h"
#include "base/Handles.h"
#include "base/TextConvert.h"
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

std::uint16_t ClipboardFormatMask() {
    std::uint16_t mask = 0;
    if (IsClipboardFormatAvailable(CF_TEXT))
        mask |= kMaskText;
    if (IsClipboardFormatAvailable(CF_BITMAP))
        mask |= kMaskBitmap;
    if (IsClipboardFormatAvailable(CF_DIB))
        mask |= kMaskDib;
    if (IsClipboardFormatAvailable(RichTextFormat()))
        mask |= kMaskRichText;
    return mask;
}

bool ClipboardHasFileDrop() {
    return IsClipboardFormatAvailable(CF_HDROP) != 0;
}

bool ClipboardMarkedPrivate() {
    static const UINT ignore = RegisterClipboardFormatA("Clipboard Viewer Ignore");
    static const UINT exclude =
        RegisterClipboardFormatA("ExcludeClipboardContentFromMonitorProcessing");
    static const UINT history = RegisterClipboardFormatA("CanIncludeInClipboardHistory");
    if (IsClipboardFormatAvailable(ignore) || IsClipboardFormatAvailable(exclude))
        return true;
    if (!IsClipboardFormatAvailable(history))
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

std::string ReadFileDropList() {
    std::string list;
    {
        base::ClipboardGuard clip(nullptr);
        if (clip.IsOpen()) {
            if (auto drop = static_cast<HDROP>(GetClipboardData(CF_HDROP))) {
                UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
                for (UINT i = 0; i < count; ++i) {
                    UINT length = DragQueryFileA(drop, i, nullptr, 0);
                    if (length == 0)
                        continue;
                    std::string name(length + 1, '\0');
                    if (DragQueryFileA(drop, i, name.data(), length + 1) == 0)
                        continue;
                    name.resize(strnlen(name.c_str(), name.size()));
                    list += name + "\r\n";
                }
            }
        }
    }
    // Beside the file drop, not instead of it: no EmptyClipboard here.
    base::ClipboardGuard clip(nullptr);
    if (clip.IsOpen()) {
        base::GlobalMemory mem = base::GlobalFromBytes(list.c_str(), list.size() + 1);
        if (mem && SetClipboardData(CF_TEXT, mem.get()))
            (void)mem.release();
    }
    return list;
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
    std::vector<std::uint8_t> block = BuildFileDropBlock(names);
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
