/*
 * Casts rays and spheres at a few colliders and compares the results with distances worked out by
 * hand. Add places an object and returns its collider, the test sets the dimensions, and the
 * static Physics queries must then see the current state. Casts run along z in most cases, so an
 * expected distance is the z of the surface less whatever the sphere's radius takes off.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/GameObject.h"
#include "engine/anim/TransformGlm.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "support/EngineTestSupport.h"

namespace brenmoor::engine {
namespace {

class PhysicsTest : public testing::EngineTest {
protected:
    // The collider comes back with its default dimensions and callers change them afterwards, so a
    // query must not rely on the shape as it was when added.
    template <typename T>
    T* Add(const char* name, glm::vec3 position, int layer = 0) {
        GameObject* object = GameObject::Create(name);
        object->SetLayer(layer);
        glmx::SetPosition(object->transform(), position);
        return object->AddComponent<T>();
    }
};

TEST_F(PhysicsTest, RayAndSphereCastsAgainstEachShape) {
    auto* sphere = Add<SphereCollider>("sphere", {0, 0, 10});
    sphere->radius = 1.0f;
    auto* box = Add<BoxCollider>("box", {10, 0, 10});
    box->size = {2, 2, 2};
    auto* capsule = Add<CapsuleCollider>("capsule", {20, 0, 10});
    capsule->radius = 0.5f;
    capsule->height = 4.0f;

    // A radius of 0 turns the sphere cast into a plain ray, and a null expected collider means a
    // miss.
    struct Case {
        glm::vec3 origin;
        glm::vec3 direction;
        float radius;
        Collider* expected;
        float distance;
        glm::vec3 normal;
    };
    // In the edge case the sphere passes 0.3 beside the edge at x = 11, z = 9 with radius 0.5, so
    // it touches when its centre is sqrt(0.25 - 0.09) = 0.4 before it: 9 - 0.4 = 8.6, normal (0.3,
    // -0.4) / 0.5. In the cap case the cap's centre is at y = 4 / 2 - 0.5 = 1.5; the ray runs 0.4
    // above it and meets the surface 0.3 before z = 10, at 9.7.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, 0.0f, sphere, 9.0f, {0, 0, -1}},
        {{0, 0, 0}, {0, 0, 1}, 0.5f, sphere, 8.5f, {0, 0, -1}},
        {{10, 0, 0}, {0, 0, 1}, 0.0f, box, 9.0f, {0, 0, -1}},
        {{10, 0, 0}, {0, 0, 2}, 0.5f, box, 8.5f, {0, 0, -1}},               // direction need not be unit
        {{11.3f, 0, 0}, {0, 0, 1}, 0.5f, box, 8.6f, {0.6f, 0, -0.8f}},      // grazes the edge
        {{20, 1.9f, 0}, {0, 0, 1}, 0.0f, capsule, 9.7f, {0, 0.8f, -0.6f}},  // the top cap
        {{20, 0, 0}, {0, 0, 1}, 0.25f, capsule, 9.25f, {0, 0, -1}},
        {{0, 3, 0}, {0, 0, 1}, 0.0f, nullptr, 0, {}},
        {{0, 0, 0}, {0, 0, -1}, 0.0f, nullptr, 0, {}},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool found = Physics::SphereCast({c.origin, c.direction}, c.radius, hit);
        ASSERT_EQ(found, c.expected != nullptr) << c.origin.x << "," << c.origin.y;
        // After a miss there is no hit to compare.
        if (!found) continue;
        EXPECT_EQ(hit.collider, c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.origin.x;
        const glm::vec3 n = glm::normalize(c.normal);
        EXPECT_NEAR(hit.normal.x, n.x, 1e-4f);
        EXPECT_NEAR(hit.normal.y, n.y, 1e-4f);
        EXPECT_NEAR(hit.normal.z, n.z, 1e-4f);
    }
}

TEST_F(PhysicsTest, LayersDistanceTriggersOrderAndStartingInside) {
    auto* near = Add<SphereCollider>("near", {0, 0, 5}, 3);
    auto* far = Add<SphereCollider>("far", {0, 0, 10}, 8);
    auto* trigger = Add<SphereCollider>("trigger", {0, 0, 2}, 3);
    trigger->isTrigger = true;
    const Ray ray{{0, 0, 0}, {0, 0, 1}};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider, near);
    // The default radius is 0.5, so a sphere at z = 5 is met at 4.5. The limit of 4 further down
    // ends before it.
    EXPECT_EQ(hit.point, glm::vec3(0, 0, 4.5f));
    // The mask has one bit per layer: bit 8 leaves only far, though near lies in front of it.
    ASSERT_TRUE(Physics::Raycast(ray, hit, kInfinity, 1u << 8));
    EXPECT_EQ(hit.collider, far);
    EXPECT_FALSE(Physics::Raycast(ray, hit, 4.0f));
    // The trigger at z = 2 is the closest of the three, yet it counts only when the query asks for
    // it; the first cast passed through it.
    ASSERT_TRUE(Physics::Raycast(ray, hit, kInfinity, kAllLayers, QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider, trigger);
    // Results come sorted by distance, and the trigger is left out here too.
    const auto all = Physics::RaycastAll(ray);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider, near);
    EXPECT_EQ(all[1].collider, far);
    // From inside a shape, that shape is not hit.
    ASSERT_TRUE(Physics::Raycast({{0, 0, 5}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.collider, far);
    // Disabled colliders take no part.
    far->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({{0, 0, 5}, {0, 0, 1}}, hit));
    // Unlike a cast, an overlap test does count a shape that encloses the query: this small sphere
    // lies wholly inside near.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 5.3f}, 0.1f).size(), 1u);
}

TEST_F(PhysicsTest, RotatedAndScaledBox) {
    auto* box = Add<BoxCollider>("box", {0, 0, 10});
    box->transform().SetLocalRotation(glmx::FromGlm(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0))));
    // The default box of size 1 becomes 2 wide and 2 deep. Turned by 45 degrees, its corners reach
    // sqrt(2), about 1.414, from the centre along x and z, which is why x = 1.3 hits below and x =
    // 1.5 misses.
    box->transform().SetLocalScale({2, 1, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_NEAR(hit.distance, 10.0f - std::sqrt(2.0f), 1e-4f);  // the corner points at the ray
    EXPECT_FALSE(Physics::Raycast({{1.5f, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_TRUE(Physics::Raycast({{1.3f, 0, 0}, {0, 0, 1}}, hit));
}

TEST_F(PhysicsTest, SphereCastsGrazingABoxEdgeOrCornerAtTheEndOfTheirRange) {
    Add<BoxCollider>("box", {0, 0, 10})->size = {2, 2, 2};
    // 0.4 beyond the edge, a radius of 0.5 leaves sqrt(0.25 - 0.16) = 0.3 along the ray.
    const float edge = 9.0f - 0.3f;                // the edge at x = 1 under a radius of 0.5 from x = 1.4
    // 0.2 off in both x and y gives 0.25 - 0.04 - 0.04 = 0.17 under the root.
    const float corner = 9.0f - std::sqrt(0.17f);  // the corner (1, 1, 9) from (1.2, 1.2)
    struct Case {
        const char* name;
        glm::vec3 origin;
        float maxDistance;
        bool hits;
        float distance;
    };
    // A box merely grown by the radius would be entered at 8.5, ahead of the true contact at 8.7
    // or about 8.59. The cases just out of range end between the two, so they fail if edges and
    // corners are not treated as round. At x = 1.6 the edge is 0.6 away, more than the radius.
    const Case cases[] = {
        {"edge within range", {1.4f, 0, 0}, edge + 1e-3f, true, edge},
        {"edge just out of range", {1.4f, 0, 0}, edge - 1e-2f, false, 0},
        {"past the edge", {1.6f, 0, 0}, 100.0f, false, 0},
        {"corner within range", {1.2f, 1.2f, 0}, corner + 1e-3f, true, corner},
        {"corner unbounded", {1.2f, 1.2f, 0}, kInfinity, true, corner},
        {"corner just out of range", {1.2f, 1.2f, 0}, corner - 1e-2f, false, 0},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_EQ(Physics::SphereCast({c.origin, {0, 0, 1}}, 0.5f, hit, c.maxDistance), c.hits) << c.name;
        if (c.hits) {
            EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.name;
        }
        // The query for all hits must agree with the single one on the same range.
        EXPECT_EQ(Physics::SphereCastAll({c.origin, {0, 0, 1}}, 0.5f, c.maxDistance).size(), c.hits ? 1u : 0u)
            << c.name;
    }
}

TEST_F(PhysicsTest, SphereCastsReachingACapsuleEndAtTheEndOfTheirRange) {
    auto* upright = Add<CapsuleCollider>("upright", {0, 0, 10});
    upright->radius = 0.5f;
    upright->height = 4.0f;  // its ends' centres at y = -1.5 and 1.5
    auto* lying = Add<CapsuleCollider>("lying", {10, 0, 10});
    lying->radius = 0.5f;
    lying->height = 4.0f;
    lying->transform().SetLocalRotation(glmx::FromGlm(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0))));  // along z
    // The radii add up to 1 and the path is 2.3 - 1.5 = 0.8 above the end's centre, so contact
    // comes sqrt(1 - 0.64) = 0.6 before z = 10.
    const float top = 10.0f - 0.6f;  // the top end from y = 2.3 under a radius of 0.5
    // The near end's centre is at z = 10 - 1.5 = 8.5, and contact comes the two radii before it.
    const float end = 8.5f - 1.0f;   // the lying capsule's near end, head on
    struct Case {
        const char* name;
        glm::vec3 origin;
        float maxDistance;
        Collider* expected;
        float distance;
    };
    // Both plain misses pass 1.1 from the capsule's axis or end centre, just over the combined
    // radius of 1, with range to spare, so only the sideways distance can rule them out.
    const Case cases[] = {
        {"top within range", {0, 2.3f, 0}, top + 1e-3f, upright, top},
        {"top just out of range", {0, 2.3f, 0}, top - 1e-2f, nullptr, 0},
        {"past the top", {0, 2.6f, 0}, 100.0f, nullptr, 0},
        {"end within range", {10, 0, 0}, end + 1e-3f, lying, end},
        {"end just out of range", {10, 0, 0}, end - 1e-2f, nullptr, 0},
        {"beside the lying one", {11.1f, 0, 0}, kInfinity, nullptr, 0},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_EQ(Physics::SphereCast({c.origin, {0, 0, 1}}, 0.5f, hit, c.maxDistance), c.expected != nullptr)
            << c.name;
        if (c.expected != nullptr) {
            EXPECT_EQ(hit.collider, c.expected) << c.name;
            EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.name;
        }
        EXPECT_EQ(Physics::SphereCastAll({c.origin, {0, 0, 1}}, 0.5f, c.maxDistance).size(),
                  c.expected != nullptr ? 1u : 0u)
            << c.name;
    }
}

}  // namespace
}  // namespace brenmoor::engine
