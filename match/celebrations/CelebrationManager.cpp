#include "match/celebrations/CelebrationManager.h"

#include "data/descriptions/CelebrationDescription.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "match/celebrations/CelebrationConditionCheckers.h"
#include "match/celebrations/KillStreakCounter.h"
#include "presentation/assets/IAssetManager.h"
#include "ui/match/GameNotificationContainer.h"

namespace brenmoor {

void CelebrationManager::Initialize(ISnakeViews* snakeManager, IMatchPlayers* playerManager,
                                    GameNotificationContainer* gameNotificationContainer,
                                    const SnakeDescription* modeSnakeDescription) {
    Teardown();
    snakeManager_ = snakeManager;
    playerManager_ = playerManager;
    gameNotificationContainer_ = gameNotificationContainer;
    killStreakCounter_ = gameObject().GetComponent<KillStreakCounter>();
    if (killStreakCounter_ == nullptr) killStreakCounter_ = gameObject().AddComponent<KillStreakCounter>();
    killStreakCounter_->Initialize(snakeManager, modeSnakeDescription);
    if (!DescriptionDatabase::HasInstance()) return;
    for (CelebrationDescription& description :
         DescriptionDatabase::instance().FindDescriptions<CelebrationDescription>()) {
        std::unique_ptr<ICelebrationConditionChecker> made = description.CreateConditionChecker(this);
        auto* checker = dynamic_cast<CelebrationConditionChecker*>(made.get());
        if (checker == nullptr) continue;
        made.release();
        showSubscriptions_.push_back(checker->ShowCelebrationEvent.Subscribe(
            [this](CelebrationConditionChecker* fired) { OnShowCelebration(fired); }));
        conditionCheckers_.emplace_back(checker);
    }
}

void CelebrationManager::OnShowCelebration(CelebrationConditionChecker* checker) {
    CelebrationBadge* badge = CreateBadge(checker->description());
    if (badge != nullptr && gameNotificationContainer_ != nullptr)
        gameNotificationContainer_->EnqueueNotification(badge);
}

CelebrationBadge* CelebrationManager::CreateBadge(const CelebrationDescription& description) {
    engine::Transform* parent =
        gameNotificationContainer_ != nullptr ? &gameNotificationContainer_->transform() : nullptr;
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
    showSubscriptions_.clear();
    for (auto& checker : conditionCheckers_) checker->Destroy();
    conditionCheckers_.clear();
}

void CelebrationManager::OnDestroy() { Teardown(); }

}  // namespace brenmoor
