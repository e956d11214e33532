/*
 * Lets a worker sleep on real or simulated time while staying responsive to its stop signal. Both
 * clocks sleep through KeepAliveStopSignal::WaitFor, the simulated one in short repeated waits.
 * The clock in use is a process-wide atomic pointer, with a static steady clock as fallback.
 */
#include "net/realtime/KeepAliveClock.h"

namespace brenmoor {

namespace {
std::atomic<IKeepAliveClock*> currentClock{nullptr};
}

void KeepAliveStopSignal::Stop() {
    {
        // Setting the flag under the mutex keeps a waiter from missing the notification between
        // testing the flag and going to sleep.
        std::lock_guard<std::mutex> lock(mutex_);
        stopped_.store(true);
    }
    condition_.notify_all();
}

bool KeepAliveStopSignal::WaitFor(double seconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    return condition_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopped_.load(); });
}

double SteadyKeepAliveClock::NowSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void SteadyKeepAliveClock::Sleep(double seconds, KeepAliveStopSignal& signal) const { signal.WaitFor(seconds); }

void SimulatedKeepAliveClock::Sleep(double seconds, KeepAliveStopSignal& signal) const {
    // Fixed before sleepers_ rises, so an Advance made after seeing the sleeper counts in full:
    // asleep at 0 for 5 s, Advance(5) ends it.
    const double wakeUp = seconds_.load() + seconds;
    sleepers_.fetch_add(1);
    while (seconds_.load() < wakeUp) {
        if (signal.WaitFor(0.0002)) {
            sleepers_.fetch_sub(1);
            return;
        }
    }
    sleeps_.fetch_add(1);
    sleepers_.fetch_sub(1);
}

void SimulatedKeepAliveClock::Advance(double seconds) {
    double now = seconds_.load();
    // A failed exchange reloads now, so concurrent advances add up.
    while (!seconds_.compare_exchange_weak(now, now + seconds)) {}
}

IKeepAliveClock& KeepAliveClock::Current() {
    static SteadyKeepAliveClock steady;
    IKeepAliveClock* clock = currentClock.load();
    return clock != nullptr ? *clock : steady;
}

void KeepAliveClock::Set(IKeepAliveClock* clock) { currentClock.store(clock); }

}  // namespace brenmoor
