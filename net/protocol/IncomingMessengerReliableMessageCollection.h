#pragma once
// The two server-to-client record lists of the messenger channel. Filled by the packet reader
// (the lists then belong to the reading job) or by the local fake messenger.
#include <type_traits>
#include <typeinfo>

#include "engine/native/NativeList.h"
#include "net/protocol/MessengerReliableMessages.h"

namespace brenmoor {

struct IncomingMessengerReliableMessageCollection {
    engine::NativeList<AddMessengerMessageReliableMessage> addMessengerMessageReliableMessages;
    engine::NativeList<RemoveMessengerMessageReliableMessage> removeMessengerMessageReliableMessages;

    IncomingMessengerReliableMessageCollection() = default;
    static IncomingMessengerReliableMessageCollection Create(engine::Allocator allocator);
    bool IsCreated() const { return addMessengerMessageReliableMessages.IsCreated(); }

    // Appends a copy of an add or remove record; any other record type is ignored.
    template <typename T>
    requires(!std::is_pointer_v<T>) void AddMessage(const T& message) {
        if constexpr (std::is_same_v<T, AddMessengerMessageReliableMessage>)
            addMessengerMessageReliableMessages.Add(message);
        if constexpr (std::is_same_v<T, RemoveMessengerMessageReliableMessage>)
            removeMessengerMessageReliableMessages.Add(message);
    }
    template <typename T>
    void AddMessage(const T* message) {
        if (message != nullptr) AddMessage(*message);
    }
    template <typename... T>
    void AddMessages(const T&... messages) {
        (AddMessage(messages), ...);
    }

    template <typename T>
    engine::NativeList<T>* Get() {
        if constexpr (std::is_same_v<T, AddMessengerMessageReliableMessage>)
            return &addMessengerMessageReliableMessages;
        if constexpr (std::is_same_v<T, RemoveMessengerMessageReliableMessage>)
            return &removeMessengerMessageReliableMessages;
        return nullptr;
    }
    void* Get(const std::type_info& type);

    // The server's form: the group count and the non-empty lists as groups (fake messenger, tests).
    void Write(engine::ByteStreamWriter& writer) const;

    void Clear();
    void Dispose();
};

}  // namespace brenmoor
