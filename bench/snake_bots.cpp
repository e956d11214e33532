// Snake bots deciding in a crowded arena: 49 bots and a player's snake, each 300 body
// positions long, 100,000 pellets and the arena's border walls, in the 50 by 50 match grid.
// A bot decides once per decisionUpdateTime (0.2 s, so every 12th frame at 60 fps); the bot
// manager spreads the decisions over frames, so one frame carries 49 / 12 of them.
// "budget_share" is a frame's cost as a share of the 16.7 ms frame: for all 49 decisions
// at once (the worst frame) and for one frame's share of them.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "data/descriptions/PelletDescription.h"
#include "data/descriptions/SnakeDescription.h"
#include "simulation/bots/SnakeBotModel.h"
#include "simulation/grids/Grid2DLines.h"
#include "simulation/grids/Grid2DMaxRadiusReference.h"
#include "simulation/grids/ObstacleLine.h"
#include "simulation/level/LevelModel.h"
#include "simulation/models/IPelletManager.h"
#include "simulation/models/PelletModel.h"
#include "simulation/snake/ISnakeManager.h"
#include "simulation/snake/SnakeModel.h"
#include "simulation/time/INetworkTime.h"

namespace {

using namespace brenmoor;

constexpr int kBots = 49;
constexpr int kSnakes = kBots + 1;
constexpr int kSegments = 300;
constexpr int kPellets = 100000;
constexpr float kHalfArena = 250.0f;
constexpr double kFrameBudgetSeconds = 1.0 / 60.0;
constexpr double kFramesPerDecision = 0.2 * 60.0;

struct Snakes : ISnakeManager {
    std::vector<SnakeModel*> byId;
    SnakeModel* FindSnakeModel(std::int32_t id) const override {
        return id >= 0 && id < static_cast<int>(byId.size()) ? byId[static_cast<std::size_t>(id)] : nullptr;
    }
};

struct Pellets : IPelletManager {
    std::vector<std::unique_ptr<PelletModel>> byId;
    PelletModel* FindPelletModel(std::int32_t id) const override {
        return id >= 0 && id < static_cast<int>(byId.size()) ? byId[static_cast<std::size_t>(id)].get() : nullptr;
    }
};

struct Arena {
    LevelModel level{Bounds(glm::vec3(0.0f), glm::vec3(2 * kHalfArena, 0.0f, 2 * kHalfArena))};
    Grid2DMaxRadiusReference grid{50, 100, glm::vec2(0), glm::vec2(2 * kHalfArena + 5), 1.5f};
    Grid2DLines obstacles{32, 8, glm::vec2(0), glm::vec2(2 * kHalfArena + 5)};
    std::vector<std::unique_ptr<ObstacleLine>> walls;
    SnakeDescription snakeDescription;
    SnakeBotDescription botDescription;
    PelletDescription pelletDescription;
    FixedNetworkTime clock{false};
    std::vector<std::unique_ptr<SnakeModel>> snakes;
    std::vector<std::unique_ptr<SnakeBotModel>> bots;
    Snakes snakeManager;
    Pellets pelletManager;
    std::mt19937 random{7};

    Arena() {
        // The border in 20-unit pieces, as a level's outline is filed.
        const glm::vec2 corners[4] = {
            {-kHalfArena, -kHalfArena}, {kHalfArena, -kHalfArena}, {kHalfArena, kHalfArena}, {-kHalfArena, kHalfArena}};
        for (int side = 0; side < 4; ++side) {
            glm::vec2 a = corners[side], b = corners[(side + 1) % 4];
            for (int piece = 0; piece < 25; ++piece) {
                glm::vec2 from = a + (b - a) * (static_cast<float>(piece) / 25.0f);
                glm::vec2 to = a + (b - a) * (static_cast<float>(piece + 1) / 25.0f);
                walls.push_back(std::make_unique<ObstacleLine>(from, to, glm::vec2(0)));
                obstacles.Insert(walls.back().get());
            }
        }
        std::uniform_real_distribution<float> coordinate(-kHalfArena + 1, kHalfArena - 1);
        pelletManager.byId.reserve(kPellets);
        for (int i = 0; i < kPellets; ++i) {
            glm::vec3 at(coordinate(random), 0.0f, coordinate(random));
            pelletManager.byId.push_back(std::make_unique<PelletModel>(pelletDescription, at, "P", &grid, false));
            pelletManager.byId.back()->Initialize(static_cast<std::uint16_t>(i), at);
        }
        // Crowded: every snake coils within the middle 120 by 120 units.
        std::uniform_real_distribution<float> middle(-60.0f, 60.0f);
        std::uniform_real_distribution<float> turn(-0.3f, 0.3f);
        snakeManager.byId.resize(kSnakes);
        for (int id = 0; id < kSnakes; ++id) {
            snakes.push_back(std::make_unique<SnakeModel>(snakeDescription, static_cast<std::uint8_t>(id), nullptr,
                                                          level, 0, clock, GroundMaps(), 100.0f, 0.0f, &obstacles,
                                                          &grid));
            SnakeModel& snake = *snakes.back();
            snake.scale = 1.0f;
            glm::vec2 p(middle(random), middle(random));
            float heading = std::uniform_real_distribution<float>(0.0f, 6.2831853f)(random);
            snake.eggPosition = glm::vec3(p.x, 0.0f, p.y);
            snake.headRotationAngle = heading * 57.29578f;
            for (int s = 0; s < kSegments; ++s) {
                grid.GetGrid().Insert(
                    Grid2DMaxRadiusObject{Grid2DMaxRadiusObjectType::GetTypeId(id), kSegments - s, p});
                heading += turn(random);
                p -= glm::vec2(std::cos(heading), std::sin(heading)) * 0.2f;
            }
            snakeManager.byId[static_cast<std::size_t>(id)] = &snake;
        }
        for (int id = 1; id < kSnakes; ++id) {
            bots.push_back(std::make_unique<SnakeBotModel>(botDescription));
            bots.back()->SetContext(snakes[static_cast<std::size_t>(id)].get(), &grid, &obstacles, &snakeManager,
                                    nullptr, &pelletManager, nullptr);
        }
    }

    void Decide(int first, int count) {
        for (int i = 0; i < count; ++i) {
            SnakeBotModel& bot = *bots[static_cast<std::size_t>((first + i) % kBots)];
            bot.Update(glm::vec2(0.0f), 0.0f);
            benchmark::DoNotOptimize(bot.direction());
            bot.ClearTempData();
        }
    }
};

void Report(benchmark::State& state, double decisionsPerIteration, double decisionsPerFrame) {
    const double frameShare = decisionsPerFrame / decisionsPerIteration;
    state.counters["budget_share"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrameBudgetSeconds / frameShare,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Every bot decides in the same frame.
void BM_AllBotsDecide(benchmark::State& state) {
    Arena arena;
    for (auto _ : state) arena.Decide(0, kBots);
    Report(state, kBots, kBots);
}
BENCHMARK(BM_AllBotsDecide)->Unit(benchmark::kMicrosecond);

// One frame's share: the 49 decisions of a 0.2 s interval spread over its 12 frames.
void BM_BotDecisionsOfOneFrame(benchmark::State& state) {
    Arena arena;
    for (auto _ : state) arena.Decide(0, kBots);
    Report(state, kBots, kBots / kFramesPerDecision);
}
BENCHMARK(BM_BotDecisionsOfOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
