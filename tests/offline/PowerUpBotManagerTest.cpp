/*
 * Checks how the manager of power-up critter bots spreads their decisions over frames and keeps
 * one bot for each critter. The step count is tested on plain numbers. The rest builds a match,
 * raises the power-up manager's created and destroyed events by hand and calls Tick itself,
 * reading back which bots had a turn. A turn pointer carries over from one Tick to the next, so
 * the order of the calls matters.
 */
#include "offline/bots/PowerUpBotManager.h"

#include <gtest/gtest.h>

#include "match/entities/MatchEntities.h"
#include "match/entities/PowerUpManager.h"
#include "presentation/views/PowerUpCritterView.h"
#include "simulation/critters/PowerUpBotModel.h"
#include "simulation/critters/PowerUpCritterModel.h"
#include "tests/offline/SpawnerTestFixture.h"

namespace brenmoor::testing {
namespace {

TEST(PowerUpBotManagerSteps, LongFramesRunMoreDecisions) {
    EXPECT_EQ(PowerUpBotManager::StepsForFrame(1.0f / 60.0f, 5, 0.2f), 1);  // ⌈5/12⌉
    // 5 bots × 1 s / 0.2 s = 25 decisions. The count may exceed the number of bots, so a long
    // frame gives each bot several turns.
    EXPECT_EQ(PowerUpBotManager::StepsForFrame(1.0f, 5, 0.2f), 25);
    EXPECT_EQ(PowerUpBotManager::StepsForFrame(1.0f, 0, 0.2f), 0);
    EXPECT_EQ(PowerUpBotManager::StepsForFrame(0.0f, 5, 0.2f), 0);
}

class PowerUpBotManagerTest : public SpawnerMatchTest {
protected:
    ~PowerUpBotManagerTest() override {
        for (engine::GameObject* o : critterObjects) engine::DestroyImmediate(o);
    }
    PowerUpCritterView* Critter(std::uint8_t id) {
        engine::GameObject* object = engine::GameObject::Create("Critter");
        critterObjects.push_back(object);
        auto* view = object->AddComponent<PowerUpCritterView>();
        auto model = std::make_unique<PowerUpCritterModel>(critter, nullptr, controller->gridReference(),
                                                           *controller->networkTime());
        model->Initialize(id, 0.0f, glm::vec3(static_cast<float>(id) * 5.0f, 0.0f, 0.0f));
        view->SetOwnedModel(std::move(model), "");
        return view;
    }
    std::vector<engine::GameObject*> critterObjects;
};

TEST_F(PowerUpBotManagerTest, EachCritterGetsABotRunInTurn) {
    Build(endless);
    auto* bots = serverObject->AddComponent<PowerUpBotManager>();
    bots->Initialize(controller);
    // Switched off so that engine frames cannot advance the turn; the Tick calls below are then
    // the whole schedule.
    bots->SetEnabled(false);
    PowerUpManager& powerUps = *controller->entities()->powerUpManager();
    std::vector<PowerUpCritterView*> views;
    for (std::uint8_t id = 0; id < 5; ++id) {
        views.push_back(Critter(id));
        powerUps.PowerUpCritterCreatedEvent.Invoke(views.back());
    }
    ASSERT_EQ(bots->botCount(), 5u);
    EXPECT_EQ(bots->bot(2)->model(), views[2]->model());
    for (int frame = 0; frame < 6; ++frame) {
        bots->Tick(1.0f / 60.0f);
        EXPECT_EQ(bots->lastUpdatedBots(), std::vector<int>{frame % 5});
    }
    bots->Tick(1.0f);
    EXPECT_EQ(bots->lastUpdatedBots().size(), 25u);
    // Removing the bot at index 1 closes the gap and keeps the order: the bot of views[2] moves
    // from index 2 to 1, so an index is no lasting name for a bot.
    powerUps.PowerUpCritterDestroyedEvent.Invoke(views[1]);
    ASSERT_EQ(bots->botCount(), 4u);
    EXPECT_EQ(bots->bot(1)->model(), views[2]->model());
}

}  // namespace
}  // namespace brenmoor::testing
