#pragma once
// The match's templates and the camera's zoom and smoothing. References to assets are
// addresses (empty: none).
#include <string>

#include <glm/vec3.hpp>

#include "data/descriptions/AnimationCurve.h"
#include "data/descriptions/Description.h"

namespace brenmoor {

class GameDescription : public Description {
public:
    // Loaded by the match preloader before a match.
    std::string gameControllerPrefabReference;
    std::string gameCameraPrefabReference;
    // Read by the load-testing tools only.
    std::string loadTestingSnakeBotManagerPrefabReference;

    BRENMOOR_REFLECT(GameDescription, Description, gameControllerPrefabReference, gameCameraPrefabReference,
                     loadTestingSnakeBotManagerPrefabReference)
};
BRENMOOR_REGISTER(GameDescription)

class GameCameraDescription : public Description {
public:
    // Zoom factor as a function of the followed snake's scale.
    AnimationCurve snakeScaleZoomFactorCurve;
    float zoomFactorSmoothTime = 0.5f;
    // Offset from the followed snake, multiplied by the current zoom factor.
    glm::vec3 offset{0.0f, 0.0f, 0.0f};
    float snakePositionSmoothTime = 0.1f;
    // Another snake dying closer than this to the followed head shakes the camera.
    float snakeDeadCameraShakeThresholdDistance = 0.0f;

    BRENMOOR_REFLECT(GameCameraDescription, Description, snakeScaleZoomFactorCurve, zoomFactorSmoothTime, offset,
                     snakePositionSmoothTime, snakeDeadCameraShakeThresholdDistance)
};
BRENMOOR_REGISTER(GameCameraDescription)

}  // namespace brenmoor
