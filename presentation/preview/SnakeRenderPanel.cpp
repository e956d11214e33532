/*
 * Sets up a snake preview as an interface panel plus a small stage elsewhere in the world. Build
 * puts the raw image and the Bezier shape on the panel, and a camera and an empty container on the
 * stage, then hands image, camera, container and stage to a SnakeRender on the panel. The camera's
 * mask and the container share the layer that Layer resolves, so the two have to change together.
 */
#include "presentation/preview/SnakeRenderPanel.h"

#include "core/utils/RawImage.h"
#include "engine/GameObject.h"
#include "engine/physics/LayerNames.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "presentation/animation/BezierShape.h"
#include "presentation/preview/SnakeRender.h"
#include "presentation/snake/SnakeBodyJobs.h"

namespace brenmoor {

// An existing definition of the name wins. Otherwise the name is tried on DEFAULT_LAYER, and if
// that fails too the number is still used.
int SnakeRenderPanel::Layer() {
    int layer = engine::LayerNames::NameToLayer(LAYER_NAME);
    if (layer < 0 && engine::LayerNames::Define(DEFAULT_LAYER, LAYER_NAME)) layer = DEFAULT_LAYER;
    return layer >= 0 ? layer : DEFAULT_LAYER;
}

SnakeRender* SnakeRenderPanel::Build(engine::GameObject& parent, glm::vec2 position, glm::vec2 size,
                                     glm::vec4 background) {
    static int made = 0;
    const int layer = Layer();
    engine::GameObject* panel = engine::GameObject::Create("SnakeRender", &parent.transform());
    engine::RectOf(*panel).Place({0.5f, 0.5f}, position, size);
    auto* image = panel->AddComponent<RawImage>();
    image->raycastTarget = false;
    auto* shape = panel->AddComponent<splines::BezierShape>();
    const glm::quat none(1.0f, 0.0f, 0.0f, 0.0f);
    shape->points = {splines::BezierPoint({-3, 0, 0}, {-3, 0, -2}, {-3, 0, 2}, none),
                     splines::BezierPoint({0, 0, 1}, {-1.5f, 0, 1}, {1.5f, 0, 1}, none),
                     splines::BezierPoint({3, 0, -1}, {3, 0, -2}, {3, 0, 0}, none)};
    shape->columns = 8;

    // The stage is a scene root of its own, far from the scene and from other panels' stages;
    // it goes with the panel.
    engine::GameObject* stage = engine::GameObject::Create("SnakeRenderStage");
    // The count wraps at 64, so x runs from 0 to 2520 in steps of 40 before it starts over.
    stage->transform().SetPosition({SPACING * static_cast<float>(made++ % 64), -5000.0f, 0.0f});
    engine::GameObject* cameraObject = engine::GameObject::Create("PreviewCamera", &stage->transform());
    // The view goes straight down, parallel to the world's up axis, so +z serves as the up vector
    // that fixes the camera's roll.
    cameraObject->transform().SetLocalPositionAndRotation(
        glm::vec3(0.0f, 12.0f, 0.0f), SnakeBodyMath::SafeLookRotation(glm::vec3(0.0f, -1.0f, 0.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->backgroundColor = background;
    camera->cullingMask = engine::LayerBit(layer);
    camera->depth = -10.0f;  // before the screens that show its picture
    engine::GameObject* container = engine::GameObject::Create("Container", &stage->transform());
    container->SetLayer(layer);

    auto* render = panel->AddComponent<SnakeRender>();
    render->target = image;
    render->camera = camera;
    render->container = &container->transform();
    render->ownedStage = stage;
    // The snake is posed from the panel's own place; the stage's offset moves it out there.
    render->offset = &stage->transform();
    return render;
}

}  // namespace brenmoor
