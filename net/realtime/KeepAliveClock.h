#pragma once
// The time the background keep-alive runs on: a steady clock, so a change of the device's
// wall clock while the application is away neither ends a connection early nor keeps it
// past its limit. Tests install a simulated clock and move it by hand.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace brenmoor {

// The stop request of one keep-alive worker: a sleeping worker wakes for it at once.
class KeepAliveStopSignal {
public:
    void Stop();
    bool stopped() const { return stopped_.load(); }
    // Waits up to `seconds` of real time; true when stopped.
    bool WaitFor(double seconds);

private:
    std::atomic<bool> stopped_{false};
    std::mutex mutex_;
    std::condition_variable condition_;
};

class IKeepAliveClock {
public:
    virtual ~IKeepAliveClock() = default;
    // Seconds since an arbitrary start; never goes back.
    virtual double NowSeconds() const = 0;
    // Sleeps `seconds` of this clock, or less when the signal stops.
    virtual void Sleep(double seconds, KeepAliveStopSignal& signal) const = 0;
};

class SteadyKeepAliveClock final : public IKeepAliveClock {
public:
    double NowSeconds() const override;
    void Sleep(double seconds, KeepAliveStopSignal& signal) const override;
};

// Time stands still until advanced; safe from any thread. A sleeper wakes once the clock
// has been advanced past its wake-up time (or it is stopped).
class SimulatedKeepAliveClock final : public IKeepAliveClock {
public:
    double NowSeconds() const override { return seconds_.load(); }
    void Sleep(double seconds, KeepAliveStopSignal& signal) const override;
    void Advance(double seconds);
    // Completed sleeps, and sleeps under way, for tests that wait for a worker's passes.
    int sleepCount() const { return sleeps_.load(); }
    int sleepers() const { return sleepers_.load(); }

private:
    std::atomic<double> seconds_{0.0};
    mutable std::atomic<int> sleeps_{0};
    mutable std::atomic<int> sleepers_{0};
};

class KeepAliveClock {
public:
    // The clock in use: the steady one unless replaced.
    static IKeepAliveClock& Current();
    // Replaces it; null restores the steady one. Not while a worker runs.
    static void Set(IKeepAliveClock* clock);
};

}  // namespace brenmoor
