/*
 * Builds the game's services and managers at start-up, connects them, drives them each frame and
 * takes them down again. Awake registers one lasting instance and, outside the loading scene,
 * starts crash reporting, whose finished event runs Initialize. Initialize chooses online or
 * offline services, creates the managers from the bottom up and asks for the account. The
 * account's answer publishes the local user, and the ad manager's initialised event opens the
 * action queue. Many installed callbacks capture this controller, so OnDestroy and TearDown have
 * to withdraw them before the objects behind them go.
 */
#include "root/MainController.h"
#include "root/PlayerBadgeWiring.h"

#include <algorithm>
#include <cctype>

#include "backend/SocialNodeCache.h"
#include "backend/WebServiceRequestManager.h"
#include "backend/services/OnlineAccountService.h"
#include "backend/services/OnlineChallengeService.h"
#include "backend/services/OnlineChestService.h"
#include "backend/services/OnlineExchangeService.h"
#include "backend/services/IGuildGiftService.h"
#include "backend/services/IGuildPresenceService.h"
#include "backend/services/OnlineGuildService.h"
#include "backend/services/OnlineGuildValidationService.h"
#include "backend/services/OnlineMatchmakerService.h"
#include "backend/services/OnlinePresenceService.h"
#include "backend/services/OnlineUserService.h"
#include "backend/services/OnlineValidationService.h"
#include "backend/standins/StandInServices.h"
#include "backend/BackendStandIn.h"
#include "data/costs/CardSeasonDescription.h"
#include "offline/backend/OfflineAccountService.h"
#include "offline/backend/OfflineChallengeService.h"
#include "offline/backend/OfflineChestService.h"
#include "offline/backend/OfflineConnectionServices.h"
#include "offline/backend/OfflineGuildService.h"
#include "offline/backend/OfflineUserService.h"
#include "offline/backend/OfflineValidationService.h"
#include "core/app/BuildInfoProvider.h"
#include "core/app/BuildSettings.h"
#include "core/app/DeeplinkManager.h"
#include "core/app/ForcedUpdateManager.h"
#include "core/app/FrameTimer.h"
#include "core/app/GameActionQueue.h"
#include "core/app/GameConstants.h"
#include "core/diagnostics/CrashlyticsLogger.h"
#include "core/time/GameDateTime.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/FeatureFlagsDescription.h"
#include "data/descriptions/FriendsDescription.h"
#include "data/descriptions/GuildDescription.h"
#include "data/descriptions/PowerUpDescriptions.h"
#include "data/descriptions/ServiceSettingsDescriptions.h"
#include "data/descriptions/WagerDescription.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/MetaItems.h"
#include "data/items/QueuedChests.h"
#include "data/items/BrenmoorRequirementContext.h"
#include "data/items/IChestQueueReports.h"
#include "data/saves/Prefs.h"
#include "data/saves/prefs/AppPrefs.h"
#include "engine/Application.h"
#include "engine/AssetStore.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/ui/Font.h"
#include "match/DescriptionLoader.h"
#include "match/Game.h"
#include "offline/tutorial/TutorialFakeServer.h"
#include "match/GameManager.h"
#include "match/controller/GameController.h"
#include "presentation/level/LevelRoot.h"
#include "menus/ErrorMenus.h"
#include "ui/widgets/PowerUpIcon.h"
#include "menus/connection/ConnectionIndicators.h"
#include "menus/connection/MatchConnectionIndicators.h"
#include "menus/match/MatchMenuServices.h"
#include "menus/modes/MatchModeMenuFlows.h"
#include "menus/modes/ModeMenus.h"
#include "menus/settings/SettingsMenu.h"
#include "meta/AchievementManager.h"
#include "meta/AchievementNotificationManager.h"
#include "data/items/MetaDescriptions.h"
#include "meta/BattlePassManager.h"
#include "menus/match/MatchMenus.h"
#include "meta/BattlePassPopup.h"
#include "meta/CardSeasonManager.h"
#include "meta/ChestManager.h"
#include "meta/FriendsLeaderboardController.h"
#include "meta/GlobalLeaderboardController.h"
#include "meta/IapRewardManager.h"
#include "meta/LoadSceneGameAction.h"
#include "meta/PiggyBankManager.h"
#include "meta/PopupManager.h"
#include "meta/PromoGiftManager.h"
#include "meta/PurchaseEventManager.h"
#include "meta/PurchaseManager.h"
#include "meta/RateAppManager.h"
#include "meta/RegionalLeaderboardController.h"
#include "meta/ShopOfferManager.h"
#include "meta/ShopOfferPopup.h"
#include "meta/ShopPackManager.h"
#include "meta/TaskManager.h"
#include "meta/UnlockGameModeManager.h"
#include "meta/VipManager.h"
#include "meta/WeeklyChallengeController.h"
#include "meta/matchend/MatchRewardsService.h"
#include "net/realtime/Lobby.h"
#include "net/realtime/Messenger.h"
#include "net/realtime/MessengerClient.h"
#include "net/realtime/NetcodeLinkManager.h"
#include "net/realtime/NetcodeTickComponent.h"
#include "net/realtime/RealTimeServiceManager.h"
#include "offline/lobby/OfflineFakeLobby.h"
#include "offline/messenger/OfflineFakeMessenger.h"
#include "offline/server/OfflineFakeServer.h"
#include "offline/tutorial/TutorialManager.h"
#include "root/BattlePassWiring.h"
#include "root/ChestQueueWiring.h"
#include "root/TaskBoardWiring.h"
#include "root/PurchaseRewardsWiring.h"
#include "root/SnakeCustomizeWiring.h"
#include "root/ShopOffersWiring.h"
#include "root/ShopWiring.h"
#include "root/TutorialScriptWiring.h"
#include "root/WeeklyChallengeWiring.h"
#include "presentation/assets/IAssetManager.h"
#include "root/AdsWiring.h"
#include "root/FeatureAnalyticsWiring.h"
#include "root/LaunchAnalyticsWiring.h"
#include "root/AppLauncher.h"
#include "root/ExchangeTokenSource.h"
#include "root/FriendsWiring.h"
#include "root/GiftsWiring.h"
#include "root/GuildChatWiring.h"
#include "root/GuildWiring.h"
#include "offline/tutorial/TutorialGameAction.h"
#include "root/GameItemsReviver.h"
#include "root/InboxWiring.h"
#include "root/LeaderboardWiring.h"
#include "root/MainMenuWiring.h"
#include "root/NewsWiring.h"
#include "root/ProgressWiring.h"
#include "root/MatchAnalyticsEvents.h"
#include "root/MatchLevelUps.h"
#include "root/RewardScreensWiring.h"
#include "root/MasteryAndAchievementsWiring.h"
#include "root/RewardsFlowWiring.h"
#include "root/MatchMenusWiring.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdPrivacyManager.h"
#include "services/analytics/AccountAnalyticsManager.h"
#include "services/analytics/AnalyticsEventSettingsDescription.h"
#include "services/analytics/AnalyticsSuite.h"
#include "services/crash/FirebaseAppManager.h"
#include "services/news/NewsManager.h"
#include "services/news/NewsService.h"
#include "services/notifications/NotificationAnalyticsManager.h"
#include "services/notifications/NotificationConfiguration.h"
#include "services/notifications/NotificationFactory.h"
#include "services/notifications/NotificationManager.h"
#include "menus/offerwall/TapJoyManager.h"
#include "services/performance/NullPerformanceTunerManager.h"
#include "services/review/AppReview.h"
#include "simulation/level/LevelMetadata.h"
#include "social/AccountManager.h"
#include "social/ChatManager.h"
#include "root/AccountWiring.h"
#include "social/FacebookBotUserCache.h"
#include "social/FanVipManager.h"
#include "social/FriendsManager.h"
#include "social/GiftManager.h"
#include "social/GuildChatManager.h"
#include "social/GuildGiftManager.h"
#include "social/GuildManager.h"
#include "social/ISocialPlatformManager.h"
#include "social/platforms/SocialPlatformFactory.h"
#include "social/InboxManager.h"
#include "menus/lobby/LobbyInviteConfirmMenu.h"
#include "social/PresenceManager.h"
#include "social/UserManager.h"
#include "ui/controls/ControlPanel.h"
#include "ui/haptics/HapticFeedbackManager.h"
#include "ui/localization/Localization.h"
#include "ui/widgets/PlayerBadge.h"
#include "ui/widgets/Tooltip.h"

