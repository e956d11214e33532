// What loading the shipped description database costs at start-up: the time to read its text
// into the database (records stay text until first asked for) and, separately, with every
// record made into its description, as a long session ends up having done. Counters give the
// text's size, the records and the heap each step keeps (mapped blocks included), and the very
// first load of the process as the game's start-up does it (nothing warmed: startupMs,
// startupHeapBytes), and what the thread keeps for its next parse once the database is gone
// (heapKeptAfterFree: the JSON reader's first block). BRENMOOR_BENCH_DATABASE names another
// database file to compare with (an older content set, say).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "data/descriptions/DescriptionDatabase.h"
#include "engine/Engine.h"

namespace {

using namespace brenmoor;

const std::string& DatabaseText() {
    static const std::string text = [] {
        const char* other = std::getenv("BRENMOOR_BENCH_DATABASE");
        std::ifstream in(other != nullptr && *other != '\0'
                             ? std::filesystem::path(other)
                             : engine::DefaultAssetsRoot() / "BalanceData" / "DescriptionDatabase.json");
        std::stringstream read;
        read << in.rdbuf();
        return read.str();
    }();
    return text;
}

// Heap chunks in use and blocks mapped on their own (large ones are).
size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

double HeapChange(size_t before, size_t after) {
    return static_cast<double>(static_cast<int64_t>(after) - static_cast<int64_t>(before));
}

// Every record made into its description; the count of those made.
int MakeEveryRecord(DescriptionDatabase& database) {
    int made = 0;
    for (DescriptionLink& link : database.FindDescriptionLinks<Description>())
        if (database.FindDescription(link.id, engine::ClassOf<Description>()) != nullptr) ++made;
    return made;
}

// The first load of the process, timed once, and the heap it keeps.
struct StartupLoad {
    double ms = 0;
    double heapBytes = 0;
};
const StartupLoad& FirstLoad() {
    static const StartupLoad first = [] {
        const std::string& text = DatabaseText();
        StartupLoad load;
        const size_t before = HeapInUse();
        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<DescriptionDatabase> database = DescriptionDatabase::FromJson(text);
        load.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        load.heapBytes = HeapChange(before, HeapInUse());
        return load;
    }();
    return first;
}

void BM_LoadShippedDatabase(benchmark::State& state) {
    const std::string& text = DatabaseText();
    if (text.empty()) state.SkipWithError("no database text");
    const StartupLoad& startup = FirstLoad();
    const size_t before = HeapInUse();
    std::unique_ptr<DescriptionDatabase> kept = DescriptionDatabase::FromJson(text);
    const size_t loaded = HeapInUse();
    for (auto _ : state) {
        std::unique_ptr<DescriptionDatabase> database = DescriptionDatabase::FromJson(text);
        benchmark::DoNotOptimize(database.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    state.counters["textBytes"] = static_cast<double>(text.size());
    int records = 0;
    for (DescriptionLink& link : kept->FindDescriptionLinks<Description>()) {
        (void)link;
        ++records;
    }
    state.counters["records"] = static_cast<double>(records);
    state.counters["heapBytes"] = HeapChange(before, loaded);
    kept.reset();
    state.counters["heapKeptAfterFree"] = HeapChange(before, HeapInUse());
    state.counters["startupMs"] = startup.ms;
    state.counters["startupHeapBytes"] = startup.heapBytes;
}
BENCHMARK(BM_LoadShippedDatabase)->Unit(benchmark::kMillisecond);

void BM_LoadShippedDatabaseAndEveryRecord(benchmark::State& state) {
    const std::string& text = DatabaseText();
    if (text.empty()) state.SkipWithError("no database text");
    const size_t before = HeapInUse();
    std::unique_ptr<DescriptionDatabase> kept = DescriptionDatabase::FromJson(text);
    const int made = MakeEveryRecord(*kept);
    const size_t loaded = HeapInUse();
    for (auto _ : state) {
        std::unique_ptr<DescriptionDatabase> database = DescriptionDatabase::FromJson(text);
        benchmark::DoNotOptimize(MakeEveryRecord(*database));
    }
    state.counters["made"] = static_cast<double>(made);
    state.counters["heapBytes"] = HeapChange(before, loaded);
}
BENCHMARK(BM_LoadShippedDatabaseAndEveryRecord)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
