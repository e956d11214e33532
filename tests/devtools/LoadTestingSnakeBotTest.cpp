// One load-testing bot against a loopback backend and our netcode.io server: it signs in, sets
// up its profile, equips, connects with the matchmaker's token and plays its own snake from the
// server's messages; its move packets stay small and rare; a token error retries after 5 s.
#include <gtest/gtest.h>

#include <algorithm>

#include "LoadTestingLoopback.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/PelletDescription.h"
#include "devtools/LoadTestingSnakeBot.h"
#include "engine/Time.h"
#include "simulation/grids/Grid2DLines.h"
#include "simulation/grids/Grid2DMaxRadiusReference.h"
#include "simulation/level/LevelModel.h"
#include "simulation/models/IPelletManager.h"
#include "simulation/models/PlayerModel.h"
#include "simulation/snake/ISnakeManager.h"
#include "simulation/snake/SnakeModel.h"
#include "simulation/bots/SnakeBotModel.h"

namespace brenmoor::testing {
namespace load_testing_snake_bot_test {

using load_testing_loopback::LoadTestingBackend;
using load_testing_loopback::LoadTestingGameServer;
using load_testing_loopback::LoadTestingLoopbackTest;

struct NoSnakes : ISnakeManager {
    SnakeModel* FindSnakeModel(std::int32_t) const override { return nullptr; }
};
struct NoPellets : IPelletManager {
    PelletModel* FindPelletModel(std::int32_t) const override { return nullptr; }
};

// The running match as a bot sees it: an empty 200 by 200 Endless arena.
struct Arena {
    Arena()
        : mode(DescriptionDatabase::instance().FindDescription<EndlessModeDescription>()),
          botDescription(DescriptionDatabase::instance().FindDescription<SnakeBotDescription>()) {
        context.level = &level;
        context.gridReference = &grid;
        context.obstaclesGrid = &obstacles;
        context.snakeManager = &snakes;
        context.pelletManager = &pellets;
        context.gameModeDescription = mode;
    }
    LevelModel level{Bounds(glm::vec3(0.0f), glm::vec3(200.0f, 0.0f, 200.0f))};
    Grid2DMaxRadiusReference grid{20, 16, glm::vec2(0.0f), glm::vec2(205.0f), 1.5f};
    Grid2DLines obstacles{8, 4, glm::vec2(0.0f), glm::vec2(205.0f)};
    NoSnakes snakes;
    NoPellets pellets;
    const EndlessModeDescription* mode;
    const SnakeBotDescription* botDescription;
    LoadTestingMatchContext context;
};

AddSegmentsReliableMessage Segments(std::uint8_t player, std::uint16_t headDistance, std::int16_t headX) {
    AddSegmentsReliableMessage message;
    message.playerId = player;
    message.headDistance = headDistance;
    message.length = 2000;
    for (std::int16_t i = 0; i < 8; ++i) message.positions.Add(Point(static_cast<std::int16_t>(headX - i * 100), 0));
    return message;
}

AddSnakeReliableMessage AddSnake(std::uint8_t player, std::uint32_t order, std::uint32_t pellets) {
    AddSnakeReliableMessage message;
    message.playerId = player;
    message.order = order;
    message.pelletCount = pellets;
    return message;
}

class LoadTestingSnakeBotTest : public LoadTestingLoopbackTest {
protected:
    void SetUp() override {
        LoadTestingLoopbackTest::SetUp();
        arena = std::make_unique<Arena>();
        server = std::make_unique<LoadTestingGameServer>();
        backend.Default("GetOrCreateUser", [] { return std::string(R"({"sessionToken":"tok","serverTime":1})"); });
        backend.Default("GetToken", [this] { return server->TokenAnswer(); });
    }
    void TearDown() override {
        bot.reset();
        server.reset();
        arena.reset();
        LoadTestingLoopbackTest::TearDown();
    }
    void MakeBot() {
        bot = std::make_unique<LoadTestingSnakeBot>(nullptr, nullptr, host, 0, nullptr, arena->botDescription, nullptr,
                                                    backend.Settings());
        bot->InitializeForGame(arena->context);
    }
    // The bot's frame as the manager runs it, with the server's first packet once it hears the bot.
    void BotFrame() {
        bot->UpdateClient();
        if (!server->connections.empty() && !bot->IsConnected()) server->Send(server->connections.front());
    }
    bool Connect() {
        return RunUntil([&] { return bot->IsConnected() && !server->connections.empty(); }, [&] { BotFrame(); });
    }

