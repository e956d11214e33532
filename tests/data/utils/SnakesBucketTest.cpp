#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/utils/SnakesBucket.h"

namespace brenmoor {
namespace {

struct View {
    std::string userId;
    std::string playerUserId() const { return userId; }
};

struct Manager {
    engine::Event<View*> SnakeCreatedEvent;
    engine::Event<View*> SnakeDestroyedEvent;
    std::vector<View*> snakes;
    std::vector<View*> GetSnakes() const { return snakes; }
    // Add and Remove both change the list before they raise the event, so a listener that calls
    // GetSnakes sees the new state.
    void Add(View* v) {
        snakes.push_back(v);
        SnakeCreatedEvent.Invoke(v);
    }
    void Remove(View* v) {
        std::erase(snakes, v);
        SnakeDestroyedEvent.Invoke(v);
    }
};

struct Friends : IFriendsData {
    std::set<std::string> ids;
    int friendCount() const override { return static_cast<int>(ids.size()); }
    bool IsFriend(const std::string& userId) const override { return ids.count(userId) != 0; }
    const std::vector<std::string>& GetFriends() const override { return list; }
    const std::vector<FriendInvite>& GetFriendInvites() const override { return invites; }
    int GetNewFriendCount() const override { return 0; }
    int GetNewFriendInviteCount() const override { return 0; }
    bool HasMaxFriendCount() const override { return false; }
    // Returned by reference, so it has to be a member. It is not filled from ids: friendCount
    // gives 3 in the fixture while GetFriends is empty.
    std::vector<std::string> list;
    std::vector<FriendInvite> invites;
};

class SnakesBucketTest : public ::testing::Test {
protected:
    View a{"A"}, b{"B"}, x{"X"}, y{"Y"}, f{"F"};
    Manager manager;
    Friends friendsOfPlayer;
    SnakesBucketTest() { friendsOfPlayer.ids = {"A", "B", "F"}; }
    static std::string Visit(SnakesBucket<Manager, View>& bucket, int count) {
        std::string order;
        for (int i = 0; i < count; ++i) {
            View* v = bucket.GetNextSnake();
            order += v != nullptr ? v->userId : "-";
        }
        return order;
    }
};

TEST_F(SnakesBucketTest, FriendsFirstThenOthersRoundAfterRound) {
    manager.snakes = {&x, &a};
    SnakesBucket<Manager, View> bucket(&manager, "", &friendsOfPlayer);
    manager.Add(&b);
    manager.Add(&y);
    EXPECT_EQ(Visit(bucket, 5), "ABXYA");
}

TEST_F(SnakesBucketTest, TheJoinedFriendIsVisitedNext) {
    manager.snakes = {&a, &b, &x};
    SnakesBucket<Manager, View> bucket(&manager, "F", &friendsOfPlayer);
    EXPECT_EQ(Visit(bucket, 1), "A");  // B is next
    manager.Add(&f);
    // F takes the turn that was B's and B moves behind it; X and A then complete the round.
    EXPECT_EQ(Visit(bucket, 4), "FBXA");
}

TEST_F(SnakesBucketTest, RemovingAVisitedSnakeKeepsTheNextOne) {
    manager.snakes = {&a, &b, &x, &y};
    SnakesBucket<Manager, View> bucket(&manager, "", &friendsOfPlayer);
    EXPECT_EQ(Visit(bucket, 3), "ABX");
    // The turn stands at Y. Without X the others are one shorter, and Y must be neither skipped
    // nor put off to the next round.
    manager.Remove(&x);
    EXPECT_EQ(Visit(bucket, 1), "Y");
    manager.Remove(&a);
    EXPECT_EQ(Visit(bucket, 2), "BY");
    bucket.Destroy();
    manager.Remove(&b);  // no longer followed
    EXPECT_EQ(bucket.friends.size(), 1u);

    Manager empty;
    SnakesBucket<Manager, View> none(&empty, "", nullptr);
    EXPECT_EQ(none.GetNextSnake(), nullptr);
}

}  // namespace
}  // namespace brenmoor