namespace brenmoor {

// Set by Awake and cleared as the last step of OnDestroy. It is null before the first controller
// wakes and after the registered one has gone, so code that reaches the controller this way tests
// it first.
MainController* MainController::instance = nullptr;
// Static, so a listener can subscribe before a controller exists. Awake fires it before StartApp,
// when the managers are not made yet.
engine::Event<MainController*> MainController::CreatedEvent;

namespace {
// What menus and the match draw that would otherwise be made within a frame of theirs, made
// while the app starts: the glyphs of the Latin letters, digits and signs the texts show, and
// the power-ups' drawn icons (the selection list, the HUD's button).
void PrepareDrawnAssets() {
    // The range runs from the space, 0x20, to the tilde, 0x7E, both included: 0x7E - 0x20 + 1 = 95
    // glyphs. Accented letters lie outside it and are not prepared here. Without a default font
    // the step is skipped.
    if (const std::shared_ptr<engine::Font> font = engine::Font::Default())
        for (char32_t c = U' '; c <= U'~'; ++c) font->GetGlyph(c);
    // HasInstance is asked first because instance() may throw when the records cannot be read, the
    // case RunDescriptionDatabase catches. Nothing catches it here, in the middle of opening the
    // queue.
    if (!DescriptionDatabase::HasInstance()) return;
    std::vector<const PowerUpDescription*> powerUps;
    for (const PowerUpDescription& powerUp : DescriptionDatabase::instance().FindDescriptions<PowerUpDescription>())
        powerUps.push_back(&powerUp);
    PreparePowerUpIcons(powerUps);
}

// The run's configuration database; none when it cannot be read (logged), and the start-up
// then goes on with the defaults of the records it reads.
DescriptionDatabase* RunDescriptionDatabase() {
    // Only exceptions derived from std::exception are turned into a null result; anything else
    // thrown would still leave the start-up.
    try {
        return &DescriptionDatabase::instance();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[MainController] The description database could not be read: ") + e.what());
        return nullptr;
    }
}

// Passes a missing database on as a null record. The caller then tests one pointer, whether the
// database could not be read or the lookup itself came back null.
template <class T>
const T* FindStartupDescription(DescriptionDatabase* database) {
    return database ? database->FindDescription<T>() : nullptr;
}
}  // namespace

// The constructor and destructor are defined here, where the managers' full types are included: a
// unique_ptr needs the complete type to delete the object it owns.
MainController::MainController() = default;
MainController::~MainController() = default;

void MainController::Stage(const char* what) { engine::Log::Info(std::string("[MainController] ") + what, "startup"); }

// Keeps one controller for the process. A second one destroys its own game object and returns
// before it touches shared state. The first one survives scene changes, since the managers it owns
// have to outlast the scene that made it.
void MainController::Awake() {
    if (instance != nullptr && instance != this) {
        engine::DestroyImmediate(&gameObject());
        return;
    }
    engine::DontDestroyOnLoad(&gameObject());
    instance = this;
    // The one catcher of touches outside an open tooltip, kept for the whole run.
    if (TooltipBackground::instance() == nullptr)
        engine::GameObject::Create("TooltipBackground")->AddComponent<TooltipBackground>();
    // A timer or deep-link manager assigned beforehand is kept; only an empty member is filled
    // from the components of this object. Either can still be null afterwards, and Initialize
    // tests the deep-link manager before it uses it.
    if (frameTimer == nullptr) frameTimer = gameObject().GetComponent<FrameTimer>();
    if (deeplinkManager == nullptr) deeplinkManager = gameObject().GetComponent<DeeplinkManager>();
    CreatedEvent.Invoke(this);
    if (engine::SceneManager::Get().ActiveSceneName() == GameConstants::APPLICATION_LOADING_SCENE) {
        // In the loading scene Awake starts nothing and switches the component off, so the start
        // is left to a separate call of StartApp.
        SetEnabled(false);
    } else {
        StartApp();
    }
}

// Withdraws what other code could still call into, then runs TearDown for the managers themselves.
// The order matters: an installed function that ran after its manager was destroyed would reach a
// dead object.
void MainController::OnDestroy() {
    // A duplicate destroyed by Awake also arrives here. It must not clear the makers, menus and
    // sources that the registered controller installed.
    if (instance != this) return;
    // The request manager lives on this scene object and goes with it.
    webServiceRequestManager = nullptr;
    // The installed maker refers to this controller's managers.
    Game::SetGameControllerMaker(nullptr);
    // The menus and screens are withdrawn while the managers still exist. Some were installed with
    // this controller as their argument and can reach its members.
    UninstallMatchMenus();
    UninstallMainMenuServices();
    UninstallNewsMenus();
    UninstallMasteryAndAchievementMenus();
    UninstallBattlePassScreens();
    UninstallInboxMenus();
    UninstallWeeklyChallengeScreens();
    UninstallLeaderboardScreens();
    UninstallGiftScreens();
    // The function stored here captures this controller and asks it for the current match, so it
    // may not stay behind when the controller goes.
    RttIndicatorInGame::currentMatchService = nullptr;
    settingsInitialized_.Unsubscribe();
    {
        // The settings services are reached through a static accessor and outlive this object. The
        // five functions cleared here capture this controller; the build number and support mail
        // functions capture nothing and may stay.
        SettingsServices& settings = SettingsServices::Get();
        settings.applicationVersion = nullptr;
        settings.buildId = nullptr;
        settings.balanceDataVersion = nullptr;
        settings.shouldDisableAnalytics = nullptr;
        settings.setDisableGuildInvites = nullptr;
    }
    // The lobby maker and the badges' id source read localUser through this controller, so they
    // are withdrawn before TearDown frees the user.
    Game::SetFakeServerMaker(nullptr);
    Lobby::SetFakeLobbyMaker(nullptr);
    PlayerBadge::SetLocalUserIdSource(nullptr);
    TearDown();
    // Cleared only after TearDown, so that code run during it which goes through the static
    // instance still finds this controller.
    instance = nullptr;
}

// Initialize is not called directly but as the handler of the crash reporter's finished event. The
// subscription is made before the reporter starts, so an answer given within that very call is not
// missed.
void MainController::StartApp() {
    Stage("starting crash reporting");
    firebaseAppManager = std::make_unique<FirebaseAppManager>();
    firebaseFinished_ = firebaseAppManager->InitializationFinished.Subscribe([this](bool ready) { Initialize(ready); });
    firebaseAppManager->Initialize();
}

std::unique_ptr<IBuildInfoProvider> MainController::CreateBuildInfoProvider() {
    return std::make_unique<DefaultBuildInfoProvider>(Prefs::Store());
}

// The reporter's result is ignored: the start-up goes on whether crash reporting is ready or not.
// The order of creation matters, because many constructors take plain pointers to objects made
// earlier; a manager moved above one it is given would receive null. The account is requested
// last, once the managers that its answer uses exist.
void MainController::Initialize(bool) {
    Stage("Initialize");
    // Dropped first, so that a repeated finished event cannot build the managers a second time.
    firebaseFinished_.Unsubscribe();
    sceneLoaded_ = engine::SceneManager::Get().SceneLoadedEvent.Subscribe(
        [this](engine::Scene& scene, engine::LoadSceneMode mode) { OnSceneLoaded(scene, mode); });

    gameActionQueue = std::make_unique<GameActionQueue>();
    // Starting paused lets managers add actions during the start-up without one running before its
    // surroundings exist. OnAppInitialized opens the queue.
    gameActionQueue->paused = true;
    Stage("created gameActionQueue (paused)");
    // The clock is the launcher's. It is held here as a plain pointer, handed to many managers,
    // and left alone by TearDown.
    gameDateTime = AppLauncher::gameDateTime();
    buildInfoProvider = CreateBuildInfoProvider();
    Stage("created buildInfoProvider");
    descriptionLoader = std::make_unique<DescriptionLoader>();
    Stage("created descriptionLoader");
    cardSeasonManager = std::make_unique<CardSeasonManager>(*this, gameDateTime);
    Stage("created cardSeasonManager");
    // This choice fixes the services for the whole start. InitOnline leaves offlineUserService
    // null and InitOffline sets it; later code takes that pointer as the sign of an offline run,
    // as gameManager->matchesOnDevice does below.
    if (IsBackendConfigured()) {
        InitOnline();
    } else {
        InitOffline();
    }
    // The items report their changes to the validation service of this start.
    IItemValidationService::SetCurrent(validationService.get());
    IChestQueueReports::SetCurrent(chestService.get());
    forcedUpdateManager = std::make_unique<ForcedUpdateManager>(gameActionQueue.get());
    Stage("created forcedUpdateManager");
    adPrivacyManager = AppLauncher::adPrivacyManager();

    InstallSocialPlatformLayers();
    socialPlatformManagers_ = SocialPlatformFactory::CreateManagers(adPrivacyManager, gameActionQueue.get());
    // A borrowed pointer; socialPlatformManagers_ keeps the ownership. It stays null when the
    // factory made no Facebook manager, and the friends manager below is then given null.
    facebookPlatformManager = nullptr;
    for (auto& manager : socialPlatformManagers_) {
        if (manager->name() == SocialPlatform::Facebook) {
            facebookPlatformManager = manager.get();
            break;
        }
    }
    Stage("created socialPlatformManagers");
    // The device's own store answers purchases until a platform store is wired in.
    purchaseManager = std::make_unique<PurchaseManager>(*this, validationService.get(), gameActionQueue.get(), nullptr,
                                                        this, gameDateTime);
    Stage("created purchaseManager");
    realTimeServiceManager =
        std::make_unique<RealTimeServiceManager>(*this, gameObject().GetComponent<NetcodeTickComponent>());
    Stage("created realTimeServiceManager");
    hapticFeedbackManager = std::make_unique<HapticFeedbackManager>();
    Stage("created hapticFeedbackManager");
    gameManager = std::make_unique<GameManager>(*this, realTimeServiceManager.get(), hapticFeedbackManager.get(),
                                                matchmakerService.get(), userService.get(), validationService.get(),
                                                descriptionLoader.get(), frameTimer, initialCustomLevelDescription);
    // Offline, a match has no server anywhere but on the device.
    gameManager->matchesOnDevice = offlineUserService != nullptr;
    // The offline record's changes made during a match are written when it ends.
    if (offlineUserService != nullptr)
        offlineSaveAfterMatch_ = gameManager->GameDestroyedEvent.Subscribe([this](Game*) {
            // Tested again as the match ends, because the handler runs long after the condition
            // around the subscription was checked.
            if (offlineUserService != nullptr) offlineUserService->FlushIfDirty();
        });
    // A loaded level gets its controller: the level scene's metadata, the haptics, the match's
    // preloader and the local user; the controller builds the rest from the match.
    // The match end's score report and reward grant go through the local user's equipment item.
    matchRewardsService = std::make_unique<MatchRewardsService>([this] { return localUser.get(); },
                                                                validationService.get(), gameDateTime);
    // The user is handed over as a function instead of a pointer. localUser is still empty at this
    // point and is filled only when the account arrives, so a pointer taken now would stay null.
    // The other callbacks that return localUser.get() follow the same rule.
    modeMenuFlows_ = std::make_unique<MatchModeMenuFlows>([this]() -> const LocalUser* { return localUser.get(); });
    // A revive pays for its power-up and equips it before the respawn is asked for.
    gameItemsReviver_ = std::make_unique<GameItemsReviver>([this] { return localUser.get(); }, validationService.get());
    modeMenus = std::make_unique<ModeMenus>(modeMenuFlows_.get(), gameItemsReviver_.get());
    // The match's and its mode rules' analytics events.
    matchAnalyticsEvents_ = std::make_unique<MatchAnalyticsEvents>();
    gameManager->matchServices.analytics = matchAnalyticsEvents_.get();
    // Once a match's rewards show, the social caches let go of the players no longer in it.
    gameManager->matchServices.freeSocialResources = [this](const std::vector<std::string>& activeUserIds) {
        FreeMatchSocialResources(activeUserIds);
    };
    // A finished match's level-ups, once its rewards are in.
    matchLevelUps_ = std::make_unique<MatchLevelUps>([this] { return localUser.get(); }, validationService.get());
    // Both pointers are tested when the error arrives, not now. While the match has no menus, the
    // connection error opens nothing.
    modeMenus->connectionErrorMenu = [this](const std::string& messageIdentifier, AnalyticsErrorMessage reason) {
        if (gameManager != nullptr && gameManager->matchServices.menus != nullptr)
            gameManager->matchServices.menus->ShowConnectionErrorMenu(messageIdentifier, reason);
    };
    // The settings menu's version texts, feedback mail and analytics label.
    SettingsServices& settings = SettingsServices::Get();
    // This function and the ones beside it ask for the provider at the time of the call and give
    // an empty text when there is none.
    settings.applicationVersion = [this] { return buildInfoProvider ? buildInfoProvider->applicationVersion() : ""; };
    settings.buildId = [this] { return buildInfoProvider ? buildInfoProvider->buildId() : ""; };
    // Gives an empty text when no engine is running or the file does not exist. Trailing white
    // space is cut one character at a time, so "1042\r\n" becomes "1042". The cast to unsigned
    // char is needed because isspace is undefined for negative values, which a plain char can
    // hold.
    settings.buildNumber = [] {
        std::string text;
        if (engine::Engine::HasCurrent() && engine::AssetStore::Get().Exists(GameConstants::BUILD_NUMBER_FILE))
            text = engine::AssetStore::Get().ReadText(GameConstants::BUILD_NUMBER_FILE);
        // The file's own line break is not part of the number.
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
        return text;
    };
    settings.balanceDataVersion = [this] {
        return buildInfoProvider ? std::to_string(buildInfoProvider->balanceDataVersion()) : std::string();
    };
    settings.shouldDisableAnalytics = [this] { return ShouldDisableAnalytics(); };
    settings.setDisableGuildInvites = [this](bool value) {
        if (guildValidationService) guildValidationService->SetDisableGuildInvites(value);
    };
    settings.openSupportMail = [](const std::string& subject, const std::string& body) {
        if (auto& open = ErrorMenuServices::Get().openSupportMail) open(subject, body);
    };
    // Passes this controller's InitializationEvent on as the settings' own event.
    // OnGetOrCreateAccount fires the first once the user is set, so listeners of the second can
    // count on a finished account answer too.
    settingsInitialized_ = InitializationEvent.Subscribe(
        [](IMainController*) { SettingsServices::InitializedEvent().Invoke(); });
    // A match's exit loads the main menu, which destroys the match.
    gameControllerMenus = std::make_unique<ModeGameControllerMenus>();
    // Prefers the launcher's asset manager, which loads the scene asynchronously. When there is no
    // launcher, or it has no asset manager, the scene manager loads the scene itself, so leaving a
    // match still works.
    gameControllerMenus->loadMainMenu = [] {
        AppLauncher* launcher = AppLauncher::instance();
        if (launcher != nullptr && launcher->assetManager)
            launcher->assetManager->LoadSceneAsync(GameConstants::MAIN_MENU_SCENE, engine::LoadSceneMode::Single);
        else
            engine::SceneManager::Get().LoadScene(GameConstants::MAIN_MENU_SCENE, engine::LoadSceneMode::Single);
    };
    // The in-match round-trip read-out follows the current match's channel.
    RttIndicatorInGame::currentMatchService = [this]() -> const IRealTimeService* {
        return gameManager != nullptr ? gameManager->game() : nullptr;
    };
    // The match's menus: level loading, region question, countdown, quitting; the spectating
    // overlay is the mode menus'.
    IGameControllerMenus* matchMenus = InstallMatchMenus(*this);
    InstallMainMenuServices(*this);
    InstallNewsMenus();
    InstallInboxMenus();
    InstallWeeklyChallengeScreens();
    InstallLeaderboardScreens();
    InstallRewardsFlows(*this);
    InstallRewardScreens(*this);
    InstallMasteryAndAchievementMenus(*this);
    MatchMenuServices::Get().openSpectatingOverlay = [this] { gameControllerMenus->OpenSpectatingOverlay(); };
    // Runs when a game asks for its controller. The context takes plain pointers to this
    // controller's managers and the local user as it is at that moment; before the account has
    // arrived that user would be null.
    Game::SetGameControllerMaker([this, matchMenus](Game& game) -> IGameController* {
        GameControllerContext context;
        context.modeMenus = modeMenus.get();
        context.menus = matchMenus;
        context.hapticFeedbackManager = hapticFeedbackManager.get();
        context.gamePreloader = game.preloader();
        context.levelMetadata = LevelMetadata::instance;
        context.localUser = localUser.get();
        context.rewardsService = matchRewardsService.get();
        context.startGameValidation = [this](const GameModeDescription* mode) {
            // Without a validation service neither the wager nor the start of the match is
            // recorded, and the match goes on.
            if (validationService == nullptr) return;
            // The wager the match was made with, paid on the device as the match starts.
            const Game* current = gameManager != nullptr ? gameManager->game() : nullptr;
            // The wager is paid before StartGame is reported. A match without a wager skips the
            // payment but is reported all the same.
            if (current != nullptr && current->wagerDescription != nullptr)
                validationService->PayWager(*current->wagerDescription);
            validationService->StartGame(mode);
        };
        context.reviver = gameItemsReviver_.get();
        context.modeAnalytics = matchAnalyticsEvents_.get();
        context.levelLoadTime = [this] { return GetLoadLevelTime(); };
        context.endTutorialGameAction = [this] {
            if (!gameActionQueue) return;
            // Only the action the queue is running now is ended, and only if it is a tutorial's.
            // Any other action fails the cast and is left to end by itself.
            if (auto* action = dynamic_cast<TutorialGameAction*>(gameActionQueue->currentGameAction())) action->End();
        };
        // The steering panel of the level's player canvas, when the level has one.
        context.controlPanel = engine::FindObjectOfType<ControlPanel>(true);
        // The level's objects hang from one level root, through which views find the controller.
        engine::GameObject* levelRootObject = engine::GameObject::Create(LevelRoot::OBJECT_NAME);
        // The component is not taken from AddComponent but fetched again afterwards: a new root
        // that has removed itself then shows as null, which the test below allows for.
        levelRootObject->AddComponent<LevelRoot>();
        // A level root still registered keeps its place: the new one removes itself.
        LevelRoot* levelRoot = levelRootObject->GetComponent<LevelRoot>();
        // The context is moved into the call and may not be read after it.
        IGameController* made = GameController::Create(game, &levelRootObject->transform(), std::move(context));
        // Creation may give no controller, or one without a scene object. Nothing is attached
        // then, and the result goes back to the game as it is.
        if (made != nullptr && made->controllerObject() != nullptr) {
            if (auto* controller = made->controllerObject()->GetComponent<GameController>()) {
                if (levelRoot != nullptr) levelRoot->gameController = controller;
                AttachMatchMenus(*controller);
            }
            // The weak and lost connection banners of the match HUD.
            made->controllerObject()->AddComponent<MatchConnectionIndicators>();
        }
        return made;
    });
    // An offline match plays against the device's own server; the tutorial level against
    // the tutorial's.
    Game::SetFakeServerMaker(
        [tutorial = TutorialFakeServer::Maker(), offline = OfflineFakeServer::Maker()](const FakeServerContext& context) {
            // The tutorial's maker is asked first. It answers null for a match it does not serve,
            // and the offline maker then gets the same context. The std::move is required, since a
            // conditional expression does not move a local by itself and a unique_ptr cannot be
            // copied.
            std::unique_ptr<IFakeServer> server = tutorial(context);
            return server != nullptr ? std::move(server) : offline(context);
        });
    // So does a party lobby over an offline lobby client.
    Lobby::SetFakeLobbyMaker(
        OfflineFakeLobby::Maker([this] { return localUser ? localUser->userId : std::string(); }));
    // Player badges hide other players' names when asked; the local user's stays.
    PlayerBadge::SetLocalUserIdSource([this] { return localUser ? localUser->userId : std::string(); });
    // and show Facebook names and pictures where the players allow it.
    InstallPlayerBadgeFacebook();
    Stage("created gameManager");
    tutorialManager =
        std::make_unique<TutorialManager>(*this, gameManager.get(), validationService.get(), gameActionQueue.get());
    Stage("created tutorialManager");

    BuildNotificationManagers(*this);
    Stage("created notificationManager");
    taskManager = std::make_unique<TaskManager>(*this);
    Stage("created taskManager");
    // Whether the store is ready is asked through a function, because the purchase manager can
    // become ready after the offer manager was made. Without a purchase manager the answer is
    // false.
    shopOfferManager = std::make_unique<ShopOfferManager>(*this, validationService.get(), gameDateTime, [this] {
        return purchaseManager != nullptr && purchaseManager->isInitialized();
    });
    Stage("created shopOfferManager");
    // May be null when the records cannot be read. The lookups through FindStartupDescription
    // below then come back null as well, and the start-up goes on.
    DescriptionDatabase* descriptionDatabase = RunDescriptionDatabase();
    // The death tips' menus come from the records, read only now.
    RegisterDeathTipTemplates();
    shopPackManager = std::make_unique<ShopPackManager>(*this, descriptionDatabase);
    Stage("created shopPackManager");
    BuildNewsManager(*this);
    Stage("created newsManager");
    rateAppManager =
        std::make_unique<RateAppManager>(*this, gameActionQueue.get(), validationService.get(), gameDateTime);
    Stage("created rateAppManager");
    promoGiftManager =
        std::make_unique<PromoGiftManager>(*this, validationService.get(), gameActionQueue.get(), gameDateTime);
    Stage("created promoGiftManager");
    // The deep-link manager is a component of the scene object and may be absent. It is given the
    // tutorial manager and the queue, so it cannot be set up earlier than this.
    if (deeplinkManager) deeplinkManager->Initialize(tutorialManager.get(), gameActionQueue.get());
    InstallTutorialScriptServices(*this);
    Stage("initialised deeplinkManager");
    NetcodeLink::NetcodeLinkManager::Init();
    // The messenger gets only a plain pointer to the token source. The source is therefore made
    // first and kept as a member, so that it stays alive beside the messenger.
    messengerTokenSource_ = std::make_unique<ExchangeTokenSource>(exchangeService.get());
    messenger = std::make_unique<Messenger>(CreateMessengerClient(*this), messengerTokenSource_.get(),
                                            realTimeServiceManager.get(), true);
    Stage("created messenger");
    // Tapjoy is switched off only by a flags record that says so; a missing record counts as
    // enabled. When it is switched off, tapJoyManager stays null, which TearDown allows for.
    const auto* featureFlags = FindStartupDescription<FeatureFlagsDescription>(descriptionDatabase);
    if (!featureFlags || !featureFlags->FeatureIsDisabled(FeatureName::Tapjoy)) {
        tapJoyManager = std::make_unique<TapJoyManager>(*this, gameActionQueue.get(), messenger.get());
        Stage("created tapJoyManager");
    }
    inboxManager = std::make_unique<InboxManager>(messenger.get(), userService.get(), gameDateTime);
    Stage("created inboxManager");
    vipManager = std::make_unique<VipManager>(*this, messenger.get(), validationService.get(), gameActionQueue.get(),
                                              localization);
    Stage("created vipManager");
    fanVipManager = std::make_unique<FanVipManager>(*this, messenger.get(), validationService.get());
    Stage("created fanVipManager");
    giftManager = std::make_unique<GiftManager>(*this, messenger.get(), validationService.get(), gameActionQueue.get());
    Stage("created giftManager");
    purchaseEventManager = std::make_unique<PurchaseEventManager>(purchaseManager.get(), gameActionQueue.get());
    Stage("created purchaseEventManager");
    battlePassManager = std::make_unique<BattlePassManager>(*this, purchaseEventManager.get(), validationService.get(),
                                                            gameDateTime, gameActionQueue.get());
    Stage("created battlePassManager");
    // A store product bought offers its guild gift for sharing, as a premium pass does.
    IapRewardManager = std::make_unique<brenmoor::IapRewardManager>(
        purchaseEventManager.get(), gameActionQueue.get(),
        [](const IapDescription& description, const std::string& transactionId) -> std::shared_ptr<IGameAction> {
            return std::make_shared<ShareGuildGiftGameAction>(&description, transactionId);
        });
    Stage("created IapRewardManager");
    const auto* friendsDescription = FindStartupDescription<FriendsDescription>(descriptionDatabase);
    // Without the record, the value comes from a default-made FriendsDescription, so the fallback
    // number is written in one place only, the type itself.
    const int32_t pollFriendSocialsTime =
        friendsDescription ? friendsDescription->pollFriendSocialsTime : FriendsDescription{}.pollFriendSocialsTime;
    socialNodeCache = std::make_unique<SocialNodeCache>(userService.get(), static_cast<float>(pollFriendSocialsTime));
    Stage("created socialNodeCache");
    friendsManager =
        std::make_unique<FriendsManager>(facebookPlatformManager, validationService.get(),
                                         CreateFriendsUserService(*this), messenger.get(), gameDateTime,
                                         socialNodeCache.get());
    Stage("created friendsManager");
    StartOfflineMessengerServer(*this, buildInfoProvider ? buildInfoProvider->applicationVersion() : std::string());
    // The user factory is given the address of the friends manager's own friends, so the friends
    // manager has to exist before this line.
    userManager = std::make_unique<UserManager>(
        std::make_unique<LocalUserFactory>(initialCustomLevelDescription, &friendsManager->friends()),
        userService.get());
    Stage("created userManager");
    // These are plain pointers for the account manager; the objects stay owned by
    // socialPlatformManagers_.
    std::vector<ISocialPlatformManager*> platforms;
    for (auto& manager : socialPlatformManagers_) platforms.push_back(manager.get());
    auto accounts = std::make_unique<AccountManager>(userManager.get(), std::move(platforms), accountService.get(),
                                                     gameActionQueue.get());
    accounts->SetLoadingScreen(this);
    accountManager = std::move(accounts);
    // The two managers need each other. The account manager takes the user manager in its
    // constructor, so the way back can only be set afterwards, here.
    userManager->SetAccountManager(accountManager.get());
    // Choosing another account, like making a new one below, restarts the app. The running
    // managers are not given a different user. TearDown drops both subscriptions.
    accountSelected_ = accountManager->AccountSelectedEvent.Subscribe(
        [this](const SwitchAccountResultNode& result) { RestartAppWithSelectedAccount(result); });
    newAccount_ = accountManager->NewAccountEvent.Subscribe([this] { RestartAppWithNewAccount(); });
    Stage("created accountManager");
    adManager = CreateAdManager(*this);
    adManager->AddInitializedListener([this] { OnAppInitialized(); });
    // lastListenerId names the listener added last, so it is read before another can be added. The
    // id is the only handle for removing the listener later; 0 means there is nothing to remove.
    adInitializedHandler_ = adManager->lastListenerId();
    Stage("created adManager");
    facebookBotUserCache = std::make_unique<FacebookBotUserCache>();
    Stage("created facebookBotUserCache");
    accountAnalyticsManager = std::make_unique<AccountAnalyticsManager>(
        [this] { return localUser.get(); },
        [this] {
            // No battle pass manager, or no current pass, counts as a pass that is not unlocked.
            BattlePassItem* pass = battlePassManager ? battlePassManager->battlePass() : nullptr;
            return pass != nullptr && pass->isUnlocked();
        });
    Stage("created accountAnalyticsManager");
    // Only the achievement managers are made now. The weekly challenge controller is made by the
    // same object in OnGetOrCreateAccount, once the local user is set.
    progressWiring = std::make_unique<ProgressWiring>(*this);
    progressWiring->CreateAchievementManagers();
    Stage("created achievementManager");
    std::vector<std::unique_ptr<IPopup>> popups;
    popups.push_back(std::make_unique<ShopOfferPopup>(*this, shopOfferManager.get(), gameDateTime));
    popups.push_back(std::make_unique<BattlePassPopup>(battlePassManager.get()));
    popupManager =
        std::make_unique<PopupManager>(*this, FindStartupDescription<PopupConfigurationDescription>(descriptionDatabase),
                                       gameActionQueue.get(), gameDateTime, std::move(popups));
    Stage("created popupManager");
    CreateLeaderboardControllers(*this);
    Stage("created leaderboardControllers");
    chestManager = std::make_unique<ChestManager>(*this, chestService.get(), gameDateTime, adManager.get());
    // The one spending-cap rule, the ad manager's: the same price on the menus, here and on the device.
    chestManager->SetCapReached(
        [this](const VideoAdItemDescription& offer) { return adManager != nullptr && adManager->IsCapReached(offer); });
    Stage("created chestManager");
    chatManager = std::make_unique<ChatManager>(messenger.get());
    Stage("created chatManager");
    // Made before the presence and guild chat managers, as both are given this pointer in their
    // constructors.
    guildManager = CreateGuildManager(*this, FindStartupDescription<GuildDescription>(descriptionDatabase));
    Stage("created guildManager");
    presenceManager =
        std::make_unique<PresenceManager>(*this, friendsManager.get(), guildManager.get(), messenger.get(),
                                          presenceService.get(), guildPresenceService.get());
    Stage("created presenceManager");
    guildChatManager = std::make_unique<GuildChatManager>(chatManager.get(), guildManager.get(), messenger.get());
    Stage("created guildChatManager");
    guildGiftManager = std::make_unique<GuildGiftManager>(*this, guildGiftService.get(), messenger.get(), gameDateTime);
    Stage("created guildGiftManager");
    // A premium pass bought offers its guild gift for sharing (the share action ends at once
    // while no share menu is installed or the product comes with no gift).
    if (battlePassManager)
        battlePassManager->screens().shareGuildGiftAction = [](const PurchasableDescription& purchasable,
                                                               const std::string& transactionId) {
            return std::make_shared<ShareGuildGiftGameAction>(&purchasable, transactionId);
        };
    InstallBattlePassScreens(*this);
    piggyBankManager =
        std::make_unique<PiggyBankManager>(*this, purchaseManager.get(), purchaseEventManager.get(), gameDateTime);
    Stage("created piggyBankManager");
    // The installers are given the whole controller and find what they need through it, so they
    // come after the managers above have been made.
    InstallShopServices(*this);
    InstallShopOfferScreens(*this);
    InstallChestQueue(*this);
    InstallTaskBoardScreens(*this);
    InstallPurchaseRewardScreens(*this);
    InstallSnakeCustomization(*this);
    InstallGiftScreens(*this);
    performanceTunerManager = std::make_unique<NullPerformanceTunerManager>();
    performanceTunerManager->Start();
    performanceTunerManager->SetGameQuality(GameQualityName(AppPrefs::GetGameQuality()));
    Stage("created performanceTunerManager");
    featureAnalyticsWiring = std::make_unique<FeatureAnalyticsWiring>(*this);
    Stage("created featureAnalyticsWiring");
    launchAnalyticsWiring = std::make_unique<LaunchAnalyticsWiring>(*this);
    Stage("created launchAnalyticsWiring");

    Stage("requesting the account");
    // Without an analytics suite the account is requested with an empty id.
    std::string analyticsId =
        AppLauncher::analyticsSuite() ? AppLauncher::analyticsSuite()->analyticsId() : std::string();
    // The answer comes back through one of two callbacks. Success hands over the ownership of the
    // user, which is why it is moved on; failure carries a message and leads to a delayed restart.
    accountManager->TryGetAccount(
        analyticsId,
        [this](bool sandbox, std::unique_ptr<BrenmoorLocalUser> user) {
            OnGetOrCreateAccount(sandbox, std::move(user));
        },
        [this](const std::string& message) { OnGetAccountError(message); });
}

// Sets up the request queue that both kinds of start-up need; InitOnline and InitOffline call it
// before they make their services. The queue is a component of this scene object, which owns it,
// so webServiceRequestManager is a plain pointer that must be cleared when the component goes.
void MainController::CreateRequestManager() {
    // A provider apart from the one Initialize made, kept as a member because the version handler
    // and the queue are given only plain pointers to it.
    requestBuildInfoProvider_ = std::make_unique<DefaultBuildInfoProvider>(Prefs::Store());
    balanceVersionHandler_ = std::make_unique<WebServiceBalanceVersionHandler>(
        requestBuildInfoProvider_.get(), [this] { RestartApp(); }, gameActionQueue.get());
    webServiceRequestManager = gameObject().AddComponent<WebServiceRequestManager>();
    webServiceRequestManager->Inject(balanceVersionHandler_.get(), requestBuildInfoProvider_.get());
    webServiceRequestManager->SetClock(gameDateTime);
    InstallRequestDialogs();
    // Held in a member so that TearDown can end it just before it destroys the queue.
    connectivityError_ = webServiceRequestManager->ConnectivityErrorEvent.Subscribe(
        [this](const WebServiceRequest& request) { OnConnectivityError(request); });
}

// Makes the twelve backend services over one root address and one request queue, then registers
// them with that queue. Services that are given another one are made after it.
void MainController::InitOnline() {
    // The transports read their request time-out from the description database as they are
    // made: it is loaded first, or each of them would wait the default 30 seconds instead.
    RunDescriptionDatabase();
    CreateRequestManager();
    // Both are plain pointers that may have a value only in an offline run. Null tells the rest of
    // the controller that this start is an online one.
    offlineUserService = nullptr;
    offlineChallengeService = nullptr;

    // The setting as it is now (a restart takes a changed one, as IsBackendConfigured does).
    const std::string root = BuildSettings::Get("SERVICE_URL", GameConstants::SERVICE_URL);
    const std::string key = GameConstants::PROGRESSION_API_KEY;
    WebServiceRequestManager* requests = webServiceRequestManager;
    auto user =
        std::make_unique<OnlineUserService>(root + GameConstants::USER_SERVICE_PATH, key, gameDateTime, requests);
    // The account service needs the installation id that the user service holds. The id is copied
    // while the concrete type is at hand, before the next line moves the pointer away.
    std::string installationId = user->installationId();
    userService = std::move(user);
    accountService = std::make_unique<OnlineAccountService>(root + GameConstants::ACCOUNT_SERVICE_PATH, key,
                                                            installationId, requests, gameDateTime);
    validationService = std::make_unique<OnlineValidationService>(root + GameConstants::VALIDATION_SERVICE_PATH, key,
                                                                  requests, gameDateTime);
    // Chest requests use the validation service's path, and the chest service is given that
    // service, so it has to be made after it.
    chestService = std::make_unique<OnlineChestService>(root + GameConstants::VALIDATION_SERVICE_PATH, key,
                                                        validationService.get(), gameDateTime);
    guildService =
        std::make_unique<OnlineGuildService>(root + GameConstants::GUILD_SERVICE_PATH, key, gameDateTime, requests);
    guildValidationService = std::make_unique<OnlineGuildValidationService>(
        root + GameConstants::VALIDATION_SERVICE_PATH, key, gameDateTime, requests);
    matchmakerService = std::make_unique<OnlineMatchmakerService>(
        root + GameConstants::MATCHMAKER_PATH, GameConstants::MATCHMAKER_API_KEY, gameDateTime, requests);
    exchangeService =
        std::make_unique<OnlineExchangeService>(root + GameConstants::USER_SERVICE_PATH, key, requests, gameDateTime);
    challengeService = std::make_unique<OnlineChallengeService>(root + GameConstants::WEEKLY_CHALLENGE_SERVICE_PATH,
                                                                key, requests, gameDateTime);
    presenceService =
        std::make_unique<OnlinePresenceService>(root + GameConstants::USER_SERVICE_PATH, key, requests, gameDateTime);
    GuildChatServices guildChat = BuildOnlineGuildChatServices(root, key, requests, gameDateTime);
    guildGiftService = std::move(guildChat.guildGiftService);
    guildPresenceService = std::move(guildChat.guildPresenceService);

    for (IWebService* service : std::initializer_list<IWebService*>{
             accountService.get(), validationService.get(), chestService.get(), guildService.get(),
             guildValidationService.get(), guildGiftService.get(), userService.get(), matchmakerService.get(),
             exchangeService.get(), challengeService.get(), presenceService.get(), guildPresenceService.get()}) {
        webServiceRequestManager->RegisterWebService(service);
    }
    // Comes after the loop, so that the queue already knows the services when the stored requests
    // come back.
    webServiceRequestManager->TryRestorePendingRequests();
    Stage("created the backend services");
}

// Null until Initialize has made the holder of the level-ups, so callers have to test the result.
LevelUpController* MainController::levelUpController() {
    return matchLevelUps_ != nullptr ? &matchLevelUps_->levelUpController() : nullptr;
}

// True when the SERVICE_URL setting gives a text that is not empty. Initialize asks once in each
// start and takes InitOnline or InitOffline accordingly.
bool MainController::IsBackendConfigured() { return !BuildSettings::Get("SERVICE_URL", "").empty(); }

// Fills the same service members as InitOnline, but over a record kept on the device. The offline
// user service is made early because the account, chest, guild, challenge and validation services
// are all given it.
void MainController::InitOffline() {
    // The queue has no transport: nothing leaves the device, and the requests a backed run
    // stored stay stored.
    CreateRequestManager();
    offlineFakeMessenger = std::make_unique<OfflineFakeMessenger>();
    OfflineUserService::Settings userSettings;
    // A match holds its saves back while it is played. Once its results are asked for, the
    // grant and every reward screen after it show the player what is granted: those changes
    // are written as they are made, so that what is shown is on disk before it is shown.
    userSettings.hasGameStarted = [this] {
        // Answers whether saves are to be held back. With no match started it is false and changes
        // are written at once. In a match that has no controller yet it is true; once the
        // controller has a grant request or its rewards are ready, it turns false again.
        if (!gameManager || !gameManager->hasGameStarted()) return false;
        const GameController* controller = GameController::instance;
        return controller == nullptr || !(controller->hasGrantRequest() || controller->AreGameRewardsReady());
    };
    if (buildInfoProvider) userSettings.applicationVersion = buildInfoProvider->applicationVersion();
    auto offlineUser = std::make_unique<OfflineUserService>(offlineFakeMessenger.get(), std::move(userSettings));
    // Taken before the ownership moves. One of the two members assigned below keeps the object
    // alive, so this pointer stays valid in both cases.
    offlineUserService = offlineUser.get();
    // A replaced backend stand-in (tools and tests) still answers the account; the offline
    // services keep their own record beside it.
    if (dynamic_cast<LocalBackendStandIn*>(&BackendStandIn::Current()) == nullptr) {
        userService = std::make_unique<StandInUserService>(gameDateTime);
        offlineUserStore_ = std::move(offlineUser);
    } else {
        userService = std::move(offlineUser);
        offlineUserStore_.reset();
    }
    accountService = std::make_unique<OfflineAccountService>(offlineUserService);
    OfflineChestService::Settings chestSettings;
    chestSettings.gameDateTime = gameDateTime;
    // An offer's advert is removed for a player whose lifetime store spending reached its tier.
    chestSettings.rewardedAdsRemoved = [this](const VideoAdItemDescription& offer) {
        // The ad manager is made after this service, so it is looked up when the question is
        // asked. Until it exists, no offer counts as capped.
        return adManager != nullptr && adManager->IsCapReached(offer);
    };
    chestService = std::make_unique<OfflineChestService>(offlineUserService, std::move(chestSettings));
    guildService = std::make_unique<OfflineGuildService>(offlineUserService, offlineFakeMessenger.get(), gameDateTime);
    guildValidationService = std::make_unique<OfflineGuildValidationService>(offlineUserService, gameDateTime);
    matchmakerService = std::make_unique<OfflineMatchmakerService>([this] {
        // Read when the matchmaker asks, not now. A missing service, a missing record and a record
        // without an id all give an empty text.
        const LocalUserNode* user = offlineUserService ? offlineUserService->localUserNode() : nullptr;
        return user != nullptr ? user->userId.value_or(std::string()) : std::string();
    });
    exchangeService = std::make_unique<OfflineExchangeService>();
    OfflineChallengeService::Settings challengeSettings;
    challengeSettings.gameDateTime = gameDateTime;
    challengeSettings.previousSeasonIds = [this] {
        std::vector<int32_t> ids;
        if (!DescriptionDatabase::HasInstance()) return ids;
        // A season counts as previous only when its end lies strictly before now: one that ends at
        // this very moment is left out, and so is one without an end date. Without a clock of its
        // own the controller uses the system's UTC time.
        const DateTime now = gameDateTime != nullptr ? gameDateTime->NowUtc() : DateTime::UtcNow();
        for (CardSeasonDescription& season : DescriptionDatabase::instance().FindDescriptions<CardSeasonDescription>())
            if (std::optional<DateTime> end = season.endDate(); end && *end < now) ids.push_back(season.seasonId);
        return ids;
    };
    auto challenge = std::make_unique<OfflineChallengeService>(this, offlineUserService, std::move(challengeSettings));
    // The offline type is kept beside the general member, since the validation service is given it
    // below and TearDown destroys the service through it after the ownership has moved.
    offlineChallengeService = challenge.get();
    challengeService = std::move(challenge);
    // The challenge service is made first: the validation service tells it of each week's end.
    validationService = std::make_unique<OfflineValidationService>(offlineUserService,
                                                                   offlineChallengeService, gameDateTime);
    // Own generators for the answers that the messenger's timers ask for: seeded runs replay the
    // shared random stream.
    presenceService = std::make_unique<OfflinePresenseService>(3u);
    GuildChatServices guildChat = BuildOfflineGuildChatServices(offlineFakeMessenger.get(), offlineUserService);
    guildGiftService = std::move(guildChat.guildGiftService);
    guildPresenceService = std::move(guildChat.guildPresenceService);
    Stage("created the offline services");
}

// Hands the queue the functions that open menus for its failures. They run later than this method,
// so each one looks up what it needs at the time of the call.
void MainController::InstallRequestDialogs() {
    WebServiceRequestManagerDialogs& dialogs = webServiceRequestManager->dialogs;
    dialogs.showMaintenance = [](const ServerResultNode* result) {
        // The maintenance menu needs an actual result, so a missing one is replaced by an empty
        // node. The reload menu further down takes the pointer itself, null included.
        ServerMaintenanceMenu::Create(result != nullptr ? *result : ServerResultNode());
    };
    dialogs.showSessionInvalid = [] { SessionInvalidMenu::Create(); };
    dialogs.showSaveDataCorruption = [](const std::string& name) { SaveDataCorruptionMenu::Create(name); };
    dialogs.showErrorReload = [](const std::string& service, const std::string& endpoint,
                                 const ServerResultNode* result) {
        ServerErrorReloadMenu::Create(service, endpoint, result);
    };
    dialogs.showForcedUpdate = [this] {
        // The forced-update manager is made after the request queue. An update demanded before
        // that finds no manager and opens nothing.
        if (forcedUpdateManager) forcedUpdateManager->CreateUpdateDialog();
    };
    dialogs.recommendClientVersion = [this](const std::string& version) {
        if (forcedUpdateManager) forcedUpdateManager->recommendedClientVersion = version;
    };
    // Captures nothing and goes through the static instance, so it can stay installed after this
    // controller is gone. With no controller or no queue the caller gets an empty subscription,
    // and its handler does not run.
    ErrorMenuServices::Get().subscribeRequestCompleted = [](std::function<void()> handler) {
        if (MainController::instance == nullptr || MainController::instance->webServiceRequestManager == nullptr)
            return engine::Subscription();
        return MainController::instance->webServiceRequestManager->RequestCompletedEvent.Subscribe(std::move(handler));
    };
}

// Takes the user over and makes it known in steps: first the clock, then the objects built on the
// user, then the events. UserReadyEvent comes first; InitializationEvent comes last, when the
// friends manager has the user too.
void MainController::OnGetOrCreateAccount(bool sandbox, std::unique_ptr<BrenmoorLocalUser> user) {
    Stage("account ready");
    // An account that arrived ends the run of failures, so a later one waits the shortest delay
    // again.
    accountErrorCount_ = 0;
    isSandbox = sandbox;
    // A sandbox account stops the analytics before the user is announced, ahead of what listeners
    // of the events below may send.
    if (isSandbox && AppLauncher::analyticsSuite()) AppLauncher::analyticsSuite()->Stop();
    localUser = std::move(user);
    // The offset is set before the objects below can read the time. No user means an offset of 0.
    if (gameDateTime) gameDateTime->timeOffset(localUser ? localUser->timeOffset : 0.0f);
    // With the clock set anew, Update may test it again. While this flag is true, Update does
    // nothing at all.
    isShowingServerTimeError_ = false;
    requirementContext = localUser ? std::make_unique<BrenmoorRequirementContext>(*localUser) : nullptr;
    if (progressWiring) progressWiring->CreateWeeklyChallengeController();
    // Given a plain pointer to the requirement context, which is null without a user. TearDown
    // frees this manager before the context for that reason.
    unlockGameModeManager = std::make_unique<UnlockGameModeManager>(requirementContext.get(), gameActionQueue.get());
    if (AppLauncher::analyticsSuite()) {
        const AnalyticsEventSettingsDescription* settings =
            DescriptionDatabase::HasInstance()
                ? DescriptionDatabase::instance().FindDescription<AnalyticsEventSettingsDescription>()
                : nullptr;
        // The settings may be null when the description database has no instance; the context is
        // set even so.
        AppLauncher::analyticsSuite()->SetContext(requirementContext.get(), settings);
    }
    Stage("UserReadyEvent");
    UserReadyEvent.Invoke(localUser.get());
    // The messenger resumes after the listeners of UserReadyEvent have run, so they have seen the
    // user before it does.
    if (messenger) messenger->Resume();
    if (friendsManager) friendsManager->SetLocalUser(localUser.get());
    Stage("InitializationEvent");
    InitializationEvent.Invoke(this);
}

// The delay doubles with each failure: 1, 2, 4, 8, 16 and 32 seconds for counts 1 to 6, then 60
// from the seventh on. For a count of 4 the shift is 1 << 3 = 8. The early return at 7 stops the
// doubling before 64 and also keeps huge counts from shifting past the width of an int. Zero or
// less gives 1.
float MainController::AccountErrorRestartDelaySeconds(int32_t errorCount) {
    if (errorCount <= 1) return 1.0f;
    if (errorCount >= 7) return 60.0f;
    return std::min(60.0f, static_cast<float>(1 << (errorCount - 1)));
}

// Answers a failed account request by asking the launcher for a restart after a delay. The count
// is raised before the delay is worked out, so the first failure waits 1 second and the second 2.
// Without a launcher the failure is only counted and logged.
void MainController::OnGetAccountError(const std::string& message) {
    engine::Log::Warning("[MainController.OnGetAccountError] " + message, "startup");
    // The count stops at its limit: past it every failure opens the menu.
    if (accountErrorCount_ < INT32_MAX) {
        ++accountErrorCount_;
        // Failures that repeat wait longer each time, so that a lasting fault does not
        // restart the start-up many times a second.
        if (AppLauncher* launcher = AppLauncher::instance())
            launcher->RestartAppAfter(AccountErrorRestartDelaySeconds(accountErrorCount_));
    } else {
        SaveDataCorruptionMenu::Create(message);
    }
}

// The last step of the start-up, run when the ad manager reports that it is ready. It chooses the
// first thing the player sees, a start-up tutorial or the main menu, and only then lets the queue
// run.
void MainController::OnAppInitialized() {
    Stage("ads ready: opening the queue");
    PrepareDrawnAssets();
    if (adManager && adInitializedHandler_ != 0) adManager->RemoveInitializedListener(adInitializedHandler_);
    // The listener is gone after its first call, so a second report cannot queue another scene
    // change. The 0 tells TearDown that nothing is left to remove.
    adInitializedHandler_ = 0;
    bool triggered = tutorialManager && tutorialManager->TryTriggerTutorial(std::nullopt, true);
    if (!triggered) {
        // The scene change is made only when no tutorial was triggered, so the two do not compete.
        // Without a launcher the action gets no asset manager.
        auto action = std::make_shared<LoadSceneGameAction>(
            GameConstants::MAIN_MENU_SCENE,
            AppLauncher::instance() ? AppLauncher::instance()->assetManager.get() : nullptr);
        action->StartEvent.Add([](std::shared_ptr<IAssetRequest> request) {
            if (AppLauncher* launcher = AppLauncher::instance()) launcher->OnLoadScene(std::move(request));
        });
        // Put at the front while the queue is still paused, so the main menu is loaded ahead of
        // the actions that managers added during the start-up.
        gameActionQueue->EnqueueGameActionAtFront(std::move(action));
        Stage("queued the scene change to MainMenu");
    } else {
        Stage("queued a start-up tutorial");
    }
    // Opened last: earlier, an action added by a manager could start before the scene change was
    // in its place.
    gameActionQueue->paused = false;
}

int MainController::GetGameQuality() const { return AppLauncher::qualityLevel(); }

// Runs the action queue each frame as long as the clock is not behind the server's time. Once it
// is, the flag blocks both the test and the queue, so the error menu opens once and not in each
// frame. The next account answer clears the flag.
void MainController::Update() {
    if (isShowingServerTimeError_) return;
    // Only a GameDateTime can be compared with the server's time. A clock of another type, or
    // none, fails the cast, and the queue runs without the test.
    if (auto* clock = dynamic_cast<GameDateTime*>(gameDateTime); clock != nullptr && clock->IsBehindServerTime()) {
        isShowingServerTimeError_ = true;
        engine::Log::Warning(
            "MainController.Update: Game time is behind server time, opening error popup to restart the app.");
        ServerErrorReloadMenu::Create();
        return;
    }
    if (gameActionQueue) gameActionQueue->Update();
}

// The balance-version handler and both account changes end here. A failed account request does
// not: it goes to the launcher with a delay and leaves the queue as it is.
void MainController::RestartApp() {
    // Requests made under the old balance or the old account must not go out after the
    // restart: the stored ones are deleted, and the queue sends nothing more before it goes.
    if (webServiceRequestManager) {
        webServiceRequestManager->Reset();
        webServiceRequestManager->SetEnabled(false);
    }
    // Without a launcher the queue has been reset and switched off, but nothing restarts.
    if (AppLauncher* launcher = AppLauncher::instance()) launcher->RestartApp();
}

void MainController::RestartAppWithNewAccount() {
    // The suite outlives the start-up, so it has to be moved to the new account by hand before the
    // restart.
    if (AppLauncher::analyticsSuite()) AppLauncher::analyticsSuite()->SwitchToNewAccount();
    RestartApp();
}

// Works like the change to a new account, but the suite is given the chosen account's analytics
// id; a result without one passes an empty text.
void MainController::RestartAppWithSelectedAccount(const SwitchAccountResultNode& result) {
    if (AppLauncher::analyticsSuite())
        AppLauncher::analyticsSuite()->SwitchAccount(result.analyticsId.value_or(std::string()));
    RestartApp();
}

// Ends one start-up, also one that stopped half-way, which is why the members are tested. Destroy
// is called on the managers, while only a few objects are freed here; the others stay allocated,
// so the pointers they hold to each other remain valid until the last one has finished.
void MainController::TearDown() {
    UninstallTutorialScriptServices();
    RemoveShopServices(*this);
    RemoveShopOfferScreens();
    RemovePurchaseRewardScreens();
    // Withdrawn only while it is still this controller's service; one that has been set by other
    // code in the meantime stays in place. The chest queue's reports below follow the same rule.
    if (IItemValidationService::current() == validationService.get()) IItemValidationService::SetCurrent(nullptr);
    if (IChestQueueReports::current() == chestService.get()) IChestQueueReports::SetCurrent(nullptr);
    // A crash-reporting answer still on its way belongs to the start-up being torn down.
    firebaseFinished_.Unsubscribe();
    settingsInitialized_.Unsubscribe();
    if (accountAnalyticsManager) {
        accountAnalyticsManager->Destroy();
        accountAnalyticsManager.reset();
    }
    if (weeklyChallengeController) weeklyChallengeController->Destroy();
    if (globalLeaderboardController) globalLeaderboardController->Destroy();
    if (regionalLeaderboardController) regionalLeaderboardController->Destroy();
    if (friendsLeaderboardController) friendsLeaderboardController->Destroy();
    if (offlineFakeMessenger) offlineFakeMessenger->Destroy();
    if (friendsManager) friendsManager->Destroy();
    UnsubscribeLanguageLoaded();
    if (realTimeServiceManager) realTimeServiceManager->Destroy();
    // A match still running is ended here, while the offline record can still take its changes.
    // The manager itself is destroyed further down.
    if (gameManager) gameManager->TryDestroyGame();
    // Dropped only after the match was ended, so that its end could still write the offline record
    // through this subscription.
    offlineSaveAfterMatch_.Unsubscribe();
    if (offlineChallengeService) offlineChallengeService->Destroy();
    if (offlineUserService) {
        // A change a match held back is not lost with the run.
        offlineUserService->FlushIfDirty();
        offlineUserService->Destroy();
    }
    if (accountManager) {
        // Both subscriptions go before Destroy, so that an event raised while the account manager
        // shuts down cannot restart the app in the middle of the teardown.
        accountSelected_.Unsubscribe();
        newAccount_.Unsubscribe();
        accountManager->Destroy();
    }
    if (descriptionLoader) descriptionLoader->Destroy();
    if (achievementNotificationManager) achievementNotificationManager->Destroy();
    if (achievementManager) achievementManager->Destroy();
    if (progressWiring) progressWiring->Destroy();
    if (featureAnalyticsWiring) featureAnalyticsWiring->Destroy();
    if (launchAnalyticsWiring) launchAnalyticsWiring->Destroy();
    if (tutorialManager) tutorialManager->Destroy();
    if (adManager) {
        // The id is not 0 only when the ads never reported ready; otherwise OnAppInitialized has
        // removed the listener already.
        if (adInitializedHandler_ != 0) adManager->RemoveInitializedListener(adInitializedHandler_);
        adInitializedHandler_ = 0;
        adManager->Destroy();
    }
    // The managers from here on are destroyed while the request queue, the game manager and the
    // messenger still exist, as several were given one of them. Those three follow further down.
    if (taskManager) taskManager->Destroy();
    if (shopPackManager) shopPackManager->Destroy();
    if (purchaseManager) purchaseManager->Destroy();
    if (shopOfferManager) shopOfferManager->Destroy();
    if (newsManager) newsManager->Destroy();
    if (rateAppManager) rateAppManager->Destroy();
    if (promoGiftManager) promoGiftManager->Destroy();
    if (vipManager) vipManager->Destroy();
    if (cardSeasonManager) cardSeasonManager->Destroy();
    if (battlePassManager) battlePassManager->Destroy();
    if (fanVipManager) fanVipManager->Destroy();
    if (presenceManager) presenceManager->Destroy();
    if (giftManager) giftManager->Destroy();
    if (popupManager) popupManager->Destroy();
    if (notificationConfiguration) notificationConfiguration->Destroy();
    if (notificationFactory) notificationFactory->Destroy();
    if (notificationAnalyticsManager) notificationAnalyticsManager->Destroy();
    if (performanceTunerManager) performanceTunerManager->Destroy();
    if (IapRewardManager) IapRewardManager->Destroy();
    // Comes after the battle pass manager and the reward manager, which were both given this one.
    if (purchaseEventManager) purchaseEventManager->Destroy();
    if (chestManager) chestManager->Destroy();
    if (tapJoyManager) tapJoyManager->Destroy();
    if (webServiceRequestManager) {
        connectivityError_.Unsubscribe();
        // Skipped when the teardown comes from OnDestroy, which has cleared the pointer because
        // the component goes with its object. In any other teardown the component is destroyed
        // here, and the scene object stays.
        engine::DestroyImmediate(webServiceRequestManager);
        webServiceRequestManager = nullptr;
    }
    sceneLoaded_.Unsubscribe();
    if (gameManager) gameManager->Destroy();
    if (inboxManager) inboxManager->Destroy();
    // Reset after the purchase, gift, popup and battle pass managers are destroyed. They were
    // given this queue, so an action they add while shutting down does not remain in it.
    if (gameActionQueue) gameActionQueue->Reset();
    // Freed before the requirement context, to which it was given a plain pointer.
    unlockGameModeManager.reset();
    if (userManager) userManager->Destroy();
    // The order goes from the user to the used. Guild chat was given the chat manager, the guild
    // manager and the messenger, so it is destroyed first, and the messenger only after all of
    // them.
    if (guildChatManager) guildChatManager->Destroy();
    if (guildGiftManager) guildGiftManager->Destroy();
    if (guildManager) guildManager->Destroy();
    if (chatManager) chatManager->Destroy();
    if (messenger) messenger->Destroy();
    if (piggyBankManager) piggyBankManager->Destroy();
    // The analytics suite lives for the process: until the next user is ready it gates no
    // event on this one.
    if (AnalyticsSuite* suite = AppLauncher::analyticsSuite();
        suite != nullptr && suite->requirementContext() == requirementContext.get())
        suite->SetContext(nullptr, suite->settingsDescription());
    // The context was built from the local user, so it is freed first. Both come last, because the
    // managers above reach the user through functions that return this pointer.
    requirementContext.reset();
    localUser.reset();
}

}  // namespace brenmoor
