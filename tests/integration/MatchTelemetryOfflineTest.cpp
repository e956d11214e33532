// An offline DeathMatch against bots, played through the root from the main menu: the match's
// tracker, analytics and telemetry are made when loading ends, the offline client is marked,
// and matchStart, matchDeath and matchEnd go out with their parameters.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "data/items/BrenmoorLocalUser.h"
#include "match/controller/GameController.h"
#include "match/controller/SnakeManager.h"
#include "match/telemetry/GamePerformanceAnalytics.h"
#include "offline/server/OfflineFakeServer.h"
#include "offline/spawners/SnakeSpawner.h"
#include "presentation/snake/SnakeView.h"
#include "root/OfflineMatchRun.h"
#include "services/analytics/AnalyticsUtils.h"
#include "simulation/snake/SnakeModel.h"

namespace brenmoor::testing {
namespace match_telemetry_offline_test {

std::vector<SentAnalyticsEvent> Named(const std::string& name) {
    std::vector<SentAnalyticsEvent> found;
    for (const SentAnalyticsEvent& event : AnalyticsUtils::sentEvents())
        if (event.name == name) found.push_back(event);
    return found;
}

SnakeModel* LiveLocalSnake() {
    SnakeManager* snakes = SnakeManager::instance;
    SnakeView* view = snakes != nullptr ? snakes->localPlayerSnake() : nullptr;
    return view != nullptr && view->model() != nullptr && view->model()->isAlive ? view->model() : nullptr;
}

// The device's own backend answers the match's reward grant.
struct MatchTelemetryOffline : Startup {
    MatchTelemetryOffline() { BackendStandIn::Set(nullptr); }
};

}  // namespace match_telemetry_offline_test

using match_telemetry_offline_test::MatchTelemetryOffline;

TEST_F(MatchTelemetryOffline, AnOfflineMatchAgainstBotsSendsTheMatchEventsWithTheOfflineClientMarked) {
    using match_telemetry_offline_test::LiveLocalSnake;
    using match_telemetry_offline_test::Named;
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    AnalyticsUtils::ClearSentEvents();
    std::vector<std::string> lines;
    OfflineMatchRun run(GameMode::DeathMatch, [&](const std::string& line) { lines.push_back(line); });
    bool ended = false;
    bool sawTelemetry = false;
    bool offline = false;
    bool killed = false;
    for (int frame = 0; frame < 60 * 600 && !ended; ++frame) {
        ended = run.Tick();
        engine.Step(1.0f / 60.0f);
        GameController* controller = GameController::instance;
        if (controller != nullptr && controller->performanceAnalytics() != nullptr) {
            sawTelemetry = sawTelemetry || (controller->matchStatsTracker() != nullptr &&
                                            controller->matchAnalytics() != nullptr);
            offline = controller->performanceAnalytics()->isOffline();
        }
        // Once matchStart is out, the player's snake runs into an obstacle once.
        if (!killed && !Named("matchStart").empty() && LiveLocalSnake() != nullptr &&
            OfflineFakeServer::current() != nullptr) {
            OfflineFakeServer::current()->snakeSpawner()->OnSnakeObstacleCollision(*LiveLocalSnake());
            killed = true;
        }
    }
    ASSERT_TRUE(ended) << (lines.empty() ? std::string("no output") : lines.back());
    ASSERT_FALSE(run.failed()) << lines.back();
    EXPECT_TRUE(sawTelemetry) << "the controller made no tracker, analytics or telemetry";
    EXPECT_TRUE(offline) << "the telemetry did not see the offline client";
    ASSERT_TRUE(killed);

    const auto starts = Named("matchStart");
    const auto ends = Named("matchEnd");
    // The deaths matchEnd counts are the ones reported before it: a death in the frames between
    // the end and the scene's close is still reported, after matchEnd.
    std::vector<SentAnalyticsEvent> deaths;
    for (const SentAnalyticsEvent& event : AnalyticsUtils::sentEvents()) {
        if (event.name == "matchEnd") break;
        if (event.name == "matchDeath") deaths.push_back(event);
    }
    ASSERT_EQ(starts.size(), 1u);
    ASSERT_EQ(ends.size(), 1u);
    // Deaths are reported for players up to level 3 only.
    ASSERT_NE(MainController::instance->localUser, nullptr);
    const bool beginner = MainController::instance->localUser->GetLevel() <= 3;
    const int deathCount = std::stoi(ends[0].parameters.at("deaths"));
    ASSERT_GE(deathCount, 1);
    ASSERT_EQ(deaths.size(), beginner ? static_cast<std::size_t>(deathCount) : 0u);

    const std::map<std::string, std::string>& start = starts[0].parameters;
    EXPECT_EQ(start.at("matchType"), "DeathMatch");
    EXPECT_EQ(start.at("serverConnected"), "OfflineServer");
    for (const char* key : {"matchID", "snakeType", "mapEnviroment", "connectionType", "serverConnected",
                            "userInLobby", "timeInLobby", "playersAtJoin", "botsAtJoin", "loadTime", "controlScheme",
                            "controlsFlipped", "controlsLocked", "controlsDoubleTapBoost", "graphics"})
        EXPECT_EQ(start.count(key), 1u) << "matchStart lacks " << key;
    EXPECT_NE(start.at("botsAtJoin"), "0");
    // No death or kill counts at the start.
    EXPECT_EQ(start.count("deaths"), 0u);

    if (beginner) {
        const std::map<std::string, std::string>& death = deaths[0].parameters;
        EXPECT_EQ(death.at("matchID"), start.at("matchID"));
        EXPECT_EQ(death.at("deaths"), "1");
        EXPECT_EQ(deaths.back().parameters.at("deaths"), std::to_string(deathCount));
        EXPECT_EQ(death.at("quitGame"), "False");
        // Before the rewards there is no rank.
        EXPECT_EQ(death.count("endRank"), 0u);
        EXPECT_EQ(death.count("frozenFramesPercentage"), 1u);
    }

    const std::map<std::string, std::string>& end = ends[0].parameters;
    EXPECT_EQ(end.at("matchID"), start.at("matchID"));
    EXPECT_EQ(end.at("matchType"), "DeathMatch");
    EXPECT_EQ(end.at("quitGame"), "False");
    for (const char* key : {"matchTime", "kills", "killsAI", "finalLength", "maxLength", "playersAtExit", "botsAtExit",
                            "endRank", "matchScore", "rank1_userID", "rank1_score", "frozenFramesPercentage",
                            "fpsAverage", "fpsMedian", "killCoinsCollected", "headOnWin", "graphics"})
        EXPECT_EQ(end.count(key), 1u) << "matchEnd lacks " << key;
    // DeathMatch has no Endless rank and no area deaths.
    EXPECT_EQ(end.count("maxRank"), 0u);
    EXPECT_EQ(end.count("deathsArea"), 0u);
    // The offline client measures no bandwidth or round trip it could report.
    EXPECT_EQ(end.count("downloadBandwidthMedian"), 0u);
}

}  // namespace brenmoor::testing
