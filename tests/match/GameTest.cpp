// A match over the loopback client: token attempts on the virtual clock, the region question,
// join and countdown in one packet, the background time-out and a double teardown.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "backend/requests/ConnectionRequests.h"
#include "backend/standins/RecordingMatchmakerService.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/LevelDescription.h"
#include "match/Game.h"
#include "match/GameManager.h"
#include "match/IFakeServer.h"
#include "net/realtime/OfflineGameClient.h"
#include "services/standins/IMatchAnalytics.h"
#include "ui/standins/IMatchMenus.h"

namespace brenmoor {
namespace {

// A loopback client that reads as online and whose connection the test decides.
class ScriptedOnlineClient final : public IGameClient {
public:
    // Only keeps a reference, so the loopback client must outlive this one. The fixture owns the
    // loopback client and drops the game, which owns this client, first.
    explicit ScriptedOnlineClient(OfflineGameClient& inner) : inner_(inner) {}
    // Everything but connecting goes to the loopback client.
    engine::HandlerId AddPauseListener(std::function<void(bool)> l) override { return inner_.AddPauseListener(l); }
    void RemovePauseListener(engine::HandlerId id) override { inner_.RemovePauseListener(id); }
    std::int32_t connectionId() const override { return inner_.connectionId(); }
    std::int64_t bytesSent() const override { return 0; }
    std::int64_t bytesReceived() const override { return 0; }
    std::int32_t lastPacketSequence() const override { return 0; }
    std::int32_t packetLostCount() const override { return 0; }
    bool isPaused() const override { return inner_.isPaused(); }
    void isPaused(bool v) override { inner_.isPaused(v); }
    std::string serverName() const override { return serverName_; }
    std::string lastNotDisconnectedStatus() const override { return ""; }
    std::int64_t lastReceivedTimeTick() const override { return 0; }
    std::optional<engine::netcode::Address> endPoint() const override { return std::nullopt; }
    // Derived from the same flag as IsConnected, so the two can't disagree.
    NetcodeLink::NetcodeClientStatus status() const override {
        return connected_ ? NetcodeLink::NetcodeClientStatus::Connected
                          : NetcodeLink::NetcodeClientStatus::Disconnected;
    }
    NetworkTime& networkTime() override { return inner_.networkTime(); }
    // The token is stored before the comparison, so tokens.size() is the number of the current
    // attempt, counted from 1. With succeedOnAttempt at 2, the first call ends in onFailed and the
    // second connects. Both outcomes are reported before Connect returns.
    void Connect(std::string_view token, const std::string& serverName, std::function<void()> onFailed) override {
        tokens.emplace_back(token);
        serverName_ = serverName;
        if (succeedOnAttempt > 0 && static_cast<int>(tokens.size()) >= succeedOnAttempt) {
            // Set before the listeners run, so that a listener asking IsConnected or status
            // already sees the connection.
            connected_ = true;
            for (auto& [id, l] : connectedListeners) l(this);
        } else if (onFailed) {
            onFailed();
        }
    }
    // Clears the flag without telling anyone: disconnected listeners are never stored here, so a
    // drop can only be noticed by asking for the state.
    void Disconnect() override { connected_ = false; }
    void DisconnectWithoutNotifyingServer() override { connected_ = false; }
    bool IsConnected() const override { return connected_; }
    void SetTickrate(int) override {}
    void Update() override {}
    void Tick() override {}
    std::optional<float> GetRTT() const override { return std::nullopt; }
    void QueueReliableMessage(std::shared_ptr<IOutgoingReliableMessage> m) override { inner_.QueueReliableMessage(m); }
    void Destroy() override { ++destroyCount; }
    std::int32_t GetSequence(std::uint16_t raw) const override { return inner_.GetSequence(raw); }
    float GetMessageTime(std::uint16_t raw) const override { return inner_.GetMessageTime(raw); }
    // Ids come from one counter shared with AddDisconnectedListener, so an id handed out for one
    // kind never matches an entry of the other.
    engine::HandlerId AddConnectedListener(ClientListener l) override {
        connectedListeners.emplace_back(++nextId, std::move(l));
        return nextId;
    }
    void RemoveConnectedListener(engine::HandlerId id) override {
        std::erase_if(connectedListeners, [id](auto& p) { return p.first == id; });
    }
    engine::HandlerId AddDisconnectedListener(ClientListener) override { return ++nextId; }
    void RemoveDisconnectedListener(engine::HandlerId) override {}
    // Listeners are registered on the loopback client's event at priority 0. That is why a test
    // can call loopback.ReceiveMessage and have the game inside the scripted client react to it.
    void AddMessageListener(MessageListener l) override { inner_.PrioritizedMessageEvent().AddEventListener(l, 0); }
    void RemoveMessageListener(const MessageListener& l) override {
        inner_.PrioritizedMessageEvent().RemoveEventListener(l);
    }
    IPrioritizedEvent<IncomingGameStateMessage>& PrioritizedMessageEvent() override {
        return inner_.PrioritizedMessageEvent();
    }
    void SendMessage(OutgoingGameStateMessage&) override {}
    void SendPlayerMoves(std::span<const PlayerMove>, float) override { ++movePackets; }

