// The chest, challenge and debug services over the request manager and a loopback server:
// what each call sends, the chest resolved on the device, and chest calls inside a batch.
#include <gtest/gtest.h>

#include "BackendLoopback.h"
#include "backend/requests/WebServiceRequests.h"
#include "backend/services/OnlineChallengeService.h"
#include "backend/services/OnlineChestService.h"
#include "backend/services/OnlineDebugService.h"
#include "backend/services/OnlineValidationService.h"
#include "data/items/Chests.h"
#include "data/items/LocalUser.h"
#include "data/items/MetaItems.h"
#include "engine/Random.h"
#include "meta/EconomyTestDatabase.h"

namespace brenmoor {
namespace {

using testing::BackendLoopbackTest;
using testing::ScriptedBackendServer;

// Puts four online services on one manager and one server, so a test can compare all traffic as a
// list of text lines.
class EndpointsTest : public BackendLoopbackTest {
protected:
    void SetUp() override {
        BackendLoopbackTest::SetUp();
        validation = std::make_unique<OnlineValidationService>(server.Url("ValidationService"), "key", manager);
        // The chest service is given the validation service in place of the manager, which is how
        // its calls can join a batch opened there. It shares that service's URL folder too.
        chests =
            std::make_unique<OnlineChestService>(server.Url("ValidationService"), "key", validation.get(), nullptr);
        challenge = std::make_unique<OnlineChallengeService>(server.Url("ChallengeService"), "key", manager);
        debug = std::make_unique<OnlineDebugService>(server.Url("DebugService"), "key", manager);
        // All four are registered with the manager before a test makes its first call.
        for (IWebService* service :
             std::initializer_list<IWebService*>{validation.get(), chests.get(), challenge.get(), debug.get()})
            manager->RegisterWebService(service);
    }
    bool Idle() { return manager->requests().empty() && !manager->isRequestInProgress(); }
    // The count must match exactly: a surplus call keeps the condition false until StepUntil gives
    // up and returns false.
    bool SentAll(size_t count) {
        return StepUntil([&] { return Idle() && server.CallCount() == count; });
    }
    // "function key=value,..." without the common keys.
    static std::string Line(const testing::RecordedCall& call) {
        std::string keys;
        const JsonValue parsed = call.Parameters();
        for (const auto& [key, value] : parsed.AsObject()) {
            if (key == "now" || key == "balanceVersionFull" || key == "requestId" || key == "clientVersion" ||
                key == "sendTime" || key == "platform")
                continue;
            keys += (keys.empty() ? "" : ",") + key + "=" + Json::Serialize(value);
        }
        // The separating space appears only when there are parameters, so a bare call reads
        // "ChallengeService/GetGlobalHallOfFame".
        return call.folder + "/" + call.function + (keys.empty() ? "" : " " + keys);
    }
    // In the order the server received them, which the tests compare with the order the calls were
    // made in.
    std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        for (const auto& call : server.Calls()) lines.push_back(Line(call));
        return lines;
    }
    // Gives the user one item and returns the user's own instance of it, so the reference lives no
    // longer than the user. The id must exist in the test database, since both lookups are
    // dereferenced unchecked.
    BaseItem& Own(LocalUser& user, int id) {
        user.AddItem(*FindItemDescription(id), 1);
        return *user.FindItem(id);
    }

