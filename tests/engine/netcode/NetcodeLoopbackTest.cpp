// Our client and server over loopback UDP, on a simulated clock: the handshake, payloads
// both ways, refusals (expired, reused, forged, replayed), time-outs and the client's
// additions (send queue with stopwatches, keep-alive interval, disconnect without notice).
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "NetcodeTestSupport.h"
#include "engine/netcode/Client.h"
#include "engine/netcode/Clock.h"
#include "engine/netcode/ConnectToken.h"
#include "engine/netcode/Packet.h"
#include "engine/netcode/Server.h"
#include "engine/netcode/Stopwatch.h"
#include "engine/netcode/UdpSocket.h"

namespace brenmoor::engine::netcode {
namespace {

using namespace testing;

// Filled by the callbacks that StartServer installs and read by the tests. Entries are appended in
// arrival order, so a test can tell from the size that nothing new got through and from the index
// which event came first. A test that starts a second server clears the log itself, or the old
// counts would carry over.
struct ServerLog {
    std::vector<RemoteClient> connected;
    std::vector<RemoteClient> disconnected;
    std::vector<std::vector<std::uint8_t>> payloads;
};

// Clients and server are built on the one `clock`, so a single Advance moves the time-outs of both
// sides. Datagrams still cross a real loopback socket, which is why the helpers mix simulated
// steps with short real sleeps. A test calls StartServer first, since Token and Pump work with the
// server it makes.
class NetcodeLoopbackTest : public ::testing::Test {
protected:
    SimulatedClock clock{1700000000.0};
    Key privateKey = KeyFrom(0x10);
    std::unique_ptr<Server> server;
    ServerLog log;

    // Port 0 lets the system pick a free port, so the real address can be read from the server
    // only after Start. The callbacks are set before Start so that no event is missed. A failed
    // ASSERT in here leaves this helper, not the test that called it.
    void StartServer(int maxClients = 4, const char* ip = "127.0.0.1") {
        server = std::make_unique<Server>(maxClients, ip, 0, kProtocolId, privateKey, clock);
        server->onClientConnected = [this](const RemoteClient& c) { log.connected.push_back(c); };
        server->onClientDisconnected = [this](const RemoteClient& c) { log.disconnected.push_back(c); };
        // Copies the bytes into the log, so later checks do not depend on how long `data` stays
        // valid.
        server->onPayloadReceived = [this](const RemoteClient&, const std::uint8_t* data, int size) {
            log.payloads.emplace_back(data, data + size);
        };
        ASSERT_TRUE(server->Start()) << server->error();
    }

    // `timeout` and `expireSeconds` are separate limits: the first is about silence, the second
    // about the token's life. `createOffset` moves the creation time against the clock: -40 with a
    // life of 30 s gives a token that ended 10 s ago.
    ConnectTokenBytes Token(std::uint64_t clientId, std::vector<Address> addresses = {}, std::int32_t timeout = 10,
                            std::uint64_t expireSeconds = 30, double createOffset = 0) {
        // An empty list stands for the running server's own address, so this case needs a started
        // server.
        if (addresses.empty()) addresses = {server->address()};
        ConnectTokenSettings settings;
        settings.publicServerAddresses = addresses;
        settings.internalServerAddresses = addresses;
        // Whole seconds, rounded down: a clock at 1700000002.75 stamps 1700000002, so a token may
        // end up to a second sooner than its life counted from now.
        settings.createTimestamp = static_cast<std::uint64_t>(std::floor(clock.NowSeconds() + createOffset));
        settings.expireSeconds = expireSeconds;
        settings.timeoutSeconds = timeout;
        settings.clientId = clientId;
        settings.protocolId = kProtocolId;
        settings.sequence = nextSequence_++;
        settings.userData = VectorUserData();
        ConnectTokenBytes token;
        // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value.
        EXPECT_TRUE(GenerateConnectToken(settings, privateKey, token));
        return token;
    }

