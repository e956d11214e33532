// Launch analytics in the running program on the offline backend: the crash-report metadata
// refreshed once a second from the run's account, scene, ads, analytics session and build; the
// load time without background or paused-queue time; the attribute snapshot; and the account
// switch and restore events with the record that waits across the restart.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/WebServiceRequestManager.h"
#include "backend/nodes/LoginNodes.h"
#include "backend/nodes/UserResultNode.h"
#include "data/items/PlayerItems.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "menus/main/MainMenu.h"
#include "root/AppLaunchAnalyticsManager.h"
#include "root/GameStatsObserver.h"
#include "core/events/GameEventMessages.h"
#include "core/events/GameEventMessenger.h"
#include "data/items/MatchStatsTracker.h"
#include "services/analytics/AccountAnalyticsManager.h"
#include "services/analytics/AnalyticsEvent.h"
#include "social/AccountManager.h"
#include "social/GuildManager.h"
#include "social/guilds/library/Guild.h"
#include "social/platforms/PlatformSignInServices.h"

#include "root/LaunchAnalyticsWiring.h"
#include "services/ads/AdManager.h"
#include "services/analytics/AnalyticsSuite.h"
#include "services/crash/CrashReporterPlatform.h"
#include "services/crash/CrashReportsManager.h"
#include "integration/StartupFixture.h"

