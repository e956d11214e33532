// The level's controller makes the game camera from its template (or takes the level's own),
// carries the audio listener on the camera's ground point, keeps its celebrations among its
// children and binds the HUD panel of the camera's canvas.

#include <gtest/gtest.h>

#include "engine/Transform.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/EventSystem.h"
#include "match/MatchTemplates.h"
#include "match/celebrations/CelebrationManager.h"
#include "presentation/camera/CameraGroundPoint.h"
#include "presentation/camera/GameCameraConfiguration.h"
#include "tests/match/controller/GameControllerSetupFixture.h"
#include "ui/controls/ControlPanel.h"
#include "ui/hud/IngameUIPanel.h"
#include "ui/match/SnakeNameBadge.h"

namespace brenmoor::testing {
namespace {

TEST_F(GameControllerSetupTest, TheCameraTemplateBringsItsCanvasToLife) {
    RegisterMatchTemplates();
    Create();
    ASSERT_NE(controller->playerCamera(), nullptr);
    EXPECT_NE(controller->uiCamera(), nullptr);
    EXPECT_NE(controller->cameraFollow(), nullptr);
    EXPECT_NE(engine::EventSystem::current(), nullptr);
    auto* controlPanel = engine::FindObjectOfType<ControlPanel>(true);
    ASSERT_NE(controlPanel, nullptr);
    EXPECT_TRUE(controlPanel->gameObject().activeSelf());  // a game UI, shown

    // The audio listener rides on the ground point of this camera.
    engine::GameObject* groundPoint = controller->cameraGroundPoint();
    ASSERT_NE(groundPoint, nullptr);
    EXPECT_EQ(groundPoint->name(), "CameraGroundPoint");
    EXPECT_NE(groundPoint->GetComponent<engine::AudioListener>(), nullptr);
    ASSERT_NE(groundPoint->GetComponent<CameraGroundPoint>(), nullptr);
    engine::Transform* followed = groundPoint->GetComponent<CameraGroundPoint>()->cameraTransform;
    ASSERT_NE(followed, nullptr);
    EXPECT_EQ(followed->gameObject().name(), "PlayerCamera");

    // The celebrations are the controller's own and watch this match.
    CelebrationManager* celebrations = controller->celebrationManager();
    ASSERT_NE(celebrations, nullptr);
    EXPECT_EQ(controllerObject->GetComponentInChildren<CelebrationManager>(true), celebrations);
    EXPECT_NE(celebrations->snakeManager(), nullptr);
    EXPECT_NE(celebrations->killStreakCounter(), nullptr);

    // The HUD panel sits in the canvas with its badges made, bound to this match.
    IngameUIPanel* panel = controller->ingameUIPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->gameController(), nullptr);
    EXPECT_EQ(panel->snakeNameBadgePool()->IdleCount(), 49u);
    controller->SetIngameUIPanelVisible(false);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    controller->SetGameUIsVisible(true);
    EXPECT_FALSE(panel->gameObject().activeSelf());  // a switch of its own
    controller->SetIngameUIPanelVisible(true);
    EXPECT_TRUE(panel->gameObject().activeSelf());

    // The camera and its ground point go with the controller.
    engine::WeakRef<engine::GameObject> weakGround(groundPoint);
    engine::WeakRef<IngameUIPanel> weakPanel(panel);
    engine::DestroyImmediate(controllerObject);
    controllerObject = nullptr;
    engine.Step(0.02f);
    EXPECT_FALSE(weakGround);
    EXPECT_FALSE(weakPanel);
}

}  // namespace
}  // namespace brenmoor::testing
