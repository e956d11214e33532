/*
 * Drives the achievement manager with published game messages and small steps of engine time, then
 * reads what reached the recording validation and remote. Messages are gathered into a batch that
 * is counted a quarter of a second after its first message, and a running match holds the batch
 * back until its outcome is known. Counting updates the achievements, reports their new totals and
 * feeds the notification manager, which keeps snapshots until they are popped. The notification
 * manager is built on the achievement manager, so it is created after it and freed before it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/CoroutineManager.h"
#include "core/app/IMainController.h"
#include "core/events/GameEventMessages.h"
#include "core/events/GameEventMessenger.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "meta/AchievementManager.h"
#include "meta/AchievementNotificationManager.h"
#include "meta/achievements/AchievementKinds.h"
#include "meta/achievements/IRemoteAchievements.h"
#include "meta/achievements/MatchProgressEvents.h"
#include "meta/progression/ProgressTestSupport.h"
#include "services/analytics/AnalyticsUtils.h"
#include "support/EngineTestSupport.h"

namespace brenmoor::test::achievement_manager {
namespace {

// The ids appear again as plain numbers in the JSON below and in the expected report strings,
// where 30001:2 means kPellets10 at a total of 2.
enum : int { kCoins = 30100, kItem = 30010, kPellets10 = 30001, kPellets100 = 30002, kKills = 30003, kChests = 30004 };

// The kinds first appear as pellets, kills and chests, with the kill entry between the two pellet
// ones. The grouping test therefore shows that members of a kind are brought together and that the
// groups do not keep the order of the links.
const char* kDatabase = R"({"version": 1, "balanceDataType": 1,
 "links": [
  {"id": 30100, "path": "Items/Coins", "typeName": "ItemDescription"},
  {"id": 30010, "path": "Items/Achievements", "typeName": "AchievementItemDescription"},
  {"id": 30001, "path": "Achievements/Pellets10", "typeName": "PelletEatenAchievementDescription"},
  {"id": 30003, "path": "Achievements/Kills", "typeName": "KillSnakeAchievementDescription"},
  {"id": 30002, "path": "Achievements/Pellets100", "typeName": "PelletEatenAchievementDescription"},
  {"id": 30004, "path": "Achievements/Chests", "typeName": "ChestOpenAchievementDescription"}
 ],
 "descriptions": {
  "Items/Coins": {"id": 30100, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Items/Achievements": {"id": 30010},
  "Achievements/Pellets10": {"id": 30001, "completeValue": 10},
  "Achievements/Kills": {"id": 30003, "completeValue": 4},
  "Achievements/Pellets100": {"id": 30002, "completeValue": 100},
  "Achievements/Chests": {"id": 30004, "completeValue": 2,
     "rewards": {"resourceRewards": [{"resourceItemDescription": 30100, "count": 5}]}}
 }})";

// Claims to be ready at once and loads nothing, so reports can arrive as soon as a user is known.
// It keeps only the ids in order of arrival, not the progress.
class RecordingRemote final : public IRemoteAchievements {
public:
    std::vector<int> reported;
    int resets = 0;
    bool ready() const override { return true; }
    void LoadAchievements(const std::string&) override {}
    void ReportProgress(const Achievement& achievement) override { reported.push_back(achievement.id()); }
    void ResetAllAchievements() override { ++resets; }
};

// The managers stay null until a test calls Create, which lets a test store saved progress in the
// user first.
class AchievementManagerTest : public engine::testing::EngineTest {
protected:
    AchievementManagerTest() {
        CoroutineManager::ClearDestroyed();
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(kDatabase));
        user.userId = "me";
    }
    ~AchievementManagerTest() override {
        // The notification manager holds a pointer to the achievement manager, so it goes first in
        // both steps. The null checks are for tests that have already released the two themselves.
        // The database is removed last, after the objects made from it.
        if (notifications) notifications->Destroy();
        if (manager) manager->Destroy();
        notifications.reset();
        manager.reset();
        DescriptionDatabase::SetInstance(nullptr);
    }
    // A null user is allowed and leaves the manager waiting for UserReadyEvent. An earlier pair
    // must be torn down before a second call, because assigning the new manager frees the old one
    // while the old notifications still point to it.
    void Create(BrenmoorLocalUser* current) {
        manager = std::make_unique<AchievementManager>(mainController, &match, &validation, &remote, current);
        notifications = std::make_unique<AchievementNotificationManager>(manager.get());
    }
    // The reference belongs to the manager and ends with it. An unknown id throws, which fails the
    // test at once instead of passing on a null.
    Achievement& Find(int id) {
        for (AchievementGroup& group : manager->achievementGroups())
            for (Achievement* a : group.achievements)
                if (a->id() == id) return *a;
        throw std::logic_error("no achievement");
    }
    // The message goes through the static messenger, so the manager sees it only while it is
    // subscribed.
    static void Pellet() {
        GameEventMessenger::PublishMessage(
            std::make_shared<PelletEatenMessage>(GameMode::EndlessMode, PelletType::Regular, nullptr));
    }
    static void Kill() {
        GameEventMessenger::PublishMessage(std::make_shared<SnakeKillMessage>(
            GameMode::EndlessMode, SnakeDeathType::BodyCollision, std::nullopt, std::nullopt));
    }
    void Seconds(float seconds) {
        // The small margin absorbs float error in the running sum. For 0.15 it gives three steps,
        // at 0, 0.05 and 0.10; without it a sum just under 0.15 could add a fourth and shift the
        // batch timing.
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) engine.Step(0.05f);
    }

    // The manager is given the addresses of these members, so they are declared before it and
    // outlive it.
    IMainController mainController;
    MatchProgressEvents match;
    RecordingProgressValidation validation;
    RecordingRemote remote;
    BrenmoorLocalUser user;
    std::unique_ptr<AchievementManager> manager;
    std::unique_ptr<AchievementNotificationManager> notifications;
};

TEST_F(AchievementManagerTest, GroupsByKindHighestFirstAndLoadsTheSavedProgress) {
    // Saved before the manager exists: one node beyond its target, one collected.
    auto* item = dynamic_cast<AchievementItem*>(
        user.FindOrCreateItem(*DescriptionDatabase::instance().FindDescription<AchievementItemDescription>()));
    ASSERT_NE(item, nullptr);
    // The pellet node holds 99 against a target of 10, and the chest node is at its target of 2
    // with the reward already taken.
    for (auto [id, progress, collected] : {std::tuple{kPellets10, 99, false}, std::tuple{kChests, 2, true}}) {
        auto node = std::make_unique<AchievementNode>();
        node->id = id;
        node->progress = progress;
        node->collected = collected;
        item->progress.emplace(id, std::move(node));
    }
    // Without a user the groups are already built, but nothing is reported to the remote.
    Create(nullptr);
    std::vector<std::vector<int>> ids;
    for (const AchievementGroup& group : manager->achievementGroups()) {
        ids.emplace_back();
        for (const Achievement* a : group.achievements) ids.back().push_back(a->id());
    }
    EXPECT_EQ(ids, (std::vector<std::vector<int>>{{kChests}, {kKills}, {kPellets10, kPellets100}}));
    EXPECT_TRUE(remote.reported.empty());

    mainController.UserReadyEvent(&user);
    EXPECT_EQ(manager->achievementItem(), item);
    // The saved 99 is cut to the target of 10 on loading.
    EXPECT_EQ(Find(kPellets10).progressValue(), 10);
    EXPECT_TRUE(Find(kChests).rewardCollected);
    // Every achievement is reported once in group order, including the two that have no saved
    // node.
    EXPECT_EQ(remote.reported, (std::vector<int>{kChests, kKills, kPellets10, kPellets100}));
    // The pellet group's shown member can be collected; the chest one is collected already.
    EXPECT_EQ(manager->collectableCount(), 1);
    // A collectable member that is not first in its list is not counted.
    auto& pellets = manager->achievementGroups()[2].achievements;
    std::swap(pellets[0], pellets[1]);
    EXPECT_EQ(manager->collectableCount(), 0);

    manager->ResetAll();
    EXPECT_EQ(Find(kPellets10).progressValue(), 0);
    EXPECT_FALSE(Find(kChests).rewardCollected);
    EXPECT_EQ(remote.resets, 1);
}

// The first pellet starts the clock. At 0.20 seconds nothing has been sent, and at 0.30 the whole
// batch has. If each message restarted the wait, the later kill and pellet would push the report
// to 0.40 and the check would fail.
TEST_F(AchievementManagerTest, ABatchIsCountedAQuarterSecondAfterItsFirstMessage) {
    Create(&user);
    Pellet();
    Seconds(0.15f);
    Kill();  // joins the pending batch
    Pellet();
    Seconds(0.05f);
    EXPECT_TRUE(validation.reports.empty());
    Seconds(0.1f);
    // Both pellets count for both pellet achievements, and everything goes out in a single report.
    ASSERT_EQ(validation.reports, (std::vector<std::string>{"30001:2,30002:2,30003:1"}));
    EXPECT_FALSE(manager->messageProcessor().isRunPending());
    // The next message starts a batch of its own.
    Kill();
    Seconds(0.3f);
    EXPECT_EQ(validation.reports.size(), 2u);
    // The report carries the new total of 2, not the 1 that was added, and leaves out achievements
    // that did not change.
    EXPECT_EQ(validation.reports.back(), "30003:2");
    // A message nothing counts sends nothing.
    GameEventMessenger::PublishMessage(std::make_shared<SnakeMasteryLevelUpMessage>(GameMode::EndlessMode));
    Seconds(0.3f);
    EXPECT_EQ(validation.reports.size(), 2u);
}

// Each of the three events must release the held batch by itself. Two seconds pass first, eight
// times the normal delay, to show that the match and not the timer is holding it.
TEST_F(AchievementManagerTest, DuringAMatchNothingIsCountedUntilItsOutcomeIsKnown) {
    Create(&user);
    const struct {
        const char* what;
        engine::Event<>* release;
    } rows[] = {{"score registered", &match.GameScoreRegisteredEvent},
                {"match end", &match.MatchEndEvent},
                {"game destroyed", &match.GameDestroyedEvent}};
    size_t expected = 0;
    for (const auto& row : rows) {
        match.GameCreatedEvent();
        Pellet();
        Seconds(2.0f);
        EXPECT_EQ(validation.reports.size(), expected) << row.what;
        (*row.release)();
        Seconds(0.3f);
        EXPECT_EQ(validation.reports.size(), ++expected) << row.what;
        // Ends the match in every row so that the next starts unpaused. In the last row the event
        // is raised a second time, with nothing waiting.
        match.GameDestroyedEvent();
        Seconds(0.3f);
    }
    EXPECT_FALSE(manager->messageProcessor().paused());
}

TEST_F(AchievementManagerTest, ThresholdsCrossedInOneBatchQueueOneNotificationWithTheLatestState) {
    Create(&user);
    Find(kPellets10).progressValue(4);
    std::vector<std::pair<int, int>> progressEvents;
    // The handler gets the value from before the batch, so two pellets give one event per
    // achievement, with 4 and 0 as the previous values.
    auto seen = manager->AchievementProgressEvent.Subscribe(
        [&](Achievement* a, int32_t previous) { progressEvents.emplace_back(a->id(), previous); });
    Pellet();
    Pellet();  // 4 -> 6 in two steps: crosses half once
    Seconds(0.3f);
    EXPECT_EQ(progressEvents, (std::vector<std::pair<int, int>>{{kPellets10, 4}, {kPellets100, 0}}));
    // Only kPellets10 crosses a threshold, passing 5 of 10. kPellets100 moves from 0 to 2 and
    // queues nothing.
    EXPECT_EQ(notifications->pendingCount(), 1u);

    // 6 -> 10 crosses nine tenths and the whole: the queued snapshot is updated in place.
    for (int i = 0; i < 4; ++i) Pellet();
    Seconds(0.3f);
    ASSERT_EQ(notifications->pendingCount(), 1u);
    // Popping removes the snapshot, so the second attempt below comes back empty.
    std::optional<AchievementSnapshot> snapshot = notifications->TryPopSnapshot();
    ASSERT_TRUE(snapshot.has_value());
    EXPECT_EQ(snapshot->id(), kPellets10);
    EXPECT_TRUE(snapshot->isCompleted);
    EXPECT_EQ(snapshot->progressValue, 10);
    EXPECT_STREQ(AchievementNotificationManager::NotificationPrefab(*snapshot),
                 "Prefabs/AchievementCompletedNotification");
    EXPECT_FALSE(notifications->TryPopSnapshot().has_value());

    // The completed member still rides with its group but never grows past its target.
    Pellet();
    Seconds(0.3f);
    EXPECT_EQ(Find(kPellets10).progressValue(), 10);
    // kPellets100 has counted 2, 4 and 1 pellets. The completed kPellets10 no longer appears in
    // the report.
    EXPECT_EQ(validation.reports.back(), "30002:7");
}

TEST_F(AchievementManagerTest, AClaimReportsFirstThenGrantsTheRewards) {
    Create(&user);
    Achievement& chests = Find(kChests);
    // Setting the progress to the target of 2 makes the reward collectable without opening chests
    // or waiting for a batch.
    chests.progressValue(2);
    int claimed = 0;
    auto onClaim = manager->RewardClaimedEvent.Subscribe([&] { ++claimed; });
    AnalyticsUtils::ClearSentEvents();
    ASSERT_TRUE(chests.canBeCollected());
    manager->TryClaimReward(chests);
    EXPECT_EQ(validation.calls, (std::vector<std::string>{"CollectAchievementReward 30004"}));
    // The five coins come from the rewards of the chest achievement in the database, and the user
    // had none before.
    EXPECT_EQ(user.GetItemCount(*DescriptionDatabase::instance().FindDescription<ItemDescription>(int{kCoins}), false),
              5);
    EXPECT_TRUE(chests.rewardCollected);
    EXPECT_EQ(claimed, 1);
    const auto& sent = AnalyticsUtils::sentEvents();
    // Guards the calls to back() that follow, which are undefined on an empty list.
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().name, "achievementUnlocked");
    EXPECT_EQ(sent.back().parameters.at("achievementName"), chests.name());
    EXPECT_EQ(sent.back().parameters.at("rewardName"), "reward");
}

TEST_F(AchievementManagerTest, DestroyCountsWhatIsLeftOnlyWithAUser) {
    // The cast gives both list entries the same type; with a bare nullptr the list type could not
    // be deduced.
    for (BrenmoorLocalUser* current : {&user, static_cast<BrenmoorLocalUser*>(nullptr)}) {
        validation.reports.clear();
        Create(current);
        Kill();
        // The kill is still pending, and Destroy counts it at once instead of waiting for the
        // delay. Without a user it is dropped.
        manager->Destroy();
        EXPECT_EQ(validation.reports.size(), current != nullptr ? 1u : 0u);
        // Published after Destroy, so it must have no effect even once the batch delay has passed.
        Kill();
        Seconds(0.3f);
        EXPECT_EQ(validation.reports.size(), current != nullptr ? 1u : 0u);
        notifications->Destroy();
        // Both pointers are cleared here so that the next round can call Create and the fixture
        // destructor does not destroy them again.
        notifications.reset();
        manager.reset();
    }
}

}  // namespace
}  // namespace brenmoor::test::achievement_manager
