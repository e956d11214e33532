#include <gtest/gtest.h>

#include <vector>

#include "engine/io/ByteStreamReader.h"
#include "engine/io/ByteStreamWriter.h"
#include "engine/netcode/Clock.h"
#include "net/protocol/MessengerReliableMessages.h"
#include "net/protocol/OutgoingMessengerReliableMessageCollection.h"
#include "net/realtime/MessageReliabilityService.h"

namespace brenmoor {
namespace message_reliability_service_test {
namespace {

struct Header {
    uint16_t sequence = 0;
    uint16_t ack = 0;
    uint32_t ackBits = 0;
};

class MessageReliabilityServiceTest : public ::testing::Test {
protected:
    MessageReliabilityServiceTest() : service(clock) {}

    // Writes one packet's header with the service and reads it back.
    Header Send(engine::netcode::Stopwatch** stopwatchOut = nullptr) {
        uint8_t bytes[16] = {};
        engine::ByteStreamWriter writer(bytes, sizeof bytes);
        uint16_t sequence = 0;
        engine::netcode::Stopwatch* stopwatch = nullptr;
        service.SendPacket(writer, sequence, stopwatch);
        EXPECT_EQ(writer.Length(), 8);
        EXPECT_NE(stopwatch, nullptr);
        if (stopwatchOut) *stopwatchOut = stopwatch;
        engine::ByteStreamReader reader(bytes, 8);
        Header header{reader.ReadUShort(), reader.ReadUShort(), reader.ReadUInt()};
        EXPECT_EQ(header.sequence, sequence);
        return header;
    }
    Opt<double> Receive(uint16_t sequence, uint16_t ack = 0, uint32_t ackBits = 0, int64_t receivedTick = 0,
                        uint8_t sleep = 0) {
        Opt<double> rtt;
        service.ReceivePacket(sequence, ackBits, ack, receivedTick == 0 ? clock.NowTicks() : receivedTick, sleep, rtt);
        return rtt;
    }
    // The topics a packet with this sequence carries.
    std::vector<std::string> Carried(uint16_t sequence) {
        auto collection = OutgoingMessengerReliableMessageCollection::Create(engine::Allocator::Persistent);
        service.TryAddReliableMessages(collection, sequence);
        std::vector<std::string> topics;
        for (const auto& m : collection.unsubscribeUserFromReliableMessages) topics.push_back(m.topic.ToString());
        collection.Dispose();
        return topics;
    }
    static UnsubscribeUserFromReliableMessage Message(std::string_view topic) {
        UnsubscribeUserFromReliableMessage message;
        message.topic = topic;
        return message;
    }

