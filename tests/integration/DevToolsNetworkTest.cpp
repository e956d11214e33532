// unity: alone
// The developer build's network and statistics tools through the root: the debug menu's fault
// rows put their proxies into the chain of a running online match's game client (the game
// manager's match connected to a netcode.io server in this process) and take them out, and
// the frame-rate overlay shows over a running offline match, compared with a stored picture.
//
// To redraw the stored picture: BRENMOOR_UPDATE_REFERENCE=1 build/release/tests/integration_tests
//   --gtest_filter='DevToolsNetwork*'   and look at reference/devtools_framerate_overlay.png.
#if BRENMOOR_DEVTOOLS

#include <chrono>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "StartupFixture.h"
#include "backend/nodes/ServerResultNode.h"
#include "backend/requests/ConnectionRequests.h"
#include "backend/services/IMatchmakerService.h"
#include "devtools/DebugMenu.h"
#include "devtools/NetworkFaultDebugEntries.h"
#include "devtools/StatisticsOverlays.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/io/Base64.h"
#include "engine/io/ByteStreamReader.h"
#include "engine/io/ByteStreamWriter.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Display.h"
#include "engine/render/headless/HeadlessRenderer.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRenderer.h"
#include "match/Game.h"
#include "match/GameManager.h"
#include "match/controller/GameController.h"
#include "match/controller/SnakeManager.h"
#include "net/protocol/IncomingGameStateMessage.h"
#include "net/realtime/GameClient.h"
#include "net/realtime/MessageReliabilityService.h"
#include "net/realtime/NetcodeIOServerService.h"
#include "net/realtime/NetcodeLinkServer.h"
#include "net/realtime/PacketDelayingClientServiceProxy.h"
#include "net/realtime/PacketDroppingClientServiceProxy.h"
#include "presentation/snake/SnakeView.h"
#include "root/DevToolsWiring.h"
#include "root/OfflineMatchRun.h"
#include "simulation/snake/SnakeModel.h"
#include "support/StoredPicture.h"

namespace brenmoor::testing {
namespace dev_tools_network_test {
namespace {

// A match on a netcode.io server in this process that greets its client with the join-game
// message and counts the client's packets.
class LoopbackMatchServer {
public:
    // Port 0 leaves the choice of a free port to the system, so Token has to read the bound port
    // back. Both handlers capture this, so the object must stay where it was built while they are
    // subscribed.
    LoopbackMatchServer() {
        server.Listen("127.0.0.1", 0);
        connected_ = server.ConnectedEvent().Subscribe([this](std::int32_t id) { connection = id; });
        received_ = server.MessageEvent().Subscribe([this](std::int32_t, std::span<const std::uint8_t>) { ++packets; });
    }
    // Needs the server to be listening already, since the port goes into the token. The result is
    // Base64 text, the form in which the matchmaker hands it to the game.
    std::string Token() {
        return engine::Base64::Encode(server.GetToken("127.0.0.1", server.server()->internalServer().address().port));
    }
    // Does nothing until a client has connected, so a test can call it on every frame from the
    // start. Once connected, each call sends a complete join message of its own.
    void GreetJoined() {
        if (connection < 0) return;
        // The reliability service writes its header into a stream, while the message wants
        // sequence, ack and ack bits as separate fields. The header is therefore written to
        // scratch memory and read back in the order it was laid down.
        std::vector<std::uint8_t> scratch(16);
        engine::ByteStreamWriter header{std::span<std::uint8_t>(scratch)};
        engine::netcode::Stopwatch* stopwatch = nullptr;
        reliability_.SendPacket(header, sequence_, stopwatch);
        engine::ByteStreamReader fields(scratch.data(), header.Length());
        IncomingGameStateMessage message = IncomingGameStateMessage::Create(engine::Allocator::Persistent);
        message.rawSequence = fields.ReadUShort();
        message.ack = fields.ReadUShort();
        message.ackBits = fields.ReadUInt();
        // Rises by 16 with each greeting: the first carries 16, the second 32. The server time is
        // set to the same value, so the two agree within a message.
        message.sendTime = ++sendTime_ * 16u;
        message.serverTime = message.sendTime;
        JoinGameReliableMessage join;
        join.rawSequence = message.rawSequence;
        join.matchId = engine::FixedString64Bytes("loopback-match");
        join.moveBufferDelay = 80;
        message.reliableMessages.AddMessage(join);
        // The buffer is larger than the message. It is cut to the written length before sending,
        // so that no unused bytes go out behind it.
        std::vector<std::uint8_t> bytes(2048);
        engine::ByteStreamWriter writer{std::span<std::uint8_t>(bytes)};
        message.Write(writer, 0);
        // The message was created with the persistent allocator and has to be released by hand,
        // after Write has read its contents.
        message.Dispose();
        bytes.resize(static_cast<std::size_t>(writer.Length()));
        server.SendMessage(connection, bytes);
    }

