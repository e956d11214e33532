/*
 * Pins the exact bytes of the game's reliable messages and of the collections that carry them in
 * groups. AllRecords pairs filled-in records with hand-written bodies; one loop compares what each
 * record writes, then reads the literal bytes back and rewrites them, so an encoding error shared
 * by writer and reader still shows. Further tests decode hand-made bodies to check rebuilt points,
 * clamped counts and flag bits. The last two cover the collections: the outgoing one writes its
 * groups in a fixed order, and the incoming one is filled, written and read back through group
 * headers of code and count.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/io/ByteStreamReader.h"
#include "net/protocol/GameOutgoingReliableMessages.h"
#include "net/protocol/GameReliableMessages.h"
#include "net/protocol/IncomingGameReliableMessageCollection.h"
#include "net/protocol/OutgoingGameReliableMessageCollection.h"
#include "net/protocol/WireTestSupport.h"

namespace brenmoor {
namespace {

using test::B;
using test::Bytes;

// A record, its body on the wire, and a check of the record read back from those bytes.
struct RecordCase {
    const char* name;
    Bytes written;
    Bytes expected;
    // Hides the record type behind a plain byte result, so one loop can run cases of different
    // types: it reads a T and returns what that T writes again.
    std::function<Bytes(engine::ByteStreamReader&)> readAndRewrite;
};

template <typename T>
RecordCase Case(const char* name, const T& record, Bytes expected) {
    return {name, test::WrittenRecord(record), std::move(expected),
            [](engine::ByteStreamReader& reader) { return test::WrittenRecord(T::Read(reader)); }};
}

// A record type gets the write-and-read check only by being listed here. Bodies open with the
// two-byte sequence, low byte first. The group's code and count are added by the collections, so
// they don't appear in these bytes.
std::vector<RecordCase> AllRecords() {
    std::vector<RecordCase> cases;
    {
        AddSegmentsReliableMessage m;
        m.rawSequence = 0x0102;
        m.playerId = 7;
        // Only the first point travels in full; later ones are signed byte steps from the point
        // before. (103, -21) minus (100, -20) gives 3, -1, written 3, 0xFF, and (-25, 106) minus
        // (103, -21) gives -128, 127, the two ends of the signed byte range. The count 2 in the
        // body is of steps, so it is one less than the number of points.
        const Point points[] = {{100, -20}, {103, -21}, {-25, 106}};
        m.SetPositions(points);
        m.length = 0x1234;
        m.headDistance = 0x0506;
        cases.push_back(
            Case("AddSegments", m,
                 B({0x02, 0x01, 7, 100, 0, 0xEC, 0xFF, 2, 0, 3, 0xFF, 0x80, 0x7F, 0x34, 0x12, 0x06, 0x05})));
    }
    {
        AddSnakeReliableMessage m;
        m.rawSequence = 1;
        m.playerId = 3;
        // Variable-length number, seven bits a byte with the low group first: 300 is 2 * 128 + 44,
        // so 44 with the continue bit set gives 0xAC, then 2.
        m.pelletCount = 300;
        m.killStreak = 2;
        m.hatchTime = 0x01020304;
        // Strings are written as a two-byte length followed by the characters, with no terminator:
        // 2, 0, 'u', '1'.
        m.userId = "u1";
        m.order = 9;
        cases.push_back(Case("AddSnake", m, B({1, 0, 3, 0xAC, 0x02, 2, 4, 3, 2, 1, 2, 0, 'u', '1', 9, 0, 0, 0})));
    }
    {
        RemoveEntityReliableMessage m;
        m.rawSequence = 2;
        m.entityId = 0x0A0B;
        m.playerId = 4;
        cases.push_back(Case("RemoveEntity", m, B({2, 0, 0x0B, 0x0A, 4})));
    }
    {
        RemovePlayerReliableMessage m;
        m.rawSequence = 3;
        m.userId = "ab";
        cases.push_back(Case("RemovePlayer", m, B({3, 0, 2, 0, 'a', 'b'})));
    }
    {
        RemoveSnakeReliableMessage m;
        m.rawSequence = 4;
        m.playerId = 5;
        m.playerPosition = {-1, 2};
        m.killerId = 6;
        m.pelletCount = 127;
        m.reason = SnakeDeathType::Fireball;
        m.order = 0x11223344;
        cases.push_back(Case("RemoveSnake", m, B({4, 0, 5, 0xFF, 0xFF, 2, 0, 6, 0x7F, 5, 0x44, 0x33, 0x22, 0x11})));
    }
    {
        UsePowerupReliableMessage m;
        m.rawSequence = 5;
        m.playerId = 1;
        m.powerupId = 2;
        // A fixed two-byte field, unlike AddSnake's pellet count: the same 300 comes out as 0x2C,
        // 0x01.
        m.elapsedTime = 300;
        cases.push_back(Case("UsePowerup", m, B({5, 0, 1, 2, 0x2C, 0x01})));
    }
    {
        RemoveFireballReliableMessage m;
        m.rawSequence = 6;
        m.entityId = 9;
        m.impactType = FireBallImpactType::Head;
        m.impactedPlayerId = 8;
        cases.push_back(Case("RemoveFireball", m, B({6, 0, 9, 0, 3, 8})));
    }
    {
        StartCountdownReliableMessage m;
        m.rawSequence = 7;
        m.countdownDuration = 3000;
        m.levelDescriptionId = 12;
        cases.push_back(Case("StartCountdown", m, B({7, 0, 0xB8, 0x0B, 12})));
    }
    {
        EndGameReliableMessage m;
        m.rawSequence = 8;
        cases.push_back(Case("EndGame", m, B({8, 0})));
    }
    {
        RoyaleFutureSafeAreaReliableMessage m;
        m.rawSequence = 9;
        m.center = {10, -10};
        m.radius = 5000;
        cases.push_back(Case("RoyaleFutureSafeArea", m, B({9, 0, 10, 0, 0xF6, 0xFF, 0x88, 0x13, 0, 0})));
    }
    {
        RemoveKillCoinReliableMessage m;
        m.rawSequence = 10;
        m.entityId = 0x0102;
        m.playerId = 3;
        cases.push_back(Case("RemoveKillCoin", m, B({10, 0, 2, 1, 3})));
    }
    {
        AddDeathPelletReliableMessage m;
        m.rawSequence = 11;
        m.id = 0x0304;
        m.position = {1, 2};
        m.playerId = 5;
        m.killerId = 6;
        cases.push_back(Case("AddDeathPellet", m, B({11, 0, 4, 3, 1, 0, 2, 0, 5, 6})));
    }
    {
        AddFireballReliableMessage m;
        m.rawSequence = 12;
        m.id = 1;
        m.playerId = 2;
        m.position = {3, 4};
        m.angle = 0x8000;
        m.elapsedTime = 0;
        cases.push_back(Case("AddFireball", m, B({12, 0, 1, 0, 2, 3, 0, 4, 0, 0, 0x80, 0, 0})));
    }
    {
        // The second argument is the raw byte with the bot flag in bit 0, not a plain player id;
        // PlayerIdBytesAndFlags decodes the same 0x1F.
        AddPlayerReliableMessage m(13, 0x1F, engine::FixedString64Bytes("bot"));
        cases.push_back(Case("AddPlayer", m, B({13, 0, 0x1F, 3, 0, 'b', 'o', 't'})));
    }
    {
        RemoveCritterReliableMessage m;
        m.rawSequence = 5;
        m.collectedPowerup(true);
        m.critterId = 7;
        m.descriptionId = 3;
        m.playerId = 9;
        cases.push_back(Case("RemoveCritter", m, B({5, 0, 1, 7, 3, 9})));
    }
    cases.push_back(Case("AddRegularPellet", AddRegularPelletReliableMessage(14, 0x0201, -2, 3),
                         B({14, 0, 1, 2, 0xFE, 0xFF, 3, 0})));
    {
        JoinGameReliableMessage m;
        m.rawSequence = 15;
        m.matchId = "m";
        m.matchmakingEndTime = 1;
        m.moveBufferDelay = 50;
        cases.push_back(Case("JoinGame", m, B({15, 0, 1, 0, 'm', 1, 0, 0, 0, 50})));
    }
    {
        EndDeathmatchGameReliableMessage m;
        m.rawSequence = 16;
        m.scores.Add(1);
        // A one-byte count precedes the scores and each score takes four bytes; this value has
        // only its top byte set, so its 1 must come last.
        m.scores.Add(0x01000000);
        cases.push_back(Case("EndDeathmatch", m, B({16, 0, 2, 1, 0, 0, 0, 0, 0, 0, 1})));
    }
    {
        EndRoyaleGameReliableMessage m;
        m.rawSequence = 17;
        m.winnerId = 4;
        cases.push_back(Case("EndRoyaleGame", m, B({17, 0, 4})));
    }
    {
        AddSpeedPelletReliableMessage m;
        m.rawSequence = 18;
        m.id = 5;
        m.position = {6, 7};
        cases.push_back(Case("AddSpeedPellet", m, B({18, 0, 5, 0, 6, 0, 7, 0})));
    }
    {
        AddKillCoinReliableMessage m;
        m.rawSequence = 19;
        m.id = 2;
        m.killerId = 3;
        m.position = {4, 5};
        cases.push_back(Case("AddKillCoin", m, B({19, 0, 2, 0, 3, 4, 0, 5, 0})));
    }
    {
        AddCritterReliableMessage m;
        m.rawSequence = 20;
        m.id = 1;
        m.descriptionId = 2;
        m.position = {3, 4};
        cases.push_back(Case("AddCritter", m, B({20, 0, 1, 2, 3, 0, 4, 0})));
    }
    {
        RegisterScoresReliableMessage m;
        m.rawSequence = 21;
        // 16384 is 128 * 128, the smallest value that needs three variable-length bytes: two empty
        // groups with the continue bit, then 1.
        m.pelletCountCumulative = 16384;
        cases.push_back(Case("RegisterScores", m, B({21, 0, 0x80, 0x80, 0x01})));
    }
    {
        ReadyPlayerReliableMessage m;
        m.rawSequence = 22;
        cases.push_back(Case("ReadyPlayer", m, B({22, 0})));
    }
    {
        RespawnPlayerReliableMessage m;
        m.rawSequence = 23;
        cases.push_back(Case("RespawnPlayer", m, B({23, 0})));
    }
    {
        FollowSnakeReliableMessage m;
        m.rawSequence = 24;
        m.playerId = 6;
        cases.push_back(Case("FollowSnake", m, B({24, 0, 6})));
    }
    {
        ActivatePowerupReliableMessage m;
        m.rawSequence = 25;
        m.serverTime = 0x0A0B0C0D;
        cases.push_back(Case("ActivatePowerup", m, B({25, 0, 0x0D, 0x0C, 0x0B, 0x0A})));
    }
    return cases;
}

TEST(GameReliableMessagesTest, EveryRecordWritesItsBodyAndReadsItBack) {
    for (const RecordCase& c : AllRecords()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.written, c.expected);
        engine::ByteStreamReader reader(c.expected);
        EXPECT_EQ(c.readAndRewrite(reader), c.expected);
        // Equal bytes after rewriting would not reveal a reader that stopped short or ran on, so
        // the position must land exactly on the end of the body.
        EXPECT_EQ(reader.GetBytesRead(), static_cast<int>(c.expected.size()));
        EXPECT_FALSE(reader.HasFailedReads());
    }
}

TEST(GameReliableMessagesTest, MultipartRecord) {
    MultipartReliableMessage m;
    m.rawSequence = 1;
    m.messageId = 2;
    m.partCount = 3;
    // Count and part id share one byte, with the count in the low four bits: 1 * 16 + 3 gives
    // 0x13. Neither can exceed 15 in this layout.
    m.partId = 1;
    m.data = {9, 8};
    Bytes expected = B({1, 0, 2, 0, 0x13, 2, 0, 9, 8});
    EXPECT_EQ(test::WrittenRecord(m), expected);
    engine::ByteStreamReader reader(expected);
    MultipartReliableMessage read(reader);
    EXPECT_EQ(read.partCount, 3);
    EXPECT_EQ(read.partId, 1);
    EXPECT_EQ(read.data, (std::vector<uint8_t>{9, 8}));
    EXPECT_EQ(read.GetCode(), ReliableMessageCode::Multipart);
}

TEST(GameReliableMessagesTest, AddSegmentsRebuildsPointsFromSteps) {
    // The two steps are added one after another: 100 + 3 and -20 - 1 give (103, -21), then 103 -
    // 128 and -21 + 127 give (-25, 106).
    Bytes body = B({1, 0, 4, 100, 0, 0xEC, 0xFF, 2, 0, 3, 0xFF, 0x80, 0x7F, 0, 0, 0, 0});
    engine::ByteStreamReader reader(body);
    AddSegmentsReliableMessage m(reader);
    ASSERT_EQ(m.positions.Length(), 3);
    EXPECT_EQ(m.positions[0], Point(100, -20));
    EXPECT_EQ(m.positions[1], Point(103, -21));
    EXPECT_EQ(m.positions[2], Point(-25, 106));

    // A step count of zero still yields one point, the starting one, and length and head distance
    // follow it directly.
    Bytes single = B({1, 0, 4, 5, 0, 6, 0, 0, 0, 1, 0, 2, 0});
    engine::ByteStreamReader singleReader(single);
    AddSegmentsReliableMessage one(singleReader);
    ASSERT_EQ(one.positions.Length(), 1);
    EXPECT_EQ(one.length, 1);
    EXPECT_EQ(one.headDistance, 2);
}

TEST(GameReliableMessagesTest, OversizedCountsAreClampedAndTheirBytesConsumed) {
    // 300 steps: 127 points kept, every step's bytes consumed, the trailing fields still found.
    Bytes body = B({1, 0, 4, 0, 0, 0, 0, 0x2C, 0x01});
    // Each step is (1, 0) from a start of (0, 0), so point i must be (i, 0). The start takes one
    // of the 127 places, leaving room for 126 steps.
    for (int i = 0; i < 300; ++i) {
        body.push_back(1);
        body.push_back(0);
    }
    for (int b : {0x11, 0x00, 0x22, 0x00, 0xAB}) body.push_back(static_cast<uint8_t>(b));
    engine::ByteStreamReader reader(body);
    AddSegmentsReliableMessage m(reader);
    EXPECT_EQ(m.positions.Length(), 127);
    EXPECT_EQ(m.positions[126], Point(126, 0));
    EXPECT_EQ(m.length, 0x11);
    EXPECT_EQ(m.headDistance, 0x22);
    // This marker sits just after the body; reading it here shows that the 174 dropped steps were
    // consumed too.
    EXPECT_EQ(reader.ReadByte(), 0xAB);

    Bytes scores = B({1, 0, 200});
    for (int i = 0; i < 200; ++i)
        for (int b : {i, 0, 0, 0}) scores.push_back(static_cast<uint8_t>(b));
    scores.push_back(0xCD);
    engine::ByteStreamReader scoreReader(scores);
    EndDeathmatchGameReliableMessage end(scoreReader);
    EXPECT_EQ(end.scores.Length(), 127);
    EXPECT_EQ(end.scores[126], 126u);
    EXPECT_EQ(scoreReader.ReadByte(), 0xCD);

    Bytes noScores = B({1, 0, 0});
    engine::ByteStreamReader emptyReader(noScores);
    EndDeathmatchGameReliableMessage empty = EndDeathmatchGameReliableMessage::Read(emptyReader);
    EXPECT_TRUE(empty.scores.IsEmpty());
}

TEST(GameReliableMessagesTest, PlayerIdBytesAndFlags) {
    // 0x1F is 15 * 2 + 1: the low bit marks a bot and the remaining bits are the id. 0x1E differs
    // only in that bit, so the id stays 15.
    AddPlayerReliableMessage bot(0, 0x1F, {});
    EXPECT_EQ(bot.playerId, 15);
    EXPECT_TRUE(bot.isBot());
    AddPlayerReliableMessage human(0, 0x1E, {});
    EXPECT_EQ(human.playerId, 15);
    EXPECT_FALSE(human.isBot());
    EXPECT_EQ(AddRegularPelletReliableMessage(4, Point(1, 2)).rawSequence, 0);
}

TEST(GameReliableMessagesTest, OutgoingGroupsInFixedOrder) {
    auto collection = OutgoingGameReliableMessageCollection::Create(engine::Allocator::Persistent);
    EXPECT_EQ(test::Written([&](engine::ByteStreamWriter& w) { collection.Write(w); }), B({0}));

    FollowSnakeReliableMessage follow;
    follow.rawSequence = 0x0102;
    follow.playerId = 9;
    ReadyPlayerReliableMessage ready1;
    ready1.rawSequence = 5;
    ReadyPlayerReliableMessage ready2;
    ready2.rawSequence = 6;
    OutgoingReliableMessage<FollowSnakeReliableMessage> followMessage(follow);
    // Added first but written last: the fixed group order puts ReadyPlayer (7) before FollowSnake
    // (0x13), while messages within a group keep the order in which they were added, 5 then 6.
    collection.AddMessage(&followMessage);
    collection.AddMessage(ready1);
    OutgoingReliableMessage<ReadyPlayerReliableMessage> readyMessage(ready2);
    collection.AddMessage(&readyMessage);
    collection.AddMessage(static_cast<const IOutgoingReliableMessage*>(nullptr));
    collection.AddMessage(AddSnakeReliableMessage{});  // not a client record: ignored
    // This counts groups, not records: three records were stored, but they are of two types.
    EXPECT_EQ(collection.messageCount(), 2);
    EXPECT_EQ(test::Written([&](engine::ByteStreamWriter& w) { collection.Write(w); }),
              B({0x02, 0x07, 0x02, 5, 0, 6, 0, 0x13, 0x01, 0x02, 0x01, 9}));
    // Size is the body alone, without code or count: two bytes of sequence plus one of player id.
    // ActivatePowerup has two plus four.
    EXPECT_EQ(followMessage.size(), 3);
    EXPECT_EQ(OutgoingReliableMessage<ActivatePowerupReliableMessage>().size(), 6);
    EXPECT_EQ(readyMessage.GetCode(), ReliableMessageCode::ReadyPlayer);
    collection.Clear();
    EXPECT_EQ(collection.messageCount(), 0);
    collection.Dispose();
}

TEST(GameReliableMessagesTest, IncomingCollectionKeepsEachTypeInItsList) {
    auto collection = IncomingGameReliableMessageCollection::Create(engine::Allocator::Persistent);
    RemoveEntityReliableMessage eaten;
    eaten.entityId = 4;
    // The incoming collection has no list for ReadyPlayer, so that argument leaves no trace: Get
    // returns null for it and only two groups are written.
    collection.AddMessages(eaten, AddRegularPelletReliableMessage(1, Point(0, 0)), ReadyPlayerReliableMessage{});
    EXPECT_EQ(collection.removeEntityReliableMessages.Length(), 1);
    EXPECT_EQ(collection.addRegularPelletReliableMessages.Length(), 1);
    EXPECT_NE(collection.Get<RemoveEntityReliableMessage>(), nullptr);
    EXPECT_EQ(collection.Get<ReadyPlayerReliableMessage>(), nullptr);
    EXPECT_EQ(collection.Get(typeid(int)), nullptr);

    // Written groups read back into an equal collection.
    Bytes groups = test::Written([&](engine::ByteStreamWriter& w) { collection.Write(w); });
    EXPECT_EQ(groups[0], 2);
    auto read = IncomingGameReliableMessageCollection::Create(engine::Allocator::Persistent);
    engine::ByteStreamReader reader(groups);
    int groupCount = reader.ReadByte();
    for (int i = 0; i < groupCount; ++i) {
        auto code = static_cast<ReliableMessageCode>(reader.ReadByte());
        int count = reader.ReadByte();
        // The caller reads the group header; ReadMessages is given the code and count and takes
        // only the bodies from the same reader.
        EXPECT_TRUE(read.ReadMessages(code, count, reader));
    }
    EXPECT_EQ(read.removeEntityReliableMessages[0].entityId, 4);
    EXPECT_EQ(read.addRegularPelletReliableMessages[0].id, 1);
    collection.Dispose();
    read.Dispose();
}

}  // namespace
}  // namespace brenmoor
