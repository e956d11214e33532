// A snake driven by scripted steering, presented by its view and drawn by the headless
// renderer, matches a stored reference picture.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/headless/HeadlessRenderer.h"
#include "engine/window/Screen.h"
#include "presentation/snake/SnakeBody.h"
#include "presentation/snake/SnakeBodyJobs.h"
#include "simulation/controls/IMovementControls.h"
#include "support/TestPaths.h"
#include "tests/presentation/snake/SnakeViewTestSupport.h"
#include "tests/support/EngineTestSupport.h"

namespace brenmoor {
namespace snake_frame_image_test {
namespace {

// Width and height in pixels, for the screen and the renderer alike, so a picture holds 96 × 96 =
// 9216 pixels.
constexpr int kSize = 96;

// The direction has length 1 for any angle and lies in the xz plane. Angle 0 steers along +x, the
// way the straight starting body points.
struct TurningSteering : IMovementControls {
    float angle = 0.0f;  // radians
    glm::vec3 direction() const override { return {std::cos(angle), 0.0f, std::sin(angle)}; }
    float normalizedMagnitude() const override { return 1.0f; }
};

// EngineTest comes first among the bases, so the engine side is built before ViewFixture registers
// its templates and is torn down after it.
class SnakeFrameImageTest : public engine::testing::EngineTest, public testing::ViewFixture {};

engine::Bitmap DrawScriptedSnake(engine::Engine& engine, testing::ViewFixture& fixture) {
    engine::Screen::SetSize({kSize, kSize});
    fixture.MakeView();
    TurningSteering steering;
    fixture.model->SetMovementControls(&steering);
    // Two seconds of steering that turns ever further left, one frame of 1/30 s at a time.
    for (int frame = 1; frame <= 60; ++frame) {
        // The clock moves first, because the model's update below reads Time::time().
        engine.Step(1.0f / 30.0f);
        // Set before the model's update, so frame n steers by 0.05 × n radians: 0.05 in the first
        // frame and 3.0 in the sixtieth, just short of half a turn.
        steering.angle = 0.05f * static_cast<float>(frame);
        fixture.model->Update(engine::Time::time(), 1.0f / 30.0f, true);
        fixture.model->ProcessGridModifications();
        fixture.LateUpdate();
    }
    // The steering is a local and the model outlives this function, so the model must let go of
    // the pointer before the return.
    fixture.model->SetMovementControls(nullptr);

    engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
    // Above the middle of the body.
    glm::vec3 middle(0.0f);
    const auto& positions = fixture.model->snakePositions();
    for (const SnakePosition& p : positions.AsSpan()) middle += p.position;
    // The mean needs at least one position; MakeSnake inserts eleven before the first frame.
    middle /= static_cast<float>(positions.Length());
    cameraObject->transform().SetPosition(middle + glm::vec3(0.0f, 6.0f, 0.0f));
    // The camera looks straight down, so world up would be parallel to the view. +x serves as the
    // picture's up direction instead.
    cameraObject->transform().SetRotation(
        SnakeBodyMath::SafeLookRotation(glm::vec3(0.0f, -1.0f, 0.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->backgroundColor = {0.1f, 0.12f, 0.2f, 1.0f};
    camera->fieldOfView = 60.0f;

    engine::HeadlessRenderer renderer(kSize, kSize);
    engine::SceneRenderer sceneRenderer(renderer);
    sceneRenderer.RenderFrame();
    return renderer.ReadPixels();
}

TEST_F(SnakeFrameImageTest, ScriptedSnakeMatchesTheReferencePicture) {
    const engine::Bitmap image = DrawScriptedSnake(engine, *this);
    const auto path = brenmoor::testing::SourceDir() / "tests/presentation/snake/reference/snake_frame.png";
    // Being set is enough, even to an empty value. The picture becomes the new reference and the
    // test is skipped, so such a run compares nothing.
    if (std::getenv("BRENMOOR_UPDATE_REFERENCE") != nullptr) {
        ASSERT_TRUE(image.SavePng(path));
        GTEST_SKIP() << "reference image written to " << path;
    }
    std::string error;
    auto reference = engine::Bitmap::LoadPng(path, &error);
    ASSERT_TRUE(reference.has_value()) << error;
    const engine::Bitmap::Difference d = engine::Bitmap::Compare(image, *reference, 6);
    ASSERT_TRUE(d.sameSize);
    // A single pixel over is enough to save the picture, so a run that passes can leave one behind
    // too.
    if (d.pixelsOver > 0) image.SavePng(std::filesystem::temp_directory_path() / "brenmoor_snake_frame.png");
    // One pixel in a hundred may be over: 9216 / 100 allows 92.
    EXPECT_LE(d.pixelsOver, static_cast<std::size_t>(d.pixelCount / 100))
        << d.pixelsOver << " of " << d.pixelCount << " pixels differ; the picture is in the temporary folder";
    // The body was really drawn: the head and several segments are on screen.
    EXPECT_TRUE(view->isVisible());
    EXPECT_GE(view->snakeBody()->patternSegmentCount(), 3);
}

}  // namespace
}  // namespace snake_frame_image_test
}  // namespace brenmoor
