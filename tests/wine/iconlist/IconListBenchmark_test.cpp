// Hand-run measurements, not tests: they print figures and check nothing
// about speed. Run with
//   iconlist_tests.exe --gtest_also_run_disabled_tests --gtest_filter=*Benchmark*
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "wine/iconlist/IconListFixture.h"
#include "wine/support/WineTestSupport.h"

using namespace iconlist_test;
using Clock = std::chrono::steady_clock;

namespace {
// The floating-point duration keeps fractions of a microsecond, so dividing the result by a round
// count loses nothing to integer truncation.
double MicrosecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}
} // namespace

TEST(IconListBenchmark, DISABLED_RepaintOfAFullViewOf25Rows) {
    Host host;
    EventLog log;
    const base::PropertyBag stored = app::ClipListLook();
    // 25 rows of 36 pixels.
    auto list = MakeList(host, log, &stored, RECT{0, 0, 185, 25 * 36 + 4});
    ASSERT_TRUE(list);
    // The 4 pixels beyond 25 * 36 go to the border, two at the top and two at the bottom, which
    // leaves a client of 900 pixels.
    ASSERT_EQ(list->VisibleRows(), 25);
    base::ImageList images(MakeTestImages());
    list->SetImageList(images.get());
    // 40 items are more than the 25 rows, so no row of the view stays empty.
    for (int i = 0; i < 40; ++i)
        list->AddItem("Text Clip - Item " + std::to_string(i), 1, 2);
    // Item 3 is in view, so the measured paints include a current row.
    list->SetListIndex(3);
    list->SetFocus();
    constexpr int kRounds = 200;
    {
        // A memory bitmap like the one a paint blits from.
        base::WindowDC screen(nullptr);
        base::MemoryDC dc(CreateCompatibleDC(screen));
        base::Bitmap bitmap(CreateCompatibleBitmap(screen, 185, 25 * 36));
        base::SelectObjectGuard select(dc.get(), bitmap.get());
        // The clock starts after the bitmap and its DC exist, so only the PaintSurface calls are
        // timed.
        const auto start = Clock::now();
        for (int i = 0; i < kRounds; ++i)
            list->PaintSurface(dc.get());
        std::printf("paint of 25 rows into a memory bitmap: %.0f us each\n",
                    MicrosecondsSince(start) / kRounds);
    }
    auto start = Clock::now();
    // RDW_UPDATENOW paints within the call. With RDW_INVALIDATE alone the rounds could merge into
    // a single WM_PAINT.
    for (int i = 0; i < kRounds; ++i)
        RedrawWindow(list->SurfaceHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    std::printf("repaint of 25 rows on screen (WM_PAINT): %.0f us each\n",
                MicrosecondsSince(start) / kRounds);
    start = Clock::now();
    // The index alternates between 4 and 5 and starts from 3, so each round is a real change of
    // the current item.
    for (int i = 0; i < kRounds; ++i)
        list->SetListIndex(4 + i % 2);
    std::printf("change of the current item (two rows): %.0f us each\n",
                MicrosecondsSince(start) / kRounds);
}

TEST(IconListBenchmark, DISABLED_AddItemUpToTheLimit) {
    Host host;
    EventLog log;
    const base::PropertyBag stored = app::ClipListLook();
    auto list = MakeList(host, log, &stored);
    ASSERT_TRUE(list);
    constexpr int kBlock = 4096;
    auto start = Clock::now();
    auto blockStart = start;
    for (int i = 0; i < controls::kMaxListCount; ++i) {
        list->AddItem("Text Clip - Item", 1, 1);
        // A block ends after 4096 items or at the limit, whichever comes first, so a shorter last
        // block is printed too.
        if ((i + 1) % kBlock == 0 || i + 1 == controls::kMaxListCount) {
            // Length of the block just finished. At i = 4095 it is 4096 and the line reads 0 ..
            // 4095; with a limit of 5000, i = 4999 would give 904 and 4096 .. 4999.
            const int n = (i % kBlock) + 1;
            std::printf("items %5d .. %5d: %.1f us per item\n", i + 1 - n, i,
                        MicrosecondsSince(blockStart) / n);
            // Restarting after the printf keeps the console's time out of the next block, though
            // the total below includes it.
            blockStart = Clock::now();
        }
    }
    std::printf("all %d items: %.0f ms\n", controls::kMaxListCount,
                MicrosecondsSince(start) / 1000);
    EXPECT_EQ(list->ListCount(), controls::kMaxListCount);
    EXPECT_THROW(list->AddItem("one too many"), controls::IconListError);
}
