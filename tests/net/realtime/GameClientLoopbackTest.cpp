// A game client against our own netcode.io server over loopback UDP, with a fifth of the
// packets dropped both ways: state flows, and every reliable message gets through.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/GameObject.h"
#include "engine/io/ByteStreamReader.h"
#include "engine/netcode/Clock.h"
#include "net/realtime/GameClient.h"
#include "net/realtime/NetcodeIOServerService.h"
#include "net/realtime/NetcodeLinkManager.h"
#include "net/realtime/NetcodeLinkServer.h"
#include "net/realtime/NetcodeTickComponent.h"
#include "net/realtime/PacketDroppingClientServiceProxy.h"
#include "LoopbackPeer.h"
#include "support/EngineTestSupport.h"

namespace brenmoor {
namespace {

using NetcodeLink::NetcodeLinkManager;

using loopback_peer::Base64;
using loopback_peer::ServerPeer;

// Runs client and server in one loop on a shared simulated clock, while the datagrams cross real
// sockets. Both sides queue reliable messages at a fixed pace, and the loop runs until each side
// has received and confirmed everything or the frames run out.
TEST(GameClientLoopbackTest, StateAndReliableMessagesSurviveAFifthOfThePacketsLost) {
    engine::netcode::SimulatedClock clock;
    NetcodeLinkManager::SetClock(&clock);
    {
        // The inner block destroys the client, server and engine before the clock they run on is
        // replaced by null.
        engine::Engine engine(engine::testing::QuietSettings());
        NetcodeLinkManager::Init();
        engine::GameObject::Create("MainController")->AddComponent<NetcodeTickComponent>();

        NetcodeIOServerService server;
        // Port 0 lets the system choose a free port, so the real number has to be read back before
        // a token can be issued for it.
        server.Listen("127.0.0.1", 0);
        ASSERT_TRUE(server.listening());
        const int port = server.server()->internalServer().address().port;

        ServerPeer peer;
        std::int32_t connection = -1;
        // The returned subscriptions are kept in locals declared after the server, so they are
        // destroyed before it.
        auto connected = server.ConnectedEvent().Subscribe([&](std::int32_t id) { connection = id; });
        auto received = server.MessageEvent().Subscribe(
            [&](std::int32_t, std::span<const std::uint8_t> bytes) { peer.Receive(bytes); });

        PacketDroppingClientServiceProxy dropper;
        // Covers only the client's sends. Losses in the other direction are made in the loop, by
        // skipping the server's send.
        dropper.outgoingDropPercent = 20.0f;
        GameClient client(nullptr, false, 60);
        client.AddClientServiceProxy(dropper);

        // A set, so a snake message that is delivered again after a loss does not count twice.
        std::set<std::uint32_t> snakesSeen;
        int statesSeen = 0;
        client.AddMessageListener([&](IncomingGameStateMessage& m) {
            ++statesSeen;
            client.ProcessMessages<AddSnakeReliableMessage>(
                m, [&](const AddSnakeReliableMessage& snake) { snakesSeen.insert(snake.order); });
        });
        bool failed = false;
        client.Connect(Base64(server.GetToken("127.0.0.1", port)), "local", [&] { failed = true; });

        // A fixed seed repeats the same sequence of draws on each run. Values run from 0 to 99, so
        // those below 20 are a fifth.
        std::mt19937 drops(7);
        std::uniform_int_distribution<int> percent(0, 99);
        int serverDropped = 0;
        constexpr std::uint32_t kSnakes = 20;
        constexpr std::uint32_t kClientMessages = 10;
        std::uint32_t snakesQueued = 0, clientQueued = 0;
        int frame = 0;
        auto done = [&] {
            // The queued count is tested along with the empty list of sent sequences, since that
            // list is also empty before the first message is queued. The last condition waits
            // until the peer has nothing left to confirm.
            return snakesSeen.size() == kSnakes && clientQueued == kClientMessages &&
                   client.messageReliabilityService().reliableMessagesSentSequences().empty() &&
                   peer.pendingSnakes.empty();
        };
        // Simulated time says nothing about how long the test really takes, so a separate steady
        // clock limits it.
        const auto wallStart = std::chrono::steady_clock::now();
        for (; frame < 1200 && !done(); ++frame) {
            clock.Advance(1.0 / 60.0);
            engine.Step(1.0f / 60.0f);
            client.Update();
            // The two ends learn of the connection at different moments, so each side's traffic
            // waits for its own sign of it.
            if (connection >= 0) {
                // Indexing creates the entry, and the increment comes first, so the keys run from
                // 1 to 20. At one every six frames the last is queued at frame 114 at the
                // earliest.
                if (frame % 6 == 0 && snakesQueued < kSnakes) peer.pendingSnakes[++snakesQueued];
                if (percent(drops) < 20)
                    ++serverDropped;
                else
                    server.SendMessage(connection, peer.Build(static_cast<std::uint32_t>(frame) * 16u));
            }
            if (client.IsConnected()) {
                // One message every twelve frames spreads the ten over at least 108 frames, so
                // they meet many separate losses instead of sharing one packet.
                if (frame % 12 == 0 && clientQueued < kClientMessages) {
                    ReadyPlayerReliableMessage ready;
                    client.QueueReliableMessage(
                        std::make_shared<OutgoingReliableMessage<ReadyPlayerReliableMessage>>(ready));
                    ++clientQueued;
                }
                // Moves every 0.05 s, the plain update at 60 a second.
                const PlayerMove move(static_cast<std::uint32_t>(frame) * 16u, 100, 0);
                if (frame % 3 == 0)
                    client.SendPlayerMoves(std::span<const PlayerMove>(&move, 1), frame / 60.0f);
                else
                    client.SendPlayerMoves({}, frame / 60.0f);
            }
            // Advancing the simulated clock takes no real time, so this short sleep gives the
            // datagrams a chance to cross the sockets. Over 1200 frames it adds at least 0.6 s,
            // well within the 8 s limit.
            std::this_thread::sleep_for(std::chrono::microseconds(500));
            ASSERT_LT(std::chrono::steady_clock::now() - wallStart, std::chrono::seconds(8)) << "bounded in wall time";
        }
        EXPECT_FALSE(failed);
        EXPECT_TRUE(done()) << "snakes " << snakesSeen.size() << ", client messages pending "
                            << client.messageReliabilityService().reliableMessagesSentSequences().size();
        EXPECT_GT(frame, 120) << "a few seconds of frames";
        EXPECT_GT(serverDropped, 0);
        EXPECT_GT(statesSeen, 0);
        EXPECT_GT(peer.movesReceived, 0);
        EXPECT_GT(client.lastPacketSequence(), 0);
        // Taken out of the chain before disconnecting, so the dropper plays no part in the
        // shutdown.
        client.RemoveClientServiceProxy(dropper);
        client.Disconnect();
        client.Destroy();
    }
    NetcodeLinkManager::SetClock(nullptr);
}

// A listener that fails ends its batch's delivery, not the program: the frame's dispatch
// logs the error and the next frames deliver again.
TEST(GameClientLoopbackTest, AFailingListenerDoesNotStopTheFrames) {
    engine::netcode::SimulatedClock clock;
    NetcodeLinkManager::SetClock(&clock);
    {
        engine::Engine engine(engine::testing::QuietSettings());
        NetcodeLinkManager::Init();
        engine::GameObject::Create("MainController")->AddComponent<NetcodeTickComponent>();
        NetcodeIOServerService server;
        server.Listen("127.0.0.1", 0);
        ASSERT_TRUE(server.listening());
        const int port = server.server()->internalServer().address().port;
        ServerPeer peer;
        std::int32_t connection = -1;
        auto connected = server.ConnectedEvent().Subscribe([&](std::int32_t id) { connection = id; });
        auto received = server.MessageEvent().Subscribe(
            [&](std::int32_t, std::span<const std::uint8_t> bytes) { peer.Receive(bytes); });

        GameClient client(nullptr, false, 60);
        int seen = 0;
        client.AddMessageListener([&](IncomingGameStateMessage&) {
            // The count goes up before the throw, so the three failed deliveries are included in
            // seen. Reaching 10 therefore takes seven that succeed after them.
            if (++seen <= 3) throw std::runtime_error("listener failed");
        });
        client.Connect(Base64(server.GetToken("127.0.0.1", port)), "local", [] {});
        const auto wallStart = std::chrono::steady_clock::now();
        // 600 frames are ten simulated seconds, which have to cover the handshake as well as the
        // ten deliveries.
        for (int frame = 0; frame < 600 && seen < 10; ++frame) {
            clock.Advance(1.0 / 60.0);
            // The listener's exception must be caught inside the step; if it escaped, the test
            // would stop at this frame.
            ASSERT_NO_THROW(engine.Step(1.0f / 60.0f));
            client.Update();
            // Nothing is dropped on purpose here, so the failing listener is the only disturbance
            // being tested.
            if (connection >= 0) server.SendMessage(connection, peer.Build(static_cast<std::uint32_t>(frame) * 16u));
            if (client.IsConnected()) client.SendPlayerMoves({}, frame / 60.0f);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
            ASSERT_LT(std::chrono::steady_clock::now() - wallStart, std::chrono::seconds(8));
        }
        EXPECT_GE(seen, 10);
        // Jobs have to return to the pool even when their listener threw; any that stayed out
        // would be missing from this idle count.
        EXPECT_GE(client.deserializeIncomingGameStateMessageJobPool().IdleCount(), 5u);
        client.Disconnect();
        client.Destroy();
    }
    NetcodeLinkManager::SetClock(nullptr);
}

}  // namespace
}  // namespace brenmoor
