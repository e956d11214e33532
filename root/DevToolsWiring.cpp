#include "root/DevToolsWiring.h"

#if BRENMOOR_DEVTOOLS
#include <memory>

#include "devtools/DebugMenu.h"
#include "devtools/MatchDebugEntries.h"
#include "devtools/MetaGameDebugScreens.h"
#include "devtools/MetaGameDebugServices.h"
#include "devtools/SocialDebugEntries.h"
#include "devtools/StatisticsOverlays.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/TemplateExtensions.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "core/app/GameConstants.h"
#include "menus/gifts/GiftMenus.h"
#include "menus/rewards/ChestRevealMenu.h"
#include "menus/rewards/RewardsFlowMenus.h"
#include "offline/backend/OfflineChestService.h"
#include "offline/backend/OfflineDebugService.h"
#include "offline/backend/OfflineGuildService.h"
#include "offline/backend/OfflineUserService.h"
#include "offline/backend/OfflineValidationService.h"
#include "offline/messenger/OfflineFakeMessenger.h"
#include "root/MainController.h"
#include "social/GuildManager.h"
#include "ui/localization/Localization.h"
#endif

namespace brenmoor {

#if BRENMOOR_DEVTOOLS

namespace {

// The debug service over the offline backend of the running main controller, made again when
// a restart builds new offline services; none in an online run.
OfflineDebugService* OfflineDebugServiceOf(MainController* mc) {
    // The service together with the pointers it was built from; these serve as the key that tells
    // whether the cached service still fits the controller.
    struct Made {
        OfflineValidationService* validation = nullptr;
        OfflineChestService* chests = nullptr;
        OfflineGuildService* guilds = nullptr;
        OfflineUserService* user = nullptr;
        OfflineFakeMessenger* messenger = nullptr;
        std::unique_ptr<OfflineDebugService> service;
    };
    static Made made;
    if (mc == nullptr || mc->offlineUserService == nullptr) return nullptr;
    // The casts yield null for a service that is not the offline kind. Validation is required
    // below, while chests, guilds and messenger may be null and are passed on as they are.
    auto* validation = dynamic_cast<OfflineValidationService*>(mc->validationService.get());
    auto* chests = dynamic_cast<OfflineChestService*>(mc->chestService.get());
    auto* guilds = dynamic_cast<OfflineGuildService*>(mc->guildService.get());
    OfflineFakeMessenger* messenger = mc->offlineFakeMessenger.get();
    if (validation == nullptr) return nullptr;
    // One differing address is enough to rebuild. If a restart replaces the validation service but
    // the other four pointers stay equal, the cached service still holds the old one and has to
    // go.
    if (!made.service || made.validation != validation || made.chests != chests || made.guilds != guilds ||
        made.user != mc->offlineUserService || made.messenger != messenger) {
        // Assigning a null service destroys the old one before its successor is constructed, so
        // two never exist at once.
        made = Made{validation, chests, guilds, mc->offlineUserService, messenger, nullptr};
        made.service = std::make_unique<OfflineDebugService>(validation, chests, guilds, mc->offlineUserService, messenger);
    }
    // The cache keeps ownership. The pointer is good until a later call rebuilds the service, so
    // ask again rather than store it.
    return made.service.get();
}

// The main menu scene carries the debug button, which hides itself at once, and the key that
// asks for a debugger break.
void AddDebugButton(engine::Scene& scene) {
    // The subscription reports other scenes too, such as the loading scene, and these get no
    // button.
    if (scene.name() != GameConstants::MAIN_MENU_SCENE) return;
    engine::GameObject::Create("PauseGameShortcut", scene)->AddComponent<PauseGameShortcut>();
    engine::GameObject* object = engine::GameObject::Create("DebugButton", scene);
    engine::Canvas* canvas = object->AddComponent<engine::Canvas>();
    // A high order draws the button over canvases with a lower one.
    canvas->sortingOrder = 100;
    engine::GameObject* button = engine::GameObject::Create("Button", &object->transform());
    engine::RectTransform& rect = engine::RectOf(*button);
    // Both anchors share the top left corner, and the position then moves the button 60 units
    // right and 60 down from it.
    rect.anchorMin = rect.anchorMax = {0.0f, 1.0f};
    rect.anchoredPosition = {60.0f, -60.0f};
    rect.sizeDelta = {80.0f, 80.0f};
    button->AddComponent<engine::Image>()->color = {0.8f, 0.2f, 0.2f, 1.0f};
    object->AddComponent<DebugButton>();
}

// Keeps the subscription alive after InstallDevTools returns. A function-local static is created
// on first use, so it does not depend on the order in which static objects are initialised.
engine::Subscription& SceneLoaded() {
    static engine::Subscription subscription;
    return subscription;
}

}  // namespace

bool DevToolsBuilt() { return true; }

void InstallDevTools() {
    DebugMenuServices& services = DebugMenuServices::Get();
    services.controller = []() -> IMainController* { return MainController::instance; };
    services.localUser = []() -> BrenmoorLocalUser* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->localUser.get() : nullptr;
    };
    services.offlineDebugService = []() -> OfflineDebugService* { return OfflineDebugServiceOf(MainController::instance); };
    services.offlineFakeMessenger = []() -> OfflineFakeMessenger* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->offlineFakeMessenger.get() : nullptr;
    };
    services.guildManager = []() -> GuildManager* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->guildManager.get() : nullptr;
    };
    services.tutorialManager = []() -> TutorialManager* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->tutorialManager.get() : nullptr;
    };
    services.localization = []() -> Localization* {
        MainController* mc = MainController::instance;
        // The controller exposes localization through another type, so the result is also null
        // when the object behind it is not a Localization.
        return mc != nullptr ? dynamic_cast<Localization*>(mc->localization) : nullptr;
    };

    // The row groups of the debug menu, in their order, each added by its own install line.
    AddDebugRowGroup("Match", AddMatchDebugRows);
    AddDebugRowGroup("Social", AddSocialDebugRows);
    // A supplier is passed instead of the game manager itself, because the manager may not exist
    // yet and changes with the controller.
    InstallNetworkAndStatisticsDevTools(
        [] { return MainController::instance ? MainController::instance->gameManager.get() : nullptr; });
    InstallMetaGameDebugRows([] { return MainController::instance; });

    // The skip buttons in the menus they skip; the game's templates know nothing of them.
    for (const char* reveal : {ChestRevealMenu::PREFAB_PATH, CustomerServiceGiftRevealMenu::PREFAB_PATH,
                               PromoGiftRevealMenu::PREFAB_PATH})
        engine::TemplateExtensions::Set(reveal, "SkipChestRevealMenuButton", AddSkipChestRevealMenuButton);
    engine::TemplateExtensions::Set(LevelUpMenu::PREFAB_PATH, "SkipLevelUpMenuButton", AddSkipLevelUpMenuButton);

    // Templates and scenes need an engine; without one the services and row groups above are still
    // installed.
    if (engine::Engine::HasCurrent()) {
        RegisterDebugMenuTemplate();
        // The event covers scenes loaded from now on, so the install has to come before the main
        // menu loads for its first showing to carry the button.
        SceneLoaded() = engine::SceneManager::Get().SceneLoadedEvent.Subscribe(
            [](engine::Scene& scene, engine::LoadSceneMode) { AddDebugButton(scene); });
    }
}

#else

bool DevToolsBuilt() { return false; }

void InstallDevTools() {}

#endif

}  // namespace brenmoor
