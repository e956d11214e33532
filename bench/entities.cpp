// The pellet manager under load: one state message that adds and removes 1,000 pellets, and
// one frame of the suck-in job over 300 pellets flying into a snake (scheduled in the update,
// completed in the late update); "budget_share" is each as a share of a 16.7 ms frame. Pool
// borrow and return of a pellet view is measured against instantiating and destroying the
// pellet template.

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "bench/BenchSupport.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GameDescription.h"
#include "data/descriptions/LevelDescription.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "match/entities/IMatchSnakes.h"
#include "match/entities/PelletManager.h"
#include "net/protocol/GameReliableMessages.h"
#include "net/realtime/OfflineGameClient.h"
#include "presentation/preload/GamePreloader.h"
#include "presentation/views/EntityPools.h"
#include "presentation/views/PelletView.h"
#include "simulation/level/LevelModel.h"
#include "simulation/models/PelletModel.h"
#include "simulation/time/INetworkTime.h"
#include "tests/presentation/ScriptedContentStore.h"
#include "tests/presentation/snake/SnakeViewTestSupport.h"

namespace {

using namespace brenmoor;

constexpr int kPellets = 1000;
constexpr int kFlying = 300;

// Knows one snake, the local player's, under id 0; other ids give null. That lets a message choose
// its outcome: pellets eaten by 0 fly into the snake, while those eaten by 9 have no snake to fly
// to.
class BenchSnakes final : public IMatchSnakes {
public:
    SnakeView* GetSnake(std::int32_t playerId) const override { return playerId == 0 ? view : nullptr; }
    std::int32_t localPlayerSnakeId() const override { return 0; }
    engine::Event<SnakeView*>& SnakeCreatedEvent() override { return created; }
    engine::Event<SnakeView*>& SnakeViewDestroyedEvent() override { return destroyed; }
    SnakeView* view = nullptr;
    engine::Event<SnakeView*> created;
    engine::Event<SnakeView*> destroyed;
};

// A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct World {
    // The first member, so it exists before the rest and is destroyed after them.
    engine::Engine engine{bench::QuietEngineSettings()};
    test::ScriptedContentStore store;
    OfflineGameClient client{nullptr, 0};
    FixedNetworkTime clock{true, 0.0f, 0.1f};
    LevelDescription levelDescription;
    LevelModel level{Bounds(glm::vec3(0.0f), glm::vec3(100.0f, 0.0f, 100.0f))};
    GameDescription game;
    PelletDescription regular, death, speed;
    SnakeDescription snake;
    EndlessModeDescription mode;
    std::unique_ptr<GamePreloader> preloader;
    std::unique_ptr<testing::ViewFixture> snakeView;
    BenchSnakes snakes;
    PelletManager* manager = nullptr;
    std::uint16_t sequence = 1;
    std::uint32_t nextId = 0;

    // The order matters: descriptions and templates first, then the preloader that needs them,
    // then the snake view, and last the manager, which is handed all of these.
    World() {
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(
            ReadFile(engine::DefaultAssetsRoot() / "BalanceData/DescriptionDatabase.json"), &engine.assets()));
        auto pellet = [](engine::GameObject& root) { root.AddComponent<PelletView>(); };
        // Small templates made in code, with a PelletView and nothing else, so the pool figures
        // leave out the cost of real pellet art.
        for (const char* address : {"Bench/PelletA", "Bench/PelletB", "Bench/Speed", "Bench/Death"})
            engine::Templates::Get().Register(address, pellet);
        // The game description names these two addresses, so they are registered as empty objects
        // for the preloader to find.
        for (const char* address : {"Prefabs/GameController", "Prefabs/GameCamera"})
            engine::Templates::Get().Register(address, [](engine::GameObject&) {});
        regular.id = 0;
        regular.prefabReferences = {"Bench/PelletA", "Bench/PelletB"};
        regular.suckedInTime = 1000.0f;  // the flights last through the measured frames
        death.id = 1;
        death.prefabReferences = {"Bench/Death"};
        speed.id = 2;
        speed.prefabReferences = {"Bench/Speed"};
        mode.snake = &snake;
        mode.pellet = &regular;
        mode.deathPellet = &death;
        mode.speedUpPellet = &speed;
        // Comes to 2 * (1,000 + 300) = 2,600 and must be set before Initialize, which receives the
        // level.
        levelDescription.initialPelletCount = 2 * (kPellets + kFlying);
        level.description = &levelDescription;
        game.gameControllerPrefabReference = "Prefabs/GameController";
        game.gameCameraPrefabReference = "Prefabs/GameCamera";
        preloader = std::make_unique<GamePreloader>(game, mode);
        // Each round steps the engine and then completes the store's pending loads, as one load
        // may lead to another. The limit of 20 rounds keeps a load that does not finish from
        // hanging the benchmark.
        for (int i = 0; i < 20 && !preloader->isReady(); ++i) {
            engine.Step(0.016f);
            store.CompleteAll();
        }
        snakeView = std::make_unique<testing::ViewFixture>();
        snakes.view = snakeView->MakeView();
        snakeView->LateUpdate();
        manager = engine::GameObject::Create("PelletManager")->AddComponent<PelletManager>();
        // The manager receives references and raw pointers to this object's members, so they have
        // to stay in place for as long as it lives.
        manager->Initialize(level, &snakes, nullptr, nullptr, mode, nullptr, client, clock, nullptr, nullptr,
                            preloader.get());
    }
    ~World() {
        // The manager goes first because it still refers to the snake view and the preloader,
        // which are released next. Left to the engine, it would outlive both.
        engine::DestroyImmediate(&manager->gameObject());
        snakeView.reset();
        preloader.reset();
        DescriptionDatabase::SetInstance(nullptr);
    }

    // Adds and removes `count` pellets in one message; eaten by `eater` (none: no snake).
    IncomingGameStateMessage Message(int count, bool remove, std::uint8_t eater) {
        // Persistent memory: the caller has to dispose the returned message after the client has
        // received it.
        IncomingGameStateMessage m = IncomingGameStateMessage::Create(engine::Allocator::Persistent);
        m.rawSequence = sequence;
        m.time = engine::Time::time();
        for (int i = 0; i < count; ++i) {
            // Ids run on from message to message and wrap at 60,000, which keeps them within 16
            // bits: with nextId at 59,500, pellet 700 gets id 200. Within one message they are
            // distinct as long as count is at most 60,000.
            const auto id = static_cast<std::uint16_t>((nextId + static_cast<std::uint32_t>(i)) % 60000u);
            // Spreads the pellets over raw coordinates that fit 16 bits. The first runs from -1000
            // to 999: pellet 150 gives 1050 - 1000 = 50, and pellet 300 wraps to 100 - 1000 =
            // -900.
            m.reliableMessages.AddMessage(AddRegularPelletReliableMessage(
                sequence, id, static_cast<std::int16_t>(i * 7 % 2000 - 1000), static_cast<std::int16_t>(i % 1500)));
            // The removal directly follows its own addition in the message, so the pellet is
            // already there when the client reaches it.
            if (remove) {
                RemoveEntityReliableMessage r;
                r.rawSequence = sequence;
                r.entityId = id;
                r.playerId = eater;
                m.reliableMessages.AddMessage(r);
            }
        }
        nextId += static_cast<std::uint32_t>(count);
        // Steps through 1 to 65,000 and back to 1, so the sequence is never 0 and does not
        // overflow its 16 bits.
        sequence = static_cast<std::uint16_t>(sequence % 65000 + 1);
        return m;
    }
};

