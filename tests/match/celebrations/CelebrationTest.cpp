// The celebrations: kill streaks against a streak duration, head-on kills, revenge by user
// id, and the badges they queue.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/descriptions/CelebrationConditionChecker.h"
#include "data/descriptions/CelebrationDescription.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/SnakeDescription.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "match/IMatchPlayers.h"
#include "match/MatchTemplates.h"
#include "match/celebrations/CelebrationManager.h"
#include "match/celebrations/KillStreakCounter.h"
#include "presentation/snake/ISnakeViews.h"
#include "simulation/models/PlayerModel.h"
#include "tests/match/MatchFixture.h"
#include "ui/match/GameNotificationContainer.h"
#include "ui/match/SnakeNameBadge.h"

namespace brenmoor {
namespace celebration_test {
namespace {

// The links tie each id and path to a type name, and the descriptions give the fields under the
// same path. The order of the links is the order in which the checkers are expected. The kill
// targets 2 and 3 belong to two separate descriptions of one type.
constexpr const char* kDatabase = R"({"links":[
 {"id":1,"path":"Celebrations/HeadOn","typeName":"HeadCollisionCelebrationDescription"},
 {"id":2,"path":"Celebrations/Streak2","typeName":"KillStreakCelebrationDescription"},
 {"id":3,"path":"Celebrations/Streak3","typeName":"KillStreakCelebrationDescription"},
 {"id":4,"path":"Celebrations/Revenge","typeName":"RevengeCelebrationDescription"}],
 "descriptions":{
 "Celebrations/HeadOn":{"id":1,"uiSprite":"HeadOn"},
 "Celebrations/Streak2":{"id":2,"uiSprite":"Streak2","killTarget":2},
 "Celebrations/Streak3":{"id":3,"uiSprite":"Streak3","killTarget":3},
 "Celebrations/Revenge":{"id":4,"uiSprite":"Revenge"}}})";

constexpr int kLocal = 0;

class Players final : public IMatchPlayers {
public:
    // An id that is not in the table gives null, which the revenge test uses for a killer that is
    // not a player.
    PlayerModel* GetPlayerByPlayerId(int playerId) const override {
        auto it = players.find(playerId);
        return it != players.end() ? it->second.get() : nullptr;
    }
    // An id already in use gets a new model and the old one is freed.
    void Add(int id, const std::string& userId) {
        players[id] = std::make_unique<PlayerModel>(static_cast<std::uint8_t>(id), userId, false);
    }
    std::map<int, std::unique_ptr<PlayerModel>> players;
};

// The tests raise kill and death events on the snakes table by hand and read `shown`, which lists
// the sprite names in the order the checkers fired.
class CelebrationTest : public MatchEngineTest {
protected:
    CelebrationTest() {
        // The database has to be in place before the manager is initialized, as there is one
        // checker for each of its descriptions.
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(kDatabase));
        engine::Templates::Get().Register(CelebrationManager::BADGE_PREFAB_NAME,
                                          [](engine::GameObject& root) { root.AddComponent<CelebrationBadge>(); });
        snakes.SetLocalPlayerId(kLocal);
        // The kill times and the long pauses in the tests are all chosen around these 5 s.
        snake.killStreakDuration = 5.0f;
        container = engine::GameObject::Create("Notifications")->AddComponent<GameNotificationContainer>();
        engine::GameObject* object = engine::GameObject::Create("Celebrations");
        object->AddComponent<KillStreakCounter>();
        manager = object->AddComponent<CelebrationManager>();
        manager->Initialize(&snakes, &players, container, &snake);
        // The checkers exist once Initialize has run, so subscribing comes after it.
        for (const auto& checker : manager->conditionCheckers())
            subs.push_back(checker->ShowCelebrationEvent.Subscribe(
                [this](CelebrationConditionChecker* c) { shown.push_back(c->description->uiSprite); }));
    }
    ~CelebrationTest() override {
        subs.clear();
        // The instance is static and would otherwise carry over into the next test.
        DescriptionDatabase::SetInstance(nullptr);
    }
    // Moves in steps of 0.25 s, and the margin stops rounding from adding a step. Kill times in
    // multiples of 0.25 s are therefore met without overshooting.
    void StepTo(float time) {
        while (engine::Time::time() + 1e-4f < time) engine.Step(0.25f);
    }
    void Kill(int dead, int killer, SnakeDeathType reason = SnakeDeathType::BodyCollision) {
        snakes.snakeKilled(dead, killer, 10, reason);
    }
    // One local death raises two events: the local one that names the killer, then the general one
    // that every kill raises.
    void LocalDies(int killer) {
        snakes.playerSnakeDead(nullptr, 10, static_cast<std::uint8_t>(killer), SnakeDeathType::BodyCollision);
        Kill(kLocal, killer);
    }

    SnakeViewsTable snakes;
    Players players;
    SnakeDescription snake;
    GameNotificationContainer* container = nullptr;
    CelebrationManager* manager = nullptr;
    std::vector<std::string> shown;
    std::vector<engine::Subscription> subs;
};

