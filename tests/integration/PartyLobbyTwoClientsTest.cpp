// Two players make a party lobby together: one creates it under a code, the other joins by
// typing the code, the leader starts and both are sent on to the match. Online it runs over
// our loopback servers (the cpp-httplib backend for the matchmaker and the equip call, a
// netcode.io lobby server on UDP); offline over the device's fake lobby. Both players live in
// one process, so they share the menu chain, the request queue and one game manager, and each
// start menu is given its player's lobby and guest list through the start-menu services. The
// power-up choice answers at once (its menu is tested on its own).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "StartupFixture.h"
#include "backend/BackendLoopback.h"
#include "backend/requests/WebServiceRequests.h"
#include "backend/services/OnlineMatchmakerService.h"
#include "backend/services/OnlineValidationService.h"
#include "core/app/CoroutineManager.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/PowerUpDescriptions.h"
#include "data/items/BrenmoorLocalUser.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/io/Base64.h"
#include "engine/io/ByteStreamWriter.h"
#include "engine/netcode/Clock.h"
#include "match/GameManager.h"
#include "menus/lobby/LobbyMenu.h"
#include "menus/lobby/StartLobbyMenu.h"
#include "net/protocol/IncomingLobbyStateMessage.h"
#include "net/protocol/LobbyReliableMessages.h"
#include "net/realtime/Lobby.h"
#include "net/realtime/NetcodeIOServerService.h"
#include "net/realtime/NetcodeLinkManager.h"
#include "net/realtime/NetcodeLinkServer.h"
#include "net/realtime/NetcodeTickComponent.h"
#include "net/realtime/OfflineLobbyClient.h"
#include "offline/backend/OfflineConnectionServices.h"
#include "offline/lobby/OfflineFakeLobby.h"
#include "root/MatchMenusWiring.h"
#include "social/GuestManager.h"
#include "social/GuildManager.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {
namespace party_lobby_two_clients_test {
namespace {

constexpr const char* kDatabase = R"({"version": 1, "balanceDataType": 1,
 "links": [
  {"id": 30001, "path": "Modes/Endless", "typeName": "EndlessModeDescription"},
  {"id": 30002, "path": "Modes/DeathMatch", "typeName": "DeathMatchModeDescription"},
  {"id": 30020, "path": "PowerUps/Magnet", "typeName": "MagnetPowerUpDescription"},
  {"id": 30040, "path": "Lobby", "typeName": "LobbyDescription"}
 ],
 "descriptions": {
  "Modes/Endless": {"id": 30001, "gameMode": 0},
  "Modes/DeathMatch": {"id": 30002, "gameMode": 1},
  "PowerUps/Magnet": {"id": 30020},
  "Lobby": {"id": 30040, "gameCodeMinLength": 4, "gameCodeMaxLength": 6, "maxGuests": 8, "autoStartTime": 120}
 }})";

// Every draw at the low end of its range and every chance failing: the offline matchmaker
// never plays a busy backend, and made-up guests come and go no sooner than they may.
class LowDraws final : public engine::IRandomSource {
public:
    float Value() override { return 0.99f; }
    int32_t Range(int32_t minInclusive, int32_t) override { return minInclusive; }
    float Range(float, float maxInclusive) override { return maxInclusive; }
};

// A validation service without the call: it confirms at once.
class ConfirmingValidation final : public IValidationService {
public:
    const std::string& registeredName() const override { return name_; }
    const std::string& baseUrl() const override { return name_; }

private:
    std::string name_ = "ValidationService";
};

class NoMainController final : public IMainController {};

// The party lobby's server over netcode.io on loopback: the first player connected leads;
// each newcomer hears of every guest and the lobby, the others hear of the newcomer; the
// leader's ready message sends everyone on to the match.
class LoopbackLobbyServer {
public:
    LoopbackLobbyServer() {
        server.Listen("127.0.0.1", 0);
        // One test token shape serves both players.
        server.server()->internalServer().SetRefuseDuplicateClientIds(false);
        connected_ = server.ConnectedEvent().Subscribe([this](std::int32_t id) {
            Player player;
            player.connection = id;
            player.userId = arriving.empty() ? std::string() : arriving.front();
            if (!arriving.empty()) arriving.erase(arriving.begin());
            players_.push_back(player);
        });
        received_ = server.MessageEvent().Subscribe(
            [this](std::int32_t id, std::span<const std::uint8_t> bytes) { OnPacket(id, bytes); });
    }
    std::string Token() {
        return engine::Base64::Encode(server.GetToken("127.0.0.1", server.server()->internalServer().address().port));
    }

