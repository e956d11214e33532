// The generic real-time service over the loopback lobby client: tick interval, start test,
// token continuation, disconnection and destruction.
#include <memory>
#include <string>
#include <vector>

#include "RealTimeServiceFixture.h"
#include "core/diagnostics/CrashlyticsLogger.h"
#include "net/protocol/IncomingLobbyStateMessage.h"
#include "net/realtime/OfflineLobbyClient.h"
#include "net/realtime/RealTimeService.h"
#include "net/realtime/RealTimeServiceManager.h"

namespace brenmoor {
namespace {

using Status = NetcodeLink::NetcodeClientStatus;

// A service whose start test and periodic update are recorded.
class RecordingService final
    : public RealTimeService<ILobbyClient, IncomingLobbyStateMessage, OutgoingLobbyStateMessage> {
public:
    using Base = RealTimeService<ILobbyClient, IncomingLobbyStateMessage, OutgoingLobbyStateMessage>;
    // The base takes over the client. With autoUpdate left at true the update routine already runs
    // once the service is made, before any connection.
    RecordingService(std::unique_ptr<ILobbyClient> client, RealTimeServiceManager* manager, int tickrate,
                     bool autoUpdate = true)
        : Base(std::move(client), manager, tickrate, autoUpdate) {}

    using Base::ConnectClient;
    using Base::ConnectionFailed;
    using Base::OnGetToken;
    using Base::TickTimeOf;

    // Logs each record put to the start test, then accepts or refuses it. A negative startOn
    // accepts whichever record comes first; with startOn = 2, record 1 logs "start 1" and is
    // refused, and record 2 is accepted.
    bool TryStartServiceImpl(IncomingLobbyStateMessage& record) override {
        log.push_back("start " + std::to_string(record.rawSequence));
        return startOn < 0 || record.rawSequence == startOn;
    }
    // Keeps the time handed to each periodic update, so that a test can measure the gaps between
    // them.
    void TryUpdateClientImpl(ILobbyClient&, float time) override { updates.push_back(time); }

    int startOn = -1;
    std::vector<std::string> log;
    std::vector<float> updates;
};

class RealTimeServiceTest : public testing::RealTimeServiceFixture {
protected:
    // Makes the service around a loopback client and keeps a raw pointer to that client, since
    // ownership moves into the service. The pointer is good only while the service still holds the
    // client, so it must not be used after the service's Destroy.
    RecordingService& MakeService(int tickrate = 5) {
        auto client = std::make_unique<OfflineLobbyClient>(nullptr, 1);
        offline = client.get();
        service = std::make_unique<RecordingService>(std::move(client), &manager, tickrate);
        // The listener writes to the same log as the start test, which makes the order between the
        // two visible.
        service->MessageEvent.Add([this](IncomingLobbyStateMessage& r) {
            service->log.push_back("message " + std::to_string(r.rawSequence));
        });
        return *service;
    }
    // Delivers one record through the loopback client as if it had come from a server. The record
    // comes from the persistent allocator, so it is disposed here once the delivery has returned.
    void Receive(std::uint16_t sequence) {
        IncomingLobbyStateMessage record = IncomingLobbyStateMessage::Create(engine::Allocator::Persistent);
        record.rawSequence = sequence;
        offline->ReceiveMessage(record);
        record.Dispose();
    }

