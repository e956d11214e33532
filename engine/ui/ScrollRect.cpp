/*
 * Moves a content rectangle in answer to drags and the wheel, and lets it spring back or glide
 * between them. The handlers write the content's anchored position at once, while Step, run each
 * late update, measures the drag's velocity, applies the spring or glide and reports a changed
 * normalized position. Bounds are compared in screen pixels and turned back into content-parent
 * units by dividing by the scale.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"

namespace brenmoor::engine {

namespace {
// Damps an overshoot so that it nears the view size but does not reach it, keeping its sign: 100
// past the edge of a 100-unit view gives about 35.5.
float RubberDelta(float overStretching, float viewSize) {
    return (1.0f - 1.0f / ((std::fabs(overStretching) * 0.55f / std::max(viewSize, 1.0f)) + 1.0f)) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}
}  // namespace

bool ScrollRect::GetBounds(Bounds& b) const {
    if (content == nullptr) return false;
    const RectTransform* view = viewport != nullptr ? viewport : gameObject().GetComponent<RectTransform>();
    if (view == nullptr) return false;
    // The screen rectangles are from the last layout; the content may have moved since.
    const glm::vec2 moved = content->ScreenOffsetSinceLayout();
    b.contentMin = content->screenRect().min + moved;
    b.contentMax = content->screenRect().max() + moved;
    b.viewMin = view->screenRect().min;
    b.viewMax = view->screenRect().max();
    // The floor keeps the later divisions by the scale finite when an axis is scaled to zero.
    b.scale = glm::max(glm::abs(content->parentScreenScale()), glm::vec2(1e-6f));
    for (int a = 0; a < 2; ++a) {
        // A content smaller than the view is treated as filling it around its pivot.
        const float excess = (b.viewMax[a] - b.viewMin[a]) - (b.contentMax[a] - b.contentMin[a]);
        if (excess > 0.0f) {
            // With a view of 0 to 100, content at 40 to 100 and a pivot of 1, the excess of 40 all
            // goes below, giving 0 to 100 and so no offset.
            b.contentMin[a] -= excess * content->pivot[a];
            b.contentMax[a] += excess * (1.0f - content->pivot[a]);
        }
    }
    return true;
}

// Tests the content as if already moved by delta, so callers can correct a position before storing
// it. Zero means in bounds, unrestricted or no bounds to measure.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    Bounds b;
    if (movementType == MovementType::Unrestricted || !GetBounds(b)) return {0.0f, 0.0f};
    glm::vec2 offset{0.0f};
    const glm::vec2 d = delta * b.scale;
    for (int a = 0; a < 2; ++a) {
        if ((a == 0 && !horizontal) || (a == 1 && !vertical)) continue;
        const float lo = b.contentMin[a] + d[a];
        const float hi = b.contentMax[a] + d[a];
        if (lo > b.viewMin[a])
            offset[a] = b.viewMin[a] - lo;
        else if (hi < b.viewMax[a])
            offset[a] = b.viewMax[a] - hi;
    }
    return offset / b.scale;
}

// Keeps the current coordinate on a disabled axis; content must not be null here.
void ScrollRect::SetContentPosition(glm::vec2 position) {
    if (!horizontal) position.x = content->anchoredPosition.x;
    if (!vertical) position.y = content->anchoredPosition.y;
    content->anchoredPosition = position;
}

glm::vec2 ScrollRect::normalizedPosition() const {
    Bounds b;
    if (!GetBounds(b)) return {0.0f, 0.0f};
    glm::vec2 n{0.0f};
    for (int a = 0; a < 2; ++a) {
        const float range = (b.contentMax[a] - b.contentMin[a]) - (b.viewMax[a] - b.viewMin[a]);
        // Content that fits the view has no range to divide by, so the result is just 1 or 0.
        n[a] = range > 0.0f ? (b.viewMin[a] - b.contentMin[a]) / range : (b.viewMin[a] > b.contentMin[a] ? 1.0f : 0.0f);
    }
    return n;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 value) {
    Bounds b;
    if (!GetBounds(b)) return;
    glm::vec2 position = content->anchoredPosition;
    for (int a = 0; a < 2; ++a) {
        const float range = (b.contentMax[a] - b.contentMin[a]) - (b.viewMax[a] - b.viewMin[a]);
        if (range <= 0.0f) continue;
        // With a range of 200, a value of 0.25 puts the content's minimum 50 pixels below the
        // view's.
        const float wantedMin = b.viewMin[a] - value[a] * range;
        position[a] += (wantedMin - b.contentMin[a]) / b.scale[a];
    }
    SetContentPosition(position);
    StopMovement();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {0.0f, 0.0f}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (content == nullptr || !isActiveAndEnabled()) return;
    dragging_ = true;
    pointerStart_ = e.position;
    contentStart_ = content->anchoredPosition;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || content == nullptr) return;
    Bounds b;
    if (!GetBounds(b)) return;
    // Measured from the drag's start rather than the last event, so damping or clamping applied
    // earlier does not build up.
    glm::vec2 position = contentStart_ + (e.position - pointerStart_) / b.scale;
    const glm::vec2 offset = CalculateOffset(position - content->anchoredPosition);
    if (movementType == MovementType::Clamped) {
        position += offset;
    } else if (movementType == MovementType::Elastic) {
        for (int a = 0; a < 2; ++a) {
            if (offset[a] != 0.0f) {
                const float view = (b.viewMax[a] - b.viewMin[a]) / b.scale[a];
                // Adding the offset brings the content to the edge; subtracting the damped value,
                // which has the offset's sign, lets it pass the edge by that much.
                position[a] = position[a] + offset[a] - RubberDelta(offset[a], view);
            }
        }
    }
    SetContentPosition(position);
}

// The velocity is kept, so the next Step can glide on from it.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
    if (content == nullptr || !isActiveAndEnabled()) return;
    glm::vec2 delta = e.scrollDelta;
    delta.y = -delta.y;  // wheel up shows what is above
    if (vertical && !horizontal) {
        // On a one-axis view the stronger wheel axis drives the movement, so a sideways wheel also
        // scrolls a vertical list.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    glm::vec2 position = content->anchoredPosition + delta * scrollSensitivity;
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition);
    SetContentPosition(position);
}

void ScrollRect::Step(float seconds) {
    if (content == nullptr || seconds <= 0.0f) return;
    const glm::vec2 offset = CalculateOffset({0.0f, 0.0f});
    if (!dragging_ && (offset.x != 0.0f || offset.y != 0.0f || velocity_ != glm::vec2(0.0f))) {
        glm::vec2 position = content->anchoredPosition;
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && offset[a] != 0.0f) {
                // Springs back; most of the way within the elasticity time.
                const float k = 1.0f - std::exp(-seconds * 3.0f / std::max(elasticity, 0.001f));
                // The exponential makes the return independent of the frame length: 0.1 seconds at
                // an elasticity of 0.1 covers about 95 percent.
                position[a] += offset[a] * k;
                // Once less than half a unit would remain, the rest is added too, so the spring
                // ends instead of creeping.
                if (std::fabs(offset[a] * (1.0f - k)) < 0.5f) position[a] += offset[a] * (1.0f - k);
                velocity_[a] = 0.0f;
            } else if (inertia) {
                // Raising the rate to the elapsed time makes two half-second steps slow the glide
                // as much as one full second.
                velocity_[a] *= std::pow(decelerationRate, seconds);
                if (std::fabs(velocity_[a]) < 1.0f) velocity_[a] = 0.0f;
                position[a] += velocity_[a] * seconds;
            } else {
                velocity_[a] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition);
        SetContentPosition(position);
    }
    if (dragging_ && inertia) {
        const glm::vec2 v = (content->anchoredPosition - previousPosition_) / seconds;
        // Blends towards the newest speed, by a fifth for a 0.02 second step, so one uneven frame
        // does not set the glide.
        velocity_ = velocity_ + (v - velocity_) * std::min(1.0f, seconds * 10.0f);
    }
    // Must follow the velocity reading above, and runs without a drag too, so a new drag is
    // measured from the latest position.
    previousPosition_ = content->anchoredPosition;
    const glm::vec2 n = normalizedPosition();
    if (n != lastNormalized_) {
        lastNormalized_ = n;
        onValueChanged.Invoke(n);
    }
}

void ScrollRect::LateUpdate() { Step(Time::unscaledDeltaTime()); }

}  // namespace brenmoor::engine
