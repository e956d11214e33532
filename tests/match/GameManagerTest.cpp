// The game manager's selection and match creation over a small database, and the match's
// hand-over to the level's controller, its fake server and its level lookups.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "backend/requests/ConnectionRequests.h"
#include "backend/standins/RecordingMatchmakerService.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/LevelDescription.h"
#include "data/descriptions/WagerDescription.h"
#include "data/items/BaseItem.h"
#include "data/items/BrenmoorLocalUser.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/netcode/Clock.h"
#include "match/Game.h"
#include "match/GameManager.h"
#include "net/realtime/NetcodeLinkManager.h"
#include "net/realtime/NetcodeTickComponent.h"
#include "net/realtime/OfflineGameClient.h"
#include "services/standins/IMatchAnalytics.h"
#include "social/UserPresence.h"
#include "ui/standins/IMatchMenus.h"

namespace brenmoor {
namespace {

constexpr const char* kDatabase = R"({"version": 1, "balanceDataType": 1,
 "links": [
  {"id": 30001, "path": "Modes/Endless", "typeName": "EndlessModeDescription"},
  {"id": 30002, "path": "Modes/DeathMatch", "typeName": "DeathMatchModeDescription"},
  {"id": 30003, "path": "Modes/DaruzIdezaz", "typeName": "DaruzIdezazModeDescription"},
  {"id": 30004, "path": "Modes/Tutorial", "typeName": "EndlessModeDescription"},
  {"id": 30010, "path": "Wagers/Small", "typeName": "WagerDescription"},
  {"id": 30020, "path": "PowerUps/Magnet", "typeName": "MagnetPowerUpDescription"},
  {"id": 30021, "path": "PowerUps/Ghost", "typeName": "GhostPowerUpDescription"},
  {"id": 30030, "path": "Vouchers/Magnet", "typeName": "VoucherItemDescription"},
  {"id": 42, "path": "Levels/Meadow", "typeName": "LevelDescription"}
 ],
 "descriptions": {
  "Modes/Endless": {"id": 30001, "gameMode": 0},
  "Modes/DeathMatch": {"id": 30002, "gameMode": 1, "wagers": [30010],
                       "requirementGroup": {"playerLevelRequirements": [{"level": 50}]}},
  "Modes/DaruzIdezaz": {"id": 30003, "gameMode": 2, "wagers": [30010]},
  "Modes/Tutorial": {"id": 30004, "gameMode": 99},
  "Wagers/Small": {"id": 30010},
  "PowerUps/Magnet": {"id": 30020},
  "PowerUps/Ghost": {"id": 30021},
  "Vouchers/Magnet": {"id": 30030, "validDescriptions": [30020]},
  "Levels/Meadow": {"id": 42, "sceneName": "Meadow", "gameModes": [0]}
 }})";

// The level's controller as the match sees it.
class StandInController final : public engine::Component, public IGameController {
public:
    engine::Event<>& ReadyEvent() override { return ready_; }
    engine::GameObject* controllerObject() override { return &gameObject(); }
    // Keeps the frame number and not just a count, so the test can check that the start comes
    // exactly one frame after the controller is made.
    void StartGame() override { startFrames.push_back(engine::Time::frameCount()); }
    bool isControllerReady() const override { return ready; }
    // Null until a test sets it, which lets one match be queried before and after its controller
    // knows the mode.
    const GameModeDescription* gameModeDescription() const override { return mode; }
    bool IsLocalPlayerSnakeSetup() const override { return snakeSetup; }
    SnakeManager* snakeManager() const override { return nullptr; }
    // Only counts. The match therefore stays in place after a quit, and the test can tell this
    // path from the one that ends the match.
    void Quit() override { ++quits; }

    std::vector<std::int64_t> startFrames;
    // Separate from the ready_ event. A test sets the flag before raising the event, so that a
    // listener asking the controller finds it ready.
    bool ready = false;
    bool snakeSetup = false;
    const GameModeDescription* mode = nullptr;
    int quits = 0;
    engine::Event<> ready_;
};

class RecordingMainController final : public IMainController {
public:
    void GoToMainMenu(std::function<void()> callback) override {
        ++mainMenus;
        // The callback may be null.
        if (callback) callback();
    }
    int mainMenus = 0;
};

