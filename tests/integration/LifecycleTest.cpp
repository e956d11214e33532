/*
 * Takes the running main controller through tear-down, restart, pause, focus loss, connectivity
 * errors, scene loads, low memory and a language change, and checks what each leaves behind. The
 * Lifecycle fixture launches the program and waits for the main menu in its constructor, so its
 * tests begin by asserting that this worked. They then raise an engine or manager event by hand
 * and read the effect from shared records: the manager journal, the breadcrumb log, the sent
 * analytics events and the open menus. Those records also gather entries from the start-up, so a
 * test clears one or notes a count before the step it measures. Time passes through
 * AdvanceRealTime, which lets the tests cover long absences without waiting.
 */
#include "integration/StartupFixture.h"

#include <algorithm>

#include "backend/requests/WebServiceRequests.h"
#include "core/diagnostics/CrashlyticsLogger.h"
#include "engine/platform/PlatformRuntime.h"
#include "match/GameManager.h"
#include "menus/ErrorMenus.h"
#include "services/analytics/AnalyticsUtils.h"
#include "social/AccountManager.h"
#include "ui/localization/ILocalizable.h"
#include "ui/localization/Localization.h"
#include "ui/menus/MenuBase.h"
#include "ui/menus/StandardMenus.h"

using namespace brenmoor;

namespace {

struct Lifecycle : brenmoor::testing::Startup {
    // The logs are cleared before the launch so that they hold this run's entries only.
    // GoogleTest's ASSERT macros cannot be used in a constructor, so the outcome is kept in
    // started for each test to assert. Without that check a failed launch could leave mc null and
    // the test would dereference it.
    Lifecycle() {
        CrashlyticsLogger::Clear();
        AnalyticsUtils::ClearSentEvents();
        Launch();
        started = RunUntil(AtMainMenu);
        mc = MainController::instance;
    }
    // Matches a whole breadcrumb exactly. For lines that end in a varying value,
    // LoggedStartingWith is the one to use.
    static bool Logged(const std::string& breadcrumb) {
        auto recent = CrashlyticsLogger::Recent();
        return std::find(recent.begin(), recent.end(), breadcrumb) != recent.end();
    }
    static bool LoggedStartingWith(const std::string& prefix) {
        // Searching backwards from position 0 can match only at the very start of the line, so the
        // prefix appearing later in a breadcrumb does not count.
        for (const std::string& line : CrashlyticsLogger::Recent())
            if (line.rfind(prefix, 0) == 0) return true;
        return false;
    }
    bool started = false;
    // Borrowed, not owned. The restart test relies on it staying valid, as it expects the same
    // controller to live on.
    MainController* mc = nullptr;
};

// The tear-down's order: each manager as it records its own destruction (the real-time
// service manager destroys the services it lists, the messenger among them).
const std::vector<std::string> kTearDownOrder = {"AccountAnalyticsManager",
                                                 "WeeklyChallengeController",
                                                 "GlobalLeaderboardController",
                                                 "RegionalLeaderboardController",
                                                 "FriendsLeaderboardController",
                                                 "FriendsManager",
                                                 "SocialNodeCache",
                                                 "RealTimeServiceManager",
                                                 "Messenger",
                                                 "AccountManager",
                                                 "DescriptionLoader",
                                                 "AchievementNotificationManager",
                                                 "AchievementManager",
                                                 "TutorialManager",
                                                 "AdManager",
                                                 "TaskManager",
                                                 "ShopPackManager",
                                                 "PurchaseManager",
                                                 "ShopOfferManager",
                                                 "NewsManager",
                                                 "RateAppManager",
                                                 "PromoGiftManager",
                                                 "VipManager",
                                                 "CardSeasonManager",
                                                 "BattlePassManager",
                                                 "FanVipManager",
                                                 "PresenceManager",
                                                 "GiftManager",
                                                 "PopupManager",
                                                 "NotificationConfiguration",
                                                 "NotificationFactory",
                                                 "NotificationAnalyticsManager",
                                                 "NullPerformanceTunerManager",
                                                 "IapRewardManager",
                                                 "PurchaseEventManager",
                                                 "ChestManager",
                                                 "TapJoyManager",
                                                 "GameManager",
                                                 "InboxManager",
                                                 "UserManager",
                                                 "GuildChatManager",
                                                 "GuildGiftManager",
                                                 "GuildManager",
                                                 "ChatManager",
                                                 "PiggyBankManager"};

// A component that only counts its Localize calls, so a test can tell one call from none or
// several. It is separate from the engine's own Text.
struct Text final : engine::Component, ILocalizable {
    void Localize() override { ++localized; }
    int localized = 0;
};

}  // namespace

