#include "social/CoroutineHandle.h"

#include <algorithm>
#include <utility>

#include "core/app/CoroutineManager.h"

namespace brenmoor {

CoroutineHandle::CoroutineHandle(std::function<void()> method_, float delayIncrease_, float maxDelay_)
    : method(std::move(method_)), maxDelay(maxDelay_), delayIncrease(delayIncrease_) {}

CoroutineHandle::~CoroutineHandle() { Stop(); }

void CoroutineHandle::Start() { Execute(false); }

void CoroutineHandle::Retry() { Execute(true); }

void CoroutineHandle::Stop() { CoroutineManager::StopCoroutineAndSetToNull(coroutine); }

void CoroutineHandle::Execute(bool isRetry) {
    Stop();
    delay = isRetry ? std::clamp(delay + delayIncrease, 0.0f, std::max(0.0f, maxDelay)) : 0.0f;
    coroutine = CoroutineManager::StartCoroutine(Wait(delay));
}

engine::Routine CoroutineHandle::Wait(float seconds) {
    co_await engine::WaitRealSeconds{seconds};
    // The routine is over once the method runs; a Start or Retry from inside it starts anew.
    coroutine = {};
    if (method) method();
}

}  // namespace brenmoor
