#pragma once
// A stopwatch restarted at the start of each frame: the time budget of work spread over
// frames.
#include <chrono>
#include <cstdint>

#include "engine/Component.h"

namespace brenmoor {

class FrameTimer final : public engine::Component {
public:
    void Update() override { frameStart_ = std::chrono::steady_clock::now(); }
    int64_t ElapsedMilliseconds() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - frameStart_)
            .count();
    }
    // The time since the frame began in 100-nanosecond ticks.
    int64_t ElapsedTicks() const {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - frameStart_)
                   .count() /
               100;
    }

private:
    std::chrono::steady_clock::time_point frameStart_ = std::chrono::steady_clock::now();
};

}  // namespace brenmoor
