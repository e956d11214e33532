#include "core/app/InstantYieldCoroutine.h"

namespace brenmoor {

namespace {
const YieldValue kNone{};
}

bool YieldIterator::MoveNext() {
    if (!handle_ || handle_.done()) return false;
    handle_.resume();
    if (handle_.promise().exception) std::rethrow_exception(std::exchange(handle_.promise().exception, nullptr));
    return !handle_.done();
}

const YieldValue& YieldIterator::Current() const {
    if (!handle_ || handle_.done()) return kNone;
    return handle_.promise().current;
}

InstantYieldCoroutine::InstantYieldCoroutine(YieldIterator routine) {
    stack_.push_back(std::make_shared<YieldIterator>(std::move(routine)));
}

const YieldValue& InstantYieldCoroutine::Current() const {
    if (stack_.empty()) return kNone;
    return stack_.back()->Current();
}

bool InstantYieldCoroutine::MoveNext() {
    for (;;) {
        if (stack_.empty()) return false;
        std::shared_ptr<YieldIterator> top = stack_.back();
        const YieldValue& before = top->Current();
        if (before.kind == YieldValue::Kind::Wait && before.wait->keepWaiting()) return true;
        if (!top->MoveNext()) {
            stack_.pop_back();
            continue;
        }
        const YieldValue& value = top->Current();
        switch (value.kind) {
            case YieldValue::Kind::Wait:
                if (value.wait->keepWaiting()) return true;
                continue;
            case YieldValue::Kind::Nested: stack_.push_back(value.nested); continue;
            case YieldValue::Kind::None: return true;
            case YieldValue::Kind::EngineInstruction:
                throw NotSupportedError("InstantYieldCoroutine cannot run this yield instruction instantly");
            case YieldValue::Kind::Other: return true;
        }
    }
}

void InstantYieldCoroutine::Reset() { throw NotImplementedError("InstantYieldCoroutine cannot be rewound"); }

engine::Routine InstantYieldCoroutine::Run(std::shared_ptr<InstantYieldCoroutine> coroutine) {
    while (coroutine->MoveNext()) co_await engine::NextFrame{};
}

}  // namespace brenmoor
