/*
 * Measures whole milliseconds since a start point, behind an interface that lets a
 * StopwatchFactory supply a different clock.
 */
#pragma once
// The clock the skin load queue measures its per-frame budget with.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace brenmoor {

class IStopwatch {
public:
    virtual ~IStopwatch() = default;
    virtual std::int64_t ElapsedMilliseconds() const = 0;
    virtual void Restart() = 0;
};

class SystemStopwatch final : public IStopwatch {
public:
    SystemStopwatch() : start_(std::chrono::steady_clock::now()) {}
    std::int64_t ElapsedMilliseconds() const override {
        // The cast drops the fraction, so 4.9 ms reads as 4. steady_clock does not run backwards,
        // so the result is not negative.
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count();
    }
    void Restart() override { start_ = std::chrono::steady_clock::now(); }

private:
    std::chrono::steady_clock::time_point start_;
};

using StopwatchFactory = std::function<std::unique_ptr<IStopwatch>()>;

}  // namespace brenmoor
