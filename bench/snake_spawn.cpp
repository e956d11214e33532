// The offline server's search for a free place for a snake, on the shipped DeathMatch level
// with the shipped snake and spawner: 49 snakes and 3,000 pellets in the match grid, the
// level's obstacles in the obstacle grid, the shared random source seeded and locked as the
// game's is.
//  - BM_SpawnSearchExhausted: a crowded arena (49 long bodies laid in rows 2 apart over the whole
//    level, pellets filed first as in a match) where every candidate is rejected: one spawn
//    draws the frame's 2,000 candidates and finds nothing, the worst a pending spawn costs a
//    frame: /0 on its first frame (the footprint relaxed as the candidates go), /1 on a later
//    one (the footprint relaxed to nothing).
//  - BM_SpawnSearchNormal: the arena at a match's start (49 snakes of the start length at
//    random places): spawns that find their place, a fresh footprint each.
//  - BM_SpawnDrawsAlone: the candidates' draws alone, the floor of any search.
// Counters: "ns_per_candidate"; "frame_ms", the milliseconds one spawn takes of its frame
// (2,000 candidates for the exhausted search); "candidates_per_spawn".

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "bench/BenchSupport.h"
#include "core/utils/RandomUtils.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/LevelDescription.h"
#include "data/descriptions/SnakeDescription.h"
#include "engine/Random.h"
#include "offline/spawners/SnakeSpawner.h"
#include "simulation/grids/Grid2DLines.h"
#include "simulation/grids/Grid2DMaxRadiusReference.h"
#include "simulation/grids/GridUtils.h"
#include "simulation/level/LevelModel.h"

namespace {

using namespace brenmoor;

constexpr int kSnakes = 49;
constexpr int kPellets = 3000;
constexpr float kBodySpacing = 0.25f;
constexpr float kRowSpacing = 2.0f;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The seeded generator behind a spin on one flag, as the game's shared source is; it counts the
// float draws (three a candidate).
class LockedSeededSource final : public engine::IRandomSource {
public:
    explicit LockedSeededSource(std::uint32_t seed) : random_(seed) {}
    long long floatDraws = 0;
    float Value() override {
        Hold hold(held_);
        return random_.Value();
    }
    std::int32_t Range(std::int32_t minInclusive, std::int32_t maxExclusive) override {
        Hold hold(held_);
        return random_.Range(minInclusive, maxExclusive);
    }
    float Range(float minInclusive, float maxInclusive) override {
        Hold hold(held_);
        ++floatDraws;
        return random_.Range(minInclusive, maxInclusive);
    }

private:
    struct Hold {
        explicit Hold(std::atomic<bool>& flag) : held(flag) {
            while (held.exchange(true, std::memory_order_acquire)) {}
        }
        ~Hold() { held.store(false, std::memory_order_release); }
        std::atomic<bool>& held;
    };
    std::atomic<bool> held_{false};
    engine::SeededRandom random_;
};

struct Arena {
    std::unique_ptr<DescriptionDatabase> database;
    const GameModeDescription* mode = nullptr;
    const LevelDescription* levelDescription = nullptr;
    std::unique_ptr<LevelModel> level;
    std::unique_ptr<Grid2DMaxRadiusReference> grid;
    std::unique_ptr<Grid2DLines> obstacles;
    LockedSeededSource random{20260114u};
    engine::ScopedRandomSource scopedRandom{random};
    std::vector<Rect> claimed;
    Bounds area;
    float shrink = 0.0f;
    float startWidth = 0.0f;
    float startDepth = 0.0f;

    explicit Arena(bool crowded) {
        database = DescriptionDatabase::FromJson(
            ReadFile(engine::DefaultAssetsRoot() / "BalanceData/DescriptionDatabase.json"));
        for (GameModeDescription& m : database->FindDescriptions<GameModeDescription>())
            if (m.gameMode == GameMode::DeathMatch) mode = &m;
        for (LevelDescription& l : database->FindDescriptions<LevelDescription>())
            for (GameMode g : l.gameModes)
                if (g == GameMode::DeathMatch) levelDescription = &l;
        if (mode == nullptr || levelDescription == nullptr || mode->snake == nullptr || mode->snakeSpawner == nullptr)
            return;
        level = std::make_unique<LevelModel>(*levelDescription);
        grid = GridUtils::CreateGridReference(*mode, *level);
        obstacles = GridUtils::CreateObstaclesGrid(*levelDescription, false);

        // The search's inputs as the spawner makes them, for a snake heading 30 degrees off x.
        const SnakeDescription& snake = *mode->snake;
        const float margin = snake.colliderRadius + mode->snakeSpawner->spawnOffset;
        area = level->bounds;
        area.extents.x -= margin / 2.0f;
        area.extents.z -= margin / 2.0f;
        shrink = mode->snakeSpawner->spawnOffset / 10.0f;
        startWidth = std::cos(0.5236f) * snake.startLength + 2.0f * margin;
        startDepth = std::sin(0.5236f) * snake.startLength + 2.0f * margin;

        Grid2DMaxRadius& g = grid->GetGrid();
        const glm::vec3 lo = level->bounds.min();
        const glm::vec3 hi = level->bounds.max();
        engine::SeededRandom place(7u);
        for (int i = 0; i < kPellets; ++i)
            g.Insert(
                {Grid2DMaxRadiusObjectType::PELLET, i, glm::vec2(place.Range(lo.x, hi.x), place.Range(lo.z, hi.z))});
        if (crowded) {
            // Rows of body points over the whole level, dealt out to the snakes in turn.
            std::vector<glm::vec2> points;
            for (float z = lo.z; z <= hi.z; z += kRowSpacing)
                for (float x = lo.x; x <= hi.x; x += kBodySpacing) points.emplace_back(x, z);
            const std::size_t perSnake = points.size() / kSnakes + 1;
            for (std::size_t i = 0; i < points.size(); ++i) {
                const int s = static_cast<int>(i / perSnake);
                g.Insert({Grid2DMaxRadiusObjectType::GetTypeId(s), static_cast<int>(i % perSnake), points[i]});
            }
        } else {
            const float segment = snake.colliderRadius * 0.5f * snake.scaleMultiplierCurve.Evaluate(0.0f);
            for (int s = 0; s < kSnakes; ++s) {
                const glm::vec2 head(place.Range(lo.x + 5.0f, hi.x - 5.0f), place.Range(lo.z + 5.0f, hi.z - 5.0f));
                const float theta = place.Range(0.0f, 6.2831853f);
                const glm::vec2 direction(std::cos(theta), std::sin(theta));
                int id = 0;
                for (float d = 0.0f; d < snake.startLength; d += segment)
                    g.Insert({Grid2DMaxRadiusObjectType::GetTypeId(s), id++, head - direction * d});
            }
        }
    }