// Built on first use and shared by all the benchmarks in this program, so what one leaves behind,
// such as pellets in flight, is still there for the next.
World& Shared() {
    static World world;
    return world;
}

void BM_StateMessageAddsAndRemovesPellets(benchmark::State& state) {
    World& world = Shared();
    double total = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        // Building the message and disposing it are both outside the timing; the figure covers
        // receiving it.
        IncomingGameStateMessage message = world.Message(kPellets, true, 9);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        world.client.ReceiveMessage(message);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        message.Dispose();
        state.ResumeTiming();
    }
    // A pellet left over would mean that some removals did not take effect, and the figure would
    // then stand for less work than it claims.
    if (!world.manager->activePellets().empty()) state.SkipWithError("pellets left live");
    bench::ReportFrameShare(state, total, "run_ms");
}
BENCHMARK(BM_StateMessageAddsAndRemovesPellets)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SuckInJobOverFlyingPellets(benchmark::State& state) {
    World& world = Shared();
    if (world.manager->suckedInCount() == 0) {  // the first run sets them flying; later runs reuse them
        IncomingGameStateMessage message = world.Message(kFlying, true, 0);
        world.client.ReceiveMessage(message);
        message.Dispose();
    }
    // Without the full 300 in flight the loop would time a smaller job, so the benchmark reports
    // an error instead of a figure.
    if (world.manager->suckedInCount() != static_cast<std::size_t>(kFlying)) {
        state.SkipWithError("the pellets are not flying");
        return;
    }
    double total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The two calls are made by hand, with no engine step between them, so the figure holds
        // the manager's work and not the rest of a frame. It includes any wait for the job.
        world.manager->Update();
        world.manager->LateUpdate();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    // Read after the loop: 300 here shows that no pellet landed during the measurement.
    state.counters["pellets"] = static_cast<double>(world.manager->suckedInCount());
    bench::ReportFrameShare(state, total, "run_ms");
}
BENCHMARK(BM_SuckInJobOverFlyingPellets)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_PelletPoolBorrowAndReturn(benchmark::State& state) {
    World& world = Shared();
    // Pools go by the prefab's name without the "Bench/" part of its address. The result is used
    // unchecked, so the name has to match one of the prefabs registered above.
    PelletPool* pool = world.manager->FindPool("PelletA");
    for (auto _ : state) {
        // Each view is returned before the next is borrowed, so one pooled view is enough and the
        // pool does not grow during the loop.
        PelletView* view = pool->BorrowObject();
        benchmark::DoNotOptimize(view);
        pool->ReturnObject(view);
    }
}
BENCHMARK(BM_PelletPoolBorrowAndReturn)->Unit(benchmark::kMicrosecond);

void BM_PelletTemplateInstantiateAndDestroy(benchmark::State& state) {
    World& world = Shared();
    std::int64_t count = 0;
    for (auto _ : state) {
        // What the pool does once per view: the template's instance and its model.
        engine::GameObject* object = engine::Templates::Get().Instantiate("Bench/PelletA");
        object->GetComponent<PelletView>()->SetOwnedModel(
            std::make_unique<PelletModel>(world.regular, glm::vec3(1000.0f), "PelletA", nullptr, true));
        benchmark::DoNotOptimize(object);
        engine::DestroyImmediate(object);
        // Destroyed objects are freed by the engine's step, so without this they would pile up for
        // the whole run. The step comes after every thousandth object and is not timed, so the
        // figure leaves out that final freeing.
        if (++count % 1000 == 0) {
            state.PauseTiming();
            world.engine.Step(0.0f);  // frees what was destroyed
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_PelletTemplateInstantiateAndDestroy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
