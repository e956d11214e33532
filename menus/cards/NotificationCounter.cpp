/*
 * Turns achievement progress and the sums of counters into badge numbers. When the achievement
 * manager reports progress or a claim, the counter raises its own refresh event; a panel
 * subscribed to it asks its counters for fresh counts and shows or hides its badge. The manager is
 * looked up in Awake and not again, so the services must be installed before then for achievements
 * to count. A panel begins its work in Start and drops its subscriptions when disabled.
 */
#include "menus/cards/NotificationCounter.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "meta/AchievementManager.h"
#include "ui/widgets/TextMesh.h"

namespace brenmoor {

CardCounterServices& CardCounterServices::Get() {
    static CardCounterServices services;
    return services;
}

// ---------------------------------------------------------------- achievements

void AchievementNotificationCounter::Awake() {
    const auto& find = CardCounterServices::Get().achievementManager;
    achievementManager_ = find ? find() : nullptr;
}

int32_t AchievementNotificationCounter::GetCount() {
    return achievementManager_ != nullptr ? achievementManager_->collectableCount() : 0;
}

void AchievementNotificationCounter::OnEnable() {
    if (achievementManager_ == nullptr) return;
    progress_ = achievementManager_->AchievementProgressEvent.Subscribe([this](Achievement*, int32_t) { Refresh(); });
    claimed_ = achievementManager_->RewardClaimedEvent.Subscribe([this] { Refresh(); });
}

void AchievementNotificationCounter::OnDisable() {
    progress_.Unsubscribe();
    claimed_.Unsubscribe();
}

// ---------------------------------------------------------------- panels

int32_t NotificationCountPanel::GetCount() {
    int32_t count = 0;
    for (NotificationCounter* counter : counters)
        if (counter != nullptr) count += counter->GetCount();
    return count;
}

void NotificationCountPanel::Refresh() {
    const int32_t count = GetCount();
    if (content != nullptr) content->SetActive(count > 0);
    if (count > 0) SetCountText(count);
}

void NotificationCountPanel::Start() {
    isStarted_ = true;
    Enable();
}

// An enable that comes before Start is passed over; Start then does the first refresh and
// subscription, and later enables repeat them after OnDisable has dropped the old ones.
void NotificationCountPanel::OnEnable() {
    if (isStarted_) Enable();
}

void NotificationCountPanel::Enable() {
    // Counted afresh here, since changes raised while the panel was disabled did not reach it.
    Refresh();
    subscriptions_.clear();
    for (NotificationCounter* counter : counters)
        if (counter != nullptr) subscriptions_.push_back(counter->RefreshEvent.Subscribe([this] { Refresh(); }));
}

void NotificationCountPanel::OnDisable() {
    for (engine::Subscription& subscription : subscriptions_) subscription.Unsubscribe();
    subscriptions_.clear();
}

void UITextNotificationCountPanel::SetCountText(int32_t count) {
    if (countText != nullptr) countText->text = std::to_string(count);
}

void MeshTextNotificationCountPanel::SetCountText(int32_t count) {
    if (countText != nullptr) countText->text = std::to_string(count);
}

}  // namespace brenmoor
