/*
 * Sets up an offline match around a real Game, GameController and SnakeManager, with recording
 * menus and rewards in place of the real ones. The constructor fills in the snake, mode and level,
 * and Build hands their addresses to the game, so a test can adjust them in between. After Build,
 * a test makes messages with the helpers, sends them in through Deliver, and reads the results
 * from the manager or from `sent`. Calls that use the client, the controller or the local player
 * need Build first.
 */
#pragma once
// An offline match on a flat level with its controller and snake manager, driven through
// the loopback client with scripted state messages; every packet the client sends is kept.
#include <memory>
#include <string>
#include <vector>

#include "backend/requests/ConnectionRequests.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/LevelDescription.h"
#include "data/descriptions/SnakeDescription.h"
#include "engine/GameObject.h"
#include "match/Game.h"
#include "match/PlayerManager.h"
#include "match/controller/GameController.h"
#include "match/controller/SnakeManager.h"
#include "meta/standins/IGameRewardsService.h"
#include "net/protocol/GameReliableMessages.h"
#include "net/realtime/OfflineGameClient.h"
#include "presentation/snake/SnakeView.h"
#include "simulation/controls/IActionControls.h"
#include "simulation/controls/IMovementControls.h"
#include "simulation/models/PlayerModel.h"
#include "tests/match/MatchFixture.h"
#include "ui/standins/MatchHud.h"

namespace brenmoor::testing {

// What one outgoing packet held, copied out as plain values so that it can be read after the
// client is done with the message. `ready` and `respawn` count messages, and `activations` keeps
// the server time of each power-up activation.
struct SentPacket {
    float time = 0.0f;
    std::vector<PlayerMove> moves;
    int ready = 0;
    int respawn = 0;
    std::vector<std::uint32_t> activations;
};

// Fixed input for both control interfaces: full magnitude along +x with no speeding up. A power-up
// request stays set until someone writes false to it.
struct SteadyControls final : IMovementControls, IActionControls {
    glm::vec3 heading{1.0f, 0.0f, 0.0f};
    bool powerUp = false;
    glm::vec3 direction() const override { return heading; }
    float normalizedMagnitude() const override { return 1.0f; }
    bool isPowerUpUsed() const override { return powerUp; }
    void isPowerUpUsed(bool value) override { powerUp = value; }
    bool isSpeedingUp() const override { return false; }
    void UsePowerUp() override { powerUp = true; }
};

class ControllerTest : public MatchEngineTest {
protected:
    ControllerTest() {
        snake.speed = 5.0f;
        snake.startLength = 3.0f;
        mode.snake = &snake;
        mode.countdownDuration = 0.0f;
        level.bounds = Bounds(glm::vec3(0.0f), glm::vec3(100.0f, 0.0f, 100.0f));
        level.sceneName = "TestLevel";
    }
    // The controller goes first because it was given a pointer to the game, then the panel, then
    // the game itself. The null checks cover a test that never called Build. The messages use the
    // persistent allocator and are freed by hand.
    ~ControllerTest() override {
        if (controllerObject != nullptr) engine::DestroyImmediate(controllerObject);
        if (panelObject != nullptr) engine::DestroyImmediate(panelObject);
        game.reset();
        for (auto& m : messages) m.Dispose();
    }

    void Build(bool canQuit = true) {
        game = std::make_unique<Game>(std::make_unique<OfflineGameClient>(nullptr, 0), nullptr, false,
                                      std::make_shared<MatchmakerConnectionRequest>(0), &mode, nullptr, &level,
                                      GameServices{}, canQuit);
        // The game owns the client; this pointer is borrowed and holds while `game` lives.
        client = dynamic_cast<OfflineGameClient*>(game->client());
        // Subscribed before the controller is set up, so that packets sent during its start are
        // recorded too.
        sentSubscription = client->MessageSentEvent.Subscribe([this](std::int32_t, OutgoingGameStateMessage& m) {
            SentPacket p;
            p.time = m.time;
            p.moves = m.playerMoves;
            p.ready = m.reliableMessages().readyPlayerReliableMessages.Length();
            p.respawn = m.reliableMessages().respawnPlayerReliableMessages.Length();
            for (int i = 0; i < m.reliableMessages().activatePowerupReliableMessages.Length(); ++i)
                p.activations.push_back(m.reliableMessages().activatePowerupReliableMessages[i].serverTime);
            sent.push_back(p);
        });
        panelObject = engine::GameObject::Create("ControlPanel");
        panel = panelObject->AddComponent<ControlPanel>();
        controllerObject = engine::GameObject::Create("GameController");
        controller = controllerObject->AddComponent<GameController>();
        GameControllerContext context;
        context.controlPanel = panel;
        context.menus = &menus;
        context.rewardsService = &rewards;
        // The flag is read at the time of each call, so a test can hold the content back and
        // release it later.
        context.isContentReady = [this] { return contentReady; };
        controller->Initialize(game.get(), nullptr, context);
        // Fetched after Initialize, when the controller has been given its game.
        manager = controller->snakeManager();
        // What the match does when it hands over: it stops ticking the client itself.
        readySubscription = controller->ReadyEvent.Subscribe([this](GameController*) { game->OnControllerReady(); });
    }
    // The player state that keeps a snake in the area of interest.
    static void AddState(IncomingGameStateMessage& m, std::uint8_t id, std::uint32_t pellets = 10) {
        // The player id sits one bit up in the packed byte, with the lowest bit left 0: id 3 is
        // written as 6.
        m.playerStateCollection.playerStates.Add(PlayerState(static_cast<std::uint8_t>(id << 1), Point{}, pellets));
    }

