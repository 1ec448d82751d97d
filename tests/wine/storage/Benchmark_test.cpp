// Run by hand, not by the test script:
//   storage_tests.exe --gtest_also_run_disabled_tests --gtest_filter='*Benchmark*'
// A full list of 25 clips, ten of them 1920x1080 pictures, saved and read by
// the program, each round timed against plain file calls on the same bytes
// in the same round; each benchmark prints its ratios and their median.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>

#include "base/Handles.h"
#include "storage/ClipListFiles.h"
#include "storage/ClipListRules.h"
#include "StorageTestSupport.h"
#include "support/DibBuilder.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRounds = 9;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// What a program that knows nothing of lists does: create, write, flush.
void PlainWrite(const std::string& path, const std::string& bytes) {
    base::File file(
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    DWORD written = 0;
    WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    FlushFileBuffers(file.get());
}

// Into a new buffer, as the program reads a file.
size_t PlainRead(const std::string& path) {
    base::File file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                0, nullptr));
    std::vector<std::uint8_t> bytes(GetFileSize(file.get(), nullptr));
    DWORD read = 0;
    ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    return read;
}

// 15 short texts, then ten pictures: each copy trims a text, so that every
// round of up to 15 keeps all ten pictures.
void FillList(clips::ClipStore& store) {
    for (int i = 0; i < 15; ++i)
        ASSERT_TRUE(store.AppendText(clips::ClipKind::Text, "text clip " + std::to_string(i)));
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(store.AppendPicture(testing_support::MakePicture(1920, 1080, i)));
}

// The list file and the files it names, with their bytes.
std::vector<std::pair<std::string, std::string>> ListAndFiles(const std::string& list) {
    std::vector<std::pair<std::string, std::string>> files;
    std::string bytes = storage_test::FileBytes(list).value_or("");
    for (const auto& entry : storage::ParseClipList(bytes))
        files.emplace_back(entry.path, storage_test::FileBytes(entry.path).value_or(""));
    files.emplace_back(list, std::move(bytes));
    return files;
}

// The files of a folder: size and last write time by name.
using Stamps = std::map<std::string, std::pair<std::uint64_t, std::uint64_t>>;
Stamps FolderStamps(const std::string& folder) {
    Stamps stamps;
    WIN32_FIND_DATAA found;
    base::FileSearch search(FindFirstFileA((folder + "\\*").c_str(), &found));
    if (!search)
        return stamps;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            stamps[found.cFileName] = {(std::uint64_t{found.nFileSizeHigh} << 32) |
                                           found.nFileSizeLow,
                                       (std::uint64_t{found.ftLastWriteTime.dwHighDateTime} << 32) |
                                           found.ftLastWriteTime.dwLowDateTime};
    } while (FindNextFileA(search.get(), &found));
    return stamps;
}

void PrintMedian(const char* what, const std::vector<double>& ratios, double target) {
    std::printf("%s: median ratio %.2f (target <= %.2f)\n", what, Median(ratios), target);
}

} // namespace

TEST(StorageBenchmark, DISABLED_SaveAfterOneCopyAgainstRawWrites) {
    storage_test::ScratchFolder folder("bench-copy");
    storage_test::ScratchFolder raw("bench-copy-raw");
    storage_test::StoreFixture clips;
    FillList(clips.store);
    const std::string list = folder / "bench.clp";
    storage::WholeFiles wholeFiles;
    storage::FileWriter first;
    ASSERT_FALSE(storage::SaveClipListFile(clips.store, list, first, wholeFiles));

    std::vector<double> timeRatios;
    for (int round = 0; round < kRounds; ++round) {
        clips.store.TrimOldestClip();
        ASSERT_TRUE(clips.store.AppendText(clips::ClipKind::Text, "copy " + std::to_string(round)));
        const Stamps before = FolderStamps(folder.Path());
        storage::FileWriter writer;
        auto t0 = Clock::now();
        ASSERT_FALSE(storage::SaveClipListFile(clips.store, list, writer, wholeFiles));
        auto t1 = Clock::now();
        const Stamps after = FolderStamps(folder.Path());

        // Every file new or changed, and the journal, which noted each file
        // made and each retired as its path and a line end, then went.
        std::uint64_t written = 0, journal = 0;
        std::string newClip;
        for (const auto& [name, stamp] : after) {
            auto old = before.find(name);
            if (old != before.end() && old->second == stamp)
                continue;
            written += stamp.first;
            if (name != "bench.clp") {
                newClip = name;
                journal += (folder / name).size() + 2;
            }
        }
        for (const auto& [name, stamp] : before)
            if (!after.count(name))
                journal += (folder / name).size() + 2;
        ASSERT_FALSE(newClip.empty());
        const std::string clipBytes = storage_test::FileBytes(folder / newClip).value_or("");
        const std::string listBytes = storage_test::FileBytes(list).value_or("");

        auto t2 = Clock::now();
        PlainWrite(raw / "clip", clipBytes);
        PlainWrite(raw / "list", listBytes);
        auto t3 = Clock::now();

        const std::uint64_t bare = clipBytes.size() + listBytes.size();
        timeRatios.push_back(Ms(t1 - t0) / Ms(t3 - t2));
        std::printf("round %d: save %.2f ms, %llu bytes written (+%llu journal); raw %.2f ms, "
                    "%llu bytes: time ratio %.2f, bytes over the raw %lld (target <= 4096)\n",
                    round, Ms(t1 - t0), static_cast<unsigned long long>(written),
                    static_cast<unsigned long long>(journal), Ms(t3 - t2),
                    static_cast<unsigned long long>(bare), timeRatios.back(),
                    static_cast<long long>(written + journal) - static_cast<long long>(bare));
    }
    PrintMedian("save after one copy / raw write and flush of its two files", timeRatios, 3.0);
}

