// The menu snake preview: its bounded loading, colour changes, posing, and a panel drawn
// headless through its render texture and raw image against a stored reference picture.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <glm/geometric.hpp>

#include "core/utils/RawImage.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/ItemComponents.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/headless/HeadlessRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRenderer.h"
#include "engine/window/Screen.h"
#include "presentation/animation/BezierShape.h"
#include "presentation/preload/SnakeSkinLiteLoader.h"
#include "presentation/preview/SnakeRender.h"
#include "presentation/preview/SnakeRenderColorSelectionButton.h"
#include "presentation/preview/SnakeRenderModel.h"
#include "presentation/snake/SnakeBodyJobs.h"
#include "presentation/snake/SnakeBodySegment.h"
#include "presentation/snake/SnakeView.h"
#include "support/EngineTestSupport.h"
#include "support/TestPaths.h"
#include "tests/presentation/ScriptedContentStore.h"
#include "tests/presentation/snake/SnakeViewTestSupport.h"

namespace brenmoor {
namespace {

// Edge length in pixels of the screen, the canvas, the panel and the headless picture alike. The
// reference picture must have the same size, so a change here means writing it again.
constexpr int kSize = 64;

class SnakeRenderTest : public engine::testing::EngineTest {
protected:
    SnakeRenderTest() {
        testing::RegisterViewTemplates();
        // Three segments with ids and lengths of their own share one prefab address, which lets a
        // test check that the address is requested once for the whole pattern.
        for (int i = 0; i < 3; ++i) {
            pattern[i].id = 100 + i;
            pattern[i].length = 1.0f;
            pattern[i].segmentPrefabReference = "Test/Pattern";
        }
        generic.id = 200;
        generic.segmentPrefabReference = "Test/Generic";
        tail.id = 201;
        tail.segmentPrefabReference = "Test/Tail";
        skin.id = 300;
        skin.prefabReference = "Test/Snake";
        skin.genericSegmentDescription = &generic;
        skin.tailSegmentDescription = &tail;
        skin.segmentDescriptions = {&pattern[0], &pattern[1], &pattern[2]};
        for (int i = 0; i < 3; ++i) {
            colors[i].id = 400 + i;
            colors[i].gradientReference = "Gradients/C" + std::to_string(i);
            auto card = std::make_unique<CardComponentDescription>();
            card->isFree = true;
            colors[i].componentDescriptions.push_back(std::move(card));
        }
        // Set before a test builds its canvas, so that panel and render texture are laid out for
        // this size.
        engine::Screen::SetSize({kSize, kSize});
    }

