#include "root/AppScenes.h"

#include "core/app/DeeplinkManager.h"
#include "core/app/FrameTimer.h"
#include "core/app/GameConstants.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "net/realtime/NetcodeTickComponent.h"
#include "root/AppLauncher.h"
#include "root/AssetLoadingScreen.h"
#include "root/LobbyInvitePrompt.h"
#include "root/MainController.h"

namespace brenmoor {

void RegisterApplicationScenes() {
    engine::SceneManager& scenes = engine::SceneManager::Get();
    scenes.RegisterScene(GameConstants::APPLICATION_LOADING_SCENE, [](engine::Scene& scene) {
        engine::GameObject::Create("AppLauncher", scene)->AddComponent<AppLauncher>();
        engine::GameObject* application = engine::GameObject::Create("MainController", scene);
        application->AddComponent<FrameTimer>();
        application->AddComponent<NetcodeTickComponent>();
        application->AddComponent<DeeplinkManager>()->SetLobbyInvitePrompt(std::make_unique<LobbyInvitePrompt>());
        application->AddComponent<MainController>();
        engine::GameObject::Create("AssetLoadingScreen", scene)->AddComponent<AssetLoadingScreen>();
    });
    if (!scenes.IsRegistered(GameConstants::MAIN_MENU_SCENE))
        scenes.RegisterScene(GameConstants::MAIN_MENU_SCENE, [](engine::Scene&) {});
}

}  // namespace brenmoor