    // The first attempt that connects; later ones connect too. 0 means that no attempt does.
    int succeedOnAttempt = 1;
    int destroyCount = 0;
    int movePackets = 0;
    // One entry per Connect call, in order, so an empty list proves that connecting was never
    // tried.
    std::vector<std::string> tokens;

protected:
    bool WalksCopies() const override { return true; }

private:
    OfflineGameClient& inner_;
    bool connected_ = false;
    std::string serverName_;
    engine::HandlerId nextId = 0;
    std::vector<std::pair<engine::HandlerId, ClientListener>> connectedListeners;
};

// Builds a successful answer: error is left alone, and the game goes on to connect with the token.
TokenResultNode Token(std::string token, std::string cluster = "eu") {
    TokenResultNode result;
    result.token = std::move(token);
    result.clusterName = std::move(cluster);
    return result;
}

class GameTest : public MatchEngineTest {
protected:
    GameTest() : loopback(nullptr, 0) {
        mode.gameMode = GameMode::EndlessMode;
        level.id = 3;
        level.sceneName = "Level3";
    }
    // The game goes first, while the services, the loopback client and the messages it may still
    // refer to exist. The messages were created with the persistent allocator, so they have to be
    // disposed by hand.
    ~GameTest() override {
        if (game) game->Destroy();
        game.reset();
        for (auto& m : sent) m.Dispose();
    }

    // The pointers and both lambdas refer to the fixture, so a game built with them must not
    // outlive it.
    GameServices Services() {
        GameServices s;
        s.matchmakerService = &matchmaker;
        s.menus = &menus;
        s.analytics = &analytics;
        // Knows only the fixture's level, id 3. Any other id gives null, which is how a test
        // produces an unknown level.
        s.findLevel = [this](int id) -> const LevelDescription* { return id == level.id ? &level : nullptr; };
        // Calls done before returning, so equipping never holds up a connection in these tests;
        // equips counts how often the game asked for it.
        s.equipGameItems = [this](std::function<void()> done) {
            ++equips;
            if (done) done();
        };
        return s;
    }
    // Without a request the game gets a plain matchmaker request. The failure log is attached
    // after construction, so it records failures from then on, as status, colon and text, for
    // example -99:NoServers.
    Game& MakeOnline(std::shared_ptr<IMatchmakerConnectionRequest> request = nullptr, int succeedOn = 1) {
        auto client = std::make_unique<ScriptedOnlineClient>(loopback);
        // Taken before the move, because the game owns the client afterwards.
        online = client.get();
        online->succeedOnAttempt = succeedOn;
        if (!request) request = std::make_shared<MatchmakerConnectionRequest>(0);
        game = std::make_unique<Game>(std::move(client), nullptr, true, request, &mode, nullptr, nullptr, Services(),
                                      true);
        failures = game->FailedEvent.Subscribe(
            [this](int status, const std::string& text) { failureLog.push_back(std::to_string(status) + ":" + text); });
        return *game;
    }
    // Answers the newest request. The parameter is a reference so that a FriendTokenResponse
    // arrives with its gameClusterName intact. A failed assertion here leaves only this helper,
    // and the calling test goes on.
    void Answer(const TokenResultNode& result) {
        ASSERT_FALSE(matchmaker.requests.empty());
        matchmaker.requests.back()->Answer(result);
    }
    // The reference is good until the next call, since push_back may move the stored messages.
    // Finish filling and delivering one message before asking for another.
    IncomingGameStateMessage& NewMessage(std::uint16_t sequence, float time) {
        sent.push_back(IncomingGameStateMessage::Create(engine::Allocator::Persistent));
        sent.back().rawSequence = sequence;
        sent.back().time = time;
        return sent.back();
    }
    // Steps(1.0f) runs four steps, at t = 0, 0.25, 0.5 and 0.75. The small margin prevents an
    // extra step when a dt that has no exact float form adds up to slightly less than seconds.
    void Steps(float seconds, float dt = 0.25f) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt) engine.Step(dt);
    }

