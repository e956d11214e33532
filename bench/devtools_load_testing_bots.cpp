// 49 load-testing bots playing one frame: the brains the frame's budget picks (or every brain),
// every snake's step, the grid changes and the move sends, each bot over a loopback game client
// (the local fake server's face of the match channel). The bot manager runs the brains and the
// steps as worker jobs; the same work run on one thread, bot after bot, is the reference.
// "frame_ms" is the cost of one frame and "frame_share" that as a share of the 33 ms frame the
// bots' client targets (30 frames a second).
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <vector>

#include "BenchSupport.h"
#include "core/app/CoroutineManager.h"
#include "core/app/ThreadDispatcher.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/PelletDescription.h"
#include "devtools/LoadTestingSnakeBotManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "net/realtime/OfflineGameClient.h"
#include "simulation/grids/Grid2DLines.h"
#include "simulation/grids/Grid2DMaxRadiusReference.h"
#include "simulation/grids/ObstacleLine.h"
#include "simulation/level/LevelModel.h"
#include "simulation/models/IPelletManager.h"
#include "simulation/models/PelletModel.h"
#include "simulation/snake/ISnakeManager.h"
#include "simulation/snake/SnakeModel.h"

namespace {

using namespace brenmoor;

// About 33.3 ms at the client's 30 frames a second; frame_share divides by it.
constexpr double kFrameMs = 1000.0 / LoadTestingSnakeBotManager::TARGET_FPS;
// The simulated step is 1/60 s, not the 1/30 s behind kFrameMs. It feeds both the snakes' steps
// and the brain budget, so changing it changes the amount of work measured, not just the pace.
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr float kHalfArena = 100.0f;
constexpr int kPellets = 20000;

// Gives null for every id, so code that looks up a snake through the match context finds none; the
// bots' own snakes arrive through their clients.
struct Snakes : ISnakeManager {
    SnakeModel* FindSnakeModel(std::int32_t) const override { return nullptr; }
};

// A pellet's id is its index in byId, so a lookup is a bounds check and an array read. Negative
// ids and ids past the end give null.
struct Pellets : IPelletManager {
    std::vector<std::unique_ptr<PelletModel>> byId;
    PelletModel* FindPelletModel(std::int32_t id) const override {
        return id >= 0 && id < static_cast<int>(byId.size()) ? byId[static_cast<std::size_t>(id)].get() : nullptr;
    }
};

// A file that cannot be opened comes back as an empty string, with no error raised here.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The arena, the manager with its 49 bots, each with a hatched snake fed by its loopback client.
struct LoadTest {
    explicit LoadTest(bool everyBrain) : engine(bench::QuietEngineSettings()) {
        // These calls act on process-wide state, and Google Benchmark may enter a benchmark
        // function several times, so each LoadTest sets that state up again.
        CoroutineManager::ClearDestroyed();
        ThreadDispatcher::Create();
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(
            ReadFile(engine::DefaultAssetsRoot() / "BalanceData/DescriptionDatabase.json"), &engine.assets()));
        mode = DescriptionDatabase::instance().FindDescription<EndlessModeDescription>();
        // A copy, so that changing decisionUpdateTime leaves the database's own description alone.
        // The description must exist in the JSON, as the pointer is dereferenced at once.
        brains = *DescriptionDatabase::instance().FindDescription<SnakeBotDescription>();
        if (everyBrain) brains.decisionUpdateTime = 0.0f;

