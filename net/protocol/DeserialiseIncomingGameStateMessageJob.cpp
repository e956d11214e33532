/*
 * Turns the payload of one game packet into the output slot and the record lists, then hands both
 * out as one message. Execute reads strictly in wire order: header, player state, critters,
 * reliable groups. It appends to the lists without emptying them, so Clear has to run between two
 * packets, and Result describes a packet only after Execute has run.
 */
#include "net/protocol/DeserialiseIncomingGameStateMessageJob.h"

#include "engine/io/ByteStreamReader.h"
#include "net/protocol/NetworkUtils.h"

namespace brenmoor {

DeserialiseIncomingGameStateMessageJob DeserialiseIncomingGameStateMessageJob::Create(engine::Allocator allocator) {
    auto job = CreateJob<DeserialiseIncomingGameStateMessageJob>(allocator);
    // The critter list is not part of the shared collection, so CreateJob does not allocate it;
    // Clear and Dispose handle it separately for the same reason.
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
    // Clamped because the subtraction is unsigned: sendTime 1000 with delay 30 gives 970, while
    // sendTime 10 with delay 30 gives 0 instead of wrapping to a huge time.
    base.serverTime = delay > base.sendTime ? 0 : base.sendTime - delay;
    base.time = 0.0f;
    base.playerAngle = reader.ReadUShort();
    base.playerRotationVelocity = reader.ReadShort();
    base.lastTickPlayerMoveDeltaTime = NetworkUtils::ReadPackedUInt32(reader);
    base.playerStateCollection = PlayerStateCollection(reader);

    int critterCount = reader.ReadByte();
    for (int i = 0; i < critterCount; ++i) {
        uint8_t critterId = reader.ReadByte();
        // The coordinates go into locals first, since C++ does not fix the order in which call
        // arguments are evaluated.
        int16_t x = reader.ReadShort();
        int16_t z = reader.ReadShort();
        critterStates.Add(CritterState(critterId, Point(x, z)));
    }

    int groupCount = reader.ReadByte();
    for (int i = 0; i < groupCount; ++i) AddMessages(reader);
}

IncomingGameStateMessage DeserialiseIncomingGameStateMessageJob::Result() const {
    const IncomingGameStateMessageBase& base = messageBases[0];
    IncomingGameStateMessage message;
    FillResult(message, base);
    message.playerAngle = base.playerAngle;
    message.playerRotationVelocity = base.playerRotationVelocity;
    message.lastTickPlayerMoveDeltaTime = base.lastTickPlayerMoveDeltaTime;
    message.playerStateCollection = base.playerStateCollection;
    message.critterStates = critterStates;
    return message;
}

void DeserialiseIncomingGameStateMessageJob::Clear() {
    IncomingGameReliableMessageCollection::Clear();
    if (critterStates.IsCreated()) critterStates.Clear();
}

void DeserialiseIncomingGameStateMessageJob::Dispose() {
    DeserialiseStateMessageJob::Dispose();
    if (critterStates.IsCreated()) critterStates.Dispose();
}

}  // namespace brenmoor
