/*
 * Drives the kill streak, head collision and revenge checkers by calling their event methods
 * directly, with a small fake match in place of a running game. A checker that finds its condition
 * met raises ShowCelebrationEvent, and Shown records the description it fired for, so tests can
 * compare both the number and the order of celebrations. The last test goes through a real event
 * to check that Destroy cuts the checker off.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/descriptions/CelebrationConditionChecker.h"
#include "data/descriptions/CelebrationDescription.h"

using namespace brenmoor;

namespace {

// Snake ids are player ids here; player 1 is the local one.
struct Match final : ICelebrationMatchState {
    // Tests reset this to play a match without a local snake.
    std::optional<int32_t> local = 1;
    std::map<int32_t, std::string> users = {{1, "me"}, {2, "A"}, {3, "B"}};
    std::optional<int32_t> localSnakeId() const override { return local; }
    std::optional<std::string> FindPlayerUserId(int32_t playerId) const override {
        // An id absent from users yields no user id, which stands for an unknown player.
        auto it = users.find(playerId);
        return it == users.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    std::optional<std::string> FindSnakePlayerUserId(int32_t snakeId) const override {
        return FindPlayerUserId(snakeId);
    }
};

struct Shown {
    std::vector<const CelebrationDescription*> order;
    // The handler captures this Shown by pointer, so the object must stay in place for as long as
    // the returned subscription is active.
    engine::Subscription Watch(CelebrationConditionChecker& checker) {
        return checker.ShowCelebrationEvent.Subscribe(
            [this](CelebrationConditionChecker* c) { order.push_back(c->description); });
    }
};

TEST(CelebrationCheckers, KillStreakTargetsFireAsTheCountReachesThem) {
    KillStreakCelebrationDescription two, three;
    two.killTarget = 2;
    three.killTarget = 3;
    Match match;
    KillStreakCelebrationConditionChecker twoChecker(two, nullptr, nullptr, &match, nullptr);
    KillStreakCelebrationConditionChecker threeChecker(three, nullptr, nullptr, &match, nullptr);
    struct Case {
        std::vector<int32_t> counts;
        std::vector<const CelebrationDescription*> expected;
    };
    // A checker fires when the count equals its target, not when it passes it. The checkers are
    // shared by all cases, so the last case jumps from 2 to 4 and neither fires, though 4 is above
    // both targets.
    const Case cases[] = {
        {{1, 2, 3}, {&two, &three}},
        {{1, 1}, {}},  // the streak restarted
        {{1, 2, 1, 2}, {&two, &two}},
        {{4, 5}, {}},
    };
    for (const Case& c : cases) {
        // Declared before the subscriptions so that it is destroyed after them.
        Shown shown;
        auto a = shown.Watch(twoChecker);
        auto b = shown.Watch(threeChecker);
        for (int32_t count : c.counts) {
            twoChecker.OnKillCountChanged(count);
            threeChecker.OnKillCountChanged(count);
        }
        EXPECT_EQ(shown.order, c.expected) << c.counts.size();
    }
}

TEST(CelebrationCheckers, HeadOnKillsCountOnlyForTheLocalSnake) {
    HeadCollisionCelebrationDescription description;
    Match match;
    HeadCollisionCelebrationConditionChecker checker(description, nullptr, nullptr, &match);
    Shown shown;
    auto watch = shown.Watch(checker);
    // The arguments are the dead snake, its killer, the pellets and the death type. Here the
    // killer is local but the type is wrong; in the next call it is the other way round.
    checker.OnSnakeKilled(2, 1, 10, SnakeDeathType::BodyCollision);
    checker.OnSnakeKilled(2, 3, 10, SnakeDeathType::HeadCollision);
    EXPECT_TRUE(shown.order.empty());
    checker.OnSnakeKilled(2, 1, 10, SnakeDeathType::HeadCollision);
    EXPECT_EQ(shown.order.size(), 1u);
    match.local.reset();  // no local snake: nobody earns it
    checker.OnSnakeKilled(2, 1, 10, SnakeDeathType::HeadCollision);
    EXPECT_EQ(shown.order.size(), 1u);
}

TEST(CelebrationCheckers, RevengeIsOnTheLastKillerByUserIdOnce) {
    RevengeCelebrationDescription description;
    Match match;
    RevengeCelebrationConditionChecker checker(description, nullptr, nullptr, &match);
    Shown shown;
    auto watch = shown.Watch(checker);
    checker.OnPlayerSnakeDead(1, 5, 2, SnakeDeathType::BodyCollision);  // A killed us
    // The nemesis is kept as a user id, not a snake id, so it still matches when that player
    // returns as snake 7 below.
    EXPECT_EQ(checker.nemesisId, "A");
    checker.OnSnakeKilled(3, 1, 5, SnakeDeathType::BodyCollision);  // we kill B
    EXPECT_TRUE(shown.order.empty());
    checker.OnSnakeKilled(2, 3, 5, SnakeDeathType::BodyCollision);  // B kills A
    EXPECT_TRUE(shown.order.empty());
    match.users[7] = "A";  // A respawned with another snake
    checker.OnSnakeKilled(7, 1, 5, SnakeDeathType::BodyCollision);
    EXPECT_EQ(shown.order.size(), 1u);
    // Taking revenge clears the nemesis, so a further kill of the same player earns nothing.
    EXPECT_FALSE(checker.nemesisId.has_value());
    checker.OnSnakeKilled(7, 1, 5, SnakeDeathType::BodyCollision);  // again: nothing until A kills us
    EXPECT_EQ(shown.order.size(), 1u);

    // Our own death (low byte of the killer is our id) or an unknown killer names no nemesis.
    checker.OnPlayerSnakeDead(1, 5, 0x101, SnakeDeathType::Lava);
    // Id 42 has no entry in users, so there is no user id to remember.
    checker.OnPlayerSnakeDead(1, 5, 42, SnakeDeathType::BodyCollision);
    EXPECT_FALSE(checker.nemesisId.has_value());
}

TEST(CelebrationCheckers, DestroyRemovesTheSubscriptionsTheMakerAdded) {
    HeadCollisionCelebrationDescription description;
    Match match;
    HeadCollisionCelebrationConditionChecker checker(description, nullptr, nullptr, &match);
    engine::Event<int32_t, int32_t, int32_t, SnakeDeathType> snakeKilled;
    // Destroy drops what is stored in this list, so a subscription kept elsewhere would go on
    // calling the checker.
    checker.subscriptions.push_back(
        snakeKilled.Subscribe([&](int32_t dead, int32_t killer, int32_t pellets, SnakeDeathType reason) {
            checker.OnSnakeKilled(dead, killer, pellets, reason);
        }));
    Shown shown;
    auto watch = shown.Watch(checker);
    snakeKilled.Invoke(2, 1, 0, SnakeDeathType::HeadCollision);
    checker.Destroy();
    snakeKilled.Invoke(2, 1, 0, SnakeDeathType::HeadCollision);
    // The first kill counted and the second, after Destroy, never reached the checker; otherwise
    // this would be 2.
    EXPECT_EQ(shown.order.size(), 1u);
    EXPECT_TRUE(checker.subscriptions.empty());
}

}  // namespace