// The whole journal is compared with the list, so a missing, additional or swapped manager fails.
// A manager added to the program or moved in the tear-down needs the same change in
// kTearDownOrder.
TEST_F(Lifecycle, TheTearDownDestroysEveryManagerInItsFixedOrderAndNoneStillListens) {
    ASSERT_TRUE(started);
    ManagerJournal::Clear();
    mc->TearDown();
    EXPECT_EQ(Journal("destroyed"), kTearDownOrder);
    // A subscriber count of zero shows that the destroyed managers gave up their subscriptions;
    // one left behind would be called after its owner is gone.
    EXPECT_EQ(mc->UserReadyEvent.Count(), 0u);
    EXPECT_EQ(mc->InitializationEvent.Count(), 0u);
    EXPECT_EQ(mc->localUser, nullptr);
    EXPECT_EQ(mc->gameActionQueue->QueuedCount(), 0u);
}

// Raises the new-account event and follows the restart it causes: tear-down in the usual order, a
// second backend call under a new analytics id, and managers built anew.
TEST_F(Lifecycle, ARestartWithANewAccountSwitchesAnalyticsAndBuildsEverythingAgain) {
    ASSERT_TRUE(started);
    // Copied by value, because the suite is asked again after the restart and must then give a
    // different id.
    const std::string before = AppLauncher::analyticsSuite()->analyticsId();
    ManagerJournal::Clear();
    mc->accountManager->NewAccountEvent.Invoke();
    EXPECT_FALSE(mc->enabled()) << "the launcher stops the frame step while it reloads";
    // Both conditions are needed. The fixture's launch made the first backend call, so the second
    // belongs to the restart, while AtMainMenu alone could still be true from before the reload.
    ASSERT_TRUE(RunUntil([&] { return backend->calls == 2 && AtMainMenu(); }, 400));
    EXPECT_NE(AppLauncher::analyticsSuite()->analyticsId(), before);
    EXPECT_EQ(backend->calls, 2);
    EXPECT_EQ(backend->lastAnalyticsId, AppLauncher::analyticsSuite()->analyticsId());
    std::vector<std::string> destroyed = Journal("destroyed");
    ASSERT_GE(destroyed.size(), kTearDownOrder.size());
    // Only the beginning of the journal is compared, since more destructions may be recorded after
    // the managers in the list. The size check above keeps the end iterator within the vector.
    EXPECT_EQ(std::vector<std::string>(destroyed.begin(), destroyed.begin() + static_cast<long>(kTearDownOrder.size())),
              kTearDownOrder);
    std::vector<std::string> built = Journal("built");
    // The journal was cleared after the first start-up, so a single entry means the restart built
    // this manager once.
    EXPECT_EQ(std::count(built.begin(), built.end(), "TaskManager"), 1);
    EXPECT_EQ(MainController::instance, mc) << "the main controller survives the restart";
}

