#pragma once
// A callable with an identity, for listener lists that remove "the first equal callback":
// two callbacks are equal when they call the same member function on the same object, the
// same free function, or are copies of one callback made from any other callable.
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/Event.h"

namespace brenmoor {

template <typename... Args>
class Callback {
public:
    Callback() = default;

    // A free function.
    Callback(void (*function)(Args...))  // NOLINT: converts like the function it wraps
        : function_(function), key_(engine::detail::HandlerKey::Make(nullptr, function)) {}

    // Any other callable; equal only to its own copies.
    template <typename F>
    requires(!std::is_same_v<std::decay_t<F>, Callback> && !std::is_convertible_v<F, void (*)(Args...)> &&
             std::is_invocable_v<F&, Args...>) Callback(F&& callable)  // NOLINT: converts like the callable it wraps
        : function_(std::forward<F>(callable)) {
        static std::atomic<std::uint64_t> next{1};
        key_ = engine::detail::HandlerKey::Make(nullptr, next.fetch_add(1));
    }

    // object->member.
    template <typename T, typename C, typename R, typename... P>
    requires std::is_base_of_v<C, T>
    static Callback Bind(T* object, R (C::*member)(P...)) {
        C* target = object;
        Callback callback;
        callback.function_ = [target, member](Args... args) { (target->*member)(std::forward<Args>(args)...); };
        callback.key_ = engine::detail::HandlerKey::Make(static_cast<const void*>(target), member);
        return callback;
    }
    template <typename T, typename C, typename R, typename... P>
    requires std::is_base_of_v<C, T>
    static Callback Bind(const T* object, R (C::*member)(P...) const) {
        const C* target = object;
        Callback callback;
        callback.function_ = [target, member](Args... args) { (target->*member)(std::forward<Args>(args)...); };
        callback.key_ = engine::detail::HandlerKey::Make(static_cast<const void*>(target), member);
        return callback;
    }

    void operator()(Args... args) const {
        if (function_) function_(std::forward<Args>(args)...);
    }
    explicit operator bool() const { return static_cast<bool>(function_); }

    friend bool operator==(const Callback& a, const Callback& b) { return a.key_ == b.key_; }

private:
    std::function<void(Args...)> function_;
    engine::detail::HandlerKey key_;
};

}  // namespace brenmoor
