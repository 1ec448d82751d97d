// Capture against a bare program doing the same read-and-put-back of the same
// data, in the same run, and what the preview costs afterwards. Disabled: run
// by hand with --gtest_also_run_disabled_tests --gtest_filter='*Benchmark*';
// the figures are printed, never asserted.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "clips/ClipboardIO.h"
#include "clips/PreviewPane.h"
#include "controls/iconlist/IconList.h"
#include "wine/clips/ClipsFixture.h"

using namespace clips;
using namespace clips_testing;

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// What another program copied: one format's bytes.
struct Copied {
    const char* what;
    UINT format;
    std::vector<std::uint8_t> bytes;
};

void PutCopied(ClipboardMonitor& monitor, const Copied& c) {
    // The notifications of this write must not capture.
    bool was = monitor.Recording();
    monitor.SetRecording(false);
    {
        ClipboardWriter w;
        w.Put(c.format, c.bytes.data(), c.bytes.size());
    }
    PumpMessages(0);
    monitor.SetRecording(was);
}

// The bare read-and-put-back, with the clipboard calls the program cannot do
// without: a short text is read and put back in one opening of the
// clipboard, as the program does; a picture or a longer text is read, the
// clipboard closed, and put back in a second opening (a bitmap for a
// picture, the text as it was).
double BareReadAndPutBack(UINT format) {
    auto t0 = Clock::now();
    std::vector<std::uint8_t> copy;
    base::ClipboardGuard clip(nullptr, 50);
    {
        base::GlobalLockGuard<const std::uint8_t> lock(GetClipboardData(format));
        copy.assign(lock.get(), lock.get() + lock.size());
    }
    const std::size_t characters = format == CF_UNICODETEXT ? copy.size() / 2 : copy.size();
    if (format == CF_DIB) {
        clip.Close();
        PutPictureOnClipboard(copy);
    } else if (characters <= 256 * 1024) {
        EmptyClipboard();
        base::GlobalMemory mem = base::GlobalFromBytes(copy.data(), copy.size());
        if (SetClipboardData(format, mem.get()))
            (void)mem.release();
        clip.Close();
    } else {
        clip.Close();
        base::ClipboardGuard again(nullptr, 50);
        EmptyClipboard();
        base::GlobalMemory mem = base::GlobalFromBytes(copy.data(), copy.size());
        if (SetClipboardData(format, mem.get()))
            (void)mem.release();
    }
    return Ms(Clock::now() - t0);
}

// The bare program: a clipboard viewer of its own that reads and puts back
// whatever is copied, and nothing else.
class BareViewer {
  public:
    BareViewer() {
        WNDCLASSA wc{};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "BareViewer";
        RegisterClassA(&wc);
        m_hwnd = CreateWindowExA(0, "BareViewer", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                                 nullptr);
        SetWindowLongPtrA(m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~BareViewer() { DestroyWindow(m_hwnd); }
    void Join() {
        m_writing = true;
        m_next = SetClipboardViewer(m_hwnd);
        m_writing = false;
    }
    void Leave() { ChangeClipboardChain(m_hwnd, m_next); }
    UINT format = CF_TEXT;
    Clock::time_point handledAt;

  private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
        auto* self = reinterpret_cast<BareViewer*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        if (msg == WM_DRAWCLIPBOARD && self && !self->m_writing) {
            self->m_writing = true;
            BareReadAndPutBack(self->format);
            self->m_writing = false;
            self->handledAt = Clock::now();
        }
        return DefWindowProcA(hwnd, msg, wp, lp);
    }
    HWND m_hwnd = nullptr, m_next = nullptr;
    bool m_writing = false;
};

// The list the main window gives the store: selecting a clip asks the
// preview to show it, as the main window's list does.
struct PreviewedList : VectorList {
    PreviewPane* pane = nullptr;
    void SetListIndex(int i) override {
        VectorList::SetListIndex(i);
        if (pane)
            pane->ShowClip(i);
    }
};

// The program's own list control, held while a capture runs and drawn again
// after it as the main window does.
struct ProgramsList : ClipListControl {
    controls::IconList control;
    PreviewPane* pane = nullptr;
    void AddItem(const std::string& text, int icon, int iconSelected) override {
        control.AddItem(text, static_cast<std::int16_t>(icon),
                        static_cast<std::int16_t>(iconSelected));
    }
    void RemoveItem(int index) override { control.RemoveItem(index); }
    void Clear() override { control.Clear(); }
    int ListCount() const override { return control.ListCount(); }
    int ListIndex() const override { return control.ListIndex(); }
    void SetListIndex(int index) override {
        control.SetListIndex(index);
        if (pane)
            pane->ShowClip(index);
    }
    void HoldDrawing(bool hold) override { control.HoldDrawing(hold); }
};

class CaptureBenchmark : public ::testing::Test {
  protected:
    CaptureBenchmark() = default;
    explicit CaptureBenchmark(bool programsList) : m_programsList(programsList) {}

