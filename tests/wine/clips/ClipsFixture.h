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
#include "support/DibBuilder.h"
#include "wine/support/VectorList.h"
#include "wine/support/WineTestSupport.h"

namespace clips_testing {

using clips::PackedDib;
using testing_support::ProbeWindow;
using testing_support::PumpMessages;
using testing_support::VectorList;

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
