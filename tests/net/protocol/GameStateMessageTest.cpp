/*
 * Parses hand-built state messages through the deserialising job and checks header, state block
 * and reliable groups. Header and Concat assemble a payload, and the fixture's Parse borrows a job
 * from the pool, runs it to completion and hands back its result. That result shares its lists
 * with the job, so it has to be examined before the next Parse or ReturnJob. The tests cover
 * clamped times, packed fields, groups without a list, truncated input and a written message read
 * back; the time correction is checked on messages built directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/jobs/JobScheduler.h"
#include "net/protocol/DeserialiseIncomingGameStateMessageJob.h"
#include "net/protocol/DeserializeIncomingGameStateMessageJobPool.h"
#include "net/protocol/GameOutgoingReliableMessages.h"
#include "net/protocol/IncomingGameStateMessage.h"
#include "net/protocol/WireTestSupport.h"

namespace brenmoor {
namespace {

using test::B;
using test::Bytes;

// The server header: sequence 0x0201, ack 3, ack bits 0x0F, sleep 2, send time, delay.
Bytes Header(uint32_t sendTime, uint8_t delay) {
    Bytes bytes = B({0x01, 0x02, 0x03, 0x00, 0x0F, 0, 0, 0, 2});
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(sendTime >> (8 * i)));
    bytes.push_back(delay);
    return bytes;
}

Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// An empty state block: angle, turn rate, move delta 5, rank 0, no players, scores, critters.
const Bytes EmptyState = B({0, 0, 0, 0, 5, 0, 0, 0, 0});

class GameStateMessageTest : public ::testing::Test {
protected:
    ~GameStateMessageTest() override {
        ReturnJob();
        pool.Dispose();
    }

    // hasJob keeps a second call, such as the destructor's after a test has returned the job
    // itself, from handing the same job back twice.
    void ReturnJob() {
        if (hasJob) pool.ReturnObject(job);
        hasJob = false;
    }

    IncomingGameStateMessage Parse(const Bytes& payload) {
        ReturnJob();
        // The array below is built on this vector's storage, so the payload is kept in a member
        // that outlives the call and is replaced only after the previous job has gone back.
        bytes = payload;
        job = pool.BorrowObject();
        hasJob = true;
        buffer = engine::NativeArray<uint8_t>::ConvertExistingData(bytes.data(), static_cast<int>(bytes.size()));
        job.buffer = buffer;
        job.length = static_cast<int>(bytes.size());
        job.receivedTick = 77;
        job.rtt = 0.25;
        engine::JobScheduler::Schedule(job).Complete();
        return job.Result();
    }

    DeserializeIncomingGameStateMessageJobPool pool;
    DeserialiseIncomingGameStateMessageJob job;
    engine::NativeArray<uint8_t> buffer;
    Bytes bytes;
    bool hasJob = false;
};

TEST_F(GameStateMessageTest, HeaderAndServerTime) {
    IncomingGameStateMessage m = Parse(Concat(Header(1000, 16), EmptyState));
    EXPECT_EQ(m.rawSequence, 0x0201);
    EXPECT_EQ(m.ack, 3);
    EXPECT_EQ(m.ackBits, 0x0Fu);
    EXPECT_EQ(m.sleep, 2);
    EXPECT_EQ(m.sendTime, 1000u);
    // Server time is the send time less the delay byte: 1000 - 16.
    EXPECT_EQ(m.serverTime, 984u);
    EXPECT_EQ(m.time, 0.0f);
    EXPECT_EQ(m.lastTickPlayerMoveDeltaTime, 5u);
    EXPECT_EQ(m.receivedTick, 77);
    EXPECT_EQ(m.rtt.Value(), 0.25);
    // Two bytes each for angle and turn rate, then one each for move delta, rank and the three
    // counts. There is no group count, so a payload built on it ends before the groups.
    EXPECT_EQ(EmptyState.size(), 9u);

    // 50 - 80 would wrap to a huge unsigned value, so the difference stops at 0.
    IncomingGameStateMessage late = Parse(Concat(Header(50, 80), EmptyState));
    EXPECT_EQ(late.serverTime, 0u);
}

TEST_F(GameStateMessageTest, PlayersScoresAndCritters) {
    Bytes state = B({0xFF,
                     0x7F,
                     0x01,
                     0x80,
                     0x81,
                     0x01,
                     3,
                     /* players */ 2,
                     0x0B,
                     10,
                     0,
                     0xF6,
                     0xFF,
                     0x80,
                     0x01,
                     0xFF,
                     0,
                     0,
                     0,
                     0,
                     0,
                     /* scores */ 1,
                     9,
                     0x7F,
                     /* critters */ 1,
                     4,
                     1,
                     0,
                     2,
                     0,
                     /* groups */ 0});
    IncomingGameStateMessage m = Parse(Concat(Header(0, 0), state));
    EXPECT_EQ(m.playerAngle, 0x7FFF);
    // The bytes 0x01, 0x80 make 0x8001, which as a signed 16-bit number is -32767.
    EXPECT_EQ(m.playerRotationVelocity, static_cast<int16_t>(0x8001));
    EXPECT_EQ(m.lastTickPlayerMoveDeltaTime, 129u);
    const PlayerStateCollection& players = m.playerStateCollection;
    EXPECT_EQ(players.playerRank, 3);
    ASSERT_EQ(players.playerStates.Length(), 2);
    // 0x0B is 5 * 2 + 1, so the low bit carries the flag and the rest the id; 0x80, 0x01 is the
    // variable-length 128. The second entry's 0xFF gives the greatest id that fits, 127.
    EXPECT_EQ(players.playerStates[0], PlayerState(5, true, Point(10, -10), 128));
    EXPECT_EQ(players.playerStates[1], PlayerState(127, true, Point(0, 0), 0));
    ASSERT_EQ(players.playerScoreStates.Length(), 1);
    EXPECT_EQ(players.playerScoreStates[0], PlayerScoreState(9, 127));
    ASSERT_EQ(m.critterStates.Length(), 1);
    EXPECT_EQ(m.critterStates[0], CritterState(4, Point(1, 2)));
}

