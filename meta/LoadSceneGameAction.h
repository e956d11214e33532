#pragma once
// A game action that loads a scene: Start begins the load (raising StartEvent with the
// load request) and the action ends when a scene of that name has loaded.
#include <memory>
#include <string>

#include "core/app/IGameAction.h"
#include "engine/Event.h"
#include "engine/Scene.h"
#include "presentation/assets/IAssetManager.h"

namespace brenmoor {

class LoadSceneGameAction final : public IGameAction {
public:
    // `assets` loads the scene; with none the action never starts its load.
    LoadSceneGameAction(std::string sceneName, IAssetManager* assets)
        : sceneName_(std::move(sceneName)), assets_(assets) {}

    engine::Event<std::shared_ptr<IAssetRequest>> StartEvent;
    const std::string& sceneName() const { return sceneName_; }

    void Start() override;

private:
    void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
    std::string sceneName_;
    IAssetManager* assets_;
    engine::Subscription sceneLoaded_;
    std::shared_ptr<IAssetRequest> request_;
};

}  // namespace brenmoor