    // Members are destroyed in reverse order, so the subscriptions at the end go before the
    // counters their handlers write to and before the server itself.
    NetcodeIOServerService server;
    // Negative until a client connects; GreetJoined takes that as the sign to stay silent.
    std::int32_t connection = -1;
    int packets = 0;

private:
    MessageReliabilityService reliability_;
    std::uint16_t sequence_ = 0;
    std::uint32_t sendTime_ = 0;
    engine::Subscription connected_, received_;
};

// Hands out the loopback server's token for every match.
class LoopbackMatchmaker final : public IMatchmakerService {
public:
    explicit LoopbackMatchmaker(std::string token) : token_(std::move(token)) {}
    const std::string& registeredName() const override { return name_; }
    const std::string& baseUrl() const override { return name_; }
    // Answers before it returns: the callback runs inside this call. No request stays open, hence
    // the null result.
    std::shared_ptr<IMatchmakerRequest> GetToken(int, TokenCallback callback) override {
        TokenResultNode result;
        result.token = token_;
        result.clusterName = "loopback";
        if (callback) callback(result);
        return nullptr;
    }

private:
    std::string token_;
    std::string name_ = "MatchmakerService";
};

struct DevToolsNetwork : Startup {
    DevToolsNetwork() { BackendStandIn::Set(nullptr); }
    // A failed ASSERT leaves the test body early, past its own cleanup, and the body's matchmaker
    // and server are gone by the time this runs. The game is destroyed here and the root's own
    // matchmaker put back, so that the game manager isn't left with a pointer to a dead object.
    ~DevToolsNetwork() override {
        if (MainController* mc = MainController::instance; mc != nullptr && mc->gameManager) {
            mc->gameManager->TryDestroyGame();
            mc->gameManager->SetMatchmakerService(mc->matchmakerService.get());
        }
    }
    // Steps frames against the wall clock, because the packets travel over a real socket. The
    // condition is tested before each frame and once more after the 20 seconds, so a success in
    // the last frame still counts. The optional callback runs just before the frame.
    bool RunInRealTime(const std::function<bool()>& done, const std::function<void()>& each = nullptr) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < end) {
            if (done()) return true;
            if (each) each();
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    // Looks in the menu that is open now and gives null when there is none. A row belongs to its
    // menu, so it has to be fetched again after the menu is reopened.
    template <typename T>
    static T* Row() {
        return DebugMenu::instance != nullptr ? DebugMenu::instance->gameObject().GetComponentInChildren<T>() : nullptr;
    }
    // Null when the running match uses another kind of client, so the caller checks it before
    // touching the proxies.
    static GameClient* Client() {
        return dynamic_cast<GameClient*>(MainController::instance->gameManager->gameClient());
    }
};

TEST_F(DevToolsNetwork, TheFaultRowsPutTheirProxiesIntoTheOnlineMatchsChainAndTakeThemOut) {
    ASSERT_TRUE(DevToolsBuilt());
    Launch();
    ASSERT_TRUE(RunUntil([] { return AtMainMenu(); }));
    GameManager& games = *MainController::instance->gameManager;

    // Over the main menu there is no match: the rows stay shut.
    ASSERT_NE(DebugMenu::Create(), nullptr);
    auto* drop = Row<ToggleDropPacketDebugEntry>();
    ASSERT_NE(drop, nullptr);
    EXPECT_FALSE(drop->toggle->interactable);
    DebugMenu::instance->Close();
    // The instance is still there for a while after Close, so the test waits until it is gone
    // before it creates the next menu.
    ASSERT_TRUE(RunUntil([] { return DebugMenu::instance == nullptr; }, 30));

    // The order matters: the server has to listen before its token can be made, and the game
    // manager needs the matchmaker before CreateGame asks for a match.
    LoopbackMatchServer match;
    ASSERT_TRUE(match.server.listening());
    LoopbackMatchmaker matchmaker(match.Token());
    games.matchesOnDevice = false;
    games.SetMatchmakerService(&matchmaker);
    Game* game = games.CreateGame(std::make_shared<MatchmakerConnectionRequest>(1));
    ASSERT_NE(game, nullptr);
    // The greeting is repeated each frame until the game reports the join; those before the
    // connection is up have no effect.
    ASSERT_TRUE(RunInRealTime([&] { return game->joinGameMessageReceived; }, [&] { match.GreetJoined(); }));
    ASSERT_TRUE(games.isGameReallyOnline());
    GameClient* client = Client();
    ASSERT_NE(client, nullptr);

    ASSERT_NE(DebugMenu::Create(), nullptr);
    drop = Row<ToggleDropPacketDebugEntry>();
    auto* delay = Row<ToggleIncreaseRTTDebugEntry>();
    ASSERT_TRUE(drop && delay);
    EXPECT_TRUE(drop->toggle->interactable);
    // The typed text has to arrive in the proxy as the number 100.0f, which is checked below.
    drop->outgoingPacketDropInputField->onEndEdit.Invoke("100");
    drop->toggle->SetIsOn(true);
    delay->toggle->SetIsOn(true);
    auto* dropping = client->GetClientServiceProxy<PacketDroppingClientServiceProxy>();
    ASSERT_NE(dropping, nullptr);
    EXPECT_EQ(dropping->outgoingDropPercent, 100.0f);
    ASSERT_NE(client->GetClientServiceProxy<PacketDelayingClientServiceProxy>(), nullptr);

    // Every outgoing packet is dropped now: once what was on its way has arrived, the server
    // hears nothing more from the match.
    const auto For = [&](int milliseconds) {
        // The condition is simply the deadline, so this pumps frames for the given time. The
        // greetings go on meanwhile, so the client still hears the server while its own packets
        // are lost.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        RunInRealTime([&] { return std::chrono::steady_clock::now() > end; }, [&] { match.GreetJoined(); });
    };
    // The first 300 ms let packets already under way land before the count is taken. The next 400
    // ms must leave that count unchanged.
    For(300);
    const int heard = match.packets;
    For(400);
    EXPECT_EQ(match.packets, heard);
    // Some 0.7 seconds without outgoing packets must not end the match.
    EXPECT_TRUE(game->IsConnected());

    // The proxies outlive the menu; switched off, they leave the chain and the packets flow.
    DebugMenu::instance->Close();
    ASSERT_TRUE(RunUntil([] { return DebugMenu::instance == nullptr; }, 30));
    EXPECT_NE(client->GetClientServiceProxy<PacketDroppingClientServiceProxy>(), nullptr);
    ASSERT_NE(DebugMenu::Create(), nullptr);
    drop = Row<ToggleDropPacketDebugEntry>();
    ASSERT_TRUE(drop->toggle->isOn()) << "the reopened row shows the proxy in the chain";
    EXPECT_EQ(drop->outgoingPacketDropInputField->text(), "100");
    drop->toggle->SetIsOn(false);
    Row<ToggleIncreaseRTTDebugEntry>()->toggle->SetIsOn(false);
    // With both proxies out, the head of the chain is null again, so neither row left anything
    // behind.
    EXPECT_EQ(client->clientServiceProxies(), nullptr);
    EXPECT_TRUE(RunInRealTime([&] { return match.packets > heard; }, [&] { match.GreetJoined(); }));
    DebugMenu::instance->Close();
    // The game goes first, while the server and matchmaker on this stack still exist, and then the
    // root's service returns.
    games.TryDestroyGame();
    games.SetMatchmakerService(MainController::instance->matchmakerService.get());
}

TEST_F(DevToolsNetwork, TheFrameRateOverlayShowsOverARunningOfflineMatch) {
    engine::DisplaySettings settings;
    settings.width = engine::Screen::kReferenceSize.x;
    settings.height = engine::Screen::kReferenceSize.y;
    std::string why;
    std::unique_ptr<engine::Display> display = engine::Display::Create(engine, settings, &why);
    ASSERT_TRUE(display) << why;
    // The match draws from a fixed seed, so that the frame compared with the stored picture comes
    // out the same on each run.
    engine::SeededRandom seeded(58);
    engine::ScopedRandomSource random(seeded);
    engine::Subscription ui = engine::UiRenderer::Attach(display->sceneRenderer());
    auto* headless = dynamic_cast<engine::HeadlessRenderer*>(&display->renderer());
    // Drawing pixels isn't needed until the picture is taken, so it stays off through the match.
    // The pointer is null if the display uses another renderer, which then draws normally.
    if (headless != nullptr) headless->SetRasterize(false);
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    OfflineMatchRun run(GameMode::DeathMatch, [](const std::string&) {});
    // Counts the frames in which the local snake exists and has hatched. The loop ends after 60 of
    // them, or after 7200 frames, which is 120 seconds of game time at 60 frames a second.
    int matchFrames = 0;
    for (int frame = 0; frame < 60 * 120 && matchFrames < 60; ++frame) {
        ASSERT_FALSE(run.Tick());
        engine.Step(1.0f / 60.0f);
        GameController* controller = GameController::instance;
        SnakeView* local = controller != nullptr && controller->snakeManager() != nullptr
                               ? controller->snakeManager()->localPlayerSnake()
                               : nullptr;
        if (local != nullptr && local->model() != nullptr && local->model()->IsHatched(engine::Time::time()))
            ++matchFrames;
    }
    ASSERT_EQ(run.step(), OfflineMatchRun::Step::Match);
    ASSERT_NE(FramerateStatistics::instance, nullptr) << "the overlays come with the match";
    EXPECT_FALSE(FramerateStatistics::IsActive());

    // The frame-rate row of the debug menu shows it; the menu closes over the match.
    ASSERT_NE(DebugMenu::Create(), nullptr);
    auto* row = DebugMenu::instance->gameObject().GetComponentInChildren<ToggleFramerateStatisticsDebugEntry>();
    ASSERT_NE(row, nullptr);
    row->OnClick();
    DebugMenu::instance->Close();
    for (int i = 0; i < 30; ++i) {
        ASSERT_FALSE(run.Tick());
        // Of the 30 frames, the last one alone (i is 29) is rasterised, and ReadPixels takes that
        // one.
        if (headless != nullptr) headless->SetRasterize(i == 29);
        engine.Step(1.0f / 60.0f);
    }
    ASSERT_TRUE(FramerateStatistics::IsActive());
    EXPECT_EQ(DebugMenu::instance, nullptr);
    const std::string average = FramerateStatistics::instance->fpsAverageLastFrames->text;
    // The search is pinned to position 0, so this tests how the text begins. Steps of 1/60 second
    // have to average to 60.0, and whatever follows is left open.
    EXPECT_EQ(average.rfind("FPS last frames: 60.0", 0), 0u) << average;
    ExpectDrawnAsStored(display->ReadPixels(), {"devtools_framerate_overlay", 10, 0.03});
    // The UI renderer is detached while the display it draws to still exists.
    ui.Unsubscribe();
}

}  // namespace
}  // namespace dev_tools_network_test
}  // namespace brenmoor::testing

#endif  // BRENMOOR_DEVTOOLS
