/*
 * Answers the match's requests for menus, either by creating the menu or by passing the request to
 * a hook in MatchMenuServices. Where a missing menu would leave the caller stuck, the scene load
 * and the region question have a fallback. AttachToController adds the in-match parts to a
 * controller and its canvas. RegisterMatchMenus has to run before these menus are opened, since
 * they are created from registered templates.
 */
#include "menus/match/MatchMenus.h"

#include "data/descriptions/DeathTipDescription.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "match/Game.h"
#include "match/GameManager.h"
#include "match/celebrations/CelebrationManager.h"
#include "match/controller/GameController.h"
#include "menus/common/ConfirmMenu.h"
#include "menus/match/DeathTipMenu.h"
#include "menus/match/GameLobbyMenus.h"
#include "menus/match/GameNotifications.h"
#include "menus/match/GameOverRewardsMenu.h"
#include "menus/match/MatchLoadingMenus.h"
#include "menus/match/MatchMenuServices.h"
#include "menus/match/PowerupSelectionMenu.h"
#include "presentation/camera/GameCameraConfiguration.h"
#include "ui/match/SnakeDeathTypeExplanation.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"
#include "ui/widgets/ComponentUnder.h"

namespace brenmoor {

void MatchMenus::LoadLevelScene(const std::string& sceneName) {
    LevelLoadingMenu* menu = LevelLoadingMenu::Create();
    if (menu != nullptr) {
        menu->StartLoadingLevel(sceneName, sceneName);
        return;
    }
    // Without the loading screen's template the level still loads, just uncovered.
    engine::SceneManager::Get().LoadScene(sceneName, engine::LoadSceneMode::Single);
}

void MatchMenus::OpenGameJoinDifferentRegionMenu(std::function<void()> join, std::function<void()> cancel) {
    // Both callbacks are copied, not moved, because cancel is needed again when no menu opens. The
    // question then counts as declined, so the caller is not left waiting.
    if (GameJoinDifferentRegionMenu::Create(join, cancel) == nullptr && cancel) cancel();
}

void MatchMenus::ShowConnectionErrorMenu(const std::string& messageIdentifier, AnalyticsErrorMessage reason) {
    MatchMenuServices& services = MatchMenuServices::Get();
    // Looked up before the hook runs, since going back to the main menu destroys the match. The
    // game is null when there is no manager or no match.
    Game* game = services.gameManager != nullptr ? services.gameManager->game() : nullptr;
    if (services.showConnectionErrorMenu) services.showConnectionErrorMenu(messageIdentifier, reason, game);
}

void MatchMenus::OpenJoinFriendLobbyMenu() { JoinFriendLobbyMenu::Create(); }

void MatchMenus::ReturnToMainMenu(std::optional<GameMode> selectGameMode) {
    if (auto& back = MatchMenuServices::Get().returnToMainMenu) back(selectGameMode);
}

void MatchMenus::OpenQuitApplicationConfirm(const std::string& titleIdentifier) {
    // One confirmation at a time, however often it is asked for.
    if (MenuBase* open = MenuBase::FindOpen(QuitGameConfirmMenu::PREFAB_NAME); open != nullptr && !open->IsPendingDestroy())
        return;
    // The quit hook is read when the player confirms, not when the dialog opens. The final true
    // stops the engine's time while the question is up.
    QuitGameConfirmMenu::Create(
        [] {
            if (auto& quit = MatchMenuServices::Get().quitApplication) quit();
        },
        MenuBase::topMenu(), titleIdentifier, true);
}

void MatchMenus::OpenCountdownMenu(float serverStartTime) {
    // A null instance is accepted: the countdown then runs on engine time and hides no game UIs.
    GameCountdownMenu::Create(GameController::instance, serverStartTime);
}

void MatchMenus::OpenSpectatingOverlay() {
    if (auto& open = MatchMenuServices::Get().openSpectatingOverlay) open();
}

// Can be called again without doubling anything: each part is looked for first and added only when
// absent. The parts are independent, so a missing canvas or container skips its own part and
// leaves the others.
void MatchMenus::AttachToController(GameController& controller) {
    MatchMenuServices& services = MatchMenuServices::Get();
    auto* configuration = engine::FindObjectOfType<GameCameraConfiguration>(true);
    engine::Transform* canvas =
        configuration != nullptr && configuration->canvas != nullptr ? &configuration->canvas->transform() : nullptr;
    if (canvas != nullptr && ComponentUnder<RestartButton>(canvas->gameObject()) == nullptr) {
        // A canvas implies a configuration, so the pointer is valid here. The player UI is the
        // preferred parent, with the canvas itself as the substitute.
        engine::GameObject* object = engine::GameObject::Create("RestartButton", configuration->playerUI != nullptr
                                                                                     ? configuration->playerUI
                                                                                     : canvas);
        object->AddComponent<RestartButton>()->Initialize(&controller);
        // Makes the button one of the controller's game UIs, so that it is hidden and shown
        // together with them, for example around the countdown.
        controller.AddGameUI(object);
    }
    if (controller.gameObject().GetComponent<GameNotificationManager>() == nullptr)
        controller.gameObject().AddComponent<GameNotificationManager>()->gameController = &controller;
    GameNotificationContainer* container = controller.celebrationManager() != nullptr
                                               ? controller.celebrationManager()->gameNotificationContainer()
                                               : nullptr;
    if (container != nullptr && container->gameObject().GetComponent<MetaGameNotificationTrigger>() == nullptr) {
        auto* trigger = container->gameObject().AddComponent<MetaGameNotificationTrigger>();
        trigger->gameNotificationContainer = container;
        // The hooks are called once, while attaching; the trigger keeps what they return at that
        // moment. An unset hook leaves its field untouched.
        if (services.achievementNotificationManager)
            trigger->achievementNotificationManager = services.achievementNotificationManager();
        if (services.taskBoard) trigger->taskBoard = services.taskBoard();
    }
}

void RegisterDeathTipTemplates() {
    // The tips come from the content, so the database has to exist before this runs; otherwise no
    // tip template is registered.
    if (!DescriptionDatabase::HasInstance()) return;
    // Every death tip's menu, unless the content brings its own.
    for (DeathTipDescription& tip : DescriptionDatabase::instance().FindDescriptions<DeathTipDescription>()) {
        // The check also covers tips that share a prefab reference: the first one registers the
        // template and its header is used for both.
        if (tip.prefabReference.empty() || engine::Templates::Get().Contains(tip.prefabReference)) continue;
        // The header is copied into the builder, which runs later, when a menu is created, and so
        // does not depend on the description still being there.
        engine::Templates::Get().Register(tip.prefabReference, [header = tip.header](engine::GameObject& root) {
            auto* menu = root.AddComponent<MenuBase>();
            dialog_look::ScaledCanvas(root);
            dialog_look::Card(root);
            root.AddComponent<DeathTipMenu>();
            dialog_look::Title(root, "TitleText", "DeathTipMenuTitle");
            dialog_look::Message(root, "MessageText", header);
            dialog_look::ButtonRow({dialog_look::Button(root, "CloseButton", "CloseButton",
                                                        [menu] { menu->OnBackClick(); })});
        });
    }
}

void RegisterMatchMenus() {
    RegisterCommonMenuTemplates();
    RegisterGameLobbyMenus();
    RegisterMatchLoadingMenus();
    RegisterPowerupSelectionTemplates();
    RegisterGameNotificationTemplates();
    RegisterGameOverMenuTemplates();
    RegisterDeathTipTemplates();
    // Replaces whatever handler was set before. Asking for help on a way of dying now opens its
    // tip menu, with no second argument to pass on.
    SnakeDeathTypeExplanation::HelpHandler() = [](SnakeDeathType deathType) { DeathTipMenu::Create(deathType, nullptr); };
}

}  // namespace brenmoor