    // Declared before game and so destroyed after it, as the scripted client holds a reference to
    // it.
    OfflineGameClient loopback;
    // Not owned. It dangles as soon as the game lets go of its client, so read it only while the
    // match is up.
    ScriptedOnlineClient* online = nullptr;
    RecordingMatchmakerService matchmaker;
    RecordingMatchMenus menus;
    RecordingMatchAnalytics analytics;
    EndlessModeDescription mode;
    LevelDescription level;
    std::unique_ptr<Game> game;
    int equips = 0;
    engine::Subscription failures;
    std::vector<std::string> failureLog;
    std::vector<IncomingGameStateMessage> sent;
};

TEST_F(GameTest, ConnectionAttemptsOnTheVirtualClock) {
    struct Case {
        int succeedOn;
        int expectedTokens;
        float secondsBeforeLast;  // pauses of 5 s before the last attempt
        bool connected;
    };
    // Connects on the first token, connects on the second, or never connects and gives up after
    // the third.
    for (const Case& c : {Case{1, 1, 0.0f, true}, Case{2, 2, 5.0f, true}, Case{0, 3, 10.0f, false}}) {
        SCOPED_TRACE(c.succeedOn);
        matchmaker.requests.clear();
        failureLog.clear();
        MakeOnline(nullptr, c.succeedOn);
        engine.Step(0.1f);
        int answered = 0;
        float elapsed = 0.0f;
        // Twenty virtual seconds are more than the ten seconds of pauses in the longest case, so a
        // fourth request after another pause would still be answered and counted.
        while (elapsed < 20.0f) {
            // Answers each request once, in the order of arrival. The size check also keeps the
            // index in range; the tokens are named t0, t1 and t2.
            if (static_cast<int>(matchmaker.requests.size()) > answered) {
                matchmaker.requests[static_cast<std::size_t>(answered)]->Answer(Token("t" + std::to_string(answered)));
                ++answered;
            }
            engine.Step(0.25f);
            elapsed += 0.25f;
        }
        EXPECT_EQ(answered, c.expectedTokens);
        EXPECT_EQ(game->IsConnected(), c.connected);
        EXPECT_EQ(failureLog.size(), c.connected ? 0u : 1u);
        if (!c.connected) {
            // Compares what follows the first colon, so the text is checked and the status number
            // is left open.
            EXPECT_EQ(failureLog[0].substr(failureLog[0].find(':') + 1), "ConnectionFailed");
        } else {
            EXPECT_TRUE(game->timeOutEnabled);
        }
        // Each case ends with its own teardown, so the next one starts without a running
        // connection routine.
        game->Destroy();
        game.reset();
    }
}