    // Declared before the services, so the descriptions are there first and are destroyed last.
    test::EconomyTestDatabase db;
    ScriptedBackendServer server;
    std::unique_ptr<OnlineValidationService> validation;
    std::unique_ptr<OnlineChestService> chests;
    std::unique_ptr<OnlineChallengeService> challenge;
    std::unique_ptr<OnlineDebugService> debug;
};

// The reward comes from the device at once, while the backend still gets the call for its own
// records of the chest.
TEST_F(EndpointsTest, ADeterministicChestIsResolvedOnTheDeviceAndStillReported) {
    LocalUser user;
    auto& chest = static_cast<ChestItem&>(Own(user, test::kFixedChest));
    engine::ScriptedRandomSource script;
    // Random draws come from this list while the scope below is alive, so the chest's outcome is
    // fixed.
    script.PushValues({1.0f, 1.0f});
    engine::ScopedRandomSource scope(script);
    int calls = 0;
    std::string rewards;
    std::shared_ptr<IRequest> request = chests->OpenChest(chest, [&](OpenChestValidationResultNode* node) {
        ++calls;
        ASSERT_NE(node, nullptr);
        // Entries are joined without a separator: 10 of item 20001 and 3 of item 20002 read
        // "20001x1020002x3".
        for (const auto& r : *node->rewards) rewards += std::to_string(r->id) + "x" + std::to_string(r->count);
        EXPECT_TRUE(node->convertedRarityTypes && node->convertedRarityTypes->empty());
    });
    // No frame has been stepped yet, so the callback can only have run inside OpenChest.
    EXPECT_EQ(calls, 1);  // before the call returned
    EXPECT_EQ(rewards, "20001x1020002x3");
    EXPECT_NE(request, nullptr);
    // The count of 99 differs from the device's 10, so the two sources cannot be confused. It is
    // scripted before any frame is stepped.
    server.Answer("OpenChest", R"({"rewards":[{"count":99,"id":20001}]})");
    ASSERT_TRUE(SentAll(1));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"ValidationService/OpenChest id=30001"}));
    EXPECT_EQ(calls, 1);                                      // the backend's answer goes nowhere
    EXPECT_TRUE(server.Calls()[0].Get("requestId").IsInt());  // storable
}

// A reward whose chance is below one needs a random draw, yet the chest still counts as one the
// device can resolve without the backend.
TEST_F(EndpointsTest, AFixedRewardWithAChanceBelowOneIsStillDrawnOnTheDevice) {
    LocalUser user;
    auto& chest = static_cast<ChestItem&>(Own(user, test::kChancyChest));
    engine::ScriptedRandomSource script;
    script.PushValues({0.0f, 0.0f, 0.0f, 0.0f});
    engine::ScopedRandomSource scope(script);
    // Three coins against the device's ten tells which answer reached the callback.
    server.Answer("OpenChest", R"({"rewards":[{"count":3,"id":20001}],"convertedRarityTypes":[1]})");
    int calls = 0;
    int coins = 0;
    chests->OpenChest(chest, [&](OpenChestValidationResultNode* node) {
        ++calls;
        ASSERT_NE(node, nullptr);
        // Only the coin reward matters here; others in the list are passed over.
        for (const auto& r : *node->rewards)
            if (r->id == 20001) coins = r->count;
    });
    EXPECT_EQ(calls, 1) << "answered before the call returned";
    // Ten is the device's result; the backend's answer would have given three.
    EXPECT_EQ(coins, 10);
    ASSERT_TRUE(SentAll(1));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"ValidationService/OpenChest id=30006"}));
    EXPECT_EQ(calls, 1) << "the backend's answer goes nowhere";
}

// Three chest operations end up as two HTTP calls: two inside the batch and one after it.
TEST_F(EndpointsTest, ChestCallsJoinAnOpenBatchOrGoAlone) {
    LocalUser user;
    auto& fixed = static_cast<ChestItem&>(Own(user, test::kFixedChest));
    engine::ScriptedRandomSource script;
    script.PushValues({1.0f, 1.0f});
    engine::ScopedRandomSource scope(script);
    bool deviceAnswer = false;
    // Until EndBatch, calls that go through the validation service are gathered instead of being
    // sent one by one.
    validation->StartBatch();
    chests->OpenChest(fixed, [&](OpenChestValidationResultNode*) { deviceAnswer = true; });
    chests->CollectPendingChestRewards(nullptr);
    validation->EndBatch();
    // Batching delays only the report to the backend: the device's answer has already arrived,
    // before any frame ran.
    EXPECT_TRUE(deviceAnswer);
    // Made after EndBatch, so it travels under its own function name.
    chests->RerollPendingChestRewards(nullptr);
    ASSERT_TRUE(SentAll(2));
    const auto calls = server.Calls();
    EXPECT_EQ(calls[0].function, "ProcessBatch");
    const JsonValue batch = calls[0].Get("batch");
    // Each entry holds the function name as "method" and its arguments as "parameters", in the
    // order the calls were made.
    ASSERT_EQ(batch.AsArray().size(), 2u);
    EXPECT_EQ(batch.AsArray()[0].Find("method")->AsString(), "OpenChest");
    EXPECT_EQ(batch.AsArray()[0].Find("parameters")->Find("id")->AsInt(), test::kFixedChest);
    EXPECT_EQ(batch.AsArray()[1].Find("method")->AsString(), "CollectPendingChestRewards");
    EXPECT_EQ(Line(calls[1]), "ValidationService/RerollPendingChestRewards");
}

