// The level's controller over an offline match: the ready wait, the score counters, the
// register-scores message, the reward grant, the match end, revive, quit and the heartbeat
// parameters.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "ControllerFixture.h"
#include "core/events/GameEventMessages.h"
#include "core/events/GameEventMessenger.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/PlayerItems.h"
#include "data/items/Rewards.h"

namespace brenmoor::testing {
namespace {

// Drives a controller over the loopback client from the start of the match to the granted rewards,
// the match end and a revive. RegisterScores() plays the server's score message, which overrides
// the pellets counted on the device. CreateAndGrantGameRewards() waits for that message or a
// timeout, then passes the score to the fake rewards service, whose Grant() plays the answer.
// Ready() belongs after Build(), as it starts the built controller. The fixture itself listens for
// match ends, so it must unsubscribe before it goes.
class GameControllerTest : public ControllerTest {
protected:
    ~GameControllerTest() override { StopListening(); }
    // Other event types fail the cast and are passed over. Keeping the quit-early flag of each
    // match end lets a test check both how many came and what they said.
    void OnGameEvent(const GameEventMessagePtr& message) {
        if (auto* end = dynamic_cast<const MatchEndMessage*>(message.get()))
            matchEnds.push_back(end->hasPlayerQuitEarly());
    }
    void ListenForMatchEnd() {
        GameEventMessenger::Subscribe(this, &GameControllerTest::OnGameEvent);
        subscribed = true;
    }
    // The flag makes a second call harmless: the death match test stops listening after each rank,
    // and the destructor calls this again.
    void StopListening() {
        if (subscribed) GameEventMessenger::Unsubscribe(this, &GameControllerTest::OnGameEvent);
        subscribed = false;
    }
    // The packet and the message inside it carry the same sequence number, and the packet time
    // follows from it: sequence 5 is stamped 0.25 s. Calling this with a lower number therefore
    // plays a packet that was overtaken on the way.
    void RegisterScores(std::uint16_t sequence, std::uint32_t pellets) {
        auto& m = Message(sequence, 0.05f * sequence);
        RegisterScoresReliableMessage r;
        r.rawSequence = sequence;
        r.pelletCountCumulative = pellets;
        m.reliableMessages.AddMessage(r);
        Deliver(m);
    }
    // A failed ASSERT leaves only this helper; the test that called it goes on.
    void Ready() {
        controller->StartGame();
        engine.Step(0.02f);
        ASSERT_TRUE(controller->ready());
    }

