#include "GlossTestSupport.h"

#include <cstdio>

#include "base/Handles.h"

namespace gloss_test {

int Pixels::Count(COLORREF c) const {
    int n = 0;
    for (COLORREF p : px)
        n += p == c;
    return n;
}

CaptionInk InkBetween(const Pixels& without, const Pixels& with) {
    CaptionInk ink;
    if (without.px.size() != with.px.size())
        return ink;
    for (size_t i = 0; i < with.px.size(); ++i) {
        const COLORREF a = without.px[i], b = with.px[i];
        if (a == b)
            continue;
        ++ink.changed;
        if (GetRValue(b) > GetRValue(a) || GetGValue(b) > GetGValue(a) ||
            GetBValue(b) > GetBValue(a))
            ++ink.lighter;
    }
    return ink;
}

Pixels Capture(HWND window) {
    RECT rc{};
    GetClientRect(window, &rc);
    Pixels out;
    out.w = rc.right;
    out.h = rc.bottom;
    BITMAPINFO bi = base::TopDownInfo32(out.w, out.h);
    void* bits = nullptr;
    base::MemoryDC dc(CreateCompatibleDC(nullptr));
    base::Bitmap bmp(CreateDIBSection(dc.get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!dc || !bmp)
        return out;
    {
        base::SelectObjectGuard select(dc.get(), bmp.get());
        SendMessageA(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.get()), PRF_CLIENT);
        GdiFlush();
    }
    const auto* p = static_cast<const std::uint32_t*>(bits);
    out.px.resize(static_cast<size_t>(out.w * out.h));
    for (size_t i = 0; i < out.px.size(); ++i) {
        const std::uint32_t v = p[i]; // 0x00RRGGBB
        out.px[i] = RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    return out;
}

bool SaveBmp(const std::string& path, const Pixels& pixels) {
    const int stride = (pixels.w * 3 + 3) & ~3;
    BITMAPFILEHEADER fh{};
    BITMAPINFOHEADER ih{};
    ih.biSize = sizeof ih;
    ih.biWidth = pixels.w;
    ih.biHeight = pixels.h;
    ih.biPlanes = 1;
    ih.biBitCount = 24;
    ih.biCompression = BI_RGB;
    ih.biSizeImage = static_cast<DWORD>(stride * pixels.h);
    fh.bfType = 0x4D42; // "BM"
    fh.bfOffBits = sizeof fh + sizeof ih;
    fh.bfSize = fh.bfOffBits + ih.biSizeImage;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    std::fwrite(&fh, sizeof fh, 1, f);
    std::fwrite(&ih, sizeof ih, 1, f);
    std::vector<unsigned char> row(static_cast<size_t>(stride));
    for (int y = pixels.h - 1; y >= 0; --y) {
        for (int x = 0; x < pixels.w; ++x) {
            const COLORREF c = pixels.At(x, y);
            row[static_cast<size_t>(x * 3)] = GetBValue(c);
            row[static_cast<size_t>(x * 3 + 1)] = GetGValue(c);
            row[static_cast<size_t>(x * 3 + 2)] = GetRValue(c);
        }
        std::fwrite(row.data(), 1, row.size(), f);
    }
    return std::fclose(f) == 0;
}

std::string Hex(COLORREF c) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "RGB(%d, %d, %d)", GetRValue(c), GetGValue(c), GetBValue(c));
    return buf;
}

} // namespace gloss_test
