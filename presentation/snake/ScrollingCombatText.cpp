/*
 * Shows short-lived texts over a snake's head and recycles them through a pool. The per-snake
 * presenter listens to the view, its model and the language, and turns their events into
 * coroutines that borrow a text, start it and sleep for its cooldown. A text counts down its own
 * duration and then raises FinishedEvent, whose handler from Borrow hands it back to the pool. The
 * coroutine handles double as "already busy" flags, so Destroy has to stop them and drop the
 * subscriptions before the presenter goes.
 */
#include "presentation/snake/ScrollingCombatText.h"

#include "core/app/CoroutineManager.h"
#include "core/localization/ILocalization.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "presentation/snake/SnakeView.h"
#include "simulation/snake/SnakeModel.h"

namespace brenmoor {

// ---------------------------------------------------------------- one text

bool ScrollingCombatText::Place(SnakeView* snake) {
    // A head that can't be seen ends the text at once. Finish still raises the event, so a text
    // that was just borrowed returns to the pool instead of staying out unused.
    if (snake == nullptr || !snake->isHeadVisible() || snake->head() == nullptr) {
        Finish();
        return false;
    }
    transform().SetPosition(snake->head()->position());
    const float scale = snake->model() != nullptr ? snake->model()->scale : 1.0f;
    transform().SetLocalScale(glm::vec3(scale));
    playing_ = true;
    elapsed_ = 0.0f;
    return true;
}

void ScrollingCombatText::Initialize(SnakeView* snake, engine::Camera* /*camera*/, bool grow) {
    grow_ = grow;
    // Pooled texts keep their old state, so each Initialize overwrites both the grow flag and the
    // message.
    message_.clear();
    Place(snake);
}

void ScrollingCombatText::Initialize(SnakeView* snake, engine::Camera* /*camera*/, const std::string& message) {
    grow_ = false;
    message_ = message;
    Place(snake);
}

void ScrollingCombatText::Update() {
    if (!playing_) return;
    // With the default duration of 1 second and frames of 0.25 seconds, the fourth update reaches
    // 1.0 and finishes the text.
    elapsed_ += engine::Time::deltaTime();
    if (elapsed_ >= duration) Finish();
}

void ScrollingCombatText::Finish() {
    // Cleared before the event, because the handler gives the text back and it may then be lent
    // out again.
    playing_ = false;
    FinishedEvent(this);
}

// ---------------------------------------------------------------- pool

ScrollingCombatText* ScrollingCombatTextPool::CreateNewObject() {
    engine::GameObject* object = engine::Templates::Get().TryInstantiate(PREFAB_NAME, container_);
    if (object == nullptr) object = engine::GameObject::Create("ScrollingCombatText", container_);
    auto* text = object->GetComponent<ScrollingCombatText>();
    if (text == nullptr) text = object->AddComponent<ScrollingCombatText>();
    // The raw pointer serves as the lookup key, while the weak reference tells whether the
    // component still exists.
    created_[text] = text;
    return text;
}

void ScrollingCombatTextPool::DestroyObject(ScrollingCombatText*& text) {
    auto it = created_.find(text);
    if (it == created_.end()) return;
    // A text that went with its container is just forgotten here; its pointer is never followed.
    if (ScrollingCombatText* live = it->second.Get()) engine::Destroy(&live->gameObject());
    created_.erase(it);
}

void ScrollingCombatTextPool::ActivateObject(ScrollingCombatText*& text) {
    // The weak reference is tested before the pointer is used, as an idle text may already be
    // gone.
    if (auto it = created_.find(text); it != created_.end() && it->second) text->gameObject().SetActive(true);
}

void ScrollingCombatTextPool::DeactivateObject(ScrollingCombatText*& text) {
    if (auto it = created_.find(text); it != created_.end() && it->second) text->gameObject().SetActive(false);
}

// ---------------------------------------------------------------- per snake

SnakeScrollingCombatText::SnakeScrollingCombatText(SnakeView* snake, engine::Camera* playerCamera,
                                                   ScrollingCombatTextPool* combatTextPool)
    : playerCamera_(playerCamera), snake_(snake), combatTextPool_(combatTextPool) {
    if (snake != nullptr) {
        subscriptions_[0] = snake->IsSpeedingUpChangedEvent.Subscribe([this](bool s) { OnSpeedingUpChanged(s); });
        if (SnakeModel* model = snake->model()) {
            subscriptions_[1] = model->StartPelletEatenEvent.Subscribe([this] { OnStartPelletEaten(); });
            subscriptions_[2] = model->PelletsDepletedEvent.Subscribe([this] { OnPelletsDepleted(); });
            subscriptions_[3] = model->GhostModeActiveStateChangedEvent.Subscribe(
                [this](bool active) { OnGhostModeActiveStateChanged(active); });
        }
    }
    // The message follows the player's choice of language while the view lives.
    if (ILocalization* localization = ILocalization::instance())
        subscriptions_[4] = localization->LanguageLoadedEvent.Subscribe([this] { OnLanguageLoaded(); });
    // Fills the message now, as the event may not come again before it is needed.
    OnLanguageLoaded();
}

SnakeScrollingCombatText::~SnakeScrollingCombatText() { Destroy(); }

void SnakeScrollingCombatText::OnLanguageLoaded() {
    ILocalization* localization = ILocalization::instance();
    // Without a localization service the key itself becomes the message.
    tooShortToBoostMessage_ = localization != nullptr ? localization->Get(TOO_SHORT_TO_BOOST) : TOO_SHORT_TO_BOOST;
}

ScrollingCombatText* SnakeScrollingCombatText::Borrow() {
    ScrollingCombatText* text = combatTextPool_->BorrowObject();
    // The handler must know its own id to remove itself, but Add returns that id after the handler
    // is built, so both share this cell. Without the removal a reused text would gather one
    // handler per loan and be returned several times. The handler holds the pool and not the
    // presenter, because a text may outlive the presenter that showed it.
    auto subscription = std::make_shared<engine::HandlerId>(0);
    ScrollingCombatTextPool* pool = combatTextPool_;
    *subscription = text->FinishedEvent.Add([pool, subscription](ScrollingCombatText* finished) {
        finished->FinishedEvent.Remove(*subscription);
        pool->ReturnObject(finished);
    });
    return text;
}

float SnakeScrollingCombatText::Show(bool grow) {
    SnakeView* snake = snake_.Get();
    if (combatTextPool_ == nullptr || snake == nullptr || !snake->isHeadVisible()) return 0.0f;
    ScrollingCombatText* text = Borrow();
    // Read before Initialize, which can finish the text and send it back to the pool.
    const float cooldown = text->cooldown;
    text->Initialize(snake, playerCamera_, grow);
    return cooldown;
}

float SnakeScrollingCombatText::Show(const std::string& message) {
    if (combatTextPool_ == nullptr) return 0.0f;
    ScrollingCombatText* text = Borrow();
    const float cooldown = text->cooldown;
    // A snake that is gone or hidden is dealt with in Place, which finishes the text immediately.
    text->Initialize(snake_.Get(), playerCamera_, message);
    return cooldown;
}

void SnakeScrollingCombatText::OnStartPelletEaten() {
    // Pellets eaten while the routine sleeps are ignored: with a cooldown of 0.2 seconds, five
    // pellets within 0.1 seconds give one text.
    if (destroyed_ || growRoutine_.IsRunning()) return;
    growRoutine_ = CoroutineManager::StartCoroutine(Grow());
}

engine::Routine SnakeScrollingCombatText::Grow() {
    co_await engine::EndOfFrame{};
    const float wait = Show(true);
    co_await engine::WaitSeconds{wait};
    growRoutine_.Reset();
}

void SnakeScrollingCombatText::OnSpeedingUpChanged(bool speeding) {
    speeding_ = speeding;
    SnakeView* snake = snake_.Get();
    // A missing snake or model counts as "not ghost" here, but Shrink checks again and ends on its
    // first pass.
    TryStartShrink(snake != nullptr && snake->model() != nullptr && snake->model()->ghostModeActive);
}

void SnakeScrollingCombatText::OnGhostModeActiveStateChanged(bool active) { TryStartShrink(active); }

// Both a boost change and a ghost mode change lead here, so the loop starts whichever condition is
// met last.
void SnakeScrollingCombatText::TryStartShrink(bool ghost) {
    if (destroyed_ || ghost || !speeding_ || shrinkRoutine_.IsRunning()) return;
    shrinkRoutine_ = CoroutineManager::StartCoroutine(Shrink());
}

// Conditions are tested again on each pass, so the end of a boost takes effect when the current
// wait is over. With a cooldown of 0.2 seconds, a boost of one second shows about five texts.
engine::Routine SnakeScrollingCombatText::Shrink() {
    while (true) {
        SnakeView* snake = snake_.Get();
        const bool ghost = snake == nullptr || snake->model() == nullptr || snake->model()->ghostModeActive;
        if (!speeding_ || ghost) {
            shrinkRoutine_.Reset();
            co_return;
        }
        const float wait = Show(false);
        // Nothing shown: try again next frame.
        if (wait > 0.0f)
            co_await engine::WaitSeconds{wait};
        else
            co_await engine::NextFrame{};
    }
}

// Leaves speeding_ as it was, so a later notification can start the loop again.
void SnakeScrollingCombatText::StopShrink() { CoroutineManager::StopCoroutineAndSetToNull(shrinkRoutine_); }

void SnakeScrollingCombatText::OnPelletsDepleted() {
    // A remote snake reports this from its update job: it is turned away before anything of
    // the main thread is looked at.
    SnakeView* snake = snake_.Get();
    if (snake == nullptr || snake->model() == nullptr || !snake->model()->isLocalPlayer()) return;
    if (destroyed_ || tooShortRoutine_.IsRunning()) return;
    tooShortRoutine_ = CoroutineManager::StartCoroutine(TooShort());
}

engine::Routine SnakeScrollingCombatText::TooShort() {
    co_await engine::EndOfFrame{};
    const float wait = Show(tooShortToBoostMessage_);
    co_await engine::WaitSeconds{wait};
    tooShortRoutine_.Reset();
}

void SnakeScrollingCombatText::Destroy() {
    if (destroyed_) return;
    // Set first so that a notification arriving during the teardown starts no new routine. It also
    // makes the destructor's call do nothing after an explicit Destroy.
    destroyed_ = true;
    speeding_ = false;
    CoroutineManager::StopCoroutineAndSetToNull(growRoutine_);
    CoroutineManager::StopCoroutineAndSetToNull(tooShortRoutine_);
    CoroutineManager::StopCoroutineAndSetToNull(shrinkRoutine_);
    for (engine::Subscription& subscription : subscriptions_) subscription.Unsubscribe();
}

}  // namespace brenmoor
