/*
 * Launches the application inside the Startup fixture against a scripted backend and checks what
 * the start-up leaves behind: the managers built, the logged stages, the loading bar, the clock,
 * the registered services and the stored preferences. A test first sets its conditions (backend
 * answers, description database, environment or preferences), because Launch() begins the run that
 * reads them. It then runs frames with RunUntil() until a condition holds, and only afterwards
 * reads MainController::instance or AppLauncher::instance(). Counts of backend calls and of logged
 * stages tell a single start-up from a repeated one. The pause table between account errors is
 * checked without launching anything.
 */
#include "engine/Templates.h"
#include "integration/StartupFixture.h"
#include "offline/tutorial/ITutorialScript.h"
#include "offline/tutorial/TutorialGameAction.h"

#include <cstdlib>

#include "core/app/BuildSettings.h"

#include <algorithm>

using namespace brenmoor;
using brenmoor::testing::ScriptedBackend;
using Startup = brenmoor::testing::Startup;

namespace {

// The managers in the order the start-up builds them, as each records itself; the last two
// come once the account is ready.
const std::vector<std::string> kCreationOrder = {"DescriptionLoader",
                                                 "CardSeasonManager",
                                                 "PurchaseManager",
                                                 "RealTimeServiceManager",
                                                 "HapticFeedbackManager",
                                                 "GameManager",
                                                 "TutorialManager",
                                                 "NotificationConfiguration",
                                                 "NotificationFactory",
                                                 "NotificationManager",
                                                 "NotificationAnalyticsManager",
                                                 "TaskManager",
                                                 "ShopOfferManager",
                                                 "ShopPackManager",
                                                 "NewsManager",
                                                 "RateAppManager",
                                                 "PromoGiftManager",
                                                 "Messenger",
                                                 "TapJoyManager",
                                                 "InboxManager",
                                                 "VipManager",
                                                 "FanVipManager",
                                                 "GiftManager",
                                                 "PurchaseEventManager",
                                                 "BattlePassManager",
                                                 "IapRewardManager",
                                                 "SocialNodeCache",
                                                 "FriendsManager",
                                                 "UserManager",
                                                 "AccountManager",
                                                 "AdManager",
                                                 "FacebookBotUserCache",
                                                 "AccountAnalyticsManager",
                                                 "AchievementManager",
                                                 "AchievementNotificationManager",
                                                 "PopupManager",
                                                 "GlobalLeaderboardController",
                                                 "RegionalLeaderboardController",
                                                 "FriendsLeaderboardController",
                                                 "ChestManager",
                                                 "ChatManager",
                                                 "GuildManager",
                                                 "PresenceManager",
                                                 "GuildChatManager",
                                                 "GuildGiftManager",
                                                 "PiggyBankManager",
                                                 "NullPerformanceTunerManager",
                                                 "WeeklyChallengeController",
                                                 "UnlockGameModeManager"};

}  // namespace

