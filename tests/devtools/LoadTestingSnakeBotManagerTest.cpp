// The bot manager: the per-frame brain budget, the round robin over the bots (also when the bot
// it points at leaves), and a hatched bot that leaves and comes back as the same user. The bots
// sign in against a loopback backend and play over loopback game clients.
#include <gtest/gtest.h>

#include "LoadTestingLoopback.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/PelletDescription.h"
#include "devtools/LoadTestingSnakeBotManager.h"
#include "net/realtime/OfflineGameClient.h"
#include "simulation/grids/Grid2DLines.h"
#include "simulation/grids/Grid2DMaxRadiusReference.h"
#include "simulation/level/LevelModel.h"
#include "simulation/models/PlayerModel.h"

namespace brenmoor::testing {
namespace load_testing_snake_bot_manager_test {

using load_testing_loopback::LoadTestingBackend;
using load_testing_loopback::LoadTestingLoopbackTest;

// The budget is the share of bots due in one frame, rounded up and capped at the number of bots.
// In the fourth row the frame counts as 1/30 s, twice the interval, which asks for 98 brains and
// gets 49. An interval of zero gives every bot a turn, and no bots give zero.
TEST(LoadTestingSnakeBotManagerBudget, NoBrainRunsTwiceInAFrameWhateverTheDecisionInterval) {
    struct Row {
        float deltaTime;
        float decisionUpdateTime;
        int bots;
        int brains;
    };
    const Row rows[] = {
        {1.0f / 60.0f, 0.5f, 49, 2},           // ⌈49 / 30⌉
        {1.0f / 10.0f, 0.5f, 49, 4},           // the frame counts as 1/30 s: ⌈49 / 15⌉
        {1.0f / 60.0f, 1.0f / 60.0f, 49, 49},  // one frame would ask for every brain once
        {1.0f / 10.0f, 1.0f / 60.0f, 49, 49},  // twice as many asked for: each runs once
        {1.0f / 60.0f, 0.0f, 49, 49},
        {1.0f / 10.0f, 0.0f, 49, 49},
        {1.0f / 60.0f, 0.5f, 0, 0},
        {1.0f / 60.0f, 0.0f, 0, 0},
    };
    // The call takes the bot count before the interval, the other way round from the fields of
    // Row. Both convert silently between int and float, so swapped arguments would still compile.
    for (const Row& row : rows)
        EXPECT_EQ(LoadTestingSnakeBotManager::GetBrainBudget(row.deltaTime, row.bots, row.decisionUpdateTime),
                  row.brains)
            << row.deltaTime << " " << row.decisionUpdateTime << " " << row.bots;
}

class LoadTestingSnakeBotManagerTest : public LoadTestingLoopbackTest {
protected:
    // The base class comes first: it loads the description database that the mode is looked up in
    // and sets the HTTP client the bots sign in with.
    void SetUp() override {
        LoadTestingLoopbackTest::SetUp();
        // Each sign-in gets a new user id, "user-1", then "user-2", so a bot that signed in again
        // would come back as somebody else. This runs on the server's thread, under the backend's
        // lock.
        backend.Default("GetOrCreateUser", [this] {
            ++userCount;
            return R"({"sessionToken":"tok","serverTime":1,"userNode":{"userId":"user-)" + std::to_string(userCount) +
                   R"("}})";
        });
        backend.Default("GetToken", [] { return std::string(R"({"token":"loopback","clusterName":"loopback"})"); });
        mode = DescriptionDatabase::instance().FindDescription<EndlessModeDescription>();
        // The context and the manager get pointers to members of the fixture, not copies. A test
        // may therefore still change brains after SetUp.
        context.level = &level;
        context.gridReference = &grid;
        context.obstaclesGrid = &obstacles;
        context.gameModeDescription = mode;
        manager = engine::GameObject::Create("LoadTest")->AddComponent<LoadTestingSnakeBotManager>();
        manager->backend = backend.Settings();
        manager->snakeBotDescription(&brains);
        // Loopback clients: connection id = bot index + 1.
        manager->clientFactory = [](int index) -> std::unique_ptr<IGameClient> {
            return std::make_unique<OfflineGameClient>(nullptr, index + 1);
        };
    }
    void TearDown() override {
        // Must come before the base class's TearDown, while the HTTP client and the database are
        // still set. The fixture's own members, which the manager points at, are also destroyed
        // before the engine in the base class.
        engine::DestroyImmediate(&manager->gameObject());
        LoadTestingLoopbackTest::TearDown();
    }
    // Works only for a bot that already has a client from the factory above; Serve makes sure of
    // that by checking IsConnected first.
    static OfflineGameClient& ClientOf(LoadTestingBot& bot) {
        return *dynamic_cast<OfflineGameClient*>(bot.snakeBot()->client());
    }
    // A loopback server's frame to a bot: the countdown, and its snake once it has a player.
    static void Serve(LoadTestingBot& bot) {
        LoadTestingSnakeBot& snakeBot = *bot.snakeBot();
        if (!snakeBot.IsConnected()) return;
        IncomingGameStateMessage message = IncomingGameStateMessage::Create(engine::Allocator::Persistent);
        message.reliableMessages.AddMessage(StartCountdownReliableMessage{});
        // The snake carries the player's user id, so it has to wait for the player. Its player id
        // is the connection id: bot 0 plays as player 1.
        if (snakeBot.player() != nullptr) {
            AddSnakeReliableMessage snake;
            snake.playerId = static_cast<std::uint8_t>(snakeBot.client()->connectionId());
            snake.userId = engine::FixedString64Bytes(snakeBot.player()->userId);
            snake.pelletCount = 30;
            message.reliableMessages.AddMessage(snake);
        }
        ClientOf(bot).ReceiveMessage(message);
        // The message is allocated as Persistent, so it has to be released by hand once the client
        // has received it.
        message.Dispose();
    }
    // The bots whose brains were scheduled by the latest Tick, in order of their turns.
    std::vector<int> FrameBotIndexes() const {
        std::vector<int> indexes;
        for (LoadTestingBot* bot : manager->frameBots()) indexes.push_back(bot->snakeBot()->botIndex());
        return indexes;
    }

    LoadTestingBackend backend;
    int userCount = 0;
    SnakeBotDescription brains;
    const EndlessModeDescription* mode = nullptr;
    LevelModel level{Bounds(glm::vec3(0.0f), glm::vec3(200.0f, 0.0f, 200.0f))};
    Grid2DMaxRadiusReference grid{20, 16, glm::vec2(0.0f), glm::vec2(205.0f), 1.5f};
    Grid2DLines obstacles{8, 4, glm::vec2(0.0f), glm::vec2(205.0f)};
    LoadTestingMatchContext context;
    LoadTestingSnakeBotManager* manager = nullptr;
};

