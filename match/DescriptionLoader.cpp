#include "match/DescriptionLoader.h"

#include "core/app/CoroutineManager.h"

namespace brenmoor {

DescriptionLoader::DescriptionLoader() { routine_ = CoroutineManager::StartCoroutine(Run()); }

DescriptionLoader::~DescriptionLoader() { Destroy(); }

engine::Routine DescriptionLoader::Run() {
    while (active_) co_await engine::NextFrame{};
}

void DescriptionLoader::Destroy() {
    journal_.Destroyed();
    active_ = false;
    CoroutineManager::StopCoroutineAndSetToNull(routine_);
}

}  // namespace brenmoor