    NetcodeIOServerService server;
    // The user ids of the players about to connect, in order.
    std::vector<std::string> arriving;
    bool started = false;

private:
    struct Player {
        std::int32_t connection = -1;
        std::string userId;
        std::uint16_t lastClientSequence = 0;
        std::uint16_t sequence = 0;
        bool announced = false;
    };

    Player* Find(std::int32_t id) {
        for (Player& player : players_)
            if (player.connection == id) return &player;
        return nullptr;
    }
    void OnPacket(std::int32_t id, std::span<const std::uint8_t> bytes) {
        Player* player = Find(id);
        if (player == nullptr || bytes.size() < 12) return;
        player->lastClientSequence = static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
        if (!player->announced) {
            player->announced = true;
            // The newcomer hears of everyone and the lobby; the others of the newcomer.
            Send(*player, [&](IncomingLobbyReliableMessageCollection& records, std::uint16_t sequence) {
                for (const Player& guest : players_) {
                    AddGuestReliableMessage add;
                    add.rawSequence = sequence;
                    add.guestUserId = guest.userId;
                    records.AddMessage(add);
                }
                JoinLobbyReliableMessage join;
                join.rawSequence = sequence;
                join.autoStartDuration = 120000;
                join.gameMode = GameMode::DeathMatch;
                join.leaderUserId = players_.front().userId;
                records.AddMessage(join);
            });
            for (Player& other : players_) {
                if (&other == player) continue;
                Send(other, [&](IncomingLobbyReliableMessageCollection& records, std::uint16_t sequence) {
                    AddGuestReliableMessage add;
                    add.rawSequence = sequence;
                    add.guestUserId = player->userId;
                    records.AddMessage(add);
                });
            }
        }
        // The client's groups follow its 8-byte header and 4-byte clock; ready comes first.
        const bool ready =
            bytes.size() > 13 && bytes[12] > 0 && bytes[13] == static_cast<std::uint8_t>(ReliableMessageCode::ReadyLobby);
        if (ready && !started && player == &players_.front()) {
            started = true;
            for (Player& member : players_) {
                Send(member, [](IncomingLobbyReliableMessageCollection& records, std::uint16_t sequence) {
                    ConnectGameReliableMessage connect;
                    connect.rawSequence = sequence;
                    records.AddMessage(connect);
                });
            }
        }
    }
    template <class Fill>
    void Send(Player& player, Fill fill) {
        IncomingLobbyStateMessage message = IncomingLobbyStateMessage::Create(engine::Allocator::Persistent);
        message.rawSequence = ++player.sequence;
        message.ack = player.lastClientSequence;
        message.ackBits = 0xFFFFFFFFu;
        fill(message.reliableMessages, message.rawSequence);
        std::vector<std::uint8_t> bytes(2048);
        engine::ByteStreamWriter writer{std::span<std::uint8_t>(bytes)};
        message.Write(writer, 0);
        message.Dispose();
        bytes.resize(static_cast<std::size_t>(writer.Length()));
        server.SendMessage(player.connection, bytes);
    }

    std::vector<Player> players_;
    engine::Subscription connected_;
    engine::Subscription received_;
};

