#pragma once
// What one camera template holds for the match: the player camera, the camera of the in-match
// UI, the in-match canvas and the container of the mode's own UI. Data only; and the
// component that instantiates such a template, asynchronously, at the scene root.

#include <string>

#include "core/utils/AssetReference.h"
#include "engine/Component.h"

namespace brenmoor {

namespace engine {
class Camera;
class Canvas;
class GameObject;
class Transform;
}  // namespace engine

class GameCameraConfiguration : public engine::Component {
public:
    engine::Camera* gameCamera = nullptr;
    engine::Camera* uiCamera = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::Transform* playerUI = nullptr;
};

// Puts the obstacle fading on a camera template's root (its own unit: the physics and render
// headers each name a ray).
void AddCameraObstaclesTransparency(engine::GameObject& cameraRoot);

class GameCameraConfigurationLoader : public engine::Component {
public:
    AssetReference assetReference;

    void Start() override;
};

}  // namespace brenmoor