TEST_F(GameTest, ATokenErrorEndsAtOnceWithMinus99) {
    MakeOnline();
    engine.Step(0.1f);
    TokenResultNode bad;
    bad.error = "NoServers";
    Answer(bad);
    // Longer than two retry pauses of 5 s. A refused connection would have asked for new tokens by
    // now, while a token error must leave the request count at one.
    Steps(12.0f);
    EXPECT_EQ(failureLog, (std::vector<std::string>{"-99:NoServers"}));
    EXPECT_EQ(matchmaker.requests.size(), 1u);
    EXPECT_FALSE(game->isConnectionRoutineRunning());
}

TEST_F(GameTest, AFriendInAnotherRegionIsAskedFirstAndCancellingLeavesTheAttemptWaiting) {
    MakeOnline(std::make_shared<JoinFriendConnectionRequest>("friend-1"));
    engine.Step(0.1f);
    ASSERT_EQ(matchmaker.requests.size(), 1u);
    EXPECT_EQ(matchmaker.requests[0]->kind, "JoinFriend");
    FriendTokenResponse other;
    other.token = "tok";
    other.clusterName = "eu";
    // Differs from clusterName, and this difference is what makes the game ask before it connects.
    other.gameClusterName = "us";
    Answer(other);
    ASSERT_EQ(menus.regionQuestions.size(), 1u);
    EXPECT_TRUE(online->tokens.empty());
    menus.regionQuestions[0].cancel();
    // Cancelling is neither a failure nor a retry: the routine stays alive, without a Connect call
    // or a second request, until the match is torn down.
    Steps(1.0f);
    EXPECT_TRUE(failureLog.empty());
    EXPECT_TRUE(online->tokens.empty());
    EXPECT_TRUE(game->isConnectionRoutineRunning());
    EXPECT_TRUE(game->isConnecting());
    EXPECT_EQ(matchmaker.requests.size(), 1u);
}

TEST_F(GameTest, AFriendInTheSameRegionConnectsAndTheLobbyCodeSkipsEquipping) {
    MakeOnline(std::make_shared<LobbyConnectionRequest>("ABCD"));
    // Checked before the first step: the lobby request has already set userInLobby and skipped
    // equipping, whereas a plain request equips once during construction.
    EXPECT_EQ(equips, 0);
    EXPECT_TRUE(game->matchStartData.userInLobby);
    engine.Step(0.1f);
    ASSERT_EQ(matchmaker.requests.size(), 1u);
    EXPECT_EQ(matchmaker.requests[0]->kind, "GetTokenByCode");
    EXPECT_EQ(matchmaker.requests[0]->argument, "ABCD");
    FriendTokenResponse same;
    same.token = "tok";
    same.clusterName = "eu";
    // Equal clusters, so the game connects without a region question.
    same.gameClusterName = "eu";
    Answer(same);
    engine.Step(0.1f);
    EXPECT_TRUE(menus.regionQuestions.empty());
    EXPECT_EQ(online->tokens, (std::vector<std::string>{"tok"}));
    EXPECT_TRUE(game->IsConnected());
    EXPECT_EQ(game->matchStartData.serverName, "eu");
}

