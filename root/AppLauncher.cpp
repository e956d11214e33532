/*
 * Brings the process up, hands control to the main controller and runs restarts.
 * OnApplicationLoaded creates what lasts for the whole process, in an order where later steps use
 * earlier ones, and keeps it in one static ProcessState instead of in the launcher component. The
 * component then goes from Start through StartStep, the wait for the asset system and a possible
 * consent request to StartApp. A restart loads the loading scene again and re-enters at StartStep,
 * so the clock, consent manager and analytics suite survive while the asset manager and loading
 * progress are made anew.
 */
#include "root/AppLauncher.h"
#include "root/HostAddresses.h"
#include "root/EngagementMenusWiring.h"

#include <thread>

#include "core/app/BuildSettings.h"
#include "core/app/CoroutineManager.h"
#include "core/app/FixedMenuHost.h"
#include "core/app/LoadingProgress.h"
#include "core/app/ThreadDispatcher.h"
#include "core/diagnostics/CrashlyticsLogger.h"
#include "core/time/GameDateTime.h"
#include "core/utils/DeviceUtils.h"
#include "core/utils/MemoryUtils.h"
#include "core/utils/NativeUtilities.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/ServiceSettingsDescriptions.h"
#include "data/saves/Prefs.h"
#include "data/saves/prefs/AppPrefs.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/http/CurlHttpClient.h"
#include "engine/platform/PlatformRuntime.h"
#include "engine/platform/QualitySettings.h"
#include "match/GameManager.h"
#include "match/MatchTemplates.h"
#include "menus/ErrorMenus.h"
#include "menus/lobby/LobbyInviteConfirmMenu.h"
#include "menus/match/MatchMenus.h"
#include "presentation/assets/AssetManager.h"
#include "presentation/assets/AsyncLoadingProgressTask.h"
#include "root/AccountWiring.h"
#include "root/FriendsWiring.h"
#include "root/DevToolsWiring.h"
#include "root/GuildChatScreensWiring.h"
#include "root/GuildInfoWiring.h"
#include "root/GuildWiring.h"
#include "root/SocialScreenWiring.h"
#include "root/GuildFormsWiring.h"
#include "root/CardSelectionWiring.h"
#include "root/ProfileWiring.h"
#include "root/AppLaunchAnalyticsManager.h"
#include "root/MainController.h"
#include "root/SnakeViewWiring.h"
#include "root/MainControllerLoadingProgressTask.h"
#include "root/NewsWiring.h"
#include "services/ads/AdPrivacyManager.h"
#include "services/analytics/AnalyticsRelaySettings.h"
#include "services/analytics/AnalyticsSuite.h"
#include "services/analytics/GooglePubSubAnalyticsPlatform.h"
#include "offline/tutorial/content/TutorialLevelScene.h"
#include "offline/tutorial/screens/TutorialTemplates.h"
#include "services/analytics/AnalyticsUtils.h"
#include "services/news/NewsService.h"
#include "services/performance/NullPerformanceTunerManager.h"
#include "social/BrenmoorEmailUtils.h"
#include "presentation/audio/AudioPlayer.h"
#include "presentation/views/EntityTemplates.h"
#include "ui/menus/MenuBase.h"
#include "menus/connection/ConnectionIndicators.h"
#include "menus/modes/ModeMenus.h"
#include "menus/settings/SettingsMenu.h"
#include "core/utils/AndroidUtils.h"
#include "backend/services/IValidationService.h"
#include "data/items/AccountItems.h"
#include "data/items/BrenmoorLocalUser.h"
#include "ui/menus/StandardMenus.h"

