// The channel clients without a network: outgoing packets are caught by a recording proxy,
// incoming batches are handed to the client as the client service would.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/netcode/Clock.h"
#include "net/realtime/GameClient.h"
#include "net/realtime/LobbyClient.h"
#include "net/realtime/MessengerClient.h"
#include "net/realtime/NetcodeLinkManager.h"
#include "support/EngineTestSupport.h"

namespace brenmoor {
namespace {

using NetcodeLink::NetcodeLinkManager;
using Bytes = std::vector<std::uint8_t>;

// Keeps every outgoing datagram instead of sending it.
class RecordingProxy final : public ClientServiceProxy {
public:
    // Copies the bytes because the span merely borrows the caller's buffer. Nothing is passed on
    // to the wrapped service.
    void SendMessage(std::span<const std::uint8_t> buffer, engine::netcode::Stopwatch*) override {
        sent.emplace_back(buffer.begin(), buffer.end());
    }
    std::vector<Bytes> sent;
};

// Runs the clients on a simulated clock that is installed globally before Init. The destructor
// body uninstalls it while the clock member still exists, so the manager is not left with a
// dangling pointer.
class ChannelClientTest : public ::testing::Test {
protected:
    ChannelClientTest() : engine(engine::testing::QuietSettings()) {
        NetcodeLinkManager::SetClock(&clock);
        NetcodeLinkManager::Init();
    }
    ~ChannelClientTest() override { NetcodeLinkManager::SetClock(nullptr); }

    // A server game packet with the given sequence and send time, and `snakes` AddSnake records.
    NetcodeLink::NetcodePacket GamePacket(std::uint16_t sequence, std::uint32_t sendTime, int snakes = 0) {
        // Built with the real message writer, so the packets follow the format the clients parse.
        // The message uses persistent memory and has to be disposed once its bytes are written.
        IncomingGameStateMessage message = IncomingGameStateMessage::Create(engine::Allocator::Persistent);
        message.rawSequence = sequence;
        message.sendTime = sendTime;
        for (int i = 0; i < snakes; ++i) {
            AddSnakeReliableMessage snake;
            snake.rawSequence = static_cast<std::uint16_t>(i + 1);
            snake.order = static_cast<std::uint32_t>(100 + i);
            message.reliableMessages.AddMessage(snake);
        }
        Bytes bytes(2048);
        engine::ByteStreamWriter writer{std::span<std::uint8_t>(bytes)};
        message.Write(writer, 0);
        message.Dispose();
        // Only the written part of the 2048-byte scratch buffer goes into the packet, so its
        // length matches the content.
        auto buffer = std::make_shared<NetcodeLink::ByteBuffer>(writer.Length());
        buffer->BufferCopy(bytes, 0, 0, writer.Length());
        return NetcodeLink::NetcodePacket{0, buffer, clock.NowTicks()};
    }

