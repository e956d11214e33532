// The bridge between the netcode.io client and server and the main thread, run inside a
// test engine against the in-process local server, on a simulated clock.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "core/jobs/ManagedJob.h"
#include "engine/GameObject.h"
#include "engine/netcode/Client.h"
#include "engine/netcode/Clock.h"
#include "engine/netcode/ConnectToken.h"
#include "engine/netcode/Stopwatch.h"
#include "net/realtime/BufferPool.h"
#include "net/realtime/NetcodeIOServerService.h"
#include "net/realtime/NetcodeLinkClient.h"
#include "net/realtime/NetcodeLinkManager.h"
#include "net/realtime/NetcodeLinkServer.h"
#include "net/realtime/NetcodeTickComponent.h"
#include "support/EngineTestSupport.h"

namespace brenmoor {
namespace netcode_link_test {
namespace {

using NetcodeLink::NetcodeClient;
using NetcodeLink::NetcodeClientStatus;
using NetcodeLink::NetcodeLinkManager;
using NetcodeLink::NetcodePacket;
namespace nc = engine::netcode;

class NetcodeLinkTest : public ::testing::Test {
protected:
    NetcodeLinkTest() : engine(engine::testing::QuietSettings()) {
        // NetcodeLinkManager keeps its state in statics, so the clock pointer is set before Init
        // and put back to null in the destructor, while clock still exists.
        NetcodeLinkManager::SetClock(&clock);
        NetcodeLinkManager::Init();
        tick = engine::GameObject::Create("MainController")->AddComponent<NetcodeTickComponent>();
    }
    ~NetcodeLinkTest() override { NetcodeLinkManager::SetClock(nullptr); }

    // Relies on CreateClient calling back before it returns, because the lambda writes to a local
    // of this function. The result is null if the callback has not run by then.
    NetcodeClient* NewClient() {
        NetcodeClient* created = nullptr;
        NetcodeLinkManager::CreateClient(NetcodeLink::NetcodeIOClientProtocol::IPv4,
                                         [&](NetcodeClient* c) { created = c; });
        return created;
    }

    int Listen() {
        service.Listen("127.0.0.1", 0);
        EXPECT_TRUE(service.listening());
        return service.server()->internalServer().address().port;
    }

    // Frames of 1/60 s on the simulated clock, with a short real pause for the datagrams.
    bool StepUntil(const std::function<bool()>& done, int frames = 400) {
        for (int i = 0; i < frames; ++i) {
            // The clock moves first so that the engine step already sees the new time. The default
            // 400 frames make about 6.7 simulated seconds but at least 0.2 s of real sleeping,
            // which is what the server thread and the sockets get.
            clock.Advance(1.0 / 60.0);
            engine.Step(1.0f / 60.0f);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return done();
    }

    // Waits for either callback. A caller that expects a refusal passes failed, which ends the
    // wait as soon as the refusal arrives; without it a refused client uses up all the frames
    // before the result is false.
    bool ConnectClient(NetcodeClient* client, int port, bool* failed = nullptr) {
        bool connected = false;
        client->Connect(
            service.GetToken("127.0.0.1", port), [&] { connected = true; },
            [&](NetcodeClientStatus) {
                if (failed) *failed = true;
            });
        return StepUntil([&] { return connected || (failed && *failed); }) && connected;
    }

    nc::SimulatedClock clock;
    engine::Engine engine;
    NetcodeTickComponent* tick = nullptr;
    NetcodeIOServerService service;
};

TEST_F(NetcodeLinkTest, ScenesObjectsAreNumberedAndNeverReused) {
    NetcodeClient* first = NewClient();
    NetcodeClient* second = NewClient();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), "__netcode_client_0");
    EXPECT_EQ(second->gameObject().name(), "__netcode_client_1");
    EXPECT_EQ(first->transform().parent(), &NetcodeLinkManager::Instance->transform());
    EXPECT_EQ(NetcodeLinkManager::Instance->gameObject().name(), "__netcode_io_mgr");
    // CreateClient files its clients in internal_clients with handle 0; the clients map is keyed
    // by handle and stays empty until one arrives through OnNetcodeIOClientCreated.
    EXPECT_EQ(first->Handle, 0);
    EXPECT_TRUE(NetcodeLinkManager::clients.empty());
    EXPECT_EQ(NetcodeLinkManager::internal_clients.size(), 2u);
    EXPECT_EQ(tick->clientJobs.size(), 2u);
    NetcodeLinkManager::DestroyClient(first);
    EXPECT_EQ(tick->clientJobs.size(), 1u);
    EXPECT_EQ(NetcodeLinkManager::internal_clients.size(), 1u);
    // The counter goes on after a destroy: 0 is free again, yet the next name ends in 2.
    EXPECT_EQ(NewClient()->gameObject().name(), "__netcode_client_2");

