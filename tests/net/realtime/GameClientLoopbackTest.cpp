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
#include "support/EngineTestSupport.h"

namespace brenmoor {
namespace {

using NetcodeLink::NetcodeLinkManager;

std::string Base64(const std::vector<std::uint8_t>& bytes) {
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t v = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) v |= bytes[i + 2];
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? alphabet[(v >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? alphabet[v & 63] : '=';
    }
    return out;
}

// The server's side of one connection: acknowledges the client's packets with a reliability
// service of its own and repeats each of its reliable records until a packet carrying it is
// acknowledged.
struct ServerPeer {
    MessageReliabilityService reliability;
    std::map<std::uint32_t, std::set<std::uint16_t>> pendingSnakes;  // order -> packets that carried it
    std::set<std::uint16_t> acknowledged;
    int movesReceived = 0;
    int packetsReceived = 0;

    void Receive(std::span<const std::uint8_t> bytes) {
        engine::ByteStreamReader reader(bytes.data(), static_cast<int>(bytes.size()));
        const std::uint16_t sequence = reader.ReadUShort();
        const std::uint16_t ack = reader.ReadUShort();
        const std::uint32_t ackBits = reader.ReadUInt();
        reader.ReadUInt();  // the client's clock
        movesReceived += reader.ReadByte();
        ++packetsReceived;
        Opt<double> rtt;
        reliability.ReceivePacket(sequence, 0, 0, 0, 0, rtt);
        for (int k = 0; k < 32; ++k) {
            if ((ackBits & (1u << k)) == 0) continue;
            const std::uint16_t acked = static_cast<std::uint16_t>(ack - k);
            for (auto it = pendingSnakes.begin(); it != pendingSnakes.end();) {
                if (it->second.count(acked) != 0)
                    it = pendingSnakes.erase(it);
                else
                    ++it;
            }
        }
    }

    std::vector<std::uint8_t> Build(std::uint32_t sendTime) {
        std::vector<std::uint8_t> scratch(16);
        engine::ByteStreamWriter header{std::span<std::uint8_t>(scratch)};
        std::uint16_t sequence = 0;
        engine::netcode::Stopwatch* stopwatch = nullptr;
        reliability.SendPacket(header, sequence, stopwatch);
        engine::ByteStreamReader fields(scratch.data(), header.Length());

        IncomingGameStateMessage message = IncomingGameStateMessage::Create(engine::Allocator::Persistent);
        message.rawSequence = fields.ReadUShort();
        message.ack = fields.ReadUShort();
        message.ackBits = fields.ReadUInt();
        message.sendTime = sendTime;
        for (auto& [order, carriers] : pendingSnakes) {
            AddSnakeReliableMessage snake;
            snake.rawSequence = static_cast<std::uint16_t>(order);
            snake.order = order;
            message.reliableMessages.AddMessage(snake);
            carriers.insert(sequence);
        }
        std::vector<std::uint8_t> bytes(2048);
        engine::ByteStreamWriter writer{std::span<std::uint8_t>(bytes)};
        message.Write(writer, 0);
        message.Dispose();
        bytes.resize(static_cast<std::size_t>(writer.Length()));
        return bytes;
    }
};

TEST(GameClientLoopbackTest, StateAndReliableMessagesSurviveAFifthOfThePacketsLost) {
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

        PacketDroppingClientServiceProxy dropper;
        dropper.outgoingDropPercent = 20.0f;
        GameClient client(nullptr, false, 60);
        client.AddClientServiceProxy(dropper);

        std::set<std::uint32_t> snakesSeen;
        int statesSeen = 0;
        client.AddMessageListener([&](IncomingGameStateMessage& m) {
            ++statesSeen;
            client.ProcessMessages<AddSnakeReliableMessage>(
                m, [&](const AddSnakeReliableMessage& snake) { snakesSeen.insert(snake.order); });
        });
        bool failed = false;
        client.Connect(Base64(server.GetToken("127.0.0.1", port)), "local", [&] { failed = true; });

        std::mt19937 drops(7);
        std::uniform_int_distribution<int> percent(0, 99);
        int serverDropped = 0;
        constexpr std::uint32_t kSnakes = 20;
        constexpr std::uint32_t kClientMessages = 10;
        std::uint32_t snakesQueued = 0, clientQueued = 0;
        int frame = 0;
        auto done = [&] {
            return snakesSeen.size() == kSnakes && clientQueued == kClientMessages &&
                   client.messageReliabilityService().reliableMessagesSentSequences().empty() &&
                   peer.pendingSnakes.empty();
        };
        const auto wallStart = std::chrono::steady_clock::now();
        for (; frame < 1200 && !done(); ++frame) {
            clock.Advance(1.0 / 60.0);
            engine.Step(1.0f / 60.0f);
            client.Update();
            if (connection >= 0) {
                if (frame % 6 == 0 && snakesQueued < kSnakes) peer.pendingSnakes[++snakesQueued];
                if (percent(drops) < 20)
                    ++serverDropped;
                else
                    server.SendMessage(connection, peer.Build(static_cast<std::uint32_t>(frame) * 16u));
            }
            if (client.IsConnected()) {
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
            if (++seen <= 3) throw std::runtime_error("listener failed");
        });
        client.Connect(Base64(server.GetToken("127.0.0.1", port)), "local", [] {});
        const auto wallStart = std::chrono::steady_clock::now();
        for (int frame = 0; frame < 600 && seen < 10; ++frame) {
            clock.Advance(1.0 / 60.0);
            ASSERT_NO_THROW(engine.Step(1.0f / 60.0f));
            client.Update();
            if (connection >= 0) server.SendMessage(connection, peer.Build(static_cast<std::uint32_t>(frame) * 16u));
            if (client.IsConnected()) client.SendPlayerMoves({}, frame / 60.0f);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
            ASSERT_LT(std::chrono::steady_clock::now() - wallStart, std::chrono::seconds(8));
        }
        EXPECT_GE(seen, 10);
        EXPECT_GE(client.deserializeIncomingGameStateMessageJobPool().IdleCount(), 5u);
        client.Disconnect();
        client.Destroy();
    }
    NetcodeLinkManager::SetClock(nullptr);
}

}  // namespace
}  // namespace brenmoor
