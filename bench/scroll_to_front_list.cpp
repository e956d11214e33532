// The scroll-to-front list against std::deque, in the same run, on the
// patterns of a position history: a million inserts at the back with trims at
// the front, and the history's own pattern (newest at the front, oldest trimmed
// from the back).

#include <benchmark/benchmark.h>

#include <deque>

#include "core/collections/NativeScrollToFrontList.h"

namespace {

using brenmoor::NativeScrollToFrontList;
using brenmoor::engine::Allocator;

// About the size of a snake body position.
struct Position {
    int id;
    float time;
    float distance;
    float x, y, z;
};

constexpr int kInserts = 1'000'000;
constexpr int kTrimBatch = 1000;

Position Make(int i) { return Position{i, i * 0.02f, i * 0.1f, 1.0f, 0.0f, 2.0f}; }

// A million inserts at the back, then the front trimmed away in batches.
void BM_BackInsertsThenFrontTrims_List(benchmark::State& state) {
    for (auto _ : state) {
        NativeScrollToFrontList<Position> list(Allocator::Persistent, 4);
        for (int i = 0; i < kInserts; ++i) list.Add(Make(i));
        while (list.Count() > 0) list.RemoveRange(0, list.Count() < kTrimBatch ? list.Count() : kTrimBatch);
        benchmark::DoNotOptimize(list.GetUnsafePtr());
        list.Dispose();
    }
    state.SetItemsProcessed(state.iterations() * kInserts);
}

void BM_BackInsertsThenFrontTrims_Deque(benchmark::State& state) {
    for (auto _ : state) {
        std::deque<Position> deque;
        for (int i = 0; i < kInserts; ++i) deque.push_back(Make(i));
        while (!deque.empty()) {
            auto batch = deque.size() < kTrimBatch ? deque.size() : kTrimBatch;
            deque.erase(deque.begin(), deque.begin() + static_cast<long>(batch));
        }
        benchmark::DoNotOptimize(&deque);
    }
    state.SetItemsProcessed(state.iterations() * kInserts);
}

// A million inserts at the back interleaved with front trims, keeping a window
// of `range(0)` elements. Each append to a block that touches the end of its
// buffer shifts the block by one slot, so this costs the window's length.
void BM_BackInsertsWithFrontTrims_List(benchmark::State& state) {
    const int window = static_cast<int>(state.range(0));
    for (auto _ : state) {
        NativeScrollToFrontList<Position> list(Allocator::Persistent, 4);
        for (int i = 0; i < kInserts; ++i) {
            list.Add(Make(i));
            if (list.Count() > window) list.RemoveRange(0, 1);
        }
        benchmark::DoNotOptimize(list.GetUnsafePtr());
        list.Dispose();
    }
    state.SetItemsProcessed(state.iterations() * kInserts);
}

void BM_BackInsertsWithFrontTrims_Deque(benchmark::State& state) {
    const auto window = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        std::deque<Position> deque;
        for (int i = 0; i < kInserts; ++i) {
            deque.push_back(Make(i));
            if (deque.size() > window) deque.pop_front();
        }
        benchmark::DoNotOptimize(&deque);
    }
    state.SetItemsProcessed(state.iterations() * kInserts);
}

// The history's pattern: the newest position inserted at index 0, the oldest
// trimmed from the back once the window is full.
void BM_FrontInsertsWithBackTrims_List(benchmark::State& state) {
    const int window = static_cast<int>(state.range(0));
    for (auto _ : state) {
        NativeScrollToFrontList<Position> list(Allocator::Persistent, 4);
        for (int i = 0; i < kInserts; ++i) {
            list.Insert(0, Make(i));
            if (list.Count() > window) list.RemoveRange(list.Count() - 1, 1);
        }
        benchmark::DoNotOptimize(list.GetUnsafePtr());
        list.Dispose();
    }
    state.SetItemsProcessed(state.iterations() * kInserts);
}

void BM_FrontInsertsWithBackTrims_Deque(benchmark::State& state) {
    const auto window = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        std::deque<Position> deque;
        for (int i = 0; i < kInserts; ++i) {
            deque.push_front(Make(i));
            if (deque.size() > window) deque.pop_back();
        }
        benchmark::DoNotOptimize(&deque);
    }
    state.SetItemsProcessed(state.iterations() * kInserts);
}

}  // namespace

BENCHMARK(BM_BackInsertsThenFrontTrims_List)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BackInsertsThenFrontTrims_Deque)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrontInsertsWithBackTrims_List)->Arg(64)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrontInsertsWithBackTrims_Deque)->Arg(64)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BackInsertsWithFrontTrims_List)->Arg(64)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BackInsertsWithFrontTrims_Deque)->Arg(64)->Arg(1024)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