// Most of these calls name the chest by its slot alone. Queueing sends both id and slot, and
// removing an excess chest sends just the id.
TEST_F(EndpointsTest, QueueAndUpgradeCallsSendTheirSlotsAndIds) {
    QueuedChestItemDescription queuedDescription;
    // The description is a local that the item points to, so it is declared first and outlives the
    // item. It is not taken from the test database.
    queuedDescription.id = 500;
    QueuedChestItem queued(&queuedDescription);
    // Set to a nonzero slot, so that a body falling back to zero would not match.
    queued.slotIndex = 2;
    int upgraded = 0;
    chests->QueueChest(queued);
    chests->RemoveExcessQueuedChest(queued);
    chests->StartQueuedChest(queued);
    chests->OpenQueuedChest(queued, nullptr);
    chests->BuySkipToOpenQueuedChest(queued, nullptr);
    // The free and the paid upgrade share one counter, which must reach two: one callback each.
    EXPECT_NE(chests->UpgradeChest(nullptr, queued, [&] { ++upgraded; }), nullptr);
    chests->BuyUpgradeChest(nullptr, queued, [&] { ++upgraded; });
    chests->DeclineUpgradeChest(nullptr, queued);
    chests->BuyRerollPendingChestRewards(nullptr);
    ASSERT_TRUE(SentAll(9));
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "ValidationService/QueueChest id=500,slotIndex=2",
                           "ValidationService/RemoveExcessQueuedChest id=500",
                           "ValidationService/StartQueuedChest slotIndex=2",
                           "ValidationService/OpenQueuedChest slotIndex=2",
                           "ValidationService/BuySkipToOpenQueuedChest slotIndex=2",
                           "ValidationService/UpgradeChest slotIndex=2",
                           "ValidationService/BuyUpgradeChest slotIndex=2",
                           "ValidationService/DeclineUpgradeChest slotIndex=2",
                           "ValidationService/BuyRerollPendingChestRewards",
                       }));
    // Both upgrades were answered with the default empty object, and that is enough to run their
    // callbacks.
    EXPECT_EQ(upgraded, 2);
}

TEST_F(EndpointsTest, ChallengeCallsSendTheSeasonOnlyWhenGivenAndSeeTheirErrors) {
    Description season;
    season.id = 77;
    // The error comes inside a body with status 200, so it is the parsed result that carries it,
    // not the HTTP status.
    server.Answer("GetChallengeLeaderboard", R"({"error":"NotInGroup"})");
    std::string groupError;
    challenge->GetChallengeLeaderboard(
        [&](WeeklyChallengeLeaderboardNode* node) { groupError = node != nullptr ? node->error.value_or("") : "?"; });
    // This start time does not fit in 32 bits, so the expected line also shows that it is sent at
    // full width.
    challenge->GetChallengeGroupSnapshot(1700000000000, nullptr);
    // Without a season the seasonId key is left out entirely; the two calls after this pass one
    // and send 77.
    challenge->GetGlobalLeaderboard(nullptr, nullptr);
    challenge->GetFriendsLeaderboard(&season, nullptr);
    challenge->GetRegionalLeaderboard(&season, nullptr);
    challenge->GetGlobalHallOfFame(nullptr);
    ASSERT_TRUE(SentAll(6));
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "ChallengeService/GetChallengeLeaderboard",
                           "ChallengeService/GetChallengeGroupSnapshot startTime=1700000000000",
                           "ChallengeService/GetGlobalLeaderboard",
                           "ChallengeService/GetFriendsLeaderboard seasonId=77",
                           "ChallengeService/GetRegionalLeaderboard seasonId=77",
                           "ChallengeService/GetGlobalHallOfFame",
                       }));
    EXPECT_EQ(groupError, "NotInGroup");
    // The group error went to its callback and brought up no dialog from the manager.
    EXPECT_TRUE(dialogs.empty());
    // None of the challenge calls carries an integer id, unlike the chest calls above.
    for (const auto& call : server.Calls()) EXPECT_FALSE(call.Get("requestId").IsInt()) << call.function;
}

