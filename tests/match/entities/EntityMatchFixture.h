/*
 * Builds the small match in which the pellet and power-up managers run, with no network and with
 * bare templates in place of real prefabs. The constructor installs the descriptions, registers
 * the templates and links the mode to its pellets and critters; LoadPreloader has to follow before
 * a manager is initialized. After that, input enters as messages made by NewMessage and handed
 * over by Deliver, and time moves when the engine is stepped, directly or through Seconds.
 * Descriptions, level and snakes are plain members that a test may change between these steps.
 */
#pragma once
// A small Endless match for the entity managers: the shipped descriptions' placeholder
// skin, pellet, critter and fire-ball templates of our own over the scripted content store,
// the loopback client, a fixed online clock and real snake views.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GameDescription.h"
#include "data/descriptions/LevelDescription.h"
#include "engine/Templates.h"
#include "engine/particles/ParticleSystem.h"
#include "match/entities/IMatchSnakes.h"
#include "net/protocol/IncomingGameStateMessage.h"
#include "net/realtime/OfflineGameClient.h"
#include "presentation/preload/GamePreloader.h"
#include "presentation/views/FireBallView.h"
#include "presentation/views/PelletView.h"
#include "presentation/views/PowerUpCritterView.h"
#include "simulation/level/LevelModel.h"
#include "simulation/time/INetworkTime.h"
#include "support/TestPaths.h"
#include "tests/presentation/preload/PreloaderFixture.h"
#include "tests/presentation/snake/SnakeViewTestSupport.h"

namespace brenmoor::test {

// Looks a snake up at the moment of the call, so a test can change the views or the local id
// halfway through. The map holds plain pointers and owns no view, and an unknown id gives null.
// Nothing in here raises the two events: a test calls them itself, which leaves the map as it was.
class FakeSnakes final : public IMatchSnakes {
public:
    SnakeView* GetSnake(std::int32_t playerId) const override {
        auto it = views.find(playerId);
        return it == views.end() ? nullptr : it->second;
    }
    std::int32_t localPlayerSnakeId() const override { return localId; }
    engine::Event<SnakeView*>& SnakeCreatedEvent() override { return created; }
    engine::Event<SnakeView*>& SnakeViewDestroyedEvent() override { return destroyed; }

    std::map<std::int32_t, SnakeView*> views;
    std::int32_t localId = 0;
    engine::Event<SnakeView*> created;
    engine::Event<SnakeView*> destroyed;
};

class EntityMatchTest : public PreloaderTest {
protected:
    EntityMatchTest() : client(nullptr, 0), level(Bounds(glm::vec3(0.0f), glm::vec3(100.0f, 0.0f, 100.0f))) {
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(
            testing::ReadSourceFile("assets/BalanceData/DescriptionDatabase.json"), &engine.assets()));
        auto& templates = engine::Templates::Get();
        auto pellet = [](engine::GameObject& root) { root.AddComponent<PelletView>(); };
        templates.Register("Test/PelletA", pellet);
        templates.Register("Test/PelletB", pellet);
        templates.Register("Test/SpeedPellet", pellet);
        templates.Register("Test/DeathPellet", pellet);
        templates.Register("Test/Critter", [](engine::GameObject& root) { root.AddComponent<PowerUpCritterView>(); });
        templates.Register("Test/PickUp", [](engine::GameObject&) {});
        templates.Register("Prefabs/FireBall", [](engine::GameObject& root) {
            root.AddComponent<FireBallView>();
            engine::GameObject::Create("Ball", &root.transform());
        });
        templates.Register("Prefabs/Fired", [](engine::GameObject&) {});
        templates.Register("Prefabs/HeldFireBall", [](engine::GameObject&) {});
        // Pellet ids must fit the table a PelletManager keeps: 0, 1 and 2 do, while an id of 6
        // makes its Initialize throw.
        regular.id = 0;
        regular.prefabReferences = {"Test/PelletA", "Test/PelletB"};
        death.id = 1;
        death.prefabReferences = {"Test/DeathPellet"};
        speed.id = 2;
        speed.prefabReferences = {"Test/SpeedPellet"};
        critter.id = 40;
        critter.prefabReference = "Test/Critter";
        critter.pickUpPrefabReference = "Test/PickUp";
        // Eating critter 40 therefore gives a snake the power-up whose id is set to 12 just below.
        critter.powerUpDescription = &fireBallPowerUp;
        fireBallPowerUp.id = 12;
        fireBallPowerUp.maxUseCount = 3;
        // The mode stores addresses of members, so a later change to one of these descriptions is
        // seen through the mode without linking it again.
        mode.snake = &snake;
        mode.pellet = &regular;
        mode.deathPellet = &death;
        mode.speedUpPellet = &speed;
        mode.powerUpCritters = {&critter};
        levelDescription.initialPelletCount = 10;
        level.description = &levelDescription;
        game.gameControllerPrefabReference = "Prefabs/GameController";
        game.gameCameraPrefabReference = "Prefabs/GameCamera";
        templates.Register("Prefabs/GameController", [](engine::GameObject&) {});
        templates.Register("Prefabs/GameCamera", [](engine::GameObject&) {});
    }
    ~EntityMatchTest() override {
        // The preloader goes first, while the database is still installed. The instance is shared
        // by the whole process, so it is cleared last to keep it from reaching the next test.
        preloader.reset();
        for (auto& m : sent) m.Dispose();
        DescriptionDatabase::SetInstance(nullptr);
    }

    void LoadPreloader() {
        preloader = std::make_unique<GamePreloader>(game, mode);
        // Each round steps the engine and then completes the pending loads. The limit of ten makes
        // a preloader that never gets ready fail the assertion below instead of looping forever.
        for (int i = 0; i < 10 && !preloader->isReady(); ++i) {
            engine.Step(0.016f);
            store.CompleteAll();
        }
        ASSERT_TRUE(preloader->isReady());
        // This address is known only once the preloader is ready, so its template can't be
        // registered in the constructor with the others.
        if (const ObjectTemplate* deathPellet = preloader->defaultDeathPellet())
            engine::Templates::Get().Register(deathPellet->address(),
                                              [](engine::GameObject& root) { root.AddComponent<PelletView>(); });
    }

    // The returned reference points into a vector, and the next call may move its elements. Fill
    // and deliver one message before asking for another.
    IncomingGameStateMessage& NewMessage(std::uint16_t sequence, float time) {
        sent.push_back(IncomingGameStateMessage::Create(engine::Allocator::Persistent));
        sent.back().rawSequence = sequence;
        sent.back().time = time;
        return sent.back();
    }
    void Deliver(IncomingGameStateMessage& message) { client.ReceiveMessage(message); }
    // Moves time in whole steps, so a span that is no multiple of the step is overshot: 0.12 takes
    // three steps of 0.05. The small margin absorbs rounding in the running sum, so that 0.2 takes
    // four steps and not a fifth.
    void Seconds(float seconds, float step = 0.05f) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += step) engine.Step(step);
    }

    OfflineGameClient client;
    // The 0.1 is the interpolation delay in seconds, which events of remote snakes have to wait
    // out.
    FixedNetworkTime clock{true, 0.0f, 0.1f};
    FakeSnakes snakes;
    // Declared ahead of the level, which points at it, and so destroyed after it.
    LevelDescription levelDescription;
    LevelModel level;
    GameDescription game;
    PelletDescription regular;
    PelletDescription death;
    PelletDescription speed;
    PowerUpCritterDescription critter;
    EndlessModeDescription mode;
    std::unique_ptr<GamePreloader> preloader;
    std::vector<IncomingGameStateMessage> sent;
};

}  // namespace brenmoor::test
