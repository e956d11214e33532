#pragma once
// Steering with an arrow drawn on the ground in front of the snake's head: the drag vector
// turns the snake, and its length, through the screen density and the camera zoom, sets
// how far ahead of the head the arrow lies.
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Object.h"
#include "ui/controls/DirectionControls.h"

namespace brenmoor {

namespace engine {
class Transform;
}
class CameraFollowTarget;

class Direction3DArrowControls : public DirectionControls {
public:
    // The density used when the screen reports none.
    static constexpr float DEFAULT_DPI = 300.0f;

    std::string arrowPrefab;
    float offset = 64.0f;
    float sensitivity = 0.01f;
    glm::vec3 arrowPositionOffsetFromTarget{0.0f};
    engine::Transform* arrowTransform = nullptr;
    CameraFollowTarget* cameraFollowTarget = nullptr;
    glm::vec2 direction2D{0.0f};
    glm::vec2 initialOffset{0.0f};
    float dpi = DEFAULT_DPI;

    void Initialize(SnakeView* snake, engine::Camera* playerCamera) override;
    void HideUI() override;
    void LateUpdate() override;
    void OnDestroy() override;
    // Sets the magnitude and the arrow's offset and turn for the drag vector p.
    void Refresh(glm::vec2 p);
    bool isArrowShown() const;

protected:
    void HandlePointerDown(engine::PointerEventData& eventData) override;
    void HandleDrag(engine::PointerEventData& eventData) override;
    void HandlePointerUp(engine::PointerEventData& eventData) override;

private:
    float zoomFactor() const;
    engine::WeakRef<engine::GameObject> arrow_;
};

}  // namespace brenmoor
