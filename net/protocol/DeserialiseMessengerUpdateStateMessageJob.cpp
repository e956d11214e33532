/*
 * Reads one messenger packet into a header slot and two record lists, one for added and one for
 * removed messenger messages. Execute parses the header and lets AddMessages sort each group into
 * its list by code; Result then joins the slot, the lists and the job's receive data. The lists
 * grow with each Execute, so Clear has to come before the job takes another packet.
 */
#include "net/protocol/DeserialiseMessengerUpdateStateMessageJob.h"

#include "engine/io/ByteStreamReader.h"

namespace brenmoor {

DeserialiseMessengerUpdateStateMessageJob DeserialiseMessengerUpdateStateMessageJob::Create(
    engine::Allocator allocator) {
    DeserialiseMessengerUpdateStateMessageJob job;
    job.messageBases = engine::NativeArray<IncomingMessengerStateMessageBase>(1, allocator);
    job.addMessengerMessageReliableMessages = engine::NativeList<AddMessengerMessageReliableMessage>(allocator);
    job.removeMessengerMessageReliableMessages = engine::NativeList<RemoveMessengerMessageReliableMessage>(allocator);
    return job;
}

void DeserialiseMessengerUpdateStateMessageJob::Execute() {
    engine::ByteStreamReader reader(buffer, length);
    // Filled locally and stored as a whole at the end, so the slot changes only once the groups
    // have been read.
    IncomingMessengerStateMessageBase base;
    base.rawSequence = reader.ReadUShort();
    base.ack = reader.ReadUShort();
    base.ackBits = reader.ReadUInt();
    base.sleep = reader.ReadByte();
    base.sendTime = reader.ReadUInt();
    uint8_t delay = reader.ReadByte();
    int groupCount = reader.ReadByte();
    for (int i = 0; i < groupCount; ++i) AddMessages(reader);
    // The time at which the state was taken, held at 0 when the delay exceeds the send time: 300
    // less 40 is 260, but 30 less 40 is 0.
    base.serverTime = delay > base.sendTime ? 0 : base.sendTime - delay;
    base.time = 0.0f;
    messageBases[0] = base;
}

void DeserialiseMessengerUpdateStateMessageJob::AddMessages(engine::ByteStreamReader& reader) {
    auto code = static_cast<ReliableMessageCode>(reader.ReadByte());
    int count = reader.ReadByte();
    // The record type alone decides how many bytes a record takes, so both branches must consume
    // exactly count records for the next group to start in the right place.
    if (code == AddMessengerMessageReliableMessage::CODE) {
        for (int i = 0; i < count; ++i)
            addMessengerMessageReliableMessages.Add(AddMessengerMessageReliableMessage::Read(reader));
    } else if (code == RemoveMessengerMessageReliableMessage::CODE) {
        for (int i = 0; i < count; ++i)
            removeMessengerMessageReliableMessages.Add(RemoveMessengerMessageReliableMessage::Read(reader));
    }
    // Any other code reads nothing more: the next byte is taken as the next group's code.
}

IncomingMessengerStateMessage DeserialiseMessengerUpdateStateMessageJob::Result() const {
    const IncomingMessengerStateMessageBase& base = messageBases[0];
    IncomingMessengerStateMessage message;
    message.receivedTick = receivedTick;
    message.rtt = rtt;
    message.rawSequence = base.rawSequence;
    message.ack = base.ack;
    message.ackBits = base.ackBits;
    message.sleep = base.sleep;
    message.sendTime = base.sendTime;
    message.serverTime = base.serverTime;
    message.time = base.time;
    // The two lists are fields of the job itself, so they are placed in the message's collection
    // one by one; a further list would need a line here, in Create, Clear and Dispose.
    message.reliableMessages.addMessengerMessageReliableMessages = addMessengerMessageReliableMessages;
    message.reliableMessages.removeMessengerMessageReliableMessages = removeMessengerMessageReliableMessages;
    return message;
}

void DeserialiseMessengerUpdateStateMessageJob::Clear() {
    // The check lets Clear run on a job whose lists were not allocated.
    if (addMessengerMessageReliableMessages.IsCreated()) addMessengerMessageReliableMessages.Clear();
    if (removeMessengerMessageReliableMessages.IsCreated()) removeMessengerMessageReliableMessages.Clear();
}

void DeserialiseMessengerUpdateStateMessageJob::Dispose() {
    messageBases.Dispose();
    addMessengerMessageReliableMessages.Dispose();
    removeMessengerMessageReliableMessages.Dispose();
}

}  // namespace brenmoor
