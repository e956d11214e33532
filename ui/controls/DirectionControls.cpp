/*
 * Turns pointer events into a ground direction for the snake, in a base class and two of its
 * variants. The base lets one pointer steer at a time, checks that the snake still exists and
 * hands the event to the variant's Handle methods. The arrow variant steers along the drag vector,
 * the touch variant towards the ground point under the finger. Both end in SetDirection, which
 * raises DirectionChangeEvent. Initialize binds the snake, and its death or OnDestroy unbinds it.
 */
#include "ui/controls/DirectionControls.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ray.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/RectTransform.h"
#include "presentation/snake/SnakeView.h"
#include "simulation/snake/SnakeModel.h"
#include "ui/controls/DefaultActionControls.h"

namespace brenmoor {

// ---------------------------------------------------------------- base

std::optional<glm::vec2> DirectionControls::Unit(glm::vec2 v) {
    const float length = glm::length(v);
    // The negated comparison also rejects NaN, which a plain "too short" test would let through.
    // (3, 4) has length 5 and gives (0.6, 0.8).
    if (!(length > 1e-5f) || !std::isfinite(length)) return std::nullopt;
    return v / length;
}

float DirectionControls::Magnitude(float length, float reach) {
    // Without a usable reach there is nothing to scale by, so any positive length counts as full.
    // Otherwise 32 over a reach of 64 gives 0.5, and 96 over 64 is cut to 1.
    if (!(reach > 0.0f)) return length > 0.0f ? 1.0f : 0.0f;
    const float value = length / reach;
    if (!(value >= 0.0f)) return 0.0f;
    return std::min(value, 1.0f);
}

void DirectionControls::SetDirection(glm::vec3 value) {
    direction_ = value;
    DirectionChangeEvent(direction_);
}

void DirectionControls::SetNormalizedMagnitude(float value) {
    // NaN is tested first because std::clamp would hand it back unchanged.
    normalizedMagnitude_ = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

void DirectionControls::Initialize(SnakeView* snake, engine::Camera* playerCamera) {
    // Drops the previous snake's death subscription and pointer before the new snake is stored;
    // run later, it would clear the new one.
    Unbind();
    playerCamera_ = playerCamera;
    snake_ = snake;
    snakeModel_ = snake != nullptr ? snake->model() : nullptr;
    if (snakeModel_ == nullptr) return;
    const glm::vec3 head = snakeModel_->headPosition();
    const glm::vec3 tail = snakeModel_->hasSnakePositions() ? snakeModel_->tailSnakePosition().position : head;
    const glm::vec3 along(head.x - tail.x, 0.0f, head.z - tail.z);
    const float length = glm::length(along);
    // The starting course runs from tail to head on the ground, leaving height out: a head 3 along
    // x and 4 along z from the tail gives (0.6, 0, 0.8). Without positions the tail equals the
    // head and the course is zero. The field is written directly, so no DirectionChangeEvent is
    // raised.
    direction_ = length > 1e-5f ? along / length : glm::vec3(0.0f);
    death_ = snakeModel_->DeadEvent.Subscribe([this](SnakeModel&) {
        Unbind();
        // The snake is already unbound at this point, so an override of HideUI must not depend on
        // it.
        HideUI();
    });
}

void DirectionControls::Unbind() {
    death_.Unsubscribe();
    snake_.Reset();
    snakeModel_ = nullptr;
    ReleasePointer();
}

bool DirectionControls::CanPointerEventBeUsed(const engine::PointerEventData& /*eventData*/) const {
    return snake_.Get() != nullptr;
}

bool DirectionControls::IsPressingPointer(const engine::PointerEventData& eventData) const {
    return pressingPointer_.has_value() && *pressingPointer_ == eventData.pointerId;
}

void DirectionControls::PassToFreeArea(engine::PointerEventData& eventData, bool down) {
    if (!passesPressesToFreeArea) return;
    auto* canvas = gameObject().GetComponentInParent<engine::Canvas>();
    // DefaultActionControls adds its SpeedUpBackground to this same object, which is how a press
    // on a steering control can still count as a tap for boosting.
    auto* area = canvas != nullptr ? canvas->gameObject().GetComponentInChildren<LastInputEventHandler>() : nullptr;
    if (area == nullptr) return;
    if (down)
        engine::ExecuteEvents::Execute<engine::IPointerDownHandler>(
            &area->gameObject(), [&](engine::IPointerDownHandler& h) { h.OnPointerDown(eventData); });
    else
        engine::ExecuteEvents::Execute<engine::IPointerUpHandler>(
            &area->gameObject(), [&](engine::IPointerUpHandler& h) { h.OnPointerUp(eventData); });
}

void DirectionControls::OnPointerDown(engine::PointerEventData& eventData) {
    // Every finger's press counts on the free area, the one that steers and any other.
    PassToFreeArea(eventData, true);
    // A second finger on the control while the first still holds it is not a new press.
    if (pressingPointer_.has_value() && *pressingPointer_ != eventData.pointerId) return;
    // Recorded before any check for a snake; the handlers make that check themselves.
    pressingPointer_ = eventData.pointerId;
    HandlePointerDown(eventData);
}

void DirectionControls::OnDrag(engine::PointerEventData& eventData) {
    if (!IsPressingPointer(eventData) || !CanPointerEventBeUsed(eventData)) return;
    HandleDrag(eventData);
}

void DirectionControls::OnPointerUp(engine::PointerEventData& eventData) {
    PassToFreeArea(eventData, false);
    if (!IsPressingPointer(eventData)) return;
    // Let go before the snake is checked, so that the press ends even when the snake has gone in
    // the meantime.
    ReleasePointer();
    if (!CanPointerEventBeUsed(eventData)) return;
    HandlePointerUp(eventData);
}

void DirectionControls::OnDestroy() { Unbind(); }

void DirectionControls::SteerAlong(glm::vec2 v, glm::vec2& direction2D) {
    // A vector without length steers nowhere: the snake holds its course on (0, 0).
    direction2D = Unit(v).value_or(glm::vec2(0.0f));
    // Screen x becomes world x and screen y becomes world z: a drag of (0, 50) steers along (0, 0,
    // 1).
    SetDirection(glm::vec3(direction2D.x, 0.0f, direction2D.y));
}

// ---------------------------------------------------------------- arrow

void DirectionArrowControls::Start() {
    // Takes over the course that Initialize worked out, so Initialize has to run first for the
    // arrow to begin along the snake.
    direction2D = glm::vec2(direction_.x, direction_.z);
    SetNormalizedMagnitude(1.0f);
    if (arrowTransform != nullptr) arrowTransform->gameObject().SetActive(false);
}

void DirectionArrowControls::HideUI() {
    if (arrowTransform != nullptr) arrowTransform->gameObject().SetActive(false);
}

void DirectionArrowControls::HandlePointerDown(engine::PointerEventData& eventData) {
    BeginDirectionChange(eventData.pressPosition);
    if (!CanPointerEventBeUsed(eventData)) return;
    if (arrowTransform != nullptr) arrowTransform->gameObject().SetActive(true);
    // Gives the drag a starting vector along the present course, so the first small movement bends
    // it and does not replace it.
    initialOffset = direction2D * minDistanceFromCenter;
    PlaceArrow(initialOffset);
}

void DirectionArrowControls::HandleDrag(engine::PointerEventData& eventData) {
    const glm::vec2 v = eventData.position + initialOffset - eventData.pressPosition;
    SteerAlong(v, direction2D);
    PlaceArrow(v);
}

void DirectionArrowControls::HandlePointerUp(engine::PointerEventData& /*eventData*/) { HideUI(); }

float DirectionArrowControls::ArrowAngle(glm::vec2 d) {
    const float length = glm::length(d);
    if (!(length > 0.0f)) return 0.0f;
    // Rounding can push the quotient slightly past 1, where acos would return NaN.
    const float cosine = std::clamp(d.y / length, -1.0f, 1.0f);
    const float angle = glm::degrees(std::acos(cosine));
    // Degrees from straight up, positive to the left: (-1, 0) gives 90, (1, 0) gives -90 and (0,
    // -1) gives 180.
    return d.x > 0.0f ? -angle : angle;
}

void DirectionArrowControls::PlaceArrow(glm::vec2 p) {
    const float distance = glm::length(p);
    SetNormalizedMagnitude(Magnitude(distance, minDistanceFromCenter));
    // The arrow never sits closer than the minimum distance while there is a direction, though the
    // magnitude above uses the real length. With a minimum of 50, a vector of length 25 gives
    // magnitude 0.5 and an arrow drawn at 50.
    if (!(distance >= minDistanceFromCenter)) p = direction2D * minDistanceFromCenter;
    if (arrowTransform == nullptr) return;
    engine::Transform& arrow = arrowTransform->transform();
    arrow.SetLocalPositionAndRotation(glm::vec3(p.x, p.y, 0.0f),
                                      engine::AngleAxisDegrees(ArrowAngle(direction2D), glm::vec3(0.0f, 0.0f, 1.0f)));
    // The pointer's pixels in the units of a canvas scaled to the screen.
    const glm::vec2 scale = arrowTransform->parentScreenScale();
    // At a scale of 2, a vector of (100, 0) pixels becomes (50, 0). A scale that is not positive
    // on both axes cannot be divided by, so the pixels are used as they are.
    arrowTransform->anchoredPosition = scale.x > 0.0f && scale.y > 0.0f ? p / scale : p;
}

// ---------------------------------------------------------------- touch

void DirectionTouchControls::Initialize(SnakeView* snake, engine::Camera* playerCamera) {
    DirectionControls::Initialize(snake, playerCamera);
    // SteerTowards does not touch the magnitude, so the finger's distance from the head has no
    // effect on it.
    SetNormalizedMagnitude(1.0f);
}

glm::vec3 DirectionTouchControls::PlaneHit(glm::vec3 origin, glm::vec3 rayDirection, glm::vec3 planePoint) {
    const glm::vec3 n(0.0f, 1.0f, 0.0f);
    const float along = glm::dot(rayDirection, n);
    const float epsilon = std::max(1e-6f * std::fabs(along), 8.0f * std::numeric_limits<float>::denorm_min());
    // Distance along the ray to the horizontal plane through planePoint. From height 10 with
    // direction (0.6, -0.8, 0) and a plane at 0, t is 12.5 and the hit lies 7.5 along x. A level
    // ray gets 0 and returns its origin, and a plane behind the origin gives a negative t.
    const float t = std::fabs(along) < epsilon ? 0.0f : (glm::dot(planePoint, n) - glm::dot(origin, n)) / along;
    return origin + rayDirection * t;
}

void DirectionTouchControls::SteerTowards(glm::vec2 screenPosition) {
    SnakeView* view = snake();
    if (view == nullptr || playerCamera_ == nullptr) return;
    const engine::Ray ray = playerCamera_->ScreenPointToRay(screenPosition);
    const glm::vec3 head = view->GetHeadPosition();
    const glm::vec3 point = PlaneHit(ray.origin, ray.direction, head);
    const glm::vec3 toPoint = point - head;
    const float distance = glm::length(toPoint);
    // A nearly level ray can overflow to an infinite distance, and a finger right on the head
    // leaves no length to divide by; both give the zero direction.
    SetDirection(distance > 1e-5f && std::isfinite(distance) ? toPoint / distance : glm::vec3(0.0f));
}

void DirectionTouchControls::HandlePointerDown(engine::PointerEventData& eventData) {
    BeginDirectionChange(eventData.pressPosition);
    if (!CanPointerEventBeUsed(eventData)) return;
    // Steers at once on the press, without waiting for the finger to move.
    HandleDrag(eventData);
}

void DirectionTouchControls::HandleDrag(engine::PointerEventData& eventData) { SteerTowards(eventData.position); }

}  // namespace brenmoor
