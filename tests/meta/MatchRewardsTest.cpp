// The match end: the equipment item's grant answers applied to the local user and summarised,
// an equipment item that cannot be granted, and one match end against a loopback backend.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/BackendLoopback.h"
#include "backend/nodes/ValidationResultNodes.h"
#include "backend/services/OnlineValidationService.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/BucketRewards.h"
#include "data/items/GameRewards.h"
#include "data/items/PredefinedRewards.h"
#include "data/items/QueuedChests.h"
#include "data/items/SnakeMastery.h"
#include "data/items/TaskBoard.h"
#include "meta/MatchEndTestDatabase.h"
#include "meta/matchend/GameEquipmentItem.h"
#include "meta/matchend/MatchRewardsService.h"

namespace brenmoor {
namespace {

using namespace test;

// "20001x5,40011x1,M20030x15": the displayed rewards, the mastery entry marked M.
std::string Shown(const GameRewards& rewards) {
    // Entries are joined in the order of displayedRewards, so comparing this text checks the order
    // as well as the ids and counts. An empty list gives an empty string, which the grant test
    // below also takes as its sign of an empty summary.
    std::string out;
    for (const auto& reward : rewards.displayedRewards) {
        if (!out.empty()) out += ",";
        // A mastery reward carries the id of its skin, so without the M the mastery of skin 20030
        // would read the same as the skin itself.
        if (dynamic_cast<const SnakeMasteryReward*>(reward.get()) != nullptr) out += "M";
        out += std::to_string(reward->itemDescription()->id) + "x" + std::to_string(reward->count);
    }
    return out;
}

// Members are built in declaration order, so the database exists before the user and outlives it.
// Each test gets a new fixture: nothing the user was given carries over between tests, but it does
// carry over between the rounds of a loop inside one test.
class MatchRewardsTest : public ::testing::Test {
protected:
    MatchRewardsTest() {
        // Both skins are owned so that the mastery rewards below have an item to land on.
        user.AddItem(db.Item(kMeSkin), 1);
        user.AddItem(db.Item(kMeOtherSkin), 1);
        user.AddItem(db.Item(kStatistics), 1);
    }
    // Puts one score of "match-1" into the user's equipment item and returns that item.
    // ApplyGameRewards takes the item away from the user again, so each grant needs a new call
    // here and the reference is not used after it.
    GameEquipmentItem& Register(int modeId) {
        GameEquipmentItem* item = GameEquipmentItem::FindOrCreate(user);
        item->RegisterGameScore(nullptr, "match-1", db.Get<GameModeDescription>(modeId), nullptr,
                                GameScore(2, 30, 10, 100, 70, 5), 1, {});
        return *item;
    }
    // A missing item counts as 0; FindItem is dereferenced only once HasItem has confirmed the id.
    int Count(int id) const { return user.HasItem(id) ? user.FindItem(id)->GetCount() : 0; }

