#pragma once
// The killer's kill emote over its head for a few seconds after a kill. The icon shows only
// while the head is on screen, but the time runs on while it is hidden. The HUD keeps the
// bubbles in a pool on its canvas and takes each back when it has finished.

#include <optional>
#include <unordered_map>

#include "core/collections/ObjectPool.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace brenmoor {

namespace engine {
class Camera;
class GameObject;
class RectTransform;
}  // namespace engine
class SnakeView;

class EmoteBubble : public engine::Component {
public:
    static constexpr const char* PREFAB_NAME = "Prefabs/EmoteBubble";

    // Raised when the display time is over.
    engine::Event<> FinishedEvent;
    // Template: where the emote icon is created.
    engine::GameObject* emoteImage = nullptr;
    float duration = 3.0f;

    // A bubble cloned from the template under the canvas (a bare bubble when there is no template).
    static EmoteBubble* Create(engine::RectTransform* canvasRectTransform);

    void SetSnake(SnakeView* snake, engine::RectTransform* canvasRectTransform, engine::Camera* playerCamera,
                  engine::Camera* uiCamera);

    SnakeView* snake() const { return snake_.Get(); }
    // The frame time it was attached at; none when idle.
    std::optional<float> startTime() const { return startTime_; }
    bool isShowing() const { return display_.IsRunning(); }

    void OnEnable() override;

private:
    void StartDisplay();
    engine::Routine Display();

    std::optional<float> startTime_;
    engine::WeakRef<SnakeView> snake_;
    engine::RoutineHandle display_;
};

class EmoteBubblePool : public ObjectPool<EmoteBubble*> {
public:
    explicit EmoteBubblePool(engine::RectTransform* canvasRectTransform) : canvasRectTransform_(canvasRectTransform) {}
    ~EmoteBubblePool() override { Dispose(); }

    engine::RectTransform* canvasRectTransform() const { return canvasRectTransform_; }

protected:
    EmoteBubble* CreateNewObject() override;
    void ActivateObject(EmoteBubble*& bubble) override;
    void DeactivateObject(EmoteBubble*& bubble) override;
    void DestroyObject(EmoteBubble*& bubble) override;

private:
    // A live bubble, or null when it went with its canvas (or its killer) before the pool.
    EmoteBubble* Live(EmoteBubble* bubble) const;

    engine::RectTransform* canvasRectTransform_;
    std::unordered_map<EmoteBubble*, engine::WeakRef<EmoteBubble>> created_;
};

}  // namespace brenmoor