    bool ready() const { return grid != nullptr; }

    SnakeSpawner::Footprint Fresh() const { return {startWidth, startDepth, 0}; }
    SnakeSpawner::PlaceSearch Search() { return {area, shrink, claimed, *grid, *obstacles}; }
};

void Report(benchmark::State& state, double ns, long long candidates, long long spawns) {
    state.counters["ns_per_candidate"] = candidates > 0 ? ns / static_cast<double>(candidates) : 0.0;
    state.counters["frame_ms"] = spawns > 0 ? ns / static_cast<double>(spawns) / 1e6 : 0.0;
    state.counters["candidates_per_spawn"] =
        spawns > 0 ? static_cast<double>(candidates) / static_cast<double>(spawns) : 0.0;
}

void BM_SpawnSearchExhausted(benchmark::State& state) {
    Arena arena(true);
    if (!arena.ready()) {
        state.SkipWithError("the shipped DeathMatch level was not found");
        return;
    }
    // 0: the spawn's first frame, its footprint relaxed as it goes; 1: a later frame, the
    // footprint shrunk to nothing but the grid's reach.
    const bool later = state.range(0) == 1;
    double ns = 0.0;
    long long candidates = 0;
    long long spawns = 0;
    for (auto _ : state) {
        SnakeSpawner::Footprint footprint = arena.Fresh();
        if (later) footprint = {0.0f, 0.0f, 0};
        const auto start = std::chrono::steady_clock::now();
        const auto found =
            SnakeSpawner::FindFreePlace(footprint, arena.Search(), SnakeSpawner::MAX_CANDIDATES_PER_FRAME);
        ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
        if (found) {
            state.SkipWithError("the crowded arena left a free place");
            return;
        }
        candidates += SnakeSpawner::MAX_CANDIDATES_PER_FRAME;
        ++spawns;
    }
    Report(state, ns, candidates, spawns);
}
BENCHMARK(BM_SpawnSearchExhausted)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SpawnSearchNormal(benchmark::State& state) {
    Arena arena(false);
    if (!arena.ready()) {
        state.SkipWithError("the shipped DeathMatch level was not found");
        return;
    }
    double ns = 0.0;
    long long candidates = 0;
    long long spawns = 0;
    for (auto _ : state) {
        SnakeSpawner::Footprint footprint = arena.Fresh();
        const long long drawsBefore = arena.random.floatDraws;
        const auto start = std::chrono::steady_clock::now();
        // A spawn's frames: the frame's candidates, again until a place is found.
        while (!SnakeSpawner::FindFreePlace(footprint, arena.Search(), SnakeSpawner::MAX_CANDIDATES_PER_FRAME)) {}
        ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
        candidates += (arena.random.floatDraws - drawsBefore) / 3;
        ++spawns;
    }
    Report(state, ns, candidates, spawns);
}
BENCHMARK(BM_SpawnSearchNormal)->Unit(benchmark::kMicrosecond);

void BM_SpawnDrawsAlone(benchmark::State& state) {
    Arena arena(false);
    if (!arena.ready()) {
        state.SkipWithError("the shipped DeathMatch level was not found");
        return;
    }
    double ns = 0.0;
    long long candidates = 0;
    long long spawns = 0;
    for (auto _ : state) {
        float sum = 0.0f;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < SnakeSpawner::MAX_CANDIDATES_PER_FRAME; ++i)
            sum += RandomUtils::RandomPositionInsideBounds(arena.area).x;
        ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(sum);
        candidates += SnakeSpawner::MAX_CANDIDATES_PER_FRAME;
        ++spawns;
    }
    Report(state, ns, candidates, spawns);
}
BENCHMARK(BM_SpawnDrawsAlone)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
