#include "presentation/views/EntityTemplates.h"

#include <gtest/gtest.h>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/PelletDescription.h"
#include "data/descriptions/PowerUpDescriptions.h"
#include "data/descriptions/SnakeDescription.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "presentation/views/DeathCoins.h"
#include "presentation/views/PelletView.h"
#include "support/EngineTestSupport.h"
#include "support/TestPaths.h"

namespace brenmoor {
namespace {

class EntityTemplatesTest : public engine::testing::EngineTest {
protected:
    EntityTemplatesTest() {
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(
            testing::ReadSourceFile("assets/BalanceData/DescriptionDatabase.json"), &engine.assets()));
    }
    ~EntityTemplatesTest() override { DescriptionDatabase::SetInstance(nullptr); }
};

TEST_F(EntityTemplatesTest, EveryEntityTemplateTheShippedModesNameIsRegisteredAndPelletIdsFitTheTable) {
    RegisterEntityTemplates();
    auto& templates = engine::Templates::Get();
    std::vector<std::string> addresses;
    for (GameModeDescription& modeRecord : DescriptionDatabase::instance().FindDescriptions<GameModeDescription>()) {
        const GameModeDescription* mode = &modeRecord;
        for (const PelletDescription* pellet : mode->GetPellets()) {
            ASSERT_NE(pellet, nullptr);
            EXPECT_GE(pellet->id, 0);
            EXPECT_LT(pellet->id, 6);
            addresses.insert(addresses.end(), pellet->prefabReferences.begin(), pellet->prefabReferences.end());
        }
        addresses.push_back(mode->snake->deathCoinsPrefabReference);
        for (const PowerUpCritterDescription* critter : mode->powerUpCritters) {
            addresses.push_back(critter->prefabReference);
            addresses.push_back(critter->powerUpDescription->prefabReference);
        }
    }
    for (const std::string& address : addresses) EXPECT_TRUE(templates.Contains(address)) << address;
    engine::GameObject* pellet = templates.Instantiate("Prefabs/Pellets/Pellet");
    EXPECT_NE(pellet->GetComponent<PelletView>(), nullptr);
    engine::GameObject* burst = templates.Instantiate("Prefabs/DeathCoins");
    ASSERT_NE(burst->GetComponent<DeathCoins>(), nullptr);
    EXPECT_TRUE(templates.Contains(burst->GetComponent<DeathCoins>()->coinPrefab));
}

}  // namespace
}  // namespace brenmoor
