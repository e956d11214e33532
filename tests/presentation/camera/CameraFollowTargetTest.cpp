// The game camera: the spring, following a head, zooming with length, waiting for a snake's
// first state, and the three shakes.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/anim/CameraShake.h"
#include "presentation/camera/CameraFollowTarget.h"
#include "tests/presentation/camera/CameraTestSupport.h"
#include "tests/support/EngineTestSupport.h"

namespace brenmoor {
namespace {

// Builds a game camera with its three shakes on a child object. A shake moves the local position
// of its own object while Follow writes the parent's transform, so the two do not overwrite each
// other.
class CameraFollowTargetTest : public engine::testing::EngineTest, public testing::SnakeViews {
protected:
    CameraFollowTargetTest() : description(testing::CameraDescription()) {
        engine::GameObject* object = engine::GameObject::Create("GameCamera");
        camera = object->AddComponent<CameraFollowTarget>();
        camera->SetDescription(&description);
        engine::GameObject* child = engine::GameObject::Create("Camera", &object->transform());
        camera->playerDeadCameraShake = child->AddComponent<engine::CameraShake>();
        camera->playerKillCameraShake = child->AddComponent<engine::CameraShake>();
        camera->snakeDeadCameraShake = child->AddComponent<engine::CameraShake>();
    }
    int Shakes(engine::CameraShake* shake) const { return shake->shakeCount(); }

