/*
 * Builds, rebases, empties and serialises one game state packet. Write puts out the header, player
 * block, critters and reliable groups with no tags between these parts, so a reader must follow
 * the same order. CorrectTime changes sendTime in place, and Write sends whatever sendTime then
 * holds.
 */
#include "net/protocol/IncomingGameStateMessage.h"

#include <algorithm>

#include "engine/io/ByteStreamWriter.h"
#include "net/protocol/NetworkUtils.h"

namespace brenmoor {

IncomingGameStateMessage IncomingGameStateMessage::Create(engine::Allocator allocator) {
    IncomingGameStateMessage message;
    message.reliableMessages = IncomingGameReliableMessageCollection::Create(allocator);
    message.critterStates = engine::NativeList<CritterState>(allocator);
    return message;
}

// Meant to run once per message, as a second call would subtract the origin from sendTime again.
// With origin 10000, serverTime 12500 gives time 2.5 and sendTime 12480 becomes 2480.
void IncomingGameStateMessage::CorrectTime(uint32_t serverTimeOrigin) {
    if (serverTime >= serverTimeOrigin) {
        time = static_cast<float>(serverTime - serverTimeOrigin) / 1000.0f;
        sendTime = sendTime - serverTimeOrigin;
    } else {
        sendTime = 0;
        time = 0.0f;
    }
}

// Header, clock and rtt fields keep their old values, so a reused message needs them set anew.
void IncomingGameStateMessage::Clear() {
    playerStateCollection = PlayerStateCollection(0);
    reliableMessages.Clear();
    if (critterStates.IsCreated()) critterStates.Clear();
}

void IncomingGameStateMessage::Dispose() {
    reliableMessages.Dispose();
    critterStates.Dispose();
}

void* IncomingGameStateMessage::GetMessageList(const std::type_info& type) {
    // A message whose lists were never made holds none.
    return reliableMessages.IsCreated() ? reliableMessages.Get(type) : nullptr;
}

void IncomingGameStateMessage::Write(engine::ByteStreamWriter& writer, uint8_t delay) const {
    writer.WriteUShort(rawSequence);
    writer.WriteUShort(ack);
    writer.WriteUInt(ackBits);
    writer.WriteByte(sleep);
    writer.WriteUInt(sendTime);
    writer.WriteByte(delay);
    writer.WriteUShort(playerAngle);
    writer.WriteShort(playerRotationVelocity);
    NetworkUtils::WritePackedUInt32(writer, lastTickPlayerMoveDeltaTime);
    playerStateCollection.Write(writer);
    // The count is one byte: of 300 critters the first 255 are sent, and the loop uses the same
    // capped number.
    int critterCount = critterStates.IsCreated() ? std::min(critterStates.Length(), 255) : 0;
    writer.WriteByte(static_cast<uint8_t>(critterCount));
    for (int i = 0; i < critterCount; ++i) {
        writer.WriteByte(critterStates[i].critterId);
        writer.WriteShort(critterStates[i].position.x);
        writer.WriteShort(critterStates[i].position.z);
    }
    // The reliable part opens with its group count, so a lone 0 byte means no groups follow.
    if (reliableMessages.IsCreated())
        reliableMessages.Write(writer);
    else
        writer.WriteByte(0);
}

}  // namespace brenmoor
