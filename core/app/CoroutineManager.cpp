#include "core/app/CoroutineManager.h"

#include "engine/GameObject.h"

namespace brenmoor {

CoroutineManager* CoroutineManager::_instance = nullptr;
bool CoroutineManager::destroyed = false;

CoroutineManager* CoroutineManager::instance() {
    if (_instance == nullptr && !destroyed) {
        engine::GameObject* object = engine::GameObject::Create("CoroutineManager");
        engine::DontDestroyOnLoad(object);
        _instance = object->AddComponent<CoroutineManager>();
    }
    return _instance;
}

engine::RoutineHandle CoroutineManager::StartCoroutine(engine::Routine routine) {
    CoroutineManager* host = instance();
    if (host == nullptr) return {};
    return host->engine::Component::StartCoroutine(std::move(routine));
}

void CoroutineManager::StopCoroutine(const engine::RoutineHandle& handle) {
    if (_instance != nullptr) _instance->engine::Component::StopCoroutine(handle);
}

void CoroutineManager::StopCoroutineAndSetToNull(engine::RoutineHandle& handle) {
    if (!handle) return;
    StopCoroutine(handle);
    handle.Reset();
}

void CoroutineManager::OnDestroy() {
    if (_instance == this) {
        _instance = nullptr;
        destroyed = true;
    }
}

}  // namespace brenmoor
