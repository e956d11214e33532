// What the running match hands to the services around it and to its scripted snakes, through
// the program's own wiring and the offline backend: the background, foreground and leave
// events reach the analytics, the social caches are trimmed when the match's rewards show,
// a scripted snake that follows a target steers toward it, and the level's shaders are warmed
// before the match shows.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "StartupFixture.h"
#include "engine/Random.h"
#include "data/descriptions/LevelDescription.h"
#include "engine/render/Display.h"
#include "engine/render/ShaderWarmUp.h"
#include "engine/render/headless/HeadlessRenderer.h"
#include "match/CustomSnakeController.h"
#include "match/Game.h"
#include "match/GameManager.h"
#include "match/controller/GameController.h"
#include "match/controller/SnakeManager.h"
#include "match/modes/DaruzIdezazManager.h"
#include "menus/match/DeathTipMenu.h"
#include "menus/modes/EndlessMenus.h"
#include "offline/server/CollisionManager.h"
#include "offline/server/OfflineFakeServer.h"
#include "offline/spawners/SnakeSpawner.h"
#include "presentation/snake/SnakeView.h"
#include "root/OfflineMatchRun.h"
#include "services/analytics/AnalyticsUtils.h"
#include "simulation/models/PlayerModel.h"
#include "simulation/snake/SnakeModel.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor::testing {
namespace {

// Plays whole matches frame by frame through the engine and reads the effects where they land: the
// log of sent analytics events, a wrapped callback, a snake's path and the headless renderer's
// list. The fixture owns the OfflineMatchRun that carries the main menu into a match, and its Step
// moves engine and run together. GameController::instance and OfflineFakeServer::current() are
// global, so a test first plays until the match stands and only then uses them. Waits on the match
// are bounded in frames of 1/60 s, so a stall fails instead of hanging.
SnakeModel* LocalAlive() {
    GameController* controller = GameController::instance;
    SnakeManager* snakes = controller != nullptr ? controller->snakeManager() : nullptr;
    SnakeView* view = snakes != nullptr ? snakes->localPlayerSnake() : nullptr;
    // Null covers a missing controller, manager, view or model as well as a dead snake, so a null
    // result alone does not prove a death.
    return view != nullptr && view->model() != nullptr && view->model()->isAlive ? view->model() : nullptr;
}

// Scans the whole log and keeps the last hit, so a repeated event gives its newest entry and an
// unsent one gives null. The pointer refers to the logged entry, not a copy: read it before the
// log is cleared or grows.
const SentAnalyticsEvent* LastSent(const std::string& name) {
    const SentAnalyticsEvent* found = nullptr;
    for (const SentAnalyticsEvent& event : AnalyticsUtils::sentEvents())
        if (event.name == name) found = &event;
    return found;
}

struct MatchServicesWiring : Startup {
    MatchServicesWiring() { BackendStandIn::Set(nullptr); }

    void Step() {
        engine.Step(1.0f / 60.0f);
        // Before a test creates the run, and after the run fails or stopRun is set, only the
        // engine advances.
        if (run && !run->failed() && !stopRun) run->Tick();
    }
    // Tests the condition before each frame, so one that already holds costs no frame. Limits read
    // as seconds times 60: 60 * 20 is twenty seconds of game time.
    bool StepUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Step();
        }
        // Looks once more, because the last Step may be the one that fulfilled the condition.
        return done();
    }

    // From the main menu, nothing chosen, until the local snake is in the arena; nothing
    // kills while the test watches.
    void PlayUntilTheLocalSnakeSpawns(GameMode mode, const std::function<void()>& atMainMenu = {}) {
        Launch();
        ASSERT_TRUE(RunUntil(AtMainMenu));
        // The hook runs when MainController exists but the match does not, so what it changes
        // there is in place when the match is made.
        if (atMainMenu) atMainMenu();
        run = std::make_unique<OfflineMatchRun>(mode, [this](const std::string& line) { lines.push_back(line); });
        for (int frame = 0; frame < 60 * 60 && run->step() != OfflineMatchRun::Step::Match; ++frame) {
            // Tick returning true means the run is over, which before the Match step can only be a
            // failure; the run's last line tells why. An ASSERT leaves only this helper, so
            // callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
            ASSERT_FALSE(run->Tick()) << (lines.empty() ? std::string("no output") : lines.back());
            engine.Step(1.0f / 60.0f);
        }
        ASSERT_EQ(run->step(), OfflineMatchRun::Step::Match) << (lines.empty() ? "" : lines.back());
        ASSERT_TRUE(StepUntil([] { return LocalAlive() != nullptr; }, 60 * 60)) << "the local snake never came";
        if (OfflineFakeServer* server = OfflineFakeServer::current())
            if (CollisionManager* collisions = server->collisionManager()) collisions->harmfulCollisionActive = false;
    }

    void KillTheLocalSnake() {
        ASSERT_NE(LocalAlive(), nullptr);
        // Reports the collision straight to the spawner, so the snake dies although harmful
        // collisions were switched off after the spawn.
        OfflineFakeServer::current()->snakeSpawner()->OnSnakeObstacleCollision(*LocalAlive());
        ASSERT_TRUE(StepUntil([] { return LocalAlive() == nullptr; }, 120));
    }

    // Declared before run, whose callback writes here: members are destroyed in reverse order, so
    // the lines outlive the run.
    std::vector<std::string> lines;
    std::unique_ptr<OfflineMatchRun> run;
    // Set before a test kills the snake, so the run does not answer the death itself while the
    // test drives what follows.
    bool stopRun = false;
};

