#pragma once
// Multicast callbacks. Handlers run in the order they were added. Adding or
// removing handlers while the event is being raised is safe: handlers added
// during a dispatch first run on the next one, and a handler removed during a
// dispatch does not run later in that dispatch (its owner may already be gone).
// Main-thread only; not thread-safe.

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/SmallBlocks.h"

namespace brenmoor::engine {

namespace detail {

// Identity of a handler bound to an object and a member function, so that
// Remove(obj, &T::Method) finds exactly what Add(obj, &T::Method) added.
struct HandlerKey {
    const void* object = nullptr;
    const std::type_info* type = nullptr;  // type of the member pointer
    std::array<unsigned char, 32> bytes{};

    bool operator==(const HandlerKey& other) const {
        return object == other.object && type != nullptr && other.type != nullptr &&
               std::type_index(*type) == std::type_index(*other.type) && bytes == other.bytes;
    }

    template <typename M>
    static HandlerKey Make(const void* object, M member) {
        static_assert(sizeof(M) <= 32, "member pointer too large");
        HandlerKey key;
        key.object = object;
        key.type = &typeid(M);
        std::memcpy(key.bytes.data(), &member, sizeof(M));
        return key;
    }
};

struct EventStateBase {
    virtual ~EventStateBase() = default;
    virtual void RemoveId(std::uint64_t id) = 0;
};

}  // namespace detail

/// Handle of one handler added with Event::Subscribe. Unsubscribes when it is
/// destroyed or reset; safe to outlive the event. Move-only.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventStateBase> state, std::uint64_t id) : state_(std::move(state)), id_(id) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Unsubscribe();
            state_ = std::move(other.state_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    ~Subscription() { Unsubscribe(); }

    /// Removes the handler (once; later calls do nothing).
    void Unsubscribe() {
        if (id_ != 0) {
            if (auto state = state_.lock()) state->RemoveId(id_);
        }
        id_ = 0;
        state_.reset();
    }
    /// Forgets the handler without removing it: it stays for the event's life.
    void Release() {
        id_ = 0;
        state_.reset();
    }
    bool IsActive() const { return id_ != 0 && !state_.expired(); }

private:
    std::weak_ptr<detail::EventStateBase> state_;
    std::uint64_t id_ = 0;
};

/// Identifier of a handler added with Event::Add(fn); pass it to Remove.
using HandlerId = std::uint64_t;

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // The handler list is made with the first handler: many events never get one.
    Event() = default;
    // An event belongs to its owner; copying it would duplicate subscribers.
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Adds a handler and returns its id for Remove(HandlerId).
    HandlerId Add(Handler handler) { return MadeState().Append(std::move(handler), {}, nullptr); }

    /// Adds a handler owned by `owner`; RemoveAll(owner) removes it again.
    HandlerId Add(const void* owner, Handler handler) { return MadeState().Append(std::move(handler), {}, owner); }

    /// Adds obj->member as a handler; Remove(obj, member) removes it by identity.
    /// The member may belong to a base class of the object's type.
    template <typename T, typename C, typename R, typename... P>
    requires std::is_base_of_v<C, T> HandlerId Add(T* object, R (C::*member)(P...)) {
        C* target = object;
        return MadeState().AppendMember(&CallMember<C, decltype(member)>, target,
                                        detail::HandlerKey::Make(static_cast<const void*>(target), member));
    }
    template <typename T, typename C, typename R, typename... P>
    requires std::is_base_of_v<C, T> HandlerId Add(const T* object, R (C::*member)(P...) const) {
        const C* target = object;
        return MadeState().AppendMember(&CallMember<const C, decltype(member)>, target,
                                        detail::HandlerKey::Make(static_cast<const void*>(target), member));
    }

    /// Adds a handler and returns an RAII handle that removes it.
    [[nodiscard]] Subscription Subscribe(Handler handler) {
        HandlerId id = Add(std::move(handler));
        return Subscription(std::weak_ptr<detail::EventStateBase>(state_), id);
    }

    /// Removes the handler with this id. Returns false when it is not present.
    bool Remove(HandlerId id) { return state_ && state_->RemoveIdChecked(id); }

    /// Removes the most recently added obj->member handler. False when absent.
    template <typename T, typename C, typename R, typename... P>
    requires std::is_base_of_v<C, T>
    bool Remove(T* object, R (C::*member)(P...)) {
        const C* target = object;
        return state_ && state_->RemoveKey(detail::HandlerKey::Make(static_cast<const void*>(target), member));
    }
    template <typename T, typename C, typename R, typename... P>
    requires std::is_base_of_v<C, T>
    bool Remove(const T* object, R (C::*member)(P...) const) {
        const C* target = object;
        return state_ && state_->RemoveKey(detail::HandlerKey::Make(static_cast<const void*>(target), member));
    }

    /// Removes every handler added for this owner or object.
    void RemoveAll(const void* owner) {
        if (state_) state_->RemoveOwner(owner);
    }
    /// Removes every handler.
    void Clear() {
        if (state_) state_->RemoveOwner(nullptr, true);
    }