    engine::netcode::SimulatedClock clock;
    MessageReliabilityService service;
};

TEST_F(MessageReliabilityServiceTest, PacketsAreNumberedFromOneAndWrap) {
    Header first = Send();
    EXPECT_EQ(first.sequence, 1);
    EXPECT_EQ(first.ack, 0);
    EXPECT_EQ(first.ackBits, 0u);
    for (int i = 2; i <= 65535; ++i) Send();
    EXPECT_EQ(Send().sequence, 0);
    EXPECT_EQ(Send().sequence, 1);
}

TEST_F(MessageReliabilityServiceTest, AckBitsAcrossTheWrap) {
    for (int s = 65508; s <= 65535 + 4; ++s) Receive(static_cast<uint16_t>(s));
    Header header = Send();
    EXPECT_EQ(header.ack, 3);
    EXPECT_EQ(header.ackBits, 0xFFFFFFFFu);

    // A slot holding a state of an older lap does not count.
    MessageReliabilityService other(clock);
    Opt<double> rtt;
    other.ReceivePacket(2, 0, 0, clock.NowTicks(), 0, rtt);     // slot 2
    other.ReceivePacket(1027, 0, 0, clock.NowTicks(), 0, rtt);  // slot 3; 1026 would be in slot 2
    EXPECT_EQ(other.mostRecentReceivedSequence(), 1027);
    EXPECT_EQ(other.CurrentAckBits(), 1u);
}

TEST_F(MessageReliabilityServiceTest, AcknowledgementsAcrossTheWrapReachTheirSlots) {
    service.QueueReliableMessage(Message("a"));
    // Send until the sequence is 65535 (slot 1023), carrying the message in that packet only.
    for (int i = 1; i < 65535; ++i) Send();
    Header last = Send();
    ASSERT_EQ(last.sequence, 65535);
    EXPECT_EQ(Carried(65535), std::vector<std::string>{"a"});
    for (int i = 0; i < 4; ++i) Send();  // 0, 1, 2, 3
    Receive(1, 3, 0xFFFFFFFFu);
    EXPECT_TRUE(service.reliableMessagesSentSequences().empty());
}

TEST_F(MessageReliabilityServiceTest, APendingMessageRidesUntilAPacketCarryingItIsAcknowledged) {
    auto message = service.QueueReliableMessage(Message("t"));
    EXPECT_EQ(message->rawSequence(), 1);
    Header lost = Send();
    EXPECT_EQ(Carried(lost.sequence), std::vector<std::string>{"t"});
    Header resent = Send();
    EXPECT_EQ(Carried(resent.sequence), std::vector<std::string>{"t"});
    // The first packet was lost; the second is acknowledged.
    Receive(1, resent.sequence, 1);
    EXPECT_TRUE(service.reliableMessagesSentSequences().empty());
    EXPECT_TRUE(Carried(Send().sequence).empty());
    // A late acknowledgement of the first packet changes nothing.
    Receive(2, lost.sequence, 1);
    EXPECT_TRUE(service.reliableMessagesSentSequences().empty());
}

TEST_F(MessageReliabilityServiceTest, FewestSendsFirstAndSmallerMessagesFillTheBudget) {
    service.QueueReliableMessage(Message("a"));
    service.QueueReliableMessage(Message("b"));
    for (int i = 0; i < 3; ++i) Carried(Send().sequence);
    service.QueueReliableMessage(Message("c"));
    EXPECT_EQ(Carried(Send().sequence), (std::vector<std::string>{"c", "a", "b"}));

    MessageReliabilityService budget(clock);
    auto collection = OutgoingMessengerReliableMessageCollection::Create(engine::Allocator::Persistent);
    budget.QueueReliableMessage(SendChatReliableMessage("x", std::string(297, 'a')));  // 300 bytes
    budget.QueueReliableMessage(SendChatReliableMessage("x", std::string(297, 'b')));  // 300 bytes
    budget.QueueReliableMessage(SendChatReliableMessage("x", std::string(97, 'c')));   // 100 bytes
    budget.TryAddReliableMessages(collection, 1);
    ASSERT_EQ(collection.sendChatReliableMessages.Length(), 2);
    EXPECT_EQ(collection.sendChatReliableMessages[0].text.View()[0], 'a');
    EXPECT_EQ(collection.sendChatReliableMessages[1].text.View()[0], 'c');
    collection.Dispose();
}

// A record of a chosen size, and a packet collection that lists what it was given.
class SizedMessage final : public IOutgoingReliableMessage {
public:
    SizedMessage(int index_, int32_t size_) : index(index_), bytes(size_) {}
    void rawSequence(uint16_t value) override { sequence = value; }
    uint16_t rawSequence() const override { return sequence; }
    int32_t size() const override { return bytes; }
    ReliableMessageCode GetCode() const override { return ReliableMessageCode::SendChatMessage; }
    const void* Record(const std::type_info&) const override { return nullptr; }
    int index;
    int32_t bytes;
    uint16_t sequence = 0;
};
struct ListingCollection final : IOutgoingReliableMessageCollection {
    void AddMessage(const IOutgoingReliableMessage* message) override {
        added.push_back(static_cast<const SizedMessage*>(message)->index);
    }
    void Write(engine::ByteStreamWriter&) const override {}
    std::vector<int> added;
};

// Every pending message is tried in turn against what is left of the 512 bytes; one that
// can never fit is queued like any other, stays pending through acknowledgements and
// never keeps smaller messages out of a packet.
TEST_F(MessageReliabilityServiceTest, BudgetTable) {
    struct Case {
        std::vector<int32_t> sizes;
        std::vector<int> chosen;
    };
    const Case cases[] = {
        {{300, 300, 100}, {0, 2}},    {{512}, {0}},       {{513, 512}, {1}}, {{600, 10}, {1}},
        {{200, 700, 312, 1}, {0, 2}}, {{4096, 5000}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.sizes));
        MessageReliabilityService budget(clock);
        for (std::size_t i = 0; i < c.sizes.size(); ++i) {
            auto message = std::make_shared<SizedMessage>(static_cast<int>(i), c.sizes[i]);
            EXPECT_NO_THROW(budget.QueueReliableMessage(message));
            EXPECT_EQ(message->rawSequence(), i + 1);
        }
        ASSERT_EQ(budget.reliableMessagesSentSequences().size(), c.sizes.size());

        uint8_t bytes[16] = {};
        Opt<double> rtt;
        // Every packet is acknowledged at once; the first shows the choice, later ones carry
        // what is left until only the messages that never fit remain, which no packet takes.
        std::vector<int> lastAdded;
        for (uint16_t packet = 1; packet <= 6; ++packet) {
            engine::ByteStreamWriter writer(bytes, sizeof bytes);
            uint16_t sequence = 0;
            engine::netcode::Stopwatch* stopwatch = nullptr;
            budget.SendPacket(writer, sequence, stopwatch);
            ListingCollection collection;
            budget.TryAddReliableMessages(collection, sequence);
            if (packet == 1) {
                EXPECT_EQ(collection.added, c.chosen);
            }
            lastAdded = collection.added;
            budget.ReceivePacket(packet, 1, sequence, clock.NowTicks(), 0, rtt);
        }
        EXPECT_TRUE(lastAdded.empty());
        std::size_t neverFit = 0;
        for (int32_t size : c.sizes) neverFit += size > 512 ? 1 : 0;
        EXPECT_EQ(budget.reliableMessagesSentSequences().size(), neverFit);
        for (const MessageSendSequence& entry : budget.reliableMessagesSentSequences()) {
            EXPECT_GT(entry.size, 512);
            EXPECT_EQ(entry.count, 0);
        }
    }
    // Nothing to queue is ignored.
    service.QueueReliableMessage(std::shared_ptr<IOutgoingReliableMessage>());
    EXPECT_TRUE(service.reliableMessagesSentSequences().empty());
    EXPECT_EQ(service.sentReliableSequence(), 0);
}

TEST_F(MessageReliabilityServiceTest, ChatLinesAreCutToFitTheBudget) {
    SendChatReliableMessage tooLong;
    tooLong.topic = "guild";
    tooLong.text = std::string(600, 'x');
    ASSERT_GT(tooLong.size(), 512);
    service.QueueReliableMessage(tooLong);
    EXPECT_EQ(service.reliableMessagesSentSequences().size(), 1u);

    // Chat lines are cut to what fits beside their topic, at a character boundary.
    std::string line;
    for (int i = 0; i < 400; ++i) line += "\xC3\xA9";  // 800 bytes of two-byte characters
    SendChatReliableMessage cut("guild", line);
    EXPECT_LE(cut.size(), 512);
    EXPECT_EQ(cut.text.Length() % 2, 0);
}

TEST_F(MessageReliabilityServiceTest, AFarJumpIsStoredButIsNotNewer) {
    for (int s = 1; s <= 5; ++s) Receive(static_cast<uint16_t>(s));
    Receive(static_cast<uint16_t>(5 + 40000));
    EXPECT_EQ(service.mostRecentReceivedSequence(), 5);
    EXPECT_EQ(service.packetLostCount(), 0);
}

TEST_F(MessageReliabilityServiceTest, AMissingPacketIsCountedWhenTheNewestIsTwentyOneAhead) {
    for (int s = 1; s <= 30; ++s) {
        if (s == 5) continue;
        Receive(static_cast<uint16_t>(s));
        EXPECT_EQ(service.packetLostCount(), s >= 26 ? 1 : 0) << "after packet " << s;
    }
    // A packet that arrives after its slot was judged still counts as lost.
    Receive(5);
    EXPECT_EQ(service.packetLostCount(), 1);
}

TEST_F(MessageReliabilityServiceTest, AStateFromAnEarlierLapCountsAsLost) {
    for (int s = 1; s <= 25; ++s) Receive(static_cast<uint16_t>(s));
    EXPECT_EQ(service.packetLostCount(), 0);
    clock.Advance(6.0);
    // Jump one lap ahead minus a little: slots 5 .. are judged again, with 5-second-old states.
    Receive(static_cast<uint16_t>(25 + 1024 - 1000));
    EXPECT_GT(service.packetLostCount(), 0);
}

TEST_F(MessageReliabilityServiceTest, OneRoundTripSamplePerNewestPacket) {
    service.QueueReliableMessage(Message("m"));
    engine::netcode::Stopwatch* stopwatch = nullptr;
    Header sent = Send(&stopwatch);
    Carried(sent.sequence);
    // The acknowledging datagram arrived 80 ms after "now"; the server held it 30 ms.
    Opt<double> rtt = Receive(1, sent.sequence, 1, clock.NowTicks() + 800000, 30);
    ASSERT_TRUE(rtt.HasValue());
    EXPECT_NEAR(rtt.Value(), 50.0, 5.0);
    EXPECT_TRUE(service.reliableMessagesSentSequences().empty());
    EXPECT_FALSE(Receive(2, sent.sequence, 1).HasValue());

    // A negative result becomes 0.
    Header next = Send();
    Opt<double> negative = Receive(3, next.sequence, 1, clock.NowTicks() - 10'000'000, 0);
    ASSERT_TRUE(negative.HasValue());
    EXPECT_EQ(negative.Value(), 0.0);
}

}  // namespace
}  // namespace message_reliability_service_test
}  // namespace brenmoor