    // Ticks the clients and updates the server, `step` seconds apart, until `done` or the
    // rounds run out. A short real pause lets the datagrams cross.
    bool Pump(const std::vector<Client*>& clients, const std::function<bool()>& done, int rounds = 300,
              double step = 0.01, bool updateServer = true) {
        // Clients go first, so what they send can reach the server's Update in the same round, and
        // the server's answer is read in the next one. `done` is asked before the clock moves, so
        // on success the time is still that of the last tick. The defaults cover 300 * 0.01 = 3
        // simulated seconds; the limit must exceed the time-out a test waits for.
        for (int i = 0; i < rounds; ++i) {
            for (Client* c : clients) c->TryTick();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
            // The null check lets a test pump clients after it has dropped the server.
            if (updateServer && server) server->Update();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
            if (done()) return true;
            clock.Advance(step);
        }
        return done();
    }

    // The default token's 10 s time-out is longer than the 3 s Pump runs for, so the handshake
    // ends by connecting or by running out of rounds. The result is returned, not asserted, so the
    // caller must check it.
    bool ConnectOne(Client& client, std::uint64_t clientId) {
        client.Connect(Token(clientId));
        return Pump({&client}, [&] { return client.state() == ClientState::Connected; });
    }

private:
    // Gives each token of a test its own sequence, so two tokens for the same client id still
    // differ. GoogleTest builds a new fixture for each test, which restarts the count at 1.
    std::uint64_t nextSequence_ = 1;
};

TEST_F(NetcodeLoopbackTest, HandshakeThenPayloadsBothWaysThenDisconnect) {
    StartServer();
    Client client(clock);
    std::vector<ClientState> states;
    std::vector<std::vector<std::uint8_t>> received;
    std::vector<std::int64_t> stamps;
    // Added before Connect so that the very first change, to SendingConnectionRequest, is recorded
    // too.
    client.AddStateChangedHandler([&](ClientState s) { states.push_back(s); });
    client.AddMessageReceivedHandler([&](const std::uint8_t* data, int size, std::int64_t tick) {
        received.emplace_back(data, data + size);
        stamps.push_back(tick);
    });
    ASSERT_TRUE(ConnectOne(client, 42));
    EXPECT_EQ(states, (std::vector<ClientState>{ClientState::SendingConnectionRequest,
                                                ClientState::SendingChallengeResponse, ClientState::Connected}));
    EXPECT_EQ(client.clientIndex(), 0);
    EXPECT_EQ(client.maxClients(), 4);
    EXPECT_EQ(client.serverAddress(), server->address());
    ASSERT_EQ(log.connected.size(), 1u);
    EXPECT_EQ(log.connected[0].clientId, 42u);
    EXPECT_EQ(log.connected[0].userData, VectorUserData());

    // The stopwatch starts when the tick sends the payload, not when it is queued.
    Stopwatch stopwatch;
    // 1200 bytes is the largest payload Send takes; KeepAliveIntervalAndSendRules checks that 1201
    // is refused.
    std::vector<std::uint8_t> up(1200);
    // The cast keeps the low byte: index 37 gives 259, stored as 3. Neighbouring bytes differ, so
    // a shifted or cut payload would not compare equal.
    for (std::size_t i = 0; i < up.size(); ++i) up[i] = static_cast<std::uint8_t>(i * 7);
    client.Send(up, &stopwatch);
    EXPECT_FALSE(stopwatch.IsRunning());
    ASSERT_TRUE(Pump({&client}, [&] { return !log.payloads.empty(); }));
    EXPECT_TRUE(stopwatch.IsRunning());
    EXPECT_EQ(log.payloads[0], up);

    std::vector<std::uint8_t> down = {1, 2, 3};
    ASSERT_TRUE(server->SendPayload(0, down, 42));
    // Slot 0 belongs to client 42, so naming 43 is refused: the slot and the client id must agree,
    // which keeps a payload from reaching whoever holds the slot by then.
    EXPECT_FALSE(server->SendPayload(0, down, 43));
    ASSERT_TRUE(Pump({&client}, [&] { return !received.empty(); }));
    EXPECT_EQ(received[0], down);
    // The stamp must lie between the simulated start and the simulated now. A stamp taken from the
    // machine's real clock would fall after the upper bound.
    EXPECT_GE(stamps[0], kUnixEpochTicks + static_cast<std::int64_t>(1700000000) * kTicksPerSecond);
    EXPECT_LE(stamps[0], clock.NowTicks());

    client.Disconnect();
    EXPECT_EQ(client.state(), ClientState::Disconnected);
    // The notice goes out ten times because a UDP datagram can be lost and nothing confirms it.
    EXPECT_EQ(client.sentPacketCount(PacketType::Disconnect), 10u);
    // No clients to tick: the notices are already sent, and the server just has to read them.
    ASSERT_TRUE(Pump({}, [&] { return !log.disconnected.empty(); }));
    EXPECT_EQ(log.disconnected[0].clientId, 42u);
    EXPECT_EQ(server->connectedClientCount(), 0);
}

TEST_F(NetcodeLoopbackTest, ConnectsOverIPv6) {
    UdpSocket probe;
    // Binding a throwaway socket is the test for IPv6 support, so a machine without it skips
    // instead of failing.
    if (!probe.Open(*Address::Parse("::1"))) GTEST_SKIP() << "no IPv6 loopback here";
    probe.Close();
    StartServer(4, "::1");
    EXPECT_EQ(server->address().type, AddressType::IPv6);
    Client client(clock);
    ASSERT_TRUE(ConnectOne(client, 7));
    client.Send(std::vector<std::uint8_t>{9});
    ASSERT_TRUE(Pump({&client}, [&] { return !log.payloads.empty(); }));
}

TEST_F(NetcodeLoopbackTest, TriesTheNextAddressWhenTheFirstDoesNotAnswer) {
    StartServer();
    // Bound but not read: requests sent here land in a live socket and get no answer, so the
    // client has to wait out its time-out.
    UdpSocket silent;
    ASSERT_TRUE(silent.Open(Address::IPv4(127, 0, 0, 1, 0)));
    Client client(clock);
    // With a time-out of 1 s the client leaves the first address after about 50 rounds of 0.02 s.
    // The 400 rounds below give 8 s, well inside the token's 30 s life.
    client.Connect(Token(5, {silent.localAddress(), server->address()}, 1));
    EXPECT_EQ(client.serverAddress(), silent.localAddress());
    ASSERT_TRUE(Pump(
        {&client}, [&] { return client.state() == ClientState::Connected; }, 400, 0.02));
    EXPECT_EQ(client.serverAddress(), server->address());
}

TEST_F(NetcodeLoopbackTest, ConnectionFailures) {
    StartServer(1);
    // Nobody answers a token signed with another key: the request times out after the
    // token's time-out, or the token expires first.
    Client lost(clock);
    {
        // Token signs with the member key, so it is swapped for one call. It is put back before
        // Pump, so the server does not run while the wrong key is in place.
        Key key = privateKey;
        privateKey = KeyFrom(0x99);
        lost.Connect(Token(1, {}, 1));
        privateKey = key;
    }
    ASSERT_TRUE(Pump(
        {&lost}, [&] { return lost.state() == ClientState::ConnectionRequestTimedOut; }, 200, 0.02));

    Client expiring(clock);
    {
        Key key = privateKey;
        privateKey = KeyFrom(0x99);
        // Time-out 10 s, life 2 s: the expiry comes first here, and the 4 simulated seconds of
        // Pump are enough to see it. The client above has them the other way round, 1 s and 30 s.
        expiring.Connect(Token(1, {}, 10, 2));
        privateKey = key;
    }
    ASSERT_TRUE(Pump(
        {&expiring}, [&] { return expiring.state() == ClientState::ConnectTokenExpired; }, 200, 0.02));

    // A token that expired by the server's clock is ignored.
    Client late(clock);
    // Dated 40 s back with a 30 s life, so it ended 10 s ago. The client still asks, and ends on
    // its 1 s request time-out rather than in ConnectTokenExpired.
    late.Connect(Token(2, {}, 1, 30, -40));
    ASSERT_TRUE(Pump(
        {&late}, [&] { return late.state() == ClientState::ConnectionRequestTimedOut; }, 200, 0.02));
    EXPECT_TRUE(log.connected.empty());

    // One slot: a second client is denied.
    Client first(clock), second(clock);
    ASSERT_TRUE(ConnectOne(first, 10));
    second.Connect(Token(11));
    // Both clients are ticked, so the first stays in contact while the second is turned away.
    ASSERT_TRUE(Pump({&first, &second}, [&] { return second.state() == ClientState::ConnectionDenied; }));
    EXPECT_EQ(first.state(), ClientState::Connected);
}

TEST_F(NetcodeLoopbackTest, AReusedTokenIsRefusedFromAnotherAddress) {
    StartServer();
    // The 1 s time-out is there for the second client, which then gives up within the 4 s that
    // Pump covers.
    const ConnectTokenBytes token = Token(20, {}, 1);
    Client first(clock);
    first.Connect(token);
    ASSERT_TRUE(Pump({&first}, [&] { return first.state() == ClientState::Connected; }));
    first.Disconnect();
    // Waits until the first session is gone, so that the refusal below comes from the used token
    // and not from client 20 still being connected.
    ASSERT_TRUE(Pump({}, [&] { return server->connectedClientCount() == 0; }));

    Client thief(clock);  // another socket, so another source port
    thief.Connect(token);
    ASSERT_TRUE(Pump(
        {&thief}, [&] { return thief.state() == ClientState::ConnectionRequestTimedOut; }, 200, 0.02));
    EXPECT_EQ(log.connected.size(), 1u);
}

TEST_F(NetcodeLoopbackTest, TimeOutsOnBothSides) {
    StartServer();
    // The server stops answering: the connected client gives up after 30 s of silence and
    // tells the server.
    Client client(clock);
    ASSERT_TRUE(ConnectOne(client, 30));
    std::vector<ClientState> states;
    // Added after the handshake, so the list holds just the change caused by the time-out.
    client.AddStateChangedHandler([&](ClientState s) { states.push_back(s); });
    // ConnectOne returns before its clock step, so this counts from the moment of connecting. The
    // token's time-out is 10 s, yet the client is still connected at 29.9 s: its own limit on a
    // live connection is a separate 30 s.
    clock.Advance(29.9);
    client.TryTick();
    EXPECT_EQ(client.state(), ClientState::Connected);
    clock.Advance(0.1);
    client.TryTick();
    EXPECT_EQ(client.state(), ClientState::ConnectionTimedOut);
    EXPECT_EQ(states, std::vector<ClientState>{ClientState::ConnectionTimedOut});
    EXPECT_EQ(client.sentPacketCount(PacketType::Disconnect), 10u);
    // A client in a failure state is not disconnected: Connect needs Disconnect first.
    EXPECT_THROW(client.Connect(Token(30)), InvalidOperationError);
    client.Disconnect();
    EXPECT_EQ(client.state(), ClientState::Disconnected);

    // The client goes silent without a word: the server frees its slot after the token's
    // 10 s time-out.
    server.reset();
    // Drops the first session's events, so the single disconnect expected at the end belongs to
    // the new server.
    log = {};
    StartServer();
    Client quiet(clock);
    ASSERT_TRUE(ConnectOne(quiet, 31));
    quiet.DisconnectWithoutNotifyingServer();
    EXPECT_EQ(quiet.sentPacketCount(PacketType::Disconnect), 0u);
    EXPECT_EQ(server->connectedClientCount(), 1);
    // 9.9 s and then 10.1 s, one Update on either side of the 10 s limit. The slot is freed inside
    // Update, so moving the clock alone changes nothing.
    clock.Advance(9.9);
    server->Update();
    EXPECT_EQ(server->connectedClientCount(), 1);
    clock.Advance(0.2);
    server->Update();
    EXPECT_EQ(server->connectedClientCount(), 0);
    ASSERT_EQ(log.disconnected.size(), 1u);
}

TEST_F(NetcodeLoopbackTest, KeepAliveIntervalAndSendRules) {
    StartServer();
    Client client(clock);
    // The accepted rates are 1 to 1000; the last value inside and the first ones outside are
    // tried.
    EXPECT_THROW(client.SetTickRate(0), std::out_of_range);
    EXPECT_THROW(client.SetTickRate(1001), std::out_of_range);
    client.SetTickRate(1000);
    EXPECT_EQ(client.tickRate(), 1000);

    std::vector<std::uint8_t> bytes = {1};
    // Send needs the Connected state: it is refused both before Connect and during the handshake.
    // Connect in turn is refused unless the client is Disconnected.
    EXPECT_THROW(client.Send(bytes), InvalidOperationError);
    client.Connect(Token(50));
    EXPECT_EQ(client.state(), ClientState::SendingConnectionRequest);
    EXPECT_THROW(client.Send(bytes), InvalidOperationError);
    EXPECT_THROW(client.Connect(Token(50)), InvalidOperationError);
    ASSERT_TRUE(Pump({&client}, [&] { return client.state() == ClientState::Connected; }));
    EXPECT_THROW(client.Send(std::vector<std::uint8_t>(1201)), std::invalid_argument);
    EXPECT_THROW(client.Send(std::vector<std::uint8_t>{}), std::invalid_argument);

    // keepAlive 0.1 and a tick every 16 ms: a keep-alive every seventh tick.
    client.SetKeepAlive(0.1);
    // Lets a keep-alive that is already due under the new interval go out before the count is
    // taken.
    client.TryTick();
    const std::uint64_t before = client.sentPacketCount(PacketType::KeepAlive);
    std::vector<int> sentAt;
    // Six ticks make 0.096 s, still under 0.1, and seven make 0.112 s, so the gap is seven ticks.
    // Over 70 ticks that gives 10 keep-alives wherever in the cycle the timer starts.
    for (int tick = 1; tick <= 70; ++tick) {
        clock.Advance(0.016);
        std::uint64_t n = client.sentPacketCount(PacketType::KeepAlive);
        client.TryTick();
        if (client.sentPacketCount(PacketType::KeepAlive) > n) sentAt.push_back(tick);
    }
    EXPECT_EQ(client.sentPacketCount(PacketType::KeepAlive) - before, 10u);
    for (std::size_t i = 1; i < sentAt.size(); ++i) EXPECT_EQ(sentAt[i] - sentAt[i - 1], 7);

    // A tick that sends a payload sends no keep-alive and restarts the idle timer.
    client.Send(bytes);
    const std::uint64_t keepAlives = client.sentPacketCount(PacketType::KeepAlive);
    // Twice the keep-alive interval, so without the queued payload this tick would have sent a
    // keep-alive.
    clock.Advance(0.2);
    client.TryTick();
    EXPECT_EQ(client.sentPacketCount(PacketType::KeepAlive), keepAlives);
    EXPECT_EQ(client.sentPacketCount(PacketType::Payload), 1u);

    // An invalid token fails inside Connect.
    client.Disconnect();
    std::vector<ClientState> states;
    client.AddStateChangedHandler([&](ClientState s) { states.push_back(s); });
    // Connect does not throw for a bad token but reports it as a state, and goes there directly,
    // without passing through SendingConnectionRequest.
    client.Connect(std::vector<std::uint8_t>(2048, 0));
    EXPECT_EQ(client.state(), ClientState::InvalidConnectToken);
    EXPECT_EQ(states, std::vector<ClientState>{ClientState::InvalidConnectToken});
}

// A peer built by hand from the packet functions alone talks to our server; replayed and
// forged payloads are refused and leave the slot's window as it was.
TEST_F(NetcodeLoopbackTest, HandMadePeerReplayedAndForgedPacketsAreRefused) {
    StartServer();
    const ConnectTokenBytes tokenBytes = Token(77);
    ConnectToken token;
    ASSERT_TRUE(ConnectToken::Read(tokenBytes, token));
    UdpSocket peer;
    ASSERT_TRUE(peer.Open(Address::IPv4(127, 0, 0, 1, 0)));
    std::vector<std::uint8_t> out(kMaxPacketBytes), in(2048), scratch(2048);
    // Runs the server and waits up to 5 ms per turn, at most 100 turns, without moving the
    // simulated clock. Datagrams that do not decrypt with the server-to-client key are skipped.
    // `in` and `scratch` are reused, so a caller parses the view's body before it receives again.
    auto receive = [&](PacketView& view) {
        for (int i = 0; i < 100; ++i) {
            server->Update();
            peer.Wait(5);
            Address from;
            int n = peer.ReceiveFrom(from, in);
            if (n > 0 &&
                ReadEncryptedPacket(std::span<const std::uint8_t>(in.data(), n), kClientAcceptedPackets, kProtocolId,
                                    token.serverToClientKey, nullptr, scratch, view) == ReadStatus::Ok)
                return true;
        }
        return false;
    };
    // The body is the low byte of the sequence, so the log tells which packet arrived: 6 gives
    // {6}, 300 gives {44}. The packet is returned as a copy because `out` is overwritten by the
    // next write, and the replay needs the same bytes again.
    auto sendPayload = [&](std::uint64_t sequence, const Key& key) {
        std::vector<std::uint8_t> body = {static_cast<std::uint8_t>(sequence)};
        std::size_t n = WriteEncryptedPacket(PacketType::Payload, body, sequence, kProtocolId, key, out);
        std::vector<std::uint8_t> packet(out.begin(), out.begin() + n);
        peer.SendTo(server->address(), packet);
        return packet;
    };
    // A refused packet produces no event to wait for, so this gives the server a fixed few
    // milliseconds to read what was sent.
    auto settle = [&] {
        for (int i = 0; i < 5; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            server->Update();
        }
    };

    ConnectionRequestPacket request{token.protocolId, token.expireTimestamp, token.sequence, token.privateData};
    ASSERT_EQ(WriteConnectionRequest(request, out), kConnectionRequestBytes);
    peer.SendTo(server->address(), std::span<const std::uint8_t>(out.data(), kConnectionRequestBytes));
    PacketView view;
    ASSERT_TRUE(receive(view));
    ASSERT_EQ(view.type, PacketType::ConnectionChallenge);
    EXPECT_GE(view.sequence, kGlobalSequenceStart);
    ChallengePacket challenge;
    ASSERT_TRUE(ParseChallengeBody(view.body, challenge));
    // Hands the challenge back as it came, now encrypted with the client-to-server key, which
    // shows that the peer could read it.
    std::size_t n =
        WriteChallengePacket(PacketType::ConnectionResponse, challenge, 0, kProtocolId, token.clientToServerKey, out);
    peer.SendTo(server->address(), std::span<const std::uint8_t>(out.data(), n));
    ASSERT_TRUE(receive(view));
    // The server's first keep-alive is the sign that the response was accepted and the peer has a
    // slot.
    ASSERT_EQ(view.type, PacketType::KeepAlive);
    KeepAlivePacket keepAlive;
    ASSERT_TRUE(ParseKeepAliveBody(view.body, keepAlive));
    EXPECT_EQ(keepAlive.maxClients, 4u);
    ASSERT_EQ(log.connected.size(), 1u);

    auto first = sendPayload(5, token.clientToServerKey);
    settle();
    ASSERT_EQ(log.payloads.size(), 1u);
    peer.SendTo(server->address(), first);    // replayed
    sendPayload(6, token.serverToClientKey);  // forged: the wrong key
    std::vector<std::uint8_t> garbage(40, 0x35);
    peer.SendTo(server->address(), garbage);
    settle();
    EXPECT_EQ(log.payloads.size(), 1u);
    // The forged packet carried number 6 as well. This one gets through just if the forgery did
    // not mark 6 as received.
    sendPayload(6, token.clientToServerKey);
    sendPayload(300, token.clientToServerKey);
    settle();
    ASSERT_EQ(log.payloads.size(), 3u);
    // Number 7 was not sent before, so it is refused for its age, 293 behind 300, and not as a
    // repeat.
    sendPayload(7, token.clientToServerKey);  // now older than the window
    settle();
    EXPECT_EQ(log.payloads.size(), 3u);
    EXPECT_EQ(log.payloads[1], std::vector<std::uint8_t>{6});
    EXPECT_EQ(server->connectedClientCount(), 1);
}

// The keys the server keeps for an address that asked to connect live `timeout` seconds
// from the request (a negative timeout: for good) and end after `timeout` seconds of
// silence, whatever the token's own expire time. A hand-made peer answers the challenge
// after a chosen delay, optionally sending a keep-alive in between.
TEST_F(NetcodeLoopbackTest, KeysOfAnAskingAddressLiveOnTheRequestsTimeout) {
    // Both times count from the request. The answer's time is not counted from the keep-alive,
    // which makes the cases with and without one comparable.
    struct Case {
        const char* name;
        std::int32_t timeout;
        std::uint64_t expireSeconds;
        double keepAliveAfter;  // negative: none
        double answerAfter;
        bool connects;
    };
    // Answers at 9.5 s and 10.5 s stand on either side of the 10 s limit. In the fourth case the
    // keep-alive at 6 s leaves just 5 s of silence before the answer at 11 s, but 11 s since the
    // request is too long. In the second, the token ended at 2 s and the answer at 5 s still
    // connects.
    const Case cases[] = {
        {"answered in time", 10, 30, -1, 9.5, true},
        {"token expired meanwhile", 10, 2, -1, 5.0, true},
        {"silent for the whole timeout", 10, 30, -1, 10.5, false},
        {"a packet meanwhile does not extend the request's time", 10, 30, 6.0, 11.0, false},
        {"a packet meanwhile keeps it from going silent", 10, 30, 6.0, 9.5, true},
        {"negative timeout never expires", -1, 30, -1, 40.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new server and an empty log, so keys kept for an earlier peer can't
        // affect it. The clock runs on from case to case, and Token dates the new token by it.
        server.reset();
        log = {};
        StartServer();
        const ConnectTokenBytes tokenBytes = Token(90, {}, c.timeout, c.expireSeconds);
        ConnectToken token;
        ASSERT_TRUE(ConnectToken::Read(tokenBytes, token));
        UdpSocket peer;
        ASSERT_TRUE(peer.Open(Address::IPv4(127, 0, 0, 1, 0)));
        std::vector<std::uint8_t> out(kMaxPacketBytes), in(2048), scratch(2048);
        auto receive = [&](PacketView& view) {
            for (int i = 0; i < 100; ++i) {
                server->Update();
                peer.Wait(5);
                Address from;
                int n = peer.ReceiveFrom(from, in);
                if (n > 0 &&
                    ReadEncryptedPacket(std::span<const std::uint8_t>(in.data(), n), kClientAcceptedPackets,
                                        kProtocolId, token.serverToClientKey, nullptr, scratch, view) == ReadStatus::Ok)
                    return true;
            }
            return false;
        };
        auto settle = [&] {
            for (int i = 0; i < 5; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                server->Update();
            }
        };

        ConnectionRequestPacket request{token.protocolId, token.expireTimestamp, token.sequence, token.privateData};
        ASSERT_EQ(WriteConnectionRequest(request, out), kConnectionRequestBytes);
        peer.SendTo(server->address(), std::span<const std::uint8_t>(out.data(), kConnectionRequestBytes));
        PacketView view;
        ASSERT_TRUE(receive(view));
        ASSERT_EQ(view.type, PacketType::ConnectionChallenge);
        ChallengePacket challenge;
        ASSERT_TRUE(ParseChallengeBody(view.body, challenge));

        double elapsed = 0;
        if (c.keepAliveAfter >= 0) {
            clock.Advance(c.keepAliveAfter);
            elapsed = c.keepAliveAfter;
            // Takes sequence 0 and leaves 1 for the response below, so the answer is not taken for
            // a repeat of this packet.
            std::size_t n = WriteKeepAlivePacket({0, 0}, 0, kProtocolId, token.clientToServerKey, out);
            peer.SendTo(server->address(), std::span<const std::uint8_t>(out.data(), n));
            settle();
        }
        // Moves on by what is left: with a keep-alive at 6 s and an answer due at 11 s, by 5 s
        // more.
        clock.Advance(c.answerAfter - elapsed);
        std::size_t n = WriteChallengePacket(PacketType::ConnectionResponse, challenge, 1, kProtocolId,
                                             token.clientToServerKey, out);
        peer.SendTo(server->address(), std::span<const std::uint8_t>(out.data(), n));
        // settle and not receive, since in the refused cases no reply would come.
        settle();
        EXPECT_EQ(log.connected.size(), c.connects ? 1u : 0u);
        EXPECT_EQ(server->connectedClientCount(), c.connects ? 1 : 0);
    }
}

TEST_F(NetcodeLoopbackTest, ServerClientLimits) {
    // 1 to 256 clients are allowed, and the constructor itself throws outside that range, before
    // any socket is opened by Start.
    EXPECT_THROW(Server(0, "127.0.0.1", 0, kProtocolId, privateKey), std::invalid_argument);
    EXPECT_THROW(Server(257, "127.0.0.1", 0, kProtocolId, privateKey), std::invalid_argument);
    Server big(256, "127.0.0.1", 0, kProtocolId, privateKey);
    EXPECT_TRUE(big.Start());
    // A host name is not looked up: an address must be numeric. Unlike a bad client count, this
    // shows up when Start returns false, with the reason in error().
    Server named(4, "localhost", 0, kProtocolId, privateKey);
    EXPECT_FALSE(named.Start());
    EXPECT_FALSE(named.error().empty());
}

}  // namespace
}  // namespace brenmoor::engine::netcode
