/*
 * Builds a level model and a pellet model from plain descriptions and checks that the
 * descriptions' values reach them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "data/descriptions/LevelDescription.h"
#include "data/descriptions/PelletDescription.h"
#include "simulation/level/LevelModel.h"
#include "simulation/models/PelletModel.h"

namespace brenmoor {
namespace {

// The level and pellet descriptions build their models through the makers the simulation
// installs.
TEST(DescribedModelsTest, DescriptionsBuildTheirSimulationModels) {
    LevelDescription levelDescription;
    levelDescription.bounds = Bounds(glm::vec3(0.0f), glm::vec3(20.0f));
    std::unique_ptr<LevelModel> level = levelDescription.CreateModel();
    ASSERT_NE(level, nullptr);
    // The model keeps the address of its description, not a copy, so the description has to
    // outlive it; here it is declared first and therefore destroyed last.
    EXPECT_EQ(level->description, &levelDescription);
    EXPECT_EQ(level->bounds, levelDescription.bounds);
    PelletDescription pellet;
    pellet.colliderRadius = 0.75f;
    std::unique_ptr<PelletModel> model = pellet.CreateModel(glm::vec3(1.0f, 0.0f, 2.0f), "Pellet", nullptr, true);
    ASSERT_NE(model, nullptr);
    // The radius is taken from the description's collider radius, with no grid reference passed
    // in.
    EXPECT_FLOAT_EQ(model->radius(), 0.75f);
    EXPECT_EQ(model->templateName(), "Pellet");
}

}  // namespace
}  // namespace brenmoor
