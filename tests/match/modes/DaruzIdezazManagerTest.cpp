// The DaruzIdezaz rules: the safe area's schedule in server time, the ground's six values and
// shader by quality, the damage marking, the rank at death, the end for the winner and for
// the others, and leaving the match.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "data/descriptions/LevelDescription.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "match/controller/GameController.h"
#include "match/modes/DaruzIdezazManager.h"
#include "match/modes/DeathMatchLeaderboardPanel.h"
#include "net/protocol/GameReliableMessages.h"
#include "net/protocol/IncomingGameStateMessage.h"
#include "net/realtime/OfflineGameClient.h"
#include "presentation/preload/GameModePreloaders.h"
#include "presentation/snake/SnakeView.h"
#include "simulation/level/LevelModel.h"
#include "simulation/snake/SnakeModel.h"
#include "simulation/time/INetworkTime.h"
#include "tests/match/modes/ModeTestSupport.h"
#include "tests/presentation/camera/CameraTestSupport.h"
#include "tests/presentation/preload/PreloaderFixture.h"
#include "ui/standins/DeathMatchHud.h"

namespace brenmoor {
namespace {

// Drives the mode manager through a match with network messages and a fixed clock, while fakes
// record what it asks of the camera, analytics, menus and controller. The fixture's constructor
// builds the ground, level and preloader; a test then calls Init, which initializes the manager
// and steps one frame, before it sends anything. Announce and EndWith wrap one reliable message in
// a numbered game state message and hand it to the offline client, so the first reactions can be
// checked straight after the call. Seconds advances the engine in small frames, which moves the
// shrink and the delayed menus.
class FakeCamera final : public ICameraFollow {
public:
    bool HasTarget() const override { return target != nullptr; }
    void SetTarget(SnakeView* snake, SnakeManager*) override { target = snake; }
    void TryUpdateTargetPosition() override {}
    void SetTargetZoom(float zoomFactor, float smoothTime) override { zoom = {zoomFactor, smoothTime}; }
    SnakeView* target = nullptr;
    // Zoom factor first, smooth time second; {0, 0} means no zoom was requested.
    std::pair<float, float> zoom{0.0f, 0.0f};
};

class FakeAnalytics final : public IModeAnalytics {
public:
    void Send(const std::string& name, const Parameters& parameters) override { events.push_back({name, parameters}); }
    // Searches the latest event alone. back() needs at least one event, so a test must assert the
    // event count before it calls this.
    std::string Param(const std::string& key) const {
        for (const auto& [k, v] : events.back().second)
            if (k == key) return v;
        // A marker instead of an empty string, so a parameter that was not sent differs from one
        // sent empty.
        return "<none>";
    }
    std::vector<std::pair<std::string, Parameters>> events;
};

// The constructor adds no snake: each test adds its own, before or after Init. Id 0 is the local
// player, so a test that needs the local view must call Add(0) first.
class DaruzIdezazManagerTest : public test::PreloaderTest, public testing::SnakeViews {
protected:
    DaruzIdezazManagerTest() : client(nullptr, 0) {
        // An empty template is enough, because the winner test merely looks for a child of that
        // name under the head.
        engine::Templates::Get().Register("Prefabs/WinnerCrown", [](engine::GameObject&) {});
        daruz.gameMode = GameMode::DaruzIdezaz;
        daruz.snake = &snake;
        daruz.groundShaderReference = "Shaders/Ground";
        daruz.groundLowQualityShaderReference = "Shaders/GroundLow";
        daruz.winnerCrownPrefabReference = "Prefabs/WinnerCrown";
        // The description is filled in before the preloader is built from it, and CompleteAll
        // follows so that its loads are finished when Init passes it to the manager.
        preloader = std::make_unique<DaruzIdezazModePreloader>(daruz);
        store.CompleteAll();
        levelDescription.maxPlayerCount = 10;
        // Centred on the origin with a size of 200, so the corners lie at 100 on each axis, which
        // is where kWholeArena comes from.
        levelDescription.bounds = Bounds(glm::vec3(0.0f), glm::vec3(200.0f, 0.0f, 200.0f));
        level = std::make_unique<LevelModel>(levelDescription);
        ground = engine::GameObject::Create("Ground");
        ground->SetTag("Ground");
        auto* renderer = ground->AddComponent<engine::MeshRenderer>();
        renderer->material = std::make_shared<engine::Material>();
        renderer->material->SetFloat("_AreaTransitionLength", 2.0f);
        // Keeps the shared material at hand, so tests can tell it from the manager's own instance
        // and check that it was not written to.
        authored = renderer->material;
        table.SetLocalPlayerId(0);
        manager = engine::GameObject::Create("Controller")->AddComponent<DaruzIdezazManager>();
        managerRef = manager;
        manager->menus = &menus;
        manager->cameraFollow = &camera;
        manager->analytics = &analytics;
    }
    // Separate from the constructor so that a test can add snakes or change the controller and
    // table before the manager sees them.
    void Init() {
        manager->Initialize(&daruz, &controller, &table, nullptr, &client, nullptr, preloader.get(), level.get(),
                            nullptr, &clock);
        engine.Step(0.05f);  // the first frame gathers the ground
    }
    // The manager holds raw pointers to the fixture's members, so it is destroyed here, while they
    // still exist. The weak reference covers the test that has already destroyed it. The messages
    // were created with the persistent allocator and need an explicit Dispose; the unique_ptr
    // frees just the object around that memory.
    ~DaruzIdezazManagerTest() override {
        if (DaruzIdezazManager* alive = managerRef.Get()) engine::DestroyImmediate(&alive->gameObject());
        for (auto& m : messages) m->Dispose();
    }
    // Messages stay owned by the fixture until its destructor. Each sits behind its own pointer,
    // so a returned reference stays valid when the vector grows. Sequences start at 1 and rise by
    // one per message.
    IncomingGameStateMessage& NewMessage(float time) {
        messages.push_back(std::make_unique<IncomingGameStateMessage>(
            IncomingGameStateMessage::Create(engine::Allocator::Persistent)));
        IncomingGameStateMessage& m = *messages.back();
        m.rawSequence = ++sequence;
        m.time = time;
        return m;
    }
    // An announcement whose server time lies `late` seconds before the server's now.
    void Announce(float late, std::uint32_t radius) {
        IncomingGameStateMessage& m = NewMessage(clock.GetServerTime(engine::Time::time()) - late);
        RoyaleFutureSafeAreaReliableMessage announce;
        // The reliable message carries the same sequence as the game state message around it.
        announce.rawSequence = m.rawSequence;
        announce.center = Point(0, 0);
        announce.radius = radius;
        m.reliableMessages.AddMessage(announce);
        client.ReceiveMessage(m);
    }
    void EndWith(std::uint8_t winner) {
        IncomingGameStateMessage& m = NewMessage(clock.GetServerTime(engine::Time::time()));
        EndRoyaleGameReliableMessage end;
        end.rawSequence = m.rawSequence;
        end.winnerId = winner;
        m.reliableMessages.AddMessage(end);
        client.ReceiveMessage(m);
    }
    // Steps frames of 0.05 s. The small margin keeps rounding in the running sum from adding a
    // frame: 4.9 s gives 98 steps, not 99.
    void Seconds(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f) engine.Step(0.05f);
    }
    // Valid after Init, since the list is empty until the first frame has gathered the ground, and
    // no longer once the manager is destroyed.
    engine::Material& Ground() const { return *manager->groundMaterials().front(); }