TEST_F(LoadTestingSnakeBotManagerTest, TheRoundRobinWrapsAroundAlsoWhenTheBotItPointsAtLeaves) {
    brains.decisionUpdateTime = 0.1f;  // five bots, a 1/30 s frame: ⌈5 / 3⌉ = 2 brains
    manager->InitializeForGame(context);
    manager->SetEnabled(false);  // the test runs its frames
    manager->Tick(1.0f / 30.0f);
    EXPECT_TRUE(manager->frameBots().empty()) << "no bots, nothing scheduled";
    EXPECT_EQ(manager->botUpdateIndex(), 0);

    for (int index = 0; index < 5; ++index) manager->CreateBot(index, nullptr);
    // Two turns a frame over five bots: the index goes 0, 2, 4, 1, 3, and the third frame wraps in
    // the middle, from bot 4 to bot 0. No engine frame runs here, so the bots take their turns
    // without having joined a match.
    const std::vector<std::vector<int>> expected = {{0, 1}, {2, 3}, {4, 0}, {1, 2}};
    for (const std::vector<int>& frame : expected) {
        manager->Tick(1.0f / 30.0f);
        EXPECT_EQ(FrameBotIndexes(), frame);
    }
    manager->Tick(1.0f);  // a stall counts as 1/30 s
    EXPECT_EQ(FrameBotIndexes(), (std::vector<int>{3, 4}));
    EXPECT_EQ(manager->botUpdateIndex(), 0);

    manager->Tick(1.0f / 30.0f);  // {0, 1}
    manager->Tick(1.0f / 30.0f);  // {2, 3}: the index points at the last bot
    ASSERT_EQ(manager->botUpdateIndex(), 4);
    // The bot leaves the list at once, without a frame in between. Index 4 would then lie past the
    // end of the four that remain, so it returns to 0. The budget stays at 2, as ⌈4 / 3⌉ is 2 as
    // well.
    manager->FindBot(4)->Destroy();
    EXPECT_EQ(manager->bots().size(), 4u);
    EXPECT_EQ(manager->botUpdateIndex(), 0) << "wrapped";
    manager->Tick(1.0f / 30.0f);
    EXPECT_EQ(FrameBotIndexes(), (std::vector<int>{0, 1}));
}

