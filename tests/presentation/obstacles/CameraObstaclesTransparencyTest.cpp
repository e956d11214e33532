// Obstacles between the camera and the followed head fade through their replacement shader
// and come back.

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "presentation/obstacles/CameraObstacle.h"
#include "presentation/obstacles/CameraObstaclesTransparency.h"
#include "presentation/obstacles/FadingMaterial.h"
#include "presentation/snake/SnakeBodyJobs.h"
#include "tests/presentation/snake/SnakeModelTestSupport.h"
#include "tests/support/EngineTestSupport.h"

namespace brenmoor {
namespace {

// The two shaders differ in name and blend mode, and the tests read these two to tell which one a
// material is wearing.
const ShaderRef kOpaque{"Arena/Obstacle", engine::ShaderKind::Lit, engine::BlendMode::Opaque, true};
const ShaderRef kFade{"Arena/ObstacleFade", engine::ShaderKind::Lit, engine::BlendMode::Alpha, false};

class ObstacleFadingTest : public engine::testing::EngineTest {
protected:
    ObstacleFadingTest() {
        snake = world.MakeSnake();
        (void)snake->IsHatched(0.0f);
        // The head is at the origin; the camera 10 above it looking down.
        camera = engine::GameObject::Create("Camera");
        camera->transform().SetPosition(glm::vec3(0.0f, 10.0f, 0.0f));
        // Looking straight down is parallel to the usual up vector, which would leave the roll
        // undefined, so +z is passed as up.
        camera->transform().SetRotation(SnakeBodyMath::SafeLookRotation(glm::vec3(0, -1, 0), glm::vec3(0, 0, 1)));
        fading = camera->AddComponent<CameraObstaclesTransparency>();
        // The pair is looked up by the shader a material has now. A material whose shader has no
        // pair is left alone.
        fading->shaderReplacements.push_back({kOpaque, kFade});
        fading->SetSnake(snake.get());
    }
    // An obstacle box at height y with one renderer on a shared or its own material.
    CameraObstacle* AddObstacle(float y, std::shared_ptr<engine::Material> material, int queue = 2000) {
        engine::GameObject* object = engine::GameObject::Create("Obstacle");
        object->SetLayer(CameraObstaclesTransparency::CAMERA_OBSTACLES_LAYER);
        object->transform().SetPosition(glm::vec3(0.0f, y, 0.0f));
        // The box is 2 wide and centred on the y axis, so any height between the head at 0 and the
        // camera at 10 puts it across the line of sight.
        object->AddComponent<engine::BoxCollider>()->size = glm::vec3(2.0f, 0.5f, 2.0f);
        auto* renderer = object->AddComponent<engine::MeshRenderer>();
        renderer->material = std::move(material);
        engine::GameObject* marker = engine::GameObject::Create("Marker");
        marker->transform().SetParent(&object->transform(), false);
        (void)marker;
        auto* obstacle = object->AddComponent<CameraObstacle>();
        obstacle->renderers.push_back({renderer, queue});
        // The renderers are listed only after the component exists, so Awake is called by hand to
        // build materials() from the finished list.
        obstacle->Awake();
        return obstacle;
    }
    static std::shared_ptr<engine::Material> ObstacleMaterial() {
        auto m = engine::Material::Make(engine::ShaderKind::Lit, glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
        // Applying the opaque shader gives the material the name that the replacement pair is
        // found by.
        kOpaque.ApplyTo(*m);
        return m;
    }

    // Declared before the snake, so the snake it made is destroyed first.
    testing::SnakeModelWorld world;
    std::unique_ptr<SnakeModel> snake;
    engine::GameObject* camera = nullptr;
    CameraObstaclesTransparency* fading = nullptr;
};

TEST_F(ObstacleFadingTest, HitObstacleFadesToTheTargetAndComesBackWithItsOwnShader) {
    CameraObstacle* obstacle = AddObstacle(5.0f, ObstacleMaterial());
    // The material is read back from the obstacle, since materials() names the one that fading
    // works on.
    auto material = obstacle->materials()[0].material;
    EXPECT_EQ(obstacle->materials()[0].renderQueue, 3000);  // queue 2000 is drawn at 3000 while faded
    fading->Refresh(0.1f);
    ASSERT_EQ(fading->activeCameraObstacleMaterials().size(), 1u);
    EXPECT_EQ(material->shaderName, kFade.name);
    EXPECT_EQ(material->blend, engine::BlendMode::Alpha);
    EXPECT_EQ(material->renderQueue, 3000);
    EXPECT_NEAR(material->color.a, 0.9f, 1e-5f);  // 1 alpha per second with the defaults
    // Ten more steps of 0.1 would take alpha from 0.9 to -0.1, so the 0.5 below shows that it
    // stops at the target.
    for (int i = 0; i < 10; ++i) fading->Refresh(0.1f);
    EXPECT_NEAR(material->color.a, 0.5f, 1e-5f);

    // The head moves out from behind it (the camera follows it sideways).
    camera->transform().SetPosition(glm::vec3(30.0f, 10.0f, 0.0f));
    snake->snakePositionBuffer.Clear();
    // Without a snake nothing is marked as in the way, and alpha climbs again: 0.5 plus four steps
    // of 0.1 is 0.9, still short of the start, so the fade shader stays on.
    fading->SetSnake(nullptr);
    for (int i = 0; i < 4; ++i) fading->Refresh(0.1f);
    EXPECT_NEAR(material->color.a, 0.9f, 1e-5f);
    EXPECT_EQ(material->shaderName, kFade.name);
    // The fifth step reaches the original alpha of 1. Only then is the opaque shader put back and
    // the record dropped; doing it sooner would make the obstacle jump to solid.
    fading->Refresh(0.1f);
    EXPECT_TRUE(fading->activeCameraObstacleMaterials().empty());
    EXPECT_EQ(material->shaderName, kOpaque.name);
    EXPECT_EQ(material->blend, engine::BlendMode::Opaque);
    // The comparison is exact, so the stored colour has to be written back; a sum of float steps
    // might miss it slightly.
    EXPECT_EQ(material->color, glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(material->renderQueue, 3000);  // the queue stays as the replacement set it
}

TEST_F(ObstacleFadingTest, HeadInsideItsOwnRadiusMarksNothing) {
    CameraObstacle* obstacle = AddObstacle(5.0f, ObstacleMaterial());
    camera->transform().SetPosition(glm::vec3(0.0f, 0.2f, 0.0f));  // nearer than the collider radius
    fading->Refresh(0.1f);
    // The camera is 0.2 from the head, and taking off the radius leaves zero or less. There is no
    // length to search, so Refresh marks nothing.
    EXPECT_LE(fading->distance(), 0.0f);
    EXPECT_TRUE(fading->activeCameraObstacleMaterials().empty());
    EXPECT_EQ(obstacle->materials()[0].material->shaderName, kOpaque.name);
}

TEST_F(ObstacleFadingTest, MultiplierOneSwapsAndRestoresInTheSameFrame) {
    // The target is the material's own alpha times this multiplier. At 1 the two are equal, so the
    // fade is already complete when it begins and its record is removed in the same Refresh.
    fading->alphaMultiplier = 1.0f;
    CameraObstacle* obstacle = AddObstacle(5.0f, ObstacleMaterial());
    fading->Refresh(0.1f);
    EXPECT_TRUE(fading->activeCameraObstacleMaterials().empty());
    EXPECT_EQ(obstacle->materials()[0].material->shaderName, kOpaque.name);
    // The queue is the trace the swap leaves behind, since restoring brings back the shader but
    // not the queue.
    EXPECT_EQ(obstacle->materials()[0].material->renderQueue, 3000);
}

TEST_F(ObstacleFadingTest, SharedMaterialInstanceIsOneRecordFadedAtNormalSpeed) {
    CameraObstacle* first = AddObstacle(5.0f, ObstacleMaterial());
    CameraObstacle* second = AddObstacle(7.0f, ObstacleMaterial());
    second->renderers.clear();
    // Both markers list the same instance material.
    const_cast<std::vector<CameraObstacleMaterialData>&>(second->materials()) = first->materials();
    // Both boxes lie on the line of sight, so the one shared material is met twice in this
    // Refresh.
    fading->Refresh(0.1f);
    ASSERT_EQ(fading->activeCameraObstacleMaterials().size(), 1u);
    // One record means one step of 0.1. Fading once per obstacle would give 0.8 here, twice the
    // normal speed.
    EXPECT_NEAR(first->materials()[0].material->color.a, 0.9f, 1e-5f);
}

TEST_F(ObstacleFadingTest, MaterialWithoutReplacementIsNotFadedAndMissingMarkerIsLoggedOnce) {
    auto plain = engine::Material::Make(engine::ShaderKind::Unlit);
    AddObstacle(5.0f, plain);
    engine::GameObject* bare = engine::GameObject::Create("Bare");
    bare->SetLayer(CameraObstaclesTransparency::CAMERA_OBSTACLES_LAYER);
    // This box lies below the other obstacle on the same line, so the search has to go on past the
    // first hit to reach it.
    bare->transform().SetPosition(glm::vec3(0.0f, 3.0f, 0.0f));
    bare->AddComponent<engine::BoxCollider>();
    // Capturing starts after the scene is built, so only messages from the two Refresh calls are
    // counted. The second call meets the same unmarked box and must stay silent.
    engine::LogCapture capture;
    fading->Refresh(0.1f);
    fading->Refresh(0.1f);
    EXPECT_TRUE(fading->activeCameraObstacleMaterials().empty());
    EXPECT_EQ(capture.Count(), 1u);
}

TEST(FadingMaterialTest, SwapsFadesAndRestores) {
    auto material = engine::Material::Make(engine::ShaderKind::Lit, glm::vec4(1.0f, 0.5f, 0.25f, 0.8f));
    kOpaque.ApplyTo(*material);
    // The constructor takes its copy of the colour now, before the swap, and that copy is what the
    // restore goes back to.
    FadingMaterial fade(material, kFade, 3000);
    fade.ApplyReplacementShader();
    EXPECT_EQ(material->shaderName, kFade.name);
    EXPECT_EQ(material->renderQueue, 3000);
    fade.RefreshAlpha(0.3f);
    // Only alpha is replaced; red, green and blue stay as they were.
    EXPECT_EQ(material->color, glm::vec4(1.0f, 0.5f, 0.25f, 0.3f));
    fade.RestoreInitialMaterialState();
    EXPECT_EQ(material->shaderName, kOpaque.name);
    // Restoring returns to the initial alpha of 0.8, not to full opacity.
    EXPECT_EQ(material->color, glm::vec4(1.0f, 0.5f, 0.25f, 0.8f));

    auto noColor = engine::Material::Make(engine::ShaderKind::Lit, glm::vec4(0.1f));
    // For a material without a colour property the fade reports white and RefreshAlpha writes
    // nothing, so the stored 0.1 stays untouched.
    noColor->hasColorProperty = false;
    FadingMaterial none(noColor, kFade, 3000);
    EXPECT_EQ(none.color, glm::vec4(1.0f));
    none.RefreshAlpha(0.0f);
    EXPECT_EQ(noColor->color, glm::vec4(0.1f));
}

}  // namespace
}  // namespace brenmoor
