/*
 * Tracks packets in two rings of 1024 slots, one for sent and one for received sequences, and
 * reliable messages in a list of pending entries. SendPacket supplies the sequence that
 * TryAddReliableMessages then records on each message it chooses. ReceivePacket uses the peer's
 * acknowledgement bits to find those sequences again and drop the messages they carried, then
 * records the incoming packet, which feeds the next outgoing header and the loss count.
 */
#include "net/realtime/MessageReliabilityService.h"

#include <algorithm>
#include <cmath>

#include "core/utils/MathUtils.h"
#include "engine/io/ByteStreamWriter.h"
#include "engine/netcode/Clock.h"

namespace brenmoor {

bool MessageSendSequence::ContainsSequence(uint16_t sequence) const {
    return std::find(sequences.begin(), sequences.end(), sequence) != sequences.end();
}

MessageReliabilityService::MessageReliabilityService()
    : MessageReliabilityService(engine::netcode::SystemClock::Instance()) {}

// Only a reference is kept, so the clock must outlive the service.
MessageReliabilityService::MessageReliabilityService(const engine::netcode::IClock& clock) : clock_(clock) {}

void MessageReliabilityService::QueueReliableMessage(std::shared_ptr<IOutgoingReliableMessage> message) {
    if (!message) return;
    // A message beyond the budget of a packet is queued all the same: the selection skips it
    // every time, so it stays pending without holding back the smaller ones.
    const int32_t size = message->size();
    // Incremented before use: the first message gets 1, and after 65535 the number wraps to 0.
    ++sentReliableSequence_;
    message->rawSequence(sentReliableSequence_);
    MessageSendSequence entry;
    entry.message = std::move(message);
    entry.size = size;
    reliableMessagesSentSequences_.push_back(std::move(entry));
}

// Bit k stands for sequence ack - k. With 100, 99 and 97 received and 100 the newest, bits 0, 1
// and 3 are set, giving 11. The subtraction wraps in 16 bits, so ack 1 with k = 3 looks up 65534.
uint32_t MessageReliabilityService::CurrentAckBits() const {
    if (!mostRecentReceivedSequence_) return 0;
    const uint16_t ack = *mostRecentReceivedSequence_;
    uint32_t bits = 0;
    for (int k = 0; k < 32; ++k) {
        const uint16_t sequence = static_cast<uint16_t>(ack - k);
        const AckState* state = receivedAckStates_[Slot(sequence)].get();
        // Sequences 1024 apart share a slot, so an occupied slot proves nothing until its sequence
        // matches.
        if (state != nullptr && state->sequence == sequence) bits |= 1u << k;
    }
    return bits;
}

void MessageReliabilityService::SendPacket(engine::ByteStreamWriter& writer, uint16_t& rawSequence,
                                           engine::netcode::Stopwatch*& stopwatch) {
    rawSequence = sentSequence_;
    sentSequence_ = static_cast<uint16_t>(sentSequence_ + 1);
    // Before the first packet arrives the header has ack 0 and no bits; as the receiver acts on
    // bits alone, sequence 0 is not acknowledged by mistake.
    const uint16_t ack = mostRecentReceivedSequence_.value_or(0);
    writer.WriteUShort(rawSequence);
    writer.WriteUShort(ack);
    writer.WriteUInt(CurrentAckBits());
    // A packet displaced from its slot can no longer be acknowledged; its messages stay
    // pending and ride in later packets.
    auto& slot = sentAckStates_[Slot(rawSequence)];
    slot = std::make_unique<AckState>(rawSequence);
    stopwatch = &slot->stopwatch;
}

// Sorts the pending list itself and returns pointers into it, so they hold only until a message is
// queued or removed.
std::vector<MessageSendSequence*> MessageReliabilityService::SelectReliableMessages() {
    std::stable_sort(reliableMessagesSentSequences_.begin(), reliableMessagesSentSequences_.end(),
                     [](const MessageSendSequence& a, const MessageSendSequence& b) { return a.count < b.count; });
    std::vector<MessageSendSequence*> chosen;
    int total = 0;
    for (MessageSendSequence& entry : reliableMessagesSentSequences_) {
        // Skips instead of stopping: with 300 bytes left, an entry of 400 is passed over and a
        // later one of 200 still rides.
        if (total + entry.size > MAX_RELIABLE_MESSAGES_BYTE_COUNT) continue;
        total += entry.size;
        chosen.push_back(&entry);
    }
    return chosen;
}

void MessageReliabilityService::TryAddReliableMessages(IOutgoingReliableMessageCollection& collection,
                                                       uint16_t rawSequence) {
    for (MessageSendSequence* entry : SelectReliableMessages()) {
        // Raises the send count too, so in the next packet this message ranks behind those sent
        // less often.
        entry->Add(rawSequence);
        collection.AddMessage(entry->message.get());
    }
}

// A message may have ridden in several packets; the first of them to be acknowledged removes it,
// and later acknowledgements find nothing.
void MessageReliabilityService::TryRemoveReliableMessages(uint16_t receivedSequence) {
    std::erase_if(reliableMessagesSentSequences_, [receivedSequence](const MessageSendSequence& entry) {
        return entry.ContainsSequence(receivedSequence);
    });
}

void MessageReliabilityService::ReceivePacket(uint16_t rawSequence, uint32_t ackBits, uint16_t ack,
                                              int64_t receivedTick, uint8_t sleep, Opt<double>& rtt) {
    rtt = Opt<double>();
    for (int k = 0; k < 32; ++k) {
        if ((ackBits & (1u << k)) == 0) continue;
        const uint16_t sequence = static_cast<uint16_t>(ack - k);
        std::unique_ptr<AckState>& slot = sentAckStates_[Slot(sequence)];
        if (!slot || slot->sequence != sequence) continue;
        // Emptying the slot makes each acknowledgement count once; the same bit repeated in later
        // headers is skipped above.
        std::unique_ptr<AckState> state = std::move(slot);
        TryRemoveReliableMessages(sequence);
        if (k == 0) {
            // In double precision: a stamp far from the clock must not overflow.
            const double ticks = static_cast<double>(state->stopwatch.ElapsedTicks()) +
                                 static_cast<double>(receivedTick) - static_cast<double>(clock_.NowTicks());
            // Removes the time the packet waited here and the peer's sleep, at 10,000 ticks to the
            // millisecond. With 600,000 ticks elapsed, receipt 50,000 ticks ago and a sleep of 15,
            // the sample is 55 - 15 = 40 ms.
            const double sample = ticks / 10000.0 - sleep;
            rtt = Opt<double>(std::isnan(sample) || sample < 0.0 ? 0.0 : sample);
        }
    }

    std::unique_ptr<AckState>& received = receivedAckStates_[Slot(rawSequence)];
    // Counts slots ever filled; received slots are overwritten but never emptied.
    if (!received) ++receivedSlotCount_;
    received = std::make_unique<AckState>(rawSequence);
    received->receivedTicks = clock_.NowTicks();

    if (!mostRecentReceivedSequence_) {
        mostRecentReceivedSequence_ = rawSequence;
        checkPacketLostAckIndex_ = Slot(rawSequence);
        return;
    }
    const int newest = *mostRecentReceivedSequence_;
    const int d = static_cast<int>(rawSequence) - newest;
    // Newer means ahead by less than half the sequence range, across the wrap. From 65530 to 3, d
    // is -65527, which counts as newer; a duplicate has d = 0 and does not.
    const bool newer = (d >= 1 && d <= 32767) || d < -32768;
    if (!newer) return;
    mostRecentReceivedSequence_ = rawSequence;

    // Loss counting waits until 21 slots have been filled.
    if (receivedSlotCount_ < OFFSET_ACK_INDEX_PACKET_LOST + 1) return;
    const int target =
        MathUtils::GetWrappedArrayIndex(static_cast<int>(rawSequence) - OFFSET_ACK_INDEX_PACKET_LOST, BUFFER_SIZE);
    const int64_t now = clock_.NowTicks();
    // Slots are judged only once the newest packet is 20 ahead, which leaves late packets time to
    // arrive. If the last check stopped at 78 and packet 100 arrives, slots 78 and 79 are examined
    // and 80 is left for the next pass.
    for (int slot = checkPacketLostAckIndex_; slot != target; slot = (slot + 1) % BUFFER_SIZE) {
        const AckState* state = receivedAckStates_[slot].get();
        if (state == nullptr || now - state->receivedTicks > kStaleReceivedStateTicks) ++packetLostCount_;
    }
    checkPacketLostAckIndex_ = target;
}

}  // namespace brenmoor