class PartyLobbyTwoClientsTest : public testing::BackendLoopbackTest {
protected:
    PartyLobbyTwoClientsTest() : scopedRandom(lowDraws) {
        CoroutineManager::ClearDestroyed();
        NetcodeLink::NetcodeLinkManager::SetClock(&clock);
        NetcodeLink::NetcodeLinkManager::Init();
        engine::GameObject::Create("MainController")->AddComponent<NetcodeTickComponent>();
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(kDatabase));
        RegisterStartLobbyMenus();
        RegisterLobbyMenus();
        alice.userId = "alice";
        bob.userId = "bob";
        magnet = DescriptionDatabase::instance().FindDescription<PowerUpDescription>(30020);
    }
    ~PartyLobbyTwoClientsTest() override {
        EndGameManager();
        StartLobbyServices::Get() = {};
        LobbyMenuServices::Get() = {};
        Lobby::SetFakeLobbyMaker(nullptr);
        DescriptionDatabase::SetInstance(nullptr);
        // The link manager stops its servers on this fixture's clock, so it goes first.
        if (NetcodeLink::NetcodeLinkManager::Instance != nullptr)
            engine::DestroyImmediate(NetcodeLink::NetcodeLinkManager::Instance);
        NetcodeLink::NetcodeLinkManager::SetClock(nullptr);
    }

    // Before the services a test made go.
    void EndGameManager() {
        if (!gameManager) return;
        gameManager->TryDestroyGame();
        gameManager->Destroy();
        gameManager.reset();
    }

    // The start menus' services for the player `current` points at.
    void InstallStartServices(IMatchmakerService* matchmaker, bool online) {
        StartLobbyServices& services = StartLobbyServices::Get();
        services = {};
        services.matchmaker = matchmaker;
        services.makeLobby = [this, online] {
            std::unique_ptr<Lobby> lobby =
                online ? std::make_unique<Lobby>(static_cast<RealTimeServiceManager*>(nullptr),
                                                 static_cast<const FrameTimer*>(nullptr))
                       : std::make_unique<Lobby>(std::make_unique<OfflineLobbyClient>(nullptr, 1), nullptr);
            auto guests = std::make_unique<GuestManager>(lobby.get(), nullptr, nullptr, *current);
            return std::make_pair(std::move(lobby), std::move(guests));
        };
        services.equip = [this](GameMode mode, const PowerUpDescription* powerUp, std::function<void()> done) {
            equipped.push_back(current->userId);
            return EquipForStartLobbyMenu(*gameManager, mode, powerUp, std::move(done));
        };
        services.selectPowerUp = [this](GameMode, std::function<void(const PowerUpDescription*)> chosen) {
            chosen(magnet);
            return static_cast<engine::Component*>(nullptr);
        };
        services.showServerError = [this](std::string_view, const std::string& message, std::function<void()>) {
            errors.push_back(message);
        };
        LobbyMenuServices& lobbyServices = LobbyMenuServices::Get();
        lobbyServices = {};
        lobbyServices.createGame = [this](const std::string& code) {
            startedCodes.push_back(code);
            if (handOverToGameManager) gameManager->CreateGame(code);
        };
        lobbyServices.showServerError = [this](const std::string& message, std::function<void()>) {
            errors.push_back(message);
        };
    }

    void Step() {
        clock.Advance(1.0 / 30.0);
        engine.Step(1.0f / 30.0f);
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    bool StepFor(const std::function<bool()>& done, int frames = 900) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (int i = 0; i < frames && !done(); ++i) {
            if (std::chrono::steady_clock::now() > deadline) break;
            Step();
        }
        return done();
    }
    static LobbyMenu* TopLobbyMenu() {
        MenuBase* top = MenuBase::topMenu();
        return top != nullptr ? top->gameObject().GetComponent<LobbyMenu>() : nullptr;
    }
    static std::vector<std::string> Rows(LobbyMenu* menu) {
        std::vector<std::string> rows;
        for (GuestLobbyEntry* entry : menu->Entries()) rows.push_back(entry->guest ? entry->guest->userId : "?");
        return rows;
    }
    // The first player creates the lobby under a typed code.
    void Create(const std::string& typed, GameMode mode) {
        current = &alice;
        auto* menu = MenuBase::Create<CreateLobbyStep2Menu>(CreateLobbyStep2Menu::PREFAB, MenuBase::topMenu(), true);
        ASSERT_NE(menu, nullptr);
        menu->Show(mode, magnet);
        menu->OnGameCodeChanged(typed);
        ASSERT_TRUE(menu->createInteractable);
        menu->TryCreateLobby();
    }
    // The second player types the code into the join menu.
    void Join(const std::string& typed) {
        current = &bob;
        auto* menu = MenuBase::Create<ManualJoinLobbyMenu>(ManualJoinLobbyMenu::PREFAB, MenuBase::topMenu(), true);
        ASSERT_NE(menu, nullptr);
        menu->SetInput(typed);
        menu->TryJoinLobby();
    }

    engine::netcode::SimulatedClock clock;
    LowDraws lowDraws;
    engine::ScopedRandomSource scopedRandom;
    BrenmoorLocalUser alice;
    BrenmoorLocalUser bob;
    BrenmoorLocalUser* current = &alice;
    const PowerUpDescription* magnet = nullptr;
    NoMainController mainController;
    std::unique_ptr<GameManager> gameManager;
    bool handOverToGameManager = false;
    std::vector<std::string> equipped;
    std::vector<std::string> startedCodes;
    std::vector<std::string> errors;
};