TEST_F(GameTest, JoinAndCountdownInOnePacketBothTakeEffect) {
    MakeOnline();
    EXPECT_EQ(equips, 1);
    engine.Step(0.1f);
    Answer(Token("tok"));
    engine.Step(0.1f);
    ASSERT_TRUE(game->IsConnected());
    std::vector<std::string> order;
    auto joined = game->JoinGameMessageReceivedEvent.Subscribe([&](const JoinGameReliableMessage&) {
        // The label depends on whether the countdown has already set serverStartTime when the join
        // event is raised.
        order.push_back(game->matchStartData.serverStartTime ? "join-after-countdown" : "join-first");
    });
    auto& m = NewMessage(20, 100.0f);
    JoinGameReliableMessage join;
    join.rawSequence = 20;
    join.matchId = engine::FixedString64Bytes("match-42");
    join.moveBufferDelay = 90;
    StartCountdownReliableMessage countdown;
    countdown.rawSequence = 20;
    // Milliseconds: 3000 puts the start 3.0 s after the time of message 20, as checked below.
    countdown.countdownDuration = 3000;
    // The id of the fixture's level, so findLevel succeeds and the scene Level3 is loaded.
    countdown.levelDescriptionId = 3;
    m.reliableMessages.AddMessage(join);
    m.reliableMessages.AddMessage(countdown);
    loopback.ReceiveMessage(m);
    // The join was added to the packet first, yet its subscribers already see the countdown's
    // start time. Code handling the join event may rely on this.
    EXPECT_EQ(order, (std::vector<std::string>{"join-after-countdown"}));
    EXPECT_EQ(game->matchStartData.matchId, "match-42");
    EXPECT_EQ(game->matchStartData.moveDelay, 90);
    ASSERT_TRUE(game->matchStartData.serverStartTime.has_value());
    EXPECT_FLOAT_EQ(*game->matchStartData.serverStartTime, loopback.GetMessageTime(20) + 3.0f);
    EXPECT_EQ(menus.loadedScenes, (std::vector<std::string>{"Level3"}));
    EXPECT_TRUE(game->isLoadingLevel);
    // A second join and a second countdown change nothing.
    auto& again = NewMessage(21, 100.05f);
    join.rawSequence = 21;
    // A different id, so that an accepted second join would show up in matchStartData.
    join.matchId = engine::FixedString64Bytes("other");
    countdown.rawSequence = 21;
    again.reliableMessages.AddMessage(join);
    again.reliableMessages.AddMessage(countdown);
    loopback.ReceiveMessage(again);
    EXPECT_EQ(game->matchStartData.matchId, "match-42");
    EXPECT_EQ(menus.loadedScenes.size(), 1u);
}

TEST_F(GameTest, ACountdownForAnUnknownLevelShowsTheServerError) {
    MakeOnline();
    engine.Step(0.1f);
    Answer(Token("tok"));
    engine.Step(0.1f);
    auto& m = NewMessage(5, 1.0f);
    StartCountdownReliableMessage countdown;
    countdown.rawSequence = 5;
    // Not the fixture's level, so findLevel returns null: the player gets an error and no scene is
    // loaded.
    countdown.levelDescriptionId = 200;
    m.reliableMessages.AddMessage(countdown);
    loopback.ReceiveMessage(m);
    ASSERT_EQ(menus.errors.size(), 1u);
    EXPECT_EQ(menus.errors[0].first, "ServerDisconnectionErrorMessage");
    EXPECT_TRUE(menus.loadedScenes.empty());
}

TEST_F(GameTest, BackgroundTimeOutOnlyOnlineAndOnlyAfterMoreThanThirtySeconds) {
    // The limit itself must not time out: 30.0 leaves the match alone, 30.5 ends it.
    for (float seconds : {30.0f, 30.5f}) {
        SCOPED_TRACE(seconds);
        menus.errors.clear();
        MakeOnline();
        engine.Step(0.1f);
        // Earlier requests stay in the list between passes; Answer takes the last one, which
        // belongs to this pass's game.
        Answer(Token("tok"));
        engine.Step(0.1f);
        game->TryTimeOut(seconds);
        // The result is read after two further steps, so the time-out need not be finished when
        // TryTimeOut returns.
        engine.Step(0.1f);
        engine.Step(0.1f);
        if (seconds > 30.0f) {
            ASSERT_EQ(menus.errors.size(), 1u);
            EXPECT_EQ(menus.errors[0].first, "BackgroundDisconnectionErrorMessage");
            EXPECT_EQ(menus.errors[0].second, AnalyticsErrorMessage::DisconnectedInactivity);
            EXPECT_EQ(game->destroyCount(), 1);
        } else {
            EXPECT_TRUE(menus.errors.empty());
        }
        game->Destroy();  // the main menu's teardown after the time-out: harmless
        EXPECT_EQ(game->client(), nullptr);
        // Each Destroy call is counted, even when the client is already gone. After 30.5 s the
        // time-out makes it 1 and the call above 2; after 30.0 s only the call above counts.
        EXPECT_EQ(game->destroyCount(), seconds > 30.0f ? 2 : 1);
        game.reset();
    }
}

