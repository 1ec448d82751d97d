// The clip store on a plain test window whose clipboard monitor is in the
// viewer chain with capture running, and helpers to put formats on the
// clipboard.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Handles.h"
#include "base/Settings.h"
#include "clips/ClipCapture.h"
#include "clips/ClipboardMonitor.h"
#include "clips/PreviewPane.h"
#include "support/DibBuilder.h"
#include "wine/support/VectorList.h"
#include "wine/support/WineTestSupport.h"

namespace clips_testing {

using clips::PackedDib;
using testing_support::NothingWaiting;
using testing_support::ProbeWindow;
using testing_support::PumpMessages;
using testing_support::VectorList;
using testing_support::WaitFor;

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

// A plain window whose messages reach its monitor first, as the main
// window's dispatch hands them on.
class MonitoredWindow : public testing_support::TestWindow {
  public:
    MonitoredWindow() : TestWindow({.title = "monitored"}) {}
    std::unique_ptr<clips::ClipboardMonitor> monitor;

  private:
    std::optional<LRESULT> OnMessage(UINT msg, WPARAM wp, LPARAM lp) override {
        LRESULT answer = 0;
        if (monitor && monitor->HandleMessage(msg, wp, lp, answer))
            return answer;
        return std::nullopt;
    }
};

// A copy made on this thread reaches the monitor inside CloseClipboard (the
// viewer is ours); what that posts, the listener's notice and the deferred
// display, has run once nothing waits.
class ClipsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        store = std::make_unique<clips::ClipStore>(window.hwnd(), list);
        capture = std::make_unique<clips::ClipCapture>(window.hwnd(), *store, settings,
                                                       [this] { ++added; });
        window.monitor = std::make_unique<clips::ClipboardMonitor>(
            window.hwnd(), [this] { return capture->CaptureClipboard(); });
        window.monitor->Join();
        WaitFor(NothingWaiting);
    }
    void TearDown() override { window.monitor.reset(); }
    static bool Offers(UINT format) { return IsClipboardFormatAvailable(format) != 0; }

    MonitoredWindow window;
    base::Settings settings; // the main window's, as the start-up defaults
    VectorList list;
    std::unique_ptr<clips::ClipStore> store;
    std::unique_ptr<clips::ClipCapture> capture;
    int added = 0;
};

// The same, with the preview pane on the shown window.
class PreviewTestBase : public ClipsTest {
  protected:
    void SetUp() override {
        ClipsTest::SetUp();
        pane = std::make_unique<clips::PreviewPane>(window.hwnd(), *store, *window.monitor);
        ShowWindow(window.hwnd(), SW_SHOWNORMAL);
    }
    void TearDown() override {
        pane.reset();
        ClipsTest::TearDown();
    }
    std::unique_ptr<clips::PreviewPane> pane;
};

} // namespace clips_testing