// Raises each notification twice to separate two things: the event passes on every notification,
// while the background and foreground steps run only when the state really changes.
TEST_F(Lifecycle, PauseAndResumeRunTheBackgroundAndForegroundStepsOncePerTransition) {
    ASSERT_TRUE(started);
    std::vector<bool> raised;
    auto sub = mc->BackgroundedEvent.Subscribe([&](bool paused) { raised.push_back(paused); });
    engine.AdvanceRealTime(12.5);
    // Narrowed to float because it is compared with float values below. The clock is read before
    // the pause is raised, and no time is advanced between the two.
    const float pausedAt = static_cast<float>(engine::Time::realtimeSinceStartupAsDouble());
    engine.RaisePause(true);
    engine.RaisePause(true);
    EXPECT_EQ(raised, (std::vector<bool>{true, true})) << "raised on every notification";
    EXPECT_TRUE(mc->appBackgrounded());
    EXPECT_FLOAT_EQ(mc->backgroundTime(), pausedAt);
    EXPECT_EQ(mc->gameManager->backgroundCount, 1) << "the background step runs once";
    EXPECT_TRUE(Prefs::GetDateTime(PrefName::LastBackgroundTime).has_value());
    EXPECT_TRUE(Logged("[MainController.OnApplicationPause]: Begin backgrounding"));
    EXPECT_TRUE(Logged("[MainController.OnApplicationPause]: Finished backgrounding"));
    // The prefix stops at "12." because the clock was moved on by 12.5 seconds; the digits after
    // the point are left open.
    EXPECT_TRUE(LoggedStartingWith("[MainController.OnApplicationBackground]: Application backgrounded at 12."));

    auto* accounts = dynamic_cast<AccountManager*>(mc->accountManager.get());
    ASSERT_NE(accounts, nullptr);
    // Noted as a baseline, so the checks below count only the sign-ins caused by resuming.
    const int reauthenticated = accounts->reauthenticateCount();
    engine.AdvanceRealTime(40.0);
    engine.RaisePause(false);
    engine.RaisePause(false);
    EXPECT_EQ(raised, (std::vector<bool>{true, true, false, false}));
    EXPECT_FALSE(mc->appBackgrounded());
    EXPECT_EQ(mc->gameManager->foregroundCount, 1);
    // After 40 more seconds the manager must still hold the moment of the pause, not that of the
    // return, or the time away would come out as zero.
    EXPECT_FLOAT_EQ(mc->gameManager->lastBackgroundTime, pausedAt) << "the match measures its time away from it";
    EXPECT_EQ(accounts->reauthenticateCount(), reauthenticated + 1) << "no match: the social platforms sign in again";

    // Repeats a full pause and resume with a match running. The count must stay where the first
    // resume left it.
    mc->gameManager->SetHasGameForTesting(true);
    engine.RaisePause(true);
    engine.RaisePause(false);
    EXPECT_EQ(accounts->reauthenticateCount(), reauthenticated + 1) << "during a match they do not";
}

// The controller compares how far real time and the device clock have moved while the focus was
// away. The first pair of focus changes is the control case with no difference between them.
TEST_F(Lifecycle, ADeviceClockMovedWhileOutOfFocusOpensTheReloadMenuAndStopsTheQueue) {
    ASSERT_TRUE(started);
    // The open count is static and outlives a single test, so it has to start from zero here.
    ServerErrorReloadMenu::ResetForTesting();
    engine.RaiseFocus(false);
    engine.RaiseFocus(true);
    EXPECT_EQ(ServerErrorReloadMenu::openCount(), 0) << "the device clock kept pace";
    engine.RaiseFocus(false);
    engine.AdvanceRealTime(45.0);  // real time runs on while the device clock stands still
    engine.RaiseFocus(true);
    // Real time is now 45 seconds ahead of a device clock that has not moved, which counts as a
    // significant change and opens the menu once.
    EXPECT_EQ(ServerErrorReloadMenu::openCount(), 1);
    EXPECT_TRUE(mc->isShowingServerTimeError());
    EXPECT_TRUE(LoggedStartingWith("[MainController.OnApplicationFocused]: Detected significant device time change."));
}

