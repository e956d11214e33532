/*
 * Steps the offline server frame by frame and checks the state messages it delivers and the
 * reliable messages inside them. What the server's handlers queue leaves with a following state
 * message and carries that message's sequence. Some tests call those handlers by hand, while
 * others start a full match and read its controller, which exists only after StartMatch. The
 * set-up order is BuildMatch, CreateServer, then frames. Two plain tests cover the number
 * conversions and the message queue without a server.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "offline/server/DeathMatchOfflineController.h"
#include "offline/server/FakeServerMessageQueue.h"
#include "offline/server/OfflineNumbers.h"
#include "presentation/snake/SnakeView.h"
#include "simulation/level/LevelModel.h"
#include "simulation/models/PelletModel.h"
#include "simulation/snake/SnakeModel.h"
#include "tests/offline/server/OfflineServerTestFixture.h"

namespace brenmoor::testing {
namespace {

TEST_F(OfflineServerTest, LobbySendsJoinThenCountdownInTheNextStateMessages) {
    BuildMatch(endless, false);
    // Set before CreateServer, so the server has this duration from its first frame on.
    endless.countdownDuration = 10.0f;
    CreateServer(endless);
    Frames(3);
    ASSERT_GE(delivered.size(), 3u);
    // A state message every frame, the first one empty.
    EXPECT_TRUE(delivered[0].joins.empty());
    for (std::size_t i = 0; i < delivered.size(); ++i) EXPECT_EQ(delivered[i].rawSequence, i);
    // Join queued one frame after creation rides in the next state message, with its sequence.
    const auto withJoin = std::find_if(delivered.begin(), delivered.end(), [](auto& d) { return !d.joins.empty(); });
    ASSERT_NE(withJoin, delivered.end());
    EXPECT_EQ(withJoin->joins[0].rawSequence, withJoin->rawSequence);
    EXPECT_EQ(withJoin->joins[0].moveBufferDelay, 0);
    EXPECT_EQ(withJoin->joins[0].matchId.ToString(), server->matchId());
    // With a start position of 0, rfind can match only at the very beginning of the string.
    EXPECT_EQ(server->matchId().rfind("Offline_", 0), 0u);
    EXPECT_EQ(server->matchId().size(), 8u + 36u);
    // Without matchmaking the countdown follows a frame later: 10 s as 10000 ms, level 300 as 44.
    const auto withCountdown =
        std::find_if(delivered.begin(), delivered.end(), [](auto& d) { return !d.countdowns.empty(); });
    ASSERT_NE(withCountdown, delivered.end());
    EXPECT_EQ(withCountdown->countdowns[0].countdownDuration, 10000);
    // The level id is carried in one byte: 300 - 256 = 44.
    EXPECT_EQ(withCountdown->countdowns[0].levelDescriptionId, 44);
    EXPECT_EQ(withCountdown->countdowns[0].rawSequence, withCountdown->rawSequence);
    // Both iterators point into the same list, so their distance is a number of state messages.
    EXPECT_EQ(withCountdown - withJoin, 1) << "the countdown leaves one state message after the join";
    EXPECT_TRUE(withJoin->countdowns.empty());
}

TEST_F(OfflineServerTest, SimulatedMatchmakingDelaysTheCountdownAndLongCountdownsSaturate) {
    BuildMatch(endless, false);
    endless.matchmakingDuration = 30.0f;
    endless.countdownDuration = 70.0f;  // beyond the 16-bit millisecond field
    CreateServer(endless, true);
    Frames(2);
    // The join has happened within these two frames, and the end of matchmaking lies 30 s after
    // it, so subtracting gives the join time.
    const float joinTime = server->matchmakingEndTime() - 30.0f;
    // 1805 frames of 1/60 s are about 30.08 s, just enough to pass the end of matchmaking.
    Frames(60 * 30 + 5, 1.0f / 60.0f);
    const auto withCountdown =
        std::find_if(delivered.begin(), delivered.end(), [](auto& d) { return !d.countdowns.empty(); });
    ASSERT_NE(withCountdown, delivered.end());
    EXPECT_NEAR(withCountdown->time - joinTime, 30.0f, 0.05f);
    // 70 s are 70000 ms and are clamped to the field's largest value; a plain cast would wrap to
    // 4464.
    EXPECT_EQ(withCountdown->countdowns[0].countdownDuration, 65535);
}

TEST(OfflineFakeServerNumbers, RawSequenceWrapsAfter65534AndConversionsRoundHalfToEven) {
    struct Case {
        std::int32_t sequence;
        std::uint16_t raw;
    };
    // The modulus is 65535, not 65536, so the raw value 65535 does not occur: 65534 is followed by
    // 0, and 131070, twice the modulus, is 0 again.
    for (const Case& c : {Case{0, 0}, Case{65534, 65534}, Case{65535, 0}, Case{65536, 1}, Case{131070, 0}})
        EXPECT_EQ(static_cast<std::uint16_t>(c.sequence % OfflineFakeServer::RAW_SEQUENCE_MODULO), c.raw) << c.sequence;
    EXPECT_EQ(OfflineNumbers::Milliseconds(0.0025), 2u);  // 2.5 ms: halves to even
    // 3.5 goes to 4 under either rule for halves; it is the 2.5 above, going to 2, that tells
    // rounding to even from rounding up.
    EXPECT_EQ(OfflineNumbers::Milliseconds(0.0035), 4u);
    // Values outside the target range are clamped to its nearest end, 65535 here and 0 for the
    // negative number below.
    EXPECT_EQ(OfflineNumbers::ToUInt16(70000.0), 65535);
    EXPECT_EQ(OfflineNumbers::ToUInt32(-3.0), 0u);
}

TEST_F(OfflineServerTest, SequenceOf65534IsFollowedByZeroInTheStateMessages) {
    BuildMatch(endless, false);
    CreateServer(endless);
    // Set before the first frame, so the first state message carries exactly this number and the
    // wrap comes two frames later.
    server->SetSequence(65533);
    Frames(3);
    ASSERT_GE(delivered.size(), 3u);
    EXPECT_EQ(delivered[0].rawSequence, 65533);
    EXPECT_EQ(delivered[1].rawSequence, 65534);
    EXPECT_EQ(delivered[2].rawSequence, 0);
}

TEST(FakeServerMessageQueueTest, TypesKeepFirstQueuedOrderAndListsAreReused) {
    FakeServerMessageQueue queue;
    AddSnakeReliableMessage snake;
    snake.playerId = 3;
    AddSegmentsReliableMessage segments;
    segments.playerId = 3;
    RegisterScoresReliableMessage scores;
    scores.pelletCountCumulative = 7;
    queue.Add(snake);
    queue.Add(segments);
    queue.Add(scores);
    // The second snake message joins the type queued first, which makes four messages of three
    // types.
    queue.Add(snake);
    EXPECT_EQ(queue.TypeCount(), 3u);
    EXPECT_EQ(queue.WaitingCount(), 4u);
    auto collection = IncomingGameReliableMessageCollection::Create(engine::Allocator::Persistent);
    queue.FlushInto(collection);
    EXPECT_EQ(collection.addSnakeReliableMessages.Length(), 2);
    EXPECT_EQ(collection.addSegmentsReliableMessages.Length(), 1);
    EXPECT_EQ(collection.registerScoresReliableMessages[0].pelletCountCumulative, 7u);
    EXPECT_EQ(queue.WaitingCount(), 0u);
    // A flush empties the lists but keeps the types, so their order and their lists serve the next
    // flush.
    EXPECT_EQ(queue.TypeCount(), 3u);
    // Persistent memory is not released by itself; the test created the collection and has to
    // dispose of it.
    collection.Dispose();
}

TEST_F(OfflineServerTest, SnakeMessagesShareTheirSequenceAndEndsCarryRegisterScoresZero) {
    BuildMatch(deathMatch, false);
    CreateServer(deathMatch);
    Frames(3);
    // Drops the lobby's messages, so that the single frame below yields exactly one state message
    // to look at.
    delivered.clear();
    AddSnakeReliableMessage snake;
    snake.playerId = 2;
    AddSegmentsReliableMessage segments;
    segments.playerId = 2;
    server->OnSnakeCreated(snake, segments);
    server->OnEndDeathMatch(EndDeathmatchGameReliableMessage{});
    // The match counts as ended as soon as the handler returns, before the end message is
    // delivered.
    EXPECT_TRUE(server->matchEnded());
    Frames(1);
    ASSERT_EQ(delivered.size(), 1u);
    const DeliveredState& d = delivered[0];
    ASSERT_EQ(d.addSnakes.size(), 1u);
    ASSERT_EQ(d.addSegments.size(), 1u);
    EXPECT_EQ(d.addSnakes[0].rawSequence, d.rawSequence);
    EXPECT_EQ(d.addSegments[0].rawSequence, d.rawSequence);
    ASSERT_EQ(d.endDeathMatches.size(), 1u);
    ASSERT_EQ(d.registerScores.size(), 1u);
    // A death match sends the score message with 0, unlike an endless match, which puts the local
    // life's pellets there.
    EXPECT_EQ(d.registerScores[0].pelletCountCumulative, 0u);
}

TEST_F(OfflineServerTest, EndlessReportsTheLocalLifesPelletsWhenItEnds) {
    BuildMatch(endless, false);
    CreateServer(endless);
    Frames(2);
    AddSnakeReliableMessage snake;
    // Id 0 is the local player, so this begins the life whose pellets are added up.
    snake.playerId = 0;
    server->OnSnakeCreated(snake, AddSegmentsReliableMessage{});
    RemoveEntityReliableMessage eaten;
    eaten.playerId = 0;
    PelletDescription pellet;
    pellet.pelletCountGain = 3;
    PelletModel model(pellet, glm::vec3(0.0f), "", nullptr, false);
    server->OnPelletEaten(eaten, &model);
    server->OnPelletEaten(eaten, &model);
    eaten.playerId = 5;  // another snake's meal counts nothing
    server->OnPelletEaten(eaten, &model);
    // Two meals of 3 pellets by player 0 give 6; the meal of player 5 would have made it 9.
    EXPECT_EQ(server->localSnakePelletCountCumulative(), 6);
    RemoveSnakeReliableMessage dead;
    dead.playerId = 0;
    // The local snake's death ends an endless match and queues the score next to the removal, so
    // both arrive in one state message.
    server->OnSnakeDestroyed(dead);
    EXPECT_TRUE(server->matchEnded());
    delivered.clear();
    Frames(1);
    ASSERT_EQ(delivered.size(), 1u);
    ASSERT_EQ(delivered[0].removeSnakes.size(), 1u);
    ASSERT_EQ(delivered[0].registerScores.size(), 1u);
    EXPECT_EQ(delivered[0].registerScores[0].pelletCountCumulative, 6u);
}

TEST_F(OfflineServerTest, RankCountsOnlySnakesWithStrictlyMorePellets) {
    BuildMatch(endless, true);
    CreateServer(endless);
    EXPECT_EQ(server->GetLocalPlayerRank(), 0);  // no controller yet
    StartMatch();
    Frames(4);
    SnakeManager* snakes = controller->snakeManager();
    ASSERT_NE(snakes->localPlayerSnake(), nullptr);
    ASSERT_GE(snakes->GetSnakes().size(), 4u);
    // With 120 for the local snake only the 150 is strictly ahead, which gives rank 2; the other
    // 120 is a tie and does not push it to 3.
    const float others[] = {150.0f, 120.0f, 80.0f};
    int i = 0;
    for (SnakeView* view : snakes->GetSnakes()) {
        if (view == snakes->localPlayerSnake()) {
            view->model()->SetPelletCount(120.0f);
        } else if (i < 3) {
            // The index moves on only for other snakes, so the local one uses up none of the three
            // values wherever it stands in the list.
            view->model()->SetPelletCount(others[i++]);
        } else {
            // Further bots get 0, so their number does not change the rank.
            view->model()->SetPelletCount(0.0f);
        }
    }
    EXPECT_EQ(server->GetLocalPlayerRank(), 2);
}

TEST_F(OfflineServerTest, DeathMatchPlaysToItsEndAndTheRankMatchesTheScores) {
    deathMatch.gameDuration = 6.0f;
    BuildMatch(deathMatch, true);
    CreateServer(deathMatch);
    StartMatch();
    // The limit of 600 frames makes a match that does not end fail at the assertion below instead
    // of looping forever.
    for (int frame = 0; frame < 60 * 10 && !server->matchEnded(); ++frame) Frames(1);
    ASSERT_TRUE(server->matchEnded());
    EXPECT_GE(engine::Time::time() - server->matchmakingEndTime(), 6.0f);
    // The end is seen only at a frame, so it may come a little after 6 s.
    EXPECT_LT(engine::Time::time() - server->matchmakingEndTime(), 6.1f);
    // 4 players: the local one and bots 1 to 3, every one with a snake.
    SnakeManager* snakes = controller->snakeManager();
    EXPECT_EQ(snakes->GetSnakes().size(), 4u);
    SnakeView* local = snakes->localPlayerSnake();
    ASSERT_NE(local, nullptr);
    int ahead = 0;
    // Counts the snakes ahead independently of the server; ties are left out, as in its rank.
    for (SnakeView* view : snakes->GetSnakes())
        if (view != local && view->model()->pelletCount() > local->model()->pelletCount()) ++ahead;
    EXPECT_EQ(server->GetLocalPlayerRank(), ahead + 1);
    Frames(1);
    // The end message may ride in the last state message or in the one before it, so either will
    // do.
    EXPECT_FALSE(delivered.back().endDeathMatches.empty() && delivered[delivered.size() - 2].endDeathMatches.empty());
}

TEST_F(OfflineServerTest, ADeadSnakesKillCoinsLieOnARingAroundItsHead) {
    BuildMatch(deathMatch, true);
    CreateServer(deathMatch);
    StartMatch();
    Frames(4);
    DeathMatchOfflineController* rules = server->deathMatchRules();
    ASSERT_NE(rules, nullptr);
    // The bot whose head is farthest inside the flat 100 x 100 level: no ring reaches a wall.
    SnakeView* dead = nullptr;
    // Starting at 0 rules out a head on or beyond a wall, whose free distance is not positive.
    float room = 0.0f;
    for (SnakeView* view : controller->snakeManager()->GetSnakes()) {
        const glm::vec3 head = view->model()->headPosition();
        // The walls lie 50 from the centre, and the larger coordinate decides: a head at x 30, z
        // -44 has 6 left.
        const float free = 50.0f - std::max(std::abs(head.x), std::abs(head.z));
        if (view != controller->snakeManager()->localPlayerSnake() && free > room) {
            room = free;
            dead = view;
        }
    }
    ASSERT_NE(dead, nullptr);
    // The widest ring below has a radius of 4, so at least 2 remain between a coin and the wall.
    ASSERT_GT(room, 6.0f);
    std::vector<AddKillCoinReliableMessage> coins;
    auto subscription =
        rules->KillCoinCreatedEvent.Subscribe([&](const AddKillCoinReliableMessage& m) { coins.push_back(m); });
    struct Case {
        int count;
        float radius;
        std::vector<float> angles;
    };
    const Case cases[] = {{10, 4.0f, {0, 36, 72, 108, 144, 180, 216, 252, 288, 324}}, {3, 2.0f, {0, 120, 240}}};
    const LevelModel levelModel(level);
    const int id = dead->model()->id();
    // Read once for both cases: no frame runs in the loop, so the head does not move.
    const glm::vec3 head = dead->model()->headPosition();
    for (const Case& c : cases) {
        coins.clear();
        // Changed on the running match, since the rules take count and radius from the description
        // at each death.
        deathMatch.snakeDeadKillCoinCount = c.count;
        deathMatch.snakeDeadKillCoinsRadius = c.radius;
        // An obstacle death: the snake is its own killer.
        rules->OnSnakeKilled(id, id, 10, SnakeDeathType::ObstacleCollision);
        ASSERT_EQ(coins.size(), c.angles.size()) << c.count;
        for (std::size_t i = 0; i < coins.size(); ++i) {
            // The message holds a position in the level's own form; it is turned into a world
            // position first and then taken relative to the head.
            const glm::vec3 p = levelModel.GetGlobalPosition(coins[i].position) - head;
            const float radians = c.angles[i] * 0.017453292f;
            // Coins are spaced by 360 degrees over the count, starting along x. The second of 3 at
            // radius 2 lies at 120 degrees, so x is -1 and z about 1.73.
            EXPECT_NEAR(p.x, c.radius * std::cos(radians), 0.02f) << c.count << " " << i;
            EXPECT_NEAR(p.z, c.radius * std::sin(radians), 0.02f) << c.count << " " << i;
            EXPECT_EQ(coins[i].killerId, id);
        }
    }
}

}  // namespace
}  // namespace brenmoor::testing
