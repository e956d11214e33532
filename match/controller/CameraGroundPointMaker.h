#pragma once
// Makes the scene object that carries the match's audio listener to the ground point the game
// camera looks at (its own unit: the physics and render headers each name a ray).

namespace brenmoor {

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

engine::GameObject* CreateCameraGroundPoint(engine::Transform* cameraTransform);

}  // namespace brenmoor