class FakeServer final : public IFakeServer {
public:
    // The counter belongs to the test, because the server is gone by the time it is read. It must
    // outlive the match that owns the server.
    explicit FakeServer(int* destroyed) : destroyed_(destroyed) {}
    const std::string& matchId() const override { return id_; }
    const std::vector<TaskProgressRecord>& tasksProgress() const override { return tasks_; }
    void ClearTasksProgress() override {}
    void SetGameController(GameController*) override {}
    // Counted here and not in the destructor, so that a repeated Destroy would be noticed.
    void Destroy() override { ++*destroyed_; }

private:
    int* destroyed_;
    // The match takes this over as its own match id.
    std::string id_ = "offline-match-7";
    std::vector<TaskProgressRecord> tasks_;
};

class GameManagerTest : public MatchEngineTest {
protected:
    // The database is put in place before the manager is built. The user comes last, through the
    // event, since the manager's constructor is not given one.
    GameManagerTest() {
        // Online matches make a real network client.
        NetcodeLink::NetcodeLinkManager::SetClock(&clock);
        NetcodeLink::NetcodeLinkManager::Init();
        engine::GameObject::Create("MainController")->AddComponent<NetcodeTickComponent>();
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(kDatabase));
        // Generated ids start from the same point in each test.
        UniqueIdCreator::Reset();
        manager = std::make_unique<GameManager>(mainController, nullptr, nullptr, &matchmaker, nullptr, &validation,
                                                nullptr, nullptr, "");
        // The services are filled in on the manager, which passes them to the matches it creates.
        // They must be set before the first match.
        manager->matchServices.menus = &menus;
        manager->matchServices.analytics = &analytics;
        mainController.UserReadyEvent.Invoke(&user);
    }
    // The match goes first, while the manager, services, descriptions and clock it uses still
    // exist. The makers, database and clock are process-wide, so they are reset: the makers hold
    // references to a test's locals, and the clock is a member of this fixture.
    ~GameManagerTest() override {
        manager->TryDestroyGame();
        manager->Destroy();
        manager.reset();
        Game::SetFakeServerMaker(nullptr);
        Game::SetGameControllerMaker(nullptr);
        DescriptionDatabase::SetInstance(nullptr);
        UniqueIdCreator::Reset();
        NetcodeLink::NetcodeLinkManager::SetClock(nullptr);
    }
    template <typename T>
    const T* Get(int id) {
        // One id gives the same object for as long as the database is in place, so the tests
        // compare descriptions by address.
        return DescriptionDatabase::instance().FindDescription<T>(id);
    }
    // Counts entries in the user's item list. Two vouchers added together are two entries.
    int CountVouchers() {
        int count = 0;
        for (const auto& item : user.items())
            if (item->itemDescription()->id == 30030) ++count;
        return count;
    }

    engine::netcode::SimulatedClock clock;
    RecordingMainController mainController;
    RecordingMatchmakerService matchmaker;
    RecordingValidationService validation;
    RecordingMatchMenus menus;
    RecordingMatchAnalytics analytics;
    BrenmoorLocalUser user;
    std::unique_ptr<GameManager> manager;
};

TEST_F(GameManagerTest, SelectionFollowsRequirementsAndOnlyRankModesPickAWager) {
    EXPECT_TRUE(manager->TrySelectGameMode(GameMode::EndlessMode));
    const GameModeDescription* endless = manager->selectedGameModeDescription;
    ASSERT_NE(endless, nullptr);
    EXPECT_EQ(endless->id, 30001);
    EXPECT_FALSE(manager->TrySelectGameMode(GameMode::DeathMatch)) << "level 50 is required";
    // A refused selection leaves the earlier one as it was.
    EXPECT_EQ(manager->selectedGameModeDescription, endless);

    const auto* wager = Get<WagerDescription>(30010);
    // Cleared so that a wager left from an earlier selection cannot hide the result. The endless
    // mode lists no wagers, so nothing is picked.
    manager->selectedWagerDescription = nullptr;
    EXPECT_FALSE(manager->TrySelectWagerDescription());
    EXPECT_EQ(manager->selectedWagerDescription, nullptr);

    int equippedEvents = 0;
    auto equipped = user.GameItemsEquippedEvent.Subscribe([&] { ++equippedEvents; });
    bool done = false;
    const auto* ghost = Get<PowerUpDescription>(30021);
    manager->EquipGameItems(GameMode::DaruzIdezaz, ghost, [&] { done = true; });
    EXPECT_EQ(manager->selectedGameModeDescription->id, 30003) << "no requirement check here";
    // The wager comes from the mode's own list, in which 30010 is the only entry.
    EXPECT_EQ(manager->selectedWagerDescription, wager);
    EXPECT_EQ(manager->selectedPowerUpDescription, ghost);
    ASSERT_EQ(validation.equips.size(), 1u);
    EXPECT_EQ(validation.equips[0].powerUp, ghost);
    EXPECT_EQ(validation.equips[0].gameMode->id, 30003);
    EXPECT_FALSE(done) << "only once the backend confirmed";
    // Plays the backend's confirmation. The caller's callback and the user's equipped event both
    // wait for it.
    validation.equips[0].done();
    EXPECT_TRUE(done);
    EXPECT_EQ(equippedEvents, 1);
}