    // A panel: canvas, raw image with the render and its shape, preview camera and container.
    SnakeRender* MakePanel(std::vector<splines::BezierPoint> points) {
        engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
        auto* canvas = canvasObject->AddComponent<engine::Canvas>();
        canvas->screenSizeOverride = {kSize, kSize};
        canvas->scaleMode = engine::CanvasScaleMode::ConstantPixelSize;  // the panel fills the picture
        engine::GameObject* panel = engine::GameObject::Create("Panel", &canvasObject->transform());
        // Anchored at the middle with the full edge length, so the panel covers the canvas
        // exactly.
        engine::RectOf(*panel).Place({0.5f, 0.5f}, {0.0f, 0.0f}, {kSize, kSize});
        auto* image = panel->AddComponent<RawImage>();
        auto* shape = panel->AddComponent<splines::BezierShape>();
        shape->points = std::move(points);
        shape->columns = 8;
        engine::GameObject* cameraObject = engine::GameObject::Create("PreviewCamera");
        // Five units above the plane in which the shapes lie, looking straight down with +z as the
        // top of the picture. The explicit up vector is needed because the view direction is
        // parallel to the usual one.
        cameraObject->transform().SetLocalPositionAndRotation(
            glm::vec3(0.0f, 5.0f, 0.0f),
            SnakeBodyMath::SafeLookRotation(glm::vec3(0.0f, -1.0f, 0.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->backgroundColor = {0.1f, 0.12f, 0.2f, 1.0f};
        indicator = engine::GameObject::Create("Loading");
        // Starts hidden, so an active indicator later on must have been switched on by the render.
        indicator->SetActive(false);
        auto* render = panel->AddComponent<SnakeRender>();
        render->target = image;
        render->camera = camera;
        // A root object of its own, separate from the panel; its child count tells the tests
        // whether a snake has been built.
        render->container = &engine::GameObject::Create("Container")->transform();
        render->loadingIndicator = indicator;
        return render;
    }
    static std::vector<splines::BezierPoint> Arc() {
        // The identity rotation; the scalar part comes first in this constructor.
        const glm::quat none(1.0f, 0.0f, 0.0f, 0.0f);
        // Three points from x = -3 to x = 3, each followed by its two control points. All have y =
        // 0, so the curve lies flat below the camera.
        return {splines::BezierPoint({-3, 0, 0}, {-3, 0, -2}, {-3, 0, 2}, none),
                splines::BezierPoint({0, 0, 1}, {-1.5f, 0, 1}, {1.5f, 0, 1}, none),
                splines::BezierPoint({3, 0, -1}, {3, 0, -2}, {3, 0, 0}, none)};
    }
    void Step(float dt = 0.1f) { engine.Step(dt); }

    test::ScriptedContentStore store;
    SnakeSegmentDescription pattern[3];
    SnakeSegmentDescription generic, tail;
    SnakeSkinItemDescription skin;
    SnakeSkinColorDescription colors[3];
    engine::GameObject* indicator = nullptr;
};

TEST_F(SnakeRenderTest, PanelDrawsTheSkinThroughItsRenderTexture) {
    SnakeRender* render = MakePanel(Arc());
    render->Initialize(&skin);
    // The loads are still open during this step, so the panel has to show its indicator.
    Step();
    EXPECT_TRUE(indicator->activeSelf());
    store.CompleteAll();
    // Completing the loads does not build the snake by itself; the render notices it in the
    // following frame.
    Step();
    ASSERT_FALSE(render->isLoading());
    EXPECT_FALSE(indicator->activeSelf());
    ASSERT_NE(render->renderTexture, nullptr);
    EXPECT_EQ(render->renderTexture->width(), kSize);
    EXPECT_EQ(render->camera->targetTexture, render->renderTexture);
    EXPECT_EQ(render->target->texture, render->renderTexture);
    // The camera rides on the body's first bone, and the head bone sits on it.
    engine::Transform* bone = render->camera->transform().parent();
    ASSERT_NE(bone, nullptr);
    // The parent must belong to a body segment; a camera hanging directly below the container
    // would not follow the bone.
    EXPECT_NE(bone->gameObject().GetComponentInParent<SnakeBodySegment>(), nullptr);
    auto* view = render->container->gameObject().GetComponentInChildren<SnakeView>();
    ASSERT_NE(view, nullptr);
    EXPECT_LT(glm::length(view->headBone->position() - bone->position()), 1e-4f);
    EXPECT_EQ(store.requests["Test/Pattern"], 1);

    engine::HeadlessRenderer renderer(kSize, kSize);
    engine::SceneRenderer sceneRenderer(renderer);
    // The subscription is kept in a local because the UI is drawn only while it lives; dropping it
    // would leave the raw image out of the picture.
    engine::Subscription ui = engine::UiRenderer::Attach(sceneRenderer);
    sceneRenderer.RenderFrame();
    const engine::Bitmap image = renderer.ReadPixels();
    const auto path = brenmoor::testing::SourceDir() / "tests/presentation/preview/reference/snake_preview.png";
    // With this variable set, the picture just drawn becomes the new reference and the test ends
    // as skipped, so neither the comparison nor the reload below runs.
    if (std::getenv("BRENMOOR_UPDATE_REFERENCE") != nullptr) {
        ASSERT_TRUE(image.SavePng(path));
        GTEST_SKIP() << "reference image written to " << path;
    }
    std::string error;
    auto reference = engine::Bitmap::LoadPng(path, &error);
    ASSERT_TRUE(reference.has_value()) << error;
    // The last argument is the difference a pixel may show before it is counted in pixelsOver,
    // which absorbs small rounding differences.
    const engine::Bitmap::Difference d = engine::Bitmap::Compare(image, *reference, 6);
    ASSERT_TRUE(d.sameSize);
    // Writes the drawn picture out on any counted pixel, even when the number is still within the
    // allowance below.
    if (d.pixelsOver > 0) image.SavePng(std::filesystem::temp_directory_path() / "brenmoor_snake_preview.png");
    // One pixel in a hundred may differ: 64 x 64 = 4096 pixels allow 40.
    EXPECT_LE(d.pixelsOver, static_cast<std::size_t>(d.pixelCount / 100)) << d.pixelsOver << " pixels differ";

    // A reload builds a new snake; the camera moves to it instead of going with the old one.
    engine::Camera* camera = render->camera;
    render->Refresh();
    EXPECT_EQ(render->container->childCount(), 0u);
    // The camera hangs below a bone of the old snake and has to be detached before that snake
    // goes, or it would be destroyed along with it.
    EXPECT_EQ(camera->transform().parent(), nullptr);
    store.CompleteAll();
    Step();
    // Exactly one child: the reload replaces the snake and does not add a second.
    ASSERT_EQ(render->container->childCount(), 1u);
    ASSERT_NE(camera->transform().parent(), nullptr);
    EXPECT_TRUE(camera->transform().IsChildOf(*render->container));
}

TEST_F(SnakeRenderTest, SlowLoadsGetDoubledLimitsThenThePanelStaysEmpty) {
    SnakeRender* render = MakePanel(Arc());
    // Started after the panel is built, so the single entry expected at the end comes from the
    // loading itself.
    engine::LogCapture capture;
    render->Initialize(&skin);
    // Half a second is within the first limit of 1000 ms; nothing is started over yet.
    Step(0.5f);
    Step(0.6f);  // 1100 ms: started over, with 2000 ms
    EXPECT_EQ(render->loadAttempts(), 2);
    EXPECT_EQ(store.requests["Test/Snake"], 1);  // the same shared load, acquired again
    for (int i = 0; i < 19; ++i) Step(0.1f);     // 1900 ms into the second attempt
    EXPECT_EQ(render->loadAttempts(), 2);
    // Brings the second attempt to 2100 ms, past its 2000 ms, and the third begins with 4000 ms.
    // The steps stop short of each limit and then pass it clearly, so rounding in the summed times
    // does not matter.
    Step(0.2f);
    EXPECT_EQ(render->loadAttempts(), 3);
    // 41 steps of 0.1 s are 4100 ms, just past the third and last limit.
    for (int i = 0; i < 41; ++i) Step(0.1f);
    EXPECT_TRUE(render->loadGivenUp());
    EXPECT_FALSE(render->isLoading());
    EXPECT_EQ(render->loader, nullptr);
    EXPECT_FALSE(indicator->activeSelf());
    EXPECT_EQ(render->container->childCount(), 0u);
    // Giving up is logged once; the two restarts before it leave no entry.
    EXPECT_EQ(capture.Count(), 1u);
    // Every acquisition is given back once its load finishes.
    store.CompleteAll();
    EXPECT_EQ(store.LiveCount(), 0u);
}

TEST_F(SnakeRenderTest, FailedLoadsStartOverAtMostThreeTimes) {
    SnakeRender* render = MakePanel(Arc());
    // One failing part is enough to make the whole attempt count as failed.
    store.failing.insert("Test/Tail");
    render->Initialize(&skin);
    // Twice as many rounds as there are attempts, so a fourth attempt would have had time to show
    // up in the count.
    for (int i = 0; i < 6; ++i) {
        store.CompleteAll();
        Step();
    }
    EXPECT_EQ(render->loadAttempts(), 3);
    EXPECT_TRUE(render->loadGivenUp());
    EXPECT_EQ(render->container->childCount(), 0u);

    // A load that completes in time renders.
    store.failing.clear();
    // Refresh begins a new series: the attempt count starts again at one and the given-up state is
    // cleared.
    render->Refresh();
    store.CompleteAll();
    Step();
    EXPECT_FALSE(render->loadGivenUp());
    EXPECT_EQ(render->loadAttempts(), 1);
    EXPECT_EQ(render->container->childCount(), 1u);
}

TEST_F(SnakeRenderTest, ColoursCycleInTheSkinsOrderUntilAButtonPicksOne) {
    skin.colors = {&colors[0], &colors[1], &colors[2]};
    SnakeRender* render = MakePanel(Arc());
    render->colorChangeTime = 2.0f;
    render->Initialize(&skin);
    // The first colour of the skin is chosen at once, before any load has finished.
    EXPECT_EQ(render->color, &colors[0]);
    store.CompleteAll();
    Step();
    std::vector<const SnakeSkinColorDescription*> applied;
    // Nine seconds of frames: with the first change at 3 s at the latest and one every 2 s after
    // it, changes come by 3, 5, 7 and 9 s. With the null at the start that gives the five entries
    // required below.
    for (int i = 0; i < 90; ++i) {
        Step(0.1f);
        // A change of colour may have to load its gradient first, so loads are finished in every
        // round.
        store.CompleteAll();
        if (applied.empty() || applied.back() != render->appliedColor()) applied.push_back(render->appliedColor());
    }
    // The first change comes within 3 s; then one every 2 s.
    ASSERT_GE(applied.size(), 5u);
    // The skin is first built with its starting colour, which does not count as an applied change,
    // so this stays null until the cycle makes its first one.
    EXPECT_EQ(applied[0], nullptr);
    // The cycle goes on from the starting colour, so colors[1] comes first and colors[0] follows
    // after the last.
    EXPECT_EQ(std::vector(applied.begin() + 1, applied.begin() + 5),
              (std::vector<const SnakeSkinColorDescription*>{&colors[1], &colors[2], &colors[0], &colors[1]}));

    auto* button = engine::GameObject::Create("Button")->AddComponent<SnakeRenderColorSelectionButton>();
    button->Initialize(&skin, &colors[2], render);
    // Gives the new button a frame of its own before it is clicked.
    engine.Step(0.01f);
    button->OnPointerClick();
    EXPECT_EQ(render->appliedColor(), &colors[2]);
    // Five seconds would hold two further changes at 2 s each, so an unchanged colour shows that
    // the pick ended the cycle.
    for (int i = 0; i < 50; ++i) Step(0.1f);
    EXPECT_EQ(render->appliedColor(), &colors[2]);
    EXPECT_FALSE(render->colorCycleCoroutine.IsRunning());
}

TEST_F(SnakeRenderTest, TwoPointShapeLooksFromTheFirstPointToTheSecond) {
    const glm::quat none(1.0f, 0.0f, 0.0f, 0.0f);
    // A straight line along +z, from the origin to z = 3, with control points on the line itself.
    SnakeRender* render = MakePanel({splines::BezierPoint({0, 0, 0}, {0, 0, 0}, {0, 0, 1}, none),
                                     splines::BezierPoint({0, 0, 3}, {0, 0, 2}, {0, 0, 3}, none)});
    render->Initialize(&skin);
    store.CompleteAll();
    Step();
    auto* view = render->container->gameObject().GetComponentInChildren<SnakeView>();
    ASSERT_NE(view, nullptr);
    const engine::Transform& head = view->transform();
    // The head stands on the second point and faces away from the first; the rotated +z axis gives
    // its looking direction.
    EXPECT_LT(glm::length(head.position() - glm::vec3(0, 0, 3)), 1e-4f);
    EXPECT_LT(glm::length(head.rotation() * glm::vec3(0, 0, 1) - glm::vec3(0, 0, 1)), 1e-4f);
}

// Positions are added tail first, so the last one added becomes the head and index 0 of the
// generated list.
TEST(SnakeRenderModelTest, ShapePointsBecomeTheBodyHeadFirst) {
    SnakeRenderModel model(nullptr, {}, {}, nullptr, 10000.0f);
    float time = 0.0f;
    for (int i = 0; i < 5; ++i) {
        // Each point gets a later time than the one before, and the positions are generated for
        // the time of the last.
        time += 0.06666667f;
        model.AddPosition({static_cast<float>(i), 0.0f, 0.0f}, time);
    }
    model.GenerateSnakePositions(time);
    ASSERT_EQ(model.snakePositions().Length(), 5);
    EXPECT_EQ(model.headPosition(), glm::vec3(4, 0, 0));
    // Length is counted from the tail: four gaps of one unit put the head at 4.
    EXPECT_FLOAT_EQ(model.snakePositions()[0].currentLength, 4.0f);
    EXPECT_EQ(model.snakePositions()[4].position, glm::vec3(0, 0, 0));
    // The last position has nothing behind it, so its own length is zero.
    EXPECT_EQ(model.snakePositions()[4].length, 0.0f);
    SnakePosition neck;
    model.CreateNeckSnakePosition(neck);  // half a unit behind the head
    // The body runs along x, so half a unit back from the head at 4 is 3.5, between the first two
    // positions.
    EXPECT_NEAR(neck.position.x, 3.5f, 1e-5f);
    EXPECT_EQ(model.boneSize(), 0.1666666f);
    EXPECT_EQ(model.id(), 0);
}

}  // namespace
}  // namespace brenmoor