TEST_F(MatchServicesWiring, TheMatchsBackgroundForegroundAndLeaveReachTheAnalytics) {
    ASSERT_NO_FATAL_FAILURE(PlayUntilTheLocalSnakeSpawns(GameMode::DaruzIdezaz));
    stopRun = true;
    MainController* mc = MainController::instance;
    Game* game = mc->gameManager->game();
    ASSERT_NE(game, nullptr);
    // A copy, since it is still compared after the match has been left.
    const std::string matchId = game->matchStartData.matchId;
    ASSERT_FALSE(matchId.empty());

    // From here LastSent can find only events sent by the pause and what follows.
    AnalyticsUtils::ClearSentEvents();
    engine.RaisePause(true);
    Step();
    engine.RaisePause(false);
    Step();
    for (const char* name : {"backgroundGame", "foregroundGame"}) {
        const SentAnalyticsEvent* event = LastSent(name);
        ASSERT_NE(event, nullptr) << name;
        EXPECT_EQ(event->parameters.at("matchID"), matchId) << name;
    }
    ASSERT_EQ(mc->gameManager->game(), game) << "an offline match does not time out";

    DaruzIdezazManager* rules = GameController::instance->daruzIdezazManager();
    ASSERT_NE(rules, nullptr);
    // Read while the level still stands, before LeaveMatch starts the way back to the menu.
    const std::string levelName = GameController::instance->levelName();
    ASSERT_NO_FATAL_FAILURE(KillTheLocalSnake());
    rules->LeaveMatch(std::nullopt);
    // No frame is stepped after LeaveMatch, so the event has to be in the log by the time that
    // call returns.
    const SentAnalyticsEvent* leave = LastSent("matchLeave");
    ASSERT_NE(leave, nullptr);
    EXPECT_EQ(leave->parameters.at("matchID"), matchId);
    EXPECT_EQ(leave->parameters.at("matchType"), "DaruzIdezaz");
    EXPECT_EQ(leave->parameters.at("serverConnected"), Game::OFFLINE_SERVER_NAME);
    EXPECT_EQ(leave->parameters.at("mapEnviroment"), levelName);
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::Get().ActiveSceneName() == "MainMenu"; }, 60 * 10))
        << "leaving returns to the main menu";
}

TEST_F(MatchServicesWiring, TheSocialCachesAreTrimmedToTheMatchsActivePlayersWhenItsRewardsShow) {
    // The same arena and bots on every run, so the snake eats the same pellets.
    engine::SeededRandom seeded(58);
    // Installed before the launch and kept for the whole test. The generator is declared first, so
    // it outlives the scope that uses it.
    engine::ScopedRandomSource random(seeded);
    // What the program hands the match is watched, then passed on.
    std::vector<std::vector<std::string>> calls;
    ASSERT_NO_FATAL_FAILURE(PlayUntilTheLocalSnakeSpawns(GameMode::EndlessMode, [&calls] {
        // A reference to the program's own slot, so assigning to it below replaces the installed
        // callback.
        auto& free = MainController::instance->gameManager->matchServices.freeSocialResources;
        ASSERT_TRUE(free) << "the program frees the social caches after a match";
        // The init capture copies the installed function before the slot is overwritten; calling
        // through the slot instead would make the wrapper call itself.
        free = [&calls, installed = free](const std::vector<std::string>& activeUserIds) {
            calls.push_back(activeUserIds);
            installed(activeUserIds);
        };
    }));
    EXPECT_TRUE(calls.empty());
    // A match without rewards shows none and frees nothing: the snake eats before it dies.
    ASSERT_TRUE(StepUntil([] { return OfflineFakeServer::current()->localSnakePelletCountCumulative() >= 10; },
                          60 * 120))
        << "the local snake ate nothing";
    stopRun = true;
    ASSERT_NO_FATAL_FAILURE(KillTheLocalSnake());
    // The player closes the shipped tip a first death by an obstacle brings, then goes on from
    // the game-over screen to the rewards.
    EndlessGameOverMenu* over = nullptr;
    // Each round closes a tip if one is up, then looks for the game-over menu. The pending-destroy
    // check keeps a tip that is already closing from being clicked again.
    ASSERT_TRUE(StepUntil(
        [&] {
            if (auto* tip = engine::FindObjectOfType<DeathTipMenu>(); tip != nullptr && !tip->gameObject().IsPendingDestroy())
                if (MenuBase* menu = tip->gameObject().GetComponent<MenuBase>()) menu->OnBackClick();
            return (over = engine::FindObjectOfType<EndlessGameOverMenu>()) != nullptr;
        },
        60 * 20));
    // Neither the death nor the game-over screen may free anything; only going on from it does.
    EXPECT_TRUE(calls.empty());
    over->OnContinueClick();
    ASSERT_TRUE(StepUntil([&] { return !calls.empty(); }, 60 * 20)) << "the game-over flow never freed them";
    // The wait ends in the frame of the first call, so this catches a second call made in that
    // same frame.
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_FALSE(calls.front().empty()) << "the bots still playing are kept";
}