    // Declared before the service: members go in reverse order, so the service is gone before the
    // manager it points to.
    RealTimeServiceManager manager{nullptr, nullptr};
    std::unique_ptr<RecordingService> service;
    OfflineLobbyClient* offline = nullptr;
};

TEST_F(RealTimeServiceTest, TheTickTimeIsTheInverseRateClampedToATenThousandthAndOneSecond) {
    // The inverse of 20000 is 0.00005 and that of -3 is about -0.33, so both are raised to 0.0001.
    // A rate of 0 has no finite inverse and gives the upper limit of one second.
    const std::pair<int, float> cases[] = {{60, 1.0f / 60.0f}, {5, 0.2f},        {1, 1.0f},
                                           {0, 1.0f},          {20000, 0.0001f}, {-3, 0.0001f}};
    for (const auto& [rate, expected] : cases) EXPECT_FLOAT_EQ(RecordingService::TickTimeOf(rate), expected) << rate;
}

TEST_F(RealTimeServiceTest, PeriodicUpdatesGoOutOnlyWhileConnectedAndAtMostOncePerTickTime) {
    RecordingService& s = MakeService(5);
    EXPECT_TRUE(s.isUpdateRoutineRunning());
    // Half a second, more than two tick times of 0.2 s, so an empty list can't be put down to too
    // little time having passed.
    for (int i = 0; i < 10; ++i) Step(0.05f);
    EXPECT_TRUE(s.updates.empty()) << "not connected: the routine only updates the client";

    s.ConnectClient("token", "server");
    EXPECT_TRUE(manager.IsActive(&s));
    const float connectedAt = engine::Time::time();
    for (int i = 0; i < 40; ++i) Step(0.05f);  // 2 s
    // Two seconds at 0.2 s per tick make ten updates; one more or less is allowed for where the
    // ticks fall among the 0.05 s frames.
    ASSERT_GE(s.updates.size(), 9u);
    ASSERT_LE(s.updates.size(), 11u);
    EXPECT_GE(s.updates.front(), connectedAt);
    // The small tolerance absorbs float rounding when two nearly equal times are subtracted.
    for (std::size_t i = 1; i < s.updates.size(); ++i)
        EXPECT_GE(s.updates[i] - s.updates[i - 1] + 1e-4f, s.tickTime()) << i;
    EXPECT_FLOAT_EQ(s.lastMessageSend(), s.updates.back());
}

TEST_F(RealTimeServiceTest, EveryRecordReachesListenersBeforeTheStartTestUntilOneStartsTheService) {
    RecordingService& s = MakeService();
    // Record 1 is refused, record 2 starts the service, and record 3 then reaches the listener
    // without a start test.
    s.startOn = 2;
    int connected = 0;
    s.ConnectedEvent.Add([&] { ++connected; });
    s.ConnectClient("token", "server");
    EXPECT_EQ(connected, 1);
    Receive(1);
    Receive(2);
    Receive(3);
    EXPECT_EQ(s.log, (std::vector<std::string>{"message 1", "start 1", "message 2", "start 2", "message 3"}));

    // A reconnection adds the listeners again and the service starts again.
    offline->Disconnect();
    EXPECT_FALSE(manager.IsActive(&s));
    Receive(4);
    // Drops anything logged up to here, so the list below holds just what arrives after the
    // reconnection. startOn is still 2, so record 2 has to pass the start test a second time.
    s.log.clear();
    s.ConnectClient("token", "server");
    EXPECT_EQ(connected, 2);
    Receive(2);
    Receive(5);
    EXPECT_EQ(s.log, (std::vector<std::string>{"message 2", "start 2", "message 5"}));
}

TEST_F(RealTimeServiceTest, ATokenErrorOrAnEmptyTokenFailsWithStatusNoneAndTheErrorText) {
    RecordingService& s = MakeService();
    std::vector<std::pair<int, std::string>> failures;
    s.ConnectionFailedEvent.Add(
        [&](Status status, const std::string& error) { failures.emplace_back(static_cast<int>(status), error); });
    // The two failing cases apart: an empty token without an error, then a usable token that comes
    // with an error. Either one alone is enough to fail.
    s.OnGetToken(TokenResult{"", "cluster", ""});
    s.OnGetToken(TokenResult{"token", "cluster", "Cannot connect to destination host"});
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0], (std::pair<int, std::string>{-99, ""}));
    EXPECT_EQ(failures[1], (std::pair<int, std::string>{-99, "Cannot connect to destination host"}));
    EXPECT_EQ(s.tryCount(), 4) << "a running attempt loop ends";
    EXPECT_FALSE(s.isConnecting());
    EXPECT_FALSE(manager.IsActive(&s));

    // The earlier failures don't spoil the service: a good token still connects it. The server
    // name is the loopback client's own, not the "cluster" of the token result.
    s.OnGetToken(TokenResult{"token", "cluster", ""});
    EXPECT_TRUE(s.IsConnected());
    EXPECT_EQ(offline->serverName(), "OfflineServer");
    EXPECT_TRUE(manager.IsActive(&s));
}

TEST_F(RealTimeServiceTest, DisconnectionRemovesTheListenersAndLeavesTheManager) {
    RecordingService& s = MakeService();
    int disconnected = 0;
    s.DisconnectedEvent.Add([&] { ++disconnected; });
    s.ConnectClient("token", "server");
    // The cast is to a reference, so another event type would throw here and fail the test. The
    // reference is still used after Disconnect, which keeps the client.
    auto& listeners = dynamic_cast<PrioritizedEvent<IncomingLobbyStateMessage>&>(offline->PrioritizedMessageEvent());
    EXPECT_EQ(listeners.Count(4), 1);
    EXPECT_EQ(listeners.Count(3), 1);
    s.Disconnect();
    EXPECT_EQ(disconnected, 1);
    EXPECT_FALSE(manager.IsActive(&s));
    EXPECT_FALSE(listeners.HasListeners());
    // The client still takes the record, but with the listeners gone neither the message listener
    // nor the start test may log it.
    Receive(1);
    EXPECT_TRUE(s.log.empty());
    s.Disconnect();  // the handler unsubscribed itself
    EXPECT_EQ(disconnected, 1);
}

