// One match frame of the snake manager: 49 remote snakes and the local one, 300 path
// positions each and 100 pellets (a body of about 35 units), all on screen. Each frame a state message with the 50
// player states arrives (one apply-state job per snake), the update runs one job per remote snake while the local snake
// moves on the main thread, and the late update schedules every visible body's jobs before it waits for them. The same
// frame is measured with the scheduler's pool and with one worker thread. "budget_share" is the frame's cost as a share
// of a 16.7 ms frame.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <tbb/global_control.h>

#include "bench/BenchSupport.h"
#include "data/descriptions/LevelDescription.h"
#include "data/descriptions/SnakeDescription.h"
#include "data/items/CosmeticDescriptions.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "match/PlayerManager.h"
#include "match/controller/SnakeManager.h"
#include "net/realtime/OfflineGameClient.h"
#include "presentation/assets/AssetTypes.h"
#include "presentation/preload/ISnakeSkinLoader.h"
#include "presentation/snake/SnakeBodySegment.h"
#include "presentation/snake/SnakeView.h"
#include "presentation/snake/SnakeViewFactory.h"
#include "simulation/grids/CameraGridQuery.h"
#include "simulation/grids/Grid2DMaxRadiusReference.h"
#include "simulation/level/LevelModel.h"
#include "simulation/models/PlayerModel.h"

namespace {

using namespace brenmoor;

// Player ids run from 0 to 49; id 0 is given the local player's user id when the join message is
// built, the other 49 are bots.
constexpr int kSnakes = 50;
constexpr int kPoints = 300;
constexpr float kFrame = 1.0f / 60.0f;
using bench::kFrameMs;

// Answers each request with the same segment and skin template, whatever description is asked for,
// so the looks cost no asset loading. The pointers it returns point into the loader itself, so it
// has to outlive the views made from them.
class BenchLoader final : public ISnakeSkinLoader {
public:
    // Both template names have to equal the ones registered in RegisterTemplates, since the name
    // is the only link between the two places.
    ObjectTemplate segment{"Bench/Segment"};
    ObjectTemplate skin{"Bench/Snake"};
    const ObjectTemplate* GetSegmentPrefab(const SnakeSegmentDescription*, bool) const override { return &segment; }
    engine::Texture* GetColorGradient(const SnakeSkinColorDescription*) const override { return nullptr; }
    bool isReady() const override { return true; }
    const ObjectTemplate* snakeSkin() const override { return &skin; }
};

// Gives the grid query a camera that returns a default ray for any viewport point. The match
// switches camera culling off in its level description, so no real view is set up.
struct NoCamera final : IViewportRayCamera {
    Ray ViewportPointToRay(const glm::vec2&) const override { return Ray{}; }
};

// Refreshes the visible grid objects after the updates, before the manager's late update.
class QueryStep final : public engine::Component {
public:
    // Borrowed from Match and set right after the component is added. LateUpdate uses it without a
    // null check, so it has to be set before the first engine step.
    CameraGridQuery* query = nullptr;
    void LateUpdate() override { query->QueryObjects(); }
};

// Has to run before the first snake view is created, because the loader's templates are only names
// until they are registered here.
void RegisterTemplates() {
    auto& templates = engine::Templates::Get();
    templates.Register("Bench/Segment", [](engine::GameObject& root) {
        auto* segment = root.AddComponent<SnakeBodySegment>();
        for (int i = 0; i < 6; ++i) {
            std::string name = "Bone" + std::to_string(i);
            engine::GameObject::Create(name, &root.transform());
            // The bone is a direct child of the segment's root, so its bare name is also its path.
            // Renaming or nesting a bone means changing this entry too.
            segment->bonePaths.push_back(name);
        }
    });
    templates.Register("Bench/Snake", [](engine::GameObject& root) {
        auto* view = root.AddComponent<SnakeView>();
        view->headTransform = &engine::GameObject::Create("Head", &root.transform())->transform();
        // The anchor is a child of the head and so follows it; the head bone and the trail
        // container hang directly under the root.
        view->pelletAnchor = &engine::GameObject::Create("Anchor", view->headTransform)->transform();
        view->headBone = &engine::GameObject::Create("HeadBone", &root.transform())->transform();
        view->speedUpTrailContainer = &engine::GameObject::Create("Trail", &root.transform())->transform();
    });
}

// Owns the whole match. Members are destroyed in reverse order of declaration, so the engine,
// declared first, goes last, and the level and grid outlive the query built on them. The factory's
// lambda captures this, so a Match must stay at one address.
struct Match {
    engine::Engine engine{bench::QuietEngineSettings()};
    SnakeDescription description;
    SnakeSegmentDescription pattern, generic, tail;
    SnakeSkinItemDescription skin;
    CustomLevelDescription levelDescription;
    std::unique_ptr<LevelModel> level;
    std::unique_ptr<Grid2DMaxRadiusReference> grid;
    OfflineGameClient client{nullptr, 0};
    std::unique_ptr<PlayerManager> players;
    BenchLoader loader;
    SnakeViewFactory factory{[this](SnakeModel&, IGameClient*, GamePreloader*) {
        return SnakeViewFactory::Resolved{&loader, SnakeViewSkin{}, nullptr};
    }};
    NoCamera camera;
    std::unique_ptr<CameraGridQuery> query;
    SnakeManager* manager = nullptr;
    std::vector<IncomingGameStateMessage> messages;
    std::uint16_t sequence = 0;
    float time = 0.0f;