    // The reference points into a vector that the next call may move, so finish and deliver one
    // message before making another.
    IncomingGameStateMessage& Message(std::uint16_t sequence, float time) {
        messages.push_back(IncomingGameStateMessage::Create(engine::Allocator::Persistent));
        messages.back().rawSequence = sequence;
        messages.back().time = time;
        return messages.back();
    }
    void Deliver(IncomingGameStateMessage& m) { client->ReceiveMessage(m); }

    // Players are bots unless a test says otherwise; SpawnLocalSnake passes false for the local
    // one.
    static AddPlayerReliableMessage AddPlayer(std::uint16_t seq, std::uint8_t id, const std::string& user,
                                              bool bot = true) {
        AddPlayerReliableMessage m;
        m.rawSequence = seq;
        m.playerId = id;
        m._isBot = bot ? 1 : 0;
        m.userId = engine::FixedString64Bytes(user);
        return m;
    }
    static AddSnakeReliableMessage AddSnake(std::uint16_t seq, std::uint8_t id, const std::string& user,
                                            std::uint32_t order, std::uint32_t pellets = 10) {
        AddSnakeReliableMessage m;
        m.rawSequence = seq;
        m.playerId = id;
        m.userId = engine::FixedString64Bytes(user);
        m.order = order;
        m.pelletCount = pellets;
        return m;
    }
    static RemoveSnakeReliableMessage RemoveSnake(std::uint16_t seq, std::uint8_t id, std::uint8_t killer,
                                                  std::uint32_t order, SnakeDeathType reason,
                                                  std::uint32_t pellets = 7) {
        RemoveSnakeReliableMessage m;
        m.rawSequence = seq;
        m.playerId = id;
        m.killerId = killer;
        m.order = order;
        m.reason = reason;
        m.pelletCount = pellets;
        return m;
    }
    static AddSegmentsReliableMessage Segments(std::uint16_t seq, std::uint8_t id, std::uint16_t headDistance = 0) {
        AddSegmentsReliableMessage m;
        m.rawSequence = seq;
        m.playerId = id;
        m.headDistance = headDistance;
        std::vector<Point> points;
        // Six points from x = 0 down to -1500, 300 apart. The body trails along -x, behind a snake
        // that SteadyControls steers along +x.
        for (int i = 0; i < 6; ++i) points.push_back(Point{static_cast<std::int16_t>(-300 * i), 0});
        m.SetPositions(points);
        m.length = 1000;
        return m;
    }
    // Read from the player manager, so that the add message matches the local player that exists
    // already instead of bringing in another.
    std::string LocalUserId() const { return game->playerManager()->localPlayer()->nativeUserId.ToString(); }

    // The local player (id 0) with a snake and its body, steered by `controls`.
    void SpawnLocalSnake(std::uint16_t seq = 1) {
        // Sequence 1 arrives at 0.05 s. Player, snake, body and state travel in one message, so
        // the snake is complete after a single delivery.
        auto& m = Message(seq, 0.05f * seq);
        m.reliableMessages.AddMessage(AddPlayer(seq, 0, LocalUserId(), false));
        m.reliableMessages.AddMessage(AddSnake(seq, 0, LocalUserId(), 1));
        m.reliableMessages.AddMessage(Segments(seq, 0));
        AddState(m, 0);
        Deliver(m);
        // A failed ASSERT leaves this helper and not the test that called it, but it does keep the
        // lines below from using a null snake.
        ASSERT_NE(manager->localPlayerSnake(), nullptr);
        // Possible once the snake exists. The controls are a member of the fixture, so they
        // outlive the model that points to them.
        manager->localPlayerSnake()->model()->SetMovementControls(&controls);
        manager->localPlayerSnake()->model()->SetActionControls(&controls);
    }

    SnakeDescription snake;
    EndlessModeDescription mode;
    LevelDescription level;
    std::unique_ptr<Game> game;
    OfflineGameClient* client = nullptr;
    engine::Subscription sentSubscription;
    engine::Subscription readySubscription;
    std::vector<SentPacket> sent;
    engine::GameObject* panelObject = nullptr;
    ControlPanel* panel = nullptr;
    engine::GameObject* controllerObject = nullptr;
    GameController* controller = nullptr;
    SnakeManager* manager = nullptr;
    RecordingGameControllerMenus menus;
    RecordingGameRewardsService rewards;
    SteadyControls controls;
    bool contentReady = true;
    // Kept until the fixture is destroyed, which is where their memory is released.
    std::vector<IncomingGameStateMessage> messages;
};

}  // namespace brenmoor::testing
