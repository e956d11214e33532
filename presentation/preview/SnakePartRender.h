#pragma once
// One part of a snake (its head, a body segment, the tail) drawn as its 3D model inside an
// interface element: the element's raw image shows what a small camera of the preview layer
// sees of a container standing far below the scene. Menus instantiate a part's model under
// `container` and give it the container's layer, as they would under any icon container.
// Main thread only.

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace brenmoor {

namespace engine {
class Camera;
class GameObject;
class RenderTexture;
class Transform;
}  // namespace engine
class RawImage;
class SnakeSkinColorDescription;

class SnakePartRender : public engine::Component {
public:
    // Stages stand this far apart in a row of their own, below the snake previews' row.
    static constexpr float SPACING = 20.0f;
    // Bones of a body segment laid out in a row this far apart (the body's bone size).
    static constexpr float BONE_SPACING = 0.2f;

    RawImage* target = nullptr;
    engine::Camera* camera = nullptr;
    engine::Transform* container = nullptr;
    std::shared_ptr<engine::RenderTexture> renderTexture;  // the camera's target, of the element's size
    // The camera's and the models' own place; it goes with the element.
    engine::WeakRef<engine::GameObject> ownedStage;

    ~SnakePartRender() override;

    // The element `holder` shows the part models placed under the returned container.
    static engine::Transform* Build(engine::GameObject& holder);

    // The model of a part instantiated at once under `container`, on the container's layer,
    // laid out for a still picture and tinted with the colour (none keeps the model's own
    // colours); none when no template has that address.
    static engine::GameObject* CreateModel(engine::Transform& container, const std::string& address,
                                           const SnakeSkinColorDescription* colour);
    // The colour's gradient on every renderer of the model; nothing without a colour.
    static void Tint(engine::GameObject& model, const SnakeSkinColorDescription* colour);
    // A body segment's bones in a short row along the model's length, so a segment stands
    // alone as the piece of body it is; other models stay as they are.
    static void Pose(engine::GameObject& model);

    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void MakeTexture();
    int slot_ = -1;
};

}  // namespace brenmoor
