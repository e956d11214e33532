/*
 * Keeps a killer's emote bubble up for a fixed time, and lets a pool reuse bubbles that may be
 * destroyed along with the canvas. SetSnake binds the head, creates the icon and stamps the start
 * time; the Display routine then checks the clock each frame and raises FinishedEvent at the end.
 * The start time doubles as the busy mark: while it is set, enabling the bubble starts the
 * display.
 */
#include "ui/match/EmoteBubble.h"

#include "data/items/CosmeticDescriptions.h"
#include "data/items/PlayerSkin.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "presentation/snake/SnakeView.h"
#include "simulation/snake/SnakeModel.h"
#include "ui/widgets/UIFollow.h"

namespace brenmoor {

EmoteBubble* EmoteBubble::Create(engine::RectTransform* canvasRectTransform) {
    engine::Transform* parent = canvasRectTransform != nullptr ? &canvasRectTransform->transform() : nullptr;
    engine::GameObject* object = engine::Templates::Get().TryInstantiate(PREFAB_NAME, parent);
    if (object == nullptr) object = engine::GameObject::Create("EmoteBubble", parent);
    auto* bubble = object->GetComponent<EmoteBubble>();
    return bubble != nullptr ? bubble : object->AddComponent<EmoteBubble>();
}

void EmoteBubble::SetSnake(SnakeView* snake, engine::RectTransform* canvasRectTransform, engine::Camera* playerCamera,
                           engine::Camera* uiCamera) {
    snake_ = snake;
    UIFollow* follow = gameObject().GetComponent<UIFollow>();
    if (follow == nullptr) follow = gameObject().AddComponent<UIFollow>();
    // A null snake leaves the follower without a target rather than with the head of the bubble's
    // former snake.
    follow->SetTargetTransform(snake != nullptr ? snake->head() : nullptr, canvasRectTransform, playerCamera, uiCamera,
                               glm::vec2(0.0f));
    const PlayerSkin* skin = snake != nullptr && snake->model() != nullptr ? snake->model()->playerSkin() : nullptr;
    if (skin != nullptr && skin->killEmoteBubbleDescription != nullptr && emoteImage != nullptr)
        skin->killEmoteBubbleDescription->CreateIcon(emoteImage->transform());
    startTime_ = engine::Time::time();
    // An inactive bubble starts counting when it is next enabled.
    if (gameObject().activeInHierarchy()) StartDisplay();
}

// An idle bubble, such as one just taken from the pool, has no start time and so stays still until
// SetSnake.
void EmoteBubble::OnEnable() {
    if (startTime_) StartDisplay();
}

void EmoteBubble::StartDisplay() {
    // A bubble attached again restarts its one display.
    if (display_.IsRunning()) StopCoroutine(display_);
    display_ = StartCoroutine(Display());
}

engine::Routine EmoteBubble::Display() {
    while (true) {
        // With the default duration of 3, a bubble attached at 10.0 finishes on the first frame at
        // 13.0 or later.
        if (!startTime_ || engine::Time::time() - *startTime_ >= duration) {
            // Cleared before the event, so a listener that disables and re-enables the bubble does
            // not start the display again.
            startTime_.reset();
            FinishedEvent();
            co_return;
        }
        SnakeView* view = snake_.Get();
        if (emoteImage != nullptr) emoteImage->SetActive(view != nullptr && view->isHeadVisible());
        co_await engine::NextFrame{};
    }
}

EmoteBubble* EmoteBubblePool::Live(EmoteBubble* bubble) const {
    auto it = created_.find(bubble);
    return it != created_.end() ? it->second.Get() : nullptr;
}

EmoteBubble* EmoteBubblePool::CreateNewObject() {
    EmoteBubble* bubble = EmoteBubble::Create(canvasRectTransform_);
    // The weak reference tells whether the bubble still exists; the raw pointer is just a key and
    // must go through Live before it is used.
    created_[bubble] = bubble;
    return bubble;
}

void EmoteBubblePool::ActivateObject(EmoteBubble*& bubble) {
    if (EmoteBubble* live = Live(bubble)) live->gameObject().SetActive(true);
}

void EmoteBubblePool::DeactivateObject(EmoteBubble*& bubble) {
    if (EmoteBubble* live = Live(bubble)) live->gameObject().SetActive(false);
}

void EmoteBubblePool::DestroyObject(EmoteBubble*& bubble) {
    if (EmoteBubble* live = Live(bubble)) engine::Destroy(&live->gameObject());
    created_.erase(bubble);
}

}  // namespace brenmoor
