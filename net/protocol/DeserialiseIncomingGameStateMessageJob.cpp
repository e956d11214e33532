#include "net/protocol/DeserialiseIncomingGameStateMessageJob.h"

#include "engine/io/ByteStreamReader.h"
#include "net/protocol/NetworkUtils.h"

namespace brenmoor {

DeserialiseIncomingGameStateMessageJob DeserialiseIncomingGameStateMessageJob::Create(engine::Allocator allocator) {
    DeserialiseIncomingGameStateMessageJob job;
    job.messageBases = engine::NativeArray<IncomingGameStateMessageBase>(1, allocator);
    job.reliableMessages = IncomingGameReliableMessageCollection::Create(allocator);
    job.critterStates = engine::NativeList<CritterState>(allocator);
    return job;
}

void DeserialiseIncomingGameStateMessageJob::Execute() {
    engine::ByteStreamReader reader(buffer, length);
    IncomingGameStateMessageBase& base = messageBases[0];
    base.rawSequence = reader.ReadUShort();
    base.ack = reader.ReadUShort();
    base.ackBits = reader.ReadUInt();
    base.sleep = reader.ReadByte();
    base.sendTime = reader.ReadUInt();
    uint8_t delay = reader.ReadByte();
    base.serverTime = delay > base.sendTime ? 0 : base.sendTime - delay;
    base.time = 0.0f;
    base.playerAngle = reader.ReadUShort();
    base.playerRotationVelocity = reader.ReadShort();
    base.lastTickPlayerMoveDeltaTime = NetworkUtils::ReadPackedUInt32(reader);
    base.playerStateCollection = PlayerStateCollection(reader);

    int critterCount = reader.ReadByte();
    for (int i = 0; i < critterCount; ++i) {
        uint8_t critterId = reader.ReadByte();
        int16_t x = reader.ReadShort();
        int16_t z = reader.ReadShort();
        critterStates.Add(CritterState(critterId, Point(x, z)));
    }

    int groupCount = reader.ReadByte();
    for (int i = 0; i < groupCount; ++i) AddMessages(reader);
}

void DeserialiseIncomingGameStateMessageJob::AddMessages(engine::ByteStreamReader& reader) {
    auto code = static_cast<ReliableMessageCode>(reader.ReadByte());
    int count = reader.ReadByte();
    // A code of another channel or direction reads nothing more: the next byte is taken as
    // the next group's code.
    reliableMessages.ReadMessages(code, count, reader);
}

IncomingGameStateMessage DeserialiseIncomingGameStateMessageJob::Result() const {
    const IncomingGameStateMessageBase& base = messageBases[0];
    IncomingGameStateMessage message;
    message.receivedTick = receivedTick;
    message.rtt = rtt;
    message.rawSequence = base.rawSequence;
    message.ack = base.ack;
    message.ackBits = base.ackBits;
    message.sleep = base.sleep;
    message.sendTime = base.sendTime;
    message.serverTime = base.serverTime;
    message.time = base.time;
    message.playerAngle = base.playerAngle;
    message.playerRotationVelocity = base.playerRotationVelocity;
    message.lastTickPlayerMoveDeltaTime = base.lastTickPlayerMoveDeltaTime;
    message.playerStateCollection = base.playerStateCollection;
    message.reliableMessages = reliableMessages;
    message.critterStates = critterStates;
    return message;
}

void DeserialiseIncomingGameStateMessageJob::Clear() {
    reliableMessages.Clear();
    if (critterStates.IsCreated()) critterStates.Clear();
}

void DeserialiseIncomingGameStateMessageJob::Dispose() {
    messageBases.Dispose();
    reliableMessages.Dispose();
    critterStates.Dispose();
}

}  // namespace brenmoor