    MatchEndTestDatabase db;
    BrenmoorLocalUser user;
    const DateTime now = DateTime(2026, 3, 1, 12, 0, 0, DateTimeKind::Utc);
};

// The six rows share one user, so what they grant adds up and the checks after the loop read the
// sums. Only the equipment item and the queued chests are gone again before the next row starts.
TEST_F(MatchRewardsTest, GrantAnswersAreAppliedAndSummarised) {
    struct Row {
        const char* name;
        int modeId;
        const char* answer;
        const char* shown;
        bool hasChest;
    };
    // Entries with the same id are merged in the shown text: 2 and 3 coins give 20001x5. Of the
    // mastery entries only skin 20030 is shown, with 10 + 5 = 15, although the 7 for skin 20031 is
    // applied too. The coin is shown first even though the answer lists mastery ahead of it.
    const std::vector<Row> rows = {
        {"absent arrays", kEndless, "{}", "", false},
        {"one item twice", kEndless,
         R"({"rewards":[{"_t":"ResourceRewardNode","id":20001,"count":2},{"_t":"ResourceRewardNode","id":20001,"count":3}]})",
         "20001x5", false},
        {"mastery of two skins", kEndless,
         R"({"rewards":[{"_t":"SnakeMasteryRewardNode","id":20030,"count":10},{"_t":"SnakeMasteryRewardNode","id":20031,"count":7},)"
         R"({"_t":"ResourceRewardNode","id":20001,"count":1},{"_t":"SnakeMasteryRewardNode","id":20030,"count":5}]})",
         "20001x1,M20030x15", false},
        {"predefined chests", kEndless,
         R"({"predefinedQueuedChests":[{"id":40011,"slotIndex":0},{"id":40012,"slotIndex":1}]})", "40011x1,40012x1",
         true},
        {"bucket chests", kDeathMatch,
         R"({"bucketRewardEntries":[{"entryId":1,"queuedChest":{"id":40011,"slotIndex":0}},)"
         R"({"entryId":2,"queuedChest":{"id":40013,"slotIndex":2}}]})",
         "40011x1,40013x1", true},
        {"progress above any target", kEndless, R"({"taskProgresses":[{"id":5,"count":999}]})", "", false},
    };
    TaskBoardItem* board = user.taskBoardItem();
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->slots.size(), 1u);
    // The task has to be running before the loop: the last row's progress needs a task to land on,
    // and the check after the loop reads slots[0]->task.
    board->StartTask(*board->slots[0]);
    ASSERT_TRUE(board->slots[0]->task.has_value());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GameEquipmentItem& item = Register(row.modeId);
        auto answer = JsonNode::Create<GrantGameRewardsValidationResultNode>(row.answer);
        ASSERT_NE(answer, nullptr);
        std::shared_ptr<GameRewards> rewards = item.ApplyGameRewards(*answer, now);
        EXPECT_EQ(Shown(*rewards), row.shown);
        EXPECT_EQ(rewards->HasChestReward(), row.hasChest);
        // Progress alone does not fill a summary: the last row reports a task and still counts as
        // empty.
        EXPECT_EQ(rewards->IsEmpty(), std::string(row.shown).empty());
        EXPECT_EQ(GameEquipmentItem::Find(user), nullptr);  // removed once applied
        // The chests are collected first and removed in a second loop, so the user's items do not
        // change while FindItems is being walked. Removing them also frees the queue: the bucket
        // row asks for slot 0, which the predefined row has used before it.
        std::vector<QueuedChestItem*> chests;
        for (auto* chest : user.FindItems<QueuedChestItem>()) chests.push_back(chest);
        for (auto* chest : chests) user.TryRemoveItem(chest);
    }
    // The reported 999 reached the board's task, which holds no more than its target.
    EXPECT_EQ(board->slots[0]->task->count, 3);
    // Applied along the way: coins, all mastery (the second skin's too), both counters.
    EXPECT_EQ(Count(kMeCoins), 6);
    EXPECT_EQ(user.FindItem(kMeOtherSkin)->FindComponent<SnakeMasteryComponent>()->exp, 7);
    // One answer with two predefined chests moves the counter by 2, so it counts chests and not
    // answers.
    EXPECT_EQ(user.FindItem<PredefinedRewardsItem>(kPredefined)->rewardedCount, 2);
    EXPECT_EQ(user.FindItem<BucketRewardsItem>(kBucket)->GetRewardsEntryCountsObtained(), (std::vector<int32_t>{1, 1}));
}

// Id 40001 comes in by a different way in each answer: as a plain reward, as a predefined chest
// and as a bucket chest. The 4 coins next to it are refused with it, so such an answer is dropped
// whole, whatever the order of its parts.
TEST_F(MatchRewardsTest, AnAnswerHandingOutTheMatchRecordItselfAppliesNothing) {
    // Applied, such an answer left a record of a match that never was for the next start.
    const std::vector<const char*> answers = {
        R"({"rewards":[{"_t":"ResourceRewardNode","id":20001,"count":4},{"_t":"ResourceRewardNode","id":40001,"count":40}]})",
        R"({"rewards":[{"_t":"ResourceRewardNode","id":20001,"count":4}],"predefinedQueuedChests":[{"id":40001}]})",
        R"({"rewards":[{"_t":"ResourceRewardNode","id":20001,"count":4}],)"
        R"("bucketRewardEntries":[{"entryId":1,"queuedChest":{"id":40001}}]})",
    };
    for (const char* text : answers) {
        SCOPED_TRACE(text);
        GameEquipmentItem& item = Register(kEndless);
        auto answer = JsonNode::Create<GrantGameRewardsValidationResultNode>(text);
        ASSERT_NE(answer, nullptr);
        std::shared_ptr<GameRewards> rewards = item.ApplyGameRewards(*answer, now);
        // A refused answer still yields a summary object, only an empty one, and still uses up the
        // equipment item, so Register starts from a new item in the next round.
        ASSERT_NE(rewards, nullptr);
        EXPECT_TRUE(rewards->IsEmpty());
        EXPECT_EQ(GameEquipmentItem::Find(user), nullptr);
        EXPECT_EQ(Count(kMeCoins), 0);
    }
}

