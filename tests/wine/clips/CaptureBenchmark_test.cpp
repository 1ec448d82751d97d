// Capture of large content against a bare read of the same clipboard data.
// Disabled: run by hand with --gtest_also_run_disabled_tests
// --gtest_filter='*Benchmark*'; the figures are printed, never asserted.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <cstdio>

#include "clips/ClipboardIO.h"
#include "wine/clips/ClipsFixture.h"

using namespace clips;
using namespace clips_testing;

namespace {

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// A bare read: open, GetClipboardData, copy out.
double BareRead(UINT format) {
    auto t0 = std::chrono::steady_clock::now();
    base::ClipboardGuard clip(nullptr, 50);
    HANDLE h = GetClipboardData(format);
    base::GlobalLockGuard<const char> lock(h);
    std::vector<char> copy(lock.get(), lock.get() + lock.size());
    return Seconds(std::chrono::steady_clock::now() - t0);
}

// Times a capture of what is on the clipboard against the bare read. (Wine
// reports no private byte counts, so memory is read off by hand.)
void Measure(const char* what, size_t bytes, ClipCapture& capture, UINT format) {
    double bare = BareRead(format);
    base::gState.CaptureOn = true;
    auto t0 = std::chrono::steady_clock::now();
    capture.CaptureClipboard();
    double took = Seconds(std::chrono::steady_clock::now() - t0);
    std::printf("%s: %zu MB, bare read %.3f s, capture %.3f s (%.2fx)\n", what, bytes >> 20, bare,
                took, took / bare);
}

} // namespace

TEST_F(ClipsTest, DISABLED_BenchmarkLargeTextAndPicture) {
    // The notifications of the writes themselves must not capture.
    base::gState.CaptureOn = false;
    {
        std::string text(50u << 20, 'x');
        for (size_t i = 80; i < text.size(); i += 81)
            text[i] = '\n';
        ClipboardWriter w;
        w.Text(text);
    }
    Measure("50 MB text", 50u << 20, *capture, CF_TEXT);
    ASSERT_EQ(store->Count(), 1);

    base::gState.CaptureOn = false;
    {
        PackedDib dib = testing_support::MakeDib({.width = 3840, .height = -2160, .bits = 32});
        ClipboardWriter w;
        w.Put(CF_DIB, dib.data(), dib.size());
    }
    Measure("3840x2160 picture", 3840u * 2160u * 4u, *capture, CF_DIB);
    ASSERT_EQ(store->Count(), 2);
}