TEST_F(Startup, RunsToTheMainMenuBuildingEveryManagerInOrder) {
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    MainController* mc = MainController::instance;

    // The whole lists are compared, so a missing, additional or swapped manager fails here. A
    // manager added to the start-up needs its recorded name at the same place in kCreationOrder.
    EXPECT_EQ(CreatedManagers(), kCreationOrder);
    std::vector<std::string> stages = Stages();
    // IndexOf answers -1 for a stage that was not logged. Once userReady is known to be 0 or more,
    // the two comparisons that follow it in the chain also prove that the initialization and the
    // opening of the queue were logged, since each must have a larger index than the one before.
    long userReady = IndexOf(stages, "[MainController] UserReadyEvent");
    long initialization = IndexOf(stages, "[MainController] InitializationEvent");
    long opened = IndexOf(stages, "[MainController] ads ready: opening the queue");
    long requested = IndexOf(stages, "[MainController] requesting the account");
    ASSERT_GE(userReady, 0);
    EXPECT_LT(requested, userReady);
    EXPECT_LT(userReady, initialization);
    EXPECT_LT(initialization, opened);
    EXPECT_LT(IndexOf(stages, "[AppLauncher] game clock created"),
              IndexOf(stages, "[AppLauncher] thread dispatcher created"));
    EXPECT_LT(IndexOf(stages, "[AppLauncher] localisation ready"),
              IndexOf(stages, "[AppLauncher] handing over to the main controller"));

    EXPECT_FALSE(mc->gameActionQueue->paused);
    EXPECT_NE(mc->tapJoyManager, nullptr);
    EXPECT_NE(mc->localUser, nullptr);
    EXPECT_EQ(mc->localUser->userId, "user-1");
    EXPECT_EQ(mc->accountErrorCount(), 0);
    // One start-up asks for the account exactly once. The restart tests rely on the same number:
    // each further start-up that gets as far as the account adds one call.
    EXPECT_EQ(backend->calls, 1);
    EXPECT_EQ(backend->lastAnalyticsId, AppLauncher::analyticsSuite()->analyticsId());
    EXPECT_EQ(mc->gameDateTime, static_cast<IGameDateTime*>(GameDateTime::instance));
    // The device's own messenger server answers at once, so the cycle may already have connected.
    EXPECT_TRUE(mc->messenger->isCycleRunning() || mc->messenger->IsConnected())
        << "the messenger resumes once the user is ready";
    EXPECT_EQ(mc->friendsManager->localUser(), mc->localUser.get());

    // The bar: 0.3 at hand-over, 0.8 when the main menu starts loading, 1 once it has.
    ASSERT_FALSE(bar.empty());
    EXPECT_FLOAT_EQ(bar.front(), 0.3f);
    EXPECT_FLOAT_EQ(bar.back(), 1.0f);
    // The bar may stand still but not run backwards. The small allowance is for float rounding:
    // 0.7999995 after 0.8 passes, 0.79 after 0.8 fails.
    for (size_t i = 1; i < bar.size(); ++i) EXPECT_GE(bar[i] + 1e-6f, bar[i - 1]) << "frame " << i;
}

TEST_F(Startup, TheTwelveBackendServicesAreRegisteredUnderTheirNamesWithTheirAddresses) {
    // A configured backend (the built-in address, given as the setting) builds the online set.
    ::setenv("BRENMOOR_SERVICE_URL", GameConstants::SERVICE_URL.c_str(), 1);
    // The environment variable takes effect through Reload(), so this has to come after setenv and
    // before Launch(), which builds the services from the settings.
    BuildSettings::Reload();
    // A destructor does the undoing because a failed ASSERT returns from the test early. Without
    // it the variable would stay set for the rest of the process, and a later test that expects no
    // backend setting would find one.
    struct Unset {
        ~Unset() {
            ::unsetenv("BRENMOOR_SERVICE_URL");
            BuildSettings::Reload();
        }
    } unset;
    Launch();
    // The services are registered by the time the account manager exists, so the test stops there
    // and does not need the main menu.
    ASSERT_TRUE(RunUntil([] { return MainController::instance && MainController::instance->accountManager; }));
    WebServiceRequestManager* requests = MainController::instance->webServiceRequestManager;
    ASSERT_NE(requests, nullptr);
    const std::string root = GameConstants::SERVICE_URL;
    // Names and addresses are not one to one: twelve names share six addresses. ValidationService/
    // serves four of them (Validation, Chest, GuildValidation and GuildGift) and UserService/
    // three. The lookup is therefore by name, and the address is the root with the path appended
    // directly, no separator added.
    const std::pair<const char*, const char*> services[] = {{"User", "UserService/"},
                                                            {"Account", "AccountService/"},
                                                            {"Validation", "ValidationService/"},
                                                            {"Chest", "ValidationService/"},
                                                            {"Guild", "GuildService/"},
                                                            {"GuildValidation", "ValidationService/"},
                                                            {"Matchmaker", "MatchmakerService/"},
                                                            {"Exchange", "UserService/"},
                                                            {"WeeklyChallenge", "ChallengeService/"},
                                                            {"UserService", "UserService/"},
                                                            {"GuildGift", "ValidationService/"},
                                                            {"GuildPresence", "GuildService/"}};
    for (const auto& [name, path] : services) {
        IWebService* service = requests->FindWebService(name);
        ASSERT_NE(service, nullptr) << name;
        EXPECT_EQ(service->registeredName(), name);
        EXPECT_EQ(service->baseUrl(), root + path) << name;
    }
    // Compares identity, not content: the registered service must be the very object the
    // controller holds. The cast brings both sides to the interface pointer type.
    EXPECT_EQ(requests->FindWebService("Matchmaker"),
              static_cast<IWebService*>(MainController::instance->matchmakerService.get()));
}