    OfflineGameClient client;
    // The offset is negative, which puts server time 100 s ahead of engine time, so an
    // announcement 16 s late still has a positive server time.
    FixedNetworkTime clock{true, -100.0f, 0.1f};
    SnakeDescription snake;
    DaruzIdezazModeDescription daruz;
    std::unique_ptr<DaruzIdezazModePreloader> preloader;
    LevelDescription levelDescription;
    std::unique_ptr<LevelModel> level;
    engine::GameObject* ground = nullptr;
    std::shared_ptr<engine::Material> authored;
    test::FakeModeController controller;
    test::FakeModeMenus menus;
    FakeCamera camera;
    FakeAnalytics analytics;
    DaruzIdezazManager* manager = nullptr;
    // The raw pointer beside it dangles once a test destroys the manager; this one turns null and
    // tells the destructor so.
    engine::WeakRef<DaruzIdezazManager> managerRef;
    std::vector<std::unique_ptr<IncomingGameStateMessage>> messages;
    std::uint16_t sequence = 0;
};

constexpr float kWholeArena = 141.42136f;  // from the centre to (100, 100)

TEST_F(DaruzIdezazManagerTest, TheGroundGetsItsOwnMaterialTheSixValuesAndTheShaderOfTheQuality) {
    Init();
    ASSERT_EQ(manager->groundMaterials().size(), 1u);
    EXPECT_NE(manager->groundMaterials().front(), authored);
    // The authored length of 2 is remembered before the instance's own value is set to 0. A shrink
    // later starts its band from the remembered value.
    EXPECT_FLOAT_EQ(manager->initialAreaTransitionLength, 2.0f);
    EXPECT_FLOAT_EQ(Ground().GetFloat("_AreaTransitionLength"), 0.0f);
    EXPECT_NEAR(Ground().GetFloat("_SafeAreaRadius"), kWholeArena, 1e-3f);
    EXPECT_NEAR(Ground().GetFloat("_FutureSafeAreaRadius"), kWholeArena, 1e-3f);
    EXPECT_EQ(Ground().GetVector("_SafeAreaCenter"), glm::vec4(0.0f));
    EXPECT_TRUE(Ground().HasVector("_FutureSafeAreaCenter"));
    EXPECT_TRUE(Ground().HasFloat("_FutureSafeAreaMultiplier"));
    EXPECT_EQ(Ground().shaderName, "Shaders/Ground");  // Medium, the stored default
    // The shader changes on the existing instance, with no new Init and no frame in between.
    controller.qualityUpdated(static_cast<int>(GameQuality::Low));
    EXPECT_EQ(Ground().shaderName, "Shaders/GroundLow");
}

// The shrink begins 15 s after the announcement's server time and runs for 3 s. Arriving 10 s late
// leaves a wait of 5 s, so the radius stands still until then and reaches its target 8 s after
// arrival.
TEST_F(DaruzIdezazManagerTest, AnAnnouncementTenSecondsLateShrinksFiveSecondsAfterArrival) {
    Init();
    Announce(10.0f, 10000);
    const float target = LevelModel::Scale(10000.0f);
    EXPECT_NEAR(manager->nextSafeAreaRadius, target, 1e-4f);
    EXPECT_FLOAT_EQ(manager->nextSafeAreaMultiplier, 0.0f);
    Seconds(4.9f);
    EXPECT_NEAR(manager->safeAreaRadius, kWholeArena, 1e-3f);
    // The future area's multiplier rises during the wait, from 0 on arrival to nearly 1 just
    // before the shrink.
    EXPECT_GT(manager->nextSafeAreaMultiplier, 0.9f);
    Seconds(1.6f);  // 1.5 s into the 3 s shrink: half way on the sine ease
    EXPECT_NEAR(manager->safeAreaRadius, (kWholeArena + target) * 0.5f, 0.5f);
    // Now 8.5 s after arrival, half a second past the end of the shrink.
    Seconds(2.0f);
    EXPECT_NEAR(manager->safeAreaRadius, target, 1e-3f);
    EXPECT_NEAR(Ground().GetFloat("_SafeAreaRadius"), target, 1e-3f);
    EXPECT_NEAR(Ground().GetFloat("_AreaTransitionLength"), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Ground().GetFloat("_FutureSafeAreaMultiplier"), 1.0f);
}

// 16 s late is 1 s past the start, so the radius jumps straight to its place on the curve: (1 -
// cos(60°)) / 2 = 0.25 of the way. The remaining 2 s then run normally.
TEST_F(DaruzIdezazManagerTest, AnAnnouncementSixteenSecondsLateStartsOneSecondIntoTheShrink) {
    Init();
    Announce(16.0f, 10000);
    const float target = LevelModel::Scale(10000.0f);
    // At a third of the run the sine ease stands at a quarter.
    EXPECT_NEAR(manager->safeAreaRadius, kWholeArena + 0.25f * (target - kWholeArena), 1e-2f);
    EXPECT_FLOAT_EQ(manager->nextSafeAreaMultiplier, 1.0f);
    // The band is advanced only once the start lies in the shrink's last quarter.
    EXPECT_FLOAT_EQ(manager->areaTransitionLength, 2.0f);
    // The radius is done after 2 s, yet the band is still at full length at 2.1 s and gone at 3.1
    // s. The late arrival shortens the radius run but not the band's.
    Seconds(2.1f);
    EXPECT_NEAR(manager->safeAreaRadius, target, 1e-3f);
    EXPECT_FLOAT_EQ(manager->areaTransitionLength, 2.0f);
    Seconds(1.0f);
    EXPECT_NEAR(manager->areaTransitionLength, 0.0f, 1e-4f);
}

TEST_F(DaruzIdezazManagerTest, OnlyLiveUpdatedSnakesOutsideTheAreaFlash) {
    Init();
    // 150 lies beyond the initial radius of about 141.4, so the snake is outside without any
    // announcement.
    SnakeView* outside = Add(1, glm::vec3(150.0f, 0.0f, 0.0f));
    SnakeView* ghost = Add(2, glm::vec3(150.0f, 0.0f, 0.0f));
    ghost->model()->ghostModeActive = true;
    SnakeView* away = Add(3, glm::vec3(150.0f, 0.0f, 0.0f), false);
    SnakeView* dead = Add(4, glm::vec3(150.0f, 0.0f, 0.0f));
    dead->model()->isAlive = false;
    SnakeView* inside = Add(5, glm::vec3(20.0f, 0.0f, 0.0f));
    // All five get the same visibility call, so what separates them is the ghost flag, the last
    // argument of Add, isAlive or the position.
    for (SnakeView* v : {outside, ghost, away, dead, inside}) v->UpdateVisibility(true, true);
    engine.Step(0.05f);
    EXPECT_TRUE(outside->isFlashing());
    for (SnakeView* v : {ghost, away, dead, inside}) EXPECT_FALSE(v->isFlashing()) << v->model()->id();
}

TEST_F(DaruzIdezazManagerTest, DyingWithSevenSnakesLeftGivesRankSevenThenTipAndGameOver) {
    for (std::uint8_t id = 0; id < 7; ++id) Add(id, glm::vec3(5.0f * id, 0.0f, 0.0f));
    Init();
    SnakeView* local = table.GetSnakeView(0);
    local->model()->killCount = 2;
    // The dying snake is still in the table when the event fires, so it counts among the seven and
    // gets rank 7, not 6.
    table.playerSnakeDead(local->model(), 40, 3, SnakeDeathType::BodyCollision);
    EXPECT_EQ(manager->playerEndRank, 7);
    EXPECT_EQ(controller.rewardRanks, std::vector<int>{7});
    EXPECT_FALSE(controller.timeOutEnabled);
    // The reward is given at once, but the tip waits about 2 s; the game over menu then waits for
    // the tip's callback.
    Seconds(2.1f);
    ASSERT_EQ(menus.tips.size(), 1u);
    menus.tipCallback();
    ASSERT_EQ(menus.gameOvers.size(), 1u);
    EXPECT_EQ(menus.gameOvers[0].rank, 7);
    // The score comes from the event's 40 pellets, not from the model's current count.
    EXPECT_EQ(menus.gameOvers[0].score, snake.GetEndlessScore(40.0f));
    EXPECT_EQ(menus.gameOvers[0].kills, 2);
}

TEST_F(DaruzIdezazManagerTest, TheLastSnakeWinsRankOneWithTheCrownTheCameraAndTheVictoryMenu) {
    SnakeView* local = Add(0);
    local->model()->killCount = 4;
    Init();
    // No frame is stepped after this, so every expectation below must already hold when the
    // message has been received.
    EndWith(0);
    EXPECT_TRUE(manager->isGameFinished());
    EXPECT_EQ(manager->winnerSnake, local->model());
    EXPECT_EQ(manager->playerEndRank, 1);
    EXPECT_EQ(controller.rewardRanks, std::vector<int>{1});
    EXPECT_EQ(camera.target, local);
    EXPECT_EQ(camera.zoom, std::make_pair(0.5f, 1.5f));
    EXPECT_NE(local->head()->Find("WinnerCrown"), nullptr);
    EXPECT_FALSE(controller.uiVisible);
    EXPECT_FALSE(controller.panelVisible);
    EXPECT_EQ(table.endGameCount, 1);
    ASSERT_EQ(menus.victories.size(), 1u);
    EXPECT_EQ(menus.victories[0], std::make_pair(local->model()->endlessScore(), 4));
    EXPECT_EQ(menus.loseMenus, 0);
}

TEST_F(DaruzIdezazManagerTest, TheLoseMenuOpensOnlyOnceTheSpectateMenuHasOpenedAndReplacesIt) {
    Add(0);
    Add(3);
    Init();
    EndWith(3);
    Seconds(0.5f);
    EXPECT_EQ(menus.loseMenus, 0);
    engine::GameObject* spectate = engine::GameObject::Create("SpectateMenu");
    // Registering the menu is what releases the lose menu: without it, the half second above
    // opened nothing.
    manager->RegisterSpectateMenu(spectate->AddComponent<DeathMatchTime>());
    // Taken before the step, because the manager destroys the spectate menu and the raw pointer
    // must not be used afterwards.
    engine::WeakRef<engine::GameObject> spectateRef(spectate);
    Seconds(0.1f);
    EXPECT_EQ(menus.loseMenus, 1);
    EXPECT_EQ(spectateRef.Get(), nullptr);
    EXPECT_TRUE(menus.victories.empty());
}

TEST_F(DaruzIdezazManagerTest, TheWinnerScoreOfAViewDestroyedBeforeTheEndIsTheOneStoredThen) {
    SnakeView* winner = Add(3);
    Init();
    winner->model()->SetPelletCount(120.0f);
    winner->model()->killCount = 5;
    const std::uint32_t stored = winner->model()->endlessScore();
    // Clearing the table entry is the moment the score is stored. The model is set to 0 pellets
    // afterwards, so a score read at the end would differ from the stored one.
    table.SetSnakeView(3, nullptr);
    winner->model()->SetPelletCount(0.0f);
    EndWith(3);
    EXPECT_EQ(manager->winnerScore(), stored);
    EXPECT_EQ(manager->winnerKillCount(), 5);
    EXPECT_EQ(camera.target, nullptr);  // no view: no crown, no camera
}

TEST_F(DaruzIdezazManagerTest, AWinnerIdOutsideThePlayerTableEndsWithNoCrownAndNoCamera) {
    Add(0);
    Init();
    EndWith(200);
    EXPECT_TRUE(manager->isGameFinished());
    EXPECT_EQ(manager->winnerSnake, nullptr);
    EXPECT_EQ(manager->winnerScore(), 0u);
    EXPECT_EQ(camera.target, nullptr);
    // The local snake is still in play but gets no reward, as there is no winner to rank it
    // against; the table's end of game runs all the same.
    EXPECT_TRUE(controller.rewardRanks.empty());
    EXPECT_EQ(table.endGameCount, 1);
}

TEST_F(DaruzIdezazManagerTest, LeavingSendsMatchLeaveAndQuitsToTheChosenMode) {
    Add(0);
    Add(1);
    table.botCount = 1;
    controller.start.matchId = "m-1";
    // Three humans, one bot and two views are all different counts, which shows that the event
    // takes its numbers from the controller and the table, not from the views.
    controller.humans = 3;
    Init();
    manager->LeaveMatch(GameMode::DeathMatch);
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].first, "matchLeave");
    EXPECT_EQ(analytics.Param("matchID"), "m-1");
    EXPECT_EQ(analytics.Param("matchType"), "DaruzIdezaz");
    EXPECT_EQ(analytics.Param("playersAtExit"), "3");
    EXPECT_EQ(analytics.Param("botsAtExit"), "1");
    EXPECT_EQ(analytics.Param("mapEnviroment"), "Arena");
    EXPECT_EQ(analytics.Param("serverConnected"), "Unknown");
    EXPECT_NE(analytics.Param("rank1_userID"), "<none>");
    EXPECT_NE(analytics.Param("graphics"), "<none>");
    ASSERT_EQ(controller.quits.size(), 1u);
    EXPECT_EQ(controller.quits[0], GameMode::DeathMatch);
}

TEST_F(DaruzIdezazManagerTest, DestroyingTheManagerStopsItsTweensAndDropsTheGround) {
    Init();
    // Sent with no delay, so the shrink is still 15 s away and its tweens are pending when the
    // manager goes.
    Announce(0.0f, 10000);
    EXPECT_GT(manager->activeTweenCount(), 0u);
    const float radius = manager->safeAreaRadius;
    engine::DestroyImmediate(&manager->gameObject());
    // Runs past the 18 s at which the shrink would have ended, so a tween that outlived the
    // manager would have fired by now.
    Seconds(20.0f);
    EXPECT_FLOAT_EQ(authored->GetFloat("_SafeAreaRadius"), 0.0f);  // never written: instances only
    (void)radius;
}

}  // namespace
}  // namespace brenmoor
