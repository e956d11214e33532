#pragma once
// Runs one callback now or after a growing delay, with at most one wait pending: a new Start
// or Retry replaces the pending one, so the callback runs once per last request. The waits
// are real time (the game's time scale does not stretch them), on the shared routine host.
#include <functional>

#include "engine/Routine.h"

namespace brenmoor {

class CoroutineHandle {
public:
    CoroutineHandle(std::function<void()> method, float delayIncrease = 5.0f, float maxDelay = 60.0f);
    ~CoroutineHandle();
    CoroutineHandle(const CoroutineHandle&) = delete;
    CoroutineHandle& operator=(const CoroutineHandle&) = delete;

    // Runs the method after a wait of 0 s (the next frame) and resets the back-off.
    void Start();
    // Runs the method after the previous delay plus the increase, at most the maximum.
    void Retry();
    // Drops the pending wait, if any.
    void Stop();

    std::function<void()> method;
    // The last delay used, seconds.
    float delay = 0.0f;
    float maxDelay;
    float delayIncrease;
    engine::RoutineHandle coroutine;

private:
    void Execute(bool isRetry);
    engine::Routine Wait(float seconds);
};

}  // namespace brenmoor