    Match() {
        RegisterTemplates();
        description.speed = 5.0f;
        description.startLength = 5.0f;
        description.maxLength = 300.0f;
        pattern.length = 1.0f;
        generic.length = 0.9f;
        tail.length = 1.0f;
        skin.genericSegmentDescription = &generic;
        skin.tailSegmentDescription = &tail;
        levelDescription.bounds = Bounds(glm::vec3(0.0f), glm::vec3(300.0f, 0.0f, 300.0f));
        levelDescription.cameraCullingActive = false;  // every snake is on screen
        level = std::make_unique<LevelModel>(levelDescription);
        grid = std::make_unique<Grid2DMaxRadiusReference>(50, 100, glm::vec2(0.0f), glm::vec2(700.0f), 1.0f);
        query = std::make_unique<CameraGridQuery>(*grid, camera, levelDescription);
        players = std::make_unique<PlayerManager>(nullptr, client, nullptr, nullptr, nullptr, nullptr, nullptr);
        // The factory has to be current before the join message is received, since that message
        // brings the snakes that need views.
        ISnakeViewFactory::SetCurrent(&factory);
        client.Connect("", "", nullptr);

        // Created ahead of the manager's object, in the order in which their late updates have to
        // run.
        engine::GameObject::Create("Query")->AddComponent<QueryStep>()->query = query.get();
        manager = engine::GameObject::Create("SnakeManager")->AddComponent<SnakeManager>();
        manager->reallyOnlineWithoutGame = true;
        manager->cameraGridQuery = query.get();
        manager->Initialize(&description, &client, level.get(), nullptr, nullptr, nullptr, grid.get(), 0.1f, nullptr,
                            &client.networkTime(), players.get(), nullptr, nullptr);

        // This reference points into the messages vector. The next call of Next may grow the
        // vector and leave it dangling, so join is last used before the first Frame.
        IncomingGameStateMessage& join = Next();
        for (int s = 0; s < kSnakes; ++s) {
            AddPlayerReliableMessage player;
            player.playerId = static_cast<std::uint8_t>(s);
            player._isBot = 1;
            // Id 0 takes the local player's own user id, which makes that snake the local one; the
            // others get "bot1" to "bot49".
            player.userId = engine::FixedString64Bytes(s == 0 ? players->localPlayer()->nativeUserId.ToString()
                                                              : "bot" + std::to_string(s));
            join.reliableMessages.AddMessage(player);
            AddSnakeReliableMessage snake;
            snake.playerId = player.playerId;
            snake.userId = player.userId;
            snake.order = 1;
            snake.pelletCount = 100;
            join.reliableMessages.AddMessage(snake);
        }
        // The players' looks come before their snakes.
        auto look = [this](PlayerModel* p) {
            p->playerSkin.snakeSkinItemDescription = &skin;
            p->playerSkin.segmentDescriptions = {&pattern, &pattern};
            p->playerSkin.segmentColorDescriptions = {nullptr, nullptr};
        };
        // The handler has to be subscribed before the join message is received, or the players
        // would be added without their skin, segments and colors.
        auto added = players->PlayerAddedEvent.Subscribe(look);
        client.ReceiveMessage(join);
        for (int s = 0; s < kSnakes; ++s) {
            SnakeModel* model = manager->FindSnakeModel(s);
            // Counts down so that the oldest point goes in first: i = 299 gives x = -150 at time
            // -29.9, and i = 0 gives x = -0.5 at time 0. The rows are 11 apart and the sine moves
            // them by at most 1, so neighboring bodies keep at least 9 units between them.
            for (int i = kPoints - 1; i >= 0; --i) {
                const float x = -150.0f + 0.5f * static_cast<float>(kPoints - 1 - i);
                model->snakePositionBuffer.TryInsertNewPosition(
                    0, glm::vec3(x, 0.0f, -280.0f + 11.0f * static_cast<float>(s) + std::sin(x * 0.1f)),
                    -0.1f * static_cast<float>(i), 0.5f * kPoints);
            }
            model->SetIsUpdated(true, 0.0f);
            model->ProcessGridModifications();
        }
        // Ten frames bring the match time to about 0.17 s and keep the work of the first frames
        // out of the measured loop.
        for (int i = 0; i < 10; ++i) Frame();
    }
    ~Match() {
        // The manager goes first, while the factory, query, grid and level it was given still
        // exist. The messages use persistent storage, so they are disposed by hand.
        engine::DestroyImmediate(&manager->gameObject());
        ISnakeViewFactory::SetCurrent(nullptr);
        query->Destroy();
        for (auto& m : messages) m.Dispose();
    }

