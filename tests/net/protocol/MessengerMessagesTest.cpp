/*
 * Checks how messenger records are read from and written to the wire, and how a received record
 * becomes an offline message. The incoming test assembles a packet from groups, runs it through a
 * pooled job and inspects the typed lists. The outgoing test adds wrapped records to a pooled
 * message and compares the bytes of its groups. The last test parses the JSON payload that a
 * record carries.
 */
#include <gtest/gtest.h>

#include "net/protocol/MessengerMessagePools.h"
#include "net/protocol/OfflineMessage.h"
#include "tests/net/protocol/WireTestSupport.h"

namespace brenmoor {
namespace {

using test::B;
using test::Bytes;

TEST(MessengerMessagesTest, AddAndRemoveBodiesReadInWireOrder) {
    AddMessengerMessageReliableMessage add;
    add.rawSequence = 9;
    add.jsonPayload = "{}";
    add.messageId = "5f000000ab";
    add.senderUserId = "s";
    add.expirationDuration = 60000;
    Bytes body = test::WrittenRecord(add);
    // Fields go out as sequence, payload, message id, sender, duration, which differs from the
    // order of the assignments above. Strings have a two-byte length, 0x0A for the ten characters
    // of the id, and 60000 is 0xEA60, hence 60 EA 00 00.
    EXPECT_EQ(body, B({0x09, 0x00, 0x02, 0x00, '{', '}',  0x0A, 0x00, '5',  'f',  '0',  '0', '0',
                       '0',  '0',  '0',  'a',  'b', 0x01, 0x00, 's',  0x60, 0xEA, 0x00, 0x00}));

    // Two add groups and a remove group in one payload, with sendTime 1000 and delay 16.
    Bytes packet = B({0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0xE8, 0x03, 0x00, 0x00, 0x10, 0x04});
    // Appends a group holding a single record: code, a count of 1, then the body. The caller must
    // keep the number of groups equal to the 0x04 that ends the header bytes.
    auto group = [&](int code, const Bytes& recordBody) {
        packet.push_back(static_cast<uint8_t>(code));
        packet.push_back(1);
        packet.insert(packet.end(), recordBody.begin(), recordBody.end());
    };
    group(35, body);
    packet.push_back(0x27);  // a client code from the server: only its header is read
    // The count claims five records, but no bytes follow for them. The next group is found only if
    // the reader moves on straight after this header.
    packet.push_back(0x05);
    add.rawSequence = 10;
    group(35, test::WrittenRecord(add));
    group(36, B({0x0B, 0x00, 0x01, 0x00, 'q'}));

    DeserializeUpdateMessengerStateMessageJobPool pool;
    auto job = pool.BorrowObject();
    // Taken after the last append, because growing the vector can move its storage and leave the
    // job with a stale pointer.
    job.buffer = engine::NativeArray<uint8_t>::ConvertExistingData(packet.data(), static_cast<int>(packet.size()));
    job.length = static_cast<int>(packet.size());
    job.Execute();
    IncomingMessengerStateMessage message = job.Result();
    auto& added = message.GetMessages<AddMessengerMessageReliableMessage>();
    // Two separate groups with the same code end up in one list, in packet order.
    ASSERT_EQ(added.Length(), 2);
    EXPECT_EQ(added[0].rawSequence, 9);
    EXPECT_EQ(added[1].rawSequence, 10);
    EXPECT_EQ(added[0].messageId.View(), "5f000000ab");
    EXPECT_EQ(added[0].expirationDuration, 60000u);
    ASSERT_EQ(message.GetMessages<RemoveMessengerMessageReliableMessage>().Length(), 1);
    EXPECT_EQ(message.GetMessages<RemoveMessengerMessageReliableMessage>()[0].messageId.View(), "q");
    EXPECT_EQ(message.serverTime, 984u);
    // The origin 990 lies past the server time 984, so both values come out as 0 instead of
    // wrapping below zero, even though the raw send time 1000 is later than the origin.
    message.CorrectTime(990);
    EXPECT_EQ(message.sendTime, 0u);
    EXPECT_EQ(message.time, 0.0f);
    pool.ReturnObject(job);
    EXPECT_EQ(job.addMessengerMessageReliableMessages.Length(), 0);  // shares the lists the pool emptied
}

TEST(MessengerMessagesTest, OutgoingGroupsInFixedOrderAndUpdateModeIgnored) {
    SubscribeUserToTopicReliableMessage subscribe;
    subscribe.rawSequence = 1;
    subscribe.topic = "abc";
    // Two bytes of sequence, four further bytes and three characters make 9. The written record
    // has 11, since the topic's two-byte length is not part of size().
    EXPECT_EQ(subscribe.size(), 9);
    EXPECT_EQ(test::WrittenRecord(subscribe).size(), 11u);
    SendChatReliableMessage chat("abc", "hi");
    chat.rawSequence = 2;
    EXPECT_EQ(chat.size(), 7);
    SetUpdateModeReliableMessage mode;
    EXPECT_EQ(mode.size(), 3);

    OutgoingMessengerStateMessagePool pool;
    OutgoingMessengerStateMessage packet = pool.BorrowObject();
    OutgoingReliableMessage<SendChatReliableMessage> wrappedChat(chat);
    OutgoingReliableMessage<SubscribeUserToTopicReliableMessage> wrappedSubscribe(subscribe);
    OutgoingReliableMessage<SetUpdateModeReliableMessage> wrappedMode(mode);
    // Chat is added before the subscription, yet the expected bytes start with the subscription
    // group 0x27 and put chat, 0x29, second.
    packet.AddMessage(&wrappedChat);
    packet.AddMessage(&wrappedSubscribe);
    packet.AddMessage(&wrappedMode);
    // A null record is ignored, as the mode record is, leaving the count at 2.
    packet.AddMessage(nullptr);
    EXPECT_EQ(packet.reliableMessages().messageCount(), 2);
    EXPECT_TRUE(packet.reliableMessages().setUpdateModeReliableMessages.IsEmpty());
    Bytes written = test::Written([&](engine::ByteStreamWriter& w) { packet.reliableMessages().Write(w); });
    Bytes expected = B({0x02, 0x27, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 'a', 'b', 'c',
                        0x29, 0x01, 0x02, 0x00, 0x03, 0x00, 'a',  'b',  'c',  0x02, 0x00, 'h', 'i'});
    EXPECT_EQ(written, expected);
    pool.ReturnObject(packet);
}

TEST(MessengerMessagesTest, AnOfflineMessageParsesItsPayload) {
    AddMessengerMessageReliableMessage add;
    add.messageId = "id";
    add.senderUserId = "from";
    add.expirationDuration = 5;
    add.jsonPayload = R"({"_t":"ChatMessagePayload","text":"yo"})";
    OfflineMessage offline(add);
    EXPECT_EQ(offline.messageId, "id");
    EXPECT_EQ(offline.senderUserId, "from");
    EXPECT_EQ(offline.expirationDuration, 5u);
    ASSERT_NE(offline.payload, nullptr);
    add.jsonPayload = "not json";
    // Text that is not JSON yields a null payload and no exception, so users of an offline message
    // must check the pointer.
    EXPECT_EQ(OfflineMessage(add).payload, nullptr);
}

}  // namespace
}  // namespace brenmoor
