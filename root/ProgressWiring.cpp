#include "root/ProgressWiring.h"

#include <string>
#include <vector>

#include "core/app/CoroutineManager.h"
#include "core/app/GameActionQueue.h"
#include "core/app/GameConstants.h"
#include "core/events/GameEventMessages.h"
#include "core/events/GameEventMessenger.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/Chests.h"
#include "data/items/WeeklyChallenge.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "match/Game.h"
#include "match/GameManager.h"
#include "match/controller/GameController.h"
#include "meta/AchievementManager.h"
#include "meta/AchievementNotificationManager.h"
#include "meta/WeeklyChallengeController.h"
#include "offline/tutorial/TutorialManager.h"
#include "root/MainController.h"
#include "social/AccountManager.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {

namespace {

engine::Routine NextFrameThen(std::function<void()> call) {
    co_await engine::NextFrame{};
    call();
}

bool IsMainMenuActive() {
    return engine::SceneManager::Get().GetActiveScene().name() == GameConstants::MAIN_MENU_SCENE;
}

// The qualify menu opens from its template once one is registered; until then its step ends at
// once.
bool OpenQualifyMenu(const std::string& menuPrefab, std::function<void()> closed) {
    if (!engine::Templates::Get().Contains(menuPrefab)) return false;
    MenuBase* menu = MenuBase::Create(menuPrefab, MenuBase::topMenu(), false);
    if (menu == nullptr) return false;
    auto id = std::make_shared<engine::HandlerId>(0);
    *id = menu->DestroyEvent.Add([id, closed = std::move(closed)](MenuBase* gone) {
        gone->DestroyEvent.Remove(*id);
        closed();
    });
    return true;
}

}  // namespace

ProgressWiring::ProgressWiring(MainController& mainController) : mainController_(&mainController) {
    GameEventMessenger::Subscribe(this, &ProgressWiring::OnGameEventMessage);
    sceneLoaded_ =
        engine::SceneManager::Get().SceneLoadedEvent.Subscribe([this](engine::Scene& scene, engine::LoadSceneMode) {
            OnSceneLoaded(scene.name() == GameConstants::MAIN_MENU_SCENE);
        });
}

ProgressWiring::~ProgressWiring() { Destroy(); }

void ProgressWiring::Destroy() {
    if (mainController_ == nullptr) return;
    GameEventMessenger::Unsubscribe(this, &ProgressWiring::OnGameEventMessage);
    sceneLoaded_.Unsubscribe();
    snapshotRetrieved_.Unsubscribe();
    gameCreated_.Unsubscribe();
    gameDestroyed_.Unsubscribe();
    gameReady_.Unsubscribe();
    scoreRegistered_.Unsubscribe();
    CoroutineManager::StopCoroutineAndSetToNull(qualifyCheck_);
    mainController_ = nullptr;
}

void ProgressWiring::CreateAchievementManagers() {
    MainController& mc = *mainController_;
    if (mc.gameManager) {
        gameCreated_ = mc.gameManager->SubscribeGameCreated([this](Game* game) { OnGameCreated(game); });
        gameDestroyed_ = mc.gameManager->GameDestroyedEvent.Subscribe([this](Game*) {
            listening_ = false;
            gameReady_.Unsubscribe();
            scoreRegistered_.Unsubscribe();
            matchEvents_.GameDestroyedEvent();
        });
    }
    mc.achievementManager = std::make_unique<AchievementManager>(
        mc, &matchEvents_, mc.validationService.get(),
        mc.accountManager ? mc.accountManager->remoteAchievements() : nullptr, mc.localUser.get());
    mc.achievementNotificationManager = std::make_unique<AchievementNotificationManager>(mc.achievementManager.get());
}

void ProgressWiring::CreateWeeklyChallengeController() {
    MainController& mc = *mainController_;
    snapshotRetrieved_.Unsubscribe();
    mc.weeklyChallengeController = std::make_unique<WeeklyChallengeController>(
        mc.localUser.get(), mc.validationService.get(), mc.challengeService.get(), mc.gameActionQueue.get(),
        mc.tutorialManager.get(), mc.gameDateTime);
    WeeklyChallengeController* controller = mc.weeklyChallengeController.get();
    TutorialManager* tutorials = mc.tutorialManager.get();
    controller->triggerQualifyTutorial = [tutorials] {
        if (tutorials != nullptr) tutorials->TryTriggerTutorial(MenuName::TrophyChallenge, false);
    };
    // A finished week that arrives while the main menu is shown is shown at once; otherwise at
    // the next visit.
    snapshotRetrieved_ = controller->SnapshotRetrievedEvent.Subscribe([controller] {
        if (IsMainMenuActive()) controller->TryShowNextSnapshot();
    });
    ShowWeeklyChallengeQualifyMenuGameAction::SetMenuOpener(&OpenQualifyMenu);
}

void ProgressWiring::OnGameCreated(Game* game) {
    matchEvents_.GameCreatedEvent();
    gameReady_.Unsubscribe();
    scoreRegistered_.Unsubscribe();
    if (game == nullptr) return;
    gameReady_ = game->ReadyEvent.Subscribe([this](Game*) { OnGameReady(); });
}

void ProgressWiring::OnGameReady() {
    GameController* controller = GameController::instance;
    if (controller == nullptr || controller->matchStatsTracker() == nullptr) return;
    scoreRegistered_ =
        controller->GameScoreRegisteredEvent.Subscribe([this] { matchEvents_.GameScoreRegisteredEvent(); });
    listening_ = true;
}

void ProgressWiring::OnGameEventMessage(const GameEventMessagePtr& message) {
    // The match's end for the local player is the publication of its end message.
    if (listening_ && dynamic_cast<const MatchEndMessage*>(message.get()) != nullptr) matchEvents_.MatchEndEvent();
}

void ProgressWiring::OnSceneLoaded(bool mainMenu) {
    if (!mainMenu || mainController_ == nullptr) return;
    if (WeeklyChallengeController* controller = mainController_->weeklyChallengeController.get())
        controller->TryShowNextSnapshot();
    CoroutineManager::StopCoroutineAndSetToNull(qualifyCheck_);
    qualifyCheck_ = CoroutineManager::StartCoroutine(NextFrameThen([this] {
        if (mainController_ != nullptr && mainController_->weeklyChallengeController)
            mainController_->weeklyChallengeController->TryShowQualifyMenu();
    }));
}

}  // namespace brenmoor
