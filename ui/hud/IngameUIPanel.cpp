/*
 * Puts name badges on the other snakes and an emote bubble on a snake that makes a kill, driven by
 * the events of the match. Awake makes the pools and has to run before the first event, because
 * the handlers borrow from them unchecked. Initialize subscribes to a match and drops the former
 * one. A badge is in the active list from the creation of its snake's view until that view goes,
 * and a bubble goes back to its pool when it reports that it has finished.
 */
#include "ui/hud/IngameUIPanel.h"

#include <algorithm>

#include "data/saves/prefs/ControlsPrefs.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "presentation/snake/SnakeView.h"
#include "simulation/snake/SnakeModel.h"
#include "ui/hud/IIngameUIMatch.h"
#include "ui/match/EmoteBubble.h"
#include "ui/match/SnakeNameBadge.h"

namespace brenmoor {

IngameUIPanel::IngameUIPanel() = default;

// The handlers capture this, so the subscriptions must not outlive the panel. After OnDestroy the
// lists are already empty and clearing them again does nothing.
IngameUIPanel::~IngameUIPanel() { Unsubscribe(); }

void IngameUIPanel::Awake() {
    rectTransform_ = &engine::RectOf(gameObject());
    emoteBubblePool_ = std::make_unique<EmoteBubblePool>(rectTransform_);
    snakeNameBadgePool_ = std::make_unique<SnakeNameBadgePool>(rectTransform_);
    snakeNameBadgePool_->Prefill(NAME_BADGE_PREFILL_COUNT);
    // The match's snakes come at once: the list holds as many as the pool keeps ready.
    activeSnakeNameBadges_.reserve(NAME_BADGE_PREFILL_COUNT);
}

void IngameUIPanel::Initialize(IIngameUIMatch* gameController) {
    // Dropping the old subscriptions first keeps a second call from handling events twice; a null
    // match just unbinds the panel.
    Unsubscribe();
    gameController_ = gameController;
    if (gameController_ == nullptr) return;
    subscriptions_.push_back(
        gameController_->SnakeViewCreatedEvent().Subscribe([this](SnakeView* s) { OnSnakeViewCreated(s); }));
    subscriptions_.push_back(
        gameController_->SnakeViewDestroyedEvent().Subscribe([this](SnakeView* s) { OnSnakeViewDestroyed(s); }));
    subscriptions_.push_back(gameController_->SnakeKilledEvent().Subscribe(
        [this](int d, int k, std::uint32_t p, SnakeDeathType t) { OnSnakeKilled(d, k, p, t); }));
    subscriptions_.push_back(gameController_->ReviveEvent().Subscribe([this] { OnRevive(); }));
    // Remembered so that OnRevive can tell whether the setting has changed since.
    isHideOtherPlayerNames_ = ControlsPrefs::IsHideOtherPlayerNames();
}

void IngameUIPanel::SetVisibility(bool visible) {
    if (rectTransform_ != nullptr) rectTransform_->gameObject().SetActive(visible);
}

void IngameUIPanel::OnSnakeViewCreated(SnakeView* snake) {
    // The local player's own snake gets no name badge.
    if (snake == nullptr || gameController_ == nullptr || snake == gameController_->localPlayerSnake()) return;
    SnakeNameBadge* badge = snakeNameBadgePool_->BorrowObject();
    // A badge made because the pool ran dry comes hidden, as the template makes it.
    badge->gameObject().SetActive(true);
    const PlayerModel* player = snake->model() != nullptr ? snake->model()->playerModel : nullptr;
    badge->SetSnake(player, snake, rectTransform_, gameController_->playerCamera(), gameController_->uiCamera(),
                    gameController_->celebrationManager());
    activeSnakeNameBadges_.push_back(badge);
}

void IngameUIPanel::OnSnakeViewDestroyed(SnakeView* snake) {
    if (snake == nullptr || gameController_ == nullptr) return;
    if (snake->model() != nullptr && snake->model()->id() == gameController_->localPlayerSnakeId()) return;
    auto it = std::find_if(activeSnakeNameBadges_.begin(), activeSnakeNameBadges_.end(),
                           [snake](SnakeNameBadge* badge) { return badge->snake() == snake; });
    // A snake that never got a badge ends here.
    if (it == activeSnakeNameBadges_.end()) return;
    SnakeNameBadge* badge = *it;
    // The badge leaves the list before it goes back to the pool; otherwise LateUpdate would go on
    // updating a pooled badge, and a later borrow could list it twice.
    activeSnakeNameBadges_.erase(it);
    snakeNameBadgePool_->ReturnObject(badge);
}

void IngameUIPanel::LateUpdate() {
    // Badges are updated from here rather than by themselves, so those waiting in the pool cost
    // nothing.
    for (SnakeNameBadge* badge : activeSnakeNameBadges_) badge->DoLateUpdate();
}

void IngameUIPanel::OnSnakeKilled(int deadId, int killerId, std::uint32_t /*pelletCount*/,
                                  SnakeDeathType /*deathType*/) {
    // A snake recorded as its own killer earns no bubble.
    if (deadId == killerId || gameController_ == nullptr) return;
    SnakeView* killer = gameController_->GetSnake(killerId);
    // The killer's view may already be gone, and a bubble over a head that is not visible is left
    // out.
    if (killer == nullptr || !killer->isHeadVisible()) return;
    EmoteBubble* bubble = emoteBubblePool_->BorrowObject();
    bubble->gameObject().SetActive(true);
    bubble->SetSnake(killer, rectTransform_, gameController_->playerCamera(), gameController_->uiCamera());
    // The handle is stored under its bubble, so several bubbles can run at once and each finish
    // finds its own.
    bubbleSubscriptions_[bubble] = bubble->FinishedEvent.Subscribe([this, bubble] { OnEmoteBubbleFinished(bubble); });
}

void IngameUIPanel::OnEmoteBubbleFinished(EmoteBubble* bubble) {
    auto it = bubbleSubscriptions_.find(bubble);
    // A bubble with no stored handle has been dealt with already, which keeps it from being
    // returned to the pool twice.
    if (it == bubbleSubscriptions_.end()) return;
    // The handle goes after the handler has run: the event is still raising it.
    engine::Subscription done = std::move(it->second);
    bubbleSubscriptions_.erase(it);
    done.Unsubscribe();
    emoteBubblePool_->ReturnObject(bubble);
}

void IngameUIPanel::OnRevive() {
    const bool hide = ControlsPrefs::IsHideOtherPlayerNames();
    // Badges are refreshed on a revive only if the setting differs from the one last seen.
    if (hide == isHideOtherPlayerNames_) return;
    for (SnakeNameBadge* badge : activeSnakeNameBadges_) badge->Refresh();
    isHideOtherPlayerNames_ = hide;
}

void IngameUIPanel::Unsubscribe() {
    subscriptions_.clear();
    bubbleSubscriptions_.clear();
}

void IngameUIPanel::OnDestroy() { Unsubscribe(); }

}  // namespace brenmoor
