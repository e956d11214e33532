#pragma once
// Sequenced, acknowledged packets over unreliable datagrams for one channel client: numbers
// every outgoing packet and writes its acknowledgement header (own sequence, newest sequence
// received, 32 acknowledgement bits), keeps the client's reliable messages until a packet that
// carried them is acknowledged, picks which pending messages ride in each packet within the
// reliable byte budget, measures the round trip from the acknowledgement of the newest packet
// and counts incoming packets that never arrived.
//
// No locks: the owner serialises every call (main thread, or its keep-alive thread under its
// lock while the application is in the background).
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "core/collections/Opt.h"
#include "engine/netcode/Stopwatch.h"
#include "net/protocol/IOutgoingReliableMessageCollection.h"
#include "net/protocol/IReliableMessage.h"

namespace brenmoor {

namespace engine {
class ByteStreamWriter;
namespace netcode {
class IClock;
}
}  // namespace engine

// One packet sent or received.
class AckState {
public:
    explicit AckState(int32_t sequence_) : sequence(sequence_) {}

    int32_t sequence = 0;  // the packet's 16-bit sequence
    // Of a sent packet: started by the transport when the datagram actually leaves.
    engine::netcode::Stopwatch stopwatch;
    // Of a received packet: when it was taken in, in the service clock's 100 ns ticks.
    int64_t receivedTicks = 0;
};

// One pending reliable message and the packets that have carried it.
struct MessageSendSequence {
    std::shared_ptr<IOutgoingReliableMessage> message;
    std::vector<uint16_t> sequences;  // in sending order
    int32_t count = 0;                // how often it has been sent
    int32_t size = 0;

    void Add(uint16_t sequence) {
        sequences.push_back(sequence);
        count = static_cast<int32_t>(sequences.size());
    }
    bool ContainsSequence(uint16_t sequence) const;
};

class MessageReliabilityService {
public:
    static constexpr int BUFFER_SIZE = 1024;
    static constexpr int MAX_RELIABLE_MESSAGES_BYTE_COUNT = MaxReliableMessagesByteCount;
    static constexpr int SEQUENCE_SIZE = 65536;
    static constexpr int OFFSET_ACK_INDEX_PACKET_LOST = 20;
    // A received state older than this in its slot is taken for an earlier lap of the window.
    static constexpr int64_t kStaleReceivedStateTicks = 5 * 10'000'000LL;

    // Round trips and received states are timed on this clock (UTC ticks, the unit of the
    // transport's receive stamps); the system clock unless given.
    MessageReliabilityService();
    explicit MessageReliabilityService(const engine::netcode::IClock& clock);
    MessageReliabilityService(const MessageReliabilityService&) = delete;
    MessageReliabilityService& operator=(const MessageReliabilityService&) = delete;

    // Gives the message the next reliable sequence and makes it pending until a packet that
    // carried it is acknowledged. A message larger than the reliable budget of a packet is
    // never chosen: it stays pending for the life of the service and never blocks smaller
    // messages. Null is ignored.
    void QueueReliableMessage(std::shared_ptr<IOutgoingReliableMessage> message);
    template <typename T>
    requires requires(const T& record) {
        T::CODE;
        record.rawSequence;
        record.size();
    }
    std::shared_ptr<OutgoingReliableMessage<T>> QueueReliableMessage(const T& record) {
        auto message = std::make_shared<OutgoingReliableMessage<T>>(record);
        QueueReliableMessage(std::shared_ptr<IOutgoingReliableMessage>(message));
        return message;
    }

    // Writes the acknowledgement header of the next outgoing packet; gives its sequence and the
    // stopwatch the transport starts when the datagram leaves (owned by the service, valid
    // until the packet is acknowledged or its slot is reused).
    void SendPacket(engine::ByteStreamWriter& writer, uint16_t& rawSequence, engine::netcode::Stopwatch*& stopwatch);
    // Puts the pending messages chosen for packet `rawSequence` into its collection.
    void TryAddReliableMessages(IOutgoingReliableMessageCollection& collection, uint16_t rawSequence);
    // The pending entries chosen for one packet: fewest sends first (queueing order among
    // equals), each taken while it fits the budget that is left.
    std::vector<MessageSendSequence*> SelectReliableMessages();

    // Takes the header of one incoming packet; `rtt` is a round-trip sample in milliseconds
    // when the packet acknowledges the newest sent packet for the first time, else empty.
    void ReceivePacket(uint16_t rawSequence, uint32_t ackBits, uint16_t ack, int64_t receivedTick, uint8_t sleep,
                       Opt<double>& rtt);
    // Drops every pending message that packet `receivedSequence` carried.
    void TryRemoveReliableMessages(uint16_t receivedSequence);

    int32_t packetLostCount() const { return packetLostCount_; }
    uint16_t sentSequence() const { return sentSequence_; }
    uint16_t sentReliableSequence() const { return sentReliableSequence_; }
    std::optional<uint16_t> mostRecentReceivedSequence() const { return mostRecentReceivedSequence_; }
    const std::vector<MessageSendSequence>& reliableMessagesSentSequences() const {
        return reliableMessagesSentSequences_;
    }
    int32_t checkPacketLostAckIndex() const { return checkPacketLostAckIndex_; }
    // The acknowledgement bits the next packet would carry.
    uint32_t CurrentAckBits() const;

    static int Slot(int sequence) { return sequence & (BUFFER_SIZE - 1); }

private:
    const engine::netcode::IClock& clock_;
    std::array<std::unique_ptr<AckState>, BUFFER_SIZE> receivedAckStates_;
    std::array<std::unique_ptr<AckState>, BUFFER_SIZE> sentAckStates_;
    int receivedSlotCount_ = 0;
    std::optional<uint16_t> mostRecentReceivedSequence_;
    uint16_t sentSequence_ = 1;
    uint16_t sentReliableSequence_ = 0;
    std::vector<MessageSendSequence> reliableMessagesSentSequences_;
    int32_t packetLostCount_ = 0;
    int32_t checkPacketLostAckIndex_ = 0;
};

}  // namespace brenmoor
