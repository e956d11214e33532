#pragma once
// Typed dispatch of messenger payloads: listeners register per payload class, and a raised
// payload goes to the listeners of the first class (in the order the classes got their first
// listener) of which it is an instance: the class itself, a class derived from it, or an
// interface it implements.
//
// A listener added during a raise first runs on the next raise; a listener removed during a
// raise is not called later in it.
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "data/saves/JsonNode.h"
#include "net/protocol/Callback.h"

namespace brenmoor {

template <typename TMessage>
class MessengerTypedEvent {
public:
    template <typename TPayload>
    using PayloadCallback = Callback<const TMessage&, int, const TPayload&>;

    class ICallbackList {
    public:
        virtual ~ICallbackList() = default;
        virtual void Raise(const TMessage& message, int sequence, const JsonNode& payload) = 0;
        // The payload is an instance of the list's class.
        virtual bool Accepts(const JsonNode& payload) const = 0;
        virtual int Count() const = 0;
    };

    template <typename TPayload>
    class CallbackList final : public ICallbackList {
    public:
        void Add(PayloadCallback<TPayload> callback) {
            callbacks.push_back(std::make_shared<Entry>(Entry{std::move(callback), false}));
        }
        // The first equal callback; absent ones are ignored.
        void Remove(const PayloadCallback<TPayload>& callback) {
            for (auto it = callbacks.begin(); it != callbacks.end(); ++it) {
                if ((*it)->callback == callback) {
                    (*it)->removed = true;
                    callbacks.erase(it);
                    return;
                }
            }
        }
        void Raise(const TMessage& message, int sequence, const JsonNode& payload) override {
            const TPayload* typed = As(payload);
            if (typed == nullptr) return;
            const std::vector<std::shared_ptr<Entry>> snapshot = callbacks;
            for (const auto& entry : snapshot)
                if (!entry->removed) entry->callback(message, sequence, *typed);
        }
        bool Accepts(const JsonNode& payload) const override { return As(payload) != nullptr; }
        int Count() const override { return static_cast<int>(callbacks.size()); }

    private:
        static const TPayload* As(const JsonNode& payload) {
            if constexpr (std::is_base_of_v<TPayload, JsonNode>)
                return &payload;
            else
                return dynamic_cast<const TPayload*>(&payload);
        }
        struct Entry {
            PayloadCallback<TPayload> callback;
            bool removed = false;
        };
        std::vector<std::shared_ptr<Entry>> callbacks;
    };

    MessengerTypedEvent() = default;
    MessengerTypedEvent(const MessengerTypedEvent&) = delete;
    MessengerTypedEvent& operator=(const MessengerTypedEvent&) = delete;

    template <typename TPayload>
    void AddEventListener(PayloadCallback<TPayload> callback) {
        ListOf<TPayload>(true)->Add(std::move(callback));
    }

    // Removes the first equal callback of the class; the class must have had a listener
    // (std::logic_error otherwise).
    template <typename TPayload>
    void RemoveEventListener(const PayloadCallback<TPayload>& callback) {
        CallbackList<TPayload>* list = ListOf<TPayload>(false);
        if (list == nullptr)
            throw std::logic_error("MessengerTypedEvent: no listener was ever added for that payload class");
        list->Remove(callback);
    }

    // Calls the listeners of the first class that accepts the payload; nothing when none does.
    void Raise(const TMessage& message, int sequence, const JsonNode& payload) {
        ICallbackList* list = nullptr;
        if (TryGetValue(payload, list)) list->Raise(message, sequence, payload);
    }

    bool TryGetValue(const JsonNode& payload, ICallbackList*& list) const {
        for (const auto& [type, candidate] : allCallbacks) {
            if (candidate->Accepts(payload)) {
                list = candidate.get();
                return true;
            }
        }
        list = nullptr;
        return false;
    }

    // One list per payload class that ever had a listener, in the order of their first listener.
    std::vector<std::pair<std::type_index, std::unique_ptr<ICallbackList>>> allCallbacks;

private:
    template <typename TPayload>
    CallbackList<TPayload>* ListOf(bool create) {
        const std::type_index type(typeid(TPayload));
        for (auto& [key, list] : allCallbacks)
            if (key == type) return static_cast<CallbackList<TPayload>*>(list.get());
        if (!create) return nullptr;
        allCallbacks.emplace_back(type, std::make_unique<CallbackList<TPayload>>());
        return static_cast<CallbackList<TPayload>*>(allCallbacks.back().second.get());
    }
};

}  // namespace brenmoor
