/*
 * Pins down how achievements clamp, group, sort and save their progress. A stub achievement
 * answers with a fixed step and counts how often it is asked, so a test can tell a member that was
 * consulted from one that grew. Messages go in through a group, which hands back the earlier
 * progress of the members that gained. Saved nodes go into a single achievement or into the item
 * that looks progress up by id.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "core/events/GameEventMessages.h"
#include "data/items/Achievements.h"

namespace brenmoor::test {
namespace {

// Counts revenges; `step` is what each adds (negative steps take progress away).
class RevengeAchievement final : public Achievement {
public:
    RevengeAchievement(const AchievementDescription& description, float step, bool supports)
        : Achievement(description), step(step), supports(supports) {}
    float step;
    bool supports;
    // Mutable because the const CalculateProgression raises it on every call.
    mutable int asked = 0;
    bool Supports(const IGameEventMessage& message) const override {
        // A member built with supports false refuses even a RevengeMessage, yet a group can still
        // ask it for its step.
        return supports && dynamic_cast<const RevengeMessage*>(&message) != nullptr;
    }
    float CalculateProgression(const IGameEventMessage&) const override {
        ++asked;
        return step;
    }
};

AchievementDescription Target(int id, int target) {
    AchievementDescription description;
    description.id = id;
    description.completeValue = target;
    return description;
}

TEST(AchievementsTest, ProgressAndPercentageAreClampedAndRoundHalvesToEven) {
    const AchievementDescription three = Target(1, 3), five = Target(2, 5);
    RevengeAchievement a(three, 1, true), b(five, 1, true);
    a.progressValue(-5);
    EXPECT_EQ(a.progressValue(), 0);
    // Cut to 32 bits this value would be 0, so the expected 3 shows that clamping comes before any
    // narrowing.
    a.progressValue(int64_t{1} << 40);
    EXPECT_EQ(a.progressValue(), 3);
    EXPECT_TRUE(a.isCompleted());
    EXPECT_EQ(a.progress(), "3/3");
    // 50% of 3 is 1.5 and gives 2, 50% of 5 is 2.5 and also gives 2, 70% of 5 is 3.5 and gives 4.
    // 250% would be 12.5 and stops at the target 5, and -10% stops at 0.
    const struct {
        RevengeAchievement* achievement;
        float percent;
        int expected;
    } rows[] = {{&a, 50.0f, 2}, {&b, 50.0f, 2}, {&b, 70.0f, 4}, {&b, 250.0f, 5}, {&b, -10.0f, 0}};
    for (const auto& row : rows) {
        row.achievement->percentCompleted(row.percent);
        EXPECT_EQ(row.achievement->progressValue(), row.expected) << row.percent;
    }
    b.progressValue(2);
    EXPECT_FLOAT_EQ(b.percentCompleted(), 40.0f);

    // A saved node is clamped too; without one nothing changes.
    AchievementNode node;
    node.id = 1;
    node.progress = 99;
    node.collected = true;
    RevengeAchievement c(three, 1, true);
    c.ReadSaveData(&node);
    EXPECT_EQ(c.progressValue(), 3);
    EXPECT_TRUE(c.rewardCollected);
    // Complete at 3 of 3, but the saved node says the reward was already taken.
    EXPECT_FALSE(c.canBeCollected());
    c.ReadSaveData(nullptr);
    EXPECT_EQ(c.progressValue(), 3);
    c.Reset();
    EXPECT_EQ(c.progressValue(), 0);
    EXPECT_FALSE(c.rewardCollected);
}

TEST(AchievementsTest, AGroupAsksEveryMemberAndReportsOnlyThoseThatGrew) {
    const AchievementDescription small = Target(1, 2), big = Target(2, 10), other = Target(3, 10);
    // Only second supports the revenge message. One supporting member is enough for the group to
    // ask the other two as well.
    RevengeAchievement first(small, 5, false), second(big, 1, true), shrinking(other, -1, false);
    AchievementGroup group({&first, &second, &shrinking});
    EXPECT_TRUE(group.TryProgress(GamePlayedMessage(GameMode::DeathMatch, true)).empty());
    EXPECT_EQ(first.asked, 0);

    const auto grown = group.TryProgress(RevengeMessage(GameMode::DeathMatch));
    EXPECT_EQ(first.asked, 1);
    EXPECT_EQ(shrinking.asked, 1);
    using Records = std::vector<AchievementProgressRecord>;
    // A record holds the progress before the message, here 0 for both. The step of -1 leaves
    // shrinking clamped at 0, so it gets no record.
    EXPECT_EQ(grown, (Records{{&first, 0}, {&second, 0}}));
    EXPECT_EQ(first.progressValue(), 2);  // clamped to the target
    EXPECT_EQ(shrinking.progressValue(), 0);
    EXPECT_EQ(group.availableAchievement(), &first);
    // The records follow the group's order, whichever way round it holds its members.
    AchievementGroup reversed({&shrinking, &second, &first});
    // Both groups point at the same achievements, so second starts from the 1 it gained through
    // the first group.
    EXPECT_EQ(reversed.TryProgress(RevengeMessage(GameMode::DeathMatch)), (Records{{&second, 1}}));  // first is full
    group.Reset();
    EXPECT_EQ(second.progressValue(), 0);
    EXPECT_EQ(reversed.TryProgress(RevengeMessage(GameMode::DeathMatch)), (Records{{&second, 0}, {&first, 0}}));
}

TEST(AchievementsTest, ScreensOrderCollectableThenUncollectedThenByPercentageAndId) {
    std::vector<AchievementDescription> descriptions;
    for (int id = 1; id <= 6; ++id) descriptions.push_back(Target(id, 10));
    std::vector<std::unique_ptr<RevengeAchievement>> all;
    // All descriptions are in place before the first achievement is built, as a later push_back
    // could move the elements they were constructed from.
    for (const auto& d : descriptions) all.push_back(std::make_unique<RevengeAchievement>(d, 1, true));
    all[0]->progressValue(10);  // collected, complete
    all[0]->rewardCollected = true;
    all[1]->progressValue(10);  // collected, complete
    all[1]->rewardCollected = true;
    all[2]->progressValue(10);  // collectable
    all[3]->progressValue(2);
    all[4]->progressValue(7);
    all[5]->progressValue(7);
    std::vector<Achievement*> order;
    for (auto& a : all) order.push_back(a.get());
    std::sort(order.begin(), order.end(), [](const Achievement* a, const Achievement* b) {
        // std::sort needs a strict order, so equal elements must give false.
        return AchievementCompareUtils::CompareAchievements(*a, *b) < 0;
    });
    std::vector<int> ids;
    for (const Achievement* a : order) ids.push_back(a->id());
    // 3 is complete and uncollected. 5 and 6 tie at 70% and go by ascending id, ahead of 4 at 20%.
    // The collected 2 and 1 tie at 100% and come with the higher id first.
    EXPECT_EQ(ids, (std::vector<int>{3, 5, 6, 4, 2, 1}));

    AchievementGroup empty, some({all[3].get()});
    // A positive result puts the empty group after the one that has a member.
    EXPECT_GT(AchievementCompareUtils::CompareGroups(empty, some), 0);
    // The snapshot holds its own values, so the later move from 7 to 9 does not reach it.
    const AchievementSnapshot snapshot(*all[4]);
    all[4]->progressValue(9);
    EXPECT_EQ(snapshot.progressValue, 7);
    EXPECT_EQ(snapshot.progress, "7/10");
    EXPECT_FLOAT_EQ(snapshot.percentCompleted, 70.0f);
}

TEST(AchievementsTest, TheItemKeepsTheFirstOfTwoSavedNodesOfOneId) {
    AchievementItemDescription description;
    std::shared_ptr<BaseItem> item = description.CreateItem();
    AchievementItemNode node;
    node.achievements.emplace();
    for (int progress : {4, 9}) {
        auto saved = std::make_unique<AchievementNode>();
        saved->id = 7;
        saved->progress = progress;
        node.achievements->push_back(std::move(saved));
    }
    item->ReadSaveData(node);
    auto& achievements = static_cast<AchievementItem&>(*item);
    const AchievementDescription seven = Target(7, 10), eight = Target(8, 10);
    ASSERT_NE(achievements.GetProgress(seven), nullptr);
    EXPECT_EQ(achievements.GetProgress(seven)->progress, 4);
    EXPECT_EQ(achievements.GetProgress(eight), nullptr);

    RevengeAchievement eightAchievement(eight, 1, true);
    eightAchievement.progressValue(3);
    AchievementNode& appended = AchievementItemNodeExtensions::FindOrCreateAchievementNode(node, eightAchievement);
    EXPECT_EQ(appended.progress, 3);
    // Both nodes of id 7 stay in the list, and one for id 8 is appended with the achievement's
    // progress.
    EXPECT_EQ(node.achievements->size(), 3u);
    // The same address shows that the second call found the node by id and added nothing.
    EXPECT_EQ(&AchievementItemNodeExtensions::FindOrCreateAchievementNode(node, eightAchievement), &appended);
}

}  // namespace
}  // namespace brenmoor::test