TEST_F(LoadTestingSnakeBotManagerTest, AHatchedBotLeavesAndComesBackAsTheSameUserWithoutSigningInAgain) {
    brains.decisionUpdateTime = 0.2f;
    // Without a user to start from, a bot signs in and gets one from the backend. These bots exist
    // before InitializeForGame; in the test above they come after it.
    manager->CreateBot(0, nullptr);
    manager->CreateBot(1, nullptr);
    manager->InitializeForGame(context);
    EXPECT_FALSE(manager->MakeBotLeaveAndRejoin()) << "no bot has hatched yet";
    // Every frame serves each connected bot again, so countdown and snake messages repeat until
    // both snakes have hatched. On a timeout the list of backend calls shows how far the bots got.
    ASSERT_TRUE(RunUntil(
        [&] {
            for (const auto& bot : manager->bots())
                if (!bot->snakeBot()->IsSnakeHatched(engine::Time::time())) return false;
            return true;
        },
        [&] {
            for (const auto& bot : manager->bots()) Serve(*bot);
        }))
        << ::testing::PrintToString(backend.Functions());
    ASSERT_EQ(backend.Calls("GetOrCreateUser").size(), 2u);
    const std::size_t names = backend.Calls("ChangeName").size();

    // Holding the shared pointers keeps the nodes alive while a bot is away. An equal pointer
    // later on then means the very same node, not a new one at a reused address.
    std::map<int, std::shared_ptr<const LocalUserNode>> users;
    for (const auto& bot : manager->bots()) users[bot->snakeBot()->botIndex()] = bot->snakeBot()->userNode();
    ASSERT_TRUE(manager->MakeBotLeaveAndRejoin());
    ASSERT_EQ(manager->bots().size(), 1u);
    // The bots are 0 and 1, so the index of the one that stayed tells which one left.
    const int left = manager->bots().front()->snakeBot()->botIndex() == 0 ? 1 : 0;

    const float leftAt = engine::Time::time();
    // Steps of 0.25 s let the seconds of absence pass in a few dozen frames, well within the
    // real-time limit of RunUntil. The absence is measured in whole frames, so it can come out
    // slightly longer than the wait itself.
    ASSERT_TRUE(RunUntil([&] { return manager->bots().size() == 2; }, nullptr, 0.25f));
    const float away = engine::Time::time() - leftAt;
    EXPECT_GE(away, 3.0f);
    EXPECT_LE(away, 10.5f);
    LoadTestingBot* back = manager->FindBot(left);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->snakeBot()->userNode(), users[left]) << "the same user";
    // Needs no Serve, since connecting does not depend on game messages. The name change is
    // counted right afterwards, so it must have reached the backend by the time the bot is
    // connected.
    ASSERT_TRUE(RunUntil([&] { return back->snakeBot()->IsConnected(); }));
    EXPECT_EQ(backend.Calls("GetOrCreateUser").size(), 2u) << "no second sign-in";
    EXPECT_EQ(backend.Calls("ChangeName").size(), names + 1) << "the profile is set up again";
}

}  // namespace load_testing_snake_bot_manager_test
}  // namespace brenmoor::testing
