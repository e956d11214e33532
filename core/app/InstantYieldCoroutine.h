#pragma once
// Step-by-step routines (generators) and InstantYieldCoroutine, which runs nested ones
// without spending a frame on entering or leaving them.
//
//   YieldIterator Load() {
//       co_yield nullptr;          // wait one frame
//       co_yield Inner();          // nested: starts in the same step
//       co_yield waitInstruction;  // wait while its keepWaiting() holds
//       co_yield engine::WaitUntil{[] { return ready; }};  // the same, for a condition
//   }
#include <any>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "core/app/YieldProgress.h"
#include "engine/Routine.h"

namespace brenmoor {

// Keeps a routine waiting while keepWaiting() is true.
class CustomYieldInstruction {
public:
    virtual ~CustomYieldInstruction() = default;
    virtual bool keepWaiting() = 0;
};

// The engine's condition waits, run as custom wait instructions: WaitUntil holds until its
// condition is true, WaitWhile while it is. An empty condition holds nothing.
class ConditionYieldInstruction final : public CustomYieldInstruction {
public:
    ConditionYieldInstruction(std::function<bool()> predicate, bool waitWhileTrue)
        : predicate_(std::move(predicate)), waitWhileTrue_(waitWhileTrue) {}
    bool keepWaiting() override {
        if (!predicate_) return false;
        return predicate_() == waitWhileTrue_;
    }

private:
    std::function<bool()> predicate_;
    bool waitWhileTrue_;
};

struct NotSupportedError : std::logic_error {
    using std::logic_error::logic_error;
};
struct NotImplementedError : std::logic_error {
    using std::logic_error::logic_error;
};

class YieldIterator;

// One value a step routine yields.
struct YieldValue {
    enum class Kind { None, Wait, Nested, EngineInstruction, Other };
    Kind kind = Kind::None;
    std::shared_ptr<CustomYieldInstruction> wait;
    std::shared_ptr<YieldIterator> nested;
    std::any other;
};

class YieldIterator {
public:
    struct promise_type {
        YieldValue current;
        std::exception_ptr exception;

        YieldIterator get_return_object() { return YieldIterator(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        std::suspend_always yield_value(std::nullptr_t) {
            current = YieldValue{};
            return {};
        }
        std::suspend_always yield_value(std::shared_ptr<CustomYieldInstruction> wait) {
            current = YieldValue{};
            current.kind = wait ? YieldValue::Kind::Wait : YieldValue::Kind::None;
            current.wait = std::move(wait);
            return {};
        }
        std::suspend_always yield_value(YieldIterator&& nested);
        std::suspend_always yield_value(engine::WaitUntil wait) {
            return yield_value(std::make_shared<ConditionYieldInstruction>(std::move(wait.predicate), false));
        }
        std::suspend_always yield_value(engine::WaitWhile wait) {
            return yield_value(std::make_shared<ConditionYieldInstruction>(std::move(wait.predicate), true));
        }
        // The engine's own waits and progress reports.
        std::suspend_always yield_value(engine::NextFrame) { return Engine(); }
        std::suspend_always yield_value(engine::EndOfFrame) { return Engine(); }
        std::suspend_always yield_value(engine::WaitSeconds) { return Engine(); }
        std::suspend_always yield_value(engine::WaitRealSeconds) { return Engine(); }
        std::suspend_always yield_value(YieldProgress) { return Engine(); }
        template <typename T>
        requires(!std::is_convertible_v<std::decay_t<T>, std::shared_ptr<CustomYieldInstruction>>) std::suspend_always
            yield_value(T&& value) {
            current = YieldValue{};
            current.kind = YieldValue::Kind::Other;
            current.other = std::any(std::forward<T>(value));
            return {};
        }

    private:
        std::suspend_always Engine() {
            current = YieldValue{};
            current.kind = YieldValue::Kind::EngineInstruction;
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    YieldIterator() = default;
    explicit YieldIterator(Handle h) : handle_(h) {}
    YieldIterator(YieldIterator&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    YieldIterator& operator=(YieldIterator&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    YieldIterator(const YieldIterator&) = delete;
    YieldIterator& operator=(const YieldIterator&) = delete;
    ~YieldIterator() {
        if (handle_) handle_.destroy();
    }

    // Advances to the next value; false when the routine has ended.
    bool MoveNext();
    const YieldValue& Current() const;

private:
    Handle handle_;
};

inline std::suspend_always YieldIterator::promise_type::yield_value(YieldIterator&& nested) {
    current = YieldValue{};
    current.kind = YieldValue::Kind::Nested;
    current.nested = std::make_shared<YieldIterator>(std::move(nested));
    return {};
}

class InstantYieldCoroutine {
public:
    explicit InstantYieldCoroutine(YieldIterator routine);

    // The top routine's current value, or none when the stack is empty.
    const YieldValue& Current() const;
    // True while the routine goes on.
    bool MoveNext();
    [[noreturn]] void Reset();

    // Runs it as a waiting routine: one step per frame.
    static engine::Routine Run(std::shared_ptr<InstantYieldCoroutine> coroutine);

private:
    std::vector<std::shared_ptr<YieldIterator>> stack_;
};

}  // namespace brenmoor
