/*
 * Drives the weekly challenge controller through whole weeks: start, points from tokens, end, the
 * wait for the final board, the claim and the next start. The fixture gives it a movable clock, a
 * scripted service, a recording validation and a collecting queue, and Create() builds the
 * controller once a test has arranged the user and the time. Tests move clock.now to change the
 * date and step engine frames to let coroutines run, then hand in service answers by hand. The
 * static database and preferences must stay attached for as long as the controller lives.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/CoroutineManager.h"
#include "core/diagnostics/CrashlyticsLogger.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/WeeklyChallenge.h"
#include "data/saves/Prefs.h"
#include "data/saves/prefs/MetaPrefs.h"
#include "engine/Preferences.h"
#include "meta/WeeklyChallengeController.h"
#include "meta/progression/ProgressTestSupport.h"
#include "services/analytics/AnalyticsUtils.h"
#include "support/EngineTestSupport.h"
#include "support/ScopedTempDir.h"

namespace brenmoor::test::weekly_challenge {
namespace {

// Weeks back to back from Monday 2024-01-08 00:00 UTC; ten tokens qualify; a finished week's
// group is asked for six minutes after its end, without jitter.
const char* kDatabase = R"({"version": 1, "balanceDataType": 1,
 "links": [
  {"id": 10032, "path": "Items/Tokens", "typeName": "ItemDescription"},
  {"id": 20130, "path": "Items/WeeklyChallenge", "typeName": "WeeklyChallengeItemDescription"},
  {"id": 20131, "path": "Items/PendingPrize", "typeName": "WeeklyChallengePendingPrizeItemDescription"},
  {"id": 20132, "path": "Items/Prize", "typeName": "ItemDescription"}
 ],
 "descriptions": {
  "Items/Tokens": {"id": 10032, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Items/WeeklyChallenge": {"id": 20130, "leaderboardCoinThreshold": 10, "pollWeeklyChallengeServiceTime": 120,
     "timeGroup": {"everyTimes": [{"startDate": 638402688000000000, "duration": 604800}]}},
  "Items/PendingPrize": {"id": 20131, "pollWeeklyChallengeServiceTime": 360,
     "pollWeeklyChallengeServiceMaxRandomTime": 0},
  "Items/Prize": {"id": 20132, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]}
 }})";

// The ticks and the 604800 seconds repeat the everyTimes entry of the JSON above and have to
// change together with it. The millisecond values are how validation calls and snapshot requests
// name a week.
const DateTime kWeek1 = DateTime(638402688000000000, DateTimeKind::Utc);
const int64_t kWeek1Ms = kWeek1.ToUnixMilliseconds();
const int64_t kWeek2Ms = kWeek1.AddSeconds(604800).ToUnixMilliseconds();

class WeeklyChallengeControllerTest : public engine::testing::EngineTest {
protected:
    // Two days into week 1, so Create() finds a running week unless the test moves the clock
    // first.
    WeeklyChallengeControllerTest() : clock(kWeek1.AddSeconds(2 * 86400)) {
        CoroutineManager::ClearDestroyed();
        prefs = std::make_unique<engine::Preferences>(prefsDir.path());
        Prefs::Attach(prefs.get());
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(kDatabase));
        user.userId = "me";
        AnalyticsUtils::ClearSentEvents();
    }
    ~WeeklyChallengeControllerTest() override {
        ShowWeeklyChallengeEndMenuGameAction::SetMenuOpener(nullptr);
        // The controller goes before the database and preferences are detached, so its teardown
        // still finds them. It may be null when a test stopped before creating one.
        if (controller) controller->Destroy();
        controller.reset();
        DescriptionDatabase::SetInstance(nullptr);
        Prefs::Attach(nullptr);
    }
    // Not part of the constructor, so a test can first prepare a started week or a later time. The
    // tutorial hook is set after construction, so a call made during construction would not be
    // counted.
    void Create() {
        controller = std::make_unique<WeeklyChallengeController>(&user, &validation, &service, &queue, nullptr, &clock);
        controller->triggerQualifyTutorial = [this] { ++tutorials; };
    }
    void AddTokens(int count) { user.AddItem(*Database().FindDescription<ItemDescription>(10032), count); }
    static DescriptionDatabase& Database() { return DescriptionDatabase::instance(); }
    WeeklyChallengePendingPrizeItem* Prize() { return user.FindItem<WeeklyChallengePendingPrizeItem>(); }
    // Ends week 1 and lets the six minutes pass.
    void EndWeekOne() {
        clock.now = kWeek1.AddSeconds(604800);
        // Two short frames let the waiting coroutine notice the new time and end the week. The 361
        // one-second frames then pass the 360-second poll time while clock.now stays at the end of
        // the week.
        engine.StepFrames(2, 0.1f);
        ASSERT_NE(Prize(), nullptr);
        engine.StepFrames(361, 1.0f);
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& event : AnalyticsUtils::sentEvents()) n += event.name == name ? 1 : 0;
        return n;
    }

    // Declared before prefs, which uses its path, so the directory is removed after prefs is gone.
    brenmoor::testing::ScopedTempDir prefsDir{"weekly-challenge-prefs"};
    std::unique_ptr<engine::Preferences> prefs;
    MovableClock clock;
    RecordingProgressValidation validation;
    ScriptedChallengeService service;
    CollectingQueue queue;
    BrenmoorLocalUser user;
    int tutorials = 0;
    // Last, so it is destroyed before the clock, service, queue and user it holds pointers to.
    std::unique_ptr<WeeklyChallengeController> controller;
};

TEST(WeeklyChallengeRankTest, EqualPointsShareARank) {
    // The rank rises by one for each distinct score: a and b share 1 at 50 points, c with 40 is 2
    // and not 3, and d is 3. A user who is not listed gets 3 here, the same as the last player,
    // and an empty board gives 0.
    const WeeklyChallengeLeaderboardNode board = Board({{"b", 50}, {"c", 40}, {"a", 50}, {"d", 10}});
    const struct {
        const char* user;
        int rank;
    } rows[] = {{"a", 1}, {"b", 1}, {"c", 2}, {"d", 3}, {"absent", 3}};
    for (const auto& row : rows)
        EXPECT_EQ(WeeklyChallengeController::GetPlayerRank(board, row.user), row.rank) << row.user;
    EXPECT_EQ(WeeklyChallengeController::GetPlayerRank(Board({}), "a"), 0);
}

TEST_F(WeeklyChallengeControllerTest, AWeekCountsTokensNotRefundsEndsOnTheClockAndIsSettledBeforeTheNext) {
    Create();
    EXPECT_EQ(validation.calls, (std::vector<std::string>{"StartChallenge " + std::to_string(kWeek1Ms)}));
    AddTokens(4);
    // Tokens given back by a refund are not points.
    user.PreRefundEvent();
    // Points follow tokens gained outside the refund bracket: 4 + 6 make the 10 that qualify,
    // although the user was given 13 in all.
    AddTokens(3);
    user.PostRefundEvent();
    EXPECT_EQ(controller->weeklyChallengeItem()->points, 4);
    EXPECT_FALSE(controller->justBecameEligible());
    AddTokens(6);
    EXPECT_EQ(controller->weeklyChallengeItem()->points, 10);
    EXPECT_TRUE(controller->justBecameEligible());

    // The end passes on the game clock: the week ends and its group is asked for six minutes later.
    clock.now = kWeek1.AddSeconds(604800);
    engine.StepFrames(2, 0.1f);
    EXPECT_EQ(validation.calls.back(), "EndChallenge " + std::to_string(kWeek1Ms));
    ASSERT_NE(Prize(), nullptr);
    EXPECT_FALSE(controller->weeklyChallengeItem()->HasStarted());
    // 350 seconds fall short of the 360-second wait; the next 15 bring it to about 365, so the
    // request must fall in between.
    engine.StepFrames(350, 1.0f);
    EXPECT_TRUE(service.snapshotRequests.empty());
    engine.StepFrames(15, 1.0f);
    ASSERT_EQ(service.snapshotRequests, (std::vector<int64_t>{kWeek1Ms}));

    int retrieved = 0;
    // Subscribed before the answer is given, because the event is raised while Answer() runs.
    auto onSnapshot = controller->SnapshotRetrievedEvent.Subscribe([&] { ++retrieved; });
    WeeklyChallengeLeaderboardNode final = Board({{"x", 30}, {"me", 10}});
    final.startTime = kWeek1Ms;
    ScriptedChallengeService::Answer(service.snapshotAnswers, std::move(final));
    EXPECT_EQ(retrieved, 1);
    // Showing a snapshot uses it up, so the second call finds none and the queue holds a single
    // action.
    ASSERT_TRUE(controller->TryShowNextSnapshot());
    EXPECT_FALSE(controller->TryShowNextSnapshot());
    ASSERT_EQ(queue.queued.size(), 1u);
    auto* show = dynamic_cast<ShowWeeklyChallengeEndMenuGameAction*>(queue.queued[0].get());
    ASSERT_NE(show, nullptr);

    // The end-of-week menu's button claims; the granted items arrive, unknown ones are skipped.
    std::vector<BaseItem*> received;
    controller->ClaimPendingPrizeItem(*show->snapshot().pendingPrizeItem, *show->snapshot().leaderboardNode,
                                      [&](const std::vector<BaseItem*>& items) { received = items; });
    EXPECT_EQ(validation.calls.back(), "ClaimChallengePendingPrize " + std::to_string(kWeek1Ms));
    // Claiming sends the request but keeps the prize until the answer arrives, so an unanswered
    // claim loses nothing.
    EXPECT_NE(Prize(), nullptr);
    ClaimChallengePendingPrizeValidationResultNode answer;
    answer.rewardItems.emplace();
    for (int id : {20132, 99999}) {
        auto node = std::make_unique<ItemNode>();
        node->id = id;
        answer.rewardItems->push_back(std::move(node));
    }
    validation.claims.front()(&answer);
    EXPECT_EQ(received.size(), 1u);
    EXPECT_EQ(Prize(), nullptr);
    // The answer removes the prize, and this lets week 2 start: the clock still stands at the end
    // of week 1, which is the start of the next. The points begin at 0 although the tokens are
    // still held.
    EXPECT_EQ(validation.calls.back(), "StartChallenge " + std::to_string(kWeek2Ms));
    EXPECT_EQ(controller->weeklyChallengeItem()->points, 0);
}

TEST_F(WeeklyChallengeControllerTest, SnapshotAnswersDecideThePrize) {
    const struct {
        const char* what;
        const char* error;  // none: a board without the player
        bool prizeKept;
        bool askedAgain;
    } rows[] = {
        {"group not found", "GroupNotFound", false, false},
        {"not ready", "SnapshotNotReady", true, true},
        {"other error", "ServerError", true, false},
        {"not on the board", nullptr, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The previous row may have left week 2 started. With the start time back at the epoch and
        // the clock back in week 1, Create() starts the same week again.
        user.weeklyChallengeItem()->startTime = DateTime::UnixEpoch();
        // The controller points to service, so it has to go before service is replaced.
        controller.reset();
        service = ScriptedChallengeService();
        validation.calls.clear();
        clock.now = kWeek1.AddSeconds(2 * 86400);
        Create();
        EndWeekOne();
        ASSERT_EQ(service.snapshotAnswers.size(), 1u);
        ScriptedChallengeService::Answer(service.snapshotAnswers,
                                         row.error != nullptr ? ErrorBoard(row.error) : Board({{"x", 30}}));
        EXPECT_EQ(Prize() != nullptr, row.prizeKept);
        if (!row.prizeKept) {
            // Dropped at once, and with nothing else waiting the next week starts.
            EXPECT_EQ(validation.calls[validation.calls.size() - 2],
                      "RemoveChallengePendingPrize " + std::to_string(kWeek1Ms));
            EXPECT_EQ(validation.calls.back(), "StartChallenge " + std::to_string(kWeek2Ms));
        }
        // One more poll period tells the two kept prizes apart: a snapshot that is not ready is
        // asked for again, while another error is not retried in this run.
        engine.StepFrames(361, 1.0f);
        EXPECT_EQ(service.snapshotRequests.size(), row.askedAgain ? 2u : 1u);
        // A prize left behind would keep the next row from starting its week.
        if (Prize() != nullptr) user.TryRemoveItem(Prize());
    }
}

TEST_F(WeeklyChallengeControllerTest, AWeekThatEndedWhileClosedEndsAtCreationAndWaitsOnlyTheRest) {
    // Started in week 1; the game comes back five minutes after its end.
    WeeklyChallengeItem* item = user.weeklyChallengeItem();
    // The week is started on the item directly, without a controller, to leave the state that a
    // closed game would find on its return.
    ASSERT_TRUE(item->TryStart(&validation, clock.now));
    clock.now = kWeek1.AddSeconds(604800 + 300);
    Create();
    ASSERT_NE(Prize(), nullptr);
    EXPECT_EQ(validation.calls.back(), "EndChallenge " + std::to_string(kWeek1Ms));
    // No week starts while the prize waits.
    EXPECT_FALSE(controller->weeklyChallengeItem()->HasStarted());
    // 300 of the 360 seconds passed while the game was closed, so 60 remain: nothing after 55, one
    // request after 65.
    engine.StepFrames(55, 1.0f);
    EXPECT_TRUE(service.snapshotRequests.empty());
    engine.StepFrames(10, 1.0f);
    EXPECT_EQ(service.snapshotRequests.size(), 1u);
    // Long past the poll time the request goes at once; a start time is asked for once a run.
    controller.reset();
    service = ScriptedChallengeService();
    clock.now = kWeek1.AddSeconds(604800 + 3600);
    Create();
    EXPECT_EQ(service.snapshotRequests.size(), 1u);
    // The request for this start time is already out, so asking by hand sends no second one.
    controller->TryGetSnapshot(*Prize());
    EXPECT_EQ(service.snapshotRequests.size(), 1u);
}

TEST_F(WeeklyChallengeControllerTest, TheBoardIsPolledAndRankChangesAreReportedFromTheSecondBoardOn) {
    Create();
    AddTokens(12);
    std::vector<const WeeklyChallengeLeaderboardNode*> seen;
    auto onBoard = controller->LeaderboardRetrievedEvent.Subscribe(
        [&](const WeeklyChallengeLeaderboardNode* board) { seen.push_back(board); });
    const DateTime t0 = clock.now;
    // The time is an argument and clock.now stays put, so the 120-second poll time is measured
    // between the values passed in here.
    controller->GetWeeklyChallengeLeaderboard(t0);
    EXPECT_EQ(service.boardAnswers.size(), 1u);
    EXPECT_TRUE(seen.empty());
    // In flight: nothing sent, the board so far (none) at once.
    controller->GetWeeklyChallengeLeaderboard(t0.AddSeconds(1));
    EXPECT_EQ(service.boardAnswers.size(), 1u);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], nullptr);

    // The player is second with 12 against 20. The first board reports the start of the challenge,
    // and its rank becomes the one that later boards are compared with.
    ScriptedChallengeService::Answer(service.boardAnswers, Board({{"x", 20}, {"me", 12}}));
    EXPECT_FALSE(controller->isLoadingLeaderboard());
    EXPECT_TRUE(controller->IsMatchedUp());
    EXPECT_EQ(Count("challengeStart"), 1);
    EXPECT_EQ(Count("challengeRankChange"), 0);

    // Within the poll time the held board is refreshed with the player's points.
    AddTokens(10);
    controller->GetWeeklyChallengeLeaderboard(t0.AddSeconds(60));
    EXPECT_TRUE(service.boardAnswers.empty());
    EXPECT_EQ(controller->leaderboard()->scores->at(1)->points, 22);
    EXPECT_EQ(Count("challengeRankChange"), 1);
    EXPECT_EQ(MetaPrefs::GetLastWeeklyChallengeRank(), 1);

    // After the poll time a new board is asked for; the same rank reports nothing.
    controller->GetWeeklyChallengeLeaderboard(t0.AddSeconds(200));
    ASSERT_EQ(service.boardAnswers.size(), 1u);
    ScriptedChallengeService::Answer(service.boardAnswers, Board({{"x", 20}, {"me", 22}}));
    EXPECT_EQ(Count("challengeRankChange"), 1);
    // A failed board still ends the loading and leaves the player unmatched.
    controller->GetWeeklyChallengeLeaderboard(t0.AddSeconds(400));
    ScriptedChallengeService::Answer(service.boardAnswers, ErrorBoard("ServerError"));
    EXPECT_FALSE(controller->isLoadingLeaderboard());
    EXPECT_FALSE(controller->IsMatchedUp());
}

TEST_F(WeeklyChallengeControllerTest, TheFirstBoardOfAWeekTracksNoRank) {
    // No rank computed from a board is negative, so a write by the first board would show. That
    // board puts the player second, yet neither the stored value nor the analytics may change.
    MetaPrefs::SetLastWeeklyChallengeRank(-1);
    Create();
    controller->GetWeeklyChallengeLeaderboard(clock.now);
    ScriptedChallengeService::Answer(service.boardAnswers, Board({{"x", 20}, {"me", 12}}));
    EXPECT_EQ(Count("challengeRankChange"), 0);
    EXPECT_EQ(MetaPrefs::GetLastWeeklyChallengeRank(), -1);
}

TEST_F(WeeklyChallengeControllerTest, TheQualifyMenuIsQueuedOncePerChangeToEligible) {
    Create();
    // This call has to come before the tokens are added: the menu depends on the controller having
    // seen the player ineligible and then eligible.
    controller->TryShowQualifyMenu();  // ineligible seen
    AddTokens(10);
    controller->TryShowQualifyMenu();
    controller->TryShowQualifyMenu();
    ASSERT_EQ(queue.queued.size(), 1u);
    auto* menu = dynamic_cast<ShowWeeklyChallengeQualifyMenuGameAction*>(queue.queued[0].get());
    ASSERT_NE(menu, nullptr);
    EXPECT_STREQ(menu->menuPrefab(), "Prefabs/WeeklyChallengeQualifyMenu");
    EXPECT_EQ(tutorials, 1);

    // Eligible before ineligibility was ever seen: nothing.
    controller.reset();
    queue.queued.clear();
    // The 10 points live in the user's item and outlast the controller. The new one finds the
    // player eligible from the start, with no change to announce.
    Create();
    controller->TryShowQualifyMenu();
    EXPECT_TRUE(queue.queued.empty());
}

// A clock whose waits end at once: the week-end waiter still takes a frame per round.
class InstantClock final : public IGameDateTime {
public:
    DateTime now = kWeek1.AddSeconds(86400);
    // Now() forwards to NowUtc(), so reads through either one are counted.
    int reads = 0;
    DateTime Now() override { return NowUtc(); }
    DateTime NowUtc() override {
        ++reads;
        return now;
    }
    void timeOffset(float) override {}
    void Invalidate() override {}
    void SetServerDateTime(DateTime) override {}
    // co_return makes this a coroutine that finishes without waiting for the requested time, so
    // the waiter gets no delay from the clock.
    engine::Routine WaitUntilDateTimeUtc(DateTime) override { co_return; }
};

TEST_F(WeeklyChallengeControllerTest, TheWeekEndWaiterNeverLoopsWithinAFrame) {
    InstantClock instant;
    controller = std::make_unique<WeeklyChallengeController>(&user, &validation, &service, &queue, nullptr, &instant);
    engine.Step(0.1f);
    // Includes the reads made during construction, which makes the limit below generous. A waiter
    // that looped inside one frame would never get this far.
    const int perFrame = instant.reads;
    engine.StepFrames(5, 0.1f);
    EXPECT_LE(instant.reads - perFrame, 5 * perFrame);
    // The waits return early while now stays one day into the week, so the waiter must compare the
    // time again before it ends the week.
    EXPECT_TRUE(controller->weeklyChallengeItem()->HasStarted());
}

}  // namespace
}  // namespace brenmoor::test::weekly_challenge