// Each expected line lists keys in the order the body has them, which need not be the argument
// order: SetItemCount takes the item first but sends count before id.
TEST_F(EndpointsTest, DebugCallsSendTheirKeysInOrder) {
    Description mode;
    mode.id = 3;
    ItemDescription coins;
    coins.id = 20001;
    debug->UnlockItems(true);
    debug->AddChestFromBucket(mode, nullptr);
    debug->AddChallengePoints(5);
    debug->AddSnakeMasteryExp(6);
    debug->SetItemCount(coins, 7);
    debug->SkipToLevel(8, nullptr);
    // The enum value travels as its number, here 2.
    debug->AddGamesPlayed(GameMode::DaruzIdezaz, 9);
    debug->EmptyPredefinedRewardsBucket(mode, 1);
    debug->AddTaskProgress(2, 4);
    // An empty message is dropped from the body, while "hi" in the next call is sent as a third
    // key.
    debug->SendGuildGift("g", "u", "");
    debug->SendGuildGift("g", "u", "hi");
    // The one debug call in this list that carries a request id.
    debug->DebugGrantTapJoyReward("u", 10);
    ASSERT_TRUE(SentAll(12));
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "DebugService/UnlockItems includeInvalidSeason=true",
                           "DebugService/AddChestFromBucket modeId=3",
                           "DebugService/AddChallengePoints count=5",
                           "DebugService/AddSnakeMasteryExp count=6",
                           "DebugService/SetItemCount count=7,id=20001",
                           "DebugService/SkipToLevel level=8",
                           "DebugService/AddGamesPlayed count=9,mode=2",
                           "DebugService/EmptyPredefinedRewardsBucket modeId=3,entriesLeft=1",
                           "DebugService/AddTaskProgress progress=2,slotId=4",
                           "DebugService/SendGuildGift giftId=\"g\",senderUserId=\"u\"",
                           "DebugService/SendGuildGift giftId=\"g\",senderUserId=\"u\",message=\"hi\"",
                           "DebugService/DebugGrantTapJoyReward userId=\"u\",count=10",
                       }));
    // Only the last one survives a restart.
    const auto calls = server.Calls();
    EXPECT_FALSE(calls[0].Get("requestId").IsInt());
    EXPECT_TRUE(calls[11].Get("requestId").IsInt());

    bool reset = false;
    // The callback runs before ResetGame returns; no frame is stepped for it.
    debug->ResetGame([&] { reset = true; });
    EXPECT_TRUE(reset);
    EXPECT_EQ(server.CallCount(), 12u);
}

TEST_F(EndpointsTest, BuyingBattlePassLevelsSendsThePassAndTheCountAndAnswersOnce) {
    int answers = 0;
    bool ok = false;
    // Counts the answers as well as judging them, so a second callback would be noticed.
    validation->PurchaseBattlePassLevels(20140, 3, [&](ServerResultNode* result) {
        ++answers;
        ok = result != nullptr && !result->HasError();
    });
    ASSERT_TRUE(SentAll(1));
    // The server may have seen the call before the client's callback ran, so the answer is waited
    // for separately.
    ASSERT_TRUE(StepUntil([&] { return answers > 0; }));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"ValidationService/PurchaseBattlePassLevels battlePassId=20140,levelCount=3"}));
    EXPECT_EQ(answers, 1);
    // Nothing was scripted, so the result was read from "{}" and has no error.
    EXPECT_TRUE(ok);
}

}  // namespace
}  // namespace brenmoor
