/*
 * Checks the offline helpers that tell a network client from a loopback one, a bot's id from a
 * player's, and a finished final tutorial from an open one. Both tests install process-wide state,
 * the netcode.io clock in one and the description database in the other, and reset it to null at
 * their end so that it doesn't reach later tests.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/app/IMainController.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/TutorialItems.h"
#include "engine/netcode/Clock.h"
#include "net/realtime/GameClient.h"
#include "net/realtime/NetcodeLinkManager.h"
#include "net/realtime/OfflineGameClient.h"
#include "offline/TutorialManager.h"
#include "offline/utils/GameUtils.h"
#include "support/EngineTestSupport.h"

namespace brenmoor {
namespace {

using NetcodeLink::NetcodeLinkManager;

TEST(GameUtilsTest, OnlyNetworkClientsAreReallyOnline) {
    engine::Engine engine(engine::testing::QuietSettings());
    engine::netcode::SimulatedClock clock;
    // The clock goes in before Init and before the clients are made. It is a local object, so the
    // clients are destroyed and the pointer is reset before it goes out of scope.
    NetcodeLinkManager::SetClock(&clock);
    NetcodeLinkManager::Init();
    GameClient online(nullptr, false, 60);
    OfflineGameClient offline(nullptr, 1);
    EXPECT_TRUE(GameUtils::IsReallyOnline(&online));
    EXPECT_FALSE(GameUtils::IsReallyOnline(&offline));
    EXPECT_FALSE(GameUtils::IsReallyOnline(nullptr));
    EXPECT_TRUE(GameUtils::IsOfflineSnakeBot(1));
    EXPECT_FALSE(GameUtils::IsOfflineSnakeBot(0));
    online.Destroy();
    offline.Destroy();
    NetcodeLinkManager::SetClock(nullptr);
}

TEST(GameUtilsTest, FinalTutorialCompletedFromTheTutorialState) {
    DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(R"({"links": [
        {"id": 12005, "path": "Tutorials/Final", "typeName": "TutorialDescription"},
        {"id": 7, "path": "Items/TutorialState", "typeName": "TutorialStateItemDescription"}],
      "descriptions": {"Tutorials/Final": {}, "Items/TutorialState": {}}})"));
    IMainController controller;
    TutorialManager manager(controller, nullptr, nullptr, nullptr);
    EXPECT_FALSE(GameUtils::HasCompletedFinalTutorial(&manager));  // no user yet
    EXPECT_FALSE(GameUtils::HasCompletedFinalTutorial(nullptr));
    BrenmoorLocalUser user(nullptr);
    // The manager was made without a user; this event is what brings it one.
    controller.UserReadyEvent.Invoke(&user);
    auto* state = dynamic_cast<TutorialStateItem*>(
        user.FindOrCreateItem(*DescriptionDatabase::instance().FindDescription<ItemDescription>(7)));
    // Stops the test here if the item is missing or of another type, since the state is
    // dereferenced below.
    ASSERT_NE(state, nullptr);
    EXPECT_FALSE(GameUtils::HasCompletedFinalTutorial(&manager));
    // The item belongs to the user, so the new id counts at once, with no further event to the
    // manager.
    state->completedIds.push_back(12005);
    EXPECT_TRUE(GameUtils::HasCompletedFinalTutorial(&manager));
    manager.Destroy();
    DescriptionDatabase::SetInstance(nullptr);
}

}  // namespace
}  // namespace brenmoor
