/*
 * Holds the messenger channel's added and removed messages in two lists and writes them as groups.
 * The lists are named one by one here instead of through the header's table, so a new record type
 * needs its own line in Create, Get, Write, Clear and Dispose as well as a table row.
 */
#include "net/protocol/IncomingMessengerReliableMessageCollection.h"

#include "net/protocol/ReliableMessageGroups.h"

namespace brenmoor {

IncomingMessengerReliableMessageCollection IncomingMessengerReliableMessageCollection::Create(
    engine::Allocator allocator) {
    IncomingMessengerReliableMessageCollection collection;
    collection.addMessengerMessageReliableMessages = engine::NativeList<AddMessengerMessageReliableMessage>(allocator);
    collection.removeMessengerMessageReliableMessages =
        engine::NativeList<RemoveMessengerMessageReliableMessage>(allocator);
    return collection;
}

void* IncomingMessengerReliableMessageCollection::Get(const std::type_info& type) {
    if (type == typeid(AddMessengerMessageReliableMessage)) return &addMessengerMessageReliableMessages;
    if (type == typeid(RemoveMessengerMessageReliableMessage)) return &removeMessengerMessageReliableMessages;
    return nullptr;
}

void IncomingMessengerReliableMessageCollection::Write(engine::ByteStreamWriter& writer) const {
    // The sum must cover exactly the lists written below: 2 groups of added and 1 of removed
    // messages announce 3. A list left out of the sum would put groups on the wire that the count
    // does not announce.
    ReliableMessageGroups::WriteGroupCount(writer,
                                           ReliableMessageGroups::GroupsOf(addMessengerMessageReliableMessages) +
                                               ReliableMessageGroups::GroupsOf(removeMessengerMessageReliableMessages));
    ReliableMessageGroups::Write(writer, addMessengerMessageReliableMessages);
    ReliableMessageGroups::Write(writer, removeMessengerMessageReliableMessages);
}

// Either list may never have been created, so each is checked on its own.
void IncomingMessengerReliableMessageCollection::Clear() {
    if (addMessengerMessageReliableMessages.IsCreated()) addMessengerMessageReliableMessages.Clear();
    if (removeMessengerMessageReliableMessages.IsCreated()) removeMessengerMessageReliableMessages.Clear();
}

void IncomingMessengerReliableMessageCollection::Dispose() {
    addMessengerMessageReliableMessages.Dispose();
    removeMessengerMessageReliableMessages.Dispose();
}

}  // namespace brenmoor
