/*
 * Keeps elapsed time as a banked total plus the stretch since the last start, read from a
 * monotonic clock that wall-clock changes do not disturb.
 */
#include "engine/netcode/Stopwatch.h"

#include <chrono>

namespace brenmoor::engine::netcode {

std::int64_t Stopwatch::NowNanoseconds() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

void Stopwatch::Start() {
    if (running_.load()) return;
    // Stored before the flag, so a reader that sees running_ true also sees this start time.
    startNs_.store(NowNanoseconds());
    running_.store(true);
}

void Stopwatch::Stop() {
    // The exchange lets just one of two concurrent Stop calls bank the stretch.
    if (!running_.exchange(false)) return;
    accumulatedNs_.fetch_add(NowNanoseconds() - startNs_.load());
}

void Stopwatch::Reset() {
    running_.store(false);
    accumulatedNs_.store(0);
}

void Stopwatch::Restart() {
    accumulatedNs_.store(0);
    startNs_.store(NowNanoseconds());
    running_.store(true);
}

std::int64_t Stopwatch::ElapsedTicks() const {
    std::int64_t total = accumulatedNs_.load();
    if (running_.load()) total += NowNanoseconds() - startNs_.load();
    return total / 100;
}

}  // namespace brenmoor::engine::netcode
