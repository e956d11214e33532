/*
 * Copies a packet's payload and parses the header fields from that copy, so the caller's span need
 * not outlive construction. The records stay unread in the buffer.
 */
#include "net/protocol/QueuedMessage.h"

#include <stdexcept>

#include "engine/io/ByteStreamReader.h"

namespace brenmoor {

QueuedMessage::QueuedMessage(std::span<const uint8_t> payload, int64_t receivedTick_)
    : buffer(payload, engine::Allocator::Persistent),
      length(static_cast<int32_t>(payload.size())),
      receivedTick(receivedTick_) {
    engine::ByteStreamReader reader(buffer, length);
    rawSequence = reader.ReadUShort();
    ack = reader.ReadUShort();
    ackBits = reader.ReadUInt();
    sleep = reader.ReadByte();
    sendTime = reader.ReadUInt();
    uint8_t delay = reader.ReadByte();
    // A send time of 1000 with delay 30 gives 970; with send time 10 the unsigned subtraction
    // would wrap, so 0 is used.
    serverTime = delay > sendTime ? 0 : sendTime - delay;
}

void QueuedMessage::CorrectTime(uint32_t) {
    throw std::logic_error("QueuedMessage: a queued packet cannot correct its time before it is deserialised");
}

void* QueuedMessage::GetMessageList(const std::type_info&) {
    throw std::logic_error("QueuedMessage: a queued packet holds no messages before it is deserialised");
}

}  // namespace brenmoor
