#pragma once
// One line of a snake's speed-up trail: a line renderer along one visible stretch of the
// body, widening from nothing at both ends and fading in and out over its head and tail.

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/render/Material.h"

namespace brenmoor {

namespace engine {
class LineRenderer;
}

class SnakeTrailSegment : public engine::Cloneable<SnakeTrailSegment> {
public:
    static constexpr float MIN_FADE_LENGTH = 0.01f;
    static constexpr float MAX_FADE_LENGTH = 0.5f;

    SnakeTrailSegment() = default;
    SnakeTrailSegment(const SnakeTrailSegment& other)
        : Cloneable(other),
          startTangentPercentage(other.startTangentPercentage),
          heightOffset(other.heightOffset),
          smoothLength(other.smoothLength),
          width(other.width),
          headFadeLength(other.headFadeLength),
          tailFadeLength(other.tailFadeLength),
          toggleFadeDuration(other.toggleFadeDuration) {}

    float startTangentPercentage = 0.333f;
    float heightOffset = 0.1f;
    float smoothLength = 0.5f;
    float width = 0.2f;
    float headFadeLength = 0.1f;
    float tailFadeLength = 0.1f;
    float toggleFadeDuration = 0.1f;

    void Awake() override;
    void OnDestroy() override;

    void FadeIn();
    void FadeOut(bool fadeOverDuration);
    void RefreshLineRenderer(float scale, float segmentLength, std::vector<glm::vec3> positions);

    engine::LineRenderer* lineRenderer() const { return lineRenderer_; }
    const std::shared_ptr<engine::Material>& material() const { return material_; }

private:
    engine::LineRenderer* lineRenderer_ = nullptr;
    std::shared_ptr<engine::Material> material_;
};

}  // namespace brenmoor
