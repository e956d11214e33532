/*
 * Builds an object with an audio listener and a ground point component tied to the given camera
 * transform, and returns it for the caller to keep.
 */
#include "match/controller/CameraGroundPointMaker.h"

#include "engine/GameObject.h"
#include "engine/audio/AudioSource.h"
#include "presentation/camera/CameraGroundPoint.h"

namespace brenmoor {

engine::GameObject* CreateCameraGroundPoint(engine::Transform* cameraTransform) {
    engine::GameObject* object = engine::GameObject::Create("CameraGroundPoint");
    object->AddComponent<engine::AudioListener>();
    object->AddComponent<CameraGroundPoint>()->cameraTransform = cameraTransform;
    return object;
}

}  // namespace brenmoor