TEST_F(GameTest, OfflineConnectsAtOnceAndNeverTimesOut) {
    GameServices s = Services();
    game = std::make_unique<Game>(std::make_unique<OfflineGameClient>(nullptr, 0), nullptr, false,
                                  std::make_shared<MatchmakerConnectionRequest>(0), &mode, nullptr, &level, s, true);
    // True straight after construction: no engine step and no token request is needed, although a
    // matchmaker request was passed in.
    EXPECT_TRUE(game->IsConnected());
    EXPECT_EQ(game->matchStartData.serverName, "OfflineServer");
    EXPECT_EQ(game->levelDescription, &level);
    EXPECT_TRUE(matchmaker.requests.empty());
    // Far beyond the 30 s limit, so only being offline can keep the match from timing out.
    game->TryTimeOut(1000.0f);
    EXPECT_FALSE(game->IsTimingOut());
}

}  // namespace
}  // namespace brenmoor

namespace brenmoor {
namespace {

TEST_F(GameTest, TheManagerKeepsOneMatchAndCallsLateSubscribersAtOnce) {
    IMainController controller;
    GameManager manager(controller, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "");
    // The pointers are kept for comparison only; a destroyed match must not be reached through
    // them.
    std::vector<Game*> early, late, destroyed;
    auto earlySub = manager.SubscribeGameCreated([&](Game* g) { early.push_back(g); });
    EXPECT_TRUE(early.empty()) << "no match: nothing to call";
    auto destroyedSub = manager.GameDestroyedEvent.Subscribe([&](Game* g) { destroyed.push_back(g); });
    auto makeOffline = [&] {
        return std::make_unique<Game>(std::make_unique<OfflineGameClient>(nullptr, 0), nullptr, false,
                                      std::make_shared<MatchmakerConnectionRequest>(0), &mode, nullptr, &level,
                                      Services(), true);
    };
    Game* first = manager.CreateGame(makeOffline());
    // Subscribing while a match exists calls back before SubscribeGameCreated returns.
    auto lateSub = manager.SubscribeGameCreated([&](Game* g) { late.push_back(g); });
    EXPECT_EQ(late, (std::vector<Game*>{first}));
    // The new match is built before CreateGame runs, so both exist for a moment and their
    // addresses differ. That makes the pointer comparisons below reliable.
    Game* second = manager.CreateGame(makeOffline());
    EXPECT_EQ(destroyed, (std::vector<Game*>{first})) << "a match still there is destroyed first";
    EXPECT_EQ(early, (std::vector<Game*>{first, second}));
    EXPECT_TRUE(manager.hasGame());
    EXPECT_FALSE(manager.isGameReallyOnline());
    manager.OnApplicationBackground();
    manager.OnApplicationForeground(0.0f);
    manager.TryDestroyGame();
    // The second call finds no match and must not raise GameDestroyedEvent again: the count stays
    // at two, one for each match created.
    manager.TryDestroyGame();
    EXPECT_FALSE(manager.hasGame());
    EXPECT_EQ(destroyed.size(), 2u);
    manager.Destroy();
}

TEST_F(GameTest, PausedAnalyticsCarryTheMatchIdOnceThereIsOne) {
    MakeOnline();
    game->TrySendGamePausedAnalyticsEvent("backgroundGame");
    // The match id is still empty, so the event is dropped, not sent later: only the second call
    // shows up below.
    EXPECT_TRUE(analytics.events.empty());
    game->matchStartData.matchId = "m-1";
    game->TrySendGamePausedAnalyticsEvent("foregroundGame");
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].first, "foregroundGame");
    EXPECT_EQ(analytics.events[0].second, (IMatchAnalytics::Parameters{{"matchID", "m-1"}}));
}

}  // namespace
}  // namespace brenmoor