namespace brenmoor {
namespace {

// What the settings widgets reach: the local user's settings item, the backend and the platform.
void InstallSettingsServices() {
    SettingsServices& services = SettingsServices::Get();
    services.userSettingsItem = []() -> UserSettingsItem* {
        // The controller is looked up at each call and not captured here, so the callback follows
        // whichever controller is current at that moment.
        MainController* mc = MainController::instance;
        if (mc == nullptr || mc->localUser == nullptr) return nullptr;
        // An existing item is preferred. One is created only if the user has none and the database
        // holds its description; otherwise the widgets get null and have to cope with it.
        if (auto* item = mc->localUser->FindItem<UserSettingsItem>()) return item;
        if (!DescriptionDatabase::HasInstance()) return nullptr;
        const auto* description = DescriptionDatabase::instance().FindDescription<UserSettingsItemDescription>();
        return description != nullptr ? mc->localUser->FindOrCreateItem<UserSettingsItem>(*description) : nullptr;
    };
    services.updateUserSettings = [](UserSettingsItem& item) {
        if (MainController* mc = MainController::instance)
            if (mc->validationService != nullptr) mc->validationService->UpdateUserSettings(item);
    };
    services.askPostNotificationsPermission = [] { AndroidUtils::TryAskPostNotificationsPermission(); };
}

// The error dialogs' templates and what their buttons ask of the application.
void InstallErrorMenus() {
    // Registering templates is tied to a current engine; the installers below the block run with
    // or without one.
    if (engine::Engine::HasCurrent()) {
        RegisterErrorMenuTemplates();
        RegisterStandardMenuTemplates();
        RegisterMatchTemplates();
        RegisterMatchMenus();
        RegisterLobbyInviteConfirmMenu();
        RegisterEntityTemplates();
        InstallSnakeViewFactory();
        RegisterTutorialTemplates();
        TutorialLevelScene::Register();
        RegisterModeMenuTemplates();
        RegisterConnectionIndicatorTemplates();
        RegisterSettingsMenuTemplate();
    }
    InstallEngagementMenus();
    InstallAccountMenus();
    InstallFriendRowWidgets();
    InstallGuildDialogs();
    InstallGuildChatScreens();
    InstallSocialScreen();
    InstallGuildForms();
    InstallGuildInfo();
    InstallSettingsServices();
    InstallCardSelectionMenus();
    InstallProfileScreens();
    InstallDevTools();
    ErrorMenuServices& services = ErrorMenuServices::Get();
    services.sendErrorAnalyticsEvent = [](const std::string& message) {
        AnalyticsUtils::SendErrorAnalyticsEvent(message);
    };
    services.openSupportMail = [](const std::string& subject, const std::string& body) {
        // The context starts out with defaults, and the mail composer is opened even when the
        // database or the controller is absent and its fields stay unfilled.
        SupportMailContext context;
        if (DescriptionDatabase::HasInstance())
            if (auto* configuration = DescriptionDatabase::instance().FindDescription<AppConfigurationDescription>())
                context.supportEmailAddress = configuration->supportEmailAddress;
        if (MainController* mc = MainController::instance) {
            context.vipManager = mc->vipManager.get();
            context.localUser = mc->localUser.get();
        }
        BrenmoorEmailUtils::OpenEmailComposerForSupport(subject, body, context);
    };
    // The error dialogs reach the restart through the controller; without one, pressing the button
    // has no effect.
    services.restartApp = [] {
        if (MainController::instance) MainController::instance->RestartApp();
    };
    services.tryResumeRequests = [] {
        if (MainController::instance) MainController::instance->TryResumeWebServiceRequestManager();
    };
}

// What the load hook creates lives for the whole process.
struct ProcessState {
    // Members are destroyed in reverse order, so the analytics suite, which is given a raw pointer
    // to this clock, goes before the clock does. Keep the clock declared first.
    std::unique_ptr<GameDateTime> gameDateTime;
    std::unique_ptr<IAdPrivacyManager> adPrivacyManager;
    std::unique_ptr<AnalyticsSuite> analyticsSuite;
    // Foreground time: the running stretch plus what was banked before the last pause.
    std::chrono::steady_clock::time_point runningSince{};
    // In seconds, like the value gameTime returns.
    double banked = 0.0;
    bool running = false;
    engine::Subscription lowMemory;
    engine::Subscription quitting;
};

ProcessState& Process() {
    // Created on first use, so the static accessors can be called before anything has been loaded;
    // they return null until then.
    static ProcessState state;
    return state;
}

void StartStopwatch() {
    ProcessState& p = Process();
    // A repeated start keeps the beginning of the current stretch, so no foreground time is lost.
    if (p.running) return;
    p.runningSince = std::chrono::steady_clock::now();
    p.running = true;
}

void StopStopwatch() {
    ProcessState& p = Process();
    if (!p.running) return;
    // With 40 seconds banked and a stretch of 15, the new value is 55. The steady clock is used
    // because changes to the device's date do not affect it.
    p.banked += std::chrono::duration<double>(std::chrono::steady_clock::now() - p.runningSince).count();
    p.running = false;
}

void Stage(const std::string& text) { engine::Log::Info("[AppLauncher] " + text, "startup"); }

// The relay's address and key are deployment settings read now, never built in and never
// logged. Events go over HTTPS only; plain HTTP is taken only for a loopback address (a test
// relay on this device), where nothing leaves the machine. Any other address, or none,
// leaves the relay unconfigured: events queue and are pruned, and nothing is sent.
std::unique_ptr<AnalyticsSuite> CreateAnalyticsSuite(IGameDateTime* clock) {
    // An emptied address is the one sign for "not configured": each check below that fails clears
    // it, and the client is made only if it is still filled.
    std::string url = BuildSettings::Get(AnalyticsRelaySettings::URL_SETTING, "");
    const std::string key = BuildSettings::Get(AnalyticsRelaySettings::API_KEY_SETTING, "");
    // This tests for a prefix, since a search limited to position 0 cannot match further along. It
    // is case-sensitive, so a scheme written in capitals is not recognised.
    const bool https = url.rfind("https://", 0) == 0;
    const bool loopback = IsPlainLoopbackAddress(url);
    if (!url.empty() && !https && !loopback) {
        engine::Log::Warning("[AppLauncher] The analytics relay address is not an HTTPS address; nothing is sent",
                             "analytics");
        url.clear();
    }
    if (!url.empty() && key.empty()) {
        engine::Log::Warning("[AppLauncher] The analytics relay has no key; nothing is sent", "analytics");
        url.clear();
    }
    // Stays null for an unconfigured relay. The platform is created all the same, so that events
    // can still be queued.
    std::shared_ptr<engine::IHttpClient> client;
    if (!url.empty()) {
        engine::HttpClientSettings settings;
        // Plain HTTP is opened up for this one client and only when the address passed the
        // loopback test; an HTTPS relay keeps it switched off.
        settings.allowPlainHttp = loopback;
        settings.maxConnections = AnalyticsRelaySettings::MAX_CONNECTIONS;
        // The client's callbacks are handed to the main thread through this dispatcher.
        settings.dispatcher = [](std::function<void()> call) { ThreadDispatcher::DispatchOnMainThread(std::move(call)); };
        client = std::make_shared<engine::CurlHttpClient>(std::move(settings));
    }
    std::vector<std::unique_ptr<IAnalyticsPlatform>> platforms;
    platforms.push_back(
        std::make_unique<GooglePubSubAnalyticsPlatform>(std::move(url), key, clock, std::move(client)));
    return std::make_unique<AnalyticsSuite>(std::move(platforms),
                                            engine::PlatformRuntime::Get().device.applicationVersion);
}

}  // namespace

bool AppLauncher::isFirstLaunch = false;
bool AppLauncher::isQuitting = false;

AppLauncher::AppLauncher() = default;
AppLauncher::~AppLauncher() = default;

IAdPrivacyManager* AppLauncher::adPrivacyManager() { return Process().adPrivacyManager.get(); }
IGameDateTime* AppLauncher::gameDateTime() { return Process().gameDateTime.get(); }
AnalyticsSuite* AppLauncher::analyticsSuite() { return Process().analyticsSuite.get(); }

// Adds the running stretch without stopping it, so the value grows in the foreground and stands
// still while the application is paused.
double AppLauncher::gameTime() {
    ProcessState& p = Process();
    double total = p.banked;
    if (p.running) total += std::chrono::duration<double>(std::chrono::steady_clock::now() - p.runningSince).count();
    return total;
}

void AppLauncher::OnApplicationLoaded() {
    // Meant to run before the launcher component exists; once there is one, the call changes
    // nothing.
    if (instance() != nullptr) return;
    // The launch is timed from here: the store, the clock, the consent, the analytics suite,
    // the asset system and the crash reporter's start all count towards it.
    if (AppLaunchAnalyticsManager::instance() == nullptr)
        engine::GameObject::Create("AppLaunchAnalyticsManager")->AddComponent<AppLaunchAnalyticsManager>();
    ProcessState& p = Process();
    CoroutineManager::ClearDestroyed();
    // The state is static, so its totals are cleared here to make gameTime count from this call.
    p.banked = 0.0;
    p.running = false;
    StartStopwatch();
    // The one place the preference store is opened and attached for the run.
    Prefs::OpenStore(engine::Application::persistentDataPath());
    // Needs the preference store opened just above, because the quality level is read from it.
    RefreshQualityLevel();
    AudioPlayer::ResetPrefsCache();
    // Physics steps only when the program steps it; this build has no physics to switch.

    AppPrefs::SetGameQualityApplier([](GameQuality) { RefreshQualityLevel(); });
    // Must be read before the next line overwrites the stored flag. The member keeps the answer
    // for the rest of the run, and the ad-privacy manager is created with it below.
    isFirstLaunch = AppPrefs::IsFirstLaunch();
    AppPrefs::SetIsFirstLaunch(false);

    p.gameDateTime = std::make_unique<GameDateTime>();
    // The global pointer only borrows the clock, which ProcessState owns. The clock has to exist
    // before the analytics suite, which takes it as an argument.
    GameDateTime::instance = p.gameDateTime.get();
    Stage("game clock created");

    p.adPrivacyManager = CreateAdPrivacyManager();
    Stage("ad-privacy manager created");

    // The old suite is destroyed first, so that two suites do not exist side by side while the new
    // one is built.
    p.analyticsSuite.reset();
    p.analyticsSuite = CreateAnalyticsSuite(p.gameDateTime.get());
    p.analyticsSuite->Start();
    Stage("analytics suite started");

    ThreadDispatcher::Create();
    Stage("thread dispatcher created");

    // The menu host is set before the menus and their services are installed.
    IFixedMenuHost::SetCurrent(&FixedMenuHost::Instance());
    InstallErrorMenus();
    NativeUtilities::OnApplicationLoaded();

    // The handlers are static and capture no launcher, so they stay valid when the component is
    // destroyed. Assigning here also replaces a subscription left from an earlier call.
    p.lowMemory = engine::Application::LowMemoryEvent().Subscribe([] { OnLowMemory(); });
    p.quitting = engine::Application::QuittingEvent().Subscribe([] { OnQuit(); });
    isQuitting = false;
}

void AppLauncher::RefreshQualityLevel() {
    int stored = static_cast<int>(AppPrefs::GetGameQuality());
    // The stored number may be outside the enum: a 7, for example, is treated as Medium. The
    // stored preference itself is not corrected here.
    if (stored < 0 || stored > 2) stored = static_cast<int>(GameQuality::Medium);
    qualityLevel_ = stored;
    engine::QualitySettings::SetQualityLevel(stored, true);
    GameQualityUtils::ApplyDeviceSpecificQualitySettings(static_cast<GameQuality>(stored));
    // Only High runs at 60 frames per second; both other levels are held at 30.
    engine::Application::SetTargetFrameRate(stored == static_cast<int>(GameQuality::High) ? 60 : 30);
    // The quality is also refreshed when no main controller exists, so the controller and each of
    // its managers are tested separately.
    if (MainController* mc = MainController::instance) {
        if (mc->gameManager) mc->gameManager->RefreshGameQuality();
        if (mc->performanceTunerManager)
            mc->performanceTunerManager->SetGameQuality(GameQualityName(static_cast<GameQuality>(stored)));
    }
}

std::unique_ptr<IAdPrivacyManager> AppLauncher::CreateAdPrivacyManager() {
    return std::make_unique<AdPrivacyManager>(AdPrivacyPlatformFactory::Create(), isFirstLaunch);
}

GameQuality AppLauncher::GetDefaultGameQuality() { return AndroidGameQuality::GetDefaultGameQuality(); }

void AppLauncher::Start() {
    if (isDuplicate()) return;
    StartStep();
}

void AppLauncher::StartStep() {
    // The device's default is stored only if no quality was ever set, which leaves a player's own
    // choice alone.
    if (!AppPrefs::HasSetGameQuality()) AppPrefs::SetGameQuality(GetDefaultGameQuality());
    // In any other scene start-up ends here: no asset manager is made and the main controller is
    // not started by this path.
    if (engine::SceneManager::Get().ActiveSceneName() != GameConstants::APPLICATION_LOADING_SCENE) return;
    // Each start-up gets a new asset manager; on a restart this releases the one from the run
    // before.
    assetManager = std::make_unique<AssetManager>();
    if (clearAssetBundleCache) clearAssetBundleCache = false;
    Stage("waiting for the asset system");
    StopCoroutine(assetSystemRoutine_);  // an earlier wait belongs to a start-up now dropped
    assetSystemRoutine_ = StartCoroutine(WaitForAssetSystem());
}

engine::Routine AppLauncher::WaitForAssetSystem() {
    // The asset store reads files by address and needs no catalogue; one frame stands for
    // its initialisation, which the phone's asset system completes on a later frame.
    co_await engine::NextFrame{};
    OnAssetSystemInitialized();
}

void AppLauncher::OnAssetSystemInitialized() {
    Stage("asset system ready");
    // A new object for each start-up, because RestartApp discards the old one and progress has to
    // begin again from zero.
    loadingProgress = std::make_unique<LoadingProgress>();
    NewsService& news = NewsService::instance();
    // The news service is configured and its progress task added before it is started, so the task
    // is already in place when the service begins to work.
    ConfigureNewsService();
    loadingProgress->AddTask(std::make_shared<NewsLoadingProgressTask>(&news, 0.05f, 0.1f));
    news.Start();
    loadingProgress->SetMinBaseProgress(0.2f);
    loadingProgress->AddTask(std::make_shared<LinearLoadingProgressTask>(0.1f, 0.1f));
    loadingProgress->SetMinBaseProgress(0.3f);
    // Localisation is initialised ahead of the consent request and the handover to the main
    // controller.
    if (MainController::instance) MainController::instance->InitLocalization();
    Stage("localisation ready");
    IAdPrivacyManager* privacy = adPrivacyManager();
    if (privacy != nullptr && privacy->ShouldRequestConsent()) {
        Stage("asking for ad consent");
        // The handover now waits for the consent callback, and the main controller is not started
        // until it arrives. The callback captures this launcher; OnSingletonDestroy calls Destroy
        // on the privacy manager when the launcher goes away.
        privacy->TryRequestConsent([this] { StartApp(); });
    } else {
        StartApp();
    }
}

void AppLauncher::StartApp() {
    Stage("handing over to the main controller");
    handedOver_ = true;
    // Listeners are told before the main controller starts, and also when there is no controller
    // at all.
    ReadyEvent.Invoke();
    MainController* mc = MainController::instance;
    if (mc == nullptr) return;
    mc->StartApp();
    // Undoes the SetEnabled(false) of an earlier restart.
    mc->SetEnabled(true);
    // The progress object is tested because a restart may have discarded it since it was created.
    if (loadingProgress) loadingProgress->AddTask(std::make_shared<MainControllerLoadingProgressTask>(mc, 0.45f, 0.1f));
}

void AppLauncher::OnLoadScene(std::shared_ptr<IAssetRequest> request) {
    // Between a restart and the next start-up there is no progress object, and a scene request
    // arriving then is not tracked.
    if (!loadingProgress) return;
    loadingProgress->SetMinBaseProgress(0.8f);
    // The scene load takes whatever share is left: at a base progress of 0.8 it gets 0.2, so the
    // bar ends at exactly 1 however far the earlier tasks got.
    loadingProgress->AddTask(
        std::make_shared<AsyncLoadingProgressTask>(std::move(request), 1.0f - loadingProgress->baseProgress, 0.0f));
}

// Only starts the restart: the controller is disabled now but torn down in OnSceneLoaded, once the
// loading scene is there. Dropping the progress and the pending wait keeps the old start-up from
// running on into the new one.
void AppLauncher::RestartApp() {
    Stage("restarting");
    handedOver_ = false;
    RestartEvent.Invoke();
    NewsService::instance().TryCancel();
    loadingProgress.reset();
    StopCoroutine(assetSystemRoutine_);
    if (MainController::instance) MainController::instance->SetEnabled(false);
    // A second restart may be asked for before the loading scene has arrived. Subscribing again
    // would be redundant, as the subscription already in place serves both requests.
    if (!sceneLoaded_.IsActive()) {
        sceneLoaded_ = engine::SceneManager::Get().SceneLoadedEvent.Subscribe(
            [this](engine::Scene& scene, engine::LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
    }
    // Comes after the subscription, so the scene's loaded event cannot be missed.
    engine::SceneManager::Get().LoadScene(GameConstants::APPLICATION_LOADING_SCENE, engine::LoadSceneMode::Single);
}

void AppLauncher::OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode) {
    // Other scenes are ignored and the subscription stays, still waiting for the loading scene.
    if (scene.name() != GameConstants::APPLICATION_LOADING_SCENE) return;
    // One restart, one reaction: without this, later loads of the same scene would tear the
    // controller down again.
    sceneLoaded_.Unsubscribe();
    // The old controller's state has to be gone before StartStep, whose later steps initialise and
    // start the controller again.
    if (MainController::instance) MainController::instance->TearDown();
    StartStep();
}

void AppLauncher::RestartAppAfter(float realSeconds) {
    // A newer request replaces a pending one: after a call with 5 seconds, a call with 2 restarts
    // the application 2 seconds after that second call. Zero or a negative delay restarts at once.
    StopCoroutine(restartRoutine_);
    if (realSeconds <= 0.0f) {
        RestartApp();
        return;
    }
    restartRoutine_ = StartCoroutine(RestartLater(realSeconds));
}

engine::Routine AppLauncher::RestartLater(float realSeconds) {
    co_await engine::WaitRealSeconds{realSeconds};
    RestartApp();
}

void AppLauncher::Quit() {
    AudioPlayer::StopAll();
    engine::Application::Quit();
}

void AppLauncher::OnApplicationPause(bool paused) {
    // The suite belongs to the process and may not exist yet, so it is tested in both branches,
    // while the stopwatch is switched regardless.
    AnalyticsSuite* suite = analyticsSuite();
    if (paused) {
        StopStopwatch();
        if (suite) suite->OnApplicationPause();
    } else {
        StartStopwatch();
        if (suite) suite->OnApplicationResume();
    }
}

void AppLauncher::OnSingletonDestroy() {
    sceneLoaded_.Unsubscribe();
    // Destroy is called on the manager, but the object itself remains owned by ProcessState, and
    // the accessor goes on returning it.
    if (IAdPrivacyManager* privacy = adPrivacyManager()) privacy->Destroy();
}

void AppLauncher::OnLowMemory() {
    CrashlyticsLogger::Log("[AppLauncher.OnLowMemory] The system is running out of memory");
    MemoryUtils::LogAvailableMemory();
    // The event can arrive when no launcher exists; the log entries above are written in any case.
    if (AppLauncher* launcher = instance()) launcher->TryFreeMemory();
}

void AppLauncher::TryFreeMemory() {
    // There is no collector to run: memory goes back as its owners release it. The count
    // lets the low-memory path be observed.
    ++freeMemoryCount_;
}

void AppLauncher::OnQuit() {
    ProcessState& p = Process();
    // Unsubscribing first means a repeated quitting event does not run the shutdown twice.
    p.quitting.Unsubscribe();
    // Set before the suite is told, so code that runs during its shutdown can already see that the
    // application is quitting.
    isQuitting = true;
    // What was queued since the last pause, and not yet accepted, outlives the run.
    if (p.analyticsSuite) p.analyticsSuite->OnApplicationQuit();
}

}  // namespace brenmoor
