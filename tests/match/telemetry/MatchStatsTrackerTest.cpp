// The match's statistics tracker and analytics over a scripted offline match: kills by a fire
// ball and a head-on, a boost, a death in the area, the bus messages, and a matchStart that is
// abandoned when the match ends before it went out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/events/GameEventMessages.h"
#include "core/events/GameEventMessenger.h"
#include "data/items/BrenmoorLocalUser.h"
#include "match/controller/ControllerFixture.h"
#include "match/telemetry/GamePerformanceAnalytics.h"
#include "match/telemetry/MatchAnalytics.h"
#include "services/analytics/AnalyticsUtils.h"

namespace brenmoor::testing {
namespace match_stats_tracker_test {

// Extends the controller fixture with two views of a match: kills and deaths caught from the
// messenger, and the analytics events read back from AnalyticsUtils. A test builds its match with
// the inherited Build() or picks a mode through BuildFor(), and must call Listen() before the
// first kill it wants recorded.
class TrackerTest : public ControllerTest {
protected:
    // The messenger is static and holds a handler bound to this object, so the handler has to be
    // removed before the fixture dies. The flag skips this for tests that never called Listen().
    ~TrackerTest() override {
        if (subscribed) GameEventMessenger::Unsubscribe(this, &TrackerTest::OnGameEvent);
    }
    // Messages arrive through the base type, so the casts pick out the two kinds of interest and
    // let the others pass. Kills are kept in arrival order, which lets a test check them by index.
    void OnGameEvent(const GameEventMessagePtr& message) {
        if (auto* kill = dynamic_cast<const SnakeKillMessage*>(message.get()))
            kills.push_back({kill->killReason(), kill->sizeSign()});
        if (dynamic_cast<const SnakeDeadMessage*>(message.get()) != nullptr) ++deadMessages;
    }
    void Listen() {
        GameEventMessenger::Subscribe(this, &TrackerTest::OnGameEvent);
        subscribed = true;
    }
    // A controller for `description` whose local player is a beginner (level 1).
    void BuildFor(GameModeDescription& description) {
        description.snake = &snake;
        // Without a countdown, the two short steps at the end are enough to get the match under
        // way.
        description.countdownDuration = 0.0f;
        game = std::make_unique<Game>(std::make_unique<OfflineGameClient>(nullptr, 0), nullptr, false,
                                      std::make_shared<MatchmakerConnectionRequest>(0), &description, nullptr, &level,
                                      GameServices{}, true);
        // The game took ownership of the client, so this typed pointer is only borrowed and is
        // dead once the game is reset.
        client = dynamic_cast<OfflineGameClient*>(game->client());
        controllerObject = engine::GameObject::Create("GameController");
        controller = controllerObject->AddComponent<GameController>();
        GameControllerContext context;
        context.rewardsService = &rewards;
        // The user is a fixture member, so its address stays good for each controller a test
        // builds in turn.
        context.localUser = &user;
        controller->Initialize(game.get(), nullptr, context);
        manager = controller->snakeManager();
        controller->StartGame();
        // Two steps are needed: the first test shows the tracker still not started after one step
        // and started after the next.
        engine.Step(0.02f);
        engine.Step(0.02f);
    }
    // Gives the first event of that name, or null if none was sent. The pointer leads into the
    // shared list, so it must not be used after ClearSentEvents().
    const SentAnalyticsEvent* Find(const std::string& name) const {
        for (const SentAnalyticsEvent& e : AnalyticsUtils::sentEvents())
            if (e.name == name) return &e;
        return nullptr;
    }
    int Count(const std::string& name) const {
        int n = 0;
        // The comparison yields 0 or 1, so adding it up counts the matches.
        for (const SentAnalyticsEvent& e : AnalyticsUtils::sentEvents()) n += e.name == name;
        return n;
    }