TEST(StorageBenchmark, DISABLED_FirstSaveAgainstRawWrites) {
    storage_test::StoreFixture clips;
    FillList(clips.store);
    std::vector<double> ratios;
    for (int round = 0; round < kRounds; ++round) {
        // A new folder each round: every file is written for the first time.
        storage_test::ScratchFolder folder("bench-first");
        storage_test::ScratchFolder raw("bench-first-raw");
        const std::string list = folder / "bench.clp";
        storage::WholeFiles wholeFiles;
        storage::FileWriter writer;
        auto t0 = Clock::now();
        ASSERT_FALSE(storage::SaveClipListFile(clips.store, list, writer, wholeFiles));
        auto t1 = Clock::now();

        const auto files = ListAndFiles(list);
        ASSERT_EQ(files.size(), 26u);
        size_t bytes = 0;
        auto t2 = Clock::now();
        for (size_t i = 0; i < files.size(); ++i) {
            PlainWrite(raw / std::to_string(i), files[i].second);
            bytes += files[i].second.size();
        }
        auto t3 = Clock::now();
        ratios.push_back(Ms(t1 - t0) / Ms(t3 - t2));
        std::printf("round %d: save %.1f ms; raw write and flush of the same %zu bytes %.1f ms: "
                    "ratio %.2f\n",
                    round, Ms(t1 - t0), bytes, Ms(t3 - t2), ratios.back());
    }
    PrintMedian("first save of a full list / raw write and flush", ratios, 1.3);
}

TEST(StorageBenchmark, DISABLED_StartupAgainstRawReads) {
    storage_test::ScratchFolder folder("bench-start");
    const std::string list = folder / "bench.clp";
    {
        storage_test::StoreFixture clips;
        FillList(clips.store);
        storage::WholeFiles wholeFiles;
        storage::FileWriter writer;
        ASSERT_FALSE(storage::SaveClipListFile(clips.store, list, writer, wholeFiles));
    }
    std::vector<std::string> paths;
    for (const auto& entry :
         storage::ParseClipList(storage_test::FileBytes(list).value_or(""), 100))
        paths.push_back(entry.path);
    paths.push_back(list);

    std::vector<double> ratios;
    for (int round = 0; round < kRounds; ++round) {
        // Whichever runs second may find more in the system's cache: the
        // order turns each round.
        double load = 0, read = 0, build = 0;
        auto plain = [&] {
            auto t0 = Clock::now();
            size_t bytes = 0;
            for (const auto& path : paths)
                bytes += PlainRead(path);
            read = Ms(Clock::now() - t0);
            ASSERT_GT(bytes, 0u);
        };
        if (round % 2)
            plain();
        {
            storage_test::StoreFixture clips;
            storage::WholeFiles wholeFiles;
            auto t0 = Clock::now();
            ASSERT_EQ(storage::LoadClipListFile(clips.store, list, wholeFiles),
                      storage::ListLoad::Read);
            auto t1 = Clock::now();
            ASSERT_EQ(clips.list.ListCount(), 25);
            // What the first preview of each picture adds, once it is asked for.
            for (int i = 15; i < 25; ++i)
                ASSERT_TRUE(clips.store.Picture(i));
            auto t2 = Clock::now();
            load = Ms(t1 - t0);
            build = Ms(t2 - t1) / 10;
        }
        if (!(round % 2))
            plain();
        ratios.push_back(load / read);
        std::printf("round %d: list shown in %.1f ms; raw read of its %zu files %.1f ms: ratio "
                    "%.2f; each picture's first preview builds it in %.2f ms\n",
                    round, load, paths.size(), read, ratios.back(), build);
    }
    PrintMedian("start-up until the list shows / raw read", ratios, 1.5);
}
