/*
 * Exercises the static helpers that work on plain save nodes: appointments, buckets, pending chest
 * rewards, friends and guilds. Each test builds a node in memory, passes it to the helpers and
 * reads back either the helper's answer or the node's own fields, since the node carries the state
 * from one call to the next. The steps within a test therefore depend on their order. The bucket
 * tests also need a SaveTestDatabase alive while they run, and the guild test replaces the random
 * source to fix which successor is chosen.
 */
#include <gtest/gtest.h>

#include <map>

#include "data/saves/SaveNodeExtensions.h"
#include "engine/Random.h"
#include "support/SaveTestDatabase.h"

namespace brenmoor {
namespace save_node_extensions_test {
namespace {

using namespace test;

// Builds a UTC time, so the conversion to Unix milliseconds does not depend on the time zone of
// the machine running the tests.
DateTime U(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Utc);
}

TEST(AppointmentNodeExtensions, StartCompletionAndSkips) {
    using A = AppointmentNodeExtensions;
    AppointmentNode node;
    node.skipped = true;
    EXPECT_FALSE(A::IsActive(node, U(2024, 1, 1)));
    EXPECT_FALSE(A::IsCompleted(node, U(2024, 1, 1)));  // not started, even when skipped
    node.skipped = false;
    // Start time and duration are both in milliseconds. The appointment runs from 12:00:00 to
    // 12:01:00: 12:00:59 is still active, and 12:01:00 itself already counts as completed.
    node.startTime = U(2024, 1, 1, 12).ToUnixMilliseconds();
    node.duration = 60'000.0f;
    EXPECT_DOUBLE_EQ(A::GetElapsedTimeMilliseconds(node, U(2024, 1, 1, 12, 0, 30)), 30'000.0);
    // Elapsed time is signed and is not clamped to zero before the start.
    EXPECT_LT(A::GetElapsedTimeMilliseconds(node, U(2024, 1, 1, 11)), 0.0);
    EXPECT_TRUE(A::IsActive(node, U(2024, 1, 1, 12, 0, 59)));
    EXPECT_TRUE(A::IsCompleted(node, U(2024, 1, 1, 12, 1)));
    // Skipping completes a started appointment at once, here with no time elapsed. The same flag
    // had no effect above while no start time was set.
    node.skipped = true;
    EXPECT_TRUE(A::IsCompleted(node, U(2024, 1, 1, 12)));
}

TEST(SaveNodeExtensions, TaskBucketStartsOverAfterItsResetCount) {
    SaveTestDatabase db;
    using B = BucketItemNodeExtensions;
    BucketItemNode bucket;
    bucket.id = kTaskBucket;
    EXPECT_EQ(B::GetEntriesLeft<TestTaskEntryDescription>(bucket).size(), 5u);
    B::PickEntry<TestTaskEntryDescription>(bucket, 2);
    B::PickEntry<TestTaskEntryDescription>(bucket, 4);
    ASSERT_EQ(bucket.entries->size(), 2u);
    EXPECT_EQ(B::GetEntriesLeft<TestTaskEntryDescription>(bucket).size(), 3u);
    // Two picks out of five are enough to call for a reset although three entries are left, so the
    // reset does not wait for an empty bucket.
    EXPECT_TRUE(B::ShouldReset<TestTaskEntryDescription>(bucket));
    // Entry 4 was already picked in the previous round. The refill drops both old picks before
    // this one is recorded, which leaves one entry with a count of 1 rather than 2.
    B::PickEntry<TestTaskEntryDescription>(bucket, 4);  // refills first
    ASSERT_EQ(bucket.entries->size(), 1u);
    EXPECT_EQ(bucket.entries->front()->id, 4);
    EXPECT_EQ(bucket.entries->front()->count(), 1);
}

TEST(SaveNodeExtensions, RewardBucketDrawsEachEntryByItsWeight) {
    SaveTestDatabase db;
    using R = BucketRewardsItemNodeExtensions;
    BucketRewardsItemNode bucket;
    bucket.id = kRewardBucket;
    std::map<int, int> draws;
    // The four draws make up one full round, three of entry 7 and one of entry 8. Which draw gives
    // which entry is left open, so just the totals are compared.
    for (int i = 0; i < 4; ++i) {
        const BucketRewardsEntryDescription* e = R::PickNextRewardsEntry(bucket);
        ASSERT_NE(e, nullptr);
        ++draws[e->id];
    }
    EXPECT_EQ(draws[7], 3);
    EXPECT_EQ(draws[8], 1);
    EXPECT_EQ(draws.count(9), 0u);  // weight 0: never drawn, and it does not keep the bucket from emptying
    EXPECT_TRUE(R::IsEmpty(bucket));
    R::PickNextRewardsEntry(bucket);  // starts over
    int total = 0;
    // A total of 1 shows that the fifth draw cleared the four earlier counts and did not add to
    // them.
    for (const auto& n : *bucket.rewardEntries) total += n->count;
    EXPECT_EQ(total, 1);
}

TEST(SaveNodeExtensions, PendingChestRewards) {
    EXPECT_TRUE(PendingChestRewardsItemNodeExtensions::GetRewards(nullptr).empty());
    PendingChestRewardsItemNode chest;
    EXPECT_TRUE(PendingChestRewardsItemNodeExtensions::GetRewards(&chest).empty());
    // The reward list is optional. The null chest and the chest with an unset list above both give
    // an empty result, and the list has to be engaged before anything is pushed into it.
    chest.rewards.emplace();
    auto pending = std::make_unique<PendingResourceRewardNode>();
    pending->count = 40;
    pending->description = std::make_unique<ItemComponentNode>();
    pending->description->id = 20001;
    chest.rewards->push_back(std::move(pending));
    auto rewards = PendingChestRewardsItemNodeExtensions::GetRewards(&chest);
    ASSERT_EQ(rewards.size(), 1u);
    // The result joins two levels of the node: the id comes from the nested description, the count
    // from the pending reward itself.
    EXPECT_EQ(rewards[0]->id, 20001);
    EXPECT_EQ(rewards[0]->count, 40);
}

TEST(FriendsNodeExtensions, OneEntryPerFriendAndNoAutomaticReadding) {
    using F = FriendsNodeExtensions;
    FriendsNode friends;
    F::AddFriend(friends, "ann", false);
    F::AddFriend(friends, "ann", false);
    EXPECT_EQ(F::GetFriendCount(friends), 1);
    F::AddFriend(friends, "bob", true);
    EXPECT_TRUE(F::IsFriend(friends, "bob"));
    // Refused here because bob is already a friend. After the removal below the answer stays false
    // for another reason, so the node must still remember him, while GetFriends no longer lists
    // him.
    EXPECT_FALSE(F::CanAddFriendWithFacebook(friends, "bob"));
    F::RemoveFriend(friends, "bob");
    EXPECT_FALSE(F::IsFriend(friends, "bob"));
    EXPECT_FALSE(F::CanAddFriendWithFacebook(friends, "bob"));  // once removed, never re-added automatically
    EXPECT_TRUE(F::CanAddFriendWithFacebook(friends, "cid"));
    EXPECT_EQ(F::GetFriends(friends), std::vector<std::string>{"ann"});
}

TEST(GuildNodeExtensions, RolesOwnersAndTransfers) {
    using G = GuildNodeExtensions;
    DetailGuildNode guild;
    guild.ownerUserId = "olga";
    // A lone owner cannot be removed: the call fails, leaves the owner in place and does not
    // create the manager list as a side effect.
    EXPECT_FALSE(G::TryRemoveOwner(guild));
    EXPECT_EQ(guild.ownerUserId, "olga");
    EXPECT_FALSE(guild.managerUserIds);

    G::AddUser(guild, Role::Manager, "max");
    G::AddUser(guild, Role::Member, "mia");
    EXPECT_EQ(G::GetRole(guild, "olga"), Role::Owner);
    EXPECT_EQ(G::GetRole(guild, "max"), Role::Manager);
    EXPECT_EQ(G::GetRole(guild, "mia"), Role::Member);
    EXPECT_FALSE(G::GetRole(guild, "nobody"));

    // The new owner leaves the member list; the old owner becomes a manager.
    G::AddUser(guild, Role::Owner, "mia");
    EXPECT_EQ(guild.ownerUserId, "mia");
    EXPECT_EQ(*guild.memberUserIds, std::vector<std::string>{});
    // The former owner is appended behind the existing managers. This order matters for the
    // scripted draw that follows.
    EXPECT_EQ(*guild.managerUserIds, (std::vector<std::string>{"max", "olga"}));

    // The scripted value 1 selects index 1 of the managers {"max", "olga"}, so olga succeeds mia
    // and leaves the manager list. The source is declared before the scope that installs it, so it
    // outlives that scope.
    engine::ScriptedRandomSource scripted;
    scripted.PushInt(1);
    engine::ScopedRandomSource useScripted(scripted);
    EXPECT_TRUE(G::TryRemoveUser(guild, Role::Owner, "mia"));
    EXPECT_EQ(guild.ownerUserId, "olga");
    EXPECT_EQ(*guild.managerUserIds, std::vector<std::string>{"max"});
    EXPECT_TRUE(G::TryRemoveUser(guild, Role::Manager, "max"));
    EXPECT_TRUE(guild.managerUserIds->empty());
    // Both lists are empty by now and olga is the sole person left, so there is no one to hand the
    // guild to.
    EXPECT_FALSE(G::TryTransferOwnership(guild, nullptr));
}

}  // namespace
}  // namespace save_node_extensions_test
}  // namespace brenmoor