namespace brenmoor::testing {
namespace launch_analytics {
namespace {

// Fixture for the launch tests. The crash reporter's custom keys and the crash metadata live in
// process-wide objects, so they are cleared before and after each test; otherwise a key left by
// one test could satisfy a check in the next.
struct LaunchAnalyticsStartup : Startup {
    LaunchAnalyticsStartup() {
        BackendStandIn::Set(nullptr);
        CrashReporterPlatform::Instance().Clear();
        CrashReportUserMetadata::Instance().Clear();
    }
    ~LaunchAnalyticsStartup() override {
        // The signed-in Play Games test sets `authenticated` on this shared platform, and the
        // reset here keeps that sign-in from reaching the tests that follow.
        GooglePlayGamesPlatform::Shared().Reset();
        CrashReporterPlatform::Instance().Clear();
        CrashReportUserMetadata::Instance().Clear();
    }
    // Reads one custom key of the crash reporter. A missing key comes back as "<absent>", so a
    // check can tell it from a key holding an empty text. The result is a copy and stays valid
    // when the keys are refreshed.
    static std::string Key(const char* key) {
        auto keys = CrashReporterPlatform::Instance().customKeys();
        auto it = keys.find(key);
        return it == keys.end() ? std::string("<absent>") : it->second;
    }
    // Restarts in-process and waits for the new run's main menu.
    bool Restart() {
        AppLauncher::instance()->RestartApp();
        // Two waits are needed: right after the restart call the old run's menu may still be up,
        // and waiting for the main menu alone could succeed on it. False means one of the waits
        // ran out. After a restart, tests must read MainController::instance again, as the
        // pointers they took belong to the run before.
        if (!RunUntil([] { return !AtMainMenu(); }, 100)) return false;
        return RunUntil(AtMainMenu, 400);
    }
    // Runs a little over one refresh interval.
    void Refresh() {
        // 40 frames of 1/30 s make about 1.33 s, which passes the one-second refresh at least
        // once. The crash keys change on a refresh and not with the event behind them, so tests
        // call this between a change and its check.
        for (int i = 0; i < 40; ++i) Frame();
    }
    // Every event the suite is handed from now on, copied as it was sent.
    struct Recorder {
        std::vector<AnalyticsEvent> sent;
        // The handler holds `this`, so a Recorder must stay where it was built and not be copied
        // or moved. Being declared after `sent`, the subscription is destroyed before the vector
        // its handler writes to.
        engine::Subscription subscription = AnalyticsSuite::AnalyticsEventSendingEvent.Subscribe(
            [this](AnalyticsEvent& event) { sent.push_back(event); });
        // Picks the recorded events of one name, in sending order. The pointers lead into `sent`:
        // another recorded event or a clear() can leave them dangling, so call this again after
        // each step that may send something.
        std::vector<const AnalyticsEvent*> Named(AnalyticsEventName name) const {
            std::vector<const AnalyticsEvent*> out;
            for (const AnalyticsEvent& event : sent)
                if (event.eventName == name) out.push_back(&event);
            return out;
        }
    };
};

// Checks the keys against the live objects they come from, then changes one source at a time and
// refreshes. Expected ids are read from the running game since they are not fixed in the test.
TEST_F(LaunchAnalyticsStartup, CrashKeysFollowTheAccountTheSceneTheAdsAndTheAnalyticsSession) {
    InstallDatabase();
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    MainController* mc = MainController::instance;
    ASSERT_NE(mc->launchAnalyticsWiring, nullptr);
    CrashReportsManager* crash = mc->launchAnalyticsWiring->crashReportsManager();
    ASSERT_NE(crash, nullptr);
    EXPECT_EQ(CrashReportsManager::instance(), crash);
    EXPECT_TRUE(crash->isRefreshing());
    Refresh();

    EXPECT_EQ(Key("userId"), mc->localUser->userId);
    EXPECT_EQ(Key("analyticsId"), mc->localUser->analyticsId);
    EXPECT_EQ(Key("userLevel"), std::to_string(mc->localUser->GetLevel()));
    EXPECT_EQ(Key("currentScene"), "MainMenu");
    EXPECT_EQ(Key("activeAdType"), "None");
    EXPECT_EQ(Key("buildId"), mc->buildInformation()->buildId());
    EXPECT_EQ(Key("firstLaunch"), AppLauncher::isFirstLaunch ? "true" : "false");
    EXPECT_NE(Key("gameTime"), "<absent>");
    EXPECT_EQ(CrashReportUserMetadata::Instance().Get("userId"), Key("userId")) << "the handler's metadata too";
    const std::string session = Key("sessionId");
    // "Unknown" is the value for a run without a session, as the end of the test shows, so it is
    // ruled out before the key is compared with the first platform's session id.
    EXPECT_NE(session, "Unknown");
    EXPECT_EQ(session, AppLauncher::analyticsSuite()->GetPlatforms().front()->sessionId());

    // An ad plays, then ends unfinished: the type goes back to "None".
    mc->adManager->AdStartedEvent.Invoke(AdTypeCategory::Rewarded);
    Refresh();
    EXPECT_EQ(Key("activeAdType"), "Rewarded");
    mc->adManager->AdViewedEvent.Invoke(AdTypeCategory::Rewarded, false);
    Refresh();
    EXPECT_EQ(Key("activeAdType"), "None");

    // A stopped relay (a sandbox account) has no session.
    AppLauncher::analyticsSuite()->Stop();
    Refresh();
    EXPECT_EQ(Key("sessionId"), "Unknown");
}

// The crash reports component outlives a restart while the main controller and its ad manager are
// replaced. The pointer comparison proves that the new run took over the existing component, and
// the ad event that it listens to the new run's manager.
TEST_F(LaunchAnalyticsStartup, ARestartKeepsOneCrashReportsComponentAndItsRefresh) {
    InstallDatabase();
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    CrashReportsManager* first = CrashReportsManager::instance();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(Restart());
    EXPECT_EQ(CrashReportsManager::instance(), first);
    EXPECT_EQ(MainController::instance->launchAnalyticsWiring->crashReportsManager(), first);
    EXPECT_TRUE(first->isRefreshing());
    // The new run's ad manager is the one listened to.
    MainController::instance->adManager->AdStartedEvent.Invoke(AdTypeCategory::Interstitial);
    Refresh();
    EXPECT_EQ(Key("activeAdType"), "Interstitial");
    EXPECT_EQ(Key("userId"), MainController::instance->localUser->userId);
}

TEST_F(LaunchAnalyticsStartup, LoadTimeLeavesOutTheBackgroundAndThePausedRequestQueue) {
    InstallDatabase();
    // Recording starts before the launch so that an event sent at any point of loading is caught,
    // one sent too early included.
    Recorder recorder;
    Launch();
    // Waits for the wiring and no further: loading is still going on, which the background check
    // below depends on.
    ASSERT_TRUE(RunUntil([] { return MainController::instance != nullptr && MainController::instance->launchAnalyticsWiring; }));
    MainController* mc = MainController::instance;
    // In the background during loading: nothing is sent and the time does not count.
    engine.RaisePause(true);
    engine.AdvanceRealTime(50.0);
    engine.RaisePause(false);
    EXPECT_TRUE(recorder.Named(AnalyticsEventName::gameAttributeUpdate).empty());
    // The request queue paused for a long while once the main controller initialised.
    engine::Subscription initialised = mc->InitializationEvent.Subscribe([&](IMainController*) {
        ASSERT_NE(mc->webServiceRequestManager, nullptr);
        mc->webServiceRequestManager->Pause();
        // Real time moves on while the queue stands paused, so these 100 s fall wholly between
        // Pause and Resume and must be taken off the load time.
        engine.AdvanceRealTime(100.0);
        mc->webServiceRequestManager->Resume();
    });
    ASSERT_TRUE(RunUntil(AtMainMenu));
    Frame();

    const auto launches = recorder.Named(AnalyticsEventName::gameLaunchSuccess);
    ASSERT_EQ(launches.size(), 1u);
    const JsonValue loadTime = launches[0]->GetParam(AnalyticsEventParameter::loadTime);
    ASSERT_TRUE(loadTime.IsDouble());
    EXPECT_GT(loadTime.AsDouble(), 0.0);
    // Some frames of 1/30 s; neither the 50 s nor the 100 s.
    EXPECT_LT(loadTime.AsDouble(), 20.0);
    ASSERT_EQ(recorder.Named(AnalyticsEventName::gameAttributeUpdate).size(), 1u) << "once, at the end of loading";
    EXPECT_FALSE(AppLaunchAnalyticsManager::instance()->isLoading());

    // After loading each move to the background sends the snapshot.
    for (int i = 0; i < 2; ++i) {
        engine.RaisePause(true);
        engine.RaisePause(false);
    }
    // One snapshot from the end of loading and one for each of the two moves to the background
    // make 3; coming back to the front adds none.
    EXPECT_EQ(recorder.Named(AnalyticsEventName::gameAttributeUpdate).size(), 3u);
    // A restart does not measure again.
    ASSERT_TRUE(Restart());
    Frame();
    // The recorder has listened across the restart, so a count that stays at 1 means the second
    // run sent no launch event.
    EXPECT_EQ(recorder.Named(AnalyticsEventName::gameLaunchSuccess).size(), 1u);
}

// The load time starts with the launcher's load hook: what comes before the loading scene
// (the store, the clock, the consent manager, the analytics suite) and the asset system's
// wait count too.
TEST_F(LaunchAnalyticsStartup, LoadTimeRunsFromTheLoadHook) {
    InstallDatabase();
    Recorder recorder;
    Launch();
    ASSERT_NE(AppLaunchAnalyticsManager::instance(), nullptr) << "timing before the loading scene is built";
    EXPECT_TRUE(AppLaunchAnalyticsManager::instance()->isLoading());
    // These 30 s pass after the launch call but before the main menu, with no pause around them.
    // They must therefore appear in full in the load time, the reverse of the test above.
    engine.AdvanceRealTime(30.0);
    ASSERT_TRUE(RunUntil(AtMainMenu));
    Frame();
    const auto launches = recorder.Named(AnalyticsEventName::gameLaunchSuccess);
    ASSERT_EQ(launches.size(), 1u);
    const JsonValue loadTime = launches[0]->GetParam(AnalyticsEventParameter::loadTime);
    ASSERT_TRUE(loadTime.IsDouble());
    EXPECT_GE(loadTime.AsDouble(), 30.0);
}

// The skins are listed out of id order on purpose. The snapshot writes one digit per skin by
// rising id, so 93301, 93302, 93303, 93307 and 93309 must come out in that order whatever the
// order here.
const char* const kSnapshotLinks = R"(
  {"id": 93303, "path": "Cosmetics/Skins/Three", "typeName": "SnakeSkinItemDescription"},
  {"id": 93301, "path": "Cosmetics/Skins/One", "typeName": "SnakeSkinItemDescription"},
  {"id": 93307, "path": "Cosmetics/Skins/Seven", "typeName": "SnakeSkinItemDescription"},
  {"id": 93302, "path": "Cosmetics/Skins/Two", "typeName": "SnakeSkinItemDescription"},
  {"id": 93309, "path": "Cosmetics/Skins/Nine", "typeName": "SnakeSkinItemDescription"},
  {"id": 93401, "path": "Chests/Queued/Bronze", "typeName": "QueuedChestItemDescription"},
  {"id": 93402, "path": "Chests/Queued/Gold", "typeName": "QueuedChestItemDescription"},
  {"id": 93403, "path": "Chests/Queued/BronzeToo", "typeName": "QueuedChestItemDescription"},
  {"id": 93404, "path": "Chests/Queued/Odd", "typeName": "QueuedChestItemDescription"})";
// Two chests share the bronze type, so their counts have to be added up under one parameter. The
// odd one has the type "UNDEFINED" and must count nowhere.
const char* const kSnapshotRecords = R"(
  "Cosmetics/Skins/Three": {}, "Cosmetics/Skins/One": {}, "Cosmetics/Skins/Seven": {}, "Cosmetics/Skins/Two": {},
  "Cosmetics/Skins/Nine": {},
  "Chests/Queued/Bronze": {"analyticsOwnedType": "bronzeChestsOwned"},
  "Chests/Queued/Gold": {"analyticsOwnedType": "goldChestsOwned"},
  "Chests/Queued/BronzeToo": {"analyticsOwnedType": "bronzeChestsOwned"},
  "Chests/Queued/Odd": {"analyticsOwnedType": "UNDEFINED"})";

TEST_F(LaunchAnalyticsStartup, TheAttributeSnapshotReadsSkinsChestsVipGuildAndDeviceIds) {
    InstallDatabase(kSnapshotLinks, kSnapshotRecords);
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    MainController* mc = MainController::instance;
    BrenmoorLocalUser& user = *mc->localUser;
    DescriptionDatabase& db = DescriptionDatabase::instance();
    // Gives skins One and Nine, 2 + 1 bronze chests of two kinds, 1 gold chest and 4 odd ones. The
    // snapshot should then report bronze 3, gold 1 and a chest count of 4, since the 4 odd chests
    // are left out.
    for (auto [id, count] : {std::pair{93301, 1}, {93309, 1}, {93401, 2}, {93403, 1}, {93402, 1}, {93404, 4}}) {
        const auto* description = db.FindDescription<ItemDescription>(id);
        ASSERT_NE(description, nullptr) << id;
        user.AddItem(*description, count);
    }
    engine::DesktopDevice& device = engine::PlatformRuntime::Get().device;

    struct Case {
        const char* name;
        bool android;
        bool limitAdTracking;
        bool expectAdvertisingId;
    };
    // Both ids are set on the device in each case, so what decides is the platform and the
    // tracking choice: the Android id needs Android, the advertising id needs Android and tracking
    // that is not limited.
    const Case cases[] = {{"desktop", false, false, false},
                          {"android, tracking limited", true, true, false},
                          {"android, with consent", true, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device.isAndroid = c.android;
        device.androidId = "android-1";
        device.limitAdTracking = c.limitAdTracking;
        device.advertisingId = "ad-1";
        // A new recorder for each case keeps the count at exactly one event, without those of the
        // cases before.
        Recorder recorder;
        AppLaunchAnalyticsManager::SendGameAttributeUpdateEvent();
        const auto sent = recorder.Named(AnalyticsEventName::gameAttributeUpdate);
        ASSERT_EQ(sent.size(), 1u);
        const AnalyticsEvent& event = *sent[0];
        // Of the five test skins the first and last are owned, which gives "10001" after the three
        // shipped ones. A user owning 10400 but neither 20320 nor 20321 would get "100" + "10001"
        // = "10010001".
        EXPECT_EQ(event.GetParam(AnalyticsEventParameter::snakesOwned).AsString(),
                  std::string(user.HasItem(10400) ? "1" : "0") + (user.HasItem(20320) ? "1" : "0") +
                      (user.HasItem(20321) ? "1" : "0") + "10001")
            << "the shipped skins 10400, 20320 and 20321 sort before the five";
        EXPECT_EQ(event.GetParam(AnalyticsEventParameter::bronzeChestsOwned).AsInt(), 3);
        EXPECT_EQ(event.GetParam(AnalyticsEventParameter::goldChestsOwned).AsInt(), 1);
        EXPECT_EQ(event.GetParam(AnalyticsEventParameter::chestCount).AsInt(), 4) << "UNDEFINED adds nothing";
        // No silver chest is owned, and the parameter is then left out altogether instead of being
        // sent as 0.
        EXPECT_FALSE(event.ContainsParam(AnalyticsEventParameter::silverChestsOwned));
        EXPECT_EQ(event.GetParam(AnalyticsEventParameter::vipStatus).AsString(), "NotVIP");
        EXPECT_FALSE(event.ContainsParam(AnalyticsEventParameter::clubID)) << "not in a guild";
        EXPECT_FALSE(event.ContainsParam(AnalyticsEventParameter::clubName));
        EXPECT_EQ(event.GetParam(AnalyticsEventParameter::xpLevel).AsInt(), user.GetLevel());
        EXPECT_EQ(event.ContainsParam(AnalyticsEventParameter::deviceAndroidID), c.android);
        EXPECT_EQ(event.ContainsParam(AnalyticsEventParameter::deviceAdvertisingID), c.expectAdvertisingId);
        const int bucket = event.GetParam(AnalyticsEventParameter::testBucket).AsInt();
        EXPECT_GE(bucket, 0);
        EXPECT_LE(bucket, 999);
    }
    // The device belongs to the shared platform runtime and keeps what the last case set, so it is
    // turned back into a desktop before the guild part.
    device.isAndroid = false;

    // In a guild the snapshot names it.
    guilds::Guild settings;
    settings.name("Night Owls");
    settings.joinPolicy(JoinPolicy::Public);
    bool created = false;
    // The answer comes through a callback, possibly some frames later, so the test runs frames
    // until it reports success before it looks at the guild.
    mc->guildManager->CreateGuild(settings, [&](const IOwnDetailGuildResultNode* result) { created = IsGuildSuccess(result); });
    ASSERT_TRUE(RunUntil([&] { return created; }, 100));
    const guilds::IGuild* guild = mc->guildManager->guild();
    ASSERT_NE(guild, nullptr);
    ASSERT_TRUE(guild->id().has_value());
    Recorder recorder;
    AppLaunchAnalyticsManager::SendGameAttributeUpdateEvent();
    const auto sent = recorder.Named(AnalyticsEventName::gameAttributeUpdate);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetParam(AnalyticsEventParameter::clubID).AsString(), *guild->id());
    EXPECT_EQ(sent[0]->GetParam(AnalyticsEventParameter::clubName).AsString(), "Night Owls");
}

TEST_F(LaunchAnalyticsStartup, ClosingTheProfileMenuSendsTheSnapshotOnlyAfterAChange) {
    InstallDatabase();
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    PlayerProfileItem* profile = MainController::instance->localUser->playerProfileItem();
    ASSERT_NE(profile, nullptr);
    for (bool change : {false, true}) {
        SCOPED_TRACE(change ? "renamed" : "unchanged");
        Recorder recorder;
        engine::GameObject* menu = engine::Templates::Get().TryInstantiate(MainMenu::PROFILE_MENU_PREFAB, nullptr);
        ASSERT_NE(menu, nullptr);
        // The frame lets the new menu start up before the name changes, so that the change falls
        // within the time the menu is open.
        Frame();
        if (change) profile->name += "x";
        // Destroying at once closes the menu while this round's recorder still listens. Each round
        // has its own menu and recorder, so the expected counts are 0 without a change and 1 with
        // one.
        engine::DestroyImmediate(menu);
        EXPECT_EQ(recorder.Named(AnalyticsEventName::gameAttributeUpdate).size(), change ? 1u : 0u);
    }
}

TEST_F(LaunchAnalyticsStartup, ASwitchedToAccountIsRestoredByTheSamePlatformAndIdOnly) {
    InstallDatabase();
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    MainController* mc = MainController::instance;
    IAccountManager& accounts = *mc->accountManager;
    Recorder recorder;
    auto google = std::make_shared<GooglePlayLoginNode>();
    google->googleId = "g-1";
    SwitchAccountResultNode result;
    result.analyticsId = "an-next";
    // The event is raised by hand, so no account really changes and the restart further down has
    // to be asked for by the test. With false as the last argument, the switch is reported as
    // orphaned.
    accounts.SwitchAccountEvent.Invoke(google, result, false);
    const auto switches = recorder.Named(AnalyticsEventName::gameAccountSwitch);
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(switches[0]->GetParam(AnalyticsEventParameter::accountSwitched).AsString(), "GooglePlay");
    EXPECT_TRUE(switches[0]->GetParam(AnalyticsEventParameter::orphaned).AsBool());
    EXPECT_EQ(switches[0]->GetParam(AnalyticsEventParameter::userIDSwitch).AsString(), "an-next");
    // The whole stored text is compared, field order included. These three values are what a later
    // sign-in is held against.
    EXPECT_EQ(Prefs::RawGetString("pendingRestore", ""),
              R"({"platform":"GooglePlay","platformId":"g-1","analyticsId":"an-next"})");

    // The record survives the restart the switch causes.
    ASSERT_TRUE(Restart());
    mc = MainController::instance;
    IAccountManager& next = *mc->accountManager;
    auto facebook = std::make_shared<FacebookLoginNode>();
    // The same id text as the Google login, so the platform alone sets this login apart from the
    // record.
    facebook->user_id = "g-1";
    auto otherGoogle = std::make_shared<GooglePlayLoginNode>();
    otherGoogle->googleId = "g-2";
    BrenmoorLocalUser stranger;
    // This user comes with the matching Google login, so the analytics id is the one thing that
    // can turn the restore down.
    stranger.analyticsId = "an-other";
    struct Case {
        const char* name;
        LocalUser* user;
        LoginNodePtr login;
        bool restored;
    };
    // The order matters: a match uses up the record, so it comes last, and the three mismatches
    // before it must leave the record in place for it. A null user brings no analytics id to
    // compare, and platform and platform id then suffice.
    const Case cases[] = {{"another platform", nullptr, facebook, false},
                          {"another platform id", nullptr, otherGoogle, false},
                          {"another analytics id", &stranger, google, false},
                          {"the same platform and id, no user", nullptr, google, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.sent.clear();
        next.AuthenticatedWithSocialPlatformEvent.Invoke(c.user, c.login);
        const auto restores = recorder.Named(AnalyticsEventName::gameAccountRestore);
        ASSERT_EQ(restores.size(), c.restored ? 1u : 0u);
        if (c.restored) {
            EXPECT_EQ(restores[0]->GetParam(AnalyticsEventParameter::accountRestored).AsString(), "GooglePlay");
        }
        // The record stays after each refused sign-in and is gone after the restore, so the same
        // switch cannot be restored twice.
        EXPECT_EQ(Prefs::RawHas("pendingRestore"), !c.restored);
    }
}

TEST_F(LaunchAnalyticsStartup, AnUnreadableRestoreRecordIsDroppedAndTheSignInGoesOn) {
    InstallDatabase();
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    Prefs::RawSetString("pendingRestore", "{not json");
    Recorder recorder;
    auto google = std::make_shared<GooglePlayLoginNode>();
    google->googleId = "g-1";
    bool laterHandlerRan = false;
    // This handler is added after launch, behind the one that reads the record. If the parsing
    // error escaped from that one, Invoke would end early and this handler would not run.
    engine::Subscription later = MainController::instance->accountManager->AuthenticatedWithSocialPlatformEvent.Subscribe(
        [&](LocalUser*, const LoginNodePtr&) { laterHandlerRan = true; });
    MainController::instance->accountManager->AuthenticatedWithSocialPlatformEvent.Invoke(nullptr, google);
    EXPECT_TRUE(laterHandlerRan);
    EXPECT_FALSE(Prefs::RawHas("pendingRestore"));
    EXPECT_TRUE(recorder.Named(AnalyticsEventName::gameAccountRestore).empty());
}

TEST_F(LaunchAnalyticsStartup, PlayGamesStatisticsFollowTheBusAndAreDroppedWhileSignedOut) {
    InstallDatabase();
    // The recorded batches are process-wide. Without this reset, before the launch, batches of an
    // earlier test would break the check that nothing was sent.
    PlayGamesEventsPlatform::Shared().Reset();
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    GameStatsObserver* observer = MainController::instance->launchAnalyticsWiring->gameStatsObserver();
    ASSERT_NE(observer, nullptr);
    ASSERT_NE(observer->gameStatsService(), nullptr);
    // This desktop run is not signed in to Play Games: the user's level and what the bus
    // carries are dropped at once.
    GameEventMessenger::PublishMessage(
        std::make_shared<SnakeKillMessage>(GameMode::EndlessMode, SnakeDeathType::HeadCollision, std::nullopt, 1));
    auto tracker = std::make_shared<MatchStatsTracker>();
    GameEventMessenger::PublishMessage(std::make_shared<MatchEndMessage>(tracker, false, nullptr));
    // Both places are checked: an empty batch list alone could mean that the events were waiting
    // in the queue for a later sign-in.
    EXPECT_EQ(observer->gameStatsService()->queuedCount(), 0u);
    EXPECT_TRUE(PlayGamesEventsPlatform::Shared().recordedBatches.empty());
    // A restart replaces the observer with one of the new run.
    engine::WeakRef<GameStatsObserver> first(observer);
    ASSERT_TRUE(Restart());
    EXPECT_EQ(first.Get(), nullptr);
    EXPECT_NE(MainController::instance->launchAnalyticsWiring->gameStatsObserver(), nullptr);
}

TEST_F(LaunchAnalyticsStartup, SignedInPlayGamesGetTrophiesKillsAndEachMatchsNewPelletsAndPowerUps) {
    InstallDatabase();
    PlayGamesEventsPlatform::Shared().Reset();
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    BrenmoorLocalUser& user = *MainController::instance->localUser;
    const ItemDescription* trophies = DescriptionDatabase::instance().FindDescription<ItemDescription>(GameStatsObserver::TROPHY_ID);
    ASSERT_NE(trophies, nullptr);
    // Signing in after the main menu is reached means that what was reported during the launch has
    // already been dropped, so the first step sees its own events alone.
    GooglePlayGamesPlatform::Shared().localPlayer.authenticated = true;
    PlayGamesEventsPlatform& platform = PlayGamesEventsPlatform::Shared();
    // One tracker serves several steps below, since the observer has to remember what it has
    // already reported for a match.
    auto match = std::make_shared<MatchStatsTracker>();
    auto ended = [](const std::shared_ptr<MatchStatsTracker>& tracker) {
        GameEventMessenger::PublishMessage(std::make_shared<MatchEndMessage>(tracker, false, nullptr));
    };
    struct Step {
        const char* name;
        std::function<void()> act;
        std::vector<PlayGamesEvent> sent;
    };
    // The steps build on each other and must run in this order. For the shared match the pellets
    // go from 12 to 20, so the reports are 12, nothing, then 20 - 12 = 8. Amounts of zero send no
    // event at all.
    const Step steps[] = {
        {"trophies won", [&] { user.AddItem(*trophies, 3); }, {{"trophiesWon", "trophyAmountWon", 3, false}}},
        {"refunded trophies",
         [&] {
             // Items handed out between the two refund events are not winnings, so these 2
             // trophies send nothing. The next step shows that counting resumes afterwards, with 1
             // and not 3.
             user.PreRefundEvent.Invoke();
             user.AddItem(*trophies, 2);
             user.PostRefundEvent.Invoke();
         },
         {}},
        {"trophies after the refund", [&] { user.AddItem(*trophies, 1); }, {{"trophiesWon", "trophyAmountWon", 1, false}}},
        {"a snake defeated",
         [] {
             GameEventMessenger::PublishMessage(std::make_shared<SnakeKillMessage>(
                 GameMode::EndlessMode, SnakeDeathType::HeadCollision, std::nullopt, 1));
         },
         {{"snakesDefeated", "snakeAmountDefeated", 1, false}}},
        {"a match's first report",
         [&] {
             // Power-ups of different kinds are added into one amount: 1 ghost and 1 magnet bomb
             // make 2. They are unchanged in the later reports of this match and so are not sent
             // again.
             match->pelletStats.pelletCollectedCount = 12;
             match->ghostUsed = 1;
             match->magnetBombUsed = 1;
             ended(match);
         },
         {{"applesEaten", "appleAmountEaten", 12, false}, {"powerupsUsed", "powerupAmountUsed", 2, false}}},
        {"the same match again", [&] { ended(match); }, {}},
        {"the same match with more pellets",
         [&] {
             match->pelletStats.pelletCollectedCount = 20;
             ended(match);
         },
         {{"applesEaten", "appleAmountEaten", 8, false}}},
        {"another match", [&] {
             // A new tracker starts from zero: 1 fireball and 2 magnets give 3, with nothing taken
             // off for the match before. It has no pellets, so no apples event is expected.
             auto next = std::make_shared<MatchStatsTracker>();
             next->fireballUsed = 1;
             next->magnetUsed = 2;
             ended(next);
         },
         {{"powerupsUsed", "powerupAmountUsed", 3, false}}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // The platform keeps the batches of all steps, so the count before the step marks where
        // its own begin. They are joined into one list: how events are split into batches does not
        // matter, but their order does.
        const std::size_t before = platform.recordedBatches.size();
        step.act();
        std::vector<PlayGamesEvent> sent;
        for (std::size_t i = before; i < platform.recordedBatches.size(); ++i)
            sent.insert(sent.end(), platform.recordedBatches[i].begin(), platform.recordedBatches[i].end());
        EXPECT_EQ(sent, step.sent);
    }
}

}  // namespace
}  // namespace launch_analytics
}  // namespace brenmoor::testing
