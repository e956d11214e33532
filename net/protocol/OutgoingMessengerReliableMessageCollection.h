#pragma once
// The client's reliable records of one outgoing messenger packet, written as groups in the
// fixed order subscribe, unsubscribe, chat, update mode.
#include <cstdint>
#include <type_traits>

#include "engine/native/NativeList.h"
#include "net/protocol/IOutgoingReliableMessageCollection.h"
#include "net/protocol/MessengerReliableMessages.h"

namespace brenmoor {

class OutgoingMessengerReliableMessageCollection final : public IOutgoingReliableMessageCollection {
public:
    engine::NativeList<SubscribeUserToTopicReliableMessage> subscribeUserToTopicReliableMessages;
    engine::NativeList<UnsubscribeUserFromReliableMessage> unsubscribeUserFromReliableMessages;
    engine::NativeList<SendChatReliableMessage> sendChatReliableMessages;
    engine::NativeList<SetUpdateModeReliableMessage> setUpdateModeReliableMessages;

    OutgoingMessengerReliableMessageCollection() = default;
    static OutgoingMessengerReliableMessageCollection Create(engine::Allocator allocator);

    // Subscribe, unsubscribe and chat records are appended; anything else (the update mode
    // too) is ignored.
    void AddMessage(const IOutgoingReliableMessage* message) override;
    template <typename T>
    requires(!std::is_pointer_v<T>) void AddMessage(const T& message) {
        if constexpr (std::is_same_v<T, SubscribeUserToTopicReliableMessage>)
            subscribeUserToTopicReliableMessages.Add(message);
        if constexpr (std::is_same_v<T, UnsubscribeUserFromReliableMessage>)
            unsubscribeUserFromReliableMessages.Add(message);
        if constexpr (std::is_same_v<T, SendChatReliableMessage>) sendChatReliableMessages.Add(message);
    }

    // How many of the four lists are non-empty.
    uint8_t messageCount() const;
    void Write(engine::ByteStreamWriter& writer) const override;

    void Clear();
    void Dispose();
};

}  // namespace brenmoor
