#include "meta/LoadSceneGameAction.h"

#include "engine/Engine.h"
#include "engine/SceneManager.h"

namespace brenmoor {

LoadSceneGameAction::~LoadSceneGameAction() {
    if (sceneLoaded_ != 0 && engine::Engine::HasCurrent()) engine::SceneManager::Get().SceneLoadedEvent.Remove(sceneLoaded_);
}

void LoadSceneGameAction::Start() {
    sceneLoaded_ = engine::SceneManager::Get().SceneLoadedEvent.Add(
        [this](engine::Scene& scene, engine::LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
    if (assets_ == nullptr) return;
    request_ = assets_->LoadSceneAsync(sceneName_, engine::LoadSceneMode::Single);
    StartEvent.Invoke(request_);
}

void LoadSceneGameAction::OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode) {
    if (scene.name() != sceneName_) return;
    engine::SceneManager::Get().SceneLoadedEvent.Remove(sceneLoaded_);
    sceneLoaded_ = 0;
    EndEvent.Invoke(this);
}

}  // namespace brenmoor