TEST_F(GameManagerTest, CreatingAMatchRedeemsOneVoucherValidForThePowerUp) {
    struct Case {
        int powerUpId;  // 0: none
        std::size_t redeemed;
        int vouchersLeft;
    };
    // The voucher 30030 is valid only for power-up 30020. With two vouchers in hand, 30020 redeems
    // one and leaves one, while 30021 or no power-up leaves both.
    for (const Case& c : {Case{30020, 1, 1}, Case{30021, 0, 2}, Case{0, 0, 2}}) {
        SCOPED_TRACE(c.powerUpId);
        // Ends the match from the previous case. In the first case there is none, and the call
        // does nothing.
        manager->TryDestroyGame();
        while (CountVouchers() > 0) user.TryRemoveItem(*Get<ItemDescription>(30030), 1);
        // The loop above has removed what the previous case left, so each case starts with exactly
        // two.
        user.AddItem(*Get<ItemDescription>(30030), 2);
        validation.redeemed.clear();
        matchmaker.requests.clear();
        ASSERT_TRUE(manager->TrySelectGameMode(GameMode::EndlessMode));
        const PowerUpDescription* powerUp = c.powerUpId ? Get<PowerUpDescription>(c.powerUpId) : nullptr;
        Game* game = manager->CreateGame(powerUp);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(manager->selectedPowerUpDescription, powerUp);
        EXPECT_EQ(game->powerUpDescription, powerUp);
        EXPECT_TRUE(game->IsReallyOnline());
        EXPECT_EQ(validation.redeemed.size(), c.redeemed);
        if (c.redeemed == 1) {
            EXPECT_EQ(validation.redeemed[0].first->id, 30030);
            EXPECT_EQ(validation.redeemed[0].second, powerUp);
        }
        // One voucher leaves the user's items when it is redeemed, without waiting for the equip
        // request below to be confirmed.
        EXPECT_EQ(CountVouchers(), c.vouchersLeft);
        // The items are equipped before the token is asked for.
        EXPECT_TRUE(matchmaker.requests.empty());
        ASSERT_FALSE(validation.equips.empty());
        // The list of equip requests is not cleared between cases, so the last one belongs to the
        // current match.
        validation.equips.back().done();
        // The token is requested from a frame update, not from inside the confirmation, so a step
        // is needed.
        engine.Step(0.1f);
        ASSERT_EQ(matchmaker.requests.size(), 1u);
        EXPECT_EQ(matchmaker.requests[0]->kind, "GetToken");
        EXPECT_EQ(matchmaker.requests[0]->argument, "0");
    }
}

