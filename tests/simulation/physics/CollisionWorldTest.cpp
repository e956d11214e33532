/*
 * Checks the collision code from the narrow phase up to the world step. A collision object first
 * decides whether two convex shapes overlap (GJK) and then measures how deeply (EPA), both with
 * bounded iterations. The world pairs moving bodies with colliders by their bounding boxes, runs
 * that test on the pairs, pushes solid bodies out and raises events. Bodies are given a target
 * with MoveWithCollision, and contacts are resolved and reported when Update is called. Expected
 * depths are worked out by hand from sizes and distances.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "simulation/physics/Kvo_Collider.h"
#include "simulation/physics/Kvo_ColliderDescriptions.h"
#include "simulation/physics/Kvo_Collision.h"
#include "simulation/physics/Kvo_World.h"

namespace brenmoor {
namespace {

// The glm constructor takes w first, so this is the rotation by nothing.
const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

TEST(CollisionWorld, MovingSphereIsPushedOutOfAStaticSphere) {
    Kvo_SphereCollider moving(false, 1.0f, glm::vec3(0), glm::vec3(-3, 0, 0), kIdentity);
    Kvo_SphereCollider still(false, 1.0f, glm::vec3(0), glm::vec3(0), kIdentity);
    Kvo_World world;
    Kvo_KinematicRigidbody body(&world, &moving);
    world.AddKinematicRigidbody(&body);
    world.AddCollider(&still);
    int hits = 0;
    engine::Subscription s = moving.CollisionEvent.Subscribe([&](Kvo_Collider& other) {
        EXPECT_EQ(&other, &still);
        ++hits;
    });

    // The centres are now 1.5 apart and the radii add up to 2, so the overlap is 0.5.
    body.MoveWithCollision(glm::vec3(-1.5f, 0, 0));
    Kvo_Collision probe(&moving, &still);
    // Measured before Update, because Update pushes the body out and the overlap would be gone.
    glm::vec3 penetration = probe.GetPenetrationVector();
    // The tolerance is wide because EPA approaches the round surface with flat faces.
    EXPECT_NEAR(glm::length(penetration), 0.5f, 0.1f);
    EXPECT_NEAR(std::abs(penetration.x), glm::length(penetration), 1e-3f);  // along the line of centres
    EXPECT_LE(probe.epaIterations(), Kvo_Collision::MAX_EPA_ITERATIONS);

    world.Update();
    EXPECT_EQ(hits, 1);
    // The penetration points from the first shape into the second, so subtracting it separates
    // them. The whole push goes to the moving sphere, as the other has no body.
    EXPECT_NEAR(moving.position().x, -1.5f - penetration.x, 1e-5f);
    EXPECT_LT(moving.position().x, -1.5f);  // pushed back, away from the other
    EXPECT_EQ(world.activeColliders.size(), 2u);
}

TEST(CollisionWorld, KnownContactsOfBoxesAndSpheres) {
    struct Case {
        const char* name;
        bool firstIsBox;
        bool secondIsBox;
        glm::vec3 offset;  // of the first from the second at the origin
        float depth;       // 0: apart
    };
    // Depths are the two half widths minus the distance. Boxes have side 1, a first sphere has
    // radius 1 and a second one 0.5: for the sphere into a box face that is 1 + 0.5 - 1.3 = 0.2,
    // and for the box into a sphere 0.5 + 0.5 - 0.7 = 0.3.
    const Case cases[] = {
        {"boxes overlapping by 0.2", true, true, {0.8f, 0, 0}, 0.2f},
        {"boxes overlapping by 0.3 in z", true, true, {0, 0, -0.7f}, 0.3f},
        {"boxes apart", true, true, {1.2f, 0, 0}, 0.0f},
        {"sphere into a box face", false, true, {0, 1.3f, 0}, 0.2f},
        {"sphere apart from a box", false, true, {0, 1.6f, 0}, 0.0f},
        {"box into a sphere", true, false, {0.7f, 0, 0}, 0.3f},
    };
    for (const Case& c : cases) {
        // The size is left at its default, and the depths in the table hold just while that
        // default is 1 on each axis.
        Kvo_BoxColliderDescription boxDescription;
        Kvo_SphereColliderDescription sphereDescription;
        sphereDescription.radius = 1.0f;
        std::unique_ptr<Kvo_Collider> first =
            c.firstIsBox ? std::unique_ptr<Kvo_Collider>(boxDescription.CreateModel(c.offset, kIdentity))
                         : std::unique_ptr<Kvo_Collider>(sphereDescription.CreateModel(c.offset, kIdentity));
        Kvo_SphereColliderDescription smallSphere;
        smallSphere.radius = 0.5f;
        std::unique_ptr<Kvo_Collider> second =
            c.secondIsBox ? std::unique_ptr<Kvo_Collider>(boxDescription.CreateModel(glm::vec3(0), kIdentity))
                          : std::unique_ptr<Kvo_Collider>(smallSphere.CreateModel(glm::vec3(0), kIdentity));
        Kvo_Collision collision(first.get(), second.get());
        bool overlap = collision.IsCollisionDetected();
        EXPECT_EQ(overlap, c.depth > 0.0f) << c.name;
        glm::vec3 penetration = collision.GetPenetrationVector();
        if (c.depth == 0.0f) {
            // Separated shapes must give an exact zero, so callers can apply the result without a
            // threshold.
            EXPECT_EQ(penetration, glm::vec3(0)) << c.name;
            continue;
        }
        EXPECT_NEAR(glm::length(penetration), c.depth, Kvo_Collision::DISTANCE_TOLERANCE) << c.name;
        // The push (minus the penetration) moves the first away from the second.
        EXPECT_GT(glm::dot(-penetration, glm::normalize(c.offset)), 0.0f) << c.name;
    }
}

TEST(CollisionWorld, DegenerateShapesEndWithinTheBound) {
    // Coincident points, a zero-size box, identical poses: every loop ends.
    Kvo_BoxCollider point(false, glm::vec3(0), glm::vec3(0), glm::vec3(0), kIdentity);
    Kvo_BoxCollider samePoint(false, glm::vec3(0), glm::vec3(0), glm::vec3(0), kIdentity);
    Kvo_BoxCollider box(false, glm::vec3(1), glm::vec3(0), glm::vec3(0), kIdentity);
    Kvo_BoxCollider sameBox(false, glm::vec3(1), glm::vec3(0), glm::vec3(0), kIdentity);
    // A sphere of radius zero inside the unit box, so one of the shapes is a single point.
    Kvo_SphereCollider dot(false, 0.0f, glm::vec3(0), glm::vec3(0.1f, 0.2f, 0.3f), kIdentity);
    Kvo_BoxCollider flat(false, glm::vec3(2, 0, 2), glm::vec3(0), glm::vec3(0), kIdentity);
    // With a NaN position, comparisons come out false, so a loop that waits for convergence could
    // run on; the iteration bound has to stop it.
    Kvo_SphereCollider lost(false, 1.0f, glm::vec3(0), glm::vec3(std::nanf(""), 0, 0), kIdentity);
    // Turned by 45 degrees about y and as thin as the other flat box, so both lie in one plane and
    // no simplex built from them has volume.
    Kvo_BoxCollider rotated(false, glm::vec3(1, 0, 1), glm::vec3(0), glm::vec3(0.2f, 0, 0),
                            glm::angleAxis(0.785398f, glm::vec3(0, 1, 0)));
    const std::pair<Kvo_Collider*, Kvo_Collider*> pairs[] = {{&point, &samePoint}, {&box, &sameBox}, {&dot, &box},
                                                             {&flat, &box},        {&flat, &point},  {&lost, &box},
                                                             {&rotated, &flat}};
    for (const auto& [a, b] : pairs) {
        Kvo_Collision collision(a, b);
        collision.IsCollisionDetected();
        EXPECT_LE(collision.gjkIterations(), Kvo_Collision::MAX_GJK_ITERATIONS);
        // Asked for whatever the overlap test returned, since callers may do the same with shapes
        // that merely touch.
        glm::vec3 penetration = collision.GetPenetrationVector();
        EXPECT_LE(collision.epaIterations(), Kvo_Collision::MAX_EPA_ITERATIONS);
        // NaN input may give a NaN result; for that pair the iteration bounds are all that is
        // required.
        if (a != &lost) {
            EXPECT_TRUE(std::isfinite(penetration.x) && std::isfinite(penetration.y) && std::isfinite(penetration.z));
        }
    }
    // Two equal boxes in the same place overlap by their whole width.
    Kvo_Collision same(&box, &sameBox);
    ASSERT_TRUE(same.IsCollisionDetected());
    // Moving a unit cube out of an equal one takes 0.5 + 0.5 = 1 along any axis.
    EXPECT_NEAR(glm::length(same.GetPenetrationVector()), 1.0f, Kvo_Collision::DISTANCE_TOLERANCE);
}

TEST(CollisionWorld, BroadPhasePairsOnlyMoversWhoseBoxesOverlapOnEveryAxis) {
    Kvo_SphereCollider a(false, 1.0f, glm::vec3(0), glm::vec3(0), kIdentity);
    Kvo_SphereCollider b(false, 1.0f, glm::vec3(0), glm::vec3(2.5f, 0, 0), kIdentity);
    Kvo_World world;
    Kvo_KinematicRigidbody bodyA(&world, &a);
    Kvo_KinematicRigidbody bodyB(&world, &b);
    world.AddKinematicRigidbody(&bodyA);
    world.AddKinematicRigidbody(&bodyB);
    // On x the boxes span -1 to 1 and 1.5 to 3.5, which leaves a gap; one separated axis is enough
    // to reject the pair.
    bodyA.MoveWithCollision(glm::vec3(0, 0.5f, 0.5f));  // y and z overlap, x does not
    EXPECT_TRUE(world.FindBroadPhasePairs().empty());

    // Still bodies are not movers, but a mover is paired with them.
    bodyB.MoveWithCollision(b.basePosition());
    EXPECT_FALSE(bodyB.isMoving());
    // On x the first box now spans 0 to 2 and meets the second, which starts at 1.5. The mover
    // comes first in the pair.
    bodyA.MoveWithCollision(glm::vec3(1.0f, 0, 0));
    auto pairs = world.FindBroadPhasePairs();
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].first, &a);
    EXPECT_EQ(pairs[0].second, &b);
    // Two movers are tested in both orders.
    bodyB.MoveWithCollision(glm::vec3(2.4f, 0, 0));
    // The first body is still a mover without a new call, because no Update has run since its
    // move. With both moving, the pair appears as (a, b) and (b, a).
    EXPECT_EQ(world.FindBroadPhasePairs().size(), 2u);
}

TEST(CollisionWorld, TriggersEnterOnceSolidsCollideEveryStep) {
    Kvo_SphereCollider trigger(true, 0.5f, glm::vec3(0), glm::vec3(-3, 0, 0), kIdentity);
    // The offset of 0.2 in z keeps this sphere off the trigger. In the last step they are 1.0
    // apart in x, so the distance is about 1.02, just over the radii's sum of 1; a contact there
    // would add to the enter count.
    Kvo_SphereCollider solid(false, 0.5f, glm::vec3(0), glm::vec3(-3, 0, 0.2f), kIdentity);
    Kvo_BoxCollider box(false, glm::vec3(2), glm::vec3(0), glm::vec3(0), kIdentity);
    Kvo_World world;
    Kvo_KinematicRigidbody triggerBody(&world, &trigger);
    Kvo_KinematicRigidbody solidBody(&world, &solid);
    world.AddKinematicRigidbody(&triggerBody);
    world.AddKinematicRigidbody(&solidBody);
    world.AddCollider(&box);
    int enters = 0, collisions = 0, boxEnters = 0;
    engine::Subscription s1 = trigger.TriggerEnterEvent.Subscribe([&](Kvo_Collider&) { ++enters; });
    engine::Subscription s2 = solid.CollisionEvent.Subscribe([&](Kvo_Collider&) { ++collisions; });
    engine::Subscription s3 = box.TriggerEnterEvent.Subscribe([&](Kvo_Collider&) { ++boxEnters; });
    for (int step = 0; step < 4; ++step) {
        triggerBody.MoveWithCollision(glm::vec3(-0.1f * static_cast<float>(step), 0, 0));
        // The box reaches to x = -1 and the sphere to -1.3 + 0.5 = -0.8, so each step starts with
        // a fresh overlap of 0.2.
        solidBody.MoveWithCollision(glm::vec3(-1.3f, 0, 0.2f));  // pushed out, pushed back in
        world.Update();
    }
    EXPECT_EQ(enters, 1);
    // Both sides of a trigger contact are told. The solid sphere's four contacts with the box do
    // not count here, as they are reported as collisions.
    EXPECT_EQ(boxEnters, 1);
    EXPECT_EQ(collisions, 4);
    EXPECT_EQ(trigger.position().x, -0.3f);  // triggers are not pushed
}

TEST(CollisionWorld, BoxBoundsKeepTheirConstructionPose) {
    glm::quat turned = glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 2, 3)));
    // Size (1, 2, 3) gives half sizes (0.5, 1, 1.5), and the centre offset moves the middle from
    // (4, 5, 6) to (4.5, 5, 6).
    Kvo_BoxCollider box(false, glm::vec3(1, 2, 3), glm::vec3(0.5f, 0, 0), glm::vec3(4, 5, 6), turned);
    ASSERT_EQ(box.vertices.size(), 8u);
    Bounds bounds = box.boundingBox();
    for (const glm::vec3& v : box.vertices)
        for (int axis = 0; axis < 3; ++axis) {
            // Extents are half sizes, so centre minus and plus extents are the box's limits; the
            // small slack allows for rounding in the rotation.
            EXPECT_GE(v[axis], bounds.center[axis] - bounds.extents[axis] - 1e-5f);
            EXPECT_LE(v[axis], bounds.center[axis] + bounds.extents[axis] + 1e-5f);
        }
    // Corner order: (-,-,-) first, (+,+,+) last; the centre offset is not rotated.
    EXPECT_NEAR(glm::distance(box.vertices[0], glm::vec3(4.5f, 5, 6) + turned * glm::vec3(-0.5f, -1, -1.5f)), 0.0f,
                1e-5f);
    EXPECT_NEAR(glm::distance(box.vertices[7], glm::vec3(4.5f, 5, 6) + turned * glm::vec3(0.5f, 1, 1.5f)), 0.0f, 1e-5f);

    box.SetPosition(glm::vec3(100, 0, 0));
    // SetPosition moves the shape that support queries see, as the next check shows, but not the
    // stored bounds. Anything that reads boundingBox after such a move gets the box of the
    // construction pose.
    EXPECT_EQ(box.boundingBox(), bounds);
    EXPECT_GT(box.GetFurthestPointInDirection(glm::vec3(1, 0, 0)).x, 99.0f);
}

TEST(CollisionWorld, Barycentre) {
    glm::vec3 a(0, 0, 0), b(1, 0, 0), c(0, 1, 0);
    // The weights belong to a, b and c in that order and add up to 1. The point's x is b's weight
    // 0.25 and its y is c's weight 0.5, which leaves 0.25 for a.
    glm::vec3 uvw = Kvo_Collision::CalculateBarycentre(glm::vec3(0.25f, 0.5f, 0), a, b, c);
    EXPECT_FLOAT_EQ(uvw.x, 0.25f);
    EXPECT_FLOAT_EQ(uvw.y, 0.25f);
    EXPECT_FLOAT_EQ(uvw.z, 0.5f);
    // A triangle shrunk to one point has no area to divide by; all the weight goes to the first
    // corner, so the result stays finite.
    EXPECT_EQ(Kvo_Collision::CalculateBarycentre(glm::vec3(1), a, a, a), glm::vec3(1, 0, 0));
}

}  // namespace
}  // namespace brenmoor