    void SetUp() override {
        ShowWindow(window.hwnd(), SW_SHOWNORMAL);
        if (m_programsList) {
            ASSERT_TRUE(programsList.control.Create(window.hwnd(), {0, 0, 240, 300}, 1));
        }
        store = std::make_unique<ClipStore>(
            window.hwnd(), m_programsList ? static_cast<ClipListControl&>(programsList) : list);
        capture = std::make_unique<ClipCapture>(window.hwnd(), *store, settings, nullptr);
        // The monitor before the pane, which holds on to it.
        window.monitor = std::make_unique<ClipboardMonitor>(window.hwnd(), [this] {
            CaptureOutcome outcome = capture->CaptureClipboard();
            handledAt = Clock::now();
            return outcome;
        });
        pane = std::make_unique<PreviewPane>(window.hwnd(), *store, *window.monitor);
        list.pane = programsList.pane = pane.get();
        window.monitor->Join();
        PumpMessages(20); // benchmarks only, never run by the suite: a fixed settle will do
    }
    void TearDown() override {
        pane.reset();
        window.monitor.reset();
    }

    // The deferred part: the preview and its painting, at once.
    double Preview() {
        auto t0 = Clock::now();
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        RedrawWindow(window.hwnd(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        return Ms(Clock::now() - t0);
    }

    // From the copy until the viewer has put its copy back: the copying
    // program's write, the notification, and what the viewer does in it.
    static double CopyUntilHandled(const Copied& c, const Clock::time_point& handledAt) {
        auto t0 = Clock::now();
        {
            ClipboardWriter w;
            w.Put(c.format, c.bytes.data(), c.bytes.size());
        }
        // In case the notification comes as a message.
        while (handledAt < t0)
            PumpMessages(0);
        return Ms(handledAt - t0);
    }

    void Compare(const Copied& c, int runs) {
        std::vector<double> bare, ours, ratio, preview;
        BareViewer viewer;
        viewer.format = c.format;
        auto runBare = [&] {
            // Ours out of the chain, the bare viewer alone in it.
            window.monitor->Leave();
            viewer.Join();
            bare.push_back(CopyUntilHandled(c, viewer.handledAt));
            viewer.Leave();
            window.monitor->Join();
        };
        auto runOurs = [&] {
            int before = store->Count();
            ours.push_back(CopyUntilHandled(c, handledAt));
            EXPECT_EQ(store->Count(), std::min(before + 1, 25)) << c.what;
            preview.push_back(Preview());
        };
        for (int i = 0; i < runs; ++i) {
            // Turn about, so that neither always comes first.
            if (i % 2) {
                runOurs();
                runBare();
            } else {
                runBare();
                runOurs();
            }
            ratio.push_back(ours.back() / bare.back());
        }
        std::printf("%-28s bare %9.2f ms  capture %9.2f ms  ratio %.2fx (median of pairs)  "
                    "preview %6.2f ms (max %.2f)\n",
                    c.what, Median(bare), Median(ours), Median(ratio), Median(preview),
                    *std::max_element(preview.begin(), preview.end()));
    }

    MonitoredWindow window;
    base::Settings settings;
    PreviewedList list;
    ProgramsList programsList;
    bool m_programsList = false;
    std::unique_ptr<ClipStore> store;
    std::unique_ptr<ClipCapture> capture;
    std::unique_ptr<PreviewPane> pane;
    Clock::time_point handledAt;
};

std::vector<std::uint8_t> Text(size_t size, size_t lineLength) {
    std::vector<std::uint8_t> t(size + 1, 'x');
    for (size_t i = 0; i < size; ++i)
        if (i % 7 == 6)
            t[i] = ' ';
    if (lineLength)
        for (size_t i = lineLength; i < size; i += lineLength + 1)
            t[i] = '\n';
    t[size] = 0;
    return t;
}

// The same text as the copying program would offer it as CF_UNICODETEXT.
std::vector<std::uint8_t> WideText(size_t size, size_t lineLength) {
    const std::vector<std::uint8_t> narrow = Text(size, lineLength);
    std::vector<std::uint8_t> wide(narrow.size() * 2, 0);
    for (size_t i = 0; i < narrow.size(); ++i)
        wide[2 * i] = narrow[i];
    return wide;
}

std::vector<std::uint8_t> Picture4K() {
    std::vector<std::uint8_t> dib(sizeof(BITMAPINFOHEADER) + 3840u * 2160u * 4u, 0x5a);
    BITMAPINFO bi = base::TopDownInfo32(3840, 2160);
    std::memcpy(dib.data(), &bi.bmiHeader, sizeof bi.bmiHeader);
    return dib;
}

} // namespace

TEST_F(CaptureBenchmark, DISABLED_BenchmarkAgainstABareReadAndPutBack) {
    Compare({"small text (20 bytes)", CF_TEXT, Text(20, 0)}, 101);
    Compare({"100 KB one line", CF_TEXT, Text(100 * 1024, 0)}, 7);
    Compare({"1 MB one line", CF_TEXT, Text(1 << 20, 0)}, 5);
    Compare({"3840x2160 32-bit picture", CF_DIB, Picture4K()}, 5);
    Compare({"50 MB of 80-byte lines", CF_TEXT, Text(50u << 20, 80)}, 3);
}

// A small text into the program's own list, which fills after 25 copies:
// what its drawing and its oldest clip's removal add.
class CaptureIntoTheProgramsList : public CaptureBenchmark {
  protected:
    CaptureIntoTheProgramsList() : CaptureBenchmark(true) {}
};

TEST_F(CaptureIntoTheProgramsList, DISABLED_BenchmarkASmallTextIntoAFullList) {
    Compare({"small text, the program's list", CF_TEXT, Text(20, 0)}, 101);
}

// Text offered as CF_TEXT only and as CF_UNICODETEXT only, from a few bytes
// to 32 MB: the bare viewer reads the format it was offered.
TEST_F(CaptureBenchmark, DISABLED_BenchmarkTextInEitherFormat) {
    struct Size {
        const char* name;
        size_t bytes;
        int runs;
    } sizes[] = {{"20 B", 20, 101},
                 {"1 MB", 1u << 20, 7},
                 {"4 MB", 4u << 20, 5},
                 {"16 MB", 16u << 20, 3},
                 {"32 MB", 32u << 20, 3}};
    for (const Size& size : sizes) {
        const std::string ansi = std::string(size.name) + " CF_TEXT";
        const std::string wide = std::string(size.name) + " CF_UNICODETEXT";
        Compare({ansi.c_str(), CF_TEXT, Text(size.bytes, 80)}, size.runs);
        Compare({wide.c_str(), CF_UNICODETEXT, WideText(size.bytes, 80)}, size.runs);
    }
}

// How long the window leaves a message from another thread unanswered while a
// 50 MB text is captured and previewed.
TEST_F(CaptureBenchmark, DISABLED_BenchmarkAnswersDuringALargeCapture) {
    PutCopied(*window.monitor, {"50 MB", CF_TEXT, Text(50u << 20, 80)});
    std::atomic<bool> done{false};
    std::atomic<double> worst{0}, worstAfter{0};
    std::atomic<bool> returned{false}, probeEnded{false};
    HWND hwnd = window.hwnd();
    std::thread probe([&] {
        while (!done) {
            bool after = returned;
            auto t0 = Clock::now();
            DWORD_PTR r;
            SendMessageTimeoutA(hwnd, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &r);
            double took = Ms(Clock::now() - t0);
            worst = std::max(worst.load(), took);
            if (after)
                worstAfter = std::max(worstAfter.load(), took);
            Sleep(5);
        }
        probeEnded = true;
    });
    // The read alone, timed the way capture reads it.
    auto t0 = Clock::now();
    std::string text = ReadClipboardText();
    double read = Ms(Clock::now() - t0);
    text.clear();
    text.shrink_to_fit();
    auto t1 = Clock::now();
    capture->CaptureClipboard();
    double took = Ms(Clock::now() - t1);
    returned = true;
    double preview = Preview();
    // A fixed time on purpose: the probe goes on measuring answers after the preview.
    PumpMessages(200);
    done = true;
    // Answering until the probe has ended: its last message must not wait
    // for a thread that stopped looking.
    while (!probeEnded)
        PumpMessages(5);
    probe.join();
    std::printf("50 MB: read alone %.1f ms, capture %.1f ms, preview %.2f ms; longest wait for "
                "an answer %.1f ms, once the notification returned %.1f ms\n",
                read, took, preview, worst.load(), worstAfter.load());
}
