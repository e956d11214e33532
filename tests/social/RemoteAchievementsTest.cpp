/*
 * Checks how local achievement progress is mirrored to a game platform: when a report is sent,
 * when it is skipped and when a mirror counts as ready. Most tests use a scripted service whose
 * `store` supplies the loaded percentages and whose `reports` records what was sent; `holdAnswers`
 * keeps replies back until AnswerPending. The Google Play and Game Center mirrors send nothing
 * until a load has succeeded. Game Center loads are answered through a plugin component on a game
 * object, so those tests also create an engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "data/items/TypedMessageBases.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "social/platforms/RemoteAchievements.h"
#include "support/ScriptedSocialPlatform.h"

using namespace brenmoor;

namespace {

// An achievement that no game event moves: the tests set its progress.
class SetAchievement final : public Achievement {
public:
    using Achievement::Achievement;
    bool Supports(const IGameEventMessage&) const override { return false; }
    float CalculateProgression(const IGameEventMessage&) const override { return 0.0f; }
};

// `description` is declared before `achievement`, which is built from it, and so is destroyed
// after it. The service's list starts with the achievement at 20 percent, below the values the
// tests report.
struct Fixture : ::testing::Test {
    AchievementDescription description;
    std::unique_ptr<Achievement> achievement;
    PlatformAchievementService platform;

    Fixture() {
        description.id = 7;
        // A complete value of 100 makes progress and percentage the same number: Progress(30) is
        // 30 percent.
        description.completeValue = 100;
        // The two platform ids differ, so a report shows which one the mirror picked.
        description.googlePlayGameServicesId = "gp_ach";
        description.gameCenterId = "gc_ach";
        achievement = std::make_unique<SetAchievement>(description);
        platform.store = std::vector<PlatformAchievement>{{"gp_ach", 20.0}};
    }
    void Progress(int value) { achievement->progressValue(value); }
};

TEST_F(Fixture, GooglePlayCollapsesReportsMadeWhileOneIsInFlightIntoOneFollowUp) {
    GooglePlayGameServicesRemoteAchievements mirror(&platform);
    mirror.LoadAchievements("player");
    ASSERT_TRUE(mirror.ready());
    // Set only after the load, which therefore was answered at once; from here on the reports stay
    // in flight.
    platform.holdAnswers = true;
    for (int value : {30, 40, 50}) {
        Progress(value);
        mirror.ReportProgress(*achievement);
    }
    ASSERT_EQ(platform.reports.size(), 1u) << "one report now";
    EXPECT_NEAR(platform.reports[0].percent, 30.0, 1e-4);
    // Three calls leave the count at 2: the report of 30 in flight and a single follow-up standing
    // for both 40 and 50.
    EXPECT_EQ(mirror.reportCount("gp_ach"), 2);
    platform.AnswerPending();
    ASSERT_EQ(platform.reports.size(), 2u) << "one follow-up after the first answer";
    EXPECT_NEAR(platform.reports[1].percent, 50.0, 1e-4) << "with the percentage current when it is sent";
    platform.AnswerPending();
    EXPECT_EQ(platform.reports.size(), 2u) << "nothing after the second answer";
    EXPECT_EQ(mirror.reportCount("gp_ach"), 0);
}

TEST_F(Fixture, ReportsBeforeALoadAreDroppedAndAFailedLoadStaysNotReady) {
    GooglePlayGameServicesRemoteAchievements mirror(&platform);
    Progress(30);
    mirror.ReportProgress(*achievement);
    EXPECT_TRUE(platform.reports.empty());
    // An empty optional makes the load fail, unlike an empty list, which loads successfully with
    // no achievements.
    platform.store.reset();
    // Starts as true, so the false expected below has to come from the event.
    bool success = true;
    mirror.achievementsLoaded.Add([&](bool ok, IRemoteAchievements*) { success = ok; });
    mirror.LoadAchievements("player");
    EXPECT_FALSE(success);
    EXPECT_FALSE(mirror.ready());
}

TEST_F(Fixture, OnlyALocalValueJustAboveTheRemoteOneCountsAsReported) {
    // The platform's value against the local 30 %: one float step below or above, equal, or
    // far off.
    enum class Remote {
        StepBelow,
        StepAbove,
        Equal,
        Behind,
        Ahead,
    };
    struct Case {
        Remote remote;
        bool reported;
    };
    const Case cases[] = {
        {Remote::StepBelow, true},   // the platform has it, within rounding
        {Remote::StepAbove, false},  // within rounding but the platform is ahead: sent again
        {Remote::Equal, false},      // exactly equal: sent again
        {Remote::Behind, false},    {Remote::Ahead, false},
    };
    Progress(30);
    // Kept as the exact float the mirror compares with. `nextafter` then gives its nearest
    // neighbour on either side, the smallest difference a float can show.
    const float local = achievement->percentCompleted();
    for (const Case& c : cases) {
        float remote = local;
        switch (c.remote) {
            case Remote::StepBelow: remote = std::nextafter(local, 0.0f); break;
            case Remote::StepAbove: remote = std::nextafter(local, 100.0f); break;
            case Remote::Equal: break;
            case Remote::Behind: remote = 20.0f; break;
            case Remote::Ahead: remote = 40.0f; break;
        }
        PlatformAchievementService service;
        service.store = std::vector<PlatformAchievement>{{"gp_ach", remote}};
        GooglePlayGameServicesRemoteAchievements mirror(&service);
        mirror.LoadAchievements("player");
        EXPECT_EQ(mirror.IsAchievementReported(*achievement), c.reported) << static_cast<int>(c.remote);
        // Sending follows the answer above: a value that counts as reported is not sent, and the
        // other four cases each send one report.
        mirror.ReportProgress(*achievement);
        EXPECT_EQ(service.reports.size(), c.reported ? 0u : 1u) << static_cast<int>(c.remote);
    }
}

TEST_F(Fixture, TheNullMirrorIsReadyAtOnceAndAWrapperOfNoneIsReady) {
    NullRemoteAchievements mirror;
    int events = 0;
    mirror.achievementsLoaded.Add([&](bool ok, IRemoteAchievements* source) {
        EXPECT_TRUE(ok);
        EXPECT_EQ(source, &mirror);
        ++events;
    });
    mirror.LoadAchievements("player");
    EXPECT_TRUE(mirror.ready());
    EXPECT_EQ(events, 1);
    // With no mirrors to wait for, the wrapper is ready without any load.
    EXPECT_TRUE(RemoteAchievementsWrapper({}).ready());
}

TEST_F(Fixture, TheWrapperForwardsAndHearsEachMirrorsFirstLoadOnly) {
    brenmoor::testing::ScriptedSocialPlatform a(SocialPlatform::GooglePlay), b(SocialPlatform::Facebook);
    // The first mirror is answered during LoadAchievements and the second only on AnswerPending,
    // so the wrapper can be observed with one of two loads finished.
    a.achievements.store = std::vector<PlatformAchievement>{};
    b.achievements.holdAnswers = true;
    RemoteAchievementsWrapper wrapper({&a, &b});
    ASSERT_EQ(wrapper.socialPlatformAchievements().size(), 2u);
    int events = 0;
    wrapper.achievementsLoaded.Add([&](bool, IRemoteAchievements* source) {
        EXPECT_EQ(source, &wrapper);
        ++events;
    });
    wrapper.LoadAchievements("player");
    EXPECT_FALSE(wrapper.ready());
    // The first mirror has loaded by now, yet the wrapper stays silent: its event comes once, when
    // the last mirror is ready, and not once per mirror.
    EXPECT_EQ(events, 0);
    b.achievements.AnswerPending();
    EXPECT_TRUE(wrapper.ready());
    EXPECT_EQ(events, 1);
    wrapper.LoadAchievements("player");
    b.achievements.AnswerPending();
    EXPECT_EQ(events, 1) << "later loads are not heard";
    Progress(60);
    wrapper.ReportProgress(*achievement);
    // One call on the wrapper reaches both platforms, each with a single report.
    EXPECT_EQ(a.achievements.reports.size(), 1u);
    EXPECT_EQ(b.achievements.reports.size(), 1u);
}

struct GameCenter : Fixture {
    // Created before the test body runs, so it exists when a mirror first needs its plugin's game
    // object.
    engine::Engine engine{engine::EngineSettings{}};
};

TEST_F(GameCenter, TheBridgeAnswersFillTheMapOrFailTheLoad) {
    struct Case {
        const char* name;
        std::function<void(GameCenterAchievementsPlugin&)> answer;
        bool success;
        float progress;
    };
    // One unreadable value doesn't fail the load: "lots" counts as 0 and the mirror is ready. Text
    // that can't be parsed as a whole does fail it, as do the two error callbacks.
    const Case cases[] = {
        {"numbers", [](GameCenterAchievementsPlugin& p) { p.OnGetAchievements(R"({"gc_ach": 42.5, "x": 1})"); }, true,
         42.5f},
        {"text numbers", [](GameCenterAchievementsPlugin& p) { p.OnGetAchievements(R"({"gc_ach": "12.5"})"); }, true,
         12.5f},
        {"not a number", [](GameCenterAchievementsPlugin& p) { p.OnGetAchievements(R"({"gc_ach": "lots"})"); }, true,
         0.0f},
        {"broken text", [](GameCenterAchievementsPlugin& p) { p.OnGetAchievements("{\"gc_ach\": "); }, false, 0.0f},
        {"disabled", [](GameCenterAchievementsPlugin& p) { p.OnGameCenterDisabledError(); }, false, 0.0f},
        {"load error", [](GameCenterAchievementsPlugin& p) { p.OnLoadAchievementsError(); }, false, 0.0f},
    };
    for (const Case& c : cases) {
        GameCenterRemoteAchievements mirror(&platform);
        GameCenterAchievementsPlugin* plugin = GameCenterAchievementsPlugin::instance();
        ASSERT_NE(plugin, nullptr);
        EXPECT_EQ(plugin->gameObject().name(), GameCenterAchievementsPlugin::GAMEOBJECT_NAME);
        // An optional keeps "no answer yet" apart from a failed load, which a plain bool could
        // not.
        std::optional<bool> loaded;
        mirror.achievementsLoaded.Add([&](bool ok, IRemoteAchievements*) { loaded = ok; });
        mirror.LoadAchievements("player");
        EXPECT_FALSE(loaded.has_value()) << c.name << ": no bridge answers on this platform by itself";
        c.answer(*plugin);
        ASSERT_TRUE(loaded.has_value()) << c.name;
        EXPECT_EQ(*loaded, c.success) << c.name;
        EXPECT_EQ(mirror.ready(), c.success) << c.name;
        EXPECT_FLOAT_EQ(mirror.GetProgress(*achievement), c.progress) << c.name;
    }
}

TEST_F(GameCenter, ReportsGoOutOnceReadyAndTheMirrorHearsOneAnswerPerLoad) {
    GameCenterRemoteAchievements mirror(&platform);
    Progress(30);
    mirror.ReportProgress(*achievement);
    EXPECT_TRUE(platform.reports.empty());
    mirror.LoadAchievements("player");
    // The platform reports 10 percent against a local 30, so the next ReportProgress has something
    // to send.
    GameCenterAchievementsPlugin::instance()->OnGetAchievements(R"({"gc_ach": 10})");
    mirror.ReportProgress(*achievement);
    ASSERT_EQ(platform.reports.size(), 1u);
    EXPECT_EQ(platform.reports[0].id, "gc_ach");
    int answers = 0;
    // Added after the first answer, so it counts only what comes later. The answer that follows
    // has no LoadAchievements before it and must not raise the event.
    mirror.achievementsLoaded.Add([&](bool, IRemoteAchievements*) { ++answers; });
    GameCenterAchievementsPlugin::instance()->OnGetAchievements(R"({"gc_ach": 10})");
    EXPECT_EQ(answers, 0) << "the answer was taken; another is not heard";
}

}  // namespace
