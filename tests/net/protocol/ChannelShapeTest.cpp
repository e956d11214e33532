// The framing every channel shares: a list longer than one group spreads over several groups
// of its code, the group count says exactly how many follow, and what a local fake server
// writes reads back through the channel's job record for record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/ByteStreamWriter.h"
#include "net/protocol/LobbyMessagePools.h"
#include "net/protocol/MessengerMessagePools.h"

namespace brenmoor {
namespace {

// Writes into a 64 KiB scratch buffer, which has to be large enough for the biggest case, and cuts
// it to the length the writer reports. The writer looks into the same vector, so the resize comes
// after the last write.
template <typename Message>
std::vector<std::uint8_t> Written(const Message& message) {
    std::vector<std::uint8_t> bytes(1 << 16);
    engine::ByteStreamWriter writer{std::span<std::uint8_t>(bytes)};
    message.Write(writer, 16);
    bytes.resize(static_cast<std::size_t>(writer.Length()));
    return bytes;
}

// The job stays borrowed: the result shares its lists.
template <typename Pool, typename Job>
auto ReadBack(Pool& pool, Job& job, std::vector<std::uint8_t>& bytes) {
    // job is an output parameter because the caller has to give it back to the pool once it has
    // finished with the result.
    job = pool.BorrowObject();
    // The array is built on the memory of bytes, so the vector must stay alive and keep its size
    // while the job reads it. Execute is called directly and runs on this thread.
    job.buffer = engine::NativeArray<uint8_t>::ConvertExistingData(bytes.data(), static_cast<int>(bytes.size()));
    job.length = static_cast<int>(bytes.size());
    job.Execute();
    return job.Result();
}

TEST(ChannelShapeTest, LongListsSpreadOverCountedGroupsOnEveryChannel) {
    struct Case {
        int records;
        int groups;  // of the long list, besides one group of another record
    };
    // A group holds up to 255 records, so 255 still needs one, 256 needs two (255 + 1) and 600
    // needs three (255 + 255 + 90).
    for (const Case c : {Case{1, 1}, Case{255, 1}, Case{256, 2}, Case{600, 3}}) {
        SCOPED_TRACE(c.records);
        {
            IncomingLobbyStateMessage message = IncomingLobbyStateMessage::Create(engine::Allocator::Persistent);
            for (int i = 0; i < c.records; ++i) {
                AddGuestReliableMessage guest;
                guest.rawSequence = static_cast<std::uint16_t>(i);
                guest.guestUserId = "g" + std::to_string(i);
                message.reliableMessages.AddMessage(guest);
            }
            message.reliableMessages.AddMessage(ConnectGameReliableMessage{});
            std::vector<std::uint8_t> bytes = Written(message);
            // Groups of both kinds are counted together in byte 14: for 600 guests that is 3 + 1 =
            // 4.
            EXPECT_EQ(bytes[14], c.groups + 1) << "the group count";
            DeserialiseLobbyUpdateStateMessageJobPool pool;
            DeserialiseLobbyUpdateStateMessageJob job;
            IncomingLobbyStateMessage read = ReadBack(pool, job, bytes);
            ASSERT_EQ(read.reliableMessages.addGuestReliableMessages.Length(), c.records);
            for (int i = 0; i < c.records; ++i)
                EXPECT_EQ(read.reliableMessages.addGuestReliableMessages[i].guestUserId.ToString(),
                          "g" + std::to_string(i));
            EXPECT_EQ(read.reliableMessages.connectGameReliableMessages.Length(), 1);
            EXPECT_EQ(job.addGuestReliableMessages.Length(), c.records) << "the job's own lists";
            // Comes after the last look at read, whose lists belong to the job. The message was
            // created separately with the Persistent allocator and is disposed on its own.
            pool.ReturnObject(job);
            message.Dispose();
        }
        {
            IncomingMessengerStateMessage message =
                IncomingMessengerStateMessage::Create(engine::Allocator::Persistent);
            for (int i = 0; i < c.records; ++i) {
                RemoveMessengerMessageReliableMessage removal;
                removal.rawSequence = static_cast<std::uint16_t>(i);
                removal.messageId = "m" + std::to_string(i);
                message.reliableMessages.AddMessage(removal);
            }
            message.reliableMessages.AddMessage(AddMessengerMessageReliableMessage{});
            std::vector<std::uint8_t> bytes = Written(message);
            EXPECT_EQ(bytes[14], c.groups + 1) << "the group count";
            DeserializeUpdateMessengerStateMessageJobPool pool;
            DeserialiseMessengerUpdateStateMessageJob job;
            IncomingMessengerStateMessage read = ReadBack(pool, job, bytes);
            ASSERT_EQ(read.reliableMessages.removeMessengerMessageReliableMessages.Length(), c.records);
            // The last record sits in the last group (index 599, in the third group, for 600), so
            // finding it there shows that the groups were read to the end and in order.
            EXPECT_EQ(read.reliableMessages.removeMessengerMessageReliableMessages[c.records - 1].messageId.ToString(),
                      "m" + std::to_string(c.records - 1));
            EXPECT_EQ(read.reliableMessages.addMessengerMessageReliableMessages.Length(), 1);
            pool.ReturnObject(job);
            message.Dispose();
        }
    }
}

}  // namespace
}  // namespace brenmoor
