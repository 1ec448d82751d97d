/*
 * Checks a bounded log of copies that were not kept: adding beyond kKept drops the oldest entry,
 * and the text lists the rest from oldest to newest.
 */
#include <gtest/gtest.h>

#include "clips/SkippedCopies.h"

using namespace clips;

TEST(SkippedCopies, ALineSaysWhenWhoAndWhyAndTheLatestFiftyStay) {
    SkippedCopies skipped;
    EXPECT_EQ(skipped.AsText(), "");
    for (int i = 0; i < 52; ++i)
        skipped.Add(
            {{2026, 12, 17, 9, 5, i}, "app" + std::to_string(i) + ".exe", SkipReason::OverSizeCap});
    // Adding 52 drops app0 and app1. The size is asserted first because front and back need a
    // non-empty list.
    ASSERT_EQ(skipped.Entries().size(), SkippedCopies::kKept);
    EXPECT_EQ(skipped.Entries().front().program, "app2.exe") << "the oldest went first";
    EXPECT_EQ(SkippedCopyLine(skipped.Entries().back()),
              "2026-12-17 09:05:51  app51.exe  over the size cap");

    SkippedCopies two;
    two.Add({{2026, 1, 2, 3, 4, 5}, "", SkipReason::MarkedPrivate});
    two.Add({{2026, 1, 2, 3, 4, 6}, "notepad.exe", SkipReason::ReplacedWhileBusy});
    EXPECT_EQ(two.AsText(),
              "2026-01-02 03:04:05  (unknown program)  marked private\r\n"
              "2026-01-02 03:04:06  notepad.exe  replaced while the program was busy\r\n");
}
