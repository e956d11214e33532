#include "engine/RepeatingTimer.h"

#include "engine/Component.h"
#include "engine/Time.h"

namespace brenmoor::engine {

namespace {

// Slack for the frame clock's rounding: a call due at t runs in the frame whose time is t.
constexpr double kDueSlack = 1e-6;

Routine Repeat(double start, float delay, float interval, std::function<void()> action) {
    const double first = start + (delay > 0.0f ? static_cast<double>(delay) : 0.0);
    long long calls = 0;
    while (true) {
        const double due = first + static_cast<double>(calls) * (interval > 0.0f ? interval : 0.0);
        if (calls > 0 || delay > 0.0f) {
            co_await WaitUntil{[due] { return Time::timeAsDouble() + kDueSlack >= due; }};
        }
        action();
        ++calls;
        if (interval <= 0.0f) {
            co_await NextFrame{};
            // Every frame from here on: the due time is always reached.
            while (true) {
                action();
                co_await NextFrame{};
            }
        }
    }
}

}  // namespace

RoutineHandle RepeatingTimer::Start(Component& owner, float delay, float interval, std::function<void()> action) {
    return owner.StartCoroutine(Repeat(Time::timeAsDouble(), delay, interval, std::move(action)));
}

}  // namespace brenmoor::engine