    // Hands out two messages in turn, so the one sent last frame is left untouched while the next
    // is filled. The first call uses message 0 and sets sequence 1, the second uses message 1, the
    // third message 0 again. The counter wraps from 65535 to 0 without breaking the turn, because
    // 65536 is even.
    IncomingGameStateMessage& Next() {
        if (messages.size() < 2) messages.push_back(IncomingGameStateMessage::Create(engine::Allocator::Persistent));
        IncomingGameStateMessage& m = messages[sequence % messages.size()];
        m.Clear();
        m.rawSequence = ++sequence;
        m.time = time;
        return m;
    }

    // One frame: the state message of the 50 players, then the engine's update and late update.
    void Frame() {
        // Time moves on before the message is stamped, so each state message is newer than the
        // last and than the join message, which carries time 0.
        time += kFrame;
        IncomingGameStateMessage& m = Next();
        // All heads advance along x at 0.5 units a second, on from the seeded paths that end at x
        // = -0.5; 600 frames move them 5 units.
        const float x = 0.5f * time;
        // The id is shifted left by one, which leaves the lowest bit of the first argument clear.
        // The largest, 49, becomes 98 and still fits the byte.
        for (int s = 0; s < kSnakes; ++s)
            m.playerStateCollection.playerStates.Add(
                PlayerState(static_cast<std::uint8_t>(s << 1),
                            level->GetPoint(glm::vec3(x, 0.0f, -280.0f + 11.0f * static_cast<float>(s))), 100));
        client.ReceiveMessage(m);
        engine.Step(kFrame);
    }
};

// Built on first use and kept until the program exits, so both benchmarks share one setup and the
// second goes on from the match time the first one reached.
Match& Shared() {
    static Match match;
    return match;
}

double Now() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Times only Frame, so the counters leave out building the match in Shared. A mean of 8.35 ms
// against 16.7 ms gives a budget_share of 0.5.
void Measure(benchmark::State& state) {
    Match& match = Shared();
    double total = 0.0;
    for (auto _ : state) {
        const double start = Now();
        match.Frame();
        total += Now() - start;
    }
    const double perFrame = total / static_cast<double>(state.iterations());
    state.counters["frame_ms"] = perFrame;
    state.counters["budget_share"] = perFrame / kFrameMs;
}

void BM_SnakeManagerFramePool(benchmark::State& state) { Measure(state); }
BENCHMARK(BM_SnakeManagerFramePool)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SnakeManagerFrameOneWorker(benchmark::State& state) {
    // The main thread and one worker thread.
    tbb::global_control limit(tbb::global_control::max_allowed_parallelism, 2);
    // The limit holds until it goes out of scope after this call, so it covers each measured frame
    // and ends with this run.
    Measure(state);
}
BENCHMARK(BM_SnakeManagerFrameOneWorker)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
