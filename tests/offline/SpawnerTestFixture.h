/*
 * Plays a match without a server process: what the spawners raise is recorded for the test and
 * also sent to the real offline client, so both ends can be checked. Build has to come first,
 * since the spawners need its controller and server object; then come the spawners a test wants,
 * then Spawn or Frame. Each spawner event lands in a record vector and in the one open message,
 * and Flush closes that message and gives it to the client. The random source is seeded with a
 * fixed number, so a run repeats.
 */
#pragma once
// An offline match on a flat 100 × 100 level with its controller, snake manager and entity
// managers, and a small relay in place of the offline server: it takes the records the
// spawners raise, stamps them with the next state message's sequence and hands that message
// to the loopback client on Flush, as the server does once a frame.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "backend/requests/ConnectionRequests.h"
#include "core/collections/IdPool.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/LevelDescription.h"
#include "data/descriptions/PelletDescription.h"
#include "data/descriptions/PowerUpDescriptions.h"
#include "data/descriptions/SnakeDescription.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "match/Game.h"
#include "match/PlayerManager.h"
#include "match/controller/GameController.h"
#include "match/controller/SnakeManager.h"
#include "meta/standins/IGameRewardsService.h"
#include "net/protocol/GameReliableMessages.h"
#include "net/protocol/IncomingGameStateMessage.h"
#include "net/realtime/OfflineGameClient.h"
#include "offline/spawners/PelletGenerator.h"
#include "offline/spawners/PowerUpSpawner.h"
#include "offline/spawners/SnakeSpawner.h"
#include "presentation/snake/SnakeView.h"
#include "simulation/controls/IActionControls.h"
#include "simulation/controls/IMovementControls.h"
#include "tests/match/MatchFixture.h"
#include "tests/match/controller/ControllerFixture.h"
#include "tests/offline/OfflineArena.h"
#include "ui/standins/MatchHud.h"

namespace brenmoor::testing {

// Build is meant to run once per test: it overwrites the raw object pointers that the destructor
// uses, so objects from an earlier call would no longer be destroyed.
class SpawnerMatchTest : public MatchEngineTest, public OfflineArena {
protected:
    SpawnerMatchTest() : OfflineArena(1.5f), random(1234u), scopedRandom(random) {
        regular.colliderRadius = death.colliderRadius = speed.colliderRadius = 0.5f;
        critter.id = 40;
        critter.powerUpDescription = &ghost;
        ghost.id = 12;
        // A braced list in a range for needs a single element type, hence the casts to the base.
        // Each mode gets the same one-entry list, so a critter taken from any of them is this one,
        // carrying the ghost power-up.
        for (GameModeDescription* m :
             {static_cast<GameModeDescription*>(&endless), static_cast<GameModeDescription*>(&deathMatch),
              static_cast<GameModeDescription*>(&daruzIdezaz)})
            m->powerUpCritters = {&critter};
    }
    // Takes things down from user to used: the spawners' object, then the controller and panel,
    // then the game the controller was initialized with. Messages are disposed last, because the
    // subscriptions are still held here and a record raised during the teardown would open another
    // message. The null checks cover tests that never call Build.
    ~SpawnerMatchTest() override {
        if (serverObject != nullptr) engine::DestroyImmediate(serverObject);
        if (controllerObject != nullptr) engine::DestroyImmediate(controllerObject);
        if (panelObject != nullptr) engine::DestroyImmediate(panelObject);
        game.reset();
        for (auto& m : messages) m.Dispose();
    }

    void Build(GameModeDescription& mode) {
        // The game gets the addresses of mode and level, not copies, so both have to outlive it.
        game = std::make_unique<Game>(std::make_unique<OfflineGameClient>(nullptr, 0), nullptr, false,
                                      std::make_shared<MatchmakerConnectionRequest>(0), &mode, nullptr, &level,
                                      GameServices{}, true);
        // Null if the game held another kind of client; Flush uses the pointer unchecked.
        client = dynamic_cast<OfflineGameClient*>(game->client());
        panelObject = engine::GameObject::Create("ControlPanel");
        panel = panelObject->AddComponent<ControlPanel>();
        controllerObject = engine::GameObject::Create("GameController");
        controller = controllerObject->AddComponent<GameController>();
        GameControllerContext context;
        context.controlPanel = panel;
        context.menus = &menus;
        context.rewardsService = &rewards;
        controller->Initialize(game.get(), nullptr, context);
        manager = controller->snakeManager();
        serverObject = engine::GameObject::Create("OfflineFakeServer");
    }