    engine::netcode::SimulatedClock clock;
    engine::Engine engine;
};

TEST_F(ChannelClientTest, GamePacketsCarryTheClockAndTheMovesByteForByte) {
    GameClient client(nullptr, false, 60);
    RecordingProxy proxy;
    client.AddClientServiceProxy(proxy);
    EXPECT_EQ(client.lastPacketSequence(), -1);
    EXPECT_EQ(client.bytesSent(), 0);
    EXPECT_FALSE(client.GetRTT().has_value());

    client.SendPlayerMoves({}, 12.3456f);
    ASSERT_EQ(proxy.sent.size(), 1u);
    // A copy, not a reference: later sends append to the vector and may move its elements.
    const Bytes empty = proxy.sent[0];
    ASSERT_EQ(empty.size(), 14u);
    // The first eight bytes are sequence, ack and ack bits. Then come the time, the move count and
    // the group count. 12.3456 s is cut to 12345 ms = 0x3039, sent as 39 30 00 00.
    EXPECT_EQ(Bytes(empty.begin() + 8, empty.end()), (Bytes{0x39, 0x30, 0x00, 0x00, 0x00, 0x00}));
    // The counter includes 53 bytes per packet on top of the 14-byte datagram.
    EXPECT_EQ(client.bytesSent(), 14 + 53);

    const PlayerMove moves[] = {PlayerMove(1000, 32767, 0), PlayerMove(1050, 0, 1)};
    client.SendPlayerMoves(moves, 1.0f);
    const Bytes two = proxy.sent[1];
    // 13 bytes up to and including the move count, two moves of seven bytes, and the group count:
    // 13 + 14 + 1 = 28.
    ASSERT_EQ(two.size(), 28u);
    EXPECT_EQ(two[0] | (two[1] << 8), empty[0] + 1) << "the sequence runs on";
    EXPECT_EQ(Bytes(two.begin() + 8, two.end()), (Bytes{0xE8, 0x03, 0x00, 0x00, 0x02, 0xE8, 0x03, 0x00, 0x00, 0xFF,
                                                        0x7F, 0x00, 0x1A, 0x04, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00}));
    // Two sends leave one idle message, so the first was returned and then reused by the second.
    EXPECT_EQ(client.outgoingGameStateMessagePool().IdleCount(), 1u);

    // More moves than the one-byte count can say: the packet stays readable.
    std::vector<PlayerMove> many(300, PlayerMove(7, 8, 1));
    client.SendPlayerMoves(many, 0.0f);
    // The count is capped at 255 and exactly that many moves are written. Letting 300 wrap to 44
    // would make the reader take move bytes for groups.
    EXPECT_EQ(proxy.sent[2][12], 255);
    EXPECT_EQ(proxy.sent[2].size(), 13u + 255u * 7u + 1u);
    // The proxy was declared after the client and is destroyed first, so it must be detached while
    // both still exist.
    client.RemoveClientServiceProxy(proxy);
}

TEST_F(ChannelClientTest, LobbyAndMessengerPacketsCarryTheClockInWholeMilliseconds) {
    RecordingProxy lobbyProxy, messengerProxy;  // outlive the clients that use them
    LobbyClient lobby(nullptr, false, 5);
    lobby.AddClientServiceProxy(lobbyProxy);
    lobby.SendMessage(0.0005f);
    ASSERT_EQ(lobbyProxy.sent.size(), 1u);
    // Without a move count the packet is one byte shorter than an empty game packet: eight bytes
    // of sequence and acks, four of time, one of group count. Half a millisecond truncates to 0.
    EXPECT_EQ(lobbyProxy.sent[0].size(), 13u);
    EXPECT_EQ(Bytes(lobbyProxy.sent[0].begin() + 8, lobbyProxy.sent[0].end()), (Bytes{0, 0, 0, 0, 0}));

    auto messenger = MessengerClient::Create(nullptr, false, 1, 1.0, 7);
    auto& concrete = dynamic_cast<MessengerClient&>(*messenger);
    concrete.AddClientServiceProxy(messengerProxy);
    messenger->SendMessage(2.5f);
    ASSERT_EQ(messengerProxy.sent.size(), 1u);
    // 2.5 s is 2500 ms = 0x09C4, low byte first.
    EXPECT_EQ(Bytes(messengerProxy.sent[0].begin() + 8, messengerProxy.sent[0].end()), (Bytes{0xC4, 0x09, 0, 0, 0}));
    EXPECT_EQ(concrete.realClientService().keepAlive(), 1.0);
    messenger->Destroy();
    // Destroy empties the pool too, so the message returned after sending is no longer idle there.
    // The client object itself lives on until its owning pointer goes, which is why it can still
    // be asked.
    EXPECT_EQ(concrete.outgoingMessengerStateMessagePool().IdleCount(), 0u);
}

TEST_F(ChannelClientTest, PausedBatchesAreQueuedAndDeliveredBeforeTheNextBatch) {
    GameClient client(nullptr, false, 60);
    std::vector<std::uint16_t> delivered;
    client.AddMessageListener([&](IncomingGameStateMessage& m) { delivered.push_back(m.rawSequence); });

    client.isPaused(true);
    // A paused client still reads the headers: the last sequence and the byte count advance
    // although no listener is called.
    client.OnMessage({GamePacket(1, 100), GamePacket(2, 110), GamePacket(3, 120)});
    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(client.lastPacketSequence(), 3);
    EXPECT_EQ(client.messageQueue().size(), 3u);
    // The three packets are the same size, and the check that follows also proves the division
    // left no remainder.
    const std::int64_t perPacket = client.bytesReceived() / 3;
    EXPECT_EQ(client.bytesReceived(), 3 * perPacket);

    client.isPaused(false);
    client.Update();
    EXPECT_TRUE(delivered.empty()) << "unpausing alone delivers nothing";
    client.OnMessage({GamePacket(4, 130), GamePacket(5, 140)});
    EXPECT_EQ(delivered, (std::vector<std::uint16_t>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(client.messageQueue().empty());
    // Held-back packets were counted on arrival and are not counted again on delivery: five
    // packets, five shares.
    EXPECT_EQ(client.bytesReceived(), 5 * perPacket);
}

// A listener's error ends the delivery of its batch: it propagates out of the client, the
// rest of the batch reaches nobody, every borrowed job is back in the pool, and the client
// goes on with the next batch.
TEST_F(ChannelClientTest, AFailingListenerEndsTheDeliveryOfItsBatch) {
    // One failure position. Sequences run on from the queued packets into the fresh batch, so with
    // 3 queued and 2 fresh, failing at 4 means the first fresh packet.
    struct Case {
        const char* name;
        int queued;             // packets held back while paused, sequences 1..queued
        int fresh;              // packets of the batch that drains the queue
        std::uint16_t failsAt;  // the sequence whose delivery throws
        std::vector<std::uint16_t> delivered;
        std::int32_t lastPacketSequence;
    };
    const Case cases[] = {
        {"first of a fresh batch", 0, 8, 1, {1}, 1},
        {"inside a fresh batch", 0, 8, 2, {1, 2}, 2},
        {"last of a fresh batch", 0, 3, 3, {1, 2, 3}, 3},
        // Held-back packets were acknowledged as they were queued; the new batch after them
        // is not even read.
        {"inside the held-back packets", 3, 2, 2, {1, 2}, 3},
        {"inside the batch after the held-back packets", 3, 2, 4, {1, 2, 3, 4}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameClient client(nullptr, false, 60);
        std::vector<std::uint16_t> delivered;
        bool fail = true;
        client.AddMessageListener([&](IncomingGameStateMessage& m) {
            // Recorded before throwing, so the failing sequence is itself part of the expected
            // list.
            delivered.push_back(m.rawSequence);
            if (fail && m.rawSequence == c.failsAt) throw std::runtime_error("listener failed");
        });
        std::uint16_t sequence = 1;
        if (c.queued > 0) {
            std::vector<NetcodeLink::NetcodePacket> held;
            for (int i = 0; i < c.queued; ++i, ++sequence) held.push_back(GamePacket(sequence, 100u * sequence));
            client.isPaused(true);
            // Queued while paused, which already raises the last sequence to 3. That is why
            // failing at 2 still expects 3, while the fresh packets 4 and 5 leave no trace.
            client.OnMessage(held);
            client.isPaused(false);
        }
        std::vector<NetcodeLink::NetcodePacket> batch;
        for (int i = 0; i < c.fresh; ++i, ++sequence) batch.push_back(GamePacket(sequence, 100u * sequence));
        EXPECT_THROW(client.OnMessage(batch), std::runtime_error);
        EXPECT_EQ(delivered, c.delivered);
        EXPECT_EQ(client.lastPacketSequence(), c.lastPacketSequence);
        // The queue is emptied even when delivery breaks off inside it, so its remaining packets
        // are not replayed later.
        EXPECT_TRUE(client.messageQueue().empty());
        // The idle count is expected to be the larger of five and the biggest batch: eight fresh
        // packets leave 8, and the cases with three held back leave 5. A job lost to the exception
        // would make it smaller.
        const std::size_t borrowed = static_cast<std::size_t>(std::max(c.queued, c.fresh));
        EXPECT_EQ(client.deserializeIncomingGameStateMessageJobPool().IdleCount(), std::max<std::size_t>(5, borrowed))
            << "every job went back";

        // The undelivered packets are gone; the next batch is delivered as usual.
        fail = false;
        delivered.clear();
        // Uses the next unused sequence, for example 6 after 3 queued and 2 fresh packets.
        client.OnMessage({GamePacket(sequence, 100u * sequence)});
        EXPECT_EQ(delivered, std::vector<std::uint16_t>{sequence});
    }
}

TEST_F(ChannelClientTest, PacketsQueuedWhileABatchIsDeliveredWaitForTheNextBatch) {
    GameClient client(nullptr, false, 60);
    std::vector<std::uint16_t> delivered;
    bool nested = false;
    client.AddMessageListener([&](IncomingGameStateMessage& m) {
        delivered.push_back(m.rawSequence);
        // Limits the nested call to the first delivery. Without the flag, each delivered packet
        // would queue another one.
        if (!nested) {
            nested = true;
            client.isPaused(true);
            // Arrives while the client is draining its queue, and the pause sends it there. The
            // drain must therefore not clear packets added after it began.
            client.OnMessage({GamePacket(9, 900)});
            client.isPaused(false);
        }
    });
    client.isPaused(true);
    client.OnMessage({GamePacket(1, 100)});
    client.isPaused(false);
    client.OnMessage({GamePacket(2, 200)});
    EXPECT_EQ(delivered, (std::vector<std::uint16_t>{1, 2}));
    ASSERT_EQ(client.messageQueue().size(), 1u) << "kept, not emptied with the drained queue";
    client.Update();
    EXPECT_EQ(delivered, (std::vector<std::uint16_t>{1, 2})) << "only a new batch looks at the queue";
    client.OnMessage({GamePacket(3, 300)});
    // Packet 9 goes ahead of 3 because the queue is delivered before the new batch, in order of
    // arrival and not of sequence.
    EXPECT_EQ(delivered, (std::vector<std::uint16_t>{1, 2, 9, 3}));
    EXPECT_TRUE(client.messageQueue().empty());
}

TEST_F(ChannelClientTest, OnlyMessagesNotOlderThanTheNewestSynchroniseTheClock) {
    GameClient client(nullptr, false, 60);
    std::vector<std::uint32_t> sendTimes;
    client.AddMessageListener([&](IncomingGameStateMessage& m) { sendTimes.push_back(m.sendTime); });
    // Later times are relative to this packet's 1000, so 5000 is reported as 4000 and 4990 as
    // 3990.
    client.OnMessage({GamePacket(1, 1000)});  // fixes the clock origin
    client.OnMessage({GamePacket(2, 5000), GamePacket(3, 4990)});
    ASSERT_EQ(sendTimes, (std::vector<std::uint32_t>{0, 4000, 3990})) << "the older one is delivered all the same";
    // Packet 3 came last but carries an older time, so it must not pull the newest server time
    // back to 3990.
    EXPECT_EQ(client.lastMessageReceivedServerTime(), 4000u);
    client.OnMessage({GamePacket(4, 5000)});
    EXPECT_EQ(client.lastMessageReceivedServerTime(), 4000u);
    EXPECT_EQ(client.GetSequence(4), 4);
}

TEST_F(ChannelClientTest, ProcessMessagesWalksOneRecordTypeInPacketOrder) {
    GameClient client(nullptr, false, 60);
    std::vector<std::uint32_t> orders;
    // Starts as true so that the later check fails unless the listener saw packet 1 and got false
    // for a message without such records.
    bool without = true;
    client.AddMessageListener([&](IncomingGameStateMessage& m) {
        const bool any = client.ProcessMessages<AddSnakeReliableMessage>(
            m, [&](const AddSnakeReliableMessage& snake) { orders.push_back(snake.order); });
        if (m.rawSequence == 1) without = any;
    });
    client.OnMessage({GamePacket(1, 10), GamePacket(2, 20, 3)});
    EXPECT_FALSE(without);
    // GamePacket numbers the snakes from 100, so this shows the records arrive in the order they
    // were written.
    EXPECT_EQ(orders, (std::vector<std::uint32_t>{100, 101, 102}));
}

TEST_F(ChannelClientTest, TheProxyChainKeepsTheListenersOnItsOutermostService) {
    RecordingProxy a, b, c, stranger;
    GameClient client(nullptr, false, 60);
    client.AddClientServiceProxy(a);
    client.AddClientServiceProxy(b);
    client.AddClientServiceProxy(c);
    // Every added proxy wraps the previous outermost service, giving c, b, a and then the real
    // service. Sends enter at c.
    EXPECT_EQ(&client.clientService(), &c);
    EXPECT_EQ(c.realClientService(), &b);
    // All three proxies match the requested type, and the one added first is returned.
    EXPECT_EQ(client.GetClientServiceProxy<RecordingProxy>(), &a);

    // Removing a proxy that was never added changes nothing.
    client.RemoveClientServiceProxy(stranger);
    EXPECT_EQ(client.clientServiceProxies()->size(), 3u);
    // Taking out the innermost proxy relinks b to the real service, and the entry point stays c.
    client.RemoveClientServiceProxy(a);
    EXPECT_EQ(b.realClientService(), &client.realClientService());
    EXPECT_EQ(&client.clientService(), &c);
    // Listeners sit on the outermost service, so removing c has to move them to b. If they stayed
    // behind, the client would stop hearing messages.
    const std::size_t listeners = c.MessageEvent.Count();
    client.RemoveClientServiceProxy(c);
    EXPECT_EQ(&client.clientService(), &b);
    EXPECT_EQ(b.MessageEvent.Count(), listeners);
    client.RemoveClientServiceProxy(b);
    // With no proxies left the list is null, not empty, so callers must check before using it.
    EXPECT_EQ(client.clientServiceProxies(), nullptr);
    EXPECT_EQ(&client.clientService(), &client.realClientService());
}

}  // namespace
}  // namespace brenmoor
