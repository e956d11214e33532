/*
 * Checks how each kind of achievement judges a game event: Supports decides whether a message
 * counts, and CalculateProgression says how much it would add. The first test runs a table of
 * messages against one achievement per kind, all made from descriptions built on the stack. The
 * others check the progress text of the played-time kind and that descriptions loaded from JSON
 * create the right kinds with their exclusions. Progress is changed only where a test sets it,
 * because judging a message is separate from applying it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/events/GameEventMessages.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/PowerUpDescriptions.h"
#include "data/items/Chests.h"
#include "data/items/MatchStatsTracker.h"
#include "engine/Time.h"
#include "meta/achievements/AchievementKinds.h"
#include "support/EngineTestSupport.h"

namespace brenmoor::test::achievement_kinds {
namespace {

// The target is written into the caller's description before the achievement is made from it. The
// high default keeps the achievements in the table far from complete, which matters because a
// completed one rejects all further messages.
template <typename D>
std::unique_ptr<Achievement> Make(D& description, int target = 1000000) {
    description.completeValue = target;
    return description.CreateAchievement();
}

// Builds the end of a match with just the three facts the win kinds are tested on: mode, early
// quit and final rank. An empty rank stands for a result that is not known, which must not count
// as a win.
std::shared_ptr<IGameEventMessage> End(GameMode mode, bool quitEarly, std::optional<int32_t> rank) {
    auto tracker = std::make_shared<MatchStatsTracker>();
    tracker->gameMode = mode;
    tracker->finalRank = rank;
    return std::make_shared<MatchEndMessage>(tracker, quitEarly, nullptr);
}

class AchievementKindsTest : public engine::testing::EngineTest {};

TEST_F(AchievementKindsTest, EachKindAcceptsItsMessagesAndAddsWhatTheyGive) {
    // The descriptions are declared ahead of the achievements made from them, so they are
    // destroyed after them.
    ActivateMagnetAchievementDescription magnetD;
    ChestOpenAchievementDescription chestD;
    CompleteTaskAchievementDescription taskD;
    DeathAchievementDescription deathD;
    DeathMatchWinAchievementDescription dmWinD;
    FireBallHeadshotAchievementDescription headshotD;
    FireBallHitAchievementDescription hitD;
    GoldRushCollectedGoldAchievementDescription goldD;
    HeadCollisionKillAchievementDescription headKillD;
    KillSnakeAchievementDescription killD;
    PelletEatenAchievementDescription pelletD;
    SnakeMasteryLevelAchievementDescription masteryD;
    DaruzIdezazKillsAchievementDescription diKillsD;
    DaruzIdezazWinAchievementDescription diWinD;
    ClassicModeTimePlayedAchievementDescription timeD;

    ChestItemDescription excluded, other;
    // Exclusion goes by address: both chests are default-made and differ in nothing else here, yet
    // only the listed one is rejected.
    chestD.excludedChests = std::vector<const ChestItemDescription*>{&excluded};
    MagnetPowerUpDescription magnet;
    MagnetBombPowerUpDescription magnetBomb;
    auto tracker = std::make_shared<MatchStatsTracker>();
    tracker->gameMode = GameMode::EndlessMode;
    // The match started 90.75 seconds ago, and the table expects 90. The fraction shows that
    // seconds are cut off, since rounding would give 91.
    tracker->matchStartTime = engine::Time::time() - 90.75f;
    const auto endless = std::make_shared<MatchEndMessage>(tracker, true, nullptr);

    // The rows below hold raw pointers, so these variables must own the achievements until the
    // loop is done.
    const auto magnetA = Make(magnetD), chestA = Make(chestD), taskA = Make(taskD), deathA = Make(deathD),
               dmWinA = Make(dmWinD), headshotA = Make(headshotD), hitA = Make(hitD), goldA = Make(goldD),
               headKillA = Make(headKillD), killA = Make(killD), pelletA = Make(pelletD), masteryA = Make(masteryD),
               diKillsA = Make(diKillsD), diWinA = Make(diWinD), timeA = Make(timeD);

    const GameMode E = GameMode::EndlessMode, DM = GameMode::DeathMatch, DI = GameMode::DaruzIdezaz;
    // These are gold amounts that do not fit a 32-bit integer or are no amount at all, and
    // converting them to an integer unchecked would be undefined.
    const float kHuge = 1e12f, kInf = std::numeric_limits<float>::infinity(),
                kNaN = std::numeric_limits<float>::quiet_NaN();
    // The adds column is read only for accepted rows, so the 0 in a rejected row is a filler. Gold
    // shows why the two answers are separate: 7.9 adds 7, while 0.9 is accepted and adds 0. A loss
    // or a value that is not a number is rejected. 1e12 and infinity are both held at the largest
    // 32-bit integer, which the expected value converts to float because that is the type of the
    // result.
    const struct {
        const char* what;
        Achievement* achievement;
        std::shared_ptr<IGameEventMessage> message;
        bool accepted;
        float adds;
    } rows[] = {
        {"magnet", magnetA.get(), std::make_shared<PowerUpUsedMessage>(E, &magnet), true, 1},
        {"magnet bomb", magnetA.get(), std::make_shared<PowerUpUsedMessage>(E, &magnetBomb), false, 0},
        {"no power-up", magnetA.get(), std::make_shared<PowerUpUsedMessage>(E, nullptr), false, 0},
        {"chest by time", chestA.get(), std::make_shared<ChestOpenMessage>(&other, ChestOpenMethod::Time), true, 1},
        {"challenge chest", chestA.get(), std::make_shared<ChestOpenMessage>(&other, ChestOpenMethod::WeeklyChallenge),
         false, 0},
        {"excluded chest", chestA.get(), std::make_shared<ChestOpenMessage>(&excluded, ChestOpenMethod::Gems), false,
         0},
        {"task", taskA.get(), std::make_shared<CompleteTaskMessage>(nullptr), true, 1},
        {"death", deathA.get(), std::make_shared<SnakeDeadMessage>(DM, SnakeDeathType::Lava, std::nullopt), true, 1},
        {"death by kill message", deathA.get(),
         std::make_shared<SnakeKillMessage>(DM, SnakeDeathType::Lava, std::nullopt, std::nullopt), false, 0},
        {"deathmatch win", dmWinA.get(), End(DM, false, 1), true, 1},
        {"deathmatch win, early quit", dmWinA.get(), End(DM, true, 1), false, 0},
        {"deathmatch, unknown rank", dmWinA.get(), End(DM, false, std::nullopt), false, 0},
        {"deathmatch second", dmWinA.get(), End(DM, false, 2), false, 0},
        {"daruz win counted as deathmatch", dmWinA.get(), End(DI, false, 1), false, 0},
        {"daruz win", diWinA.get(), End(DI, false, 1), true, 1},
        {"daruz win, early quit", diWinA.get(), End(DI, true, 1), false, 0},
        {"daruz, unknown rank", diWinA.get(), End(DI, false, std::nullopt), false, 0},
        {"headshot", headshotA.get(), std::make_shared<FireBallHitMessage>(E, FireBallImpactType::Head), true, 1},
        {"bodyshot as headshot", headshotA.get(), std::make_shared<FireBallHitMessage>(E, FireBallImpactType::Body),
         false, 0},
        {"bodyshot", hitA.get(), std::make_shared<FireBallHitMessage>(E, FireBallImpactType::Body), true, 1},
        {"obstacle hit", hitA.get(), std::make_shared<FireBallHitMessage>(E, FireBallImpactType::Obstacle), false, 0},
        {"gold 7.9", goldA.get(), std::make_shared<ScoreChangeMessage>(DM, 7.9f), true, 7},
        {"gold 0.9", goldA.get(), std::make_shared<ScoreChangeMessage>(DM, 0.9f), true, 0},
        {"gold loss", goldA.get(), std::make_shared<ScoreChangeMessage>(DM, -5.0f), false, 0},
        {"gold in endless", goldA.get(), std::make_shared<ScoreChangeMessage>(E, 5.0f), false, 0},
        {"gold beyond 32 bits", goldA.get(), std::make_shared<ScoreChangeMessage>(DM, kHuge), true,
         static_cast<float>(std::numeric_limits<int32_t>::max())},
        {"gold infinite", goldA.get(), std::make_shared<ScoreChangeMessage>(DM, kInf), true,
         static_cast<float>(std::numeric_limits<int32_t>::max())},
        {"gold not a number", goldA.get(), std::make_shared<ScoreChangeMessage>(DM, kNaN), false, 0},
        {"head collision kill", headKillA.get(),
         std::make_shared<SnakeKillMessage>(E, SnakeDeathType::HeadCollision, std::nullopt, std::nullopt), true, 1},
        {"body collision kill", headKillA.get(),
         std::make_shared<SnakeKillMessage>(E, SnakeDeathType::BodyCollision, std::nullopt, std::nullopt), false, 0},
        {"any kill", killA.get(),
         std::make_shared<SnakeKillMessage>(E, SnakeDeathType::Fireball, std::nullopt, std::nullopt), true, 1},
        {"daruz kill", diKillsA.get(),
         std::make_shared<SnakeKillMessage>(DI, SnakeDeathType::Fireball, std::nullopt, std::nullopt), true, 1},
        {"deathmatch kill as daruz", diKillsA.get(),
         std::make_shared<SnakeKillMessage>(DM, SnakeDeathType::Fireball, std::nullopt, std::nullopt), false, 0},
        {"regular pellet", pelletA.get(), std::make_shared<PelletEatenMessage>(E, PelletType::Regular, nullptr), true,
         1},
        {"speed-up pellet", pelletA.get(), std::make_shared<PelletEatenMessage>(E, PelletType::SpeedUp, nullptr), true,
         1},
        {"death pellet", pelletA.get(), std::make_shared<PelletEatenMessage>(E, PelletType::Death, nullptr), false, 0},
        {"mastery", masteryA.get(), std::make_shared<SnakeMasteryLevelUpMessage>(E), true, 1},
        {"endless, quit early, whole seconds", timeA.get(), endless, true, 90},
        {"deathmatch time", timeA.get(), End(DM, false, 1), false, 0},
    };
    // No row applies its progress, so the rows do not affect each other and can be added in any
    // order.
    for (const auto& row : rows) {
        EXPECT_EQ(row.achievement->Supports(*row.message), row.accepted) << row.what;
        // The amount is asked for only after Supports has agreed, so nothing is laid down here
        // about calculating with a rejected message.
        if (row.accepted) {
            EXPECT_EQ(row.achievement->CalculateProgression(*row.message), row.adds) << row.what;
        }
    }

    // A completed achievement accepts nothing more.
    killA->progressValue(killA->completeValue());
    // The same kind of message was accepted in the table. Only the progress has changed, from
    // below the target of 1000000 to exactly that number.
    EXPECT_FALSE(killA->Supports(SnakeKillMessage(E, SnakeDeathType::Fireball, std::nullopt, std::nullopt)));
    // Absent exclusions exclude nothing.
    ChestOpenAchievementDescription open;
    // The list is left unset rather than empty. The chest and the method are the ones rejected in
    // the table, so the missing exclusion is the only difference.
    EXPECT_TRUE(Make(open)->Supports(ChestOpenMessage(&excluded, ChestOpenMethod::Gems)));
}

// The target alone picks the unit, and both numbers are shown in it, rounded down. With a target
// of 7200 seconds, a progress of 5400 reads as hours, 1 of 2. With 7199 the same progress reads as
// minutes, 90 of 119. Just under one hour out of ten shows as 0/10.
TEST_F(AchievementKindsTest, PlayedTimeShowsHoursFromTwoHoursOnElseMinutes) {
    ClassicModeTimePlayedAchievementDescription description;
    const struct {
        int target;
        int progress;
        const char* text;
    } rows[] = {{3600, 1800, "30/60"}, {7200, 5400, "1/2"}, {7199, 5400, "90/119"}, {36000, 3599, "0/10"}};
    for (const auto& row : rows) {
        const auto achievement = Make(description, row.target);
        achievement->progressValue(row.progress);
        EXPECT_EQ(achievement->progress(), row.text) << row.target;
    }
}

// The type name in a link selects the description class, and that class in turn decides which
// achievement CreateAchievement makes. The exclusion is written as the id 40001 and has to arrive
// as a pointer to the loaded chest.
TEST_F(AchievementKindsTest, KindsLoadFromBalanceDataWithTheirExclusions) {
    const auto database = DescriptionDatabase::FromJson(R"({"version": 1, "balanceDataType": 1,
 "links": [
  {"id": 40001, "path": "Chests/Bronze", "typeName": "ChestItemDescription"},
  {"id": 40002, "path": "Achievements/Chests", "typeName": "ChestOpenAchievementDescription"},
  {"id": 40003, "path": "Achievements/Pellets", "typeName": "PelletEatenAchievementDescription"}
 ],
 "descriptions": {
  "Chests/Bronze": {"id": 40001},
  "Achievements/Chests": {"id": 40002, "completeValue": 5, "excludedChests": [40001]},
  "Achievements/Pellets": {"id": 40003, "completeValue": 50}
 }})");
    const auto* chests = database->FindDescription<ChestOpenAchievementDescription>(40002);
    const auto* bronze = database->FindDescription<ChestItemDescription>(40001);
    ASSERT_NE(chests, nullptr);
    ASSERT_TRUE(chests->excludedChests.has_value());
    // This works only if the list and the lookup yield the same chest object.
    EXPECT_TRUE(chests->IsExcluded(bronze));
    const auto achievement = chests->CreateAchievement();
    ASSERT_NE(dynamic_cast<ChestOpenAchievement*>(achievement.get()), nullptr);
    // A chest opened by time is accepted in the table above when it is not excluded, so the
    // rejection here comes from the loaded exclusion.
    EXPECT_FALSE(achievement->Supports(ChestOpenMessage(bronze, ChestOpenMethod::Time)));
    // Looked up through the base type this time, so the concrete kind has to come from the virtual
    // CreateAchievement.
    const auto* pellets = database->FindDescription<AchievementDescription>(40003);
    ASSERT_NE(pellets, nullptr);
    // The temporary achievement lives until the end of the full expression, so the cast result may
    // be compared here but not kept.
    EXPECT_NE(dynamic_cast<PelletEatenAchievement*>(pellets->CreateAchievement().get()), nullptr);
}

}  // namespace
}  // namespace brenmoor::test::achievement_kinds
