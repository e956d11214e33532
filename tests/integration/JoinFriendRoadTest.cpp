// Joining a friend's match through the root on the offline backend: the join button of a
// friend row follows the friend's presence in the presence manager, opens the power-up choice
// and makes the game that joins the friend (the matchmaker's join-friend call with the friend's
// id) under the join-friend lobby; a denied connection lands on the main menu with the "server
// full" menu naming the friend. Online, the matchmaker is a loopback HTTP server that hands out a
// connect token for a netcode.io game server in this process: the player reaches the friend's
// match there, and a join the matchmaker refuses shows why.
#include <chrono>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "StartupFixture.h"
#include "backend/BackendLoopback.h"
#include "backend/requests/ConnectionRequests.h"
#include "backend/services/OnlineMatchmakerService.h"
#include "core/app/ThreadDispatcher.h"
#include "engine/http/CurlHttpClient.h"
#include "engine/io/Base64.h"
#include "engine/io/ByteStreamReader.h"
#include "engine/io/ByteStreamWriter.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "match/Game.h"
#include "match/GameManager.h"
#include "menus/friends/JoinFriend.h"
#include "menus/main/MainMenu.h"
#include "menus/match/GameLobbyMenus.h"
#include "menus/match/PowerupSelectionMenu.h"
#include "net/protocol/IncomingGameStateMessage.h"
#include "net/protocol/MessengerPayloads.h"
#include "net/realtime/MessageReliabilityService.h"
#include "net/realtime/NetcodeIOServerService.h"
#include "net/realtime/NetcodeLinkServer.h"
#include "net/realtime/NetcodeStatus.h"
#include "social/PresenceManager.h"
#include "social/UserPresence.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor::testing {
namespace join_friend_road_test {
namespace {

struct JoinFriendRoad : Startup {
    JoinFriendRoad() { BackendStandIn::Set(nullptr); }

    static void SetPresence(const std::string& userId, const std::string& payload, int second) {
        std::unique_ptr<JsonNode> node = MessengerPayloads::Create(payload);
        auto* entry = dynamic_cast<IPresenceNode*>(node.get());
        ASSERT_NE(entry, nullptr) << payload;
        MainController::instance->presenceManager->GetPresence(userId).TryUpdate(
            *entry, DateTime::UtcNow().AddSeconds(second));
    }
};

constexpr const char* kInDeathMatch =
    R"({"_t":"PresenceChangeMessagePayload","state":2,"context":{"gameServer":{"modeType":"DeathMatch"}}})";
constexpr const char* kInEndless =
    R"({"_t":"PresenceChangeMessagePayload","state":2,"context":{"gameServer":{"modeType":"EndlessMode"}}})";

TEST_F(JoinFriendRoad, AFriendInASpectatableMatchIsJoinedAfterThePowerUpChoiceAndADenialShowsServerFull) {
    Launch();
    ASSERT_TRUE(RunUntil([] { return AtMainMenu() && MainMenu::instance != nullptr; }));
    MainController* mc = MainController::instance;
    ASSERT_NE(mc->presenceManager, nullptr);
    SetPresence("friend-7", kInEndless, -10);

    // The row's piece, from the root's template, over the main menu.
    engine::GameObject* row =
        engine::Templates::Get().Instantiate(JoinFriendButton::PREFAB, &MainMenu::instance->gameObject().transform());
    auto* join = row->GetComponent<JoinFriendButton>();
    ASSERT_NE(join, nullptr);
    join->Initialize(std::string("friend-7"));
    EXPECT_FALSE(join->button->activeSelf()) << "the endless mode cannot be spectated";
    EXPECT_TRUE(join->stateBusy->activeSelf());
    SetPresence("friend-7", kInDeathMatch, -5);
    ASSERT_TRUE(join->button->activeSelf()) << "a death match can be joined";
    EXPECT_FALSE(join->stateBusy->activeSelf() || join->stateOnline->activeSelf() || join->stateOffline->activeSelf());

    join->button->GetComponent<engine::Button>()->Press();
    Frame();
    auto* powerUps = engine::FindObjectOfType<PowerupSelectionMenu>();
    ASSERT_NE(powerUps, nullptr);
    ASSERT_NE(powerUps->gameModeDescription, nullptr);
    EXPECT_EQ(powerUps->gameModeDescription->gameMode, GameMode::DeathMatch);
    powerUps->OnNextClick();
    Frame();
    Game* game = mc->gameManager->game();
    ASSERT_NE(game, nullptr);
    auto* request = dynamic_cast<JoinFriendConnectionRequest*>(game->connectionRequest().get());
    ASSERT_NE(request, nullptr) << "the game joins through the matchmaker's join-friend call";
    EXPECT_EQ(request->friendId, "friend-7");
    EXPECT_EQ(mc->gameManager->selectedGameModeDescription->gameMode, GameMode::DeathMatch);
    ASSERT_NE(engine::FindObjectOfType<JoinFriendLobbyMenu>(), nullptr);

    // The friend's server denies the connection, whatever text comes with it.
    game->ConnectionFailedEvent.Invoke(NetcodeLink::NetcodeClientStatus::ConnectionDenied, "PresenceNotOnline");
    ASSERT_TRUE(RunUntil([] {
        MenuBase* top = MenuBase::topMenu();
        return top != nullptr && top->gameObject().GetComponent<JoinFriendConnectionErrorMenu>() != nullptr;
    }, 300));
    EXPECT_EQ(engine::SceneManager::Get().ActiveSceneName(), "MainMenu");
    JoinFriendConnectionErrorMenu* menu = MenuBase::topMenu()->gameObject().GetComponent<JoinFriendConnectionErrorMenu>();
    EXPECT_EQ(menu->gameObject().templateAddress(), "Prefabs/JoinFriendServerFullErrorMenu");
    EXPECT_EQ(menu->messageText->text, "Your friend's match is full.");
    ASSERT_TRUE(RunUntil([menu] { return !menu->friendNameText->text.empty(); }, 120)) << "the friend's name";
    menu->gameObject().GetComponent<MenuBase>()->OnBackClick();
    EXPECT_TRUE(RunUntil(AtMainMenu, 60)) << "closing it ends its game action";
}

// The friend's match on a netcode.io server in this process: it greets every client that
// connects with the join-game message of its match.
class FriendMatchServer {
public:
    static constexpr const char* MATCH_ID = "friend-7-match";

