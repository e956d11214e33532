// One frame's worth of match-grid work in a crowded arena: 60 snakes of 300 body positions
// and 100,000 pellets in the 50 by 50 grid of 100-slot cells. Per frame each snake moves
// (new head positions in, tail positions out), some pellets are eaten and respawned, every
// head looks for what it touches, every bot scans around itself, and the camera takes its
// sorted view. The counter "budget_share" is the frame's cost as a share of a 16.7 ms frame.

#include <benchmark/benchmark.h>

#include <cmath>
#include <deque>
#include <random>
#include <vector>

#include "core/collections/NativeListExtensions.h"
#include "engine/native/NativeList.h"
#include "simulation/grids/Grid2DMaxRadiusReference.h"
#include "simulation/grids/GridGetObjectWithinRectJob.h"

namespace {

using brenmoor::Grid2DMaxRadius;
using brenmoor::Grid2DMaxRadiusObject;
using brenmoor::Grid2DMaxRadiusObjectType;
using brenmoor::Grid2DMaxRadiusReference;
using brenmoor::GridGetObjectWithinRectJob;
using brenmoor::GridOperationType;
using brenmoor::GridSnakePositionOperation;
using brenmoor::Rect;

constexpr int kSnakes = 60;
constexpr int kSegments = 300;
constexpr int kPellets = 100000;
constexpr float kHalfArena = 250.0f;
constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

struct Order {
    int Compare(const Grid2DMaxRadiusObject& a, const Grid2DMaxRadiusObject& b) const { return a.CompareTo(b); }
};

struct Snake {
    float heading = 0.0f;
    glm::vec2 head{0.0f};
    int nextId = 0;
    std::deque<Grid2DMaxRadiusObject> body;  // newest first
};

struct Arena {
    Grid2DMaxRadiusReference reference{50, 100, glm::vec2(0), glm::vec2(2 * kHalfArena + 5), 1.5f};
    std::vector<Snake> snakes{kSnakes};
    std::vector<Grid2DMaxRadiusObject> pellets;
    brenmoor::engine::NativeList<GridSnakePositionOperation> operations{brenmoor::engine::Allocator::Persistent};
    brenmoor::engine::NativeList<Grid2DMaxRadiusObject> found{brenmoor::engine::Allocator::Persistent};
    brenmoor::engine::NativeList<Grid2DMaxRadiusObject> view{brenmoor::engine::Allocator::Persistent};
    std::mt19937 random{42};

    Arena() {
        std::uniform_real_distribution<float> coordinate(-kHalfArena, kHalfArena);
        for (int i = 0; i < kPellets; ++i) {
            Grid2DMaxRadiusObject pellet{
                Grid2DMaxRadiusObjectType::PELLET, i, {coordinate(random), coordinate(random)}};
            reference.GetGrid().Insert(pellet);
            pellets.push_back(pellet);
        }
        // Snakes start crowded round the centre, so that cells overflow their 100 slots.
        for (int s = 0; s < kSnakes; ++s) {
            Snake& snake = snakes[static_cast<std::size_t>(s)];
            snake.heading = static_cast<float>(s) * 0.37f;
            snake.head = glm::vec2(coordinate(random), coordinate(random)) * 0.2f;
            for (int i = 0; i < kSegments; ++i) Advance(s, snake);
            Apply();
        }
    }
    ~Arena() {
        operations.Dispose();
        found.Dispose();
        view.Dispose();
    }

    // One body step of 0.2 along a slowly turning heading, recorded as the job would.
    void Advance(int s, Snake& snake) {
        snake.heading += 0.02f;
        snake.head += glm::vec2(std::cos(snake.heading), std::sin(snake.heading)) * 0.2f;
        Grid2DMaxRadiusObject position{Grid2DMaxRadiusObjectType::GetTypeId(s), snake.nextId++, snake.head};
        snake.body.push_front(position);
        operations.Add({position, GridOperationType::Insertion});
        if (static_cast<int>(snake.body.size()) > kSegments) {
            operations.Add({snake.body.back(), GridOperationType::Deletion});
            snake.body.pop_back();
        }
    }
    void Apply() { reference.GetGrid().ApplyOperations(operations); }

    void Frame(int stepsPerSnake, int pelletsRespawned) {
        Grid2DMaxRadius& grid = reference.GetGrid();
        for (int s = 0; s < kSnakes; ++s)
            for (int i = 0; i < stepsPerSnake; ++i) Advance(s, snakes[static_cast<std::size_t>(s)]);
        Apply();
        std::uniform_int_distribution<int> pick(0, kPellets - 1);
        std::uniform_real_distribution<float> coordinate(-kHalfArena, kHalfArena);
        for (int i = 0; i < pelletsRespawned; ++i) {
            Grid2DMaxRadiusObject& pellet = pellets[static_cast<std::size_t>(pick(random))];
            grid.Remove(pellet);
            pellet.position = {coordinate(random), coordinate(random)};
            grid.Insert(pellet);
        }
        long long seen = 0;
        for (const Snake& snake : snakes) {
            grid.GetObjectsWithinDistance(snake.head, 1.0f, found);  // what the head touches
            seen += found.Length();
            grid.GetObjectsWithinDistance(snake.head, 10.0f, found);  // a bot's scan
            seen += found.Length();
        }
        const glm::vec2 at = snakes[0].head;
        GridGetObjectWithinRectJob<Grid2DMaxRadius> job(grid, view, Rect(at.x - 25, at.y - 15, 50, 30));
        job.Execute();
        brenmoor::NativeListExtensions::Sort(view, Order{});
        benchmark::DoNotOptimize(seen);
    }
};

void Report(benchmark::State& state) {
    state.counters["budget_share"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFrameBudgetSeconds,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A typical frame: each snake lays two body positions and drops two, 200 pellets respawn.
void BM_MatchGridFrame(benchmark::State& state) {
    Arena arena;
    for (auto _ : state) arena.Frame(2, 200);
    Report(state);
    state.counters["slots"] = arena.reference.GetGrid().slotCount();
}
BENCHMARK(BM_MatchGridFrame)->Unit(benchmark::kMicrosecond);

// The worst frame: every body position of every snake moves (18,000 removals and insertions).
void BM_MatchGridFrameAllBodiesMove(benchmark::State& state) {
    Arena arena;
    for (auto _ : state) arena.Frame(kSegments, 200);
    Report(state);
}
BENCHMARK(BM_MatchGridFrameAllBodiesMove)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