TEST_F(PartyLobbyTwoClientsTest, OnlineBothPlayersCreateJoinByCodeAndStartOverTheLoopbackServers) {
    testing::ScriptedBackendServer backend;
    LoopbackLobbyServer lobbyServer;
    ASSERT_TRUE(lobbyServer.server.listening());
    OnlineMatchmakerService matchmaker(backend.Url("MatchmakerService"), "mm-key", nullptr, manager);
    OnlineValidationService validation(backend.Url("ValidationService"), "key", manager);
    manager->RegisterWebService(&matchmaker);
    manager->RegisterWebService(&validation);
    gameManager = std::make_unique<GameManager>(mainController, nullptr, nullptr, &matchmaker, nullptr, &validation,
                                                nullptr, nullptr, "");
    handOverToGameManager = true;
    InstallStartServices(&matchmaker, true);
    // A connect token serves one connection: each player gets its own.
    auto answer = [&] {
        return R"({"token":")" + lobbyServer.Token() + R"(","clusterName":"loopback","gameMode":1,"leader":"alice"})";
    };
    backend.Answer("CreateLobby", answer());
    backend.Answer("JoinLobby", answer());

    lobbyServer.arriving = {"alice"};
    Create("party1", GameMode::DeathMatch);
    ASSERT_TRUE(StepFor([] { return TopLobbyMenu() != nullptr; })) << ::testing::PrintToString(errors);
    engine::WeakRef<LobbyMenu> aliceMenu(TopLobbyMenu());
    ASSERT_TRUE(StepFor([&] { return Rows(aliceMenu.Get()).size() == 1; }));
    EXPECT_EQ(Rows(aliceMenu.Get()), (std::vector<std::string>{"alice"}));
    EXPECT_TRUE(aliceMenu.Get()->leaderPanel->inactiveStartButton->activeSelf()) << "alone: nobody to start with";

    lobbyServer.arriving = {"bob"};
    Join("party1");
    ASSERT_TRUE(StepFor([&] { return TopLobbyMenu() != nullptr && TopLobbyMenu() != aliceMenu.Get(); }))
        << ::testing::PrintToString(errors);
    engine::WeakRef<LobbyMenu> bobMenu(TopLobbyMenu());
    ASSERT_TRUE(StepFor([&] { return Rows(bobMenu.Get()).size() == 2 && Rows(aliceMenu.Get()).size() == 2; }));
    EXPECT_EQ(Rows(bobMenu.Get()), (std::vector<std::string>{"alice", "bob"})) << "the leader first";
    EXPECT_EQ(Rows(aliceMenu.Get()), (std::vector<std::string>{"alice", "bob"}));
    EXPECT_TRUE(aliceMenu.Get()->leaderPanel->startButton->activeSelf());
    EXPECT_TRUE(bobMenu.Get()->guestPanel->gameObject().activeSelf()) << "the guest waits for the leader";
    EXPECT_EQ(bobMenu.Get()->lobby()->gameMode(), GameMode::DeathMatch);

    // What the backend heard, in order: the create, both equips and the join by the typed code.
    std::vector<std::string> calls;
    for (const auto& call : backend.Calls()) {
        std::string line = call.function;
        if (call.function == "CreateLobby" || call.function == "JoinLobby") line += " " + call.Get("code").AsString();
        if (call.function == "EquipGameItems")
            line += " " + std::to_string(call.Get("powerupId").AsInt()) + "/" + std::to_string(call.Get("modeId").AsInt());
        calls.push_back(line);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"CreateLobby party1", "EquipGameItems 30020/30002", "JoinLobby party1",
                                               "EquipGameItems 30020/30002"}));
    EXPECT_EQ(equipped, (std::vector<std::string>{"alice", "bob"}));

    aliceMenu.Get()->ReadyLobby();
    ASSERT_TRUE(StepFor([&] { return startedCodes.size() == 2; })) << ::testing::PrintToString(errors);
    EXPECT_TRUE(lobbyServer.started);
    EXPECT_EQ(startedCodes, (std::vector<std::string>{"party1", "party1"}));
    Step();
    EXPECT_EQ(aliceMenu.Get(), nullptr) << "the lobby menus close for the match";
    EXPECT_EQ(bobMenu.Get(), nullptr);
    // The game manager asks the matchmaker for the match of that code.
    ASSERT_TRUE(StepFor([&] {
        for (const auto& call : backend.Calls())
            if (call.function == "GetTokenByCode") return true;
        return false;
    }));
    for (const auto& call : backend.Calls()) {
        if (call.function == "GetTokenByCode") {
            EXPECT_EQ(call.Get("code").AsString(), "party1");
        }
    }
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
    EndGameManager();
}

