/*
 * Collects the ready and invite records of a lobby packet and writes them as counted groups.
 * Records enter through AddMessage, which picks the list by runtime type, and leave through Write,
 * which leaves the lists untouched. The lists therefore keep their records until Clear or Dispose
 * is called.
 */
#include "net/protocol/OutgoingLobbyReliableMessageCollection.h"

#include "net/protocol/ReliableMessageGroups.h"

namespace brenmoor {

OutgoingLobbyReliableMessageCollection OutgoingLobbyReliableMessageCollection::Create(engine::Allocator allocator) {
    OutgoingLobbyReliableMessageCollection collection;
    collection.readyLobbyReliableMessages = engine::NativeList<ReadyLobbyReliableMessage>(allocator);
    collection.inviteLobbyReliableMessages = engine::NativeList<InviteLobbyReliableMessage>(allocator);
    return collection;
}

// Null and records of other types are ignored, and the caller gets no sign of it.
void OutgoingLobbyReliableMessageCollection::AddMessage(const IOutgoingReliableMessage* message) {
    if (message == nullptr) return;
    if (auto* record = message->As<ReadyLobbyReliableMessage>())
        AddMessage(*record);
    else if (auto* record = message->As<InviteLobbyReliableMessage>())
        AddMessage(*record);
}

// Each non-empty list adds 1, whatever its length, so the result is 0, 1 or 2.
uint8_t OutgoingLobbyReliableMessageCollection::messageCount() const {
    return static_cast<uint8_t>(!readyLobbyReliableMessages.IsEmpty() + !inviteLobbyReliableMessages.IsEmpty());
}

void OutgoingLobbyReliableMessageCollection::Write(engine::ByteStreamWriter& writer) const {
    // A list of more than 255 records spreads over several groups, each counted.
    ReliableMessageGroups::WriteGroupCount(writer, ReliableMessageGroups::GroupsOf(readyLobbyReliableMessages) +
                                                       ReliableMessageGroups::GroupsOf(inviteLobbyReliableMessages));
    // These calls must cover the same lists as the group count above, or the count would not match
    // the groups that follow.
    ReliableMessageGroups::Write(writer, readyLobbyReliableMessages);
    ReliableMessageGroups::Write(writer, inviteLobbyReliableMessages);
}

// The checks skip lists that were never created, as in a default-constructed collection.
void OutgoingLobbyReliableMessageCollection::Clear() {
    if (readyLobbyReliableMessages.IsCreated()) readyLobbyReliableMessages.Clear();
    if (inviteLobbyReliableMessages.IsCreated()) inviteLobbyReliableMessages.Clear();
}

void OutgoingLobbyReliableMessageCollection::Dispose() {
    readyLobbyReliableMessages.Dispose();
    inviteLobbyReliableMessages.Dispose();
}

}  // namespace brenmoor