TEST_F(GameStateMessageTest, GroupsAppendInOrderAndUnknownCodesReadOnlyTheirHeader) {
    // The middle group announces 3 messages of code 7 but carries no bodies. Only its code and
    // count may be consumed, or the second pellet group would be read from the wrong place.
    Bytes state = B({0,
                     0,
                     0,
                     0,
                     0,
                     0,
                     0,
                     0,
                     0,
                     /* groups */ 3,
                     18,
                     1,
                     1,
                     0,
                     0x10,
                     0,
                     1,
                     0,
                     2,
                     0,
                     7,
                     3,  // client code: the next byte is the next group's code
                     18,
                     1,
                     2,
                     0,
                     0x20,
                     0,
                     3,
                     0,
                     4,
                     0});
    IncomingGameStateMessage m = Parse(Concat(Header(0, 0), state));
    auto& pellets = m.GetMessages<AddRegularPelletReliableMessage>();
    ASSERT_EQ(pellets.Length(), 2);
    EXPECT_EQ(pellets[0].id, 0x10);
    EXPECT_EQ(pellets[1].id, 0x20);
    EXPECT_EQ(pellets[1].position, Point(3, 4));
    // The message keeps no list for this type, so asking for it throws rather than returning an
    // empty list.
    EXPECT_THROW(m.GetMessages<ReadyPlayerReliableMessage>(), std::invalid_argument);
}

TEST_F(GameStateMessageTest, TruncatedAndOversizedCountsStayInsideTheLists) {
    // 255 players announced with nothing behind: 63 zero-filled entries kept, no overrun.
    IncomingGameStateMessage m = Parse(Concat(Header(0, 0), B({0, 0, 0, 0, 0, 0, 255})));
    EXPECT_EQ(m.playerStateCollection.playerStates.Length(), 63);
    EXPECT_EQ(m.playerStateCollection.playerStates[62], PlayerState(0, false, Point(), 0));
    EXPECT_EQ(m.critterStates.Length(), 0);

    IncomingGameStateMessage empty = Parse(Bytes{});
    EXPECT_EQ(empty.rawSequence, 0);
    EXPECT_EQ(empty.playerStateCollection.playerStates.Length(), 0);
}

