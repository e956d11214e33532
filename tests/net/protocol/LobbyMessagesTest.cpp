/*
 * Checks the lobby channel's wire format in both directions, from single record bodies up to whole
 * packets. Incoming packets are built by hand as bytes, run through a pooled deserialising job by
 * the fixture, and compared as typed records. Outgoing records go into a pooled message, whose
 * groups are written out and compared byte for byte. Pooled objects are handed back after use, and
 * one test depends on a returned message coming back empty.
 */
#include <gtest/gtest.h>

#include "net/protocol/GameOutgoingReliableMessages.h"
#include "net/protocol/GameReliableMessages.h"
#include "net/protocol/LobbyMessagePools.h"
#include "tests/net/protocol/WireTestSupport.h"

namespace brenmoor {
namespace {

using test::B;
using test::Bytes;

// A server lobby packet: header with sendTime 1000 and delay 16, then the given groups.
Bytes ServerPacket(const Bytes& groups) {
    // Little-endian fields in order: sequence 5, ack 7, ack bits 1 in four bytes, sleep 2, send
    // time 0x03E8 = 1000, delay 0x10 = 16. These 14 bytes come before the group count, which the
    // caller supplies as the first byte of groups.
    Bytes packet = B({0x05, 0x00, 0x07, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0xE8, 0x03, 0x00, 0x00, 0x10});
    packet.insert(packet.end(), groups.begin(), groups.end());
    return packet;
}

// Lends a test one job from the pool and returns it on teardown. The pool is declared before the
// job because the job's initialiser borrows from it.
struct LobbyJob : ::testing::Test {
    IncomingLobbyStateMessage Read(Bytes& packet) {
        // The job is given the vector's own storage, so the packet has to stay alive and unchanged
        // until Execute has run.
        job.buffer = engine::NativeArray<uint8_t>::ConvertExistingData(packet.data(), static_cast<int>(packet.size()));
        job.length = static_cast<int>(packet.size());
        job.Execute();
        return job.Result();
    }
    ~LobbyJob() override { pool.ReturnObject(job); }

