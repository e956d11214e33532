#pragma once
// The time the netcode.io client and server run on: Unix seconds, and the game's 100 ns
// UTC ticks for receive stamps. Tests drive a simulated clock instead of real time.
#include <atomic>
#include <cstdint>

namespace brenmoor::engine::netcode {

class IClock {
public:
    virtual ~IClock() = default;
    // Seconds since the Unix epoch, UTC.
    virtual double NowSeconds() const = 0;
    // 100 ns ticks since 0001-01-01 UTC.
    virtual std::int64_t NowTicks() const = 0;
};

class SystemClock final : public IClock {
public:
    static SystemClock& Instance();
    double NowSeconds() const override;
    std::int64_t NowTicks() const override;
};

// Time stands still until it is set or advanced; safe to read from any thread.
class SimulatedClock final : public IClock {
public:
    explicit SimulatedClock(double startSeconds = 1700000000.0) : seconds_(startSeconds) {}
    double NowSeconds() const override { return seconds_.load(); }
    std::int64_t NowTicks() const override;
    void Set(double seconds) { seconds_.store(seconds); }
    void Advance(double seconds);

private:
    std::atomic<double> seconds_;
};

}  // namespace brenmoor::engine::netcode