    FriendMatchServer() {
        server.Listen("127.0.0.1", 0);
        connected_ = server.ConnectedEvent().Subscribe([this](std::int32_t id) { connection = id; });
    }
    std::string Token() {
        return engine::Base64::Encode(server.GetToken("127.0.0.1", server.server()->internalServer().address().port));
    }
    // Sent again each call, as a server repeats a reliable message until it is acknowledged.
    void GreetJoined() {
        if (connection < 0) return;
        std::vector<std::uint8_t> scratch(16);
        engine::ByteStreamWriter header{std::span<std::uint8_t>(scratch)};
        engine::netcode::Stopwatch* stopwatch = nullptr;
        reliability_.SendPacket(header, sequence_, stopwatch);
        engine::ByteStreamReader fields(scratch.data(), header.Length());
        IncomingGameStateMessage message = IncomingGameStateMessage::Create(engine::Allocator::Persistent);
        message.rawSequence = fields.ReadUShort();
        message.ack = fields.ReadUShort();
        message.ackBits = fields.ReadUInt();
        message.sendTime = ++sendTime_ * 16u;
        message.serverTime = message.sendTime;
        JoinGameReliableMessage join;
        join.rawSequence = message.rawSequence;
        join.matchId = engine::FixedString64Bytes(MATCH_ID);
        join.moveBufferDelay = 80;
        message.reliableMessages.AddMessage(join);
        std::vector<std::uint8_t> bytes(2048);
        engine::ByteStreamWriter writer{std::span<std::uint8_t>(bytes)};
        message.Write(writer, 0);
        sequence_ = message.rawSequence;
        message.Dispose();
        bytes.resize(static_cast<std::size_t>(writer.Length()));
        server.SendMessage(connection, bytes);
    }

    NetcodeIOServerService server;
    std::int32_t connection = -1;

private:
    MessageReliabilityService reliability_;
    std::uint16_t sequence_ = 0;
    std::uint32_t sendTime_ = 0;
    engine::Subscription connected_;
};

// The root on the offline backend, its game manager asking an online matchmaker that a loopback
// HTTP server plays.
struct JoinFriendOnline : JoinFriendRoad {
    JoinFriendOnline() {
        engine::HttpClientSettings settings;
        settings.allowPlainHttp = true;
        settings.dispatcher = [](std::function<void()> call) {
            ThreadDispatcher::DispatchOnMainThread(std::move(call));
        };
        WebService::SetHttpClient(std::make_shared<engine::CurlHttpClient>(settings));
    }
    ~JoinFriendOnline() override {
        // The match and the manager let go of this matchmaker before it goes.
        if (MainController* mc = MainController::instance; mc != nullptr && mc->gameManager) {
            mc->gameManager->TryDestroyGame();
            mc->gameManager->SetMatchmakerService(mc->matchmakerService.get());
        }
        WebService::SetHttpClient(nullptr);
    }
    void LaunchOnline() {
        Launch();
        ASSERT_TRUE(RunUntil([] { return AtMainMenu() && MainMenu::instance != nullptr; }));
        MainController* mc = MainController::instance;
        matchmaker = std::make_unique<OnlineMatchmakerService>(backend.Url("MatchmakerService"), "mm-key",
                                                               mc->gameDateTime, mc->webServiceRequestManager);
        ASSERT_TRUE(mc->webServiceRequestManager->RegisterWebService(matchmaker.get()));
        mc->gameManager->SetMatchmakerService(matchmaker.get());
    }
    // The loopback servers answer on their own threads: frames run in real time until done.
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
    // The friend's row over the main menu, following a friend in a spectatable death match; its
    // join button pressed and the first power-up picked.
    JoinFriendButton* JoinFromTheRow() {
        SetPresence("friend-7", kInDeathMatch, -5);
        engine::GameObject* row = engine::Templates::Get().Instantiate(
            JoinFriendButton::PREFAB, &MainMenu::instance->gameObject().transform());
        auto* join = row->GetComponent<JoinFriendButton>();
        if (join == nullptr) return nullptr;
        join->Initialize(std::string("friend-7"));
        if (!join->button->activeSelf()) return join;
        join->button->GetComponent<engine::Button>()->Press();
        Frame();
        if (auto* powerUps = engine::FindObjectOfType<PowerupSelectionMenu>()) powerUps->OnNextClick();
        Frame();
        return join;
    }
    std::vector<RecordedCall> JoinFriendCalls() {
        std::vector<RecordedCall> calls;
        for (const RecordedCall& call : backend.Calls())
            if (call.function == "JoinFriend") calls.push_back(call);
        return calls;
    }
    static std::string LobbyTitle() {
        auto* lobby = engine::FindObjectOfType<JoinFriendLobbyMenu>();
        if (lobby == nullptr) return {};
        engine::Transform* title = lobby->gameObject().transform().Find("TitleText");
        auto* text = title != nullptr ? title->gameObject().GetComponent<engine::Text>() : nullptr;
        return text != nullptr ? text->text : std::string();
    }

