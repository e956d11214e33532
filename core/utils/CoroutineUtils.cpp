#include "core/utils/CoroutineUtils.h"

#include <utility>

#include "core/app/CoroutineManager.h"
#include "engine/Component.h"
#include "engine/Random.h"

namespace brenmoor {

engine::Routine CoroutineUtils::WaitForSecondsAndCallback(float seconds, std::function<void()> callback) {
    co_await engine::WaitSeconds{seconds};
    if (callback) callback();
}

engine::RoutineHandle CoroutineUtils::WaitForRandomDurationAndCallback(float minDuration, float maxDuration,
                                                                       std::function<void()> callback) {
    const float duration = engine::Random::Range(minDuration, maxDuration);
    return CoroutineManager::StartCoroutine(WaitForSecondsAndCallback(duration, std::move(callback)));
}

void CoroutineUtils::StopCoroutineAndSetToNull(const engine::WeakRef<engine::Component>& host,
                                               engine::RoutineHandle& routine) {
    engine::Component* component = host.Get();
    if (component == nullptr || !routine) return;
    component->StopCoroutine(routine);
    routine.Reset();
}

}  // namespace brenmoor