TEST_F(Startup, WithoutABackendSettingTheStartUpReachesTheMainMenuWithoutATransport) {
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    WebServiceRequestManager* requests = MainController::instance->webServiceRequestManager;
    ASSERT_NE(requests, nullptr);
    // These four stand for the online set. Looking up a name that was not registered answers null,
    // which callers have to expect when no backend is configured.
    for (const char* name : {"User", "Validation", "Matchmaker", "Exchange"})
        EXPECT_EQ(requests->FindWebService(name), nullptr) << name;
    EXPECT_EQ(backend->calls, 1);  // the account came from the device's stand-in
}

TEST_F(Startup, OfferwallDisabledLeavesItsManagerAbsentAndNothingElseChanges) {
    // The list is replaced, not extended, so Tapjoy is the only disabled feature. It must be in
    // the database before Launch(), as the managers are chosen while the start-up runs.
    InstallDatabase().FindDescription<FeatureFlagsDescription>()->disabledFeatures = {FeatureName::Tapjoy};
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    EXPECT_EQ(MainController::instance->tapJoyManager, nullptr);
    std::vector<std::string> expected = kCreationOrder;
    // Erasing by value keeps the order of the rest, so the comparison below still demands that the
    // remaining managers come in their usual sequence.
    std::erase(expected, std::string("TapJoyManager"));
    EXPECT_EQ(CreatedManagers(), expected);
}

TEST_F(Startup, AdProvidersPresentButNoneSupportedDoNotHoldTheStartUp) {
    // Active but not for this platform; for this platform but inactive; for this platform but
    // without a provider in this client; the simulated network, never active. The shipped
    // networks are left out.
    InstallDatabaseWithout(AdNetworkKinds(),
                           R"({"id": 90001, "path": "Ads/A", "typeName": "AppLovinAdProviderDescription"},
                              {"id": 90002, "path": "Ads/B", "typeName": "AppLovinAdProviderDescription"},
                              {"id": 90003, "path": "Ads/C", "typeName": "IronSourceAdProviderDescription"},
                              {"id": 90004, "path": "Ads/D", "typeName": "FakeAdProviderDescription"})",
                           R"("Ads/A": {"_active": true, "platforms": [8]}, "Ads/B": {"_active": false, "platforms": [11]},
                              "Ads/C": {"_active": true, "platforms": [11]}, "Ads/D": {"_active": true, "platforms": [11]})");
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    // The manager counts as initialized with no provider at all. If it waited for at least one to
    // report, the start-up would never get past the ads with this database.
    EXPECT_TRUE(MainController::instance->adManager->isInitialized());
    EXPECT_EQ(MainController::instance->adManager->providerCount(), 0u);
}

TEST_F(Startup, ASupportedAdProviderOpensTheQueueWhenItReports) {
    // Ties the literal 11 in the record below to the platform the test is built for. On another
    // platform the provider would be filtered out and the count would be 0, so the build stops
    // here instead.
    static_assert(static_cast<int>(CurrentRuntimePlatform) == 11);
    InstallDatabaseWithout(AdNetworkKinds(),
                           R"({"id": 90001, "path": "Ads/A", "typeName": "AppLovinAdProviderDescription"})",
                           R"("Ads/A": {"_active": true, "platforms": [11]})");
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    EXPECT_EQ(MainController::instance->adManager->providerCount(), 1u);
}

// The script of a template tutorial; it never finishes, so the tutorial keeps running.
struct HeldTutorialScript final : engine::Component, ITutorialScript {
    // Keeps the pointer without owning it, so that the test can check that the script was handed
    // the same description the tutorial manager reports as current.
    void SetTutorial(const TutorialDescription* value) override { tutorial = value; }
    const TutorialDescription* tutorial = nullptr;
};