TEST_F(MatchRewardsTest, TheSummaryKeepsTheTaskProgressAndChestsNeverShareASlot) {
    // The wooden chest occupies slot 0 beforehand, which turns the answer's request for slot 0
    // into a clash.
    user.AddItem(db.Item(kWoodQueued), 1);
    user.FindItem<QueuedChestItem>(kWoodQueued)->slotIndex = 0;
    GameEquipmentItem& item = Register(kEndless);
    auto answer = JsonNode::Create<GrantGameRewardsValidationResultNode>(
        R"({"taskProgresses":[{"id":5,"count":999}],"predefinedQueuedChests":[{"id":40013,"slotIndex":0},)"
        R"({"id":40013,"slotIndex":7},{"id":40013,"slotIndex":-1},{"id":40013,"slotIndex":1}]})");
    std::shared_ptr<GameRewards> rewards = item.ApplyGameRewards(*answer, now);
    ASSERT_EQ(rewards->tasksProgress.size(), 1u);
    // The summary keeps the reported 999 as it came, while the grant test above shows the board's
    // task stopping at 3. No task is started in this test, so the summary does not depend on one.
    EXPECT_EQ(rewards->tasksProgress[0].count, 999);
    EXPECT_EQ(Shown(*rewards), "40013x4");
    // Slot 0 was taken and 7 does not exist: those two move to the free slots 1 and 2, so the
    // chest the backend put in slot 1 waits as an excess chest; the one without a slot stays
    // excess. All five chests are kept.
    std::vector<int32_t> slots;
    // The id filter leaves out the wooden chest, hence four entries and not five. The comparison
    // relies on FindItems giving the chests in the order in which they were added.
    for (auto* chest : user.FindItems<QueuedChestItem>())
        if (chest->id() == kGoldQueued) slots.push_back(chest->slotIndex);
    EXPECT_EQ(slots, (std::vector<int32_t>{1, 2, -1, -1}));
}

TEST_F(MatchRewardsTest, StatisticsAddUpAndTheBestClassicCountOnlyInEndless) {
    // 4294967295 is the largest unsigned 32-bit value, so adding the first score's 100 to it would
    // wrap round to 99 if the total were not held at the maximum.
    const char* answer =
        R"({"scores":[{"killCount":2,"pelletNumCount":10,"pelletCountCumulative":100,"pelletCountMax":70},)"
        R"({"killCount":1,"pelletNumCount":4,"pelletCountCumulative":4294967295,"pelletCountMax":90}]})";
    GameStatisticsItem* statistics = user.gameStatisticsItem();
    ASSERT_NE(statistics, nullptr);
    // The parsed answer is a temporary that lives until the end of the full statement, which
    // covers the whole call reading it.
    Register(kDeathMatch).ApplyGameRewards(*JsonNode::Create<GrantGameRewardsValidationResultNode>(answer), now);
    // Both scores of the answer count: 2 + 1 kills, and 10 + 4 pellets on the next line.
    EXPECT_EQ(statistics->totalKillCount, 3);
    EXPECT_EQ(statistics->totalPelletNumCount, 14u);
    EXPECT_EQ(statistics->totalPelletCount, 4294967295u);  // saturated
    // The totals went up, but a kDeathMatch grant leaves the classic best at 0. The same answer in
    // kEndless then sets it to 90, the greater of 70 and 90.
    EXPECT_EQ(statistics->classicPelletCountMax, 0u);
    Register(kEndless).ApplyGameRewards(*JsonNode::Create<GrantGameRewardsValidationResultNode>(answer), now);
    EXPECT_EQ(statistics->totalKillCount, 6);
    EXPECT_EQ(statistics->classicPelletCountMax, 90u);
    // No scores: untouched.
    Register(kEndless).ApplyGameRewards(*JsonNode::Create<GrantGameRewardsValidationResultNode>("{}"), now);
    EXPECT_EQ(statistics->totalKillCount, 6);
}

TEST_F(MatchRewardsTest, AnUngrantableItemIsRemovedSilently) {
    // Counts the grant requests and never calls the callback it is given, so a callback the test
    // sees must come from TryGrantGameRewards itself.
    struct NoCalls final : IValidationService {
        const std::string& registeredName() const override { return name; }
        const std::string& baseUrl() const override { return name; }
        std::string name = "Validation";
        int grants = 0;
        std::shared_ptr<IRequest> GrantGameRewards(
            std::function<void(GrantGameRewardsValidationResultNode*)>) override {
            ++grants;
            return nullptr;
        }
    } service;
    // Two ways for an item to be ungrantable: an empty match id with a valid mode, and a match id
    // with mode 0. The first round removes its item, so the second one creates another.
    for (const auto& [matchId, modeId] : std::vector<std::pair<std::string, int>>{{"", kEndless}, {"m", 0}}) {
        GameEquipmentItem* item = GameEquipmentItem::FindOrCreate(user);
        item->matchId = matchId;
        item->modeId = modeId;
        int calls = 0;
        std::shared_ptr<GameRewards> got;
        EXPECT_EQ(TryGrantGameRewards(user, &service, now,
                                      [&](std::shared_ptr<GameRewards> r) {
                                          ++calls;
                                          got = std::move(r);
                                      }),
                  nullptr);
        // No request, no handle, no callback.
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(got, nullptr);
        EXPECT_EQ(GameEquipmentItem::Find(user), nullptr);
    }
    EXPECT_EQ(service.grants, 0);
    // No item at all: the callback gets none at once.
    int calls = 0;
    // The loop has left the user without an equipment item. The comparison adds 1 for a null
    // result and 0 for any other, so a total of 1 means one call with null.
    TryGrantGameRewards(user, &service, now, [&](std::shared_ptr<GameRewards> r) { calls += r == nullptr; });
    EXPECT_EQ(calls, 1);
}

