/*
 * Builds an offline match in steps and keeps a copy of what each state message delivered, so that
 * tests can check the traffic after the frames have run. `BuildMatch` comes first because it
 * creates the client that `CreateServer` needs, and `StartMatch` needs both the server and a
 * controller. After that `Frames` moves the engine on, and messages reaching the client pass
 * through `Record` into `delivered`. The destructor takes the parts down before the game that owns
 * the client.
 */
#pragma once
// An offline match on a flat level whose state messages come from the device's server. The
// match's own countdown handling is held back (the start time is set), so the level scene is
// not loaded and the controller the test builds stays.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "backend/requests/ConnectionRequests.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/LevelDescription.h"
#include "data/descriptions/PelletDescription.h"
#include "data/descriptions/PowerUpDescriptions.h"
#include "data/descriptions/SnakeDescription.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "match/Game.h"
#include "match/controller/GameController.h"
#include "match/controller/SnakeManager.h"
#include "meta/standins/IGameRewardsService.h"
#include "net/protocol/IncomingGameStateMessage.h"
#include "net/realtime/OfflineGameClient.h"
#include "offline/server/OfflineFakeServer.h"
#include "tests/match/MatchFixture.h"
#include "tests/offline/OfflineArena.h"
#include "ui/standins/MatchHud.h"

namespace brenmoor::testing {

// What one delivered state message carried.
struct DeliveredState {
    // Holds copies, so an entry stays readable after the message it came from is gone. A list is
    // empty when the message had no record of that kind.
    std::uint16_t rawSequence = 0;
    float time = 0.0f;
    std::uint8_t rank = 0;
    std::vector<JoinGameReliableMessage> joins;
    std::vector<StartCountdownReliableMessage> countdowns;
    std::vector<AddSnakeReliableMessage> addSnakes;
    std::vector<AddSegmentsReliableMessage> addSegments;
    std::vector<EndDeathmatchGameReliableMessage> endDeathMatches;
    std::vector<EndRoyaleGameReliableMessage> endRoyales;
    std::vector<RegisterScoresReliableMessage> registerScores;
    std::vector<RemoveSnakeReliableMessage> removeSnakes;
};

class OfflineServerTest : public MatchEngineTest, public OfflineArena {
protected:
    OfflineServerTest() : OfflineArena(0.0f), random(99u), scopedRandom(random) {
        // Larger than a byte on purpose of the checks: a countdown record carries only the low
        // byte, and 300 & 0xFF is 44.
        level.id = 300;
        level.initialPelletCount = 20;
    }
    ~OfflineServerTest() override {
        // Server, controller and panel go first because they were given the client, the game or
        // the panel. The explicit reset matters as well: left to member destruction, the game
        // would outlive `delivered`, which its client's listener writes to.
        if (server != nullptr) engine::DestroyImmediate(&server->gameObject());
        if (controllerObject != nullptr) engine::DestroyImmediate(controllerObject);
        if (panelObject != nullptr) engine::DestroyImmediate(panelObject);
        game.reset();
    }

    // The match and its client; with a controller, the level's controller too.
    void BuildMatch(GameModeDescription& mode, bool withController) {
        // The game takes ownership of the new client; `client` below is only a plain pointer to it
        // and is valid as long as `game` is.
        game = std::make_unique<Game>(std::make_unique<OfflineGameClient>(nullptr, 0), nullptr, false,
                                      std::make_shared<MatchmakerConnectionRequest>(0), &mode, nullptr, &level,
                                      GameServices{}, true);
        game->matchStartData.serverStartTime = 0.0f;
        client = dynamic_cast<OfflineGameClient*>(game->client());
        // Registered before any server exists, so the very first message is recorded.
        client->AddMessageListener([this](IncomingGameStateMessage& m) { Record(m); });
        // Without a controller the panel and controller pointers stay null, and `StartMatch` must
        // not be called.
        if (!withController) return;
        panelObject = engine::GameObject::Create("ControlPanel");
        panel = panelObject->AddComponent<ControlPanel>();
        controllerObject = engine::GameObject::Create("GameController");
        controller = controllerObject->AddComponent<GameController>();
        GameControllerContext context;
        context.controlPanel = panel;
        context.menus = &menus;
        context.rewardsService = &rewards;
        controller->Initialize(game.get(), nullptr, context);
    }
    void CreateServer(GameModeDescription& mode, bool simulateMatchmaking = false) {
        server = OfflineFakeServer::Create(client, nullptr, &mode, &level, simulateMatchmaking);
    }
    // Hands the controller to the server and starts the match.
    void StartMatch() {
        // The server gets the controller before the game starts, so it already has it when the
        // first match frame runs.
        server->SetGameController(controller);
        controller->StartGame();
    }

    // Adds one entry per message in delivery order, even if the message carried no records. Tests
    // can therefore use an index in `delivered` as the message's position.
    void Record(IncomingGameStateMessage& m) {
        DeliveredState state;
        state.rawSequence = m.rawSequence;
        state.time = m.time;
        state.rank = m.playerStateCollection.playerRank;
        auto& r = m.reliableMessages;
        for (const auto& x : r.joinGameReliableMessages) state.joins.push_back(x);
        for (const auto& x : r.startCountdownReliableMessages) state.countdowns.push_back(x);
        for (const auto& x : r.addSnakeReliableMessages) state.addSnakes.push_back(x);
        for (const auto& x : r.addSegmentsReliableMessages) state.addSegments.push_back(x);
        for (const auto& x : r.endDeathmatchGameReliableMessages) state.endDeathMatches.push_back(x);
        for (const auto& x : r.endRoyaleGameReliableMessages) state.endRoyales.push_back(x);
        for (const auto& x : r.registerScoresReliableMessages) state.registerScores.push_back(x);
        for (const auto& x : r.removeSnakeReliableMessages) state.removeSnakes.push_back(x);
        delivered.push_back(std::move(state));
    }
    // The default step is a sixtieth of a second, so `Frames(20)` covers a third of a second.
    void Frames(int count, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) engine.Step(dt);
    }

    engine::SeededRandom random;
    engine::ScopedRandomSource scopedRandom;
    std::unique_ptr<Game> game;
    // This and the pointers below do not own their objects in the C++ sense; the destructor
    // destroys the engine objects by hand, and null means that the part was not built.
    OfflineGameClient* client = nullptr;
    OfflineFakeServer* server = nullptr;
    engine::GameObject* panelObject = nullptr;
    ControlPanel* panel = nullptr;
    engine::GameObject* controllerObject = nullptr;
    GameController* controller = nullptr;
    RecordingGameControllerMenus menus;
    RecordingGameRewardsService rewards;
    // Not cleared between steps of a test, so a check for the latest state has to look from the
    // end.
    std::vector<DeliveredState> delivered;
};

}  // namespace brenmoor::testing