    bool subscribed = false;
    std::vector<bool> matchEnds;
};

TEST_F(GameControllerTest, TheReadyWaitEndsAtHalfTheCountdownOrWhenTheContentIsReady) {
    struct Case {
        float countdown;
        float loading;
        float readyAt;  // seconds after the start; < 0: not within 20 s
    };
    // Half of a 10 s countdown is 5 s, which beats content that needs 7 s, while content ready at
    // 2 s beats the 5 s. With no countdown there is no such cut-off: the wait lasts the full 7 s,
    // or goes on without end if the content never arrives.
    for (const Case c :
         {Case{10.0f, 7.0f, 5.0f}, Case{0.0f, 7.0f, 7.0f}, Case{0.0f, 1e9f, -1.0f}, Case{10.0f, 2.0f, 2.0f}}) {
        SCOPED_TRACE(c.countdown);
        // The old controller goes before the game it was built on, and the packets of the last
        // case are cleared so that the ready messages are counted per case.
        if (controllerObject != nullptr) engine::DestroyImmediate(controllerObject);
        controllerObject = nullptr;
        game.reset();
        sent.clear();
        mode.countdownDuration = c.countdown;
        contentReady = false;
        Build();
        int readyEvents = 0;
        auto sub = controller->ReadyEvent.Subscribe([&](GameController*) { ++readyEvents; });
        controller->StartGame();
        const float start = engine::Time::time();
        float readyAt = -1.0f;
        // 200 frames of 0.1 s cover the 20 s named in the table.
        for (int frame = 0; frame < 200; ++frame) {
            engine.Step(0.1f);
            const float elapsed = engine::Time::time() - start;
            // The small slack absorbs the rounding of summed frame times. The flag is set after
            // the step, so the controller sees it one frame later: content due at 7.0 s gives
            // ready at about 7.1 s, which the 0.15 s tolerance below allows.
            if (elapsed >= c.loading - 1e-3f) contentReady = true;
            if (controller->ready() && readyAt < 0.0f) readyAt = elapsed;
        }
        if (c.readyAt < 0.0f) {
            EXPECT_FALSE(controller->ready());
            EXPECT_EQ(readyEvents, 0);
            // A controller that never got ready has no ready time or ready message to compare.
            continue;
        }
        EXPECT_NEAR(readyAt, c.readyAt, 0.15f);
        EXPECT_EQ(readyEvents, 1);
        int readyMessages = 0;
        for (const SentPacket& p : sent) readyMessages += p.ready;
        EXPECT_EQ(readyMessages, 1);
    }
}

TEST_F(GameControllerTest, TheLocalSnakeCountsKillsAndTheControlPanelFollowsItsLife) {
    Build();
    Ready();
    SpawnLocalSnake(2);
    EXPECT_TRUE(panelObject->activeSelf());
    EXPECT_EQ(panel->snake(), manager->localPlayerSnake());
    auto& m = Message(3, 0.15f);
    m.reliableMessages.AddMessage(AddPlayer(3, 6, "victim"));
    m.reliableMessages.AddMessage(AddSnake(3, 6, "victim", 1));
    // Slot 6 dies to slot 0, the local snake, and its 40 pellets go to the kill pellet counter.
    // The removal's order 2 follows the add's order 1, so one packet can hold the whole life of
    // the victim.
    m.reliableMessages.AddMessage(RemoveSnake(3, 6, 0, 2, SnakeDeathType::HeadCollision, 40));
    Deliver(m);
    EXPECT_EQ(controller->killCount, 1);
    EXPECT_EQ(controller->killPelletCount, 40u);
    // Pellets added to the local model reach the controller's running count; the 40 from the kill
    // are not part of it.
    manager->localPlayerSnake()->model()->AddPelletCount(5);
    EXPECT_EQ(controller->pelletCountCumulative, 5u);
    auto& death = Message(4, 0.2f);
    // Victim and killer are both slot 0, so the count stays at 1 while the panel is hidden.
    death.reliableMessages.AddMessage(RemoveSnake(4, 0, 0, 2, SnakeDeathType::ObstacleCollision));
    Deliver(death);
    EXPECT_EQ(controller->killCount, 1);  // a suicide is no kill
    EXPECT_FALSE(panelObject->activeSelf());
}

TEST_F(GameControllerTest, TheNewestRegisterScoresMessageDecidesAndTheRewardsAreAskedOnce) {
    Build();
    Ready();
    ListenForMatchEnd();
    // Device counts are set by hand to values unlike the server's, so the checks show which source
    // was used: pellets come from the message (500), kills stay as counted here (2).
    controller->pelletCountCumulative = 3;
    controller->killCount = 2;
    RegisterScores(5, 500);
    // Sequence 4 arrives after 5 and is older, so its 400 must not replace the 500.
    RegisterScores(4, 400);
    EXPECT_EQ(controller->pelletCountCumulative, 500u);
    EXPECT_EQ(controller->lastGrantGameRewardsSequence(), client->GetSequence(5));

    std::vector<int> announced;
    auto sub = controller->WillCreateGameRewardsEvent.Subscribe([&](int rank) { announced.push_back(rank); });
    int registeredEvents = 0;
    auto sub2 = controller->GameScoreRegisteredEvent.Subscribe([&] { ++registeredEvents; });
    // The score message is already in, so a single frame is enough to register. The largest int
    // serves as a rank here and must reach the listeners unchanged.
    controller->CreateAndGrantGameRewards(std::numeric_limits<int>::max());
    engine.Step(0.02f);
    ASSERT_EQ(rewards.registered.size(), 1u);
    EXPECT_EQ(rewards.registered[0].score.pelletCountCumulative, 500u);
    EXPECT_EQ(rewards.registered[0].score.killCount, 2);
    // Registering sets both counters back to zero, so later pellets and kills start a new count.
    EXPECT_EQ(controller->pelletCountCumulative, 0u);
    EXPECT_EQ(controller->killCount, 0);
    EXPECT_EQ(registeredEvents, 1);
    EXPECT_EQ(rewards.amountBeforeRewardsCount, 1);
    ASSERT_EQ(rewards.requests.size(), 1u);
    // Asked again while the grant is outstanding: nothing new.
    controller->CreateAndGrantGameRewards(1);
    engine.Step(0.02f);
    EXPECT_EQ(rewards.requests.size(), 1u);
    EXPECT_EQ(announced, (std::vector<int>{std::numeric_limits<int>::max()}));

    int readyEvents = 0;
    auto sub3 = controller->GameRewardsReadyEvent.Subscribe([&] { ++readyEvents; });
    // An empty grant still makes the rewards ready; being ready and having earned something are
    // separate answers.
    rewards.Grant(std::make_shared<GameRewards>());
    EXPECT_TRUE(controller->AreGameRewardsReady());
    EXPECT_FALSE(controller->HasPlayerEarnedAnyRewards());
    EXPECT_EQ(readyEvents, 1);
    engine.Step(0.02f);
    EXPECT_TRUE(matchEnds.empty());  // Endless: the menus send it
    controller->SendEndMatchEvent(false);
    EXPECT_EQ(matchEnds, (std::vector<bool>{false}));

    // A revive clears the rewards and asks for a new snake.
    sent.clear();
    controller->Revive(nullptr);
    EXPECT_FALSE(controller->AreGameRewardsReady());
    // Exactly one packet in these three frames may carry the respawn request.
    for (int i = 0; i < 3; ++i) engine.Step(0.02f);
    int respawns = 0;
    for (const SentPacket& p : sent) respawns += p.respawn;
    EXPECT_EQ(respawns, 1);
}

TEST_F(GameControllerTest, ASecondRequestWhileWaitingRestartsTheWaitWithTheNewRankAndAnnouncesNothing) {
    Build();
    Ready();
    std::vector<int> announced;
    auto sub = controller->WillCreateGameRewardsEvent.Subscribe([&](int rank) { announced.push_back(rank); });
    controller->CreateAndGrantGameRewards(4);
    engine.Step(0.02f);
    // The first request is still waiting, as no score message has come. This one replaces its rank
    // 4 with 2, but the listeners have already been told and hear nothing more.
    controller->CreateAndGrantGameRewards(2);
    engine.Step(0.02f);
    EXPECT_TRUE(rewards.registered.empty());
    // The awaited message ends the wait, and the next frame registers once, with the later rank.
    RegisterScores(9, 50);
    engine.Step(0.02f);
    ASSERT_EQ(rewards.registered.size(), 1u);
    EXPECT_EQ(rewards.registered[0].rank, 2);
    EXPECT_EQ(announced, (std::vector<int>{4}));
}

TEST_F(GameControllerTest, WithoutARegisterScoresMessageTheDeviceCountIsRegisteredAfterTheTimeout) {
    Build();
    Ready();
    controller->pelletCountCumulative = 17;
    controller->CreateAndGrantGameRewards(1);
    // 140 frames of 0.1 s are 14 s, still inside the wait; 20 more bring it to 16 s, so the
    // timeout has to fall between the two. After it, the 17 pellets counted on the device stand in
    // for the missing message and the reward request still goes out.
    for (int i = 0; i < 140; ++i) engine.Step(0.1f);
    EXPECT_TRUE(rewards.registered.empty());
    for (int i = 0; i < 20; ++i) engine.Step(0.1f);
    ASSERT_EQ(rewards.registered.size(), 1u);
    EXPECT_EQ(rewards.registered[0].score.pelletCountCumulative, 17u);
    EXPECT_EQ(rewards.requests.size(), 1u);
}

TEST_F(GameControllerTest, DeathMatchRanksCountTopThreesAndWinsAndEndTheMatchAFrameAfterTheRewards) {
    DeathMatchModeDescription deathMatch;
    deathMatch.snake = &snake;
    deathMatch.countdownDuration = 0.0f;
    deathMatch.gameMode = GameMode::DeathMatch;
    GameStatisticsItemDescription statisticsDescription;
    statisticsDescription.id = 4242;
    // Rank 1 must count as a top three and as a win, rank 4 as neither.
    for (const int rank : {1, 4}) {
        SCOPED_TRACE(rank);
        // A new user for each rank starts the statistics at zero, so the expected values are 0 or
        // 1.
        BrenmoorLocalUser user;
        auto* statistics = user.FindOrCreateItem<GameStatisticsItem>(statisticsDescription);
        ASSERT_NE(statistics, nullptr);
        game = std::make_unique<Game>(std::make_unique<OfflineGameClient>(nullptr, 0), nullptr, false,
                                      std::make_shared<MatchmakerConnectionRequest>(0), &deathMatch, nullptr, &level,
                                      GameServices{}, true);
        // The game owns its client, so the fixture's pointer has to be renewed with each game.
        client = dynamic_cast<OfflineGameClient*>(game->client());
        engine::GameObject* object = engine::GameObject::Create("GameController");
        auto* dm = object->AddComponent<GameController>();
        GameControllerContext context;
        context.rewardsService = &rewards;
        context.localUser = &user;
        dm->Initialize(game.get(), nullptr, context);
        // The match counts as played once the controller is initialized, before it starts and
        // whatever the result.
        EXPECT_EQ(statistics->deathmatchPlayed, 1);
        dm->StartGame();
        engine.Step(0.02f);
        ListenForMatchEnd();
        matchEnds.clear();
        RegisterScores(static_cast<std::uint16_t>(20 + rank), 10);
        dm->CreateAndGrantGameRewards(rank);
        engine.Step(0.02f);
        rewards.Grant(std::make_shared<GameRewards>());
        // The grant itself sends no match end; the controller does so in the following frame.
        EXPECT_TRUE(matchEnds.empty());
        engine.Step(0.02f);
        EXPECT_EQ(matchEnds, (std::vector<bool>{false}));
        EXPECT_EQ(statistics->deathmatchTopThrees, rank <= 3 ? 1 : 0);
        EXPECT_EQ(statistics->deathmatchWins, rank == 1 ? 1 : 0);
        StopListening();
        engine::DestroyImmediate(object);
        game.reset();
    }
}

TEST_F(GameControllerTest, AMatchThatCannotBeQuitAsksToQuitTheApplication) {
    // With canQuit off, Quit() only opens the confirmation: no quit event and no return to the
    // main menu. The flag is read at each call, so switching it on in the same game is enough for
    // the second Quit() to go through.
    Build(false);
    int quits = 0;
    auto sub = controller->QuitGameEvent.Subscribe([&] { ++quits; });
    controller->Quit(GameMode::DeathMatch);
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(menus.quitConfirmations, (std::vector<std::string>{"QuitApplicationConfirmMenuTitle"}));
    EXPECT_TRUE(menus.mainMenuReturns.empty());
    game->canQuit = true;
    controller->Quit(GameMode::DeathMatch);
    EXPECT_EQ(quits, 1);
    ASSERT_EQ(menus.mainMenuReturns.size(), 1u);
    EXPECT_EQ(menus.mainMenuReturns[0], GameMode::DeathMatch);
}

// Stands in for an analytics event by offering the two AddParam overloads. Values are kept by
// name, so the size of the map is the number of distinct parameters.
struct RecordingEvent {
    std::map<std::string, std::variant<std::string, float>> params;
    void AddParam(const std::string& name, const std::string& value) { params[name] = value; }
    void AddParam(const std::string& name, float value) { params[name] = value; }
};

TEST_F(GameControllerTest, HeartbeatParametersForThreeAndTenPlayers) {
    std::vector<PlayerModel> players(10);
    for (int i = 0; i < 10; ++i)
        players[static_cast<std::size_t>(i)].analyticsId = i == 1 ? "" : "a" + std::to_string(i);
    // The scores 2, 7, 5 are unsorted on purpose: ranking puts player 1 first, player 2 second and
    // player 0 third. Each rank adds an id and a score, which makes six parameters.
    std::vector<std::pair<const PlayerModel*, float>> three = {
        {&players[0], 2.0f}, {&players[1], 7.0f}, {&players[2], 5.0f}};
    RecordingEvent small;
    GameController::AddHeartbeatAnalyticsParams(small, three);
    EXPECT_EQ(small.params.size(), 6u);
    EXPECT_EQ(std::get<std::string>(small.params["rank1_userID"]), "unknownRealPlayer");
    EXPECT_EQ(std::get<float>(small.params["rank1_score"]), 7.0f);
    EXPECT_EQ(std::get<std::string>(small.params["rank3_userID"]), "a0");
    EXPECT_FALSE(small.params.contains("topTen_Score"));

    std::vector<std::pair<const PlayerModel*, float>> ten;
    // Scores rise from 1 to 10, so rank r holds 11 - r. The expected values are thus those of rank
    // 10 (score 1), rank 5 (score 6) and rank 3 (score 8).
    for (int i = 0; i < 10; ++i) ten.push_back({&players[static_cast<std::size_t>(i)], static_cast<float>(i + 1)});
    RecordingEvent full;
    GameController::AddHeartbeatAnalyticsParams(full, ten);
    EXPECT_EQ(std::get<float>(full.params["topTen_Score"]), 1.0f);
    EXPECT_EQ(std::get<float>(full.params["topHalf_Score"]), 6.0f);
    EXPECT_EQ(std::get<float>(full.params["topQuarter_Score"]), 8.0f);
    RecordingEvent none;
    GameController::AddHeartbeatAnalyticsParams(none, {});
    EXPECT_TRUE(none.params.empty());
}

}  // namespace
}  // namespace brenmoor::testing

