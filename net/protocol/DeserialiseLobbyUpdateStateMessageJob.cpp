/*
 * Reads one lobby packet into a header slot and the lobby record lists, and builds the message
 * from them. Create allocates the slot and lists, Execute fills them, Result combines them with
 * the job's own receivedTick and rtt, and Dispose releases them. Execute appends to the lists, so
 * records left from an earlier packet would show up in the next result.
 */
#include "net/protocol/DeserialiseLobbyUpdateStateMessageJob.h"

#include "engine/io/ByteStreamReader.h"

namespace brenmoor {

DeserialiseLobbyUpdateStateMessageJob DeserialiseLobbyUpdateStateMessageJob::Create(engine::Allocator allocator) {
    DeserialiseLobbyUpdateStateMessageJob job;
    job.messageBases = engine::NativeArray<IncomingLobbyStateMessageBase>(1, allocator);
    job.reliableMessages = IncomingLobbyReliableMessageCollection::Create(allocator);
    return job;
}

void DeserialiseLobbyUpdateStateMessageJob::Execute() {
    engine::ByteStreamReader reader(buffer, length);
    IncomingLobbyStateMessageBase base;
    base.rawSequence = reader.ReadUShort();
    base.ack = reader.ReadUShort();
    base.ackBits = reader.ReadUInt();
    base.sleep = reader.ReadByte();
    base.sendTime = reader.ReadUInt();
    uint8_t delay = reader.ReadByte();
    // One byte, so a packet carries at most 255 groups; zero is valid and adds no records.
    int groupCount = reader.ReadByte();
    for (int i = 0; i < groupCount; ++i) AddMessages(reader);
    // Stops at 0 rather than wrapping: sendTime 500 with delay 20 gives 480, sendTime 5 with delay
    // 20 gives 0.
    base.serverTime = delay > base.sendTime ? 0 : base.sendTime - delay;
    base.time = 0.0f;
    messageBases[0] = base;
}

void DeserialiseLobbyUpdateStateMessageJob::AddMessages(engine::ByteStreamReader& reader) {
    auto code = static_cast<ReliableMessageCode>(reader.ReadByte());
    int count = reader.ReadByte();
    reliableMessages.ReadMessages(code, count, reader);
}

IncomingLobbyStateMessage DeserialiseLobbyUpdateStateMessageJob::Result() const {
    const IncomingLobbyStateMessageBase& base = messageBases[0];
    IncomingLobbyStateMessage message;
    message.receivedTick = receivedTick;
    message.rtt = rtt;
    message.rawSequence = base.rawSequence;
    message.ack = base.ack;
    message.ackBits = base.ackBits;
    message.sleep = base.sleep;
    message.sendTime = base.sendTime;
    message.serverTime = base.serverTime;
    message.time = base.time;
    message.reliableMessages = reliableMessages;
    return message;
}

void DeserialiseLobbyUpdateStateMessageJob::Dispose() {
    messageBases.Dispose();
    reliableMessages.Dispose();
}

}  // namespace brenmoor
