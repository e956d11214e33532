/*
 * Checks the rules of two offline modes by stepping a test engine through fixed frames and noting
 * when their events fire. The first tests put a rules component on a bare game object and pass
 * null for collaborators the case does without, so times and radii can be worked out by hand. The
 * last two play a whole match, remove snakes through the server's spawner and read the winner from
 * the messages the client received. Timed rules move on only while the engine steps, so their
 * events are checked after the frames that could raise them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/collections/IdPool.h"
#include "data/descriptions/GameModeDescription.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "match/controller/SnakeManager.h"
#include "offline/server/DaruzIdezazOfflineController.h"
#include "offline/server/DeathMatchOfflineController.h"
#include "offline/spawners/SnakeSpawner.h"
#include "presentation/snake/SnakeView.h"
#include "simulation/level/LevelModel.h"
#include "simulation/snake/SnakeModel.h"
#include "tests/match/MatchFixture.h"
#include "tests/offline/server/OfflineServerTestFixture.h"

namespace brenmoor::testing {
namespace {

class OfflineRulesTest : public MatchEngineTest {
protected:
    OfflineRulesTest() : random(7u), scopedRandom(random) {}
    // The body runs before the members are destroyed, so the rules components go while `level` and
    // `ids`, which they were given by pointer, still exist.
    ~OfflineRulesTest() override {
        if (object != nullptr) engine::DestroyImmediate(object);
    }
    // Steps until the time reaches `until`, calling `each` after every frame.
    template <typename F>
    void RunUntil(float until, float dt, F each) {
        // Half a step of slack keeps rounding in the summed time from adding a frame. With `until`
        // 230 and `dt` 0.25 the loop ends once the time reaches 229.875 or more, which is the
        // frame at 230.
        while (engine::Time::time() < until - dt * 0.5f) {
            engine.Step(dt);
            each();
        }
    }

    // Declared before `scopedRandom`, which is built from it; members are initialised in
    // declaration order. The fixed seed makes each run draw the same numbers.
    engine::SeededRandom random;
    engine::ScopedRandomSource scopedRandom;
    engine::GameObject* object = engine::GameObject::Create("OfflineFakeServer");
    // Centred on the origin with a size of 100 on x and z, so the half extents are the 50 used in
    // the expected radii and centre limits.
    LevelModel level{Bounds(glm::vec3(0.0f), glm::vec3(100.0f, 0.0f, 100.0f))};
    IdPoolUInt16 ids;
};

TEST_F(OfflineRulesTest, DeathMatchEndsOnceTheGameDurationAfterMatchmakingAndCountdown) {
    DeathMatchModeDescription description;  // 180 s, 10 s countdown
    auto* rules = object->AddComponent<DeathMatchOfflineController>();
    rules->Initialize(&description, nullptr, &level, nullptr, &ids, 30.0);
    // 30 s of matchmaking plus the 10 s countdown give 40, and the 180 s game then ends at 220.
    EXPECT_FLOAT_EQ(rules->startTime(), 40.0f);
    std::vector<float> ends;
    auto subscription = rules->EndGameEvent.Subscribe([&](const EndDeathmatchGameReliableMessage& m) {
        EXPECT_EQ(m.scores.Length(), 0);
        ends.push_back(engine::Time::time());
    });
    // Runs ten seconds past the expected end, so an end event raised a second time would be
    // counted as well.
    RunUntil(230.0f, 0.25f, [] {});
    ASSERT_EQ(ends.size(), 1u);  // once, then the rules are off
    EXPECT_FLOAT_EQ(ends[0], 220.0f);
    EXPECT_FALSE(rules->enabled());
}

TEST_F(OfflineRulesTest, DeathMatchKillOfASnakeWithoutViewDropsNoRing) {
    DeathMatchModeDescription description;
    auto* snakes = engine::GameObject::Create("Snakes", &object->transform())->AddComponent<SnakeManager>();
    auto* rules = object->AddComponent<DeathMatchOfflineController>();
    rules->Initialize(&description, snakes, &level, nullptr, &ids, 0.0);
    int coins = 0;
    auto subscription = rules->KillCoinCreatedEvent.Subscribe([&](const AddKillCoinReliableMessage&) { ++coins; });
    // The manager holds no snakes, so id 5 has no view to take ring positions from.
    rules->OnSnakeKilled(5, 5, 10, SnakeDeathType::ObstacleCollision);
    EXPECT_EQ(coins, 0);
    // The pool must be untouched too: an id borrowed for a ring that is never dropped would stay
    // taken.
    EXPECT_EQ(ids.BorrowedCount(), 0u);
}

TEST_F(OfflineRulesTest, DaruzIdezazAnnouncesAt20ShrinksFrom35To38AndAnnouncesAgainAt40) {
    DaruzIdezazModeDescription description;  // 20 s first, then 15 + 3 + 2
    auto* rules = object->AddComponent<DaruzIdezazOfflineController>();
    rules->Initialize(&description, nullptr, &level, 4);
    // Half the diagonal of the level, about 70.7, so the first circle reaches the corners.
    const float full = std::sqrt(50.0f * 50.0f + 50.0f * 50.0f);
    EXPECT_FLOAT_EQ(rules->safeAreaRadius(), full);
    struct Announcement {
        float time;
        float radius;
        std::uint32_t wireRadius;
    };
    std::vector<Announcement> announcements;
    auto subscription = rules->NextSafeAreaModifiedEvent.Subscribe([&](const RoyaleFutureSafeAreaReliableMessage& m) {
        // Reads the rules from inside the event, so the next radius has to be stored before the
        // event is raised. The message's own radius is kept beside it for the comparison below.
        announcements.push_back({engine::Time::time(), rules->nextSafeAreaRadius(), m.radius});
    });
    const float dt = 0.25f;
    engine.Step(dt);  // the rules' first frame starts their clock
    const float start = engine::Time::time();
    // Stays negative if no frame lands on the wanted time, which then fails the radius check
    // instead of passing by accident.
    float radiusAt35 = -1.0f;
    float radiusAt38 = -1.0f;
    RunUntil(start + 41.0f, dt, [&] {
        const float t = engine::Time::time() - start;
        // Frames are 0.25 s apart, so a tolerance of 0.01 picks out a single frame. The callback
        // runs after the step and sees the radius that frame produced.
        if (std::fabs(t - 35.0f) < 0.01f) radiusAt35 = rules->safeAreaRadius();
        if (std::fabs(t - 38.0f) < 0.01f) radiusAt38 = rules->safeAreaRadius();
    });
    ASSERT_EQ(announcements.size(), 2u);
    EXPECT_NEAR(announcements[0].time - start, 20.0f, 0.01f);
    EXPECT_NEAR(announcements[1].time - start, 40.0f, 0.01f);
    EXPECT_FLOAT_EQ(announcements[0].radius, full * 0.9f);
    // The message carries a whole number: the radius is converted by `Unscale` and rounded to the
    // nearest integer.
    EXPECT_EQ(announcements[0].wireRadius,
              static_cast<std::uint32_t>(std::nearbyint(LevelModel::Unscale(full * 0.9f))));
    EXPECT_FLOAT_EQ(radiusAt35, full);         // the shrink starts at 35 s
    EXPECT_FLOAT_EQ(radiusAt38, full * 0.9f);  // and is done at 38 s
    // Each announcement takes 0.9 of the radius before it: about 70.7, then 63.6, then 57.3.
    EXPECT_FLOAT_EQ(announcements[1].radius, full * 0.9f * 0.9f);
    // The next centre stays inside the level and within the area in force.
    const glm::vec2 c = rules->nextSafeAreaCenter();
    EXPECT_LE(std::fabs(c.x), 50.0f);
    EXPECT_LE(std::fabs(c.y), 50.0f);
}

TEST_F(OfflineRulesTest, DaruzIdezazRadiusBelowTheMinimumClosesToAPointAndNarrowLevelsKeepTheCentre) {
    DaruzIdezazModeDescription description;
    description.minRadius = 42.0f;  // 0.9 of the first radius (45.9) passes, the next (41.3) does not
    LevelModel narrow{Bounds(glm::vec3(0.0f), glm::vec3(100.0f, 0.0f, 20.0f))};
    auto* rules = object->AddComponent<DaruzIdezazOfflineController>();
    rules->Initialize(&description, nullptr, &narrow, 4);
    std::vector<float> radii;
    std::vector<glm::vec2> centres;
    auto subscription = rules->NextSafeAreaModifiedEvent.Subscribe([&](const RoyaleFutureSafeAreaReliableMessage&) {
        radii.push_back(rules->nextSafeAreaRadius());
        centres.push_back(rules->nextSafeAreaCenter());
    });
    engine.Step(0.5f);
    // Announcements are due at 20 s and 40 s, and another may come at 60 s, hence a check for at
    // least two.
    RunUntil(engine::Time::time() + 61.0f, 0.5f, [] {});
    ASSERT_GE(radii.size(), 2u);
    const float full = std::sqrt(50.0f * 50.0f + 10.0f * 10.0f);
    EXPECT_FLOAT_EQ(radii[0], full * 0.9f);
    // The next radius is wider than the level's 10 half-depth: the centre stays on z = 0.
    EXPECT_FLOAT_EQ(centres[0].y, 0.0f);
    // 41.3 is under the minimum of 42, and the radius drops to zero; it is not held at 42.
    EXPECT_FLOAT_EQ(radii[1], 0.0f);
}

// A DaruzIdezaz match on the device's server: four snakes (the level's most), removed by hand.
class DaruzIdezazEndTest : public OfflineServerTest {
protected:
    void Start() {
        BuildMatch(daruzIdezaz, true);
        CreateServer(daruzIdezaz);
        StartMatch();
        Frames(4);
        // A snapshot of plain pointers that is not refreshed. The tests read any id they need
        // later before running the frames that process that snake's removal.
        snakes = controller->snakeManager()->GetSnakes();
        ASSERT_EQ(snakes.size(), 4u);
    }
    void Remove(SnakeView* snake) {
        SnakeModel* model = snake->model();
        // The snake's own id fills both id arguments. The removal goes through the server's
        // spawner, so the match learns of it from a state message in a following frame.
        server->snakeSpawner()->CreateRemoveSnakeMessage(model->id(), model->id(), model->pelletCount(),
                                                         SnakeDeathType::Lava, model->headPosition());
    }
    // Gathers the winners from all delivered messages in order, so comparing with a one-element
    // vector checks both who won and that the end was sent once.
    std::vector<int> Winners() const {
        std::vector<int> winners;
        for (const DeliveredState& state : delivered)
            for (const auto& end : state.endRoyales) winners.push_back(end.winnerId);
        return winners;
    }
    std::vector<SnakeView*> snakes;
};

TEST_F(DaruzIdezazEndTest, TheLastSnakeLeftWinsOnceTheLevelsMostHaveBeenCreated) {
    // Rules that wait for a fifth snake, watching the same match from before its snakes came.
    BuildMatch(daruzIdezaz, true);
    // `Start()` is not used here because these rules must be in place after the match is built,
    // when the snake manager exists, but before the snakes are created, or their created count
    // would fall short of 4.
    engine::GameObject* waiting = engine::GameObject::Create("WaitingRules");
    auto* rules = waiting->AddComponent<DaruzIdezazOfflineController>();
    rules->Initialize(&daruzIdezaz, controller->snakeManager(), controller->level(), 5);
    int waitingEnds = 0;
    auto subscription = rules->EndGameEvent.Subscribe([&](const EndRoyaleGameReliableMessage&) { ++waitingEnds; });
    CreateServer(daruzIdezaz);
    StartMatch();
    Frames(4);
    snakes = controller->snakeManager()->GetSnakes();
    ASSERT_EQ(snakes.size(), 4u);
    EXPECT_EQ(rules->snakeCreatedCount(), 4);
    Remove(snakes[0]);
    Remove(snakes[1]);
    Frames(4);
    EXPECT_TRUE(Winners().empty());  // two left
    // Three of the four are removed in the end, which leaves `snakes[2]` as the one alive.
    const int survivor = snakes[2]->model()->id();
    Remove(snakes[3]);
    Frames(4);
    EXPECT_EQ(Winners(), std::vector<int>{survivor});
    EXPECT_EQ(waitingEnds, 0);  // one alive, but fewer created than it waits for
    EXPECT_TRUE(rules->enabled());
    // Destroyed here, while the controller that owns the snake manager and level it points to is
    // still alive.
    engine::DestroyImmediate(waiting);
}

TEST_F(DaruzIdezazEndTest, WhenTheLastSnakesGoInOneFrameTheLastOneRemovedWins) {
    Start();
    const int last = snakes[1]->model()->id();
    // No frame runs between the removals, so the count falls from four to zero without a frame in
    // which one snake is left. Snake 1 goes last so that neither the first nor the last list entry
    // is the expected winner.
    for (SnakeView* snake : {snakes[0], snakes[2], snakes[3], snakes[1]}) Remove(snake);
    Frames(4);
    EXPECT_EQ(controller->snakeManager()->GetSnakes().size(), 0u);
    EXPECT_EQ(Winners(), std::vector<int>{last});
}

}  // namespace
}  // namespace brenmoor::testing