    /// Whether obj->member is currently added.
    template <typename T, typename C, typename R, typename... P>
    requires std::is_base_of_v<C, T>
    bool Contains(T* object, R (C::*member)(P...)) const {
        const C* target = object;
        return state_ && state_->FindKey(detail::HandlerKey::Make(static_cast<const void*>(target), member)) >= 0;
    }

    std::size_t Count() const { return state_ ? state_->LiveCount() : 0; }
    bool Empty() const { return Count() == 0; }

    /// Calls every handler present when the dispatch starts, in order.
    void Invoke(Args... args) const {
        if (!state_) return;
        State& state = *state_;
        std::shared_ptr<State> keepAlive = state_;
        const std::size_t count = state.entries.size();
        ++state.dispatchDepth;
        struct Guard {
            State& s;
            ~Guard() {
                if (--s.dispatchDepth == 0) s.Compact();
            }
        } guard{state};
        // An entry stays where it is while any dispatch runs (removal only marks it, the list
        // closes up after the outermost dispatch) and the list lives as long as keepAlive.
        for (std::size_t i = 0; i < count; ++i) {
            const Entry* entry = state.entries[i].get();
            if (entry->removed) continue;
            if (entry->member != nullptr)
                entry->member(entry->target, entry->key, args...);
            else
                entry->handler(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    // A member handler is called through its key's copy of the member pointer, without a
    // std::function (whose own storage is too small for an object and a member pointer).
    using MemberCall = void (*)(const void* target, const detail::HandlerKey& key, Args... args);
    template <typename C, typename M>
    static void CallMember(const void* target, const detail::HandlerKey& key, Args... args) {
        M member;
        std::memcpy(&member, key.bytes.data(), sizeof(M));
        C* object = static_cast<C*>(const_cast<void*>(target));
        (object->*member)(args...);
    }

    struct Entry {
        HandlerId id = 0;
        Handler handler;
        MemberCall member = nullptr;
        const void* target = nullptr;
        detail::HandlerKey key;
        const void* owner = nullptr;
        bool removed = false;

        static void* operator new(std::size_t bytes) { return SmallBlocks::Allocate(bytes); }
        static void operator delete(void* block, std::size_t bytes) noexcept { SmallBlocks::Free(block, bytes); }
    };

    struct State final : detail::EventStateBase {
        // Most events have a few handlers: room for them comes with the first.
        static constexpr std::size_t kFirstRoom = 4;
        std::vector<std::unique_ptr<Entry>, SmallBlockAllocator<std::unique_ptr<Entry>>> entries;
        std::uint64_t nextId = 1;
        int dispatchDepth = 0;
        bool needsCompact = false;

        HandlerId Append(Handler handler, detail::HandlerKey key, const void* owner) {
            auto entry = std::make_unique<Entry>();
            entry->handler = std::move(handler);
            entry->key = key;
            entry->owner = owner;
            return Push(std::move(entry));
        }
        HandlerId AppendMember(MemberCall member, const void* target, const detail::HandlerKey& key) {
            auto entry = std::make_unique<Entry>();
            entry->member = member;
            entry->target = target;
            entry->key = key;
            entry->owner = target;
            return Push(std::move(entry));
        }
        HandlerId Push(std::unique_ptr<Entry> entry) {
            entry->id = nextId++;
            if (entries.capacity() == 0) entries.reserve(kFirstRoom);
            entries.push_back(std::move(entry));
            return entries.back()->id;
        }
        void MarkRemoved(std::size_t index) {
            entries[index]->removed = true;
            needsCompact = true;
            if (dispatchDepth == 0) Compact();
        }
        void Compact() {
            if (!needsCompact) return;
            std::erase_if(entries, [](const std::unique_ptr<Entry>& e) { return e->removed; });
            needsCompact = false;
        }
        void RemoveId(std::uint64_t id) override { RemoveIdChecked(id); }
        bool RemoveIdChecked(std::uint64_t id) {
            for (std::size_t i = 0; i < entries.size(); ++i) {
                if (!entries[i]->removed && entries[i]->id == id) {
                    MarkRemoved(i);
                    return true;
                }
            }
            return false;
        }
        long FindKey(const detail::HandlerKey& key) const {
            for (std::size_t i = entries.size(); i-- > 0;) {
                if (!entries[i]->removed && entries[i]->key == key) return static_cast<long>(i);
            }
            return -1;
        }
        bool RemoveKey(const detail::HandlerKey& key) {
            long index = FindKey(key);
            if (index < 0) return false;
            MarkRemoved(static_cast<std::size_t>(index));
            return true;
        }
        void RemoveOwner(const void* owner, bool all = false) {
            bool any = false;
            for (auto& e : entries) {
                if (!e->removed && (all || (owner != nullptr && e->owner == owner))) {
                    e->removed = true;
                    any = true;
                }
            }
            if (any) {
                needsCompact = true;
                if (dispatchDepth == 0) Compact();
            }
        }
        std::size_t LiveCount() const {
            std::size_t n = 0;
            for (const auto& e : entries) n += e->removed ? 0 : 1;
            return n;
        }
    };

    State& MadeState() {
        if (!state_) state_ = std::allocate_shared<State>(SmallBlockAllocator<State>());
        return *state_;
    }

    std::shared_ptr<State> state_;
};

}  // namespace brenmoor::engine