    GameCameraDescription description;
    CameraFollowTarget* camera = nullptr;
};

// Steps of the spring worked by hand: smooth time 0.5, dt 0.1 gives omega 4, x 0.4,
// e = 1 / (1 + 0.4 + 0.0768 + 0.01504) = 1 / 1.49184.
TEST(CameraSmoothDamp, MatchesHandComputedStepsAndStopsAtTheTarget) {
    // Omega is 2 / 0.5 = 4 and x is 4 * 0.1 = 0.4; the last two terms are 0.48 * x * x and 0.235 *
    // x * x * x. This makes e about 0.6703.
    const float e = 1.0f / 1.49184f;
    float velocity = 0.0f;
    // The velocity is passed by reference and carries over to the next step. The value comes to
    // about 0.0616 and the velocity to about 1.0725.
    float value = CameraFollowTarget::SmoothDamp(0.0f, 1.0f, velocity, 0.5f, 0.1f);
    // change -1, temp (0 - 4) * 0.1 = -0.4, velocity (0 + 1.6) * e, result 1 + (-1.4) * e.
    EXPECT_NEAR(value, 1.0f - 1.4f * e, 1e-5f);
    EXPECT_NEAR(velocity, 1.6f * e, 1e-5f);
    const float v1 = velocity;
    // The second step starts with a velocity that is not zero, so it also checks the carried term:
    // change is about -0.938, temp about -0.268, and the result about 0.191.
    const float change = value - 1.0f;
    const float temp = (v1 + 4.0f * change) * 0.1f;
    const float expected = 1.0f + (change + temp) * e;
    value = CameraFollowTarget::SmoothDamp(value, 1.0f, velocity, 0.5f, 0.1f);
    EXPECT_NEAR(value, expected, 1e-5f);
    EXPECT_NEAR(velocity, (v1 - 4.0f * temp) * e, 1e-5f);

    // A step that would overshoot lands on the target with no velocity left.
    velocity = 100.0f;
    // Unclamped, temp would be (100 - 0.4) * 0.1 = 9.96 and the result 1 + 9.86 * e, about 7.6 and
    // far past the target.
    EXPECT_EQ(CameraFollowTarget::SmoothDamp(0.9f, 1.0f, velocity, 0.5f, 0.1f), 1.0f);
    EXPECT_EQ(velocity, 0.0f);
    // The smallest smooth time is 0.0001.
    velocity = 0.0f;
    // A second velocity is needed because each call changes the one it is given; sharing it would
    // make the two sides start differently.
    float tiny = 0.0f;
    EXPECT_EQ(CameraFollowTarget::SmoothDamp(0.0f, 1.0f, velocity, 0.0f, 0.1f),
              CameraFollowTarget::SmoothDamp(0.0f, 1.0f, tiny, 0.0001f, 0.1f));

    // The vector form is the scalar one per axis, and its overshoot test is on the whole vector.
    glm::vec3 v3(0.0f);
    float vx = 0.0f, vz = 0.0f;
    glm::vec3 r = CameraFollowTarget::SmoothDamp(glm::vec3(0.0f), glm::vec3(1.0f, 0.0f, -2.0f), v3, 0.5f, 0.1f);
    EXPECT_FLOAT_EQ(r.x, CameraFollowTarget::SmoothDamp(0.0f, 1.0f, vx, 0.5f, 0.1f));
    EXPECT_FLOAT_EQ(r.z, CameraFollowTarget::SmoothDamp(0.0f, -2.0f, vz, 0.5f, 0.1f));
    // The same numbers as the scalar overshoot, now along x.
    v3 = glm::vec3(100.0f, 0.0f, 0.0f);
    EXPECT_EQ(CameraFollowTarget::SmoothDamp(glm::vec3(0.9f, 0.0f, 0.0f), glm::vec3(1.0f, 0.0f, 0.0f), v3, 0.5f, 0.1f),
              glm::vec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(v3, glm::vec3(0.0f));
}

TEST_F(CameraFollowTargetTest, DisabledUntilTheFirstTargetWhichItJumpsToWithTheSmallestZoom) {
    EXPECT_FALSE(camera->enabled());
    SnakeView* view = Add(3, glm::vec3(20.0f, 0.0f, 5.0f));
    // Halfway along the scale range, so the zoom curve is read at 0.5 and the target zoom differs
    // from the starting zoom.
    view->model()->targetLength =
        view->model()->description().startLength + 0.5f * view->model()->description().scaleEndLength;
    // This snake already has its first state, so the target is taken within the call, without
    // waiting for a frame.
    camera->SetTarget(view, &table);
    EXPECT_TRUE(camera->enabled());
    EXPECT_EQ(camera->target(), view);
    EXPECT_TRUE(view->isVisible());
    EXPECT_TRUE(view->isHeadVisible());
    EXPECT_EQ(camera->snakeSmoothedPosition, view->model()->headPosition());
    EXPECT_EQ(camera->zoomFactor, 1.0f);        // the curve at 0
    EXPECT_EQ(camera->targetZoomFactor, 2.0f);  // the curve at half the scale range

    // The first frame: at the head, looking down at it, the zoom starting to ease out.
    camera->Follow(0.1f);
    const glm::vec3 head = view->model()->headPosition();
    EXPECT_NEAR(glm::distance(camera->snakeSmoothedPosition, head), 0.0f, 1e-5f);
    float velocity = 0.0f;
    // Repeats the camera's own zoom step, which uses the same smooth time of 0.5. From 1 towards 2
    // it gives about 1.0616.
    const float zoom = CameraFollowTarget::SmoothDamp(1.0f, 2.0f, velocity, 0.5f, 0.1f);
    EXPECT_FLOAT_EQ(camera->zoomFactor, zoom);
    const glm::vec3 position = camera->transform().position();
    // The zoom scales the whole offset, so the camera moves away along a fixed line from the head.
    EXPECT_NEAR(glm::distance(position, head + description.offset * zoom), 0.0f, 1e-4f);
    const glm::vec3 forward = camera->transform().TransformDirection(glm::vec3(0.0f, 0.0f, 1.0f));
    // Both vectors have unit length, so a dot product of 1 means that the camera looks straight at
    // the head.
    EXPECT_NEAR(glm::dot(forward, glm::normalize(head - position)), 1.0f, 1e-4f);
    // Five seconds, ten times the smooth time, is enough for the zoom to settle.
    for (int i = 0; i < 50; ++i) camera->Follow(0.1f);
    EXPECT_NEAR(camera->zoomFactor, 2.0f, 1e-3f);

    // Growth moves the target zoom; a value written from outside holds until then.
    camera->targetZoomFactor = 0.5f;
    camera->Follow(0.1f);
    EXPECT_EQ(camera->targetZoomFactor, 0.5f);
    view->model()->targetLength = 1000.0f;
    // Follow left the value of 0.5 alone, so it is this event that makes the camera work out the
    // target zoom from the length again.
    view->model()->LengthModifiedEvent();
    EXPECT_EQ(camera->targetZoomFactor, 3.0f);
}

TEST_F(CameraFollowTargetTest, WaitsForTheFirstServerStateKeepingThePreviousTarget) {
    SnakeView* first = Add(1, glm::vec3(0.0f));
    camera->SetTarget(first, &table);
    // The last argument leaves the snake without its first server state, which is what makes
    // SetTarget wait.
    SnakeView* waiting = Add(2, glm::vec3(30.0f, 0.0f, 0.0f), false);
    camera->SetTarget(waiting, &table);
    EXPECT_TRUE(camera->isWaitingForTarget());
    engine.StepFrames(3, 0.1f);
    EXPECT_EQ(camera->target(), first);
    waiting->model()->SetIsUpdated(true, 0.0f);
    // The wait is checked as frames pass, so the switch shows after a step.
    engine.Step(0.1f);
    EXPECT_EQ(camera->target(), waiting);
    EXPECT_FALSE(camera->isWaitingForTarget());

    // Dead by the time it is updated: never followed.
    SnakeView* dead = Add(4, glm::vec3(60.0f, 0.0f, 0.0f), false);
    camera->SetTarget(dead, &table);
    // Must be set before the update, so that the wait ends on a snake that is already dead.
    dead->model()->isAlive = false;
    dead->model()->SetIsUpdated(true, 0.0f);
    engine.Step(0.1f);
    EXPECT_EQ(camera->target(), waiting);
    // The wait is over even though its snake was turned down; the camera does not go on watching
    // it.
    EXPECT_FALSE(camera->isWaitingForTarget());

    // An updated but dead snake is ignored at once.
    camera->SetTarget(dead, &table);
    EXPECT_EQ(camera->target(), waiting);
}

TEST_F(CameraFollowTargetTest, ASecondSetTargetCancelsTheWaitAndAVanishedViewEndsIt) {
    SnakeView* first = Add(1);
    camera->SetTarget(first, &table);
    SnakeView* a = Add(2, glm::vec3(10.0f, 0.0f, 0.0f), false);
    SnakeView* b = Add(3, glm::vec3(20.0f, 0.0f, 0.0f), false);
    camera->SetTarget(a, &table);
    camera->SetTarget(b, &table);
    // The abandoned snake becomes ready first. Had its wait survived, the camera would switch to
    // it here.
    a->model()->SetIsUpdated(true, 0.0f);
    engine.Step(0.1f);
    EXPECT_EQ(camera->target(), first);  // a's wait was cancelled
    EXPECT_TRUE(camera->isWaitingForTarget());

    engine::Destroy(&b->gameObject());
    engine.Step(0.1f);  // destroyed at the end of this frame
    // The view is gone after the previous step, and this one lets the wait notice it.
    engine.Step(0.1f);
    EXPECT_FALSE(camera->isWaitingForTarget());
    EXPECT_EQ(camera->target(), first);

    // No view: the listeners go, the old target is still read.
    camera->SetTarget(nullptr, &table);
    EXPECT_EQ(camera->target(), first);
    // Snake 1 is the killer and still the camera's target, so this would shake if the camera were
    // still listening to the table.
    table.snakeKilled(7, 1, 0, SnakeDeathType::BodyCollision);
    EXPECT_EQ(Shakes(camera->playerKillCameraShake), 0);
}

TEST_F(CameraFollowTargetTest, ShakesOnTheTargetsDeathItsKillsAndCloseVisibleDeaths) {
    SnakeView* target = Add(1, glm::vec3(0.0f));
    camera->SetTarget(target, &table);
    SnakeView* near = Add(2, glm::vec3(5.0f, 0.0f, 0.0f));
    // The distance must be below the threshold, so a death at exactly 8 units does not shake.
    SnakeView* edge = Add(3, glm::vec3(0.0f, 0.0f, 8.0f));  // exactly at the threshold
    SnakeView* offScreen = Add(4, glm::vec3(1.0f, 0.0f, 0.0f));
    near->UpdateVisibility(true, true);
    edge->UpdateVisibility(true, true);
    // Very close, but the second flag is false: closeness alone is not enough.
    offScreen->UpdateVisibility(true, false);

    // The first argument is the snake that died and the second its killer. Snake 9 is not the
    // target, so these calls test nearby deaths alone.
    table.snakeKilled(3, 9, 10, SnakeDeathType::BodyCollision);
    EXPECT_EQ(Shakes(camera->snakeDeadCameraShake), 0);
    table.snakeKilled(4, 9, 10, SnakeDeathType::BodyCollision);
    EXPECT_EQ(Shakes(camera->snakeDeadCameraShake), 0);
    table.snakeKilled(2, 9, 10, SnakeDeathType::BodyCollision);
    EXPECT_EQ(Shakes(camera->snakeDeadCameraShake), 1);
    table.snakeKilled(50, 9, 10, SnakeDeathType::BodyCollision);  // no view
    EXPECT_EQ(Shakes(camera->snakeDeadCameraShake), 1);

    // Here the killer is the target, which selects the kill shake instead of the one for a nearby
    // death.
    table.snakeKilled(2, 1, 10, SnakeDeathType::HeadCollision);
    EXPECT_EQ(Shakes(camera->playerKillCameraShake), 1);

    // Killed by another snake: the death shakes once; the kill event of the same death does not.
    const glm::vec3 last = target->model()->headPosition();
    // The model's own event triggers the death shake and clears the target; the table's event for
    // the same death follows and must add nothing.
    target->model()->DeadEvent(*target->model());
    table.snakeKilled(1, 2, 10, SnakeDeathType::BodyCollision);
    EXPECT_EQ(Shakes(camera->playerDeadCameraShake), 1);
    EXPECT_EQ(Shakes(camera->playerKillCameraShake), 1);
    EXPECT_EQ(camera->target(), nullptr);
    // The camera holds on the last head position.
    for (int i = 0; i < 20; ++i) camera->Follow(0.1f);
    EXPECT_NEAR(glm::distance(camera->snakeSmoothedPosition, last), 0.0f, 1e-4f);
    table.snakeKilled(2, 9, 10, SnakeDeathType::BodyCollision);
    // Still 1: with no target left a nearby death no longer shakes, and the target's own kill of
    // snake 2 did not count as a nearby death either.
    EXPECT_EQ(Shakes(camera->snakeDeadCameraShake), 1);
}

TEST_F(CameraFollowTargetTest, ANaNPositionIsReportedOnce) {
    std::vector<std::string> exceptions;
    // The old sink is kept so that it can be put back; this one refers to a local list and must
    // not outlive the test body.
    auto previous = engine::Log::SetSink([&](const engine::LogRecord& record) {
        if (record.level == engine::LogLevel::Exception) exceptions.push_back(std::string(record.message));
    });
    SnakeView* target = Add(1);
    camera->SetTarget(target, &table);
    // Smoothing from NaN gives NaN again, so the second Follow meets the same state and would
    // report it again without the logged flag.
    camera->snakeSmoothedPosition.x = std::numeric_limits<float>::quiet_NaN();
    camera->Follow(0.1f);
    camera->Follow(0.1f);
    // Restored before the assertion, which leaves the function at once if it fails.
    engine::Log::SetSink(previous);
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_EQ(exceptions[0], CameraFollowTarget::NAN_POSITION_MESSAGE);
    EXPECT_TRUE(camera->exceptionLogged());
}

TEST(CameraShake, OffsetsItsObjectForTheDurationAndGivesThePositionBack) {
    engine::Engine engine(engine::testing::QuietSettings());
    engine::GameObject* object = engine::GameObject::Create("Shaken");
    // A resting position away from the origin tells a true return from a mere reset to zero.
    object->transform().SetLocalPosition(glm::vec3(1.0f, 2.0f, 3.0f));
    auto* a = object->AddComponent<engine::CameraShake>();
    auto* b = object->AddComponent<engine::CameraShake>();
    // The durations differ so that one shake ends while the other is still moving the same object.
    // The first to end must not put back a position that spoils the second's.
    a->duration = 0.3f;
    b->duration = 0.5f;
    a->Shake();
    b->Shake();
    // The shakes are stepped by hand, so no engine frame is needed.
    a->Step(0.05f);
    b->Step(0.05f);
    EXPECT_TRUE(a->isShaking());
    EXPECT_NE(object->transform().localPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
    // With the first step this makes 13 * 0.05 = 0.65 seconds, beyond the longer duration of 0.5.
    for (int i = 0; i < 12; ++i) {
        a->Step(0.05f);
        b->Step(0.05f);
    }
    EXPECT_FALSE(a->isShaking());
    EXPECT_FALSE(b->isShaking());
    const glm::vec3 p = object->transform().localPosition();
    // Compared with a tolerance, since adding and removing offsets in floating point can leave a
    // tiny remainder.
    EXPECT_NEAR(glm::distance(p, glm::vec3(1.0f, 2.0f, 3.0f)), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace brenmoor
