// The level root's registration, the leader crown, the animated projector and the ground
// point under the camera.

#include <gtest/gtest.h>

#include <memory>

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/TransformGlm.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerNames.h"
#include "engine/render/Light.h"
#include "engine/render/Texture.h"
#include "presentation/camera/CameraGroundPoint.h"
#include "presentation/level/AnimatedProjector.h"
#include "presentation/level/EndlessLeaderCrown.h"
#include "presentation/level/LevelRoot.h"
#include "tests/presentation/camera/CameraTestSupport.h"
#include "tests/support/EngineTestSupport.h"

namespace brenmoor {
namespace {

using LevelComponentsTest = engine::testing::EngineTest;

// The second root goes away inside its own AddComponent call, with no frame in between, so the
// pointer which that call returns is dropped and the object is asked again. The first registration
// has to survive this.
TEST_F(LevelComponentsTest, TheFirstLevelRootRegistersAndASecondRemovesItself) {
    EXPECT_EQ(LevelRoot::instance(), nullptr);
    engine::GameObject* first = engine::GameObject::Create(LevelRoot::OBJECT_NAME);
    LevelRoot* root = first->AddComponent<LevelRoot>();
    EXPECT_EQ(LevelRoot::instance(), root);
    engine::GameObject* second = engine::GameObject::Create(LevelRoot::OBJECT_NAME);
    second->AddComponent<LevelRoot>();
    EXPECT_EQ(second->GetComponent<LevelRoot>(), nullptr);
    EXPECT_EQ(LevelRoot::instance(), root);
    // Destroying the registered root clears the static instance at once. The static is shared by
    // the tests in this process, so a pointer left behind would fail the null check that opens
    // this test and would dangle.
    engine::DestroyImmediate(first);
    EXPECT_EQ(LevelRoot::instance(), nullptr);
}

// The engine base is listed first, so it is constructed before the snake world and views that need
// it and is destroyed after them.
class CrownTest : public engine::testing::EngineTest, public testing::SnakeViews {
protected:
    CrownTest() {
        auto controller = std::make_shared<engine::AnimatorController>();
        // The parameter is declared through the crown's constant but read in the tests as
        // "active", so the two names have to stay equal.
        controller->AddParameter(EndlessLeaderCrown::ACTIVE_ANIMATOR_PARAMETER, engine::AnimatorParameterType::Bool);
        view = Add(1, glm::vec3(4.0f, 1.0f, 2.0f));
        // The crown hangs under the view's own transform, not under the head. Matching the head
        // therefore has to come from the component copying its pose, not from being its child.
        engine::GameObject* object = engine::GameObject::Create("Crown", &view->transform());
        animator = object->AddComponent<engine::Animator>(controller);
        crown = object->AddComponent<EndlessLeaderCrown>();
        crown->animator = animator;
        crown->SetSnakeView(view);
    }
    SnakeView* view = nullptr;
    engine::Animator* animator = nullptr;
    EndlessLeaderCrown* crown = nullptr;
};

// Being followed and being shown are separate states: Activate on a hidden view only records the
// wish, and the next visibility change turns the component and its animator flag on.
TEST_F(CrownTest, OffScreenStaysHiddenUntilVisibleThenMatchesTheHeadWithoutItsYaw) {
    view->UpdateVisibility(false, false);
    crown->Activate();
    EXPECT_FALSE(animator->GetBool("active"));
    EXPECT_FALSE(crown->enabled());
    EXPECT_TRUE(crown->isFollowing());

    // No frame is stepped before the checks below, so becoming visible must itself place the crown
    // on the head. Otherwise it would show for a frame at a stale position.
    view->UpdateVisibility(true, true);
    EXPECT_TRUE(animator->GetBool("active"));
    EXPECT_TRUE(crown->enabled());
    EXPECT_NEAR(glm::distance(crown->transform().position(), view->head()->position()), 0.0f, 1e-5f);

    // Each frame while visible it matches the head.
    view->head()->SetLocalRotation(engine::glmx::FromEulerDegrees(glm::vec3(10.0f, 90.0f, 0.0f)));
    view->head()->SetLocalScale(glm::vec3(1.5f));
    view->head()->SetPosition(glm::vec3(7.0f, 1.0f, 2.0f));
    // The copy is made once per frame while the crown is enabled, so the head's new rotation,
    // scale and position are seen only after a step.
    engine.Step(0.1f);
    EXPECT_NEAR(glm::distance(crown->transform().position(), view->head()->position()), 0.0f, 1e-5f);
    // The head is turned by a pitch of 10 and a yaw of 90; the crown keeps the 10 and drops the
    // 90.
    const glm::quat expected = engine::glmx::FromEulerDegrees(glm::vec3(10.0f, 0.0f, 0.0f));
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1 instead of the components.
    EXPECT_NEAR(std::abs(glm::dot(crown->transform().localRotation(), expected)), 1.0f, 1e-5f);
    EXPECT_EQ(crown->transform().localScale(), glm::vec3(1.5f));

    crown->Deactivate();
    EXPECT_FALSE(animator->GetBool("active"));
    EXPECT_FALSE(crown->enabled());
    EXPECT_FALSE(crown->isFollowing());
    // After Deactivate a visibility change must no longer bring the crown back, even though the
    // view is reported visible.
    view->UpdateVisibility(true, true);
    EXPECT_FALSE(crown->enabled());
}

// Angles come back in 0 to 360, so 350 must not turn into -10, nor 200 into -160. The pitches stay
// within 90 degrees of level, because a steeper one has a second triple for the same rotation and
// would not read back as it was written.
TEST(EulerDegrees, ReadBackInTheirRangeForTheScenesConvention) {
    const glm::vec3 cases[] = {{10.0f, 90.0f, 0.0f}, {350.0f, 45.0f, 20.0f}, {30.0f, 200.0f, 300.0f}};
    for (const glm::vec3& c : cases) {
        const glm::vec3 e = engine::glmx::ToEulerDegrees(engine::glmx::FromEulerDegrees(c));
        EXPECT_NEAR(e.x, c.x, 1e-3f);
        EXPECT_NEAR(e.y, c.y, 1e-3f);
        EXPECT_NEAR(e.z, c.z, 1e-3f);
    }
}

TEST_F(LevelComponentsTest, ProjectorCyclesItsFramesFromWakeUpAndWithoutFramesDoesNothing) {
    std::vector<std::shared_ptr<const engine::Texture>> frames;
    for (int i = 0; i < 4; ++i) frames.push_back(std::make_shared<engine::Texture>());
    engine::GameObject* object = engine::GameObject::Create("Caustics");
    // The object is switched off before the components are added, so that waking happens after
    // frames has been filled and can already put the first frame on the light.
    object->SetActive(false);
    auto* light = object->AddComponent<engine::Light>();
    auto* projector = object->AddComponent<AnimatedProjector>();
    projector->frames = frames;
    object->SetActive(true);  // wakes
    EXPECT_EQ(light->cookie, frames[0]);
    // Each step of a thirtieth of a second moves on by one frame. With four frames, the fourth
    // step wraps from index 3 to 0 and the fifth gives 1.
    const int expected[] = {1, 2, 3, 0, 1};
    for (int e : expected) {
        engine.Step(1.0f / 30.0f);
        EXPECT_EQ(light->cookie, frames[static_cast<std::size_t>(e)]);
    }

    engine::GameObject* empty = engine::GameObject::Create("Empty");
    empty->SetActive(false);
    auto* bare = empty->AddComponent<engine::Light>();
    empty->AddComponent<AnimatedProjector>();
    empty->SetActive(true);
    // With an empty list there is no frame count to wrap by, so the projector must leave both the
    // cookie and its index alone.
    engine.StepFrames(3, 1.0f / 30.0f);
    EXPECT_EQ(bare->cookie, nullptr);
    EXPECT_EQ(empty->GetComponent<AnimatedProjector>()->frameIndex, 0);
}

TEST_F(LevelComponentsTest, GroundPointFollowsTheCamerasRayOnTheGroundLayerOnly) {
    const int ground = engine::LayerNames::NameToLayer("Ground");
    // An unknown layer name gives a negative index, so the test stops here before using it on the
    // floor.
    ASSERT_GE(ground, 0);
    engine::GameObject* floor = engine::GameObject::Create("Floor");
    floor->SetLayer(ground);
    // The box is 1 high and centred on the origin, so its top face lies at y = 0.5, the height
    // expected of the ground point.
    floor->AddComponent<engine::BoxCollider>()->size = glm::vec3(100.0f, 1.0f, 100.0f);
    engine::GameObject* wall = engine::GameObject::Create("Other");
    wall->transform().SetPosition(glm::vec3(0.0f, 5.0f, 0.0f));
    wall->AddComponent<engine::BoxCollider>()->size = glm::vec3(4.0f, 1.0f, 4.0f);

    engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
    cameraObject->transform().SetPosition(glm::vec3(2.0f, 10.0f, 3.0f));
    // A pitch of 90 degrees points forward straight down, so the hit keeps the camera's x of 2 and
    // z of 3.
    cameraObject->transform().SetRotation(engine::glmx::FromEulerDegrees(glm::vec3(90.0f, 0.0f, 0.0f)));
    engine::GameObject* pointObject = engine::GameObject::Create("CameraGroundPoint");
    auto* point = pointObject->AddComponent<CameraGroundPoint>();
    point->cameraTransform = &cameraObject->transform();
    point->UpdatePosition();
    EXPECT_NEAR(glm::distance(pointObject->transform().position(), glm::vec3(2.0f, 0.5f, 3.0f)), 0.0f, 1e-4f);

    // Looking up at the sky: no hit, the point stays.
    cameraObject->transform().SetRotation(engine::glmx::FromEulerDegrees(glm::vec3(-90.0f, 0.0f, 0.0f)));
    point->UpdatePosition();
    EXPECT_NEAR(glm::distance(pointObject->transform().position(), glm::vec3(2.0f, 0.5f, 3.0f)), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace brenmoor
