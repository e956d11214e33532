#pragma once
// The client's reliable records of one outgoing messenger packet, written as groups in the
// fixed order subscribe, unsubscribe, chat, update mode.
#include <type_traits>

#include "engine/native/NativeList.h"
#include "net/protocol/MessengerReliableMessages.h"
#include "net/protocol/ReliableMessageCollections.h"

namespace brenmoor {

class OutgoingMessengerReliableMessageCollection final
    : public OutgoingReliableMessageCollectionBase<OutgoingMessengerReliableMessageCollection> {
public:
    engine::NativeList<SubscribeUserToTopicReliableMessage> subscribeUserToTopicReliableMessages;
    engine::NativeList<UnsubscribeUserFromReliableMessage> unsubscribeUserFromReliableMessages;
    engine::NativeList<SendChatReliableMessage> sendChatReliableMessages;
    engine::NativeList<SetUpdateModeReliableMessage> setUpdateModeReliableMessages;

    // Subscribe, unsubscribe and chat records are taken; the update mode is not, so no update-mode group is ever
    // written.
    template <typename T>
    static constexpr bool Accepts = !std::is_same_v<T, SetUpdateModeReliableMessage>;

    template <typename F>
    void ForEachList(F&& visit) {
        visit(subscribeUserToTopicReliableMessages);
        visit(unsubscribeUserFromReliableMessages);
        visit(sendChatReliableMessages);
        visit(setUpdateModeReliableMessages);
    }
    template <typename F>
    void ForEachList(F&& visit) const {
        visit(subscribeUserToTopicReliableMessages);
        visit(unsubscribeUserFromReliableMessages);
        visit(sendChatReliableMessages);
        visit(setUpdateModeReliableMessages);
    }
};

}  // namespace brenmoor