    SnakeSpawner* AddSnakeSpawner() {
        // Relay subscribes only after CreateController has returned, so an event raised inside
        // that call would be neither recorded nor sent.
        spawner = spawnerDescription.CreateController(*serverObject, controller);
        Relay(*spawner);
        return spawner;
    }
    PelletGenerator* AddPelletGenerator() {
        // Passes spawner as it is now, which is null unless AddSnakeSpawner ran before. The entity
        // id pool is the one the power-up spawner also gets, so pellets and fireballs draw on one
        // id range, while critters have a pool of their own.
        pellets = pelletGeneratorDescription.CreateController(*serverObject, controller, spawner, &entityIds);
        Relay(*pellets);
        return pellets;
    }
    PowerUpSpawner* AddPowerUpSpawner() {
        powerUps = powerUpSpawnerDescription.CreateController(*serverObject, controller, &entityIds, &critterIds);
        Relay(*powerUps);
        return powerUps;
    }

    // ---- the relay
    template <typename T>
    void Queue(T record) {
        // Works on a copy: the test's vectors keep the record as the spawner raised it, without
        // this stamp. As sequence only moves in Flush, all records of one message carry that
        // message's number.
        record.rawSequence = sequence;
        Pending().reliableMessages.AddMessage(record);
    }
    IncomingGameStateMessage& Pending() {
        // Opens a message on first use after a Flush. A frame that raised nothing therefore still
        // sends an empty message with its time and sequence.
        if (pending < 0) {
            messages.push_back(IncomingGameStateMessage::Create(engine::Allocator::Persistent));
            pending = static_cast<int>(messages.size()) - 1;
        }
        return messages[static_cast<std::size_t>(pending)];
    }
    // Hands the queued records to the client in one state message at the frame's time.
    void Flush() {
        IncomingGameStateMessage& m = Pending();
        m.rawSequence = sequence;
        m.time = engine::Time::time();
        // The message is closed and the number advanced before the client sees it. A record raised
        // while the client handles message 1 thus goes into a new message numbered 2 and does not
        // alter the one being read.
        pending = -1;
        ++sequence;
        client->ReceiveMessage(m);
    }
    // One frame, then the relay's state message.
    void Frame(float dt = 1.0f / 60.0f) {
        // Step comes first, so what the spawners raise in this frame goes out at its end, stamped
        // with this frame's time.
        engine.Step(dt);
        Flush();
    }
    // Sends one message per frame: Frames(60) at the default step covers one second and sends 60.
    void Frames(int count, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) Frame(dt);
    }

    void Relay(SnakeSpawner& s) {
        subscriptions.push_back(s.PlayerCreatedEvent.Subscribe([this](const AddPlayerReliableMessage& m) {
            addPlayers.push_back(m);
            Queue(m);
        }));
        subscriptions.push_back(s.SnakeCreatedEvent.Subscribe(
            [this](const AddSnakeReliableMessage& a, const AddSegmentsReliableMessage& b) {
                addSnakes.push_back(a);
                addSegments.push_back(b);
                // The snake is queued ahead of its segments, and both travel in the same message.
                Queue(a);
                Queue(b);
            }));
        subscriptions.push_back(s.SnakeDestroyedEvent.Subscribe([this](const RemoveSnakeReliableMessage& m) {
            removeSnakes.push_back(m);
            Queue(m);
        }));
    }
    void Relay(PelletGenerator& g) {
        subscriptions.push_back(g.PelletCreated.Subscribe([this](const PelletCreatedMessage& m) {
            // Only regular and speed pellets are kept and forwarded; another alternative of the
            // variant would be dropped silently.
            if (const auto* r = std::get_if<AddRegularPelletReliableMessage>(&m)) {
                regulars.push_back(*r);
                Queue(*r);
            } else if (const auto* s = std::get_if<AddSpeedPelletReliableMessage>(&m)) {
                speeds.push_back(*s);
                Queue(*s);
            }
        }));
        subscriptions.push_back(g.DeathPelletCreated.Subscribe([this](const AddDeathPelletReliableMessage& m) {
            deaths.push_back(m);
            Queue(m);
        }));
        subscriptions.push_back(g.PelletEaten.Subscribe([this](const RemoveEntityReliableMessage& m, PelletModel*) {
            eaten.push_back(m);
            Queue(m);
        }));
    }
    void Relay(PowerUpSpawner& p) {
        subscriptions.push_back(p.PowerUpCritterCreatedEvent.Subscribe([this](const AddCritterReliableMessage& m) {
            addCritters.push_back(m);
            Queue(m);
        }));
        subscriptions.push_back(p.PowerUpCritterRemovedEvent.Subscribe([this](const RemoveCritterReliableMessage& m) {
            removeCritters.push_back(m);
            Queue(m);
        }));
        subscriptions.push_back(p.FireBallCreatedEvent.Subscribe([this](const AddFireballReliableMessage& m) {
            addFireBalls.push_back(m);
            Queue(m);
        }));
        subscriptions.push_back(p.FireBallDestroyedEvent.Subscribe([this](const RemoveFireballReliableMessage& m) {
            removeFireBalls.push_back(m);
            Queue(m);
        }));
    }