TEST_F(MatchServicesWiring, AScriptedSnakeThatFollowsATargetSteersTowardIt) {
    // The DeathMatch arena as a custom level whose first bot is scripted to follow a target.
    {
        std::string text = ReadSourceFile("assets/BalanceData/DescriptionDatabase.json");
        {
            const std::string link = R"({"id": 51, "path": "Match/Levels/Quarry", "typeName": "LevelDescription"})";
            const std::size_t at = text.find(link);
            ASSERT_NE(at, std::string::npos);
            // Changing the type name in the link makes the record load as a custom level; the
            // asserts on find stop the test if the shipped text no longer matches.
            text.replace(at, link.size(),
                         R"({"id": 51, "path": "Match/Levels/Quarry", "typeName": "CustomLevelDescription"})");
            const std::string record = R"("Match/Levels/Quarry": {"id": 51,)";
            const std::size_t body = text.find(record);
            ASSERT_NE(body, std::string::npos);
            // Goes in right after the id's comma and ends with a comma of its own, so the record
            // stays valid JSON.
            text.insert(body + record.size(),
                        R"( "customBotsSettings": [{"playerName": "Guide", "useTargetFollowMovement": true}],)");
        }
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(text));
    }
    // The content's custom level for the next match, as a level tutorial or the application's
    // own custom level give it.
    ASSERT_NO_FATAL_FAILURE(PlayUntilTheLocalSnakeSpawns(GameMode::DeathMatch, [] {
        // Looked up by the custom type, so null here would mean the patched link did not take
        // effect.
        const auto* custom = DescriptionDatabase::instance().FindDescription<CustomLevelDescription>(51);
        ASSERT_NE(custom, nullptr);
        MainController::instance->gameManager->customLevelDescription = custom;
    }));
    ASSERT_NE(GameController::instance->customSnakeController(), nullptr);
    SnakeManager* snakes = GameController::instance->snakeManager();
    SnakeView* guide = nullptr;
    FollowTargetControlsComponent* follow = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] {
            // There is no break, so with several followers the last live one that is not the local
            // snake is used.
            for (SnakeView* view : snakes->GetSnakes())
                if (auto* component = view->gameObject().GetComponent<FollowTargetControlsComponent>())
                    if (view->model() != nullptr && view->model()->isAlive && view != snakes->localPlayerSnake()) {
                        guide = view;
                        follow = component;
                    }
            return guide != nullptr;
        },
        60 * 10))
        << "no snake follows a target";
    SnakeModel* model = guide->model();
    ASSERT_NE(model->playerModel, nullptr);
    ASSERT_TRUE(model->playerModel->customSnakeSettings);
    EXPECT_TRUE(model->playerModel->customSnakeSettings->useTargetFollowMovement);
    EXPECT_EQ(model->movementControls, &follow->controls) << "the target follower steers it, not the bot";
    ASSERT_NE(follow->ownTarget(), nullptr);
    EXPECT_EQ(follow->ownTarget()->name(), guide->gameObject().name() + FollowTargetControlsComponent::TARGET_SUFFIX);

    // Once the countdown is over and the snakes move, the script moves the target across the
    // arena, to the snake's side.
    ASSERT_TRUE(StepUntil(
        [&] {
            // The condition steps a frame itself, so each round takes two: 60 * 30 rounds allow
            // about a minute, not thirty seconds.
            const glm::vec3 was = model->headPosition();
            Step();
            return model->isAlive && glm::length(model->headPosition() - was) > 0.0f;
        },
        60 * 30))
        << "the snakes never moved";
    // A bot's view is made again once its profile's looks are loaded, with a follower of its own.
    follow = nullptr;
    // Found again by its model, because the view and follower taken earlier may have been
    // replaced.
    for (SnakeView* view : snakes->GetSnakes())
        if (view->model() == model) follow = view->gameObject().GetComponent<FollowTargetControlsComponent>();
    ASSERT_NE(follow, nullptr);
    ASSERT_NE(follow->ownTarget(), nullptr);
    const glm::vec3 head = model->headPosition();
    // The heading turned a quarter in the ground plane: a heading of (0, 0, 1) gives (-1, 0, 0).
    const glm::vec3 side(-model->headDirection().z, 0.0f, model->headDirection().x);
    // Scaling the head's position by 0.3 pulls the target toward the origin, and 15 units sideways
    // force a turn. A head at (20, 0, 0) heading along +z gives (6 - 15, 0, 0) = (-9, 0, 0), 29
    // units away.
    glm::vec3 target = head * 0.3f + side * 15.0f;
    target.y = head.y;
    follow->ownTarget()->transform().SetPosition(target);
    auto flat = [](glm::vec3 v) { return glm::vec2(v.x, v.z); };
    const float before = glm::length(flat(target - head));
    // Two seconds to turn before the heading is measured over the next 20 frames, a third of a
    // second.
    for (int i = 0; i < 60 * 2; ++i) Step();
    ASSERT_TRUE(model->isAlive);
    const glm::vec3 from = model->headPosition();
    for (int i = 0; i < 20; ++i) Step();
    const glm::vec3 to = model->headPosition();
    const glm::vec2 moved = flat(to - from);
    // Also keeps normalize below from working on a vector of almost no length.
    ASSERT_GT(glm::length(moved), 0.1f);
    const glm::vec2 wanted = flat(target - from);
    // Within 2 units the snake may be passing the target, where the direction to it says little;
    // then only the distance check counts. A dot product of 0.8 allows about 37 degrees off
    // course.
    if (glm::length(wanted) > 2.0f) {
        EXPECT_GT(glm::dot(glm::normalize(moved), glm::normalize(wanted)), 0.8f) << "it heads for the target";
    }
    EXPECT_LT(glm::length(flat(target - to)), before) << "it came closer";
}