// The server is declared ahead of the service that is built with its URL, so it is destroyed after
// that service.
class MatchEndLoopbackTest : public testing::BackendLoopbackTest {
protected:
    void SetUp() override {
        // The manager belongs to the base class, so the base set-up runs before the lines that use
        // it.
        BackendLoopbackTest::SetUp();
        validation = std::make_unique<OnlineValidationService>(server.Url("ValidationService"), "key", manager);
        manager->RegisterWebService(validation.get());
        user.AddItem(db.Item(kMeSkin), 1);
    }
    MatchEndTestDatabase db;
    testing::ScriptedBackendServer server;
    std::unique_ptr<OnlineValidationService> validation;
    BrenmoorLocalUser user;
};

TEST_F(MatchEndLoopbackTest, AMatchEndIsGrantedAppliedAndSummarised) {
    MatchRewardsService service([this] { return &user; }, validation.get(), nullptr);
    server.Answer(
        "GrantGameRewards",
        R"({"rewards":[{"_t":"ResourceRewardNode","id":20001,"count":40},)"
        R"({"_t":"SnakeMasteryRewardNode","id":20030,"count":25},{"_t":"ResourceRewardNode","id":20001,"count":2}],)"
        R"("bucketRewardEntries":[{"entryId":2,"queuedChest":{"id":40013,"slotIndex":0}}],)"
        R"("taskProgresses":[{"id":3,"count":1}],)"
        R"("scores":[{"killCount":4,"pelletNumCount":12,"pelletCountCumulative":300,"pelletCountMax":300}]})");
    service.RegisterGameScore("match-9", &db.Get<GameModeDescription>(kEndless), nullptr,
                              GameScore(4, 50, 12, 300, 300, 9), 2);
    // These checks come before any grant is asked for: registering has filled the local equipment
    // item with the match id, the rank and the score.
    GameEquipmentItem* item = GameEquipmentItem::Find(user);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->matchId, "match-9");
    EXPECT_EQ(item->rank, 2);
    ASSERT_EQ(item->scores.size(), 1u);
    EXPECT_EQ(item->scores[0], GameScore(4, 50, 12, 300, 300, 9));

    std::shared_ptr<const GameRewards> summary;
    auto request = service.TryGrantGameRewards([&](std::shared_ptr<const GameRewards> r) { summary = std::move(r); });
    EXPECT_NE(request, nullptr);
    // The answer arrives through the loopback server, so the test steps until the callback has set
    // the summary. The ASSERT ends the test if it never comes, because the lines below dereference
    // it.
    ASSERT_TRUE(StepUntil([&] { return summary != nullptr; }));
    // Only the grant was sent: the score registration sends nothing.
    ASSERT_EQ(server.CallCount(), 1u);
    EXPECT_EQ(server.Calls()[0].function, "GrantGameRewards");
    // The two coin entries, 40 and 2, are merged to 42. Mastery is shown last, after the chest,
    // although it stood between the coins in the answer.
    EXPECT_EQ(Shown(*summary), "20001x42,40013x1,M20030x25");
    EXPECT_EQ(summary->snakeMasteryExp(), 25);
    EXPECT_TRUE(summary->HasChestReward());
    EXPECT_TRUE(summary->HasItemReward(kMeCoins));
    EXPECT_FALSE(summary->HasItemReward(kMeSkin));  // the mastery entry is not an item reward
    EXPECT_EQ(user.FindItem(kMeCoins)->GetCount(), 42);
    EXPECT_EQ(user.FindItem<QueuedChestItem>(kGoldQueued)->slotIndex, 0);
    EXPECT_EQ(GameEquipmentItem::Find(user), nullptr);
}

}  // namespace
}  // namespace brenmoor
