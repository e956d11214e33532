// A match over our netcode.io client and server on loopback UDP: the matchmaker hands out a
// token for the local server, the match connects, keeps sending empty move packets, and the
// server's join-game and start-countdown messages take effect.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "MatchFixture.h"
#include "backend/requests/ConnectionRequests.h"
#include "backend/standins/RecordingMatchmakerService.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/LevelDescription.h"
#include "engine/GameObject.h"
#include "engine/io/Base64.h"
#include "engine/io/ByteStreamReader.h"
#include "engine/io/ByteStreamWriter.h"
#include "engine/netcode/Clock.h"
#include "match/Game.h"
#include "net/realtime/GameClientUtils.h"
#include "net/realtime/MessageReliabilityService.h"
#include "net/realtime/NetcodeIOServerService.h"
#include "net/realtime/NetcodeLinkManager.h"
#include "net/realtime/NetcodeLinkServer.h"
#include "net/realtime/NetcodeTickComponent.h"
#include "ui/standins/IMatchMenus.h"

namespace brenmoor {
namespace {

// One server packet carrying the join-game and the start-countdown message, stamped with the
// packet's own sequence like a game server does.
std::vector<std::uint8_t> JoinAndCountdownPacket(MessageReliabilityService& reliability, std::uint32_t sendTime,
                                                 std::uint16_t& sequence) {
    // The reliability service writes its packet header into this scratch buffer, and the header is
    // read straight back so that the message carries the sequence, ack and ack bits the service
    // chose. The reads take 2 + 2 + 4 = 8 bytes, which fit in the 16.
    std::vector<std::uint8_t> scratch(16);
    engine::ByteStreamWriter header{std::span<std::uint8_t>(scratch)};
    engine::netcode::Stopwatch* stopwatch = nullptr;
    reliability.SendPacket(header, sequence, stopwatch);
    engine::ByteStreamReader fields(scratch.data(), header.Length());
    IncomingGameStateMessage message = IncomingGameStateMessage::Create(engine::Allocator::Persistent);
    message.rawSequence = fields.ReadUShort();
    message.ack = fields.ReadUShort();
    message.ackBits = fields.ReadUInt();
    message.sendTime = sendTime;
    message.serverTime = sendTime;
    JoinGameReliableMessage join;
    join.rawSequence = message.rawSequence;
    join.matchId = engine::FixedString64Bytes("loopback-match");
    join.moveBufferDelay = 80;
    StartCountdownReliableMessage countdown;
    countdown.rawSequence = message.rawSequence;
    // In milliseconds: the test reads it back as a start time of 3.0 s.
    countdown.countdownDuration = 3000;
    // Has to equal the id of the level that the test's findLevel lookup knows, or no scene would
    // be found for the countdown.
    countdown.levelDescriptionId = 7;
    message.reliableMessages.AddMessage(join);
    message.reliableMessages.AddMessage(countdown);
    std::vector<std::uint8_t> bytes(2048);
    engine::ByteStreamWriter writer{std::span<std::uint8_t>(bytes)};
    message.Write(writer, 0);
    // The caller's counter takes the sequence this packet went out with, ready for the next call.
    sequence = message.rawSequence;
    // The message was made with the persistent allocator, so it is freed by hand, after the last
    // read of its fields.
    message.Dispose();
    // The 2048 bytes are room to write in; what goes on the wire is cut to the length written.
    bytes.resize(static_cast<std::size_t>(writer.Length()));
    return bytes;
}

// Two clocks run side by side. The link manager follows a simulated clock moved 1/60 s a frame,
// while the packets cross real sockets, so each frame also sleeps a moment of real time.
TEST(MatchLoopbackTest, AMatchJoinsAndCountsDownOverNetcodeOnLoopback) {
    engine::netcode::SimulatedClock clock;
    NetcodeLink::NetcodeLinkManager::SetClock(&clock);
    {
        engine::Engine engine(engine::testing::QuietSettings());
        // This test builds its own engine instead of using MatchEngineTest, so it has to reopen
        // the routine host itself.
        CoroutineManager::ClearDestroyed();
        NetcodeLink::NetcodeLinkManager::Init();
        engine::GameObject::Create("MainController")->AddComponent<NetcodeTickComponent>();

        NetcodeIOServerService server;
        // Port 0 lets the system pick a free port. The one it picked is read back below, because
        // the token must name the address the client will really connect to.
        server.Listen("127.0.0.1", 0);
        ASSERT_TRUE(server.listening());
        const int port = server.server()->internalServer().address().port;
        // Stays -1 until the server reports a client; the loops below send nothing before that.
        std::int32_t connection = -1;
        int packetsReceived = 0;
        auto connected = server.ConnectedEvent().Subscribe([&](std::int32_t id) { connection = id; });
        auto received =
            server.MessageEvent().Subscribe([&](std::int32_t, std::span<const std::uint8_t>) { ++packetsReceived; });

        RecordingMatchmakerService matchmaker;
        RecordingMatchMenus menus;
        EndlessModeDescription mode;
        LevelDescription level;
        level.id = 7;
        level.sceneName = "LoopbackLevel";
        GameServices services;
        services.matchmakerService = &matchmaker;
        services.menus = &menus;
        services.findLevel = [&](int id) -> const LevelDescription* { return id == level.id ? &level : nullptr; };
        auto game = std::make_unique<Game>(GameClientUtils::Create(true, nullptr, false, 60, 0), nullptr, true,
                                           std::make_shared<LobbyConnectionRequest>("LOOP"), &mode, nullptr, nullptr,
                                           services, true);
        // A list rather than a flag, so that a join event raised twice would show up in the
        // comparison below.
        std::vector<std::string> joins;
        auto joined = game->JoinGameMessageReceivedEvent.Subscribe(
            [&](const JoinGameReliableMessage& m) { joins.push_back(m.matchId.ToString()); });

        MessageReliabilityService reliability;
        std::uint16_t packetSequence = 0;
        bool answered = false;
        const auto wallStart = std::chrono::steady_clock::now();
        int frame = 0;
        // Ends at the first join, or after 600 frames, which is 10 s on the simulated clock.
        for (; frame < 600 && joins.empty(); ++frame) {
            clock.Advance(1.0 / 60.0);
            engine.Step(1.0f / 60.0f);
            // The match's request turns up during some step, so it is looked for after each one.
            // The flag limits the test to a single answer.
            if (!answered && !matchmaker.requests.empty()) {
                TokenResultNode token;
                token.token = engine::Base64::Encode(server.GetToken("127.0.0.1", port));
                token.clusterName = "loopback";
                matchmaker.requests.back()->Answer(token);
                answered = true;
            }
            // UDP promises no delivery, so a new packet with both messages goes out on every
            // fourth frame until the join arrives. The stamp grows with the frame: frame 40 is
            // stamped 640.
            if (connection >= 0 && game->IsConnected() && frame % 4 == 0) {
                server.SendMessage(
                    connection,
                    JoinAndCountdownPacket(reliability, static_cast<std::uint32_t>(frame) * 16u, packetSequence));
            }
            // Gives the sockets real time to deliver; the simulated clock does not move meanwhile.
            std::this_thread::sleep_for(std::chrono::microseconds(500));
            ASSERT_LT(std::chrono::steady_clock::now() - wallStart, std::chrono::seconds(8)) << "bounded in wall time";
        }
        // A few more frames: later copies of the messages change nothing.
        for (int i = 0; i < 10; ++i) {
            clock.Advance(1.0 / 60.0);
            engine.Step(1.0f / 60.0f);
            // Sends at i = 0, 4 and 8. The stamp 20000 lies above anything the first loop can
            // send, whose highest is 596 * 16 = 9536.
            if (connection >= 0 && i % 4 == 0)
                server.SendMessage(connection, JoinAndCountdownPacket(reliability, 20000u, packetSequence));
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }

        EXPECT_EQ(matchmaker.requests.size(), 1u);
        EXPECT_EQ(game->matchStartData.serverName, "loopback");
        EXPECT_TRUE(game->timeOutEnabled);
        EXPECT_EQ(joins, (std::vector<std::string>{"loopback-match"}));
        EXPECT_EQ(game->matchStartData.matchId, "loopback-match");
        EXPECT_EQ(game->matchStartData.moveDelay, 80);
        ASSERT_TRUE(game->matchStartData.serverStartTime.has_value());
        // The first packet received is match time 0; play starts 3 s after it.
        EXPECT_FLOAT_EQ(*game->matchStartData.serverStartTime, 3.0f);
        // One entry although the countdown message was sent again and again: a repeat must not
        // load the level a second time.
        EXPECT_EQ(menus.loadedScenes, (std::vector<std::string>{"LoopbackLevel"}));
        EXPECT_TRUE(game->isLoadingLevel);
        EXPECT_GT(packetsReceived, 0) << "the match keeps the server hearing from it";
        game->Destroy();
        game.reset();
    }
    // The engine's scope has closed by now, and the static clock setting is cleared before the
    // local clock it points to goes away.
    NetcodeLink::NetcodeLinkManager::SetClock(nullptr);
}

}  // namespace
}  // namespace brenmoor
