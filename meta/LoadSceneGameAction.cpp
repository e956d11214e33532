/*
 * Loads one scene by name and ends when SceneLoadedEvent reports it; the subscription comes before
 * the load request so that a quick completion cannot be missed, and scenes with other names are
 * ignored.
 */
#include "meta/LoadSceneGameAction.h"

#include "engine/Engine.h"
#include "engine/SceneManager.h"

namespace brenmoor {

void LoadSceneGameAction::Start() {
    sceneLoaded_ = engine::SceneManager::Get().SceneLoadedEvent.Subscribe(
        [this](engine::Scene& scene, engine::LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
    if (assets_ == nullptr) return;
    request_ = assets_->LoadSceneAsync(sceneName_, engine::LoadSceneMode::Single);
    StartEvent.Invoke(request_);
}

void LoadSceneGameAction::OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode) {
    if (scene.name() != sceneName_) return;
    sceneLoaded_.Unsubscribe();
    EndEvent.Invoke(this);
}

}  // namespace brenmoor
