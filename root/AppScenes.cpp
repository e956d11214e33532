#include "root/AppScenes.h"

#include "backend/requests/ConnectionValidator.h"
#include "core/app/DeeplinkManager.h"
#include "core/app/FrameTimer.h"
#include "core/app/GameConstants.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "menus/lobby/LobbyInviteConfirmMenu.h"
#include "menus/main/MainMenuScene.h"
#include "net/realtime/NetcodeTickComponent.h"
#include "root/AppLauncher.h"
#include "services/crash/CrashReportsManager.h"
#include "root/AssetLoadingScreen.h"
#include "root/MainController.h"

namespace brenmoor {

namespace {

// The validator, its error panel (hidden) and the panel's retry button.
void AddConnectionValidator(engine::Scene& scene) {
    engine::GameObject* holder = engine::GameObject::Create("ConnectionValidator", scene);
    holder->SetActive(false);
    auto* validator = holder->AddComponent<ConnectionValidator>();
    engine::GameObject* panel = engine::GameObject::Create("ConnectionErrorPanel", &holder->transform());
    panel->SetActive(false);
    auto* retry = engine::GameObject::Create("RetryButton", &panel->transform())->AddComponent<engine::Button>();
    retry->onClick.Add([validator] { validator->OnRetry(); });
    validator->connectionErrorMenu = panel;
    validator->retryButton = retry;
    holder->SetActive(true);
}

}  // namespace

void RegisterApplicationScenes() {
    engine::SceneManager& scenes = engine::SceneManager::Get();
    scenes.RegisterScene(GameConstants::APPLICATION_LOADING_SCENE, [](engine::Scene& scene) {
        engine::GameObject::Create("AppLauncher", scene)->AddComponent<AppLauncher>();
        engine::GameObject* application = engine::GameObject::Create("MainController", scene);
        application->AddComponent<FrameTimer>();
        application->AddComponent<NetcodeTickComponent>();
        application->AddComponent<DeeplinkManager>()->SetLobbyInvitePrompt(
            std::make_unique<LobbyInviteConfirmPrompt>());
        application->AddComponent<MainController>();
        // After the main controller: it listens to it from its creation. The launch timer is
        // older: the launcher's load hook made it before this scene.
        engine::GameObject::Create("CrashReportsManager", scene)->AddComponent<CrashReportsManager>();
        engine::GameObject::Create("AssetLoadingScreen", scene)->AddComponent<AssetLoadingScreen>();
        // With a backend the loading screen checks that the content host is reachable.
        if (MainController::IsBackendConfigured()) AddConnectionValidator(scene);
    });
    RegisterMainMenu();
}

}  // namespace brenmoor
