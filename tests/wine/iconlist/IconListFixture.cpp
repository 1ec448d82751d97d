#include "wine/iconlist/IconListFixture.h"

#include <algorithm>
#include <cstdio>

#include "base/Handles.h"
#include "wine/support/WineTestSupport.h"

namespace iconlist_test {

std::vector<std::string> EventLog::WithoutMoves() const {
    std::vector<std::string> out;
    for (const auto& l : lines)
        if (l.rfind("MouseMove", 0) != 0)
            out.push_back(l);
    return out;
}

int EventLog::Count(const std::string& line) const {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

void EventLog::Add(const char* name, int a, int b) {
    lines.push_back(std::string(name) + " " + std::to_string(a) + " " + std::to_string(b));
}

void EventLog::Add(const char* name, int a, int b, int c, int d) {
    lines.push_back(std::string(name) + " " + std::to_string(a) + " " + std::to_string(b) + " " +
                    std::to_string(c) + " " + std::to_string(d));
}

Host::Host()
    : TestWindow({.title = "list host",
                  .style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                  .x = 40,
                  .y = 40,
                  .width = 320,
                  .height = 440,
                  .background = GetSysColor(COLOR_BTNFACE)}) {
    ShowWindow(hwnd(), SW_SHOW);
    SetForegroundWindow(hwnd());
    testing_support::PumpMessages(20);
}

std::unique_ptr<controls::IconList> MakeList(Host& host, EventLog& log,
                                             const base::PropertyBag* stored, const RECT& rect) {
    auto list = std::make_unique<controls::IconList>();
    if (!list->Create(host.hwnd(), rect, 101, stored))
        return nullptr;
    list->SetEvents(&log);
    testing_support::PumpMessages(10);
    return list;
}

Rendering::Rendering(HWND surface) {
    RECT rc{};
    GetClientRect(surface, &rc);
    m_width = rc.right;
    m_height = rc.bottom;
    BITMAPINFO bi = base::TopDownInfo32(m_width, m_height);
    void* bits = nullptr;
    base::MemoryDC dc(CreateCompatibleDC(nullptr));
    base::Bitmap bmp(CreateDIBSection(dc.get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bmp || !bits)
        return;
    {
        base::SelectObjectGuard select(dc.get(), bmp.get());
        SendMessageA(surface, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.get()), PRF_CLIENT);
        GdiFlush();
    }
    const auto* p = static_cast<const std::uint32_t*>(bits);
    m_pixels.assign(p, p + static_cast<size_t>(m_width) * m_height);
}

Rendering Rendering::FromScreen(HWND window) {
    Rendering r;
    RECT rc{};
    GetWindowRect(window, &rc);
    r.m_width = rc.right - rc.left;
    r.m_height = rc.bottom - rc.top;
    base::WindowDC screen(nullptr);
    BITMAPINFO bi = base::TopDownInfo32(r.m_width, r.m_height);
    void* bits = nullptr;
    base::MemoryDC dc(CreateCompatibleDC(screen));
    base::Bitmap bmp(CreateDIBSection(dc.get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bmp || !bits)
        return r;
    {
        base::SelectObjectGuard select(dc.get(), bmp.get());
        BitBlt(dc.get(), 0, 0, r.m_width, r.m_height, screen, rc.left, rc.top, SRCCOPY);
        GdiFlush();
    }
    const auto* p = static_cast<const std::uint32_t*>(bits);
    r.m_pixels.assign(p, p + static_cast<size_t>(r.m_width) * r.m_height);
    return r;
}

COLORREF Rendering::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return CLR_INVALID;
    const std::uint32_t v = m_pixels[static_cast<size_t>(y) * m_width + x];
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

bool Rendering::SaveBmp(const std::string& path) const {
    // 24 bits a pixel: viewers read the fourth byte of 32-bit pixels as
    // alpha, which GDI leaves at 0.
    const int stride = (m_width * 3 + 3) & ~3;
    std::vector<unsigned char> rows(static_cast<size_t>(stride) * m_height);
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            const std::uint32_t v = m_pixels[static_cast<size_t>(y) * m_width + x];
            unsigned char* p = &rows[static_cast<size_t>(y) * stride + x * 3];
            p[0] = v & 0xFF;
            p[1] = (v >> 8) & 0xFF;
            p[2] = (v >> 16) & 0xFF;
        }
    BITMAPFILEHEADER fh{};
    BITMAPINFOHEADER ih{};
    ih.biSize = sizeof ih;
    ih.biWidth = m_width;
    ih.biHeight = -m_height; // top-down
    ih.biPlanes = 1;
    ih.biBitCount = 24;
    ih.biCompression = BI_RGB;
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof fh + sizeof ih;
    fh.bfSize = fh.bfOffBits + static_cast<DWORD>(rows.size());
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(&fh, sizeof fh, 1, f) == 1 &&
                    std::fwrite(&ih, sizeof ih, 1, f) == 1 &&
                    std::fwrite(rows.data(), 1, rows.size(), f) == rows.size();
    return std::fclose(f) == 0 && ok;
}

HIMAGELIST MakeTestImages() {
    HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 0);
    base::WindowDC screen(nullptr);
    // Mask bits: 1 is transparent; the right half of every row.
    WORD maskBits[16];
    for (WORD& w : maskBits)
        w = 0xFF00; // bytes 00 FF: the first 8 pixels opaque, the last 8 clear
    base::Bitmap mask(CreateBitmap(16, 16, 1, 1, maskBits));
    for (COLORREF colour : {RGB(255, 0, 0), RGB(0, 255, 0)}) {
        base::Bitmap image(CreateCompatibleBitmap(screen, 16, 16));
        {
            base::MemoryDC dc(CreateCompatibleDC(screen));
            base::SelectObjectGuard select(dc.get(), image.get());
            base::Brush brush(CreateSolidBrush(colour));
            RECT rc{0, 0, 16, 16};
            FillRect(dc.get(), &rc, brush.get());
        }
        ImageList_Add(images, image.get(), mask.get());
    }
    return images;
}

void Press(HWND surface, int x, int y, UINT down, WPARAM keys) {
    SendMessageA(surface, down, keys, MAKELPARAM(x, y));
}

void Release(HWND surface, int x, int y, UINT up) {
    SendMessageA(surface, up, 0, MAKELPARAM(x, y));
}

void MoveTo(HWND surface, int x, int y, WPARAM keys) {
    SendMessageA(surface, WM_MOUSEMOVE, keys, MAKELPARAM(x, y));
}

void Key(HWND target, UINT vk) {
    SendMessageA(target, WM_KEYDOWN, vk, 1);
    SendMessageA(target, WM_KEYUP, vk, 0xC0000001);
}

} // namespace iconlist_test
