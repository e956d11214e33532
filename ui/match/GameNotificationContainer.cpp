/*
 * Shows queued notifications one after another, each chained to the next by its finish event. The
 * container holds weak references, so a notification destroyed elsewhere is skipped when its turn
 * comes. A plain notification finishes when its clip stops, a celebration badge when its time has
 * run out, and both end in Finish.
 */
#include "ui/match/GameNotificationContainer.h"

#include "data/descriptions/CelebrationDescription.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "presentation/snake/ClipAnimation.h"
#include "core/utils/AnimationUtils.h"

namespace brenmoor {

void GameNotification::Awake() { gameObject().SetActive(false); }

void GameNotification::Show() {
    gameObject().SetActive(true);
    showing_ = true;
    if (animation != nullptr && !animation->clips.empty() && animation->clips.front())
        animation->Play(animation->clips.front()->name());
    StartCoroutine(PlayAnimation());
}

engine::Routine GameNotification::PlayAnimation() {
    co_await AnimationUtils::WaitForAnimationToStop(engine::WeakRef<ClipAnimation>(animation));
    Finish();
}

void GameNotification::Destroy() {
    showing_ = false;
    engine::Destroy(&gameObject());
}

void GameNotification::Finish() {
    // Both endings clear showing_, so a routine that completes after Destroy, or a second Finish,
    // raises nothing.
    if (!showing_) return;
    showing_ = false;
    engine::Destroy(&gameObject());
    FinishedEvent(this);
}

void GameNotificationContainer::EnqueueNotification(GameNotification* notification) {
    if (notification == nullptr) return;
    notification->gameObject().SetActive(false);
    queue_.push_back(notification);
    TryShowNotification();
}

void GameNotificationContainer::TryShowNotification() {
    // One destroyed while shown no longer counts as on display.
    GameNotification* shown = current_.Get();
    if (shown != nullptr && !shown->IsPendingDestroy()) return;
    finished_.Unsubscribe();
    current_ = nullptr;
    while (!queue_.empty()) {
        GameNotification* next = queue_.front().Get();
        queue_.pop_front();
        if (next == nullptr || next->IsPendingDestroy()) continue;
        current_ = next;
        // Subscribed, with current_ set, before Show, so that even a finish raised within Show
        // would be recognised and move the queue on.
        finished_ = next->FinishedEvent.Subscribe([this](GameNotification* n) { OnFinished(n); });
        next->Show();
        return;
    }
}

void GameNotificationContainer::OnFinished(GameNotification* notification) {
    if (notification != current_.Get()) return;
    finished_.Unsubscribe();
    current_ = nullptr;
    TryShowNotification();
}

void GameNotificationContainer::TryDestroyCurrentNotification() {
    GameNotification* current = current_.Get();
    if (current == nullptr) return;
    // Unsubscribed and cleared first, so nothing raised during the removal can bring up the next
    // notification.
    finished_.Unsubscribe();
    current_ = nullptr;
    current->Destroy();
}

void GameNotificationContainer::OnDestroy() { finished_.Unsubscribe(); }

// Replaces the base Show without calling it: no clip is played or awaited, and Update ends the
// badge by time.
void CelebrationBadge::Show() {
    gameObject().SetActive(true);
    showing_ = true;
    shownTime_ = engine::Time::time();
}

void CelebrationBadge::Update() {
    // With the default parts the duration is 1 + 0.3 + 1 + 30 + 1 = 33.3 seconds. It is summed
    // once at construction, so changing a part later does not alter it.
    if (showing_ && engine::Time::time() - shownTime_ >= duration) Finish();
}

void CelebrationBadge::Initialize(const CelebrationDescription* description, CelebrationManager* celebrationManager) {
    description_ = description;
    celebrationManager_ = celebrationManager;
    sprite_ = description != nullptr ? description->uiSprite : std::string();
}

}  // namespace brenmoor
