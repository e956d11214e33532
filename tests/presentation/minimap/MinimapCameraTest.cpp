// The minimap: the camera's size from the arena's width, its render texture on the UI image,
// the global colours, the replacement shader on "Minimap", and the followed snake's icon.

#include <gtest/gtest.h>

#include "core/utils/RawImage.h"
#include "data/descriptions/LevelDescription.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderGlobals.h"
#include "presentation/level/LevelRoot.h"
#include "presentation/minimap/MinimapCamera.h"
#include "simulation/level/LevelModel.h"
#include "support/EngineTestSupport.h"
#include "tests/presentation/camera/CameraTestSupport.h"

namespace brenmoor {
namespace {

// Builds a registered level root, a canvas and the minimap camera but leaves Initialize to each
// test, because it matters whether the local snake exists before or after that call.
class MinimapCameraTest : public engine::testing::EngineTest, public testing::SnakeViews {
protected:
    MinimapCameraTest() {
        auto& templates = engine::Templates::Get();
        // The image sits on the template's root object, which is where the tests look it up on the
        // instantiated map.
        templates.Register("Test/Minimap", [](engine::GameObject& root) {
            auto* minimap = root.AddComponent<Minimap>();
            minimap->minimapImage = root.AddComponent<RawImage>();
        });
        templates.Register("Test/Icon", [](engine::GameObject&) {});
        // The sides differ on purpose of the check: half of the width 200 gives the expected
        // camera size of 100, while half of the depth 80 would give 40.
        levelDescription.bounds = Bounds(glm::vec3(0.0f), glm::vec3(200.0f, 0.0f, 80.0f));
        level = std::make_unique<LevelModel>(levelDescription);
        engine::GameObject* root = engine::GameObject::Create(LevelRoot::OBJECT_NAME);
        root->AddComponent<LevelRoot>();
        levelRoot = &root->transform();
        canvas = engine::GameObject::Create("Canvas");
        engine::GameObject* object = engine::GameObject::Create("MinimapCamera", levelRoot);
        object->transform().SetPosition(glm::vec3(0.0f, 50.0f, 0.0f));
        minimap = object->AddComponent<MinimapCamera>();
        minimap->minimapPrefab = "Test/Minimap";
        minimap->localPlayerSnakeIconPrefab = "Test/Icon";
        minimap->safeAreaColor = glm::vec4(0.0f, 1.0f, 0.0f, 1.0f);
        minimap->futureSafeAreaOutlineThickness = 3.0f;
        minimap->minimapShader = std::make_shared<engine::Material>();
        // The local id is set before a snake is added, so the table can tell the local player's
        // view from others at the moment it is registered.
        table.SetLocalPlayerId(0);
    }

    LevelDescription levelDescription;
    std::unique_ptr<LevelModel> level;
    engine::Transform* levelRoot = nullptr;
    engine::GameObject* canvas = nullptr;
    MinimapCamera* minimap = nullptr;
};

TEST_F(MinimapCameraTest, AnArenaTwoHundredWideGivesHalfHeightHundredAndIconScaleTwenty) {
    // This snake is in the table before Initialize runs, so the icon has to come from looking up
    // the existing local view, not from a later registration.
    Add(0, glm::vec3(30.0f, 0.0f, -10.0f));
    minimap->Initialize(&canvas->transform(), *level, &table);
    engine::Camera* camera = minimap->minimapCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->orthographic);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 100.0f);
    engine::Transform* icon = minimap->localPlayerSnakeIcon();
    ASSERT_NE(icon, nullptr);
    // The icon stands in the level, not on the canvas: the minimap camera draws it into the render
    // texture along with the arena.
    EXPECT_EQ(icon->parent(), levelRoot);
    EXPECT_EQ(icon->localScale(), glm::vec3(20.0f));
    // The icon takes the head's x and z when a frame runs. Its expected height of 25 lies midway
    // between the head at 0 and the camera at 50.
    engine.Step(0.05f);
    EXPECT_EQ(icon->position(), glm::vec3(30.0f, 25.0f, -10.0f));
}

TEST_F(MinimapCameraTest, TheMapShowsTheRenderTextureAndSetsTheGlobalValuesAndTheReplacement) {
    // Shader globals outlive a test, so they are cleared first; otherwise a value set earlier
    // could satisfy the checks below.
    engine::ShaderGlobals::Clear();
    minimap->Initialize(&canvas->transform(), *level, &table);
    ASSERT_NE(minimap->minimapObject(), nullptr);
    EXPECT_EQ(minimap->minimapObject()->transform().parent(), &canvas->transform());
    auto* image = minimap->minimapObject()->GetComponent<RawImage>();
    ASSERT_NE(image, nullptr);
    ASSERT_NE(minimap->minimapRenderTexture(), nullptr);
    // The image and the camera must hold the very same texture object, or the map would show
    // something the camera never draws into.
    EXPECT_EQ(image->texture, minimap->minimapRenderTexture());
    EXPECT_EQ(minimap->minimapCamera()->targetTexture, minimap->minimapRenderTexture());
    EXPECT_EQ(minimap->minimapRenderTexture()->width(), 128);
    EXPECT_EQ(engine::ShaderGlobals::GetGlobalColor("_SafeAreaColor"), glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_TRUE(engine::ShaderGlobals::HasGlobalColor("_FutureSafeAreaOutlineColor"));
    EXPECT_FLOAT_EQ(engine::ShaderGlobals::GetGlobalFloat("_FutureSafeAreaOutlineThickness"), 3.0f);
    EXPECT_EQ(minimap->minimapCamera()->replacementShader, minimap->minimapShader);
    EXPECT_EQ(minimap->minimapCamera()->replacementTag, "Minimap");
}

TEST_F(MinimapCameraTest, ALocalSnakeMadeLaterGetsTheIconOtherSnakesAreIgnored) {
    minimap->Initialize(&canvas->transform(), *level, &table);
    EXPECT_EQ(minimap->localPlayerSnakeIcon(), nullptr);
    Add(4);
    EXPECT_EQ(minimap->localPlayerSnakeIcon(), nullptr);
    SnakeView* local = Add(0);
    // The target is set during Add itself, through the table's registration, with no frame in
    // between.
    EXPECT_EQ(minimap->targetSnake(), local);
    engine::Transform* icon = minimap->localPlayerSnakeIcon();
    ASSERT_NE(icon, nullptr);
    // A later target moves the same icon.
    SnakeView* other = table.GetSnakeView(4);
    minimap->SetTargetSnake(other);
    EXPECT_EQ(minimap->localPlayerSnakeIcon(), icon);
    EXPECT_EQ(minimap->targetSnake(), other);
    // The icon is watched through a weak reference because the raw pointer would dangle once it is
    // destroyed.
    engine::WeakRef<engine::GameObject> iconRef(&icon->gameObject());
    // The icon's parent is the level root, so it does not go with the camera's own hierarchy; the
    // minimap camera has to destroy it. The step afterwards gives a deferred destruction time to
    // happen.
    engine::DestroyImmediate(&minimap->gameObject());
    engine.Step(0.05f);
    EXPECT_EQ(iconRef.Get(), nullptr);
}

}  // namespace
}  // namespace brenmoor
