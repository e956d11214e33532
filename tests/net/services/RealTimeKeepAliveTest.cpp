// The background keep-alive of network services against the local netcode.io server on
// loopback: the netcode.io clock stands still in the background and the keep-alive runs on
// a simulated clock, so 30 s and 180 s pass without waiting. These tests run under
// ThreadSanitizer too (scripts/test-tsan).
#include <memory>
#include <string>
#include <vector>

#include "RealTimeServiceFixture.h"
#include "net/realtime/Lobby.h"
#include "net/realtime/LobbyClient.h"
#include "net/realtime/Messenger.h"
#include "net/realtime/MessengerClient.h"
#include "net/realtime/RealTimeServiceManager.h"

namespace brenmoor {
namespace {

using Status = NetcodeLink::NetcodeClientStatus;

// Two threads meet in these tests: the test body drives the frames, and each service in the
// background has a worker that sleeps on the simulated clock. The helpers bring the two into step
// before anything is checked.
class RealTimeKeepAliveTest : public testing::RealTimeServiceFixture {
protected:
    // A lobby connected to the local server.
    std::unique_ptr<Lobby> ConnectedLobby(NetcodeIOServerService* to = nullptr) {
        // Connects to the fixture's own server, or to the one passed in. It waits until the
        // callback has run, as that callback writes to a local of this function.
        auto lobby = std::make_unique<Lobby>(&manager, nullptr);
        bool connected = false;
        CoroutineManager::StartCoroutine(lobby->Connect(
            "CODE", true, LobbyTokenResult{to ? TokenFor(*to) : ServerToken(), "local", GameMode::EndlessMode},
            [&connected] { connected = true; }));
        // An ASSERT cannot be used here, because it returns without a value and this function
        // returns a lobby.
        EXPECT_TRUE(StepUntil([&] { return connected; }))
            << static_cast<int>(lobby->client()->status()) << " " << lobby->isConnecting() << " " << lobby->tryCount();
        return lobby;
    }
    // Moves the keep-alive clock and waits until the worker has made one more full pass after
    // the move (it woke, checked, and slept once more) or has ended.
    // Waits until `count` workers are asleep, then moves the keep-alive clock.
    void AdvanceWhenAsleep(double seconds, int count = 1, const std::function<bool()>& ended = nullptr) {
        // A worker that has ended will not sleep again, so without the ended check this would wait
        // until it fails.
        ASSERT_TRUE(WaitFor([&] { return keepAliveClock.sleepers() >= count || (ended && ended()); }));
        keepAliveClock.Advance(seconds);
    }
    void AdvanceAndSettle(Lobby& lobby, double seconds) {
        // Read before the clock moves, so that a worker that wakes and sleeps again quickly is not
        // missed.
        const int sleeps = keepAliveClock.sleepCount();
        AdvanceWhenAsleep(seconds);
        ASSERT_TRUE(WaitFor([&] { return lobby.keepAliveWorkerEnded() || keepAliveClock.sleepCount() > sleeps; }));
        if (lobby.keepAliveWorkerEnded()) return;
        // The first count may have been read before the worker lay down, and then the wait above
        // can pass without a check at the new time. A second round rules that out. It adds 0.2 s,
        // so 29 s become 29.2 and 179 become 179.2, still below the limits of 30 and 180.
        const int after = keepAliveClock.sleepCount();
        AdvanceWhenAsleep(0.2, 1, [&] { return lobby.keepAliveWorkerEnded(); });
        ASSERT_TRUE(WaitFor([&] { return lobby.keepAliveWorkerEnded() || keepAliveClock.sleepCount() > after; }));
    }
    std::string TokenFor(NetcodeIOServerService& other) {
        // Port 0 lets the system choose a free port, so the real one is known only once the server
        // listens and is read back for the token.
        if (!other.listening()) other.Listen("127.0.0.1", 0);
        return testing::Base64(other.GetToken("127.0.0.1", other.server()->internalServer().address().port));
    }
    template <typename TService>
    void WaitForWorkerEnd(TService& lobby) {
        ASSERT_TRUE(WaitFor([&] { return lobby.keepAliveWorkerEnded(); }));
    }