// Leaving a start menu cancels its token request; an equip call already queued only loses
// the menu's callback: the backend still hears of the power-up and the user's equipped event
// still follows, but the menu goes no further.
TEST_F(PartyLobbyTwoClientsTest, LeavingAStartMenuCancelsItsTokenButAQueuedEquipStillReachesTheBackend) {
    testing::ScriptedBackendServer backend;
    LoopbackLobbyServer lobbyServer;
    OnlineMatchmakerService matchmaker(backend.Url("MatchmakerService"), "mm-key", nullptr, manager);
    OnlineValidationService validation(backend.Url("ValidationService"), "key", manager);
    manager->RegisterWebService(&matchmaker);
    manager->RegisterWebService(&validation);
    gameManager = std::make_unique<GameManager>(mainController, nullptr, nullptr, &matchmaker, nullptr, &validation,
                                                nullptr, nullptr, "");
    mainController.UserReadyEvent.Invoke(&bob);
    int equippedEvents = 0;
    auto onEquipped = bob.GameItemsEquippedEvent.Subscribe([&] { ++equippedEvents; });
    InstallStartServices(&matchmaker, true);
    const std::string answer = R"({"token":")" + lobbyServer.Token() + R"(","clusterName":"loopback","gameMode":1})";
    backend.Answer("JoinLobby", answer);
    backend.Answer("JoinLobby", answer);
    auto count = [&](const char* function) {
        std::size_t n = 0;
        for (const auto& call : backend.Calls()) n += call.function == function ? 1 : 0;
        return n;
    };

    // Left while the token is on its way: the answer changes nothing.
    Join("party1");
    MenuBase::topMenu()->OnBackClick();
    ASSERT_TRUE(StepFor([&] { return manager->requests().empty() && !manager->isRequestInProgress(); }, 120));
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_LE(count("JoinLobby"), 1u);
    EXPECT_TRUE(equipped.empty()) << "no power-up choice, no equip";
    EXPECT_EQ(count("EquipGameItems"), 0u);

    // Left once the equip is queued: it still goes out and is answered.
    Join("party1");
    ASSERT_TRUE(StepFor([&] { return equipped.size() == 1; }, 120));
    MenuBase::topMenu()->OnBackClick();
    ASSERT_TRUE(StepFor([&] { return count("EquipGameItems") == 1 && equippedEvents == 1; }, 120));
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_EQ(count("EquipGameItems"), 1u);
    EXPECT_TRUE(lobbyServer.server.connections().empty()) << "the menu went no further";
    EXPECT_EQ(TopLobbyMenu(), nullptr);
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
    EndGameManager();
}