    // Players 0 and 1 with snakes at fixed places 5 apart (z 0 and 5), heading as given.
    void FixedStarts(const glm::vec3& direction0 = {1.0f, 0.0f, 0.0f},
                     const glm::vec3& direction1 = {1.0f, 0.0f, 0.0f}) {
        // Touches only descriptions, so it can be called before Build; call it before Spawn, which
        // creates the players.
        spawnerDescription.predefinedPositions = {glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 5.0f)};
        spawnerDescription.predefinedDirections = {direction0, direction1};
        level.maxPlayerCount = 2;
    }
    // The players announced and their snakes applied by the client.
    void Spawn() {
        spawner->CreatePlayers(false);
        // Sends the player records at once, before any time passes. The Frame after it runs a step
        // and sends a second message with whatever that step raised.
        Flush();
        Frame();
    }

    SnakeModel* SnakeOf(int id) const {
        // Needs Build to have set manager. The result is null when there is no view for the id, so
        // a test can also use it to check that a snake is gone.
        SnakeView* view = manager->GetSnake(id);
        return view != nullptr ? view->model() : nullptr;
    }

    SteadyControls straight;
    engine::SeededRandom random;
    // Declared after random, so it is built from a finished source and destroyed before it.
    engine::ScopedRandomSource scopedRandom;
    GhostPowerUpDescription ghost;
    PowerUpCritterDescription critter;
    IdPoolUInt16 entityIds;
    IdPoolUInt8 critterIds;

    std::unique_ptr<Game> game;
    OfflineGameClient* client = nullptr;
    engine::GameObject* panelObject = nullptr;
    ControlPanel* panel = nullptr;
    engine::GameObject* controllerObject = nullptr;
    GameController* controller = nullptr;
    SnakeManager* manager = nullptr;
    engine::GameObject* serverObject = nullptr;
    SnakeSpawner* spawner = nullptr;
    PelletGenerator* pellets = nullptr;
    PowerUpSpawner* powerUps = nullptr;
    RecordingGameControllerMenus menus;
    RecordingGameRewardsService rewards;

    // A deque keeps references to its elements valid on push_back, which Flush relies on when a
    // new message is opened during ReceiveMessage. Sent messages stay here until the destructor
    // disposes them.
    std::deque<IncomingGameStateMessage> messages;
    // Index in messages of the open message, or -1 when none is open.
    int pending = -1;
    // Number of the open or next message; after 65535 it wraps to 0.
    std::uint16_t sequence = 1;
    // The handlers capture this and write to the vectors below, which are destroyed before the
    // subscriptions. No event may come by then, so the destructor body destroys the server object
    // first.
    std::vector<engine::Subscription> subscriptions;
    std::vector<AddPlayerReliableMessage> addPlayers;
    std::vector<AddSnakeReliableMessage> addSnakes;
    std::vector<AddSegmentsReliableMessage> addSegments;
    std::vector<RemoveSnakeReliableMessage> removeSnakes;
    std::vector<AddRegularPelletReliableMessage> regulars;
    std::vector<AddSpeedPelletReliableMessage> speeds;
    std::vector<AddDeathPelletReliableMessage> deaths;
    std::vector<RemoveEntityReliableMessage> eaten;
    std::vector<AddCritterReliableMessage> addCritters;
    std::vector<RemoveCritterReliableMessage> removeCritters;
    std::vector<AddFireballReliableMessage> addFireBalls;
    std::vector<RemoveFireballReliableMessage> removeFireBalls;
};

}  // namespace brenmoor::testing