    ScriptedBackendServer backend;
    std::unique_ptr<OnlineMatchmakerService> matchmaker;
};

TEST_F(JoinFriendOnline, TheMatchmakersTokenTakesThePlayerIntoTheFriendsMatchOnTheGameServer) {
    LaunchOnline();
    FriendMatchServer friendMatch;
    ASSERT_TRUE(friendMatch.server.listening());
    // The friend plays in this region: no region question comes first.
    backend.Answer("JoinFriend", R"({"token":")" + friendMatch.Token() +
                                     R"(","clusterName":"loopback","gameClusterName":"loopback","gameMode":1})");

    JoinFriendButton* join = JoinFromTheRow();
    ASSERT_NE(join, nullptr);
    Game* game = MainController::instance->gameManager->game();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(engine::FindObjectOfType<JoinFriendLobbyMenu>(), nullptr);
    EXPECT_EQ(LobbyTitle(), "Joining your friend");

    ASSERT_TRUE(RunInRealTime([&] { return game->joinGameMessageReceived; }, [&] { friendMatch.GreetJoined(); }))
        << "calls " << backend.CallCount() << ", connected " << game->IsConnected();
    const std::vector<RecordedCall> calls = JoinFriendCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls.front().folder, "MatchmakerService");
    EXPECT_EQ(calls.front().Get("friendId").AsString(), "friend-7");
    EXPECT_TRUE(game->IsConnected());
    EXPECT_EQ(friendMatch.server.connections().size(), 1u);
    EXPECT_EQ(game->matchStartData.serverName, "loopback");
    EXPECT_EQ(game->matchStartData.matchId, FriendMatchServer::MATCH_ID) << "the friend's match, not a new one";
    EXPECT_EQ(MainController::instance->gameManager->selectedGameModeDescription->gameMode, GameMode::DeathMatch);
    // The player waits in the join-friend lobby for the friend's match to go on.
    EXPECT_EQ(LobbyTitle(), "Joining your friend");
    EXPECT_EQ(engine::FindObjectOfType<JoinFriendConnectionErrorMenu>(), nullptr);
}

TEST_F(JoinFriendOnline, AJoinTheMatchmakerRefusesLandsOnTheMainMenuWithItsReason) {
    LaunchOnline();
    backend.Answer("JoinFriend", R"({"error":"PresenceNotOnline"})");

    ASSERT_NE(JoinFromTheRow(), nullptr);
    ASSERT_NE(MainController::instance->gameManager->game(), nullptr);
    ASSERT_TRUE(RunInRealTime([] {
        MenuBase* top = MenuBase::topMenu();
        return top != nullptr && top->gameObject().GetComponent<JoinFriendConnectionErrorMenu>() != nullptr;
    })) << "calls " << backend.CallCount();
    EXPECT_EQ(JoinFriendCalls().size(), 1u) << "a refusal is not asked again";
    EXPECT_EQ(engine::SceneManager::Get().ActiveSceneName(), "MainMenu");
    JoinFriendConnectionErrorMenu* menu = MenuBase::topMenu()->gameObject().GetComponent<JoinFriendConnectionErrorMenu>();
    EXPECT_EQ(menu->gameObject().templateAddress(), "Prefabs/JoinFriendConnectionErrorMenu");
    EXPECT_EQ(menu->messageText->text, "Your friend is not online.");
    ASSERT_TRUE(RunUntil([menu] { return !menu->friendNameText->text.empty(); }, 120)) << "the friend's name";
    menu->gameObject().GetComponent<MenuBase>()->OnBackClick();
    EXPECT_TRUE(RunUntil(AtMainMenu, 60));
}

}  // namespace
}  // namespace join_friend_road_test
}  // namespace brenmoor::testing
