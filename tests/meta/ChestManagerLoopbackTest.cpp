// The chest manager over the online chest service and a loopback server: a chest whose contents
// only the server knows is granted from the answer, a reward naming no description is skipped,
// and the converted rarities reach the caller.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/BackendLoopback.h"
#include "backend/services/OnlineChestService.h"
#include "backend/services/OnlineValidationService.h"
#include "core/app/IMainController.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/Chests.h"
#include "meta/ChestManager.h"
#include "meta/EconomyTestDatabase.h"

namespace brenmoor {
namespace chest_manager_loopback_test {
namespace {

using testing::BackendLoopbackTest;
using testing::ScriptedBackendServer;

// Opens a chest through the real online service against a scripted server, so that the request,
// the parsed answer and the granted items are tested together. The controller adds nothing to its
// interface and serves to raise the user-ready event that hands the user to the chest manager. The
// test scripts the answer first, then opens the chest, and then steps the loop until the callback
// has run.
class Controller final : public IMainController {};

class ChestManagerLoopback : public BackendLoopbackTest {
protected:
    // `manager` is inherited, so the base set-up runs first. The validation service comes before
    // the chest service, which keeps a raw pointer to it, and both are registered before the chest
    // manager is built on them.
    void SetUp() override {
        BackendLoopbackTest::SetUp();
        validation = std::make_unique<OnlineValidationService>(server.Url("ValidationService"), "key", manager);
        chests = std::make_unique<OnlineChestService>(server.Url("ValidationService"), "key", validation.get(), nullptr);
        manager->RegisterWebService(validation.get());
        manager->RegisterWebService(chests.get());
        chestManager = std::make_unique<ChestManager>(controller, chests.get(), nullptr, nullptr);
        controller.UserReadyEvent.Invoke(&user);
    }
    // The chest manager is taken down first, while the chest service it was given still exists;
    // the two services live on until the fixture itself is destroyed.
    void TearDown() override {
        chestManager->Destroy();
        chestManager.reset();
        BackendLoopbackTest::TearDown();
    }

    test::EconomyTestDatabase db;
    ScriptedBackendServer server;
    Controller controller;
    BrenmoorLocalUser user;
    std::unique_ptr<OnlineValidationService> validation;
    std::unique_ptr<OnlineChestService> chests;
    std::unique_ptr<ChestManager> chestManager;
};

TEST_F(ChestManagerLoopback, ARandomChestIsGrantedFromTheServersAnswer) {
    auto* chest = dynamic_cast<ChestItem*>(user.AddItem(*FindItemDescription(test::kRangeChest), 1).front());
    ASSERT_NE(chest, nullptr);
    // Reward 20002 is the gold item counted below, 999999 matches no description, and the rarity 2
    // reaches the callback as `Epic`.
    server.Answer("OpenChest", R"({"rewards":[{"count":4,"id":20002},{"count":3,"id":999999}],"convertedRarityTypes":[2]})");
    int calls = 0;
    std::vector<CardRarityType> rarities;
    std::size_t rewardCount = 0;
    chestManager->Open(*chest, ChestOpenMethod::WeeklyChallenge, nullptr,
                       [&](const std::vector<ResourceReward>& rewards, const std::vector<CardRarityType>& converted) {
                           ++calls;
                           rewardCount = rewards.size();
                           rarities = converted;
                       });
    EXPECT_EQ(calls, 0) << "only the server knows this chest's contents";
    // The chest stays with the user while the request is under way and leaves once the answer has
    // been handled.
    EXPECT_NE(user.FindItem<ChestItem>(), nullptr);
    // The answer arrives only while the loop is stepped, so the callback cannot have run before
    // this point.
    ASSERT_TRUE(StepUntil([&] { return calls > 0; }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(rewardCount, 1u);  // the unknown item is left out
    EXPECT_EQ(rarities, (std::vector<CardRarityType>{CardRarityType::Epic}));
    // Four gold: the skipped reward does not stop the valid one beside it from being granted.
    EXPECT_EQ(user.GetItemCount(*FindItemDescription(test::kGoldItem), false), 4);
    EXPECT_EQ(user.FindItem<ChestItem>(), nullptr);
    ASSERT_EQ(server.CallCount(), 1u);
    EXPECT_EQ(server.Calls()[0].function, "OpenChest");
}

}  // namespace
}  // namespace chest_manager_loopback_test
}  // namespace brenmoor
