#include "ui/match/GameNotificationContainer.h"

#include "data/descriptions/CelebrationDescription.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace brenmoor {

void GameNotification::Awake() { gameObject().SetActive(false); }

void GameNotification::Show() {
    gameObject().SetActive(true);
    showing_ = true;
    shownTime_ = engine::Time::time();
}

void GameNotification::Destroy() {
    showing_ = false;
    engine::Destroy(&gameObject());
}

void GameNotification::Finish() {
    if (!showing_) return;
    showing_ = false;
    FinishedEvent(this);
}

void GameNotification::Update() {
    if (showing_ && duration > 0.0f && engine::Time::time() - shownTime_ >= duration) Finish();
}

void GameNotificationContainer::EnqueueNotification(GameNotification* notification) {
    if (notification == nullptr) return;
    notification->gameObject().SetActive(false);
    queue_.push_back(notification);
    TryShowNotification();
}

void GameNotificationContainer::TryShowNotification() {
    GameNotification* shown = current_.Get();
    if (shown != nullptr && !shown->IsPendingDestroy()) return;
    if (hasCurrent_) {
        // The shown one went away without finishing.
        finished_.Unsubscribe();
        current_ = nullptr;
        hasCurrent_ = false;
    }
    while (!queue_.empty()) {
        GameNotification* next = queue_.front().Get();
        queue_.pop_front();
        if (next == nullptr || next->IsPendingDestroy()) continue;
        current_ = next;
        hasCurrent_ = true;
        finished_ = next->FinishedEvent.Subscribe([this](GameNotification* n) { OnFinished(n); });
        next->Show();
        return;
    }
}

void GameNotificationContainer::OnFinished(GameNotification* notification) {
    if (notification != current_.Get()) return;
    finished_.Unsubscribe();
    current_ = nullptr;
    hasCurrent_ = false;
    DestroyNotification(notification);
    TryShowNotification();
}

void GameNotificationContainer::TryDestroyCurrentNotification() {
    GameNotification* current = current_.Get();
    if (current == nullptr) return;
    finished_.Unsubscribe();
    current_ = nullptr;
    hasCurrent_ = false;
    current->Destroy();
    TryShowNotification();
}

void GameNotificationContainer::Update() {
    if (hasCurrent_) TryShowNotification();
}

void GameNotificationContainer::OnDestroy() { finished_.Unsubscribe(); }

void GameNotificationContainer::DestroyNotification(GameNotification* notification) {
    if (notification != nullptr) engine::Destroy(&notification->gameObject());
}

void CelebrationBadge::Initialize(const CelebrationDescription* description, CelebrationManager* celebrationManager) {
    description_ = description;
    celebrationManager_ = celebrationManager;
    sprite_ = description != nullptr ? description->uiSprite : std::string();
}

}  // namespace brenmoor
