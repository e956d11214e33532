/*
 * Checks the two light probe position generators and the tool that runs them over a level. The
 * plane generator divides its holder's scaled rectangle into cells and yields their centres, while
 * the ground generator also casts a ray for each cell and keeps hits on its ground layers. Both
 * are configured through the holder's transform and public fields before a run, then driven either
 * in one blocking call or as a coroutine stepped by the test engine. A fake raycaster stands in
 * for physics, so heights and ray counts are known exactly.
 */
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/descriptions/LevelDescription.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "simulation/lighting/LightProbeGroundPositionGenerator.h"
#include "simulation/lighting/LightProbePlanePositionGenerator.h"
#include "simulation/lighting/LightProbeTool.h"
#include "support/EngineTestSupport.h"

namespace brenmoor {
namespace {

struct LightProbes : engine::testing::EngineTest {};

// Every ray hits one point below its origin, on the layer given.
struct FlatFloor : ILightProbeRaycast {
    std::int32_t layer = 0;
    float height = 0.0f;
    int rays = 0;
    // The roof hit is pushed before the floor hit, so a generator that took the first hit without
    // looking at its layer would fail. The method is const in the interface, hence the cast to
    // count rays; that is well defined because the tests create the object non-const.
    void RaycastAll(const Ray& ray, std::vector<LightProbeRayHit>& hits) const override {
        ++const_cast<FlatFloor*>(this)->rays;
        hits.push_back(LightProbeRayHit{glm::vec3(ray.origin.x, height + 5.0f, ray.origin.z), 3});  // a roof
        hits.push_back(LightProbeRayHit{glm::vec3(ray.origin.x, height, ray.origin.z), layer});
    }
};

TEST_F(LightProbes, PlaneGivesCellCentresColumnsFirst) {
    engine::GameObject* holder = engine::GameObject::Create("Probes");
    holder->transform().SetPosition(glm::vec3(10, 2, 20));
    holder->transform().SetLocalScale(glm::vec3(6, 1, 4));
    auto* generator = holder->AddComponent<LightProbePlanePositionGenerator>();
    generator->density = {3, 2};
    EXPECT_EQ(generator->GetTotalCount(), 6);
    std::vector<glm::vec3> positions;
    std::vector<YieldProgress> reports;
    generator->GenerateAllPositions(positions, [&](const YieldProgress& p) { reports.push_back(p); });
    // The 6 by 4 rectangle around (10, 20) starts at x = 7 and z = 18. Three columns and two rows
    // make cells 2 by 2, so the first centre is (8, 19). The order matters to the comparison: z
    // runs fastest within each x.
    const std::vector<glm::vec3> expected = {{8, 2, 19},  {8, 2, 21},  {10, 2, 19},
                                             {10, 2, 21}, {12, 2, 19}, {12, 2, 21}};
    EXPECT_EQ(positions, expected);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].info, "Light Probe Position Generator");
    EXPECT_EQ(reports[0].progress, 0.0f);
    EXPECT_EQ(reports[1].info, "Light Probe Position Generator (6 / 6");
    EXPECT_EQ(reports[1].progress, 1.0f);

    // A zero on one axis makes the total 0 * 5 = 0, and the run must still end.
    generator->density = {0, 5};
    positions.clear();
    generator->GenerateAllPositions(positions);
    EXPECT_TRUE(positions.empty());
}

TEST_F(LightProbes, GroundGeneratorDropsOntoTheGroundLayerAndFinishesWithoutHits) {
    engine::GameObject* holder = engine::GameObject::Create("Probes");
    holder->transform().SetPosition(glm::vec3(0, 50, 0));
    holder->transform().SetLocalScale(glm::vec3(100, 1, 100));
    auto* generator = holder->AddComponent<LightProbeGroundPositionGenerator>();
    generator->density = {25, 10};  // more than one call of ten per step
    generator->offset = 0.5f;
    // This is a bit mask, while a hit carries a layer index: bit 4 accepts the floor on layer 4
    // and rejects the roof on layer 3.
    generator->groundLayer = 1u << 4;
    FlatFloor floor;
    floor.layer = 4;
    floor.height = 1.0f;
    generator->SetRaycast(&floor);
    std::vector<glm::vec3> positions;
    generator->GenerateAllPositions(positions);
    ASSERT_EQ(positions.size(), 250u);
    // Floor height 1 plus offset 0.5 gives 1.5; taking the roof would give 6.5.
    for (const glm::vec3& p : positions) EXPECT_EQ(p.y, 1.5f);  // the roof's layer is not ground
    EXPECT_NE(generator->sceneObjectPhysicsClone(), nullptr);

    // Nothing on the ground layer: every position is still counted and the run ends.
    floor.layer = 2;
    floor.rays = 0;
    positions.clear();
    generator->GenerateAllPositions(positions);
    EXPECT_TRUE(positions.empty());
    // The count follows the cells handled, not the positions found. If misses were left out, it
    // would never reach 25 * 10 = 250.
    EXPECT_EQ(generator->GetGeneratedCount(), 250);
    EXPECT_EQ(floor.rays, 250);
}

TEST_F(LightProbes, RoutineReportsEachFrameAndEnds) {
    engine::GameObject* holder = engine::GameObject::Create("Probes");
    auto* generator = holder->AddComponent<LightProbePlanePositionGenerator>();
    generator->density = {4, 4};
    std::vector<glm::vec3> positions;
    int reports = 0;
    engine::RoutineHandle run =
        generator->StartCoroutine(generator->GeneratePositions(positions, [&](const YieldProgress&) { ++reports; }));
    EXPECT_EQ(reports, 1);  // the first report comes at once
    // The frame limit turns a routine that never finishes into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 5 && run.IsRunning(); ++i) engine.Step(1.0f / 60.0f);
    EXPECT_FALSE(run.IsRunning());
    EXPECT_EQ(positions.size(), 16u);
    EXPECT_EQ(reports, 2);
}

TEST_F(LightProbes, ToolPlacesProbesOnALevelsGround) {
    LevelDescription level;
    level.bounds = Bounds(glm::vec3(0, 2, 0), glm::vec3(40, 4, 20));
    std::vector<glm::vec3> positions = LightProbeTool::GenerateForLevel(level, 4, 2, 0.25f);
    ASSERT_EQ(positions.size(), 8u);
    // Cells are 40 / 4 = 10 by 20 / 2 = 10, so the first centre is 5 in from the corner (-20,
    // -10). The height is the box centre's 2 plus the offset 0.25, not its bottom at 0.
    EXPECT_EQ(positions[0], glm::vec3(-15, 2.25f, -5));
    EXPECT_EQ(positions[7], glm::vec3(15, 2.25f, 5));
    std::ostringstream out;
    LightProbeTool::Write({positions[0]}, out);
    EXPECT_EQ(out.str(), "-15 2.25 -5\n");
}

}  // namespace
}  // namespace brenmoor