TEST_F(MatchServicesWiring, TheLevelsShadersAreWarmedBeforeTheMatchShows) {
    // The requests are static state, so those of an earlier test would otherwise count here.
    engine::ShaderWarmUp::Reset();
    engine::DisplaySettings settings;
    settings.rasterize = false;
    std::unique_ptr<engine::Display> display = engine::Display::Create(engine, settings);
    ASSERT_NE(display, nullptr);
    // The warmedUp list read below is reached through the headless renderer's own type.
    auto* renderer = dynamic_cast<engine::HeadlessRenderer*>(&display->renderer());
    ASSERT_NE(renderer, nullptr);

    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    run = std::make_unique<OfflineMatchRun>(GameMode::DeathMatch, [this](const std::string& line) { lines.push_back(line); });
    bool warmedBeforeReady = false;
    // Written out instead of using the spawn helper, which would return too late: the flag has to
    // be read in the first frame in which the controller is ready.
    ASSERT_TRUE(StepUntil(
        [&] {
            GameController* controller = GameController::instance;
            if (controller == nullptr || !controller->ready()) return false;
            const ShaderVariantCollection* shaders = controller->shaderVariants();
            warmedBeforeReady = shaders != nullptr && shaders->isWarmedUp;
            return true;
        },
        60 * 60))
        << (lines.empty() ? "" : lines.back());
    EXPECT_TRUE(warmedBeforeReady) << "warmed inside the countdown, before the controller is ready";
    const ShaderVariantCollection* shaders = GameController::instance->shaderVariants();
    ASSERT_NE(shaders, nullptr);
    ASSERT_FALSE(shaders->variants.empty()) << "the shipped arena names its shaders";
    // One more frame passes before the renderer's list is read.
    Step();
    for (const engine::ShaderVariant& variant : shaders->variants) {
        EXPECT_TRUE(engine::ShaderWarmUp::WasRequested(variant));
        EXPECT_NE(std::find(renderer->warmedUp().begin(), renderer->warmedUp().end(), variant),
                  renderer->warmedUp().end())
            << "the renderer prepared it";
    }
    // The run belongs to the fixture and would outlive the local display, so it is destroyed here
    // while the display still exists.
    run.reset();
    engine::ShaderWarmUp::Reset();
}

}  // namespace
}  // namespace brenmoor::testing
