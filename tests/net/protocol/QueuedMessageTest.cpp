/*
 * Checks the message form that holds a received packet as raw bytes plus its parsed header, and
 * the reuse of pooled game messages. A queued message copies its input, offers the header fields,
 * and refuses the operations that need decoded records. It has to be disposed explicitly, whereas
 * game messages go back to their pool.
 */
#include <gtest/gtest.h>

#include "net/protocol/DeserializeIncomingGameStateMessageJobPool.h"
#include "net/protocol/GameMessagePools.h"
#include "net/protocol/QueuedMessage.h"
#include "tests/net/protocol/WireTestSupport.h"

namespace brenmoor {
namespace {

using test::B;

TEST(QueuedMessageTest, ParsesTheHeaderAndCarriesNothingElse) {
    // Fourteen header bytes and one trailing 0xFF, which sits where the group count would be and
    // is kept in the buffer without being interpreted.
    test::Bytes bytes = B({0x05, 0x00, 0x07, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x0A, 0x00, 0x00, 0x00, 0x14, 0xFF});
    QueuedMessage message(bytes, 1234);
    EXPECT_EQ(message.length, 15);
    EXPECT_EQ(message.rawSequence, 5);
    EXPECT_EQ(message.ack, 7);
    EXPECT_EQ(message.ackBits, 1u);
    EXPECT_EQ(message.sleep, 2);
    EXPECT_EQ(message.sendTime, 10u);
    // 10 - 20 is clamped to 0, since an unsigned subtraction would wrap to a huge time.
    EXPECT_EQ(message.serverTime, 0u);  // the delay exceeds the send time
    EXPECT_EQ(message.Time(), 0.0f);
    EXPECT_FALSE(message.rtt.HasValue());
    bytes[0] = 0x99;  // its own copy
    EXPECT_EQ(message.buffer[0], 0x05);
    EXPECT_THROW(message.CorrectTime(0), std::logic_error);
    EXPECT_THROW(message.GetMessages<RemoveEntityReliableMessage>(), std::logic_error);
    message.Dispose();

    // A packet shorter than the header is accepted: the single byte becomes the low half of the
    // sequence and the missing fields read as zero.
    QueuedMessage shortOne(B({0x01}), 0);
    EXPECT_EQ(shortOne.rawSequence, 1);
    EXPECT_EQ(shortOne.ackBits, 0u);
    shortOne.Dispose();
}

TEST(QueuedMessageTest, AReturnedOutgoingGameMessageWritesNoGroups) {
    OutgoingGameStateMessagePool pool;
    OutgoingGameStateMessage message = pool.BorrowObject();
    message.time = 2.0f;
    message.playerMoves = {PlayerMove(1000, 0x4000, 1)};
    message.AddMessage(RespawnPlayerReliableMessage{});
    EXPECT_EQ(message.reliableMessages().messageCount(), 1);
    EXPECT_EQ(test::WrittenRecord(message.playerMoves[0]), B({0xE8, 0x03, 0x00, 0x00, 0x00, 0x40, 0x01}));
    // Returning the message must discard its reliable records. Otherwise the respawn request would
    // be sent again with the next borrower's packet.
    pool.ReturnObject(message);
    OutgoingGameStateMessage reused = pool.BorrowObject();
    EXPECT_EQ(test::Written([&](engine::ByteStreamWriter& w) { reused.reliableMessages().Write(w); }), B({0x00}));
    pool.ReturnObject(reused);

    DeserializeIncomingGameStateMessageJobPool jobs;
    jobs.Prefill(5);
    EXPECT_EQ(jobs.IdleCount(), 5u);
}

}  // namespace
}  // namespace brenmoor