    struct Kill {
        SnakeDeathType reason;
        // An empty optional never equals a number, so comparing this with 1 or -1 also proves that
        // the message carried a sign.
        std::optional<std::int32_t> sizeSign;
    };
    std::vector<Kill> kills;
    BrenmoorLocalUser user;
    int deadMessages = 0;
    bool subscribed = false;
};

}  // namespace match_stats_tracker_test

using match_stats_tracker_test::TrackerTest;

TEST_F(TrackerTest, CountsKillsByCauseBoostsAndADeathInTheArea) {
    // The list of sent events is static, so events of an earlier test would otherwise spoil the
    // counts below.
    AnalyticsUtils::ClearSentEvents();
    Build();
    controller->StartGame();
    engine.Step(0.02f);
    ASSERT_TRUE(controller->ready());
    GameMatchStats* tracker = controller->matchStatsTracker().get();
    ASSERT_NE(tracker, nullptr);
    ASSERT_NE(controller->matchAnalytics(), nullptr);
    ASSERT_NE(controller->performanceAnalytics(), nullptr);
    EXPECT_FALSE(tracker->started());
    int starts = 0;
    // Subscribed before the step that starts the tracker; a later subscription would miss the only
    // start event.
    auto startSub = tracker->MatchStartEvent.Subscribe([&] { ++starts; });
    engine.Step(0.02f);
    EXPECT_TRUE(tracker->started());
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(controller->performanceAnalytics()->isOffline());
    Listen();

    SpawnLocalSnake(2);
    SnakeModel* local = manager->localPlayerSnake()->model();
    // The boost is simulated by raising the model's events directly, with no input or movement.
    // These two lines alone account for the one activation and the 2.5 pellets used that are
    // checked below.
    local->IsSpeedingUpChangedEvent(true);
    local->SpeedingUpLengthLostEvent(2.5f);
    // The hand-made messages keep rising numbers and times: 3 at 0.15, 4 at 0.2 and 5 at 0.25. The
    // victims must exist, with their lengths of 40 and 4, before the next message can remove them.
    auto& m = Message(3, 0.15f);
    m.reliableMessages.AddMessage(AddPlayer(3, 6, "longer bot"));
    m.reliableMessages.AddMessage(AddSnake(3, 6, "longer bot", 1, 40));
    m.reliableMessages.AddMessage(AddPlayer(3, 7, "shorter bot"));
    m.reliableMessages.AddMessage(AddSnake(3, 7, "shorter bot", 2, 4));
    AddState(m, 0);
    AddState(m, 6, 40);
    AddState(m, 7, 4);
    Deliver(m);
    engine.Step(0.02f);
    auto& kill = Message(4, 0.2f);
    // Both bots are removed with the local player, id 0, as the killer. Their final lengths add up
    // to the kill pellet count, 40 + 4 = 44, while the causes split into one fire-ball kill and
    // one head-on win.
    kill.reliableMessages.AddMessage(RemoveSnake(4, 6, 0, 3, SnakeDeathType::Fireball, 40));
    kill.reliableMessages.AddMessage(RemoveSnake(4, 7, 0, 4, SnakeDeathType::HeadCollision, 4));
    AddState(kill, 0);
    Deliver(kill);
    engine.Step(0.02f);
    // Sets the state without raising the change event: the death then counts as a boost death,
    // while the number of activations stays at 1.
    local->isSpeedingUp = true;
    auto& death = Message(5, 0.25f);
    // The local snake is named as its own killer here. The cause must outweigh that id, so this
    // counts as an area death and not as a suicide, and killedBy stays empty. The last argument,
    // 12, becomes the final pellet count.
    death.reliableMessages.AddMessage(RemoveSnake(5, 0, 0, 5, SnakeDeathType::Lava, 12));
    Deliver(death);

    struct Expect {
        const char* name;
        int actual;
        int expected;
    };
    // The counters are compared from one table with non-fatal checks, so a failing run lists each
    // wrong counter by name instead of stopping at the first.
    for (const Expect& e : {Expect{"killsAI", tracker->killsAI, 2}, Expect{"killsPlayers", tracker->killsPlayers, 0},
                            Expect{"fireballKills", tracker->fireballKills, 1}, Expect{"headOnWin", tracker->headOnWin, 1},
                            Expect{"killPelletCount", static_cast<int>(tracker->killPelletCount), 44},
                            Expect{"speedBoostTimesActivated", tracker->speedBoostTimesActivated, 1},
                            Expect{"deaths", tracker->deaths, 1}, Expect{"deathsArea", tracker->deathsArea, 1},
                            Expect{"speedBoostDeaths", tracker->speedBoostDeaths, 1},
                            // The area is no suicide, head-on loss or fire-ball death, whoever is named.
                            Expect{"deathsSuicides", tracker->deathsSuicides, 0},
                            Expect{"headOnLose", tracker->headOnLose, 0},
                            Expect{"fireballKilledBy", tracker->fireballKilledBy, 0},
                            Expect{"finalPelletCount", static_cast<int>(tracker->finalPelletCount), 12}})
        EXPECT_EQ(e.actual, e.expected) << e.name;
    EXPECT_FLOAT_EQ(tracker->speedBoostPelletsUsed, 2.5f);
    EXPECT_TRUE(tracker->killedBy.empty());
    EXPECT_GE(tracker->maxPelletCount, 10u);
    ASSERT_EQ(kills.size(), 2u);
    EXPECT_EQ(kills[0].reason, SnakeDeathType::Fireball);
    EXPECT_EQ(kills[0].sizeSign, 1);   // the victim was longer
    EXPECT_EQ(kills[1].sizeSign, -1);  // and shorter
    EXPECT_EQ(deadMessages, 1);

    // No leaderboard ever shows in this level: the Endless matchStart waits, and the end
    // abandons it, so neither it nor matchEnd goes out, now or later.
    controller->SendEndMatchEvent(true);
    // Ten steps of 0.1 s give a delayed send a full second in which to show up before its absence
    // is checked.
    for (int i = 0; i < 10; ++i) engine.Step(0.1f);
    EXPECT_FALSE(controller->matchAnalytics()->hasSentMatchStart());
    EXPECT_EQ(Count("matchStart"), 0);
    EXPECT_EQ(Count("matchEnd"), 0);
    EXPECT_EQ(Count("matchDeath"), 0);
}

// A beginner's death sends matchDeath once matchStart is out, and abandons a matchStart still
// waiting (Endless waits for its leaderboard, which this level never shows).
TEST_F(TrackerTest, ABeginnersDeathIsReportedOnlyAfterTheMatchStart) {
    // Both descriptions are declared outside the loop because BuildFor() hands the game their
    // address, which has to stay valid until that game is reset.
    EndlessModeDescription endless;
    DeathMatchModeDescription deathMatch;
    deathMatch.gameMode = GameMode::DeathMatch;
    struct Case {
        GameModeDescription* mode;
        int starts;
    };
    // The one number serves as the expected count of both matchStart and matchDeath: 0 and 0 for
    // Endless, 1 and 1 for DeathMatch.
    for (const Case c : {Case{&endless, 0}, Case{&deathMatch, 1}}) {
        SCOPED_TRACE(c.starts);
        AnalyticsUtils::ClearSentEvents();
        BuildFor(*c.mode);
        SpawnLocalSnake(2);
        engine.Step(0.02f);
        auto& death = Message(3, 0.15f);
        // The local snake again names itself as killer, but with an obstacle as the cause this
        // does count as a suicide, unlike the lava death in the test above. The 9 comes back as
        // finalLength.
        death.reliableMessages.AddMessage(RemoveSnake(3, 0, 0, 2, SnakeDeathType::ObstacleCollision, 9));
        Deliver(death);
        for (int i = 0; i < 5; ++i) engine.Step(0.1f);
        EXPECT_EQ(Count("matchStart"), c.starts);
        EXPECT_EQ(Count("matchDeath"), c.starts);
        EXPECT_EQ(controller->matchAnalytics()->hasSentMatchStart(), c.starts == 1);
        // Null in the Endless case, where the counts above have already proved that nothing was
        // sent, so the parameter checks run for DeathMatch only.
        if (const SentAnalyticsEvent* start = Find("matchStart")) {
            // The offline client names its server.
            EXPECT_EQ(start->parameters.at("serverConnected"), "OfflineServer");
            EXPECT_EQ(start->parameters.at("matchType"), "DeathMatch");
            // No life began with a power-up: no spawn choice is sent.
            EXPECT_EQ(start->parameters.count("ghost_spawnChoice"), 0u);
        }
        if (const SentAnalyticsEvent* dead = Find("matchDeath")) {
            // Parameters are stored as text, so numbers are compared as strings.
            EXPECT_EQ(dead->parameters.at("deaths"), "1");
            EXPECT_EQ(dead->parameters.at("deathsSuicides"), "1");
            EXPECT_EQ(dead->parameters.at("finalLength"), "9");
            EXPECT_EQ(dead->parameters.count("endRank"), 0u);  // no rank before the rewards
            EXPECT_EQ(dead->parameters.count("killedBy"), 0u);
            EXPECT_EQ(dead->parameters.count("fireball_spawnChoice"), 0u);
        }
        // The controller was initialized with a raw pointer to the game, so it has to go first.
        // Clearing the pointer keeps a destroyed object from being used again, and the next pass
        // builds a fresh pair.
        engine::DestroyImmediate(controllerObject);
        controllerObject = nullptr;
        game.reset();
    }
}

}  // namespace brenmoor::testing