// Two failures of the same validation request must share one menu. They send no analytics event,
// whereas a failed matchmaker token request does.
TEST_F(Lifecycle, ConnectivityErrorsOpenOneOfflineReloadMenuAndAFailedTokenIsReported) {
    ASSERT_TRUE(started);
    ASSERT_NE(mc->webServiceRequestManager, nullptr);
    mc->webServiceRequestManager->ConnectivityErrorEvent.Invoke(
        ValidationRequest("Validation", "EquipGameItems", DateTime(), nullptr));
    mc->webServiceRequestManager->ConnectivityErrorEvent.Invoke(
        ValidationRequest("Validation", "EquipGameItems", DateTime(), nullptr));
    auto open = MenuBase::OpenMenus();
    EXPECT_EQ(std::count_if(open.begin(), open.end(),
                            [](MenuBase* m) { return m->address() == "Prefabs/OfflineReloadMenu"; }),
              1);
    // Has to be checked before the token request fails, so that the single event found afterwards
    // can only come from that request.
    EXPECT_TRUE(AnalyticsUtils::sentEvents().empty());

    mc->webServiceRequestManager->ConnectivityErrorEvent.Invoke(
        MatchmakerRequest("Matchmaker", "GetToken", DateTime(), nullptr));
    ASSERT_EQ(AnalyticsUtils::sentEvents().size(), 1u);
    EXPECT_EQ(AnalyticsUtils::sentEvents()[0].name, "error");
    EXPECT_EQ(AnalyticsUtils::sentEvents()[0].parameters.at("errorMessage"), "FailedJoinLobby");
    EXPECT_EQ(AnalyticsUtils::sentEvents()[0].parameters.at("networkOperatorName"), "N/A");
}

// Shows that the overlay is laid over the top menu without hiding it, and that closing it makes
// that menu the top one again.
TEST_F(Lifecycle, TheLoadingOverlayOpensOnTheTopMenuAndCloses) {
    ASSERT_TRUE(started);
    // The template is registered first so that Create has something to build the menu from. This
    // menu then serves as the known top menu under the overlay.
    RegisterPlainMenuTemplate("Prefabs/MainMenu");
    MenuBase* root = MenuBase::Create("Prefabs/MainMenu", nullptr, false);
    mc->ShowLoadingScreen();
    ASSERT_NE(mc->loadingMenu(), nullptr);
    EXPECT_EQ(mc->loadingMenu()->address(), "Prefabs/LoadingMenu");
    EXPECT_EQ(mc->loadingMenu()->previousMenu(), root);
    EXPECT_FALSE(root->hidden());
    mc->HideLoadingScreen();
    EXPECT_EQ(mc->loadingMenu(), nullptr);
    EXPECT_EQ(MenuBase::topMenu(), root);
    mc->HideLoadingScreen();  // nothing kept: nothing happens
}

TEST_F(Lifecycle, SceneLoadsCarryTheLevelLoadTimeAndTheMainMenuComesBackOnRequest) {
    ASSERT_TRUE(started);
    mc->StartLoadLevelStopwatch();
    // The clock moves only while the stopwatch runs, so the quarter of a second becomes the 250ms
    // in the scene's log line.
    engine.AdvanceRealTime(0.25);
    mc->StopLoadLevelStopwatch();
    EXPECT_NEAR(mc->GetLoadLevelTime(), 0.25f, 1e-4f);
    engine::SceneManager::Get().RegisterScene("Level", [](engine::Scene&) {});
    engine::SceneManager::Get().LoadScene("Level");
    Frame();
    EXPECT_TRUE(Logged("[MainController.OnSceneLoaded]: Scene Level loaded in 250ms"));

    int called = 0;
    // The stopwatch is not started again for this load, so the log line for the main menu repeats
    // the 250ms of the earlier measurement.
    mc->GoToMainMenu([&] { ++called; });
    ASSERT_TRUE(RunUntil([&] { return called > 0; }, 20));
    EXPECT_EQ(engine::SceneManager::Get().ActiveSceneName(), "MainMenu");
    EXPECT_TRUE(Logged("[MainController.OnSceneLoaded]: Scene MainMenu loaded in 250ms")) << "the stopwatch is kept";
    mc->GoToMainMenu([&] { ++called; });
    // No frame runs after the request, so the callback must come from within the call. A total of
    // exactly two also shows that the first request called back only once.
    EXPECT_EQ(called, 2) << "already there: called back at once";
}

