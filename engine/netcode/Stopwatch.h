#pragma once
// A high-resolution stopwatch that one thread can start while another reads it (the
// netcode.io client starts the stopwatch of a payload when the payload actually leaves).
#include <atomic>
#include <cstdint>

namespace brenmoor::engine::netcode {

class Stopwatch {
public:
    // Starts it unless it is running; the elapsed time keeps what it had.
    void Start();
    void Stop();
    // Stopped, elapsed 0.
    void Reset();
    // Elapsed 0 and running.
    void Restart();
    bool IsRunning() const { return running_.load(); }
    // In 100 ns ticks.
    std::int64_t ElapsedTicks() const;
    double ElapsedMilliseconds() const { return static_cast<double>(ElapsedTicks()) / 10000.0; }

private:
    static std::int64_t NowNanoseconds();
    std::atomic<bool> running_{false};
    std::atomic<std::int64_t> startNs_{0};
    std::atomic<std::int64_t> accumulatedNs_{0};
};

}  // namespace brenmoor::engine::netcode
