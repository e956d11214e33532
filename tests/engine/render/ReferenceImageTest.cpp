// The same scene drawn by the headless backend and by OpenGL (under Xvfb when
// no display is set) matches one stored reference image.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTestScene.h"
#include "engine/render/XvfbDisplay.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/headless/HeadlessRenderer.h"
#include "engine/window/Window.h"
#include "support/EngineTestSupport.h"

namespace brenmoor::engine::testing {
namespace {

// Backends may round differently by a few steps and disagree on pixels that an
// edge just touches; anything more is a fault.
constexpr int kTolerance = 6;
constexpr double kMaxEdgePixelShare = 0.01;

Bitmap DrawScene(IRenderer& renderer) {
    SceneRenderer sceneRenderer(renderer);
    RenderTestScene scene;
    scene.Build(sceneRenderer);
    scene.QueueInstances();
    sceneRenderer.RenderFrame();
    return renderer.ReadPixels();
}

void ExpectMatchesReference(const Bitmap& image, const char* backend) {
    const auto path = ReferenceImagePath();
    if (std::getenv("BRENMOOR_UPDATE_REFERENCE") != nullptr) {
        ASSERT_TRUE(image.SavePng(path));
        GTEST_SKIP() << "reference image written to " << path;
    }
    std::string error;
    auto reference = Bitmap::LoadPng(path, &error);
    ASSERT_TRUE(reference.has_value()) << error;
    const Bitmap::Difference d = Bitmap::Compare(image, *reference, kTolerance);
    ASSERT_TRUE(d.sameSize);
    if (d.pixelsOver > static_cast<std::size_t>(static_cast<double>(d.pixelCount) * kMaxEdgePixelShare)) {
        image.SavePng(std::filesystem::temp_directory_path() / (std::string("brenmoor_") + backend + ".png"));
    }
    EXPECT_LE(d.pixelsOver, static_cast<std::size_t>(static_cast<double>(d.pixelCount) * kMaxEdgePixelShare))
        << backend << ": " << d.pixelsOver << " of " << d.pixelCount << " pixels differ by more than " << kTolerance
        << " (worst " << d.maxChannelDelta << "); the picture is in the temporary folder";
}

class ReferenceImageTest : public EngineTest {};

TEST_F(ReferenceImageTest, HeadlessBackendDrawsTheReferenceSceneTheSameEveryTime) {
    HeadlessRenderer renderer(kSceneSize, kSceneSize);
    const Bitmap first = DrawScene(renderer);
    // Four renderers (the layer-5 cube is culled by the mask), one instanced draw, two overlay batches.
    EXPECT_EQ(renderer.stats().drawCalls, 7u);
    EXPECT_EQ(renderer.stats().passes, 2u);
    EXPECT_EQ(renderer.stats().instances, 4u + 3u + 2u);
    ExpectMatchesReference(first, "headless");

    HeadlessRenderer again(kSceneSize, kSceneSize);
    const Bitmap second = DrawScene(again);
    EXPECT_EQ(first.pixels(), second.pixels());
}

TEST_F(ReferenceImageTest, OpenGlBackendDrawsTheReferenceScene) {
    std::string why;
    if (!XvfbDisplay::Shared().Start(why)) GTEST_SKIP() << "no display for the OpenGL backend: " << why;
    WindowSettings settings;
    settings.width = kSceneSize;
    settings.height = kSceneSize;
    settings.visible = false;
    auto window = Window::Open(settings, &why);
    if (!window) GTEST_SKIP() << "no OpenGL 4.5 window: " << why;
    if (window->drawableSize() != glm::ivec2(kSceneSize, kSceneSize)) GTEST_SKIP() << "the window has another size";
    auto renderer = GlRenderer::Create(*window, &why);
    ASSERT_TRUE(renderer) << why;
    const Bitmap image = DrawScene(*renderer);
    EXPECT_EQ(renderer->stats().drawCalls, 7u);
    ExpectMatchesReference(image, "opengl");
}

// A row of lit balls that share one mesh, each with its own material of one look, and a red
// one of another look in the middle, partly in front of its neighbours: OpenGL gathers each
// run of alike balls into one draw and shows what drawing them one by one does (the headless
// backend's picture).
void BuildBalls() {
    Screen::SetSize({kSceneSize, kSceneSize});
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetLocalPosition({0.0f, 0.0f, -6.0f});
    cameraObject->AddComponent<Camera>()->backgroundColor = {0.1f, 0.12f, 0.2f, 1.0f};
    GameObject::Create("Light")->AddComponent<Light>()->color = {1.0f, 0.95f, 0.85f, 1.0f};
    const std::shared_ptr<Mesh> ball = Mesh::Sphere(0.5f, 10, 6);
    for (int i = 0; i < 7; ++i) {
        GameObject* object = GameObject::Create("Ball");
        object->transform().SetLocalPosition({-2.4f + 0.8f * static_cast<float>(i), 0.0f, i == 3 ? -0.5f : 0.0f});
        object->transform().SetLocalScale(glm::vec3(i == 3 ? 1.4f : 1.0f, 1.0f, 1.0f));
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->mesh = ball;
        renderer->material = Material::Make(ShaderKind::Lit, i == 3 ? glm::vec4(0.9f, 0.2f, 0.2f, 1.0f)
                                                                     : glm::vec4(0.3f, 0.8f, 0.4f, 1.0f));
    }
}

Bitmap Draw(IRenderer& renderer) {
    SceneRenderer sceneRenderer(renderer);
    sceneRenderer.RenderFrame();
    return renderer.ReadPixels();
}

TEST_F(ReferenceImageTest, OpenGlGathersRunsOfAlikeDrawsAndDrawsWhatSingleDrawsDo) {
    BuildBalls();
    HeadlessRenderer headless(kSceneSize, kSceneSize);
    const Bitmap expected = Draw(headless);
    EXPECT_EQ(headless.stats().drawCalls, 7u);
    std::string why;
    if (!XvfbDisplay::Shared().Start(why)) GTEST_SKIP() << "no display for the OpenGL backend: " << why;
    WindowSettings settings;
    settings.width = kSceneSize;
    settings.height = kSceneSize;
    settings.visible = false;
    auto window = Window::Open(settings, &why);
    if (!window) GTEST_SKIP() << "no OpenGL 4.5 window: " << why;
    if (window->drawableSize() != glm::ivec2(kSceneSize, kSceneSize)) GTEST_SKIP() << "the window has another size";
    auto renderer = GlRenderer::Create(*window, &why);
    ASSERT_TRUE(renderer) << why;
    const Bitmap image = Draw(*renderer);
    // Three balls, the red one, three balls.
    EXPECT_EQ(renderer->stats().drawCalls, 3u);
    EXPECT_EQ(renderer->stats().instances, 7u);
    const Bitmap::Difference d = Bitmap::Compare(image, expected, kTolerance);
    ASSERT_TRUE(d.sameSize);
    EXPECT_LE(d.pixelsOver, static_cast<std::size_t>(static_cast<double>(d.pixelCount) * kMaxEdgePixelShare))
        << d.pixelsOver << " of " << d.pixelCount << " pixels differ by more than " << kTolerance;
}

}  // namespace
}  // namespace brenmoor::engine::testing
