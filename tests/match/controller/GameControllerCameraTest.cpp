// A level scene with its own camera set-up keeps it; the tutorial has no celebrations to run.

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "match/MatchTemplates.h"
#include "match/celebrations/CelebrationManager.h"
#include "presentation/camera/GameCameraConfiguration.h"
#include "tests/match/controller/GameControllerSetupFixture.h"
#include "ui/controls/ControlPanel.h"

namespace brenmoor::testing {
namespace {

// Sets up a tutorial controller in a scene that already holds a GameCameraConfiguration with a
// camera. That object is made before Create(), so the set-up can find it. With this camera taken,
// no control panel or HUD panel exists, and the celebration manager is made but stays unbound to
// the match.
TEST_F(GameControllerSetupTest, TheLevelsOwnCameraIsUsedAndTheTutorialHasNoCelebrations) {
    RegisterMatchTemplates();
    engine::GameObject* own = engine::GameObject::Create("LevelCamera");
    auto* configuration = own->AddComponent<GameCameraConfiguration>();
    configuration->gameCamera = own->AddComponent<engine::Camera>();
    mode.gameMode = GameMode::Tutorial;
    Create();
    EXPECT_EQ(controller->playerCamera(), configuration->gameCamera);
    EXPECT_EQ(engine::FindObjectOfType<ControlPanel>(true), nullptr);  // no template made
    EXPECT_EQ(controller->ingameUIPanel(), nullptr);
    controller->SetIngameUIPanelVisible(false);  // nothing to hide
    ASSERT_NE(controller->celebrationManager(), nullptr);
    EXPECT_EQ(controller->celebrationManager()->snakeManager(), nullptr);
    // The configuration belongs to the level, so it has to outlive the controller. The test
    // destroys it by hand at the end.
    engine::DestroyImmediate(controllerObject);
    controllerObject = nullptr;
    engine.Step(0.02f);
    EXPECT_EQ(engine::FindObjectOfType<GameCameraConfiguration>(), configuration);
    engine::DestroyImmediate(own);
}

}  // namespace
}  // namespace brenmoor::testing