    RealTimeServiceManager manager{nullptr, tick};
    NetcodeIOServerService secondServer;
};

TEST_F(RealTimeKeepAliveTest, BackAfter29SecondsTheConnectionIsKeptAndNothingIsRaised) {
    std::unique_ptr<Lobby> lobby = ConnectedLobby();
    ASSERT_TRUE(lobby->IsConnected());
    int disconnected = 0;
    lobby->DisconnectedEvent.Add([&] { ++disconnected; });
    // No frame is stepped between here and the second reading, so the growth must come from the
    // worker.
    const std::int64_t sentBefore = lobby->client()->bytesSent();

    manager.TryKeepAlive(true);
    ASSERT_TRUE(lobby->isKeepAliveRunning());
    EXPECT_TRUE(lobby->client()->isPaused());
    AdvanceAndSettle(*lobby, 29.0);
    EXPECT_FALSE(lobby->keepAliveWorkerEnded());
    manager.TryKeepAlive(false);

    EXPECT_FALSE(lobby->isKeepAliveRunning());
    EXPECT_FALSE(lobby->client()->isPaused()) << "the paused state from before comes back";
    EXPECT_TRUE(lobby->IsConnected());
    EXPECT_GT(lobby->client()->bytesSent(), sentBefore) << "periodic updates went out from the worker";
    EXPECT_EQ(disconnected, 0);
    EXPECT_TRUE(manager.IsActive(lobby.get()));
    lobby->Destroy();
}

TEST_F(RealTimeKeepAliveTest, BackAfter40SecondsTheServiceReportsTheDisconnectionAndLeavesTheManager) {
    std::unique_ptr<Lobby> lobby = ConnectedLobby();
    int disconnected = 0;
    lobby->DisconnectedEvent.Add([&] { ++disconnected; });
    manager.TryKeepAlive(true);
    AdvanceAndSettle(*lobby, 40.0);
    WaitForWorkerEnd(*lobby);
    // The worker stops at the limit without raising events. Listeners are called on the return, by
    // the thread that calls TryKeepAlive(false).
    EXPECT_EQ(disconnected, 0) << "nothing is reported on the worker";
    EXPECT_TRUE(manager.IsActive(lobby.get())) << "still listed until the return";
    manager.TryKeepAlive(false);
    EXPECT_EQ(disconnected, 1);
    EXPECT_FALSE(manager.IsActive(lobby.get()));
    EXPECT_NE(lobby->client()->status(), Status::Connected);
    // The transport's own report of the loss later adds nothing.
    for (int i = 0; i < 5; ++i) Step(1.0f / 30.0f);
    EXPECT_EQ(disconnected, 1);
    lobby->Destroy();
}

TEST_F(RealTimeKeepAliveTest, TheLimitIs180SecondsWhileExtendedOrSharingAndIsFixedAtTheStart) {
    struct Case {
        bool extendedBefore;
        bool sharing;
        bool extendedDuring;
        double away;
        bool keptAlive;
    };
    // The limit is taken when the worker starts. In the first row the extension is dropped while
    // away and 179 s still pass; in the fifth it comes too late and 31 s are over the 30 s limit.
    const Case cases[] = {
        {true, false, false, 179.0, true},  {true, false, false, 181.0, false}, {false, true, false, 179.0, true},
        {false, true, false, 181.0, false}, {false, false, true, 31.0, false},  {false, false, false, 31.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.extendedBefore << c.sharing << c.extendedDuring << " " << c.away);
        std::unique_ptr<Lobby> lobby = ConnectedLobby();
        lobby->isSharing(c.sharing);
        // Set before the start, so it counts towards the limit. The second call, after the start,
        // must change nothing for this absence.
        manager.TrySetKeepAliveExtended(c.extendedBefore);
        manager.TryKeepAlive(true);
        manager.TrySetKeepAliveExtended(c.extendedDuring);
        AdvanceAndSettle(*lobby, c.away);
        // The worker ends on its own thread some time after the clock has moved, so the end is
        // waited for before it is checked.
        if (!c.keptAlive) WaitForWorkerEnd(*lobby);
        EXPECT_EQ(lobby->keepAliveWorkerEnded(), !c.keptAlive);
        manager.TryKeepAlive(false);
        EXPECT_EQ(lobby->IsConnected(), c.keptAlive);
        // The manager is shared by all rows, so the flag is cleared for the next one.
        manager.TrySetKeepAliveExtended(false);
        lobby->Destroy();
    }
}

TEST_F(RealTimeKeepAliveTest, TwoServicesEachHaveTheirOwnWorkerAndLimit) {
    std::unique_ptr<Lobby> shared = ConnectedLobby();
    std::unique_ptr<Lobby> plain = ConnectedLobby(&secondServer);
    shared->isSharing(true);
    int disconnections = 0;
    plain->DisconnectedEvent.Add([&] { ++disconnections; });
    shared->DisconnectedEvent.Add([&] { ++disconnections; });
    manager.TryKeepAlive(true);
    ASSERT_TRUE(shared->isKeepAliveRunning() && plain->isKeepAliveRunning());
    // Both workers must be asleep before the move. 60 s lie beyond the plain limit of 30 and
    // within the 180 of the shared lobby, so just one of them ends.
    AdvanceWhenAsleep(60.0, 2);
    WaitForWorkerEnd(*plain);
    manager.TryKeepAlive(false);
    EXPECT_TRUE(shared->IsConnected());
    EXPECT_FALSE(plain->IsConnected());
    EXPECT_EQ(disconnections, 1);
    // The return removes one service and leaves the other listed, so walking the services has to
    // cope with one dropping out.
    EXPECT_EQ(manager.activeServices(), (std::vector<IRealTimeService*>{shared.get()}));
    plain->Destroy();
    shared->Destroy();
}

TEST_F(RealTimeKeepAliveTest, DestroyingWhileTheWorkerRunsStopsItFirstThenTakesTheClientLock) {
    std::unique_ptr<Lobby> lobby = ConnectedLobby();
    manager.TryKeepAlive(true);
    // Let the worker tick and send a few times while the main thread goes on.
    for (int i = 0; i < 5; ++i) {
        // Each round waits for a new sleep, so the worker has done a pass before the clock moves
        // on. Five rounds make 1 s, far from the limit.
        const int sleeps = keepAliveClock.sleepCount();
        AdvanceWhenAsleep(0.2);
        ASSERT_TRUE(WaitFor([&] { return keepAliveClock.sleepCount() > sleeps; }));
    }
    int destroyed = 0;
    lobby->DestroyedEvent.Add([&](IRealTimeService*) { ++destroyed; });
    // Called with the worker still running. Destroy has to end it before releasing the client,
    // which the worker would otherwise still be using.
    lobby->Destroy();
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(lobby->isKeepAliveRunning());
    EXPECT_EQ(lobby->client(), nullptr);
    EXPECT_FALSE(manager.IsActive(lobby.get()));
    manager.TryKeepAlive(false);  // the destroyed service is no longer walked
}

TEST_F(RealTimeKeepAliveTest, TheMessengerIsKeptAliveFromItsRegistrationOn) {
    Messenger messenger(&manager, nullptr, nullptr);
    EXPECT_TRUE(manager.IsActive(&messenger)) << "registered at construction";
    manager.TryKeepAlive(true);
    EXPECT_TRUE(messenger.keepAlive());
    EXPECT_TRUE(messenger.isKeepAliveRunning()) << "a network client, connected or not, gets a worker";
    // One short sleep is enough: a worker that finds its client not connected ends at its next
    // check and does not wait for 30 s.
    AdvanceWhenAsleep(0.2);
    WaitForWorkerEnd(messenger);
    manager.TryKeepAlive(false);
    // Registered since construction, the messenger leaves the list here because keep-alive ended
    // without a connection.
    EXPECT_FALSE(manager.IsActive(&messenger)) << "its stop found the client not connected";
    messenger.Destroy();
}

}  // namespace
}  // namespace brenmoor
