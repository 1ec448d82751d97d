// The clip store on a plain test window, hooked into the clipboard-viewer
// chain with capture running, and helpers to put formats on the clipboard.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Handles.h"
#include "base/ProgramState.h"
#include "clips/ClipCapture.h"
#include "clips/ClipboardMonitor.h"
#include "wine/support/WineTestSupport.h"

namespace clips_testing {

using clips::ClipListControl;
using clips::PackedDib;
using testing_support::ProbeWindow;
using testing_support::PumpMessages;

struct VectorList : ClipListControl {
    struct Item {
        std::string text;
        int icon, iconSelected;
    };
    std::vector<Item> items;
    int index = -1;
    void AddItem(const std::string& t, int i, int s) override { items.push_back({t, i, s}); }
    void RemoveItem(int i) override {
        items.erase(items.begin() + i);
        if (index >= static_cast<int>(items.size()))
            index = static_cast<int>(items.size()) - 1;
    }
    void Clear() override {
        items.clear();
        index = -1;
    }
    int ListCount() const override { return static_cast<int>(items.size()); }
    int ListIndex() const override { return index; }
    void SetListIndex(int i) override { index = i; }
};

inline PackedDib SmallDib(int w, int h, std::uint8_t seed) {
    BITMAPINFOHEADER bih{};
    bih.biSize = sizeof bih;
    bih.biWidth = w;
    bih.biHeight = h;
    bih.biPlanes = 1;
    bih.biBitCount = 24;
    int stride = ((w * 3 + 3) / 4) * 4;
    PackedDib dib(sizeof bih + stride * h);
    memcpy(dib.data(), &bih, sizeof bih);
    for (size_t i = sizeof bih; i < dib.size(); ++i)
        dib[i] = static_cast<std::uint8_t>(seed + i * 7);
    return dib;
}

// Puts several formats on the clipboard in one go, as a copying program does.
struct ClipboardWriter {
    base::ClipboardGuard clip{nullptr, 50};
    ClipboardWriter() { EmptyClipboard(); }
    void Put(UINT format, const void* data, size_t size) {
        base::GlobalMemory mem = base::GlobalFromBytes(data, size);
        if (SetClipboardData(format, mem.get()))
            (void)mem.release();
    }
    void Text(const std::string& s) { Put(CF_TEXT, s.c_str(), s.size() + 1); }
};

class ClipsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        base::gState = base::ProgramState{};
        store = std::make_unique<clips::ClipStore>(window.hwnd(), list);
        capture = std::make_unique<clips::ClipCapture>(window.hwnd(), *store, [this] { ++added; });
        clips::HookMainWindow(window.hwnd(), [this] { capture->CaptureClipboard(); });
        clips::JoinViewerChain(window.hwnd());
        PumpMessages(20);
    }
    void TearDown() override {
        clips::LeaveViewerChain(window.hwnd());
        clips::UnhookMainWindow(window.hwnd());
    }
    static bool Offers(UINT format) { return IsClipboardFormatAvailable(format) != 0; }

    ProbeWindow window;
    VectorList list;
    std::unique_ptr<clips::ClipStore> store;
    std::unique_ptr<clips::ClipCapture> capture;
    int added = 0;
};

} // namespace clips_testing