namespace brenmoor::testing {
namespace {

TEST_F(GameControllerTest, TheMatchHearsTheReadyNoticeBeforeTheControllersLaterListeners) {
    game = std::make_unique<Game>(std::make_unique<OfflineGameClient>(nullptr, 0), nullptr, false,
                                  std::make_shared<MatchmakerConnectionRequest>(0), &mode, nullptr, &level,
                                  GameServices{}, true);
    // The context is empty, without menus or a rewards service, and the controller must still be
    // created and get ready.
    IGameController* face = GameController::Create(*game, nullptr, GameControllerContext{});
    ASSERT_NE(face, nullptr);
    auto* built = face->controllerObject()->GetComponent<GameController>();
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(face->snakeManager(), built->snakeManager());
    EXPECT_EQ(face->gameModeDescription(), &mode);
    std::vector<std::string> order;
    auto first = face->ReadyEvent().Subscribe([&] { order.push_back("match"); });
    // This is a different event from the interface's one above, with its own listeners, so the
    // order checked below is that between two events, not that of two subscriptions to one.
    auto second = built->ReadyEvent.Subscribe([&](GameController*) { order.push_back("fake server"); });
    EXPECT_FALSE(face->isControllerReady());
    face->StartGame();
    engine.Step(0.02f);
    EXPECT_TRUE(face->isControllerReady());
    EXPECT_EQ(order, (std::vector<std::string>{"match", "fake server"}));
    engine::DestroyImmediate(face->controllerObject());
    // The static instance pointer is cleared with the object, so it does not dangle into the next
    // test.
    EXPECT_EQ(GameController::instance, nullptr);
}

}  // namespace
}  // namespace brenmoor::testing
