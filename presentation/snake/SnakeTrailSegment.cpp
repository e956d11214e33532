/*
 * Shapes and fades one line of the trail through a line renderer and that renderer's own material.
 * RefreshLineRenderer rebuilds the points, width curve and alpha gradient on each call, while the
 * fades move only the material's alpha, so the two can overlap. A fade uses this component as its
 * tween target, which lets a new fade or the destruction stop the one still running.
 */
#include "presentation/snake/SnakeTrailSegment.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/tween/Tweens.h"
#include "presentation/obstacles/MaterialProperties.h"

namespace brenmoor {

// FadeIn, FadeOut and RefreshLineRenderer call this too, so a segment works even if they come
// first; once a renderer is found, later calls return at once. Copying leaves out the renderer and
// material, so a clone looks up its own here.
void SnakeTrailSegment::Awake() {
    if (lineRenderer_ != nullptr) return;
    lineRenderer_ = gameObject().GetComponent<engine::LineRenderer>();
    if (lineRenderer_ == nullptr) lineRenderer_ = gameObject().GetComponentInChildren<engine::LineRenderer>(true);
    if (lineRenderer_ != nullptr) material_ = MaterialProperties::GetInstanceMaterial(*lineRenderer_);
}

void SnakeTrailSegment::OnDestroy() {
    engine::Tweens::Kill(this);
    material_.reset();
}

void SnakeTrailSegment::FadeIn() {
    Awake();
    engine::Tweens::Kill(this);
    if (!material_) return;
    // The tween holds the material weakly: it does not prolong its life, and once the material is
    // gone the setter does nothing. The fade starts from the present alpha, so one that interrupts
    // another does not jump.
    std::weak_ptr<engine::Material> weak = material_;
    engine::Tweens::To(
        [weak]() {
            auto m = weak.lock();
            return m ? m->color.a : 0.0f;
        },
        [weak](float a) {
            if (auto m = weak.lock()) m->color.a = a;
        },
        1.0f, toggleFadeDuration)
        ->SetTarget(this);
}

void SnakeTrailSegment::FadeOut(bool fadeOverDuration) {
    Awake();
    engine::Tweens::Kill(this);
    // With no material there is nothing to fade, so the object is hidden straight away.
    if (!material_) {
        gameObject().SetActive(false);
        return;
    }
    std::weak_ptr<engine::Material> weak = material_;
    engine::GameObject* object = &gameObject();
    auto tween = engine::Tweens::To(
        [weak]() {
            auto m = weak.lock();
            return m ? m->color.a : 0.0f;
        },
        [weak](float a) {
            if (auto m = weak.lock()) m->color.a = a;
        },
        0.0f, fadeOverDuration ? toggleFadeDuration : 0.0f);
    // Hiding waits for the end of the tween; without a fade the duration is zero, but the same
    // callback does the work.
    tween->SetTarget(this).SetLink(object).OnComplete([object]() { object->SetActive(false); });
}

void SnakeTrailSegment::RefreshLineRenderer(float scale, float length, std::vector<glm::vec3> positions) {
    Awake();
    if (lineRenderer_ == nullptr) return;
    for (glm::vec3& p : positions) p.y += heightOffset;
    const float safeLength = length > 0.0f ? length : 1.0f;
    // The taper takes at most half the line at each end, so the two cannot cross. At scale 1 and
    // smoothLength 0.5, a length of 2 gives a = 0.5, t1 = 0.25 and t2 = 0.75; a length of 0.6
    // gives a = 0.3 and both times at 0.5.
    const float a = std::min(smoothLength * scale, length * 0.5f);
    const float t1 = a / safeLength;
    const float t2 = (length - a) / safeLength;
    const float out =
        1.0f - t2 > 0.0f && startTangentPercentage > 0.0f ? 1.0f / ((1.0f - t2) * startTangentPercentage) : 0.0f;
    lineRenderer_->widthCurve =
        engine::AnimationCurve({engine::Keyframe{0.0f, 0.0f, 0.0f, out}, engine::Keyframe{t1, 1.0f, 0.0f, 0.0f},
                                engine::Keyframe{t2, 1.0f, 0.0f, 0.0f}, engine::Keyframe{1.0f, 0.0f, 0.0f, 0.0f}});
    lineRenderer_->widthMultiplier = width;
    lineRenderer_->SetPositions(std::move(positions));
    lineRenderer_->transform().SetLocalScale(glm::vec3(scale));
    // The fade lengths become fractions of the line: 0.1 on a length of 2 is 0.05. The upper bound
    // of 0.5 keeps the head key from passing the tail key on very short lines.
    const float h = std::clamp(headFadeLength / safeLength, MIN_FADE_LENGTH, MAX_FADE_LENGTH);
    const float e = std::clamp(tailFadeLength / safeLength, MIN_FADE_LENGTH, MAX_FADE_LENGTH);
    lineRenderer_->colorGradient = engine::Gradient(
        {engine::GradientColorKey{glm::vec3(1.0f), 0.0f}, engine::GradientColorKey{glm::vec3(1.0f), 1.0f}},
        {engine::GradientAlphaKey{0.0f, 0.0f}, engine::GradientAlphaKey{1.0f, h},
         engine::GradientAlphaKey{1.0f, 1.0f - e}, engine::GradientAlphaKey{0.0f, 1.0f}});
}

}  // namespace brenmoor
