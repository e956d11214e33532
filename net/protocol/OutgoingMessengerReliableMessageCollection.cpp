/*
 * Sorts messenger records into one list per type and writes the lists as counted groups. Create
 * must supply the allocator before records are added; Write then reads the lists without emptying
 * them, so a reused collection needs Clear before its next packet. The update-mode list is
 * created, counted, written and cleared like the others, but AddMessage does not fill it.
 */
#include "net/protocol/OutgoingMessengerReliableMessageCollection.h"

#include "net/protocol/ReliableMessageGroups.h"

namespace brenmoor {

OutgoingMessengerReliableMessageCollection OutgoingMessengerReliableMessageCollection::Create(
    engine::Allocator allocator) {
    OutgoingMessengerReliableMessageCollection collection;
    collection.subscribeUserToTopicReliableMessages =
        engine::NativeList<SubscribeUserToTopicReliableMessage>(allocator);
    collection.unsubscribeUserFromReliableMessages = engine::NativeList<UnsubscribeUserFromReliableMessage>(allocator);
    collection.sendChatReliableMessages = engine::NativeList<SendChatReliableMessage>(allocator);
    collection.setUpdateModeReliableMessages = engine::NativeList<SetUpdateModeReliableMessage>(allocator);
    return collection;
}

// Tries three types in turn and appends to the list of the one that matches. An update-mode record
// matches no branch and is dropped, in line with Accepts in the class; null is dropped as well.
void OutgoingMessengerReliableMessageCollection::AddMessage(const IOutgoingReliableMessage* message) {
    if (message == nullptr) return;
    if (auto* record = message->As<SubscribeUserToTopicReliableMessage>())
        AddMessage(*record);
    else if (auto* record = message->As<UnsubscribeUserFromReliableMessage>())
        AddMessage(*record);
    else if (auto* record = message->As<SendChatReliableMessage>())
        AddMessage(*record);
}

// Gives the number of non-empty lists, from 0 to 4, so ten chat records and one subscribe record
// count as 2.
uint8_t OutgoingMessengerReliableMessageCollection::messageCount() const {
    return static_cast<uint8_t>(!subscribeUserToTopicReliableMessages.IsEmpty() +
                                !unsubscribeUserFromReliableMessages.IsEmpty() + !sendChatReliableMessages.IsEmpty() +
                                !setUpdateModeReliableMessages.IsEmpty());
}

void OutgoingMessengerReliableMessageCollection::Write(engine::ByteStreamWriter& writer) const {
    using namespace ReliableMessageGroups;
    WriteGroupCount(writer, GroupsOf(subscribeUserToTopicReliableMessages) +
                                GroupsOf(unsubscribeUserFromReliableMessages) + GroupsOf(sendChatReliableMessages) +
                                GroupsOf(setUpdateModeReliableMessages));
    // The qualification is needed: inside this method a plain Write would find the member
    // function, which takes only a writer, and hide the namespace's function.
    ReliableMessageGroups::Write(writer, subscribeUserToTopicReliableMessages);
    ReliableMessageGroups::Write(writer, unsubscribeUserFromReliableMessages);
    ReliableMessageGroups::Write(writer, sendChatReliableMessages);
    ReliableMessageGroups::Write(writer, setUpdateModeReliableMessages);
}

// A list without storage is passed over, so clearing a collection that did not come from Create is
// harmless.
void OutgoingMessengerReliableMessageCollection::Clear() {
    if (subscribeUserToTopicReliableMessages.IsCreated()) subscribeUserToTopicReliableMessages.Clear();
    if (unsubscribeUserFromReliableMessages.IsCreated()) unsubscribeUserFromReliableMessages.Clear();
    if (sendChatReliableMessages.IsCreated()) sendChatReliableMessages.Clear();
    if (setUpdateModeReliableMessages.IsCreated()) setUpdateModeReliableMessages.Clear();
}

void OutgoingMessengerReliableMessageCollection::Dispose() {
    subscribeUserToTopicReliableMessages.Dispose();
    unsubscribeUserFromReliableMessages.Dispose();
    sendChatReliableMessages.Dispose();
    setUpdateModeReliableMessages.Dispose();
}

}  // namespace brenmoor
