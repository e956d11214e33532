/*
 * Runs an Endless match from the events of the snakes, the leaderboard panel and the mode
 * controller. Initialize makes the subscriptions that drive the rest: hatching starts the
 * stopwatch, a leader change moves the crown, and the local snake's death starts a coroutine that
 * ends in the game-over menu. The disconnection listener has its own life: it is dropped at death
 * and at the end of the game, and put back by a revive. currentLeaderId outlives the leader's
 * view, so a view created again for that id gets its crown back.
 */
#include "match/modes/EndlessManager.h"

#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/ServiceSettingsDescriptions.h"
#include "data/descriptions/SnakeDescription.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "match/modes/IModeController.h"
#include "net/realtime/IGameClient.h"
#include "presentation/assets/AssetTypes.h"
#include "presentation/level/EndlessLeaderCrown.h"
#include "presentation/preload/GameModePreloaders.h"
#include "presentation/snake/ISnakeViews.h"
#include "presentation/snake/SnakeView.h"
#include "simulation/snake/SnakeModel.h"
#include "ui/match/GameNotificationContainer.h"

namespace brenmoor {

void EndlessManager::Initialize(const EndlessModeDescription* endlessDescription, IModeController* controller,
                                ISnakeViews* controllerSnakeManager, IGameClient* gameClient,
                                SnakeDeathTypeExplanation* deathTypeExplanation, EndlessModePreloader* endlessPreloader,
                                ILeaderboardPanel* panel) {
    // The base setup comes first, as the subscriptions below use the snakeManager, client and
    // gameController members.
    GameModeManager::Initialize(endlessDescription, controller, controllerSnakeManager, gameClient,
                                deathTypeExplanation, endlessPreloader);
    leaderboardPanel = panel;
    if (DescriptionDatabase::HasInstance())
        appConfigurationDescription = DescriptionDatabase::instance().FindDescription<AppConfigurationDescription>();
    // Drops the handlers of an earlier call, which would otherwise run twice for one event.
    subscriptions_.clear();
    SubscribeDisconnected();
    if (snakeManager != nullptr) {
        subscriptions_.push_back(snakeManager->LocalSnakeHatchedEvent().Subscribe([this] { OnLocalSnakeHatched(); }));
        subscriptions_.push_back(
            snakeManager->SnakeViewCreatedEvent().Subscribe([this](SnakeView* v) { OnSnakeViewCreated(v); }));
        subscriptions_.push_back(
            snakeManager->SnakeViewDestroyedEvent().Subscribe([this](SnakeView* v) { OnSnakeViewDestroyed(v); }));
        subscriptions_.push_back(snakeManager->PlayerSnakeDeadEvent().Subscribe(
            [this](SnakeModel* model, std::uint32_t pellets, std::uint8_t killer, SnakeDeathType reason) {
                OnPlayerSnakeDead(model, pellets, killer, reason);
            }));
    }
    if (leaderboardPanel != nullptr)
        subscriptions_.push_back(leaderboardPanel->LeaderChangedEvent().Subscribe(
            [this](int previous, int leader) { OnLeaderChanged(previous, leader); }));
    if (gameController != nullptr) {
        subscriptions_.push_back(gameController->ReviveEvent().Subscribe([this] { OnRevive(); }));
        subscriptions_.push_back(gameController->QuitGameEvent().Subscribe([this] { EndGame(); }));
    }
}

// Null when the description is missing or belongs to another mode.
const EndlessModeDescription* EndlessManager::endlessDescription() const {
    return dynamic_cast<const EndlessModeDescription*>(description);
}

std::uint32_t EndlessManager::becomeLongestSnakeMinPelletCount() const {
    // Without a configuration the value comes from a default-built description, so the fallback is
    // kept in that class alone.
    return appConfigurationDescription != nullptr ? appConfigurationDescription->becomeLongestSnakeMinPelletCount
                                                  : AppConfigurationDescription{}.becomeLongestSnakeMinPelletCount;
}

// While the snake lives the time runs up to now; after death it stands still. Hatching at 12.0 and
// dying at 47.5 gives 35.5 from then on.
float EndlessManager::lastGameDuration() const {
    if (!lifeStart_) return 0.0f;
    const float end = lifeEnd_ ? *lifeEnd_ : engine::Time::realtimeSinceStartup();
    return end - *lifeStart_;
}

void EndlessManager::SubscribeDisconnected() {
    // An id of 0 means no listener is held, so repeated calls, such as a revive after Initialize,
    // never add a second one.
    if (client == nullptr || disconnectedId_ != 0) return;
    disconnectedId_ = client->AddDisconnectedListener([this](auto*) { OnDisconnected(); });
}

void EndlessManager::UnsubscribeDisconnected() {
    if (client != nullptr && disconnectedId_ != 0) client->RemoveDisconnectedListener(disconnectedId_);
    disconnectedId_ = 0;
}

void EndlessManager::OnDisconnected() {
    // A connection that drops while the match is timing out or being torn down is expected, so no
    // error menu opens over that exit.
    if (gameController != nullptr && (gameController->IsTimingOut() || gameController->IsTearingDown())) return;
    if (menus != nullptr)
        menus->ShowConnectionErrorMenu("ServerDisconnectionErrorMessage",
                                       AnalyticsErrorMessage::DisconnectedGameServer);
}

void EndlessManager::OnLocalSnakeHatched() {
    // A hatching after a revive starts a new life: the start moves and the old end is cleared, so
    // the duration covers the latest life only.
    lifeStart_ = engine::Time::realtimeSinceStartup();
    lifeEnd_.reset();
    if (gameNotificationContainer != nullptr) gameNotificationContainer->TryShowNotification();
}

void EndlessManager::OnPlayerSnakeDead(SnakeModel* model, std::uint32_t pelletCount, std::uint8_t killerId,
                                       SnakeDeathType reason) {
    // From here until a revive, a lost connection no longer opens the error menu over the death
    // flow, and the time-out is off as well.
    UnsubscribeDisconnected();
    if (gameController != nullptr) gameController->DisableTimeOut();
    SnakeView* killerView = snakeManager != nullptr ? snakeManager->GetSnakeView(killerId) : nullptr;
    SnakeModel* killerModel = killerView != nullptr ? killerView->model() : nullptr;
    // Only the first death after a hatching sets the end, so a repeated event can't lengthen the
    // life.
    if (lifeStart_ && !lifeEnd_) lifeEnd_ = engine::Time::realtimeSinceStartup();
    if (gameController != nullptr) gameController->CreateAndGrantGameRewards(REWARDS_RANK);
    const SnakeDescription* snake = description != nullptr ? description->snake : nullptr;
    // The score is taken from the pellet count the event carries, not from the model, and is fixed
    // before the death sequence waits.
    const std::uint32_t score = snake != nullptr ? snake->GetEndlessScore(static_cast<float>(pelletCount))
                                                 : SnakeDescription::GetEndlessScore(static_cast<float>(pelletCount));
    const int kills = model != nullptr ? model->killCount : 0;
    deathRoutine_ = StartCoroutine(DeathSequence(reason, score, kills, killerModel, killerId));
}

engine::Routine EndlessManager::DeathSequence(SnakeDeathType reason, std::uint32_t score, int killCount,
                                              SnakeModel* killerModel, std::uint8_t killerId) {
    // The tip waits for the base class's death handling to finish, so the match can change before
    // the lines below run.
    co_await HandleSnakeDeath(reason);
    if (menus == nullptr) co_return;
    // The tip may close after the match is gone: only a living manager opens the menu.
    engine::WeakRef<engine::Component> self(this);
    // Looked up again after the wait: if the killer's view has gone by now, the reference is empty
    // and the menu gets no killer model, though it still gets killerId.
    engine::WeakRef<SnakeView> killerView(snakeManager != nullptr ? snakeManager->GetSnakeView(killerId) : nullptr);
    // Copied so that the callback can reach the menus without going through this manager.
    IModeMenus* menusAtDeath = menus;
    menus->TryShowDeathTip(reason, [self, menusAtDeath, score, killCount, killerModel, killerView, killerId, reason] {
        if (self.Get() == nullptr) return;
        // The killer's model may have gone with its view meanwhile.
        SnakeModel* killer = killerView.Get() != nullptr ? killerModel : nullptr;
        menusAtDeath->OpenEndlessGameOverMenu(score, killCount, killer, killerId, reason);
    });
}

// Undoes the two steps taken at death, the dropped disconnection listener and the disabled
// time-out.
void EndlessManager::OnRevive() {
    SubscribeDisconnected();
    if (gameController != nullptr) gameController->EnableTimeOut();
}

// Also runs when the controller reports that the player quits. The listener is removed last, after
// the snakes have been ended.
void EndlessManager::EndGame() {
    if (gameController != nullptr) gameController->DisableTimeOut();
    if (snakeManager != nullptr) snakeManager->EndGame();
    UnsubscribeDisconnected();
}

void EndlessManager::OnLeaderChanged(int previousId, int newId) {
    SnakeView* leader = snakeManager != nullptr ? snakeManager->GetSnakeView(newId) : nullptr;
    if (leader == nullptr || leader->model() == nullptr) return;
    // Reaching the minimum is enough: with a minimum of 50, a leader with 50 pellets is crowned,
    // while one with 49 returns here and leaves currentLeaderId and the crowns as they were.
    if (leader->model()->pelletCount() < static_cast<float>(becomeLongestSnakeMinPelletCount())) return;
    // Stored before the crown is added, so that the view handlers below compare against the new
    // leader.
    currentLeaderId = newId;
    // An id of -1 means there was no leader before, so there is no crown to take off. A previous
    // leader whose view is gone is skipped too.
    if (previousId != -1) {
        if (SnakeView* previous = snakeManager->GetSnakeView(previousId)) RemoveCrown(*previous);
    }
    AddCrown(*leader);
}

void EndlessManager::OnSnakeViewCreated(SnakeView* view) {
    // Covers a leader whose view is made after the leader change, when OnLeaderChanged can't be
    // relied on to run again.
    if (view != nullptr && view->model() != nullptr && view->model()->id() == currentLeaderId) AddCrown(*view);
}

void EndlessManager::OnSnakeViewDestroyed(SnakeView* view) {
    if (view != nullptr && view->model() != nullptr && view->model()->id() == currentLeaderId) RemoveCrown(*view);
}

void EndlessManager::AddCrown(SnakeView& view) {
    // RemoveCrown only deactivates a crown, so a snake that regains the lead reuses the one
    // already under its view instead of getting a second.
    EndlessLeaderCrown* crown = view.gameObject().GetComponentInChildren<EndlessLeaderCrown>(true);
    if (crown == nullptr) {
        const ObjectTemplate* source = crownTemplate;
        // A template set on the manager wins over the preloader's. With neither, the leader simply
        // goes without a crown.
        if (source == nullptr) {
            auto* endless = dynamic_cast<EndlessModePreloader*>(preloader);
            source = endless != nullptr ? endless->leaderCrown() : nullptr;
        }
        engine::GameObject* object = source != nullptr ? source->Instantiate(&view.transform()) : nullptr;
        if (object == nullptr) return;
        crown = object->GetComponentInChildren<EndlessLeaderCrown>(true);
        if (crown == nullptr) return;
        // Needed only once, as the crown is created under this view and stays with it.
        crown->SetSnakeView(&view);
    }
    crown->Activate();
}

void EndlessManager::RemoveCrown(SnakeView& view) {
    if (EndlessLeaderCrown* crown = view.gameObject().GetComponentInChildren<EndlessLeaderCrown>(true))
        crown->Deactivate();
}

void EndlessManager::OnDestroy() {
    // The handlers capture this manager, so they must be gone before it is.
    subscriptions_.clear();
    UnsubscribeDisconnected();
}

}  // namespace brenmoor