TEST_F(Startup, AStartUpTutorialTakesThePlaceOfTheMainMenuSceneChange) {
    // Has to be set before Launch(), like the template and the database below.
    freshPlayer = true;
    // A template tutorial with no requirements holds outside any menu.
    engine::Templates::Get().Register("Tutorials/StartUp",
                                      [](engine::GameObject& root) { root.AddComponent<HeldTutorialScript>(); });
    // The pieces are joined by strings and ids: link 90101 names the path, the record under that
    // path gives the prefabReference, and this equals the name the template was registered under,
    // whose function adds the HeldTutorialScript. Changing one of them alone breaks the chain.
    InstallDatabase(R"({"id": 90101, "path": "Tutorials/StartUp", "typeName": "PrefabTutorialDescription"})",
                    R"("Tutorials/StartUp": {"id": 90101, "prefabReference": "Tutorials/StartUp"})");
    Launch();
    // Each pointer is tested before it is followed, because the condition is already evaluated on
    // frames where the controller or its tutorial manager does not exist yet.
    auto tutorialRuns = [] {
        MainController* mc = MainController::instance;
        return mc != nullptr && mc->tutorialManager != nullptr && mc->tutorialManager->currentTutorial() != nullptr;
    };
    ASSERT_TRUE(RunUntil(tutorialRuns));
    MainController* mc = MainController::instance;
    EXPECT_EQ(mc->tutorialManager->currentTutorial()->id, 90101);
    // The cast gives null if the queue is running some other kind of action, so this checks that
    // the tutorial itself occupies the queue.
    EXPECT_NE(dynamic_cast<TutorialGameAction*>(mc->gameActionQueue->currentGameAction()), nullptr);
    auto* script = engine::FindObjectOfType<HeldTutorialScript>();
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->tutorial, mc->tutorialManager->currentTutorial());
    EXPECT_FALSE(mc->gameActionQueue->paused);
    EXPECT_EQ(IndexOf(Stages(), "[MainController] queued the scene change to MainMenu"), -1);
    EXPECT_NE(IndexOf(Stages(), "[MainController] queued a start-up tutorial"), -1);
    // The checks above hold at the moment the tutorial begins. Twenty more frames show that the
    // loading scene also stays while the script holds the tutorial open.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(engine::SceneManager::Get().ActiveSceneName(), "ApplicationLoading");
    EXPECT_FLOAT_EQ(AppLauncher::instance()->loadingProgress->baseProgress, 0.75f) << "the bar stays at 0.75";
}

TEST_F(Startup, SandboxAccountStopsAnalyticsBeforeUserReadyListenersRun) {
    backend->sandbox = true;
    Launch();
    // Waits only for the controller, not for the main menu: the listener has to be subscribed
    // before the user becomes ready, or it would miss the event.
    ASSERT_TRUE(RunUntil([] { return MainController::instance != nullptr; }));
    // Starts as true so that the check below fails both when analytics is still running and when
    // the listener was never called.
    bool startedWhenReady = true;
    auto sub = MainController::instance->UserReadyEvent.Subscribe(
        [&](BrenmoorLocalUser*) { startedWhenReady = AppLauncher::analyticsSuite()->isStarted(); });
    ASSERT_TRUE(RunUntil(AtMainMenu));
    EXPECT_FALSE(startedWhenReady);
    EXPECT_TRUE(MainController::instance->isSandbox);
    EXPECT_TRUE(MainController::instance->ShouldDisableAnalytics());
}

TEST_F(Startup, BackendTimeCorrectsTheGameClock) {
    backend->serverAheadSeconds = 3600.0;
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    // Five seconds of tolerance absorb the time that passes during the run: an offset of 3597
    // passes, 3610 does not. The next check goes through NowUtc(), which shows that the offset is
    // applied to the time handed out and not merely stored.
    EXPECT_NEAR(GameDateTime::instance->ServerDateTimeOffset(), 3600.0, 5.0);
    EXPECT_NEAR((GameDateTime::instance->NowUtc() - DateTime::UtcNow()).TotalSeconds(), 3600.0, 5.0);
}