TEST_F(PartyLobbyTwoClientsTest, OfflineBothPlayersCreateJoinByCodeAndStartOverTheFakeLobby) {
    Lobby::SetFakeLobbyMaker(OfflineFakeLobby::Maker([this] { return current->userId; }));
    OfflineMatchmakerService matchmaker([this] { return current->userId; });
    ConfirmingValidation validation;
    gameManager = std::make_unique<GameManager>(mainController, nullptr, nullptr, &matchmaker, nullptr, &validation,
                                                nullptr, nullptr, "");
    InstallStartServices(&matchmaker, false);

    Create("party1", GameMode::DeathMatch);
    ASSERT_TRUE(StepFor([] { return TopLobbyMenu() != nullptr; }, 60)) << ::testing::PrintToString(errors);
    engine::WeakRef<LobbyMenu> aliceMenu(TopLobbyMenu());
    EXPECT_EQ(Rows(aliceMenu.Get()), (std::vector<std::string>{"alice"}));
    EXPECT_EQ(aliceMenu.Get()->lobby()->gameCode(), "party1");
    EXPECT_TRUE(aliceMenu.Get()->leaderPanel->gameObject().activeSelf()) << "the creator leads";

    Join("party1");
    ASSERT_TRUE(StepFor([&] { return TopLobbyMenu() != nullptr && TopLobbyMenu() != aliceMenu.Get(); }, 60))
        << ::testing::PrintToString(errors);
    engine::WeakRef<LobbyMenu> bobMenu(TopLobbyMenu());
    // The joiner's device plays a lobby led by a made-up guest.
    const std::vector<std::string> bobRows = Rows(bobMenu.Get());
    ASSERT_GE(bobRows.size(), 2u);
    EXPECT_NE(bobRows.front(), "bob");
    EXPECT_NE(std::find(bobRows.begin(), bobRows.end(), "bob"), bobRows.end());
    EXPECT_EQ(bobMenu.Get()->lobby()->gameCode(), "party1");
    EXPECT_TRUE(bobMenu.Get()->guestPanel->gameObject().activeSelf());
    EXPECT_EQ(equipped, (std::vector<std::string>{"alice", "bob"}));

    // The leader's start button; the fake lobby answers any ready message, so the joiner's
    // device starts through the same call (its button is hidden from a guest).
    aliceMenu.Get()->ReadyLobby();
    ASSERT_TRUE(StepFor([&] { return startedCodes.size() == 1; }, 60));
    bobMenu.Get()->ReadyLobby();
    ASSERT_TRUE(StepFor([&] { return startedCodes.size() == 2; }, 60));
    EXPECT_EQ(startedCodes, (std::vector<std::string>{"party1", "party1"}));
    Step();
    EXPECT_EQ(aliceMenu.Get(), nullptr);
    EXPECT_EQ(bobMenu.Get(), nullptr);
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
    EndGameManager();
}

// The program without a backend: the start menus' lobby plays against the fake lobby, its
// match against the device's own server, and the guild manager holds its two caches.
struct OfflineProgram : testing::Startup {
    OfflineProgram() { BackendStandIn::Set(nullptr); }
};

TEST_F(OfflineProgram, TheStartMenusLobbyPlaysTheFakeLobbyAndTheGuildCachesAreWired) {
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    MainController* mc = MainController::instance;
    ASSERT_NE(mc->guildManager, nullptr);
    EXPECT_NE(mc->guildManager->basicGuildNodeCache(), nullptr);
    EXPECT_NE(mc->guildManager->searchGuildsResultNodeCache(), nullptr);

    ASSERT_TRUE(StartLobbyServices::Get().makeLobby);
    auto made = StartLobbyServices::Get().makeLobby();
    Lobby* lobby = made.first.get();
    GuestManager* guests = made.second.get();
    ASSERT_NE(lobby, nullptr);
    EXPECT_FALSE(lobby->isReallyOnline());
    bool connected = false;
    CoroutineManager::StartCoroutine(lobby->Connect(
        "party1", true, LobbyTokenResult{OfflineTokens::CREATE_LOBBY_TOKEN, OfflineTokens::CLUSTER_NAME, GameMode::DeathMatch},
        [&] { connected = true; }));
    ASSERT_NE(lobby->offlineFakeLobby(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return lobby->isUpdated(); }));
    EXPECT_TRUE(connected);
    EXPECT_EQ(lobby->gameMode(), GameMode::DeathMatch);

    // The lobby's start hands over to a match against the device's own server.
    mc->gameManager->EquipGameItems(GameMode::DeathMatch, nullptr, nullptr);
    ASSERT_TRUE(LobbyMenuServices::Get().createGame);
    LobbyMenuServices::Get().createGame(lobby->gameCode());
    ASSERT_NE(mc->gameManager->game(), nullptr);
    EXPECT_FALSE(mc->gameManager->game()->IsReallyOnline());
    EXPECT_TRUE(mc->gameManager->game()->matchStartData.userInLobby);
    mc->gameManager->TryDestroyGame();
    if (guests) guests->Destroy();
    lobby->Destroy();
}

}  // namespace
}  // namespace party_lobby_two_clients_test
}  // namespace brenmoor