TEST_F(CelebrationTest, OneCheckerPerDescriptionInDatabaseOrder) {
    ASSERT_EQ(manager->conditionCheckers().size(), 4u);
    EXPECT_NE(dynamic_cast<HeadCollisionCelebrationConditionChecker*>(manager->conditionCheckers()[0].get()), nullptr);
    EXPECT_NE(manager->GetCelebrationConditionChecker<RevengeCelebrationConditionChecker>(), nullptr);
    // Two checkers have this type, and the lookup gives the first in database order, with id 2.
    EXPECT_EQ(manager->GetCelebrationConditionChecker<KillStreakCelebrationConditionChecker>()->description->id, 2);
}

TEST_F(CelebrationTest, StreaksByKillTimes) {
    struct Case {
        std::vector<float> killTimes;
        std::vector<std::string> expected;
    };
    // Times count from the start of the case. In the first, the gaps are 4 s and 4.5 s, both under
    // 5 s, so the streak reaches 3 although 8.5 s pass in all: the limit runs from the last kill,
    // not the first.
    const Case cases[] = {
        {{0.0f, 4.0f, 8.5f}, {"Streak2", "Streak3"}},
        {{0.0f, 5.5f}, {}},                                  // the streak ran out at 5 s and restarted
        {{0.0f, 1.0f, 2.0f, 3.0f}, {"Streak2", "Streak3"}},  // each target at most once per streak
    };
    for (const Case& c : cases) {
        shown.clear();
        // The cases share one counter, so 20 s pass to let the 5 s streak of the previous case run
        // out.
        const float start = engine::Time::time() + 20.0f;  // past any earlier streak
        StepTo(start);
        // Victims are numbered from 10 up, which keeps them apart from the local player, 0.
        int victim = 10;
        for (float t : c.killTimes) {
            StepTo(start + t);
            Kill(victim++, kLocal);
        }
        EXPECT_EQ(shown, c.expected) << "kills: " << c.killTimes.size();
    }
}

TEST_F(CelebrationTest, TheLocalDeathEndsTheStreakAndOthersKillsDoNotCount) {
    Kill(10, kLocal);
    Kill(11, 12);  // someone else's kill
    EXPECT_EQ(manager->killStreakCounter()->killCount(), 1);
    LocalDies(12);
    EXPECT_EQ(manager->killStreakCounter()->killCount(), 0);
    // The count starts again at 1. Had the death not reset it, this would be the second kill and
    // Streak2 would show.
    Kill(13, kLocal);
    EXPECT_EQ(manager->killStreakCounter()->killCount(), 1);
    EXPECT_TRUE(shown.empty());
}