    DeserialiseLobbyUpdateStateMessageJobPool pool;
    DeserialiseLobbyUpdateStateMessageJob job = pool.BorrowObject();
};

TEST(LobbyMessagesTest, RecordBodiesAreByteExact) {
    JoinLobbyReliableMessage join;
    // Distinct high and low bytes expose a swapped byte order: 0x0102 must be written as 02 01.
    // Likewise 30000 is 0x7530 and goes out as 30 75 00 00.
    join.rawSequence = 0x0102;
    join.gameMode = GameMode::DeathMatch;
    join.leaderUserId = "u1";
    join.autoStartDuration = 30000;
    EXPECT_EQ(test::WrittenRecord(join), B({0x02, 0x01, 0x01, 0x02, 0x00, 0x75, 0x31, 0x30, 0x75, 0x00, 0x00}));

    AddGuestReliableMessage guest;
    guest.rawSequence = 3;
    guest.guestUserId = "abc";
    EXPECT_EQ(test::WrittenRecord(guest), B({0x03, 0x00, 0x03, 0x00, 0x61, 0x62, 0x63}));

    InviteLobbyReliableMessage invite;
    invite.userId = "friend";
    // The two-byte string length is left out of size(): 2 for the sequence plus 6 characters gives
    // 8, although a string body also carries its length on the wire.
    EXPECT_EQ(invite.size(), 8);
    EXPECT_EQ(ReadyLobbyReliableMessage{}.size(), 2);
}

TEST_F(LobbyJob, APacketWithoutGroupsIsFifteenBytesAndReadsTheHeader) {
    Bytes packet = ServerPacket(B({0x00}));
    ASSERT_EQ(packet.size(), 15u);
    IncomingLobbyStateMessage message = Read(packet);
    EXPECT_EQ(message.rawSequence, 5);
    EXPECT_EQ(message.ack, 7);
    EXPECT_EQ(message.ackBits, 1u);
    EXPECT_EQ(message.sleep, 2);
    EXPECT_EQ(message.sendTime, 1000u);
    // Server time is the send time less the delay: 1000 - 16 = 984.
    EXPECT_EQ(message.serverTime, 984u);
    EXPECT_EQ(message.time, 0.0f);
    // Correction subtracts the origin from the send time, 1000 - 900 = 100, and derives time in
    // seconds from the server time, (984 - 900) / 1000 = 0.084.
    message.CorrectTime(900);
    EXPECT_EQ(message.sendTime, 100u);
    EXPECT_FLOAT_EQ(message.time, 0.084f);
}

TEST_F(LobbyJob, GroupsAreReadByCodeAndClientCodesConsumeOnlyTheirHeader) {
    // The skipped group has a count of 1 but no record bytes after it. A reader that tried to
    // consume a two-byte sequence there would swallow 1E 01 and misread the groups that follow.
    Bytes packet = ServerPacket(B({0x04,                                         // four groups
                                   0x22, 0x01,                                   // ReadyLobby from the server: skipped
                                   0x1E, 0x01, 0x09, 0x00, 0x01, 0x00, 0x78,     // RemoveGuest "x"
                                   0x20, 0x01, 0x0A, 0x00, 0x01, 0x00, 0x79,     // SetLeader "y"
                                   0x1D, 0x01, 0x0B, 0x00, 0x01, 0x00, 0x7A}));  // AddGuest "z"
    IncomingLobbyStateMessage message = Read(packet);
    auto& removed = message.GetMessages<RemoveGuestReliableMessage>();
    ASSERT_EQ(removed.Length(), 1);
    EXPECT_EQ(removed[0].userId.View(), "x");
    ASSERT_EQ(message.GetMessages<SetLeaderReliableMessage>().Length(), 1);
    EXPECT_EQ(message.GetMessages<SetLeaderReliableMessage>()[0].leaderUserId.View(), "y");
    auto& added = message.GetMessages<AddGuestReliableMessage>();
    ASSERT_EQ(added.Length(), 1);
    EXPECT_EQ(added[0].guestUserId.View(), "z");
    EXPECT_FALSE(added[0].isFake());
    // Asking a lobby message for a record type it has no list for is an error, not an empty
    // result.
    EXPECT_THROW(message.GetMessages<AddSnakeReliableMessage>(), std::invalid_argument);
}

TEST(LobbyMessagesTest, CollectionsKeepOnlyLobbyRecords) {
    IncomingLobbyStateMessagePool incoming;
    IncomingLobbyStateMessage message = incoming.BorrowObject();
    message.reliableMessages.AddMessage(AddSnakeReliableMessage{});
    message.reliableMessages.AddMessage(ConnectGameReliableMessage{});
    EXPECT_EQ(message.reliableMessages.Get<AddSnakeReliableMessage>(), nullptr);
    EXPECT_EQ(message.reliableMessages.connectGameReliableMessages.Length(), 1);
    incoming.ReturnObject(message);

    OutgoingLobbyStateMessagePool outgoing;
    OutgoingLobbyStateMessage packet = outgoing.BorrowObject();
    InviteLobbyReliableMessage invite;
    invite.rawSequence = 4;
    invite.userId = "ab";
    OutgoingReliableMessage<InviteLobbyReliableMessage> wrapped(invite);
    OutgoingReliableMessage<ReadyPlayerReliableMessage> gameRecord;
    packet.AddMessage(&wrapped);
    // A record type foreign to the lobby is dropped without an error, so the count stays at 1.
    packet.AddMessage(&gameRecord);
    EXPECT_EQ(packet.reliableMessages().messageCount(), 1);
    EXPECT_EQ(test::Written([&](engine::ByteStreamWriter& w) { packet.reliableMessages().Write(w); }),
              B({0x01, 0x25, 0x01, 0x04, 0x00, 0x02, 0x00, 0x61, 0x62}));
    packet.AddMessage(ReadyLobbyReliableMessage{});
    Bytes both = test::Written([&](engine::ByteStreamWriter& w) { packet.reliableMessages().Write(w); });
    // ReadyLobby (0x22) was added last yet is written ahead of InviteLobby (0x25), so group order
    // does not follow insertion order.
    EXPECT_EQ(Bytes(both.begin(), both.begin() + 5), B({0x02, 0x22, 0x01, 0x00, 0x00}));
    outgoing.ReturnObject(packet);
    OutgoingLobbyStateMessage reused = outgoing.BorrowObject();
    EXPECT_EQ(test::Written([&](engine::ByteStreamWriter& w) { reused.reliableMessages().Write(w); }), B({0x00}));
    outgoing.ReturnObject(reused);
}

}  // namespace
}  // namespace brenmoor
