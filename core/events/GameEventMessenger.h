#pragma once
// The application-wide channel through which gameplay and meta-game code
// announce what the player did, without knowing who listens.
//
// Subscribers are called synchronously, in subscription order, over the list
// as it was when the publication started: subscribing or unsubscribing during a
// publication takes effect from the next one. Subscribing and unsubscribing are
// safe from any thread: they replace the immutable list under a lock and bump a
// generation counter. Publishing takes no lock and makes no atomic
// read-modify-write: each thread keeps its own snapshot of the list and only
// refreshes it (under the lock, once) after the generation has moved.

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include "core/events/IGameEventMessage.h"

namespace brenmoor {

// One subscriber: what to call, and who it is. Two callbacks are equal when they
// name the same target object and operation, so removal finds what was added.
class GameEventCallback {
public:
    using Function = void (*)(const GameEventMessagePtr&);

    GameEventCallback() = default;
    // A free function, identified by its address.
    GameEventCallback(Function function);  // NOLINT: implicit, like a delegate

    // target->method, identified by the target and the member.
    template <typename T>
    static GameEventCallback Bind(T* target, void (T::*method)(const GameEventMessagePtr&)) {
        GameEventCallback callback;
        callback.m_Invoke = [target, method](const GameEventMessagePtr& message) { (target->*method)(message); };
        callback.m_Target = target;
        callback.m_MethodType = &typeid(method);
        static_assert(sizeof(method) <= sizeof(callback.m_Method));
        std::memcpy(callback.m_Method.data(), &method, sizeof(method));
        return callback;
    }

    // Any callable, identified by `target` and a key of the caller's choice
    // (for instance the address of a static tag).
    static GameEventCallback Make(const void* target, const void* key,
                                  std::function<void(const GameEventMessagePtr&)> function);

    explicit operator bool() const { return static_cast<bool>(m_Invoke); }
    void operator()(const GameEventMessagePtr& message) const { m_Invoke(message); }
    bool operator==(const GameEventCallback& other) const;

private:
    std::function<void(const GameEventMessagePtr&)> m_Invoke;
    const void* m_Target = nullptr;
    const std::type_info* m_MethodType = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> m_Method{};
};

class GameEventMessenger {
public:
    // Appends a subscriber; the same one may be added more than once and is then
    // called once per subscription.
    static void Subscribe(GameEventCallback callback);
    // Removes the last occurrence of an equal subscriber; nothing when absent.
    static void Unsubscribe(const GameEventCallback& callback);

    template <typename T>
    static void Subscribe(T* target, void (T::*method)(const GameEventMessagePtr&)) {
        Subscribe(GameEventCallback::Bind(target, method));
    }
    template <typename T>
    static void Unsubscribe(T* target, void (T::*method)(const GameEventMessagePtr&)) {
        Unsubscribe(GameEventCallback::Bind(target, method));
    }

    // Calls every subscriber with `message`. An error a subscriber raises ends the
    // publication there and reaches the caller.
    static void PublishMessage(const GameEventMessagePtr& message);

    static std::size_t SubscriberCount();

private:
    using List = std::vector<GameEventCallback>;
    struct Shared;
    struct Snapshot;
    static Shared& State();
    static const List& CurrentForThisThread(Snapshot& snapshot);
    static void Replace(std::shared_ptr<const List> list);
};

}  // namespace brenmoor
