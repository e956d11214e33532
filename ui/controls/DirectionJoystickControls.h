#pragma once
// A virtual joystick: a knob inside a background ring. A press near the resting place moves
// the knob; a press elsewhere brings the whole joystick under the finger. Unless the
// joystick is static, dragging past the rim makes the centre trail the finger.
#include <glm/vec2.hpp>

#include "ui/controls/DirectionControls.h"

namespace brenmoor {

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

class DirectionJoystickControls : public DirectionControls {
public:
    engine::RectTransform* rectTransform = nullptr;
    engine::RectTransform* backgroundJoystickTransform = nullptr;
    engine::RectTransform* joystickTransform = nullptr;
    engine::RectTransform* defaultPosition = nullptr;
    engine::Image* backgroundJoystickImage = nullptr;
    engine::Image* joystickImage = nullptr;
    float initialAlpha = 1.0f;
    float joystickStaticHitboxScale = 1.1f;
    float hitboxSqrSize = 0.0f;
    glm::vec2 defaultAnchoredPosition{0.0f};
    glm::vec2 direction2D{0.0f};
    glm::vec2 joystickCenter{0.0f};
    bool joystickStatic = false;
    float radius = 0.0f;
    bool started = false;

    void Start() override;
    void OnEnable() override;
    void Initialize(SnakeView* snake, engine::Camera* playerCamera) override;
    void HideUI() override { HideUI(0.0f); }
    void HideUI(float duration);
    // Moves the joystick's centre to c; the knob keeps its distance up to the radius unless
    // forced to the rim.
    void MoveCenter(glm::vec2 c, bool forced);
    void Update() override;

protected:
    void HandlePointerDown(engine::PointerEventData& eventData) override;
    void HandleDrag(engine::PointerEventData& eventData) override;
    void HandlePointerUp(engine::PointerEventData& eventData) override;

private:
    void Measure();
    void FadeImages(float alpha, float duration);
    glm::vec2 KnobPosition() const;
    void SetKnob(glm::vec2 position);

    bool measured_ = false;
    float fadeFrom_ = 1.0f;
    float fadeTo_ = 1.0f;
    float fadeDuration_ = 0.0f;
    float fadeElapsed_ = 0.0f;
    bool fading_ = false;
};

}  // namespace brenmoor