    LoadTestingBackend backend;
    std::unique_ptr<LoadTestingGameServer> server;  // after the netcode link's start
    std::unique_ptr<Arena> arena;
    std::unique_ptr<LoadTestingSnakeBot> bot;
};

TEST_F(LoadTestingSnakeBotTest, ABotSignsInSetsUpItsProfileEquipsAndConnectsWithItsToken) {
    MakeBot();
    ASSERT_TRUE(Connect()) << ::testing::PrintToString(backend.Functions());
    EXPECT_EQ(backend.Functions(),
              (std::vector<std::string>{"GetOrCreateUser", "ChangeName", "SaveSnakeSkin", "EquipAvatar",
                                        "EquipDeathEffect", "EquipDeathPellet", "EquipEgg", "EquipFlag",
                                        "EquipKillEmote", "EquipSkin", "EquipSpeedupEffect", "EquipGameItems",
                                        "GetToken"}));
    EXPECT_EQ(backend.Calls("ChangeName").front().Get("name").AsString(), "Bot_0");
    const auto equip = backend.Calls("EquipGameItems").front();
    ASSERT_NE(bot->selectedPowerUpDescription(), nullptr);
    EXPECT_EQ(equip.Get("powerupId").AsInt(), bot->selectedPowerUpDescription()->id);
    EXPECT_EQ(equip.Get("wagerId").AsInt(), -1);
    EXPECT_EQ(equip.Get("modeId").AsInt(), arena->mode->id);
    EXPECT_EQ(backend.Calls("GetToken").front().Get("gameMode").AsInt(), static_cast<int>(arena->mode->gameMode));
    EXPECT_EQ(backend.Calls("GetToken").front().sessionHeader, "tok");
    EXPECT_EQ(server->connections.size(), 1u);
}

TEST_F(LoadTestingSnakeBotTest, AMissingSessionSignsInAgainWithTheIdsInsteadOfTheDeadToken) {
    CredentialPrefs::Set("LoadTesting_SessionToken_0", "dead");
    backend.Answer("GetOrCreateUser", R"({"error":"SessionMissing"})");
    MakeBot();
    ASSERT_TRUE(RunUntil([&] { return backend.Calls("GetOrCreateUser").size() == 2; }, [&] { BotFrame(); }));
    const auto calls = backend.Calls("GetOrCreateUser");
    EXPECT_EQ(calls[0].sessionHeader, "dead");
    EXPECT_FALSE(calls[0].Has("installationId"));
    EXPECT_EQ(calls[1].sessionHeader, "");
    EXPECT_EQ(calls[1].Get("installationId").AsString(), bot->userService().installationId());
    ASSERT_TRUE(RunUntil([&] { return CredentialPrefs::Get("LoadTesting_SessionToken_0") == "tok"; },
                         [&] { BotFrame(); }));
}

TEST_F(LoadTestingSnakeBotTest, SegmentsBeforeTheSnakeWaitAndASecondAddSnakeChangesNothing) {
    MakeBot();
    ASSERT_TRUE(Connect());
    const std::int32_t connection = server->connections.front();
    const auto id = static_cast<std::uint8_t>(bot->client()->connectionId());
    StartCountdownReliableMessage countdown;
    countdown.countdownDuration = 3000;
    ASSERT_TRUE(RunUntil([&] { return bot->player() != nullptr; }, [&] {
        BotFrame();
        server->Send(connection, countdown);
    }));
    EXPECT_FALSE(bot->player()->isBot);

    // Another player's segments and snake are not the bot's.
    server->Send(connection, Segments(static_cast<std::uint8_t>(id + 1), 100, 0), AddSnake(id + 1, 1, 10));
    server->Send(connection, Segments(id, 100, 1000));
    server->Send(connection, Segments(id, 200, 2000));
    ASSERT_TRUE(RunUntil([&] { return bot->heldAddSegmentsCount() == 2; }, [&] { BotFrame(); }));
    EXPECT_EQ(bot->snake(), nullptr);
    server->Send(connection, AddSnake(id, 1, 30));
    ASSERT_TRUE(RunUntil([&] { return bot->snake() != nullptr; }, [&] { BotFrame(); }));
    SnakeModel* snake = bot->snake();
    EXPECT_EQ(bot->heldAddSegmentsCount(), 0u);
    EXPECT_TRUE(snake->isUpdated);
    EXPECT_TRUE(snake->isAlive);
    // Both held bodies went into the snake's buffer once it existed.
    EXPECT_GE(snake->snakePositionBuffer.positionCount(), 8);
    EXPECT_EQ(snake->movementControls, static_cast<IMovementControls*>(bot->snakeBot()));
    ASSERT_NE(snake->powerUpModel, nullptr) << "the equipped power-up";
    const float pellets = snake->pelletCount();

    server->Send(connection, AddSnake(id, 2, 99));
    for (int i = 0; i < 20; ++i) {
        BotFrame();
        Frame();
    }
    EXPECT_EQ(bot->snake(), snake);
    EXPECT_FLOAT_EQ(snake->pelletCount(), pellets) << "a live snake is not made again";
}

TEST_F(LoadTestingSnakeBotTest, ARemovedSnakeDiesEquipsAgainAndTheNextAddSnakeRevivesTheSameModel) {
    MakeBot();
    ASSERT_TRUE(Connect());
    const std::int32_t connection = server->connections.front();
    const auto id = static_cast<std::uint8_t>(bot->client()->connectionId());
    StartCountdownReliableMessage countdown;
    ASSERT_TRUE(RunUntil([&] { return bot->snake() != nullptr; }, [&] {
        BotFrame();
        server->Send(connection, countdown, AddSnake(id, 1, 30), Segments(id, 100, 0));
    }));
    SnakeModel* snake = bot->snake();
    RemoveSnakeReliableMessage removal;
    removal.playerId = id;
    removal.order = 2;
    server->Send(connection, removal);
    ASSERT_TRUE(RunUntil([&] { return !snake->isAlive && backend.Calls("EquipGameItems").size() == 2; },
                         [&] { BotFrame(); }));
    EXPECT_TRUE(bot->playerMoves().empty());
    server->Send(connection, AddSnake(id, 3, 40));
    ASSERT_TRUE(RunUntil([&] { return snake->isAlive; }, [&] { BotFrame(); }));
    EXPECT_EQ(bot->snake(), snake) << "the same model, made alive again";
    EXPECT_FLOAT_EQ(snake->pelletCount(), 40.0f);
}

TEST_F(LoadTestingSnakeBotTest, MovePacketsCarryAtMostThreeMovesAtMostSixtyTimesASecond) {
    MakeBot();
    ASSERT_TRUE(Connect());
    const std::int32_t connection = server->connections.front();
    const auto id = static_cast<std::uint8_t>(bot->client()->connectionId());
    StartCountdownReliableMessage countdown;
    ASSERT_TRUE(RunUntil([&] { return bot->snake() != nullptr; }, [&] {
        BotFrame();
        server->Send(connection, countdown, AddSnake(id, 1, 30), Segments(id, 100, 0));
    }));
    // One second at 120 frames a second, the manager's frame: decide, step, send.
    const std::size_t before = server->packets[connection].size();
    const float start = engine::Time::time();
    while (engine::Time::time() - start < 1.0f) {
        bot->UpdateClient();
        bot->UpdateBot(glm::vec2(0.0f), 0.0f);
        bot->UpdateBotMainThread();
        bot->Update(engine::Time::time(), 1.0f / 120.0f);
        bot->ProcessGridModifications();
        bot->TrySendUpdatePlayerMessage(engine::Time::time());
        EXPECT_LE(bot->playerMoves().size(), 3u);
        Frame(1.0f / 120.0f);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    for (int i = 0; i < 5; ++i) Frame(0.0f);
    const std::vector<int> counts = server->MoveCounts(connection);
    const std::size_t sent = server->packets[connection].size() - before;
    EXPECT_GE(sent, 30u);
    EXPECT_LE(sent, 62u) << "at most 60 a second";
    EXPECT_EQ(*std::max_element(counts.begin(), counts.end()), 3) << "the last three moves, newest first";
}

TEST_F(LoadTestingSnakeBotTest, ATokenErrorFailsTheAttemptWithStatusMinus99AndTriesAgainAfterFiveSeconds) {
    backend.Answer("GetToken", R"({"error":"NoGameServer"})");
    MakeBot();
    std::vector<int> failures;
    float failedAt = 0.0f;
    auto failed = bot->ConnectionFailedEvent.Subscribe([&](NetcodeLink::NetcodeClientStatus status, const std::string&) {
        failures.push_back(static_cast<int>(status));
        failedAt = engine::Time::time();
    });
    ASSERT_TRUE(RunUntil([&] { return !failures.empty(); }, [&] { BotFrame(); }));
    EXPECT_EQ(failures, (std::vector<int>{-99}));
    EXPECT_EQ(backend.Calls("GetToken").size(), 1u);
    // Timed when the bot starts the second attempt: the loopback server hears it some real time later,
    // while game time runs on in quarter seconds.
    ASSERT_TRUE(RunUntil([&] { return bot->isConnecting(); }, [&] { BotFrame(); }, 0.25f));
    EXPECT_GE(engine::Time::time() - failedAt, 5.0f);
    EXPECT_LT(engine::Time::time() - failedAt, 6.0f);
    ASSERT_TRUE(RunUntil([&] { return backend.Calls("GetToken").size() == 2; }, [&] { BotFrame(); }));
    EXPECT_TRUE(Connect()) << "the second token connects";
}

}  // namespace load_testing_snake_bot_test
}  // namespace brenmoor::testing