TEST_F(GameManagerTest, LobbyCodeFriendAndTutorialEachMakeTheirOwnMatch) {
    ASSERT_TRUE(manager->TrySelectGameMode(GameMode::EndlessMode));
    std::vector<Game*> created;
    // Collects the matches in order of creation. The addresses are only compared at the end, since
    // an earlier match may be gone by then.
    auto sub = manager->SubscribeGameCreated([&](Game* g) { created.push_back(g); });

    // The string overload makes a lobby match, which needs no equip confirmation and asks for its
    // token by code on the next step.
    Game* lobby = manager->CreateGame(std::string("ABCD"));
    EXPECT_TRUE(lobby->matchStartData.userInLobby);
    EXPECT_TRUE(validation.equips.empty()) << "a lobby match equips nothing";
    engine.Step(0.1f);
    ASSERT_EQ(matchmaker.requests.size(), 1u);
    EXPECT_EQ(matchmaker.requests[0]->kind, "GetTokenByCode");
    EXPECT_EQ(matchmaker.requests[0]->argument, "ABCD");

    const auto* daruz = Get<GameModeDescription>(30003);
    const auto* magnet = Get<PowerUpDescription>(30020);
    // This overload brings its own mode, which also becomes the manager's selection in place of
    // the endless mode.
    Game* joined = manager->CreateGame(UserPresence("friend-9"), daruz, magnet);
    EXPECT_EQ(manager->selectedGameModeDescription, daruz);
    EXPECT_EQ(joined->gameModeDescription, daruz);
    EXPECT_EQ(menus.joinFriendLobbyMenus, 1);
    // The lobby match equipped nothing, so this is the first equip request of the test.
    ASSERT_EQ(validation.equips.size(), 1u);
    validation.equips[0].done();
    engine.Step(0.1f);
    ASSERT_EQ(matchmaker.requests.size(), 2u);
    EXPECT_EQ(matchmaker.requests[1]->kind, "JoinFriend");
    EXPECT_EQ(matchmaker.requests[1]->argument, "friend-9");

    // The manager and the match keep a pointer to this local, so the match has to end before the
    // test returns. The call to GoToMainMenu below sees to that.
    CustomLevelDescription tutorialLevel;
    tutorialLevel.sceneName = "Tutorial";
    Game* tutorial = manager->StartTutorialLevel(&tutorialLevel, false);
    EXPECT_FALSE(tutorial->IsReallyOnline());
    EXPECT_FALSE(tutorial->canQuit);
    // The tutorial's description is of the same type as the endless one. Its gameMode value is
    // what sets it apart.
    EXPECT_EQ(tutorial->gameModeDescription->gameMode, GameMode::Tutorial);
    EXPECT_EQ(tutorial->levelDescription, &tutorialLevel);
    EXPECT_EQ(manager->customLevelDescription, &tutorialLevel);
    EXPECT_TRUE(tutorial->IsConnected()) << "offline connects at once";
    EXPECT_EQ(validation.equips.size(), 1u) << "the tutorial equips nothing";
    // Still the lobby's and the friend's requests: an offline match asks for no token.
    EXPECT_EQ(matchmaker.requests.size(), 2u);
    EXPECT_EQ(created, (std::vector<Game*>{lobby, joined, tutorial}));

    // Without a level or controller the way to the main menu ends the match first.
    bool shown = false;
    manager->GoToMainMenu([&] { shown = true; });
    EXPECT_FALSE(manager->hasGame());
    EXPECT_EQ(manager->customLevelDescription, nullptr);
    EXPECT_EQ(mainController.mainMenus, 1);
    EXPECT_TRUE(shown);
}

// Adds hand-made server messages to the game manager fixture, for tests that follow a match past
// its creation. It keeps the messages alive until the match is gone, and holds the match itself
// when the manager does not own it.
class MatchHandOverTest : public GameManagerTest {
protected:
    // Builds a state message with one countdown in it and gives it to the client as if it had
    // arrived. The returned reference is valid until the next message is added to sent, which may
    // move the elements.
    IncomingGameStateMessage& Countdown(OfflineGameClient& client, std::uint16_t sequence, std::uint8_t levelId) {
        // Persistent memory is not released by itself; the destructor disposes of each message.
        sent.push_back(IncomingGameStateMessage::Create(engine::Allocator::Persistent));
        IncomingGameStateMessage& m = sent.back();
        m.rawSequence = sequence;
        m.time = 1.0f;
        StartCountdownReliableMessage countdown;
        // The reliable message carries its own sequence number, set equal to that of the state
        // message around it.
        countdown.rawSequence = sequence;
        countdown.countdownDuration = 3000;
        countdown.levelDescriptionId = levelId;
        m.reliableMessages.AddMessage(countdown);
        client.ReceiveMessage(m);
        return m;
    }
    ~MatchHandOverTest() override {
        // The match goes before the messages, whose buffers it may still be reading, and before
        // the base destructor removes the database and the clock.
        game.reset();
        for (auto& m : sent) m.Dispose();
    }
    std::vector<IncomingGameStateMessage> sent;
    std::unique_ptr<Game> game;
};

