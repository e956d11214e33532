// Play Games statistics: a match's pellets and power-ups are reported once across reports, the
// queue goes out in batches of 30, and signed out every event is dropped.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/items/MatchStatsTracker.h"
#include "services/playgames/GameStats.h"

namespace brenmoor {
namespace game_stats_test {
namespace {

TEST(GameStatsEventFactory, AMatchReportedAtAPauseAndAtItsEndReportsOnlyWhatIsNew) {
    auto tracker = std::make_shared<MatchStatsTracker>();
    // Both sent counts start at zero, so the first report carries the full totals: 12 pellets, and
    // 1 ghost plus 1 fireball as 2 power-ups.
    SentMatchStats sent{tracker, 0, 0};
    // Power-ups used are the four kinds together; only plain pellets count as eaten.
    struct Step {
        uint32_t pellets, speedUpPellets;
        int32_t ghost, fireball, magnetBomb, magnet;
        std::vector<PlayGamesEvent> expected;
    };
    const Step steps[] = {
        {12, 5, 1, 1, 0, 0, {{"applesEaten", "appleAmountEaten", 12, false}, {"powerupsUsed", "powerupAmountUsed", 2, false}}},
        {12, 9, 1, 1, 0, 0, {}},
        {20, 9, 1, 1, 0, 0, {{"applesEaten", "appleAmountEaten", 8, false}}},
        {20, 9, 1, 1, 1, 2, {{"powerupsUsed", "powerupAmountUsed", 3, false}}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.pellets * 100 + step.magnet);
        // The steps write running totals, not increments, so repeating 12 pellets in the second
        // step means nothing new was eaten. Raising only the speed-up pellets from 5 to 9 must not
        // produce an event either.
        tracker->pelletStats.pelletCollectedCount = step.pellets;
        tracker->pelletStats.speedUpPelletCollectedCount = step.speedUpPellets;
        tracker->ghostUsed = step.ghost;
        tracker->fireballUsed = step.fireball;
        tracker->magnetBombUsed = step.magnetBomb;
        tracker->magnetUsed = step.magnet;
        // The same sent record goes into each call, so the factory has to advance it. Pellets
        // going from 12 to 20 report 8, and power-ups going from 2 to 1 + 1 + 1 + 2 = 5 report 3.
        // A kind without a difference yields no event instead of one with amount zero.
        EXPECT_EQ(GameStatsEventFactory::CreateMatchStatsEvents(*tracker, sent), step.expected);
    }
    EXPECT_TRUE(sent.BelongsTo(tracker));
    // A new match has its own tracker, so a record kept for another one must not be subtracted
    // from its counts.
    EXPECT_FALSE(sent.BelongsTo(std::make_shared<MatchStatsTracker>()));
}

TEST(GameStatsService, SendsInBatchesOfThirtyAndDropsEverythingWhenSignedOut) {
    PlayGamesEventsPlatform platform;
    bool signedIn = true;
    GameStatsService service([&] { return signedIn; }, &platform);
    std::vector<PlayGamesEvent> many(65, GameStatsEventFactory::CreateSnakeKilledEvent());
    // 65 events split into 30 + 30 + 5: the last batch goes out although it is not full, and each
    // batch asks for its own upload.
    service.Send(many);
    ASSERT_EQ(platform.recordedBatches.size(), 3u);
    EXPECT_EQ(platform.recordedBatches[0].size(), 30u);
    EXPECT_EQ(platform.recordedBatches[1].size(), 30u);
    EXPECT_EQ(platform.recordedBatches[2].size(), 5u);
    EXPECT_EQ(platform.uploadRequests, 3);

    // The service asks through the lambda, which captures this variable by reference, so changing
    // it is enough to sign the player out.
    signedIn = false;
    service.Send(GameStatsEventFactory::CreateChestOpenedEvent());
    EXPECT_EQ(service.queuedCount(), 0u);
    signedIn = true;
    service.TrySendQueuedEvents();
    EXPECT_EQ(platform.recordedBatches.size(), 3u) << "dropped events are not retried";
    service.Send(GameStatsEventFactory::CreateTrophiesWonEvent(4));
    ASSERT_EQ(platform.recordedBatches.size(), 4u);
    // The batch holds the trophies event alone. A chest event kept from the signed-out time would
    // appear here as well.
    EXPECT_EQ(platform.recordedBatches[3], (std::vector<PlayGamesEvent>{{"trophiesWon", "trophyAmountWon", 4, false}}));
}

}  // namespace
}  // namespace game_stats_test
}  // namespace brenmoor