TEST_F(Lifecycle, LowMemoryLogsTheAvailableMemoryAndFreesWhatItCan) {
    ASSERT_TRUE(started);
    engine::PlatformRuntime::Get().device.isAndroid = true;
    // In units of 1024 * 1024 bytes this is 1572864000 / 1048576 = 1500, the figure expected in
    // the log.
    engine::PlatformRuntime::Get().device.availableMemoryBytes = 1572864000;
    // The start-up may have freed memory already, so the check is for one more than this count.
    const int freed = AppLauncher::instance()->freeMemoryCount();
    engine.RaiseLowMemory();
    EXPECT_TRUE(Logged("[AppLauncher.OnLowMemory] The system is running out of memory"));
    EXPECT_TRUE(Logged("Available Memory: 1500 MB"));
    EXPECT_EQ(AppLauncher::instance()->freeMemoryCount(), freed + 1);
}

TEST_F(Lifecycle, ALanguageChangeRelocalisesEveryEnabledLocalisableComponent) {
    ASSERT_TRUE(started);
    auto* shown = engine::GameObject::Create("Shown")->AddComponent<Text>();
    auto* off = engine::GameObject::Create("Off")->AddComponent<Text>();
    off->SetEnabled(false);
    auto* localization = dynamic_cast<Localization*>(mc->localization);
    ASSERT_NE(localization, nullptr);
    EXPECT_EQ(localization->languageCode(), "en");
    // Loads the language that is already active, which must still reach the components. The
    // enabled one goes from zero to one call, and the disabled one stays at zero.
    localization->LoadLanguage("en");
    EXPECT_EQ(shown->localized, 1);
    EXPECT_EQ(off->localized, 0);
}

// Stands outside the Lifecycle fixture, whose constructor returns only after waiting for the main
// menu, too late for a request made during the start-up.
TEST(LifecycleLaunch, GoingToTheMainMenuDuringTheStartUpLoadsNothingAndCallsBackThere) {
    struct Fixture : brenmoor::testing::Startup {
        // GoogleTest's Test class leaves TestBody pure virtual, so an empty body is needed to
        // create the fixture by hand. Made this way, only its constructor and destructor run by
        // themselves; the framework does not call SetUp or TearDown on it.
        void TestBody() override {}
    } f;
    f.Launch();
    ASSERT_TRUE(f.RunUntil([] { return MainController::instance != nullptr; }));
    int called = 0;
    MainController::instance->GoToMainMenu([&] { ++called; });
    // The request must wait: the main menu is not there yet, so an immediate callback would be too
    // early.
    EXPECT_EQ(called, 0);
    ASSERT_TRUE(f.RunUntil(brenmoor::testing::Startup::AtMainMenu));
    EXPECT_EQ(called, 1);
    const std::vector<std::string> stages = f.Stages();
    // A single stage entry shows that the early request was met by the start-up's own load and did
    // not cause a second one.
    EXPECT_EQ(std::count(stages.begin(), stages.end(), "[MainController] MainMenu loaded"), 1);
}

// Checks the dialog in two steps: creating it sends one error event carrying the message it was
// given, and its support button opens one mail link.
TEST_F(Lifecycle, TheSaveDataDialogSendsItsAnalyticsAndOpensTheSupportMail) {
    ASSERT_TRUE(started);
    AnalyticsUtils::ClearSentEvents();
    auto* menu = SaveDataCorruptionMenu::Create("SaveDataCorrupted");
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(AnalyticsUtils::sentEvents().size(), 1u);
    EXPECT_EQ(AnalyticsUtils::sentEvents()[0].name, "error");
    EXPECT_EQ(AnalyticsUtils::sentEvents()[0].parameters.at("errorMessage"), "SaveDataCorrupted");

    engine::PlatformRuntime::Get().ClearCalls();
    // Counted after ClearCalls, so the comparison holds whether or not that call empties the list
    // of links.
    const size_t linksBefore = engine::PlatformRuntime::Get().openedLinks().size();
    menu->OnContactSupportButtonClicked();
    const auto& links = engine::PlatformRuntime::Get().openedLinks();
    ASSERT_EQ(links.size(), linksBefore + 1);
    const std::string& mail = links.back();
    EXPECT_EQ(mail.rfind("mailto:", 0), 0u) << mail;
    // The subject is looked for in its percent-encoded form, with each space as %20, as a mailto
    // link requires.
    EXPECT_NE(mail.find("Save%20Data%20Corrupted"), std::string::npos) << mail;
    EXPECT_NE(mail.find("&body="), std::string::npos) << mail;
}
