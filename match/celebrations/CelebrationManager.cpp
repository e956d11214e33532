/*
 * Creates the condition checkers and turns a fired one into a badge in the notification container.
 * Initialize stores the match's managers and prepares the kill streak counter before it creates
 * the checkers, since their constructors read both from here. Teardown drops the checkers and
 * their subscriptions; it runs at the start of Initialize as well as in OnDestroy, so a second
 * Initialize does not stack them. The match state answers lookups by id from the same two
 * managers.
 */
#include "match/celebrations/CelebrationManager.h"

#include "data/descriptions/CelebrationDescription.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "match/IMatchPlayers.h"
#include "match/celebrations/KillStreakCounter.h"
#include "presentation/assets/IAssetManager.h"
#include "presentation/snake/ISnakeViews.h"
#include "simulation/models/PlayerModel.h"
#include "ui/match/GameNotificationContainer.h"

namespace brenmoor {

// 0 is a valid id, so only negative ids, such as the -1 used for a missing snake manager, become
// an empty result.
std::optional<int32_t> CelebrationMatchState::localSnakeId() const {
    const int id = snakeManager != nullptr ? snakeManager->localPlayerId() : -1;
    return id >= 0 ? std::optional<int32_t>(id) : std::nullopt;
}

// Masking folds larger values into a byte: 258 looks up player 2, and -1 looks up player 255.
std::optional<std::string> CelebrationMatchState::FindPlayerUserId(int32_t playerId) const {
    // A byte on the wire: the low 8 bits name the player.
    PlayerModel* player = playerManager != nullptr ? playerManager->GetPlayerByPlayerId(playerId & 0xFF) : nullptr;
    return player != nullptr ? std::optional<std::string>(player->userId) : std::nullopt;
}

// Passes the id on unmasked, unlike FindPlayerUserId, so 258 is looked up as 258.
std::optional<std::string> CelebrationMatchState::FindSnakePlayerUserId(int32_t snakeId) const {
    // A snake's id is its player's.
    PlayerModel* player = playerManager != nullptr ? playerManager->GetPlayerByPlayerId(snakeId) : nullptr;
    return player != nullptr ? std::optional<std::string>(player->userId) : std::nullopt;
}

void CelebrationManager::Initialize(ISnakeViews* snakeManager, IMatchPlayers* playerManager,
                                    GameNotificationContainer* gameNotificationContainer,
                                    const SnakeDescription* modeSnakeDescription) {
    Teardown();
    snakeManager_ = snakeManager;
    playerManager_ = playerManager;
    gameNotificationContainer_ = gameNotificationContainer;
    matchState_.snakeManager = snakeManager;
    matchState_.playerManager = playerManager;
    // Reuses a counter already on the object, so a repeated Initialize does not add a second one.
    killStreakCounter_ = gameObject().GetComponent<KillStreakCounter>();
    if (killStreakCounter_ == nullptr) killStreakCounter_ = gameObject().AddComponent<KillStreakCounter>();
    killStreakCounter_->Initialize(snakeManager, modeSnakeDescription);
    // Without a database there are no checkers, but the counter above is already running.
    if (!DescriptionDatabase::HasInstance()) return;
    for (CelebrationDescription& description :
         DescriptionDatabase::instance().FindDescriptions<CelebrationDescription>()) {
        std::unique_ptr<CelebrationConditionChecker> checker = description.CreateConditionChecker(this);
        if (!checker) continue;
        showSubscriptions_.push_back(checker->ShowCelebrationEvent.Subscribe(
            [this](CelebrationConditionChecker* fired) { OnShowCelebration(fired); }));
        conditionCheckers_.push_back(std::move(checker));
    }
}

void CelebrationManager::OnShowCelebration(CelebrationConditionChecker* checker) {
    if (checker == nullptr || checker->description == nullptr) return;
    CelebrationBadge* badge = CreateBadge(*checker->description);
    if (badge != nullptr && gameNotificationContainer_ != nullptr)
        gameNotificationContainer_->EnqueueNotification(badge);
}

CelebrationBadge* CelebrationManager::CreateBadge(const CelebrationDescription& description) {
    engine::Transform* parent =
        gameNotificationContainer_ != nullptr ? &gameNotificationContainer_->transform() : nullptr;
    // The asset manager, when set, is the only source tried; a miss there does not fall back to
    // the engine's templates.
    engine::GameObject* object = assetManager != nullptr
                                     ? assetManager->InstantiateGameObject(BADGE_PREFAB_NAME, parent)
                                     : engine::Templates::Get().TryInstantiate(BADGE_PREFAB_NAME, parent);
    if (object == nullptr) {
        engine::Log::Error(std::string("No celebration badge template at ") + BADGE_PREFAB_NAME);
        return nullptr;
    }
    auto* badge = object->GetComponent<CelebrationBadge>();
    if (badge == nullptr) badge = object->AddComponent<CelebrationBadge>();
    badge->Initialize(&description, this);
    return badge;
}

void CelebrationManager::DestroyAllBadges() {
    if (gameNotificationContainer_ != nullptr) gameNotificationContainer_->RemoveNotifications<CelebrationBadge>();
}

void CelebrationManager::Teardown() {
    // The manager's own subscriptions go first, while the checkers that own the events still
    // exist; each checker then drops its subscriptions before it is freed.
    showSubscriptions_.clear();
    for (auto& checker : conditionCheckers_) checker->Destroy();
    conditionCheckers_.clear();
}

void CelebrationManager::OnDestroy() { Teardown(); }

}  // namespace brenmoor
