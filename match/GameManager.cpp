/*
 * Keeps at most one match alive and turns the player's earlier choices into the services that
 * match is built with. The public ways to start a match settle the selection fields, then meet in
 * the private CreateGame, which redeems a voucher, places the wager and builds the Game. The
 * overload that takes a finished Game ends the previous match, stores the new one and announces
 * it. Queries reach through the match to its client or controller and answer false or null while
 * that link is absent. Leaving for the main menu may take several passes, with scene loads driving
 * the next one.
 */
#include "match/GameManager.h"

#include "backend/requests/ConnectionRequests.h"
#include "backend/services/IValidationService.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GameDescription.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/LevelDescription.h"
#include "data/descriptions/WagerDescription.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/BrenmoorRequirementContext.h"
#include "data/saves/prefs/AppPrefs.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "match/PlayerManager.h"
#include "net/realtime/GameClientUtils.h"
#include "social/UserPresence.h"
#include "ui/standins/IMatchMenus.h"

namespace brenmoor {

GameManager::GameManager(IMainController& mainController, RealTimeServiceManager* realTimeServiceManager,
                         HapticFeedbackManager* hapticFeedbackManager, IMatchmakerService* matchmakerService,
                         IUserService* userService, IValidationService* validationService,
                         DescriptionLoader* descriptionLoader, FrameTimer* frameTimer,
                         std::string initialCustomLevelDescription)
    : mainController_(&mainController),
      realTimeServiceManager_(realTimeServiceManager),
      hapticFeedbackManager_(hapticFeedbackManager),
      matchmakerService_(matchmakerService),
      userService_(userService),
      validationService_(validationService),
      descriptionLoader_(descriptionLoader),
      frameTimer_(frameTimer),
      initialCustomLevelDescription_(std::move(initialCustomLevelDescription)) {
    if (DescriptionDatabase::HasInstance())
        gameDescription = DescriptionDatabase::instance().FindDescription<GameDescription>();
    userReady_ = mainController.UserReadyEvent.Subscribe([this](BrenmoorLocalUser* user) { OnUserReady(user); });
}

GameManager::~GameManager() {
    // Ends a match still held without raising GameDestroyedEvent, unlike DestroyCurrentGame.
    if (game_) game_->Destroy();
}

void GameManager::OnUserReady(BrenmoorLocalUser* user) {
    localUser_ = user;
    // The context is built from this very user, so it is replaced together with the pointer. A
    // null user leaves no context, and TrySelectGameMode then refuses every mode.
    context_ = user != nullptr ? std::make_unique<BrenmoorRequirementContext>(*user) : nullptr;
}

engine::Subscription GameManager::SubscribeGameCreated(std::function<void(Game*)> handler) {
    engine::Subscription subscription = internalGameCreatedEvent_.Subscribe(handler);
    // This call comes before the return, so the handler can run while the caller does not hold its
    // subscription yet.
    if (game_ && handler) handler(game_.get());
    return subscription;
}

// ---- queries ----

bool GameManager::hasGameStarted() const { return game_ && game_->HasGameStarted(); }
bool GameManager::isGameReallyOnline() const { return game_ && game_->IsReallyOnline(); }
bool GameManager::hasGameClient() const { return game_ && game_->client() != nullptr; }
bool GameManager::hasGameController() const { return game_ && game_->gameController() != nullptr; }

SnakeManager* GameManager::snakeManager() const {
    return hasGameController() ? game_->gameController()->snakeManager() : nullptr;
}

PlayerModel* GameManager::localPlayer() const {
    return game_ && game_->playerManager() ? game_->playerManager()->localPlayer() : nullptr;
}

IGameClient* GameManager::gameClient() const { return game_ ? game_->client() : nullptr; }

bool GameManager::TryGetCurrentGameMode(GameMode& gameMode) const {
    gameMode = GameMode::EndlessMode;
    if (!hasGameController()) return false;
    const GameModeDescription* mode = game_->gameController()->gameModeDescription();
    if (mode == nullptr) return false;
    gameMode = mode->gameMode;
    return true;
}

bool GameManager::IsLocalSnakeReady(bool isLocalPlayerSnakeAlive) const {
    if (!hasGameController()) return false;
    // A dead snake has no setup to wait for. With a controller whose snake is not set up, passing
    // true gives false and passing false gives true; without a controller both give false.
    return game_->gameController()->IsLocalPlayerSnakeSetup() || !isLocalPlayerSnakeAlive;
}

engine::Routine GameManager::WaitUntilControllerReady() {
    // The condition reads game_ afresh on each check, so a match created or replaced during the
    // wait is picked up. With no match at all the routine simply keeps waiting.
    co_await engine::WaitUntil{[this] { return hasGameController() && game_->gameController()->isControllerReady(); }};
}

// ---- selection ----

const GameModeDescription* GameManager::FindGameModeDescription(GameMode gameMode) {
    if (!DescriptionDatabase::HasInstance()) return nullptr;
    return DescriptionDatabase::instance().FindDescription<GameModeDescription>(
        [gameMode](const GameModeDescription& d) { return d.gameMode == gameMode; });
}

bool GameManager::TrySelectGameMode(GameMode gameMode) {
    const GameModeDescription* mode = FindGameModeDescription(gameMode);
    if (mode == nullptr) {
        // The configuration lacks the mode: nothing to select, said plainly.
        engine::Log::Error("[GameManager] no description for game mode " + std::to_string(static_cast<int>(gameMode)),
                           "match");
        return false;
    }
    // Requirements cannot be judged before a user is ready, so a missing context counts as a
    // refusal. A refusal leaves the earlier selection in place.
    if (context_ == nullptr || !mode->requirementGroup.IsSatisfied(*context_)) return false;
    selectedGameModeDescription = mode;
    return true;
}

bool GameManager::TrySelectWagerDescription() {
    // The cast also gives null when no mode is selected, so that case returns false like a mode
    // without ranks.
    const auto* rank = dynamic_cast<const RankGameModeDescription*>(selectedGameModeDescription);
    if (rank == nullptr) return false;
    // True means that the mode is a rank mode, not that a wager was found: an empty list clears
    // the selection and still returns true.
    selectedWagerDescription =
        rank->wagers.empty() ? nullptr : dynamic_cast<const WagerDescription*>(rank->wagers.front());
    return true;
}

std::shared_ptr<ValidationRequest> GameManager::EquipGameItems(GameMode gameMode,
                                                               const PowerUpDescription* powerUpDescription,
                                                               std::function<void()> done) {
    const GameModeDescription* mode = FindGameModeDescription(gameMode);
    if (mode == nullptr) {
        engine::Log::Error("[GameManager] no description for game mode " + std::to_string(static_cast<int>(gameMode)),
                           "match");
        // Nothing to equip, but the caller must not wait for ever.
        if (done) done();
        return nullptr;
    }
    // The mode has to be stored first, because TrySelectWagerDescription reads it from the field.
    selectedGameModeDescription = mode;
    TrySelectWagerDescription();
    selectedPowerUpDescription = powerUpDescription;
    // Stays null without a validation service. In that case done has already run when the method
    // returns, so a null request does not mean that done is still to come.
    std::shared_ptr<ValidationRequest> request;
    if (validationService_ != nullptr) {
        BrenmoorLocalUser* user = localUser_;
        request = validationService_->EquipGameItems(powerUpDescription, *mode, [user, done = std::move(done)] {
            if (user != nullptr) user->GameItemsEquippedEvent.Invoke();
            if (done) done();
        });
    } else if (done) {
        done();
    }
    return request;
}

const WagerDescription* GameManager::PlaceSelectedWager() {
    const WagerDescription* wager = selectedWagerDescription;
    const bool tutorial =
        selectedGameModeDescription != nullptr && selectedGameModeDescription->gameMode == GameMode::Tutorial;
    // The wager is handed on unpaid in the tutorial or without a user. The payment below has a
    // lasting effect, so this method belongs once in each creation.
    if (wager == nullptr || localUser_ == nullptr || tutorial) return wager;
    if (localUser_->TryBuyWager(*wager)) return wager;
    engine::Log::Info("[GameManager] the wager " + std::to_string(wager->id) +
                          " cannot be paid: the match is played without it",
                      "match");
    // Only this match goes without the wager: selectedWagerDescription is kept, and the next
    // creation tries to pay again.
    return nullptr;
}

void GameManager::EquipLocalUserItems(const WagerDescription* wager, const PowerUpDescription* powerUp,
                                      const GameModeDescription& mode, std::function<void()> done) {
    (void)wager;  // the backend is told of the wager with the match's start and its score
    if (validationService_ == nullptr) {
        if (done) done();
        return;
    }
    BrenmoorLocalUser* user = localUser_;
    validationService_->EquipGameItems(powerUp, mode, [user, done = std::move(done)] {
        if (user != nullptr) user->GameItemsEquippedEvent.Invoke();
        if (done) done();
    });
}

// Despite its name this can use up a voucher, so it must run once per match. The power-up stays
// selected afterwards, and another creation may therefore take another voucher. The power-up is
// returned whether or not a voucher was found.
const PowerUpDescription* GameManager::GetSelectedPowerUpDescription() {
    if (selectedPowerUpDescription == nullptr || localUser_ == nullptr) return selectedPowerUpDescription;
    const PowerUpDescription* powerUp = selectedPowerUpDescription;
    BaseItem* voucher = localUser_->FindItemByDescriptionType<VoucherItemDescription>(
        [powerUp](const VoucherItemDescription& d) { return d.IsValidFor(powerUp); });
    if (voucher != nullptr) {
        // The backend call needs the voucher's description, so it comes before the removal, after
        // which the pointer is not used again.
        if (validationService_ != nullptr) validationService_->RedeemVoucher(*voucher->itemDescription(), *powerUp);
        localUser_->TryRemoveItem(voucher);
    }
    return powerUp;
}

// ---- creating a match ----

Game* GameManager::CreateGame(const PowerUpDescription* powerUpDescription) {
    selectedPowerUpDescription = powerUpDescription;
    const int gameMode =
        selectedGameModeDescription != nullptr ? static_cast<int>(selectedGameModeDescription->gameMode) : 0;
    return CreateGame(!matchesOnDevice, std::make_shared<MatchmakerConnectionRequest>(gameMode), nullptr, true);
}

// Always plays online, whatever matchesOnDevice says, and keeps the current selection.
Game* GameManager::CreateGame(std::shared_ptr<IMatchmakerConnectionRequest> connectionRequest) {
    return CreateGame(true, std::move(connectionRequest), nullptr, true);
}

Game* GameManager::CreateGame(const std::string& gameCode) {
    Game* game =
        CreateGame(!matchesOnDevice, std::make_shared<LobbyConnectionRequest>(gameCode), nullptr, true);
    // Opened only after the match has been stored and announced, so game() already returns it when
    // the menu comes up.
    if (selectedGameModeDescription != nullptr) selectedGameModeDescription->CreateLobbyMenu();
    return game;
}

Game* GameManager::CreateGame(const UserPresence& presence, const GameModeDescription* gameModeDescription,
                              const PowerUpDescription* powerUpDescription) {
    selectedGameModeDescription = gameModeDescription;
    selectedPowerUpDescription = powerUpDescription;
    Game* game = CreateGame(true, std::make_shared<JoinFriendConnectionRequest>(presence.userId()), nullptr, true);
    if (matchServices.menus != nullptr) matchServices.menus->OpenJoinFriendLobbyMenu();
    return game;
}

Game* GameManager::StartTutorialLevel(const LevelDescription* tutorialLevel, bool canQuit) {
    selectedGameModeDescription = FindGameModeDescription(GameMode::Tutorial);
    // A level that is not a custom one gives null here, which drops a custom level picked earlier.
    // The level itself still reaches the match as its selected level.
    customLevelDescription = dynamic_cast<const CustomLevelDescription*>(tutorialLevel);
    return CreateGame(false, std::make_shared<MatchmakerConnectionRequest>(static_cast<int>(GameMode::Tutorial)),
                      tutorialLevel, canQuit);
}

Game* GameManager::StartOfflineMatch(GameMode gameMode) {
    selectedGameModeDescription = FindGameModeDescription(gameMode);
    // A mode without a description creates nothing and leaves the running match alone, but the
    // previous mode selection has already been overwritten with null.
    if (selectedGameModeDescription == nullptr) return nullptr;
    return CreateGame(false, std::make_shared<MatchmakerConnectionRequest>(static_cast<int>(gameMode)), nullptr, true);
}

Game* GameManager::CreateGame(bool online, std::shared_ptr<IMatchmakerConnectionRequest> connectionRequest,
                              const LevelDescription* selectedLevel, bool canQuit) {
    // The voucher, and further down the wager, are settled while a previous match may still exist;
    // that one ends only when the finished Game is handed over.
    const PowerUpDescription* powerUp = GetSelectedPowerUpDescription();
    if (!initialCustomLevelDescription_.empty() && customLevelDescription == nullptr) {
        // The text is parsed on the first need and the result is owned here, while
        // customLevelDescription only borrows it. TryDestroyGame clears the borrowed pointer, and
        // the next creation picks up the same level again.
        if (!initialCustomLevel_)
            initialCustomLevel_ = LocalUserFactory(initialCustomLevelDescription_, nullptr).LoadCustomLevel();
        customLevelDescription = initialCustomLevel_.get();
    }
    // The database may have loaded only after this manager was made.
    if (gameDescription == nullptr && DescriptionDatabase::HasInstance())
        gameDescription = DescriptionDatabase::instance().FindDescription<GameDescription>();
    // Works on a copy, so nothing set for this match stays in matchServices. Otherwise the equip
    // hook made below would be found again by the next match, with the old wager and power-up in
    // it.
    GameServices services = matchServices;
    services.description = gameDescription;
    services.powerUpDescription = powerUp;
    services.wagerDescription = PlaceSelectedWager();
    services.matchmakerService = matchmakerService_;
    services.userService = userService_;
    services.descriptionLoader = descriptionLoader_;
    services.hapticFeedbackManager = hapticFeedbackManager_;
    services.localUser = localUser_;
    // A hook already supplied in matchServices wins. Without a mode none is made, since
    // EquipLocalUserItems takes the mode by reference.
    if (!services.equipGameItems && selectedGameModeDescription != nullptr) {
        const WagerDescription* wager = services.wagerDescription;
        const GameModeDescription* mode = selectedGameModeDescription;
        // Captures this match's own choices instead of reading the fields later: if the player
        // selects another power-up before the hook runs, the one chosen at creation is still
        // equipped.
        services.equipGameItems = [this, wager, powerUp, mode](std::function<void()> done) {
            EquipLocalUserItems(wager, powerUp, *mode, std::move(done));
        };
    }
    std::unique_ptr<IGameClient> client = GameClientUtils::Create(online, frameTimer_, false, 60, 0);
    return CreateGame(std::make_unique<Game>(std::move(client), realTimeServiceManager_, online,
                                             std::move(connectionRequest), selectedGameModeDescription,
                                             customLevelDescription, selectedLevel, std::move(services), canQuit));
}

Game* GameManager::CreateGame(std::unique_ptr<Game> game) {
    // Never two matches: one left over is ended before the new one is announced (the custom
    // level picked for the new one stays).
    DestroyCurrentGame();
    game_ = std::move(game);
    // The match is stored before the event, so subscribers that ask the manager find the new one.
    // A null game ends the old match and announces nothing.
    if (game_) internalGameCreatedEvent_.Invoke(game_.get());
    // Read from the member again because a subscriber may have ended the match during the event;
    // the caller then gets null.
    return game_.get();
}

void GameManager::TryDestroyGame() {
    DestroyCurrentGame();
    customLevelDescription = nullptr;
}

void GameManager::DestroyCurrentGame() {
    hasGameForTesting_ = false;
    if (game_) {
        // Moving the match out first makes game_ null during the teardown, so a nested call finds
        // nothing to destroy twice. The local owner keeps the object alive until the subscribers
        // below have returned.
        std::unique_ptr<Game> game = std::move(game_);
        game->Destroy();
        GameDestroyedEvent.Invoke(game.get());
    }
}

void GameManager::PauseGame() {
    if (game_ && game_->client()) game_->client()->isPaused(true);
}

void GameManager::UnpauseGame() {
    if (game_ && game_->client()) game_->client()->isPaused(false);
}

void GameManager::OnApplicationBackground() {
    ++backgroundCount;
    if (game_) game_->TrySendGamePausedAnalyticsEvent("backgroundGame");
}

void GameManager::OnApplicationForeground(float backgroundTime) {
    ++foregroundCount;
    lastBackgroundTime = backgroundTime;
    if (!game_) return;
    game_->TrySendGamePausedAnalyticsEvent("foregroundGame");
    // Both values count from start-up, so the difference is the time spent away: gone at 100 and
    // back at 130 gives 30.
    game_->TryTimeOut(engine::Time::realtimeSinceStartup() - backgroundTime);
}

void GameManager::GoToMainMenu(std::function<void()> callback) {
    // A new request replaces one still waiting for a scene, so only the latest callback remains
    // pending.
    goToMainMenuSceneLoaded_.Unsubscribe();
    if (!game_) {
        mainController_->GoToMainMenu(std::move(callback));
        return;
    }
    auto again = [this, callback](engine::Scene&, engine::LoadSceneMode) {
        goToMainMenuSceneLoaded_.Unsubscribe();
        GoToMainMenu(callback);
    };
    // A level in the middle of loading is not torn down; the request is repeated once a scene has
    // loaded and then looks at the match's state anew.
    if (game_->isLoadingLevel) {
        goToMainMenuSceneLoaded_ = engine::SceneManager::Get().SceneLoadedEvent.Subscribe(again);
        return;
    }
    if (IGameController* controller = game_->gameController()) {
        // Subscribed before Quit, so that a scene load set off by it cannot be missed.
        goToMainMenuSceneLoaded_ = engine::SceneManager::Get().SceneLoadedEvent.Subscribe(again);
        controller->Quit();
        return;
    }
    // With neither a load running nor a controller to quit, the match is ended here. The call
    // below then finds no match and goes straight to the main controller, unless a subscriber has
    // created a new one.
    TryDestroyGame();
    GoToMainMenu(std::move(callback));
}

void GameManager::RefreshGameQuality() {
    if (game_) game_->RefreshGameQuality(static_cast<int>(AppPrefs::GetGameQuality()));
}

void GameManager::Destroy() {
    // A match still held is not ended here; that is left to TryDestroyGame or the destructor.
    journal_.Destroyed();
    goToMainMenuSceneLoaded_.Unsubscribe();
    userReady_.Unsubscribe();
    // The tear-down frees the user next; the manager answers the background and foreground
    // of the restart until the next start-up replaces it.
    context_.reset();
    // From now on TrySelectGameMode refuses and no wager or voucher is taken, until OnUserReady
    // supplies a user.
    localUser_ = nullptr;
}

}  // namespace brenmoor
