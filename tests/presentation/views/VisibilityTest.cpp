/*
 * Decides what counts as on screen, first with plain numbers and then inside a stepped engine. The
 * rectangle and viewport checks need no camera, since the bounds and the margin alone give the
 * answer. Tests built on CameraTest share its one camera, put points, spheres or effects in front
 * of it or behind it, and for culling groups and effects read the result only after engine.Step
 * has run.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/CullingGroup.h"
#include "engine/render/MeshRenderer.h"
#include "presentation/views/Fast2DVisibilityChecker.h"
#include "presentation/views/ParticleCulling.h"
#include "presentation/views/VisibilityChecker.h"
#include "support/EngineTestSupport.h"

namespace brenmoor {
namespace {

TEST(Fast2DVisibilityCheckerTest, TheWidenedRectangleHoldsItsLowerEdgesButNotItsUpperOnes) {
    // 10 x 20 at (0, 0), widened by 0.3: x from -3 to 13, z from -6 to 26.
    Fast2DVisibilityChecker checker(Rect(0.0f, 0.0f, 10.0f, 20.0f), 0.3f);
    struct Case {
        float x, z;
        bool visible;
    };
    for (const Case& c : {Case{-3.0f, -6.0f, true}, Case{13.0f, 0.0f, false}, Case{0.0f, 26.0f, false},
                          Case{12.99f, 25.99f, true}, Case{-3.01f, 0.0f, false}})
        EXPECT_EQ(checker.IsVisible(c.x, c.z), c.visible) << c.x << ", " << c.z;
    // The new rectangle replaces the old one but keeps the 0.3 share: a side of 10 grows by 3 each
    // way, so both axes run from 97 up to, but not including, 113.
    checker.RefreshCameraGroundRect(Rect(100.0f, 100.0f, 10.0f, 10.0f));
    EXPECT_FALSE(checker.IsVisible(0.0f, 0.0f));
    EXPECT_TRUE(checker.IsVisible(97.0f, 112.9f));
}

TEST(Fast2DVisibilityCheckerTest, TheStartingRectangleHoldsEveryArenaPoint) {
    // Each side starts at -2^31 and is 2^31 long, so without the margin it would end at 0 and the
    // excluded upper edge would shut out (0, 0). The margin moves that edge to about 644 million.
    Fast2DVisibilityChecker checker(Rect(-2147483648.0f, -2147483648.0f, 2147483648.0f, 2147483648.0f), 0.3f);
    EXPECT_TRUE(checker.IsVisible(0.0f, 0.0f));
    EXPECT_TRUE(checker.IsVisible(-100000.0f, 100000.0f));
}

TEST(VisibilityCheckerTest, AMarginOfPointThreeAcceptsJustInsideAndRejectsTheBoundsThemselves) {
    VisibilityChecker checker(nullptr, 0.3f);
    struct Case {
        float x, y;
        bool visible;
    };
    // The screen spans 0 to 1 in viewport coordinates, so the limits are -0.3 and 1.3. Both are
    // outside here, unlike the ground rectangle, which holds its lower edges.
    for (const Case& c : {Case{-0.3f, 0.5f, false}, Case{1.3f, 0.5f, false}, Case{0.5f, -0.3f, false},
                          Case{0.5f, 1.3f, false}, Case{-0.29f, 1.29f, true}, Case{1.29f, -0.29f, true}})
        EXPECT_EQ(checker.IsViewportPointVisible({c.x, c.y, 1.0f}), c.visible) << c.x << ", " << c.y;
}

class CameraTest : public engine::testing::EngineTest {
protected:
    CameraTest() {
        engine::GameObject* object = engine::GameObject::Create("Camera");
        object->SetTag("MainCamera");
        camera = object->AddComponent<engine::Camera>();  // at the origin, looking along +z
    }
    engine::Camera* camera = nullptr;
};

TEST_F(CameraTest, APointBehindTheCameraIsNotVisible) {
    VisibilityChecker checker(camera, 0.3f);
    EXPECT_TRUE(checker.IsVisible({0.0f, 0.0f, 10.0f}));
    // Mirrored through the camera it would project to the middle of the screen.
    EXPECT_FALSE(checker.IsVisible({0.0f, 0.0f, -10.0f}));
    EXPECT_FALSE(VisibilityChecker(nullptr, 0.3f).IsVisible({0.0f, 0.0f, 10.0f}));
}

TEST_F(CameraTest, ACullingGroupReportsEachSphereOnceAndThenOnlyItsChanges) {
    engine::CullingGroup group;
    group.targetCamera = camera;
    // The third sphere has its centre behind the camera, but its radius of 1 reaches forward to z
    // = 0.5, so it counts as visible.
    group.SetBoundingSpheres({{{0, 0, 10}, 1.0f}, {{0, 0, -10}, 1.0f}, {{0, 0, -0.5f}, 1.0f}});
    std::vector<std::pair<int, bool>> events;
    group.onStateChanged = [&](const engine::CullingGroupEvent& e) { events.emplace_back(e.index, e.isVisible); };
    engine.Step(0.1f);
    EXPECT_EQ(events, (std::vector<std::pair<int, bool>>{{0, true}, {1, false}, {2, true}}));
    events.clear();
    engine.Step(0.1f);
    EXPECT_TRUE(events.empty());
    // Spheres 0 and 1 trade sides while sphere 2 stays, so two events are due, in index order.
    group.SetSphere(0, {{0, 0, -20}, 1.0f});
    group.SetSphere(1, {{0, 0, 20}, 1.0f});
    engine.Step(0.1f);
    EXPECT_EQ(events, (std::vector<std::pair<int, bool>>{{0, false}, {1, true}}));
    group.enabled = false;
    // Sphere 0 was last reported hidden. Moved into view while the group is disabled, it raises no
    // event and still reads as not visible.
    group.SetSphere(0, {{0, 0, 20}, 1.0f});
    events.clear();
    engine.Step(0.1f);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(group.IsVisible(0));
}

TEST_F(CameraTest, ACulledEffectIsClearedAndHiddenAndPlaysAgainFromTheStartWhenSeen) {
    engine::GameObject* object = engine::GameObject::Create("Effect");
    object->transform().SetPosition({0, 0, -50});
    auto* system = object->AddComponent<engine::ParticleSystem>();
    system->rateOverTime = 100.0f;
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    auto* culling = object->AddComponent<ParticleCulling>();
    culling->cullingRadius = 1.0f;
    system->Emit(5);
    engine.Step(0.1f);
    EXPECT_FALSE(culling->isVisible());
    // At 100 per second this step alone could add about 10 particles to the 5 emitted by hand, so
    // zero means the system was emptied and is not emitting.
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_FALSE(renderer->enabled());
    // The moving sphere follows the object.
    object->transform().SetPosition({0, 0, 20});
    engine.Step(0.1f);
    EXPECT_TRUE(culling->isVisible());
    EXPECT_TRUE(renderer->enabled());
    EXPECT_TRUE(system->isPlaying());
    // One step of 0.1 since the restart; a clock that had run on from the first step would stand
    // near 0.2.
    EXPECT_LE(system->time(), 0.11f);
}

TEST_F(CameraTest, TheLastMovingCullingComponentTakesTheManagerWithItAndALaterOneMakesANewOne) {
    engine::GameObject* a = engine::GameObject::Create("A");
    a->AddComponent<engine::ParticleSystem>();
    a->AddComponent<ParticleCulling>();
    engine::GameObject* b = engine::GameObject::Create("B");
    b->AddComponent<engine::ParticleSystem>();
    auto* still = b->AddComponent<ParticleCulling>();
    ParticleCullingManager* first = ParticleCullingManager::existingInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->particleCullings().size(), 2u);
    (void)still;
    engine::Destroy(a);
    engine.Step(0.1f);
    EXPECT_EQ(ParticleCullingManager::existingInstance(), first);
    engine::Destroy(b);
    engine.Step(0.1f);
    // From here on first points to a manager that is gone and must not be used. The null also
    // shows that existingInstance creates nothing by itself.
    EXPECT_EQ(ParticleCullingManager::existingInstance(), nullptr);
    engine::GameObject* c = engine::GameObject::Create("C");
    c->AddComponent<engine::ParticleSystem>();
    c->AddComponent<ParticleCulling>();
    ASSERT_NE(ParticleCullingManager::existingInstance(), nullptr);
    // A count of 1 shows that nothing of A and B was carried over. The address is not compared
    // with first, since a new object may reuse it.
    EXPECT_EQ(ParticleCullingManager::existingInstance()->particleCullings().size(), 1u);
}

}  // namespace
}  // namespace brenmoor
