// The lobby service: the attempt road against a server that never answers, and the lobby's
// own messages over the loopback client.
#include <memory>
#include <string>
#include <vector>

#include "RealTimeServiceFixture.h"
#include "core/time/GameDateTime.h"
#include "engine/GameObject.h"
#include "net/realtime/Lobby.h"
#include "net/realtime/LobbyClient.h"
#include "net/realtime/OfflineLobbyClient.h"
#include "net/realtime/RealTimeServiceManager.h"

namespace brenmoor {
namespace {

using Status = NetcodeLink::NetcodeClientStatus;

// The manager belongs to the fixture and outlives the lobbies, which are locals of the test
// bodies.
class LobbyServiceTest : public testing::RealTimeServiceFixture {
protected:
    RealTimeServiceManager manager{nullptr, tick};
};

TEST_F(LobbyServiceTest, AServerThatNeverAnswersGetsThreeAttemptsFiveSecondsApartThenOneFailure) {
    Lobby lobby(&manager, nullptr);
    std::vector<std::pair<int, std::string>> failures;
    lobby.ConnectionFailedEvent.Add(
        [&](Status status, const std::string& error) { failures.emplace_back(static_cast<int>(status), error); });
    bool succeeded = false;
    // The coroutine runs up to its first wait inside this call, which is why the game code and the
    // registration can be checked before any step.
    CoroutineManager::StartCoroutine(
        lobby.Connect("ABCD", false, LobbyTokenResult{SilentToken(), "nowhere", {}}, [&] { succeeded = true; }));
    EXPECT_EQ(lobby.gameCode(), "ABCD");
    EXPECT_TRUE(manager.IsActive(&lobby));

    std::vector<float> attemptStarts;
    bool wasConnecting = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            // Records the moment isConnecting goes from false to true. It is polled between steps,
            // so a start is known to within about one step.
            if (lobby.isConnecting() && !wasConnecting) attemptStarts.push_back(engine::Time::time());
            wasConnecting = lobby.isConnecting();
            return !failures.empty();
        },
        0.1f, 1000));
    ASSERT_EQ(attemptStarts.size(), 3u);
    // Each attempt waits out the connect token's time-out, then 5 s pass before the next.
    const float timeout = attemptStarts[1] - attemptStarts[0] - 5.0f;
    // The gap between two starts is the time-out plus the 5 s pause. Starts at 0, 10 and 20 s, for
    // instance, would give a time-out of 5 s, and the second gap has to agree with the first.
    EXPECT_GT(timeout, 4.0f);
    EXPECT_NEAR(attemptStarts[2] - attemptStarts[1], timeout + 5.0f, 0.35f);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].second, "ConnectionFailed");
    EXPECT_EQ(failures[0].first, static_cast<int>(Status::ConnectionRequestTimeout)) << "the client's last status";
    EXPECT_FALSE(succeeded);
    // The counter ends one past the last attempt: three attempts leave it at 4.
    EXPECT_EQ(lobby.tryCount(), 4);
    // 100 steps of 0.1 s are 10 s, longer than the 5 s pause after which another attempt would
    // begin.
    for (int i = 0; i < 100; ++i) Step(0.1f);
    EXPECT_EQ(failures.size(), 1u) << "no further attempt";
    lobby.Destroy();
}

TEST_F(LobbyServiceTest, ALobbyConnectsToTheLocalServerAndCallsBackOnce) {
    Lobby lobby(&manager, nullptr);
    int succeeded = 0;
    int failures = 0;
    lobby.ConnectionFailedEvent.Add([&](Status, const std::string&) { ++failures; });
    CoroutineManager::StartCoroutine(
        lobby.Connect("ABCD", true, LobbyTokenResult{ServerToken(), "local", {}}, [&] { ++succeeded; }));
    ASSERT_TRUE(StepUntil([&] { return succeeded > 0; }));
    // One more second of frames gives a repeated callback the chance to show up, and lets the
    // periodic updates checked below go out.
    for (int i = 0; i < 30; ++i) Step(1.0f / 30.0f);
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(lobby.IsConnected());
    EXPECT_EQ(lobby.client()->serverName(), "local");
    EXPECT_GT(lobby.client()->bytesSent(), 0) << "periodic updates";
    lobby.Destroy();
    // Destroy takes the lobby off the manager's list, so the manager does not go on to use it.
    EXPECT_FALSE(manager.IsActive(&lobby));
}

TEST_F(LobbyServiceTest, JoinLobbyCountsTheAutomaticStartFromWhenTheServerSentIt) {
    auto owned = std::make_unique<OfflineLobbyClient>(nullptr, 1);
    // Taken before the move: the lobby owns the client from the next line on, and this pointer is
    // good until the lobby is destroyed.
    OfflineLobbyClient* client = owned.get();
    Lobby lobby(std::move(owned), &manager);
    std::vector<std::string> order;
    std::vector<DateTime> starts;
    lobby.UpdatedEvent.Add([&](GameMode, const std::string& leader, DateTime start) {
        order.push_back("updated " + leader);
        starts.push_back(start);
    });
    lobby.StartGameEvent.Add([&](const std::string& code) { order.push_back("start " + code); });
    // Connects the loopback client directly, without the lobby's own connection coroutine or a
    // token.
    client->Connect("t", "s", nullptr);

    IncomingLobbyStateMessage record = IncomingLobbyStateMessage::Create(engine::Allocator::Persistent);
    record.rawSequence = 1;
    JoinLobbyReliableMessage join;
    join.rawSequence = 1;
    // In milliseconds; the check below expects 30 s.
    join.autoStartDuration = 30'000;
    join.leaderUserId = "leader";
    join.gameMode = GameMode::DaruzIdezaz;
    record.reliableMessages.AddMessage(join);
    record.reliableMessages.AddMessage(ConnectGameReliableMessage{});
    const DateTime before = DateTime::UtcNow();
    client->ReceiveMessage(record);
    client->ReceiveMessage(record);  // no history: raised again
    // Freed after both deliveries, since receiving a record does not release its lists.
    record.Dispose();
    // The game start is raised before the lobby update although the join message was added first:
    // the order goes by message type, not by position in the record.
    EXPECT_EQ(order, (std::vector<std::string>{"start ", "updated leader", "start ", "updated leader"}));
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(lobby.gameMode(), GameMode::DaruzIdezaz);
    // The countdown starts at engine time 0, the time this record is dated to, and not at its
    // arrival. With the engine clock at 2 s, the start lies 28 s ahead.
    EXPECT_NEAR((starts[0] - before).TotalSeconds(), 30.0 - engine::Time::time(), 1.0);
    EXPECT_NEAR((starts[1] - starts[0]).TotalSeconds(), 0.0, 0.5);
    lobby.Destroy();
}

TEST_F(LobbyServiceTest, TheKeepAliveLimitIs180SecondsWhileSharing) {
    Lobby lobby(std::make_unique<OfflineLobbyClient>(nullptr, 1), &manager);
    EXPECT_FLOAT_EQ(lobby.maxThreadKeepAliveTime(), 30.0f);
    lobby.isSharing(true);
    EXPECT_FLOAT_EQ(lobby.maxThreadKeepAliveTime(), 180.0f);
    // Switched off again so that the 180 s below can come from the extended flag alone.
    lobby.isSharing(false);
    lobby.keepAliveExtended(true);
    EXPECT_FLOAT_EQ(lobby.maxThreadKeepAliveTime(), 180.0f);
    lobby.Destroy();
}

}  // namespace
}  // namespace brenmoor