        const glm::vec2 corners[4] = {
            {-kHalfArena, -kHalfArena}, {kHalfArena, -kHalfArena}, {kHalfArena, kHalfArena}, {-kHalfArena, kHalfArena}};
        for (int side = 0; side < 4; ++side)
            for (int piece = 0; piece < 10; ++piece) {
                // Each side is cut into ten pieces of 20 units. Side 0, piece 3 runs from (-40,
                // -100) to (-20, -100); the modulo joins side 3 back to corner 0. The grid gets
                // raw pointers, which stay valid while walls grows because the pieces live on the
                // heap.
                const glm::vec2 a = corners[side], b = corners[(side + 1) % 4];
                walls.push_back(std::make_unique<ObstacleLine>(a + (b - a) * (piece / 10.0f),
                                                               a + (b - a) * ((piece + 1) / 10.0f), glm::vec2(0)));
                obstacles.Insert(walls.back().get());
            }
        // The fixed seed gives both benchmarks the same arena. The snakes' heads are drawn from
        // this generator after the pellets, so another pellet count also moves the heads.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> coordinate(-kHalfArena + 1, kHalfArena - 1);
        for (int i = 0; i < kPellets; ++i) {
            const glm::vec3 at(coordinate(random), 0.0f, coordinate(random));
            pellets.byId.push_back(std::make_unique<PelletModel>(pelletDescription, at, "P", &grid, false));
            // The id must equal the index in byId for FindPelletModel to work, and it must fit 16
            // bits, which caps kPellets at 65,536.
            pellets.byId.back()->Initialize(static_cast<std::uint16_t>(i), at);
        }

        // The context holds plain pointers to members of this object, so the manager must be gone
        // before they are; the destructor sees to that.
        LoadTestingMatchContext context;
        context.level = &level;
        context.gridReference = &grid;
        context.obstaclesGrid = &obstacles;
        context.snakeManager = &snakes;
        context.pelletManager = &pellets;
        context.gameModeDescription = mode;

        manager = engine::GameObject::Create("LoadTest")->AddComponent<LoadTestingSnakeBotManager>();
        manager->snakeBotDescription(&brains);
        // Set before the bots are created. The 49 clients are numbered 1 to 49.
        manager->clientFactory = [](int index) -> std::unique_ptr<IGameClient> {
            return std::make_unique<OfflineGameClient>(nullptr, index + 1);
        };
        for (int index = 0; index < LoadTestingSnakeBotManager::BOT_COUNT; ++index) {
            LoadTestingSnakeBot& bot = *manager->CreateBot(index, nullptr)->snakeBot();
            // No backend here: the bots play without signing in.
            bot.requestManager().Pause();
        }
        manager->InitializeForGame(context);
        // Otherwise the engine's step could run the manager as well, on top of the explicit Tick
        // in Frame and the hand-written passes in FrameOnOneThread.
        manager->SetEnabled(false);  // the benchmark runs the frames

        std::uniform_real_distribution<float> middle(-60.0f, 60.0f);
        for (const auto& entry : manager->bots()) {
            LoadTestingSnakeBot& bot = *entry->snakeBot();
            // The reference cast throws std::bad_cast if the factory is changed to make another
            // kind of client.
            auto& client = dynamic_cast<OfflineGameClient&>(*bot.client());
            client.Connect("loopback", "loopback", nullptr);
            const auto id = static_cast<std::uint8_t>(client.connectionId());
            // The countdown goes in its own message, ahead of the spawn. Both messages use the
            // persistent allocator, so each is disposed by hand once the client has received it.
            IncomingGameStateMessage start = IncomingGameStateMessage::Create(engine::Allocator::Persistent);
            start.reliableMessages.AddMessage(StartCountdownReliableMessage{});
            client.ReceiveMessage(start);
            start.Dispose();
            IncomingGameStateMessage spawn = IncomingGameStateMessage::Create(engine::Allocator::Persistent);
            AddSnakeReliableMessage snake;
            snake.playerId = id;
            snake.pelletCount = 100;
            // The snake is added before its segments, which refer to it by the same player id.
            spawn.reliableMessages.AddMessage(snake);
            AddSegmentsReliableMessage body;
            body.playerId = id;
            body.length = 4000;
            const glm::vec3 head(middle(random), 0.0f, middle(random));
            // The body trails along negative x, 0.2 apart, so its last point is 19.8 behind the
            // head. With heads no lower than -60, the tail stays above -80, inside the walls at
            // -100.
            for (int s = 0; s < 100; ++s) body.positions.Add(level.GetPoint(head - glm::vec3(0.2f * s, 0.0f, 0.0f)));
            spawn.reliableMessages.AddMessage(body);
            client.ReceiveMessage(spawn);
            spawn.Dispose();
        }
        // Half a simulated second of warm-up, outside the timed loop. The one-thread benchmark
        // warms up through the same job-based Frame, so both start measuring from the same kind of
        // state.
        for (int i = 0; i < 30; ++i) Frame();
    }
    ~LoadTest() {
        // The manager's object belongs to the engine, which is the last member to be destroyed.
        // Without this call the manager would outlive the grids, pellets and descriptions it
        // points to.
        engine::DestroyImmediate(&manager->gameObject());
        DescriptionDatabase::SetInstance(nullptr);
    }