TEST_F(MatchHandOverTest, OfflineTheLoadedLevelGetsItsControllerAndItsStartOneFrameLater) {
    int fakeServersDestroyed = 0;
    std::vector<const LevelDescription*> serverLevels;
    Game::SetFakeServerMaker([&](const FakeServerContext& context) {
        // Records the level at the moment the server is made, which shows that the match had
        // already chosen one.
        serverLevels.push_back(context.levelDescription);
        EXPECT_NE(context.client, nullptr);
        return std::make_unique<FakeServer>(&fakeServersDestroyed);
    });
    // Stays null until the match calls the maker, so it also tells when the controller is built.
    StandInController* controller = nullptr;
    Game::SetGameControllerMaker([&](Game&) -> IGameController* {
        controller = engine::GameObject::Create("GameController")->AddComponent<StandInController>();
        return controller;
    });
    const auto* level = Get<LevelDescription>(42);
    // Registers a scene built in code, so that loading "Meadow" needs no asset.
    engine::SceneManager::Get().RegisterScene(
        "Meadow", [](engine::Scene& scene) { engine::GameObject::Create("Ground", scene); });
    bool preloaderReady = false;
    // Set before the services are copied below; otherwise the match would not see it. The match
    // asks again on later frames, so changing the flag is enough to let it go on.
    manager->matchServices.isPreloaderReady = [&] { return preloaderReady; };
    ASSERT_TRUE(manager->TrySelectGameMode(GameMode::EndlessMode));
    // Offline the match picks a level of its mode from the database.
    auto client = std::make_unique<OfflineGameClient>(nullptr, 0);
    // Ownership of the client moves into the match. This reference is how the test delivers
    // messages, and it is valid only while the match lives.
    OfflineGameClient& loopback = *client;
    // A copy, so the hook for freeing profiles added below applies to this match alone.
    GameServices services = manager->matchServices;
    services.menus = &menus;
    std::vector<std::string> keptUserIds;
    services.freeSocialResources = [&](const std::vector<std::string>& ids) { keptUserIds = ids; };
    Game* match = manager->CreateGame(
        std::make_unique<Game>(std::move(client), nullptr, false, std::make_shared<MatchmakerConnectionRequest>(0),
                               manager->selectedGameModeDescription, nullptr, nullptr, services, true));
    // No level was passed in. The database has one level that lists the endless mode, so the pick
    // is certain.
    EXPECT_EQ(match->levelDescription, level);
    EXPECT_EQ(serverLevels, (std::vector<const LevelDescription*>{level}));
    // An offline match has no server to name it, so its id comes from the fake server.
    EXPECT_EQ(match->matchStartData.matchId, "offline-match-7");

    // There is no description with id 200, yet the match carries on with the level it already
    // holds.
    Countdown(loopback, 1, 200);  // offline the id on the wire is not looked up
    EXPECT_EQ(menus.loadedScenes, (std::vector<std::string>{"Meadow"}));
    // The recording menus note the request to load but load nothing, so the test loads the scene
    // itself.
    engine::SceneManager::Get().LoadScene("Meadow");
    engine.Step(0.02f);
    EXPECT_FALSE(match->isLoadingLevel);
    EXPECT_EQ(controller, nullptr) << "the preloader is not ready";
    EXPECT_FALSE(manager->hasGameController());
    // Starts as a different mode, to show that the call writes its output even when it returns
    // false. Without a controller, the value comes from the selected mode.
    GameMode mode = GameMode::DeathMatch;
    EXPECT_FALSE(manager->TryGetCurrentGameMode(mode));
    EXPECT_EQ(mode, GameMode::EndlessMode);

    preloaderReady = true;
    engine.Step(0.02f);
    ASSERT_NE(controller, nullptr);
    // The controller was built during the step just taken, so this is the frame of its creation.
    const std::int64_t built = engine::Time::frameCount();
    EXPECT_TRUE(controller->startFrames.empty());
    // The second step makes sure that the start is not repeated on the following frame.
    engine.Step(0.02f);
    engine.Step(0.02f);
    ASSERT_EQ(controller->startFrames.size(), 1u);
    EXPECT_EQ(controller->startFrames[0], built + 1);

    EXPECT_TRUE(manager->hasGameController());
    // With true the snake must be set up as well, which it is not yet; with false a controller is
    // enough.
    EXPECT_FALSE(manager->IsLocalSnakeReady(true));
    EXPECT_TRUE(manager->IsLocalSnakeReady(false));
    controller->mode = match->gameModeDescription;
    EXPECT_TRUE(manager->TryGetCurrentGameMode(mode));
    EXPECT_EQ(mode, GameMode::EndlessMode);

    int readies = 0;
    auto ready = match->ReadyEvent.Subscribe([&](Game*) { ++readies; });
    controller->ready = true;
    controller->ready_.Invoke();
    EXPECT_TRUE(match->isReady);
    EXPECT_EQ(readies, 1);

    // After the match only the active players' cached profiles are kept.
    sent.push_back(IncomingGameStateMessage::Create(engine::Allocator::Persistent));
    // Sequence 2 follows the countdown's 1, so the client takes this as a newer message.
    sent.back().rawSequence = 2;
    AddPlayerReliableMessage player;
    player.rawSequence = 2;
    player.playerId = 3;
    player.userId = engine::FixedString64Bytes("human-3");
    sent.back().reliableMessages.AddMessage(player);
    loopback.ReceiveMessage(sent.back());
    match->FreeResources();
    // Looks for the one id and does not compare the whole list, which may hold other users.
    EXPECT_NE(std::find(keptUserIds.begin(), keptUserIds.end(), "human-3"), keptUserIds.end());

    // With a controller the way to the main menu is the controller's quit.
    manager->GoToMainMenu(nullptr);
    EXPECT_EQ(controller->quits, 1);
    EXPECT_TRUE(manager->hasGame());

    // Taken before the match ends, because the plain controller pointer is no longer usable
    // afterwards. The weak reference turns empty when the object is destroyed.
    engine::WeakRef<engine::GameObject> controllerObject(&controller->gameObject());
    manager->TryDestroyGame();
    // The second call finds no match, so the fake server is still destroyed just once.
    manager->TryDestroyGame();
    EXPECT_FALSE(controllerObject) << "destroyed with the match";
    EXPECT_EQ(fakeServersDestroyed, 1);
}