TEST_F(Startup, AccountErrorsRestartTheWholeStartUpUntilOneSucceeds) {
    backend->failures = 2;
    backend->error = "UserMissing";
    // The store is opened here because the token has to be written before Launch(), so that the
    // start-up finds it.
    Prefs::OpenStore(dataDir);
    AccountPrefs::SetSessionToken("stale");
    Launch();
    // The pauses between attempts take frames too. At thirty frames a second, two pauses of one or
    // two seconds need well under a hundred of these 400.
    ASSERT_TRUE(RunUntil(AtMainMenu, 400));
    MainController* mc = MainController::instance;
    // Two failures and the success that follows them. The stage counts below agree: two restarts,
    // three initializations, and a single UserReadyEvent, since a failed run does not reach it.
    EXPECT_EQ(backend->calls, 3);
    EXPECT_EQ(mc->accountErrorCount(), 0) << "a success resets the count";
    EXPECT_FALSE(AccountPrefs::GetSessionToken().has_value()) << "UserMissing deletes the session token";
    EXPECT_EQ(SaveDataCorruptionMenu::openCount(), 0);

    std::vector<std::string> stages = Stages();
    EXPECT_EQ(std::count(stages.begin(), stages.end(), "[AppLauncher] restarting"), 2);
    EXPECT_EQ(std::count(stages.begin(), stages.end(), "[MainController] Initialize"), 3);
    EXPECT_EQ(std::count(stages.begin(), stages.end(), "[MainController] UserReadyEvent"), 1);
    // The reloaded scene's second launcher and main controller removed themselves.
    EXPECT_EQ(CountEverywhere<AppLauncher>(), 1u);
    EXPECT_EQ(CountEverywhere<MainController>(), 1u);
    // The torn-down managers of the failed start-ups no longer listen.
    size_t listeners = mc->UserReadyEvent.Count();
    // Tearing down the current managers takes off their own listeners, so one still counted
    // afterwards would belong to an earlier run.
    mc->TearDown();
    EXPECT_EQ(mc->UserReadyEvent.Count(), 0u) << "before tear-down: " << listeners;
}

TEST(AccountErrorPause, GrowsToAMinute) {
    // Indexed by the error count: a count of 0 waits one second, and from 1 on the pause is 2 to
    // the power of count - 1, cut off at 60. So 6 gives 32, while 7 would give 64 and gives 60.
    const float expected[] = {1, 1, 2, 4, 8, 16, 32, 60, 60};
    for (int32_t count = 0; count < 9; ++count)
        EXPECT_EQ(MainController::AccountErrorRestartDelaySeconds(count), expected[count]) << count;
    // The cap must hold for the largest count as well, where the doubled value would be far beyond
    // what a float can hold.
    EXPECT_EQ(MainController::AccountErrorRestartDelaySeconds(INT32_MAX), 60.0f);
}

TEST_F(Startup, TheAccountErrorCountStopsAtItsLimitAndThenOpensTheCorruptionMenu) {
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    MainController* mc = MainController::instance;

    // One below the limit: the error raises the count from 2147483646 to 2147483647 and still
    // takes the restart path. Only an error that arrives with the count already at the limit opens
    // the menu.
    mc->SetAccountErrorCountForTesting(INT32_MAX - 1);
    mc->OnGetAccountError("first");
    EXPECT_EQ(mc->accountErrorCount(), INT32_MAX);
    EXPECT_EQ(SaveDataCorruptionMenu::openCount(), 0) << "2147483646 before the increment still restarts";
    // After a minute's pause the restart runs the start-up again, which succeeds.
    ASSERT_TRUE(RunUntil(AtMainMenu, 60 * 30 + 400));

    // The successful start-up in between has reset the count, so it is set again. The controller
    // survives a restart, which is why mc is still valid here.
    mc->SetAccountErrorCountForTesting(INT32_MAX);
    mc->OnGetAccountError("broken save");
    EXPECT_EQ(mc->accountErrorCount(), INT32_MAX) << "no wrap-around";
    EXPECT_EQ(SaveDataCorruptionMenu::openCount(), 1);
    EXPECT_EQ(SaveDataCorruptionMenu::lastError(), "broken save");
}

TEST_F(Startup, GameTimeBehindTheBackendStopsTheQueueAndOpensTheReloadMenu) {
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    // Clears the menu's count, so that the 1 expected below comes from this test alone.
    ServerErrorReloadMenu::ResetForTesting();
    MainController* mc = MainController::instance;
    // The two offsets add up: the backend is 3600 seconds ahead, the user's offset takes off 7200,
    // and the game ends up 3600 seconds behind the backend's time.
    GameDateTime::instance->SetServerDateTime(DateTime::UtcNow().AddHours(1));
    GameDateTime::instance->timeOffset(-7200.0f);  // the user's offset puts the game an hour behind
    struct Never final : IGameAction {
        void Start() override { started = true; }
        bool started = false;
    };
    // The test keeps its own share of the action, so that started can be read after the queue has
    // been given it.
    auto action = std::make_shared<Never>();
    mc->gameActionQueue->EnqueueGameAction(action);
    // Two frames give the queue the chance to start the action, so an unset flag means that the
    // queue has stopped and not that it had no time.
    Frame();
    Frame();
    EXPECT_TRUE(mc->isShowingServerTimeError());
    EXPECT_EQ(ServerErrorReloadMenu::openCount(), 1);
    EXPECT_FALSE(action->started) << "the queue no longer advances";
}