TEST_F(RealTimeServiceTest, DestroyLeavesTheManagerAndHappensOnce) {
    RecordingService& s = MakeService();
    s.ConnectClient("token", "server");
    ASSERT_TRUE(manager.IsActive(&s));
    std::vector<IRealTimeService*> destroyed;
    s.DestroyedEvent.Add([&](IRealTimeService* which) { destroyed.push_back(which); });
    // The service object outlives this call, but its client doesn't, so the checks that follow go
    // through the service alone.
    s.Destroy();
    EXPECT_EQ(s.client(), nullptr);
    EXPECT_FALSE(s.isUpdateRoutineRunning());
    EXPECT_FALSE(manager.IsActive(&s)) << "a destroyed service is not destroyed again by the manager";
    // Both a manager teardown and a second direct call follow, yet the event must have fired just
    // once.
    manager.Destroy();
    s.Destroy();
    EXPECT_EQ(destroyed, (std::vector<IRealTimeService*>{&s}));
    // Without a client the queries answer false, empty or null, and the calls after them must do
    // nothing, in particular not start a keep-alive.
    EXPECT_FALSE(s.IsConnected());
    EXPECT_FALSE(s.rtt().has_value());
    EXPECT_EQ(s.networkTime(), nullptr);
    s.Disconnect();
    s.SetTickrate(10);
    s.StartSendKeepAliveMessages();
    EXPECT_FALSE(s.isKeepAliveRunning());
    s.StopSendKeepAliveMessages();
}

TEST_F(RealTimeServiceTest, ManagerDestroysListedServicesInOrderAndLogsBreadcrumbs) {
    auto a = std::make_unique<RecordingService>(std::make_unique<OfflineLobbyClient>(nullptr, 1), &manager, 5);
    auto b = std::make_unique<RecordingService>(std::make_unique<OfflineLobbyClient>(nullptr, 2), &manager, 5);
    // b connects first although a was made first, and a connects twice: the list follows the order
    // of connection and holds each service once.
    b->ConnectClient("t", "s");
    a->ConnectClient("t", "s");
    a->ConnectClient("t", "s");
    ASSERT_EQ(manager.activeServices(), (std::vector<IRealTimeService*>{b.get(), a.get()}));

    CrashlyticsLogger::Clear();
    manager.TryKeepAlive(true);
    EXPECT_TRUE(a->keepAlive());
    EXPECT_FALSE(a->isKeepAliveRunning()) << "a loopback client gets no worker";
    manager.TryKeepAlive(false);
    EXPECT_FALSE(a->keepAlive());
    const std::vector<std::string> crumbs = CrashlyticsLogger::Recent();
    // Guards the iterator arithmetic below, which steps back four entries from the end. Comparing
    // just the last four leaves room for other breadcrumbs before them.
    ASSERT_GE(crumbs.size(), 4u);
    const std::vector<std::string> last(crumbs.end() - 4, crumbs.end());
    EXPECT_EQ(last,
              (std::vector<std::string>{"[RealTimeServiceManager.TryKeepAlive]: Method entry on background",
                                        "[RealTimeServiceManager.TryKeepAlive]: KeepAlive started for 2 services",
                                        "[RealTimeServiceManager.TryKeepAlive]: Method entry on foreground",
                                        "[RealTimeServiceManager.TryKeepAlive]: KeepAlive stopped for 2 services"}));

    manager.TrySetKeepAliveExtended(true);
    EXPECT_TRUE(a->keepAliveExtended());
    EXPECT_FLOAT_EQ(a->maxThreadKeepAliveTime(), 180.0f);
    // Both services append to one list, so it shows the order between them: that of connection, b
    // before a.
    std::vector<IRealTimeService*> order;
    a->DestroyedEvent.Add([&](IRealTimeService* s) { order.push_back(s); });
    b->DestroyedEvent.Add([&](IRealTimeService* s) { order.push_back(s); });
    manager.Destroy();
    EXPECT_EQ(order, (std::vector<IRealTimeService*>{b.get(), a.get()}));
    EXPECT_TRUE(manager.activeServices().empty());
}

// The prefix needs no service instance: the record type fills the angle brackets and the first
// argument gives the method name.
TEST_F(RealTimeServiceTest, LogMessagesArePrefixedWithTheRecordTypeAndMethod) {
    EXPECT_EQ(RecordingService::PrefixLogMessage("Connect", "hello"),
              "[RealTimeService<IncomingLobbyStateMessage>.Connect] hello");
}

}  // namespace
}  // namespace brenmoor