    NetcodeClient* byHandle = nullptr;
    // Plays the part of a creation answered later by handle: the callback waits under 7 until
    // OnNetcodeIOClientCreated(7) hands it a client, files that client under the handle and
    // removes the waiting entry.
    NetcodeLinkManager::pendingClientCreatedCallbacks[7] = [&](NetcodeClient* c) { byHandle = c; };
    NetcodeLinkManager::OnNetcodeIOClientCreated(7);
    ASSERT_NE(byHandle, nullptr);
    EXPECT_EQ(byHandle->Handle, 7);
    EXPECT_EQ(NetcodeLinkManager::clients.at(7), byHandle);
    EXPECT_TRUE(NetcodeLinkManager::pendingClientCreatedCallbacks.empty());

    NetcodeLink::NetcodeIOSupportStatus support = NetcodeLink::NetcodeIOSupportStatus::Unknown;
    NetcodeLinkManager::QuerySupport([&](NetcodeLink::NetcodeIOSupportStatus s) { support = s; });
    EXPECT_EQ(support, NetcodeLink::NetcodeIOSupportStatus::Available);
}

TEST_F(NetcodeLinkTest, AnInvalidTokenFailsAtTheNextDispatchNotInsideConnect) {
    NetcodeClient* client = NewClient();
    std::vector<NetcodeClientStatus> failures;
    // A connect token is 2048 bytes long, so these 100 cannot be one. Connect changes the status
    // at once but leaves the failure callback to Dispatch, so a caller is not called back from
    // inside its own Connect.
    client->Connect(
        std::vector<std::uint8_t>(100, 1), [] {}, [&](NetcodeClientStatus s) { failures.push_back(s); });
    EXPECT_EQ(client->Status(), NetcodeClientStatus::InvalidConnectToken);
    EXPECT_TRUE(failures.empty());
    client->Dispatch();
    EXPECT_EQ(failures, std::vector<NetcodeClientStatus>{NetcodeClientStatus::InvalidConnectToken});
    // Still in a failure state: Connect needs a Disconnect first.
    EXPECT_THROW(client->Connect(
                     std::vector<std::uint8_t>(100, 1), [] {}, [](NetcodeClientStatus) {}),
                 nc::InvalidOperationError);
    client->Disconnect();
    EXPECT_EQ(client->Status(), NetcodeClientStatus::Disconnected);
    EXPECT_THROW(client->SetTickrate(0), std::out_of_range);
}

TEST_F(NetcodeLinkTest, ConnectsToTheLocalServerAndExchangesPayloads) {
    const int port = Listen();
    std::vector<std::int32_t> connectedIds;
    std::vector<std::vector<std::uint8_t>> serverReceived;
    auto c1 = service.ConnectedEvent().Subscribe([&](std::int32_t id) { connectedIds.push_back(id); });
    auto c2 = service.MessageEvent().Subscribe([&](std::int32_t, std::span<const std::uint8_t> bytes) {
        serverReceived.emplace_back(bytes.begin(), bytes.end());
    });
    service.BroadcastMessage(std::vector<std::uint8_t>{1});  // nobody to send to

    NetcodeClient* client = NewClient();
    std::vector<NetcodePacket> received;
    client->NetworkMessageEvent.Add([&](NetcodeClient*, const std::vector<NetcodePacket>& batch) {
        received.insert(received.end(), batch.begin(), batch.end());
    });
    // Sending before the connection is an invalid operation.
    client->Connect(
        service.GetToken("127.0.0.1", port), [] {}, [](NetcodeClientStatus) {});
    EXPECT_EQ(client->Status(), NetcodeClientStatus::SendingConnectionRequest);
    EXPECT_THROW(client->Send(std::vector<std::uint8_t>{1}, nullptr), nc::InvalidOperationError);
    client->Disconnect();
    ASSERT_TRUE(ConnectClient(client, port));
    // The client may learn of the connection before the server's event has been dispatched on this
    // side, so the two are awaited separately.
    ASSERT_TRUE(StepUntil([&] { return !connectedIds.empty(); }));
    EXPECT_EQ(client->endPoint(), service.server()->internalServer().address());

    nc::Stopwatch stopwatch;
    std::vector<std::uint8_t> up = {10, 20, 30, 40, 50};
    // Sends 3 of the 5 bytes, so 40 and 50 stay behind. The stopwatch is still stopped after Send
    // and running once the server has the payload: it is started by the later transmission, not by
    // the call.
    client->Send(up, 3, &stopwatch);
    EXPECT_FALSE(stopwatch.IsRunning());
    ASSERT_TRUE(StepUntil([&] { return !serverReceived.empty(); }));
    EXPECT_TRUE(stopwatch.IsRunning());
    EXPECT_EQ(serverReceived[0], (std::vector<std::uint8_t>{10, 20, 30}));

    service.BroadcastMessage(std::vector<std::uint8_t>{7, 8});
    ASSERT_TRUE(StepUntil([&] { return !received.empty(); }));
    EXPECT_EQ(received[0].ClientID, client->internalClient().clientIndex());
    EXPECT_EQ(
        std::vector<std::uint8_t>(received[0].PacketBuffer->data().begin(), received[0].PacketBuffer->data().end()),
        (std::vector<std::uint8_t>{7, 8}));
    EXPECT_GT(received[0].receivedTick, 0);

    // Destroying a connected client tells the server ten times.
    std::vector<std::int32_t> gone;
    auto c3 = service.DisconnectedEvent().Subscribe([&](std::int32_t id) { gone.push_back(id); });
    // Keeps the internal client alive past DestroyClient so that its packet count can still be
    // read. Datagrams may be lost, so the disconnect is repeated; one that arrives is enough.
    auto internal = client->internalClientShared();
    NetcodeLinkManager::DestroyClient(client);
    EXPECT_EQ(internal->sentPacketCount(nc::PacketType::Disconnect), 10u);
    ASSERT_TRUE(StepUntil([&] { return !gone.empty(); }));
    EXPECT_TRUE(service.connections().empty());
}

TEST_F(NetcodeLinkTest, AtMostTenPacketsPerDispatch) {
    const int port = Listen();
    NetcodeClient* client = NewClient();
    ASSERT_TRUE(ConnectClient(client, port));
    // The server side has to know the client too, since connections().begin() is dereferenced
    // below.
    ASSERT_TRUE(StepUntil([&] { return service.connections().size() == 1; }));
    std::vector<std::size_t> batches;
    std::vector<std::uint8_t> order;
    client->NetworkMessageEvent.Add([&](NetcodeClient*, const std::vector<NetcodePacket>& batch) {
        batches.push_back(batch.size());
        for (const NetcodePacket& p : batch) order.push_back(p.PacketBuffer->data()[0]);
    });
    // The tick jobs stop while the test ticks by hand.
    tick->CompleteJobs();
    for (std::uint8_t i = 1; i <= 12; ++i)
        service.SendMessage(service.connections().begin()->first, std::vector<std::uint8_t>{i});
    // Ticking the internal client by hand moves datagrams into the packet queue without
    // dispatching them, so all 12 can pile up. The loop gives up after 500 rounds, at least 0.1 s,
    // and the assertion below then fails.
    for (int i = 0; i < 500 && client->queuedPacketCount() < 12; ++i) {
        client->internalClient().TryTick();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_EQ(client->queuedPacketCount(), 12u);
    client->Dispatch();
    EXPECT_EQ(batches, std::vector<std::size_t>{10});
    client->Dispatch();
    EXPECT_EQ(batches, (std::vector<std::size_t>{10, 2}));
    std::vector<std::uint8_t> expected = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    EXPECT_EQ(order, expected);
    client->Dispatch();
    EXPECT_EQ(batches.size(), 2u);
}

TEST_F(NetcodeLinkTest, ServerEventsComeConnectionsFirstThenDisconnectionsAndAnEleventhIsRefused) {
    const int port = Listen();
    std::vector<std::string> events;
    auto c1 = service.ConnectedEvent().Subscribe([&](std::int32_t id) { events.push_back("+" + std::to_string(id)); });
    auto c2 =
        service.DisconnectedEvent().Subscribe([&](std::int32_t id) { events.push_back("-" + std::to_string(id)); });
    std::vector<NetcodeClient*> clients;
    // One at a time, so that ids follow positions in the vector. The final check for "-2" depends
    // on clients[2] having id 2.
    for (int i = 0; i < 10; ++i) {
        clients.push_back(NewClient());
        ASSERT_TRUE(ConnectClient(clients.back(), port)) << i;
    }
    ASSERT_TRUE(StepUntil([&] { return service.connections().size() == 10; }));
    NetcodeClient* eleventh = NewClient();
    bool failed = false;
    EXPECT_FALSE(ConnectClient(eleventh, port, &failed));
    EXPECT_TRUE(failed);
    EXPECT_EQ(eleventh->Status(), NetcodeClientStatus::ConnectionDenied);

    // Free two slots.
    clients[0]->Disconnect();
    clients[1]->Disconnect();
    // Stepping until 8 remain also delivers the two disconnect events, so they cannot turn up
    // after the clear below.
    ASSERT_TRUE(StepUntil([&] { return service.connections().size() == 8; }));

    // Between two frames, two clients connect and one leaves: the frame's dispatch raises
    // both connections before the disconnection.
    events.clear();
    tick->CompleteJobs();
    NetcodeClient* a = NewClient();
    NetcodeClient* b = NewClient();
    a->Connect(
        service.GetToken("127.0.0.1", port), [] {}, [](NetcodeClientStatus) {});
    b->Connect(
        service.GetToken("127.0.0.1", port), [] {}, [](NetcodeClientStatus) {});
    for (int i = 0;
         i < 500 && !(a->Status() == NetcodeClientStatus::Connected && b->Status() == NetcodeClientStatus::Connected);
         ++i) {
        // With no engine step, ticking the two clients carries the handshake while the server's
        // events stay queued for the next frame.
        a->internalClient().TryTick();
        b->internalClient().TryTick();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_EQ(a->Status(), NetcodeClientStatus::Connected);
    ASSERT_EQ(b->Status(), NetcodeClientStatus::Connected);
    clients[2]->Disconnect();
    // The ten slots are full again after a and b (8 + 2), so one departure leaves 9. The server
    // runs on its own thread; here it is enough to sleep and look.
    for (int i = 0; i < 500 && service.server()->internalServer().connectedClientCount() != 9; ++i)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the server thread enqueues after its update
    EXPECT_TRUE(events.empty());
    engine.Step(1.0f / 60.0f);
    ASSERT_EQ(events.size(), 3u);
    // a and b were ticked side by side, so either may have been accepted first, and just the sign
    // is checked.
    EXPECT_EQ(events[0][0], '+');
    EXPECT_EQ(events[1][0], '+');
    EXPECT_EQ(events[2], "-2");
}

TEST_F(NetcodeLinkTest, IssuedTokens) {
    const std::uint64_t now = static_cast<std::uint64_t>(nc::SystemClock::Instance().NowSeconds());
    auto bytes = service.GetToken("127.0.0.1", 40000);
    nc::ConnectToken token;
    ASSERT_TRUE(nc::ConnectToken::Read(bytes, token));
    EXPECT_EQ(token.protocolId, 0x726F6F6D6E657262ull);
    EXPECT_EQ(token.serverAddresses, std::vector<nc::Address>{nc::Address::IPv4(127, 0, 0, 1, 40000)});
    EXPECT_EQ(token.timeoutSeconds, 10);
    EXPECT_EQ(token.expireTimestamp - token.createTimestamp, 2147483647u);
    // Both values are unsigned, so this one check bounds both sides: a create time before now
    // would wrap round to a huge number and fail.
    EXPECT_LE(token.createTimestamp - now, 1u);
    // Decrypt works in place, hence the copy. It also needs the protocol id, expiry and sequence
    // from the public part, and fails if they differ from those used when the token was sealed.
    nc::PrivateTokenBytes privatePart = token.privateData;
    ASSERT_TRUE(nc::ConnectTokenPrivate::Decrypt(privatePart, token.protocolId, token.expireTimestamp, token.sequence,
                                                 NetcodeIOServerService::privateKey()));
    nc::ConnectTokenPrivate plain;
    ASSERT_TRUE(nc::ConnectTokenPrivate::Read(privatePart, plain));
    EXPECT_EQ(plain.clientId, 1u);
    EXPECT_EQ(plain.userData, nc::UserData{});
    // Each token has a nonce of its own.
    nc::ConnectToken other;
    // The sequence serves as the nonce, which must not repeat under one key, so two tokens for the
    // same address still have to differ.
    ASSERT_TRUE(nc::ConnectToken::Read(service.GetToken("127.0.0.1", 40000), other));
    EXPECT_NE(other.sequence, token.sequence);

    // A host name gives a token that names no server: no client accepts it.
    auto unusable = service.GetToken("localhost", 40000);
    // The size is that of a normal token, so Read refuses it for its contents.
    ASSERT_EQ(unusable.size(), 2048u);
    EXPECT_FALSE(nc::ConnectToken::Read(unusable, token));
    NetcodeClient* client = NewClient();
    client->Connect(
        unusable, [] {}, [](NetcodeClientStatus) {});
    EXPECT_EQ(client->Status(), NetcodeClientStatus::InvalidConnectToken);
}

TEST(ManagedJob, RunsItsTaskAndRefusesWithoutOne) {
    struct Counter final : ITask {
        // Atomic because a scheduled job may run on another thread; Complete waits for it before
        // the count is read.
        std::atomic<int> runs{0};
        void Execute() override { ++runs; }
    };
    auto task = std::make_shared<Counter>();
    ManagedJob job(task);
    job.Schedule().Complete();
    EXPECT_EQ(task->runs.load(), 1);
    job.Dispose();
    // Disposing twice is allowed. After that the job has no task, and Execute throws instead of
    // running nothing.
    job.Dispose();
    try {
        job.Execute();
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Handle is not allocated");
    }
}

TEST(ByteBuffer, GrowsKeepingContentsAndNeverShrinks) {
    NetcodeLink::ByteBuffer buffer(4);
    EXPECT_EQ(buffer._buffer.size(), 4u);
    std::vector<std::uint8_t> source = {1, 2, 3, 4, 5};
    // Arguments are source, source offset, destination offset and count: bytes 1 to 4 of the
    // source, holding 2 3 4 5, land at the start. They must survive the growth from 4 to 8.
    buffer.BufferCopy(source, 1, 0, 4);
    buffer.SetSize(8);
    EXPECT_EQ(buffer._buffer.size(), 8u);
    EXPECT_EQ(buffer._buffer[0], 2);
    EXPECT_EQ(buffer._buffer[3], 5);
    buffer.SetSize(2);
    EXPECT_EQ(buffer._buffer.size(), 8u);
    EXPECT_EQ(buffer.size, 2);
    // Destination bytes 6 to 8 would end past the storage of 8; in the next line, source bytes 3
    // to 5 would run past the last of five.
    EXPECT_THROW(buffer.BufferCopy(source, 0, 6, 3), std::out_of_range);
    EXPECT_THROW(buffer.BufferCopy(source, 3, 0, 3), std::out_of_range);

    auto pooled = NetcodeLink::BufferPool::GetBuffer(16);
    NetcodeLink::ByteBuffer* raw = pooled.get();
    // The pool is shared by the whole process and may hold buffers from earlier tests, so its
    // count is compared with a starting value.
    const std::size_t before = NetcodeLink::BufferPool::Count();
    NetcodeLink::BufferPool::ReturnBuffer(std::move(pooled));
    EXPECT_EQ(NetcodeLink::BufferPool::Count(), before + 1);
    // First in, first out: drain what was there before to get ours back.
    std::vector<std::shared_ptr<NetcodeLink::ByteBuffer>> taken;
    for (std::size_t i = 0; i < before; ++i) taken.push_back(NetcodeLink::BufferPool::GetBuffer(1));
    auto back = NetcodeLink::BufferPool::GetBuffer(4);
    EXPECT_EQ(back.get(), raw);
    EXPECT_EQ(back->size, 4);
    EXPECT_EQ(back->_buffer.size(), 16u);
}

}  // namespace
}  // namespace netcode_link_test
}  // namespace brenmoor