TEST_F(Startup, QualityDefaultIsStoredOnceAndHighQualityRunsAtSixtyFrames) {
    Launch();
    Frame();
    EXPECT_EQ(AppPrefs::GetGameQuality(), AppLauncher::GetDefaultGameQuality());

    // No frame runs between setting the preference and reading the rate, so the setter has to
    // apply the quality immediately.
    AppPrefs::SetGameQuality(GameQuality::High);  // the preference applies it
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    AppPrefs::SetGameQuality(GameQuality::Low);
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
    EXPECT_EQ(AppLauncher::qualityLevel(), 0);
}

TEST_F(Startup, AStoredQualityIsKept) {
    Prefs::OpenStore(dataDir);
    // Stored before Launch(), so the start-up meets an existing value and must not write its
    // default over it.
    AppPrefs::SetGameQuality(GameQuality::Low);
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    EXPECT_EQ(AppPrefs::GetGameQuality(), GameQuality::Low);
    EXPECT_EQ(AppLauncher::qualityLevel(), 0);
}

TEST_F(Startup, ARestartDropsTheBarUntilTheAssetSystemIsReadyAgain) {
    Launch();
    // Stops as soon as the bar exists, so the restart hits a start-up that is under way but has
    // not built its managers.
    ASSERT_TRUE(RunUntil([] { return AppLauncher::instance() && AppLauncher::instance()->loadingProgress; }));
    AppLauncher* launcher = AppLauncher::instance();
    launcher->RestartApp();
    EXPECT_EQ(launcher->loadingProgress, nullptr);
    launcher->OnLoadScene(nullptr);  // no bar: nothing happens
    EXPECT_EQ(launcher->loadingProgress, nullptr);
    ASSERT_TRUE(RunUntil(AtMainMenu));
    EXPECT_EQ(AppLauncher::instance(), launcher) << "the launcher survives the reload";
    // The crash-reporting answer of the dropped start-up does not build a second set of managers.
    std::vector<std::string> stages = Stages();
    // One initialization, unlike the restarts after account errors: there each failed run had
    // already got as far as Initialize, here the first one is dropped before it.
    EXPECT_EQ(std::count(stages.begin(), stages.end(), "[MainController] Initialize"), 1);
    EXPECT_EQ(backend->calls, 1);
}

TEST_F(Startup, FirstLaunchIsReadOnceAndThenStoredAsDone) {
    Launch();
    // The launcher's flag keeps the answer for this run, while the preference already says false
    // for the next. Code that runs later in the same session has to ask the flag.
    EXPECT_TRUE(AppLauncher::isFirstLaunch);
    EXPECT_FALSE(AppPrefs::IsFirstLaunch());
}

TEST_F(Startup, ARestartWhileWaitingForTheAssetSystemRunsOneStartUp) {
    Launch();
    // Earlier than the restart test above: the launcher has only just appeared. A wait left over
    // from the first run would log a second "asset system ready" and could start a second
    // initialization.
    ASSERT_TRUE(RunUntil([] { return AppLauncher::instance() != nullptr; }));
    AppLauncher::instance()->RestartApp();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    std::vector<std::string> stages = Stages();
    EXPECT_EQ(std::count(stages.begin(), stages.end(), "[AppLauncher] asset system ready"), 1);
    EXPECT_EQ(std::count(stages.begin(), stages.end(), "[MainController] Initialize"), 1);
    EXPECT_EQ(backend->calls, 1);
}

TEST_F(Startup, TheStoredDebugChannelMaskIsReadFromTheDataFolder) {
    {
        // Written through a separate store on the same folder. Save() and the closing brace come
        // before Launch(), so the start-up reads a finished file and no second store is open
        // beside its own.
        engine::Preferences stored(dataDir);
        stored.SetInt(DebugUtils::ChannelsKey, 5);
        stored.Save();
    }
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    EXPECT_EQ(DebugUtils::channels(), 5);
    // The mask does not outlive the store: once it is closed the value falls back to 0 instead of
    // keeping the 5 read before.
    Prefs::CloseStore();
    EXPECT_EQ(DebugUtils::channels(), 0) << "no store, no mask";
}
