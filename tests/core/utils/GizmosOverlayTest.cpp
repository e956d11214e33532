// The debug lines and wire spheres of a frame drawn over the scene by the main camera.

#include <gtest/gtest.h>

#include "core/utils/Gizmos.h"
#include "core/utils/GizmosOverlay.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/headless/HeadlessRenderer.h"
#include "engine/window/Screen.h"
#include "support/EngineTestSupport.h"

namespace brenmoor {
namespace gizmos_overlay_test {
using namespace engine;
using engine::testing::EngineTest;
namespace {

class GizmosOverlayTest : public EngineTest {};

TEST_F(GizmosOverlayTest, FrameLinesAreDrawnOnceOverTheScene) {
    Screen::SetSize({32, 32});
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 4.0f;
    camera->backgroundColor = Colors::Black;

    HeadlessRenderer renderer(32, 32);
    SceneRenderer scene(renderer);
    int framesDrawn = 0;
    GizmosOverlay overlay(scene, [&] {
        ++framesDrawn;
        Gizmos::SetColor({0.0f, 1.0f, 0.0f, 1.0f});
        Gizmos::DrawWireSphere({0.0f, 0.0f, 0.0f}, 2.0f);
    });
    Gizmos::SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    Gizmos::DrawLine({-4.0f, 1.125f, 0.0f}, {4.0f, 1.125f, 0.0f});
    scene.RenderFrame();
    EXPECT_EQ(framesDrawn, 1);
    EXPECT_EQ(overlay.lines().indices.size(), 2u * (1 + 3 * GizmosOverlay::kCircleSegments));
    Bitmap image = renderer.ReadPixels();
    // The red line crosses the middle row (y = 1.125 is the centre of pixel row 20 from the bottom).
    int red = 0;
    for (int x = 0; x < 32; ++x) red += image.At(x, 31 - 20) == glm::u8vec4(255, 0, 0, 255);
    EXPECT_GE(red, 20);
    // The sphere's circle in the view plane passes 2 units (8 pixels) left of the centre.
    int green = 0;
    for (int y = 12; y < 20; ++y) green += image.At(8, y).g == 255;
    EXPECT_GE(green, 2);

    // The next frame shows only what was drawn during it.
    scene.RenderFrame();
    image = renderer.ReadPixels();
    red = 0;
    for (int x = 0; x < 32; ++x) red += image.At(x, 31 - 20) == glm::u8vec4(255, 0, 0, 255);
    EXPECT_EQ(red, 0);
    EXPECT_EQ(overlay.lines().indices.size(), 2u * 3 * GizmosOverlay::kCircleSegments);
}

}  // namespace
}  // namespace gizmos_overlay_test
}  // namespace brenmoor