    void Frame() {
        engine.Step(kFrameSeconds);
        manager->Tick(kFrameSeconds);
    }

    // The manager's frame's work, bot after bot on this thread.
    void FrameOnOneThread() {
        engine.Step(kFrameSeconds);
        const auto& bots = manager->bots();
        const int count = static_cast<int>(bots.size());
        // Uses the manager's own budget function, so the reference runs as many brains as the
        // budget allows for this step.
        const int budget = LoadTestingSnakeBotManager::GetBrainBudget(kFrameSeconds, count, brains.decisionUpdateTime);
        for (int i = 0; i < budget; ++i) {
            // Picks brains in turn and wraps at the end: with next at 45, a budget of 10 and 49
            // bots, it runs 45 to 48, then 0 to 5, and leaves next at 6.
            LoadTestingSnakeBot& bot = *bots[static_cast<std::size_t>((next + i) % count)]->snakeBot();
            bot.UpdateBot(glm::vec2(0.0f), 0.0f);
            bot.UpdateBotMainThread();
        }
        next = (next + budget) % count;
        for (auto it = bots.rbegin(); it != bots.rend(); ++it) (*it)->snakeBot()->UpdateClient();
        // Read once, so that the steps and the sends of one frame share the same time.
        const float now = engine::Time::time();
        // The steps, grid changes and sends stay separate passes over the bots. Merged into one
        // loop, a later bot would step through a grid that earlier bots had already changed in
        // this frame.
        for (const auto& bot : bots) bot->snakeBot()->Update(now, kFrameSeconds);
        for (const auto& bot : bots) bot->snakeBot()->ProcessGridModifications();
        for (const auto& bot : bots) bot->snakeBot()->TrySendUpdatePlayerMessage(now);
    }

    // Declared first, so it is built before the members below and destroyed after them.
    engine::Engine engine;
    const EndlessModeDescription* mode = nullptr;
    SnakeBotDescription brains;
    PelletDescription pelletDescription;
    LevelModel level{Bounds(glm::vec3(0.0f), glm::vec3(2 * kHalfArena, 0.0f, 2 * kHalfArena))};
    Grid2DMaxRadiusReference grid{40, 64, glm::vec2(0.0f), glm::vec2(2 * kHalfArena + 5), 1.5f};
    Grid2DLines obstacles{16, 8, glm::vec2(0.0f), glm::vec2(2 * kHalfArena + 5)};
    std::vector<std::unique_ptr<ObstacleLine>> walls;
    Snakes snakes;
    Pellets pellets;
    LoadTestingSnakeBotManager* manager = nullptr;
    // The bot whose brain starts the next one-thread frame; Frame does not touch it.
    int next = 0;
};

// Times just the call to run, with its own clock, and reports the mean. A total of 660 ms over 100
// frames gives a frame_ms of 6.6 and a frame_share of about 0.2. The LoadTest is built by the
// caller, outside the timed loop.
template <class Run>
void Measure(benchmark::State& state, LoadTest& test, Run run) {
    double totalMs = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        run(test);
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    const double perFrame = totalMs / static_cast<double>(state.iterations());
    state.counters["frame_ms"] = perFrame;
    state.counters["frame_share"] = perFrame / kFrameMs;
}

// Argument 0: the brains the budget picks for a 1/60 s frame; 1: every brain.
void BM_ManagerFrameAsJobs(benchmark::State& state) {
    LoadTest test(state.range(0) == 1);
    Measure(state, test, [](LoadTest& t) { t.Frame(); });
}
// Wall time, because the main thread's CPU time would leave out what the worker threads do.
BENCHMARK(BM_ManagerFrameAsJobs)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SameFrameOnOneThread(benchmark::State& state) {
    LoadTest test(state.range(0) == 1);
    Measure(state, test, [](LoadTest& t) { t.FrameOnOneThread(); });
}
BENCHMARK(BM_SameFrameOnOneThread)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