TEST_F(CelebrationTest, AHeadOnSecondKillQueuesTheStreakBadgeFirst) {
    Kill(10, kLocal);
    // This kill meets two conditions at once. The streak must come out first even though HeadOn
    // stands first in the database.
    Kill(11, kLocal, SnakeDeathType::HeadCollision);
    EXPECT_EQ(shown, (std::vector<std::string>{"Streak2", "HeadOn"}));
    // One badge at a time: the first shows, the second waits.
    auto* current = dynamic_cast<CelebrationBadge*>(container->currentNotification());
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->sprite(), "Streak2");
    EXPECT_EQ(container->queuedCount(), 1u);
    // Someone else's head-on kill is not ours.
    Kill(12, 13, SnakeDeathType::HeadCollision);
    EXPECT_EQ(shown.size(), 2u);

    // Has to clear the badge on display and the waiting one alike.
    manager->DestroyAllBadges();
    EXPECT_EQ(container->currentNotification(), nullptr);
    EXPECT_EQ(container->queuedCount(), 0u);
}

TEST_F(CelebrationTest, RevengeIsOnTheLastKillerByUserIdOnce) {
    players.Add(5, "userA");
    players.Add(6, "userB");
    LocalDies(5);
    auto* revenge = manager->GetCelebrationConditionChecker<RevengeCelebrationConditionChecker>();
    ASSERT_TRUE(revenge->nemesisId.has_value());
    EXPECT_EQ(*revenge->nemesisId, "userA");
    // The 20 s pauses keep the kills in this test from forming a streak, whose badge would also
    // land in `shown`.
    StepTo(engine::Time::time() + 20.0f);
    // Killing someone else shows nothing and leaves userA as the nemesis for the kill further
    // down.
    Kill(6, kLocal);
    EXPECT_TRUE(shown.empty());
    StepTo(engine::Time::time() + 20.0f);
    // A respawned with another player id: still the same user.
    players.players.erase(5);
    players.Add(7, "userA");
    Kill(7, kLocal);
    EXPECT_EQ(shown, std::vector<std::string>{"Revenge"});
    // The revenge uses up the nemesis, so killing the same user once more shows nothing.
    EXPECT_FALSE(revenge->nemesisId.has_value());
    StepTo(engine::Time::time() + 20.0f);
    Kill(7, kLocal);
    EXPECT_EQ(shown.size(), 1u);

    // Killing itself, or a killer that is not a player, names no nemesis.
    LocalDies(kLocal);
    // The table holds no player 40, so the lookup gives null and no nemesis is set.
    LocalDies(40);
    EXPECT_FALSE(revenge->nemesisId.has_value());
}

TEST_F(CelebrationTest, NameBadgesTakeTheirNemesisFromTheManagersRevengeChecker) {
    RegisterMatchTemplates();
    PlayerModel player(5, "userA", false);
    SnakeNameBadge* badge = SnakeNameBadge::Create(nullptr);
    badge->SetSnake(&player, nullptr, nullptr, nullptr, nullptr, static_cast<const CelebrationManager*>(manager));
    EXPECT_EQ(badge->revengeConditionChecker(),
              manager->GetCelebrationConditionChecker<RevengeCelebrationConditionChecker>());
    // Passing no manager must drop the checker taken from the earlier call and leave the nemesis
    // icon hidden.
    badge->SetSnake(&player, nullptr, nullptr, nullptr, nullptr, static_cast<const CelebrationManager*>(nullptr));
    EXPECT_EQ(badge->revengeConditionChecker(), nullptr);
    EXPECT_FALSE(badge->nemesisIcon->activeSelf());
}

TEST_F(CelebrationTest, DestroyedManagerStopsListening) {
    // The same two kills give Streak2 and HeadOn while the manager lives, so an empty list shows
    // that its listeners went with it.
    engine::DestroyImmediate(&manager->gameObject());
    Kill(10, kLocal);
    Kill(11, kLocal, SnakeDeathType::HeadCollision);
    EXPECT_TRUE(shown.empty());
}

}  // namespace
}  // namespace celebration_test
}  // namespace brenmoor
