// Run by hand, not by the test script:
//   storage_tests.exe --gtest_also_run_disabled_tests --gtest_filter='*Benchmark*'
// Saves and loads 25 clips, ten of them full-HD pictures, and times a plain
// write and read of the same bytes in the same run beside them.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "base/Bmp.h"
#include "base/Handles.h"
#include "storage/ClipListFiles.h"
#include "StorageTestSupport.h"
#include "support/DibBuilder.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void PlainWrite(const std::string& path, const std::string& bytes, bool flush) {
    base::File file(
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    DWORD written = 0;
    WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    if (flush)
        FlushFileBuffers(file.get());
}

size_t PlainRead(const std::string& path) {
    base::File file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                0, nullptr));
    std::string bytes(GetFileSize(file.get(), nullptr), '\0');
    DWORD read = 0;
    ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    return read;
}

} // namespace

TEST(StorageBenchmark, DISABLED_SaveAndLoadAgainstPlainFiles) {
    storage_test::ScratchFolder folder("bench");
    storage_test::StoreFixture source;
    for (int i = 0; i < 25; ++i) {
        if (i % 5 == 1 || i % 5 == 3)
            ASSERT_TRUE(source.store.AppendPicture(testing_support::MakePicture(1920, 1080, i)));
        else
            ASSERT_TRUE(source.store.AppendText(clips::ClipKind::Text,
                                                std::string(2000 + i, 'a' + i % 26)));
    }
    std::string list = folder / "bench.clp";
    // The same files' bytes, for the plain run.
    std::vector<std::pair<std::string, std::string>> files;
    for (int i = 0; i < 25; ++i) {
        std::string bytes;
        if (auto dib = source.store.Picture(i)) {
            auto bmp = base::BmpFileFromDib(*dib);
            bytes.assign(bmp.begin(), bmp.end());
        } else {
            bytes = source.store.Text(i) + "\r\n";
        }
        files.emplace_back(folder / ("plain" + std::to_string(i)), std::move(bytes));
    }

    storage::WholeFiles wholeFiles;
    for (int round = 0; round < 3; ++round) {
        storage::FileWriter writer;
        auto t0 = Clock::now();
        ASSERT_FALSE(storage::SaveClipListFile(source.store, list, writer, wholeFiles));
        auto t1 = Clock::now();
        storage_test::StoreFixture target;
        ASSERT_EQ(storage::LoadClipListFile(target.store, list, wholeFiles),
                  storage::ListLoad::Read);
        auto t2 = Clock::now();
        ASSERT_EQ(target.store.Count(), 25);

        for (const auto& [path, bytes] : files)
            PlainWrite(path, bytes, false);
        auto t3 = Clock::now();
        size_t total = 0;
        for (const auto& [path, bytes] : files)
            total += PlainRead(path);
        auto t4 = Clock::now();
        for (const auto& [path, bytes] : files)
            PlainWrite(path, bytes, true);
        auto t5 = Clock::now();

        std::printf("round %d: save %.1f ms, load %.1f ms; plain write %.1f ms, read %.1f ms "
                    "(%zu bytes), flushed plain write %.1f ms\n"
                    "  save+load / plain = %.2f; save+load / (flushed write + read) = %.2f\n",
                    round, Ms(t1 - t0), Ms(t2 - t1), Ms(t3 - t2), Ms(t4 - t3), total, Ms(t5 - t4),
                    Ms(t2 - t0) / Ms(t4 - t2), Ms(t2 - t0) / (Ms(t5 - t4) + Ms(t4 - t3)));
    }
}