TEST_F(MatchHandOverTest, OnlineTheCountdownsLevelComesFromTheDatabaseAndAnUnknownIdEndsTheMatch) {
    // Id 42 is in the database and 43 is not. Both fit the 8 bits that the countdown has for a
    // level id.
    for (int levelId : {42, 43}) {
        SCOPED_TRACE(levelId);
        // The menus are shared by both rounds, so the first round's records are cleared.
        menus.loadedScenes.clear();
        menus.errors.clear();
        // A loopback client read as online: the connection is the loopback's own.
        auto client = std::make_unique<OfflineGameClient>(nullptr, 0);
        OfflineGameClient& wire = *client;
        GameServices services = manager->matchServices;
        services.menus = &menus;
        services.matchmakerService = &matchmaker;
        // The match is held by the fixture and not by the manager, so it has to be destroyed here.
        // The true argument makes it take the online path, with a token request and a level lookup
        // by id.
        game = std::make_unique<Game>(std::move(client), nullptr, true, std::make_shared<LobbyConnectionRequest>("C"),
                                      Get<GameModeDescription>(30001), nullptr, nullptr, services, true);
        engine.Step(0.1f);
        ASSERT_FALSE(matchmaker.requests.empty());
        TokenResultNode token;
        token.token = "t";
        token.clusterName = "eu";
        // Requests pile up over the rounds, so the last one is this match's. The match connects
        // once it has its token, and the countdown must come after that.
        matchmaker.requests.back()->Answer(token);
        engine.Step(0.1f);
        Countdown(wire, 1, static_cast<std::uint8_t>(levelId));
        // Gives the match a few frames to act on the countdown, by loading the level or by
        // reporting the error.
        for (int i = 0; i < 3; ++i) engine.Step(0.02f);
        if (levelId == 42) {
            EXPECT_EQ(menus.loadedScenes, (std::vector<std::string>{"Meadow"}));
            EXPECT_TRUE(menus.errors.empty());
            EXPECT_EQ(game->levelDescription, Get<LevelDescription>(42));
        } else {
            // An unknown level must not start a load: the match ends with one error message.
            EXPECT_TRUE(menus.loadedScenes.empty());
            ASSERT_EQ(menus.errors.size(), 1u);
            EXPECT_EQ(menus.errors[0].first, "ServerDisconnectionErrorMessage");
        }
        // Destroyed before the next round, which builds a new client and match. The reference to
        // this round's client ends here as well.
        game->Destroy();
        game.reset();
    }
}

}  // namespace
}  // namespace brenmoor
