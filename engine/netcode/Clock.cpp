/*
 * Reads the system clock as Unix seconds or 100 ns ticks, and derives a simulated clock's ticks
 * from its seconds so that both agree.
 */
#include "engine/netcode/Clock.h"

#include <chrono>
#include <cmath>

#include "engine/netcode/NetcodeConstants.h"

namespace brenmoor::engine::netcode {

SystemClock& SystemClock::Instance() {
    static SystemClock clock;
    return clock;
}

double SystemClock::NowSeconds() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::int64_t SystemClock::NowTicks() const {
    using namespace std::chrono;
    auto since = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    // One tick is 100 ns, so 1 second past the epoch adds 10,000,000 ticks.
    return kUnixEpochTicks + since / 100;
}

std::int64_t SimulatedClock::NowTicks() const {
    return kUnixEpochTicks +
           static_cast<std::int64_t>(std::llround(NowSeconds() * static_cast<double>(kTicksPerSecond)));
}

void SimulatedClock::Advance(double seconds) {
    double current = seconds_.load();
    // A failed exchange reloads current, so advances made by several threads at once all add up.
    while (!seconds_.compare_exchange_weak(current, current + seconds)) {}
}

}  // namespace brenmoor::engine::netcode