TEST_F(GameStateMessageTest, CorrectTimeRebasesOnTheOrigin) {
    IncomingGameStateMessage m;
    m.serverTime = 1500;
    m.sendTime = 1516;
    m.CorrectTime(1000);
    // 1500 - 1000 leaves 500, which becomes 0.5 because time is scaled down by a thousand.
    // sendTime is rebased in place, but serverTime keeps its value.
    EXPECT_FLOAT_EQ(m.time, 0.5f);
    EXPECT_EQ(m.sendTime, 516u);
    EXPECT_EQ(m.serverTime, 1500u);

    EXPECT_THROW(m.GetMessages<EndGameReliableMessage>(), std::invalid_argument);  // lists never made

    IncomingGameStateMessage older;
    older.serverTime = 900;
    older.sendTime = 916;
    // Both times lie before the origin, so the results stop at 0 instead of wrapping around.
    older.CorrectTime(1000);
    EXPECT_EQ(older.time, 0.0f);
    EXPECT_EQ(older.sendTime, 0u);
}

TEST_F(GameStateMessageTest, ReturningTheJobEmptiesTheListsOfItsResult) {
    Bytes state = B({0, 0, 0, 0, 0, 0, 0, 0, /* critters */ 1, 4, 1, 0, 2, 0, /* groups */ 1, 10, 1, 8, 0});
    IncomingGameStateMessage m = Parse(Concat(Header(0, 0), state));
    EXPECT_EQ(m.critterStates.Length(), 1);
    EXPECT_EQ(m.GetMessages<EndGameReliableMessage>().Length(), 1);
    // m is a separate object, yet its lists become empty, because they are the job's lists and
    // returning the job clears them. Anything needed later has to be copied out first.
    ReturnJob();
    EXPECT_EQ(m.critterStates.Length(), 0);
    EXPECT_EQ(m.GetMessages<EndGameReliableMessage>().Length(), 0);
}

TEST_F(GameStateMessageTest, AWrittenMessageReadsBackEqual) {
    auto source = IncomingGameStateMessage::Create(engine::Allocator::Persistent);
    source.rawSequence = 9;
    source.sendTime = 5000;
    source.playerAngle = 1234;
    source.playerRotationVelocity = -5;
    source.lastTickPlayerMoveDeltaTime = 300;
    source.playerStateCollection.playerRank = 2;
    // 100000 needs three variable-length bytes, since two hold at most 16383.
    source.playerStateCollection.playerStates.Add(PlayerState(3, false, Point(-7, 8), 100000));
    source.playerStateCollection.playerScoreStates.Add(PlayerScoreState(4, 5));
    source.critterStates.Add(CritterState(1, Point(2, 3)));
    AddSnakeReliableMessage snake;
    snake.userId = "user";
    snake.order = 4;
    source.reliableMessages.AddMessage(snake);
    // The 20 is the delay byte, so the reader must arrive at 5000 - 20 = 4980 as the server time.
    Bytes payload = test::Written([&](engine::ByteStreamWriter& w) { source.Write(w, 20); });

    IncomingGameStateMessage m = Parse(payload);
    EXPECT_EQ(m.serverTime, 4980u);
    EXPECT_EQ(m.playerAngle, 1234);
    EXPECT_EQ(m.playerRotationVelocity, -5);
    EXPECT_EQ(m.lastTickPlayerMoveDeltaTime, 300u);
    EXPECT_EQ(m.playerStateCollection.playerStates, source.playerStateCollection.playerStates);
    EXPECT_EQ(m.playerStateCollection.playerScoreStates, source.playerStateCollection.playerScoreStates);
    EXPECT_EQ(m.critterStates[0], source.critterStates[0]);
    EXPECT_EQ(m.GetMessages<AddSnakeReliableMessage>()[0], snake);
    source.Clear();
    EXPECT_EQ(source.critterStates.Length(), 0);
    // The test created this message itself, outside the pool, so the fixture's cleanup doesn't
    // cover it.
    source.Dispose();
}

}  // namespace
}  // namespace brenmoor
