/*
 * Turns presses and drags into steering by the vector from the joystick's centre to the finger, in
 * the local coordinates of rectTransform. Measure supplies the radius, the resting place and the
 * press area, and has to run before MoveCenter, which places ring and knob from them. The handlers
 * share joystickCenter and direction2D, so a new press or a release goes on from the last
 * direction. Fades are apart from this: FadeImages records the start and the target, and Update
 * carries them out.
 */
#include "ui/controls/DirectionJoystickControls.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "data/saves/prefs/ControlsPrefs.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/controls/RectPoints.h"

namespace brenmoor {

namespace {

// Shortens v to maxLength and keeps its direction: (6, 8) with a limit of 5 becomes (3, 4). A
// shorter vector comes back unchanged.
glm::vec2 ClampLength(glm::vec2 v, float maxLength) {
    const float length = glm::length(v);
    if (length > maxLength && length > 0.0f) return v * (maxLength / length);
    return v;
}

}  // namespace

void DirectionJoystickControls::Measure() {
    if (rectTransform == nullptr) rectTransform = gameObject().GetComponent<engine::RectTransform>();
    // Before its canvas first laid it out the joystick has no size; it is measured again then.
    measured_ = backgroundJoystickTransform != nullptr && backgroundJoystickTransform->screenRect().size.x > 0.0f;
    if (defaultPosition != nullptr && backgroundJoystickTransform != nullptr) {
        const glm::vec2 screen = RectPoints::PivotScreenPoint(*defaultPosition);
        if (const auto local = RectPoints::ScreenPointToLocalPoint(*backgroundJoystickTransform, screen))
            defaultAnchoredPosition = *local;
    }
    if (backgroundJoystickTransform != nullptr) radius = backgroundJoystickTransform->rect().size.x * 0.5f;
    // The press area is kept squared so that it compares with a dot product: a ring 200 wide gives
    // radius 100, with scale 1.1 a reach of 110, and so 12100.
    const float hitbox = radius * joystickStaticHitboxScale;
    hitboxSqrSize = hitbox * hitbox;
}

void DirectionJoystickControls::Start() {
    joystickStatic = ControlsPrefs::IsJoystickStatic();
    Measure();
    started = true;
    MoveCenter(defaultAnchoredPosition, true);
}

void DirectionJoystickControls::OnEnable() {
    // Until Start has measured, there is no radius or resting place to move to.
    if (started) MoveCenter(defaultAnchoredPosition, true);
}

void DirectionJoystickControls::Initialize(SnakeView* snake, engine::Camera* playerCamera) {
    DirectionControls::Initialize(snake, playerCamera);
    joystickStatic = ControlsPrefs::IsJoystickStatic();
    // The ground direction's z is the screen's y. The base call above has to come first, since it
    // sets direction_ from the snake.
    direction2D = glm::vec2(direction_.x, direction_.z);
    SetNormalizedMagnitude(1.0f);
    MoveCenter(defaultAnchoredPosition, true);
    FadeImages(initialAlpha, 0.0f);
}

glm::vec2 DirectionJoystickControls::KnobPosition() const {
    return joystickTransform != nullptr ? joystickTransform->anchoredPosition : joystickCenter;
}

void DirectionJoystickControls::SetKnob(glm::vec2 position) {
    if (joystickTransform != nullptr) joystickTransform->anchoredPosition = position;
}

void DirectionJoystickControls::MoveCenter(glm::vec2 c, bool forced) {
    // The knob's distance is taken before the centre changes. With radius 100, a knob 40 out and
    // direction (0, 1), an unforced move puts the knob at c + (0, 40) and leaves the magnitude
    // alone; a forced one puts it at c + (0, 100) with magnitude 1.
    const float d = glm::length(KnobPosition() - joystickCenter);
    joystickCenter = c;
    if (backgroundJoystickTransform != nullptr) backgroundJoystickTransform->anchoredPosition = c;
    if (d <= radius && !forced) {
        SetKnob(c + direction2D * d);
    } else {
        SetKnob(c + direction2D * radius);
        SetNormalizedMagnitude(1.0f);
    }
}

void DirectionJoystickControls::HandlePointerDown(engine::PointerEventData& eventData) {
    // Raised before the check, so listeners also hear of presses that steer nothing.
    BeginDirectionChange(eventData.pressPosition);
    if (!CanPointerEventBeUsed(eventData)) return;
    if (started && !measured_) {
        Measure();
        MoveCenter(defaultAnchoredPosition, true);
    }
    if (rectTransform == nullptr) return;
    const auto local = RectPoints::ScreenPointToLocalPoint(*rectTransform, eventData.pressPosition);
    if (!local) return;
    const glm::vec2 p = *local;
    const glm::vec2 fromRest = p - defaultAnchoredPosition;
    if (glm::dot(fromRest, fromRest) > hitboxSqrSize) {
        // A press away from the resting place keeps the direction and puts the knob's rim position
        // under the finger: for p = (300, 200), direction (0, 1) and radius 100 the centre goes to
        // (300, 100) and the knob to (300, 200).
        MoveCenter(p - direction2D * radius, true);
        return;
    }
    // A press near the resting place steers at once. Between the radius and the slightly larger
    // press area the magnitude is capped at 1 and the knob stops at the rim.
    glm::vec2 v = p - joystickCenter;
    SetNormalizedMagnitude(Magnitude(glm::length(v), radius));
    SteerAlong(v, direction2D);
    v = ClampLength(v, radius);
    SetKnob(defaultAnchoredPosition + v);
}

void DirectionJoystickControls::HandleDrag(engine::PointerEventData& eventData) {
    if (rectTransform == nullptr) return;
    const auto local = RectPoints::ScreenPointToLocalPoint(*rectTransform, eventData.position);
    if (!local) return;
    const glm::vec2 v = *local - joystickCenter;
    // A finger within about 1e-5 of the centre gives no direction; returning here keeps the last
    // direction, magnitude and knob instead of dropping the magnitude to zero.
    if (glm::dot(v, v) < 9.9999994e-11f) return;
    SteerAlong(v, direction2D);
    const float length = glm::length(v);
    SetNormalizedMagnitude(Magnitude(length, radius));
    SetKnob(joystickCenter + ClampLength(v, radius));
    if (!joystickStatic && length > radius) {
        // The centre moves by the overshoot: a finger 150 away with radius 100 pulls it 50 along
        // the direction, which leaves the finger exactly on the rim. This relies on SteerAlong
        // having made direction2D the unit vector of v.
        joystickCenter += v - direction2D * radius;
        if (backgroundJoystickTransform != nullptr) backgroundJoystickTransform->anchoredPosition = joystickCenter;
    }
}

void DirectionJoystickControls::HandlePointerUp(engine::PointerEventData& /*eventData*/) {
    // Unforced, so the snake keeps its direction and, with the knob inside the radius, its
    // magnitude after the finger lifts.
    MoveCenter(defaultAnchoredPosition, false);
}

void DirectionJoystickControls::HideUI(float duration) { FadeImages(0.0f, duration); }

void DirectionJoystickControls::FadeImages(float alpha, float duration) {
    // Starts from the alpha now shown, so a fade begun during another does not jump. The ring's
    // alpha serves for both images, the knob's when there is no ring.
    fadeFrom_ = backgroundJoystickImage != nullptr ? backgroundJoystickImage->color.a
                : joystickImage != nullptr         ? joystickImage->color.a
                                                   : alpha;
    fadeTo_ = alpha;
    fadeDuration_ = std::max(duration, 0.0f);
    fadeElapsed_ = 0.0f;
    fading_ = true;
    // A fade without duration is applied at once instead of on the next frame.
    if (fadeDuration_ <= 0.0f) Update();
}

void DirectionJoystickControls::Update() {
    if (!fading_) return;
    // Independent of the game's time scale: the fade runs while the match is paused too.
    fadeElapsed_ += std::max(engine::Time::unscaledDeltaTime(), 0.0f);
    const float t = fadeDuration_ > 0.0f ? std::min(fadeElapsed_ / fadeDuration_, 1.0f) : 1.0f;
    const float alpha = fadeFrom_ + (fadeTo_ - fadeFrom_) * t;
    if (backgroundJoystickImage != nullptr) backgroundJoystickImage->color.a = alpha;
    if (joystickImage != nullptr) joystickImage->color.a = alpha;
    if (t >= 1.0f) fading_ = false;
}

}  // namespace brenmoor
