#pragma once
// The two server-to-client record lists of the messenger channel. Filled by the packet reader
// (the lists then belong to the reading job) or by the local fake messenger. The shared
// collection logic is in ReliableMessageCollections.h.
#include "engine/native/NativeList.h"
#include "net/protocol/MessengerReliableMessages.h"
#include "net/protocol/ReliableMessageCollections.h"

namespace brenmoor {

#define BRENMOOR_INCOMING_MESSENGER_RECORDS(X)                                 \
    X(AddMessengerMessageReliableMessage, addMessengerMessageReliableMessages) \
    X(RemoveMessengerMessageReliableMessage, removeMessengerMessageReliableMessages)

struct IncomingMessengerReliableMessageCollection
    : IncomingReliableMessageCollectionBase<IncomingMessengerReliableMessageCollection> {
#define BRENMOOR_DECLARE_LIST(Type, member) engine::NativeList<Type> member;
    BRENMOOR_INCOMING_MESSENGER_RECORDS(BRENMOOR_DECLARE_LIST)
#undef BRENMOOR_DECLARE_LIST

#define BRENMOOR_VISIT_LIST(Type, member) visit(member);
    template <typename F>
    void ForEachList(F&& visit) {
        BRENMOOR_INCOMING_MESSENGER_RECORDS(BRENMOOR_VISIT_LIST)
    }
    template <typename F>
    void ForEachList(F&& visit) const {
        BRENMOOR_INCOMING_MESSENGER_RECORDS(BRENMOOR_VISIT_LIST)
    }
#undef BRENMOOR_VISIT_LIST
};

}  // namespace brenmoor
