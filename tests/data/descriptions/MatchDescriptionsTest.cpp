/*
 * Pins the numbers and lookups that match records produce: snake length and score, chest drop
 * chances, kill rewards, level data and power-up defaults. Some cases fill a record by hand and
 * lean on its default values; others parse records from JSON. Two pieces of state outlive a single
 * test: the installed DescriptionDatabase instance, which the reward fixture sets and clears, and
 * the DescriptionFactory makers, which the last test installs and clears. Leaving either one
 * filled would change what later tests in the same process see.
 */
#include <gtest/gtest.h>

#include <memory>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/LevelDescription.h"
#include "data/descriptions/PowerUpDescriptions.h"
#include "data/items/MatchItems.h"
#include "data/items/Rewards.h"
#include "engine/Random.h"

namespace brenmoor {
namespace {

TEST(SnakeDescriptionTest, LengthAndScaleAtTheirEdges) {
    SnakeDescription snake;
    EXPECT_FLOAT_EQ(snake.GetLengthForPelletCount(0.0f), 5.0f);
    EXPECT_FLOAT_EQ(snake.GetLengthForPelletCount(1000.0f), 200.0f);
    EXPECT_FLOAT_EQ(snake.GetLengthForPelletCount(5000.0f), 200.0f);
    // Length grows in a straight line from 5 to 200 over 1000 pellets, so 500 pellets give 5 + 195
    // * 0.5 = 102.5. Beyond 1000 it stays at 200.
    EXPECT_FLOAT_EQ(snake.GetLengthForPelletCount(500.0f), 102.5f);
    // The job variant is built from the record and must agree with it, so both are asked for the
    // same midpoint.
    EXPECT_FLOAT_EQ(SnakeDescriptionJob(snake).GetLengthForPelletCount(500.0f), 102.5f);
    EXPECT_FLOAT_EQ(snake.GetPelletCountNormalized(2000.0f), 1.0f);
    EXPECT_FLOAT_EQ(snake.GetScaleNormalized(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(snake.GetScaleNormalized(20.0f), 0.5f);
    EXPECT_FLOAT_EQ(snake.GetScaleNormalized(100.0f), 1.0f);
}

TEST(SnakeDescriptionTest, EndlessScoreRoundsHalvesToEven) {
    // 2.5 tells half-to-even (2) from half-up (3), and 3.5 shows that the other neighbour can win.
    // Negative counts give 0 and 1e12 stops at the largest uint32_t; converting either float
    // straight to uint32_t would be undefined behaviour.
    const struct {
        float pellets;
        uint32_t score;
    } cases[] = {{2.5f, 2}, {3.5f, 4}, {2.6f, 3},  {2.4f, 2},           {0.5f, 0},
                 {1.5f, 2}, {0.0f, 0}, {-3.0f, 0}, {1e12f, 4294967295u}};
    for (const auto& c : cases) EXPECT_EQ(SnakeDescription::GetEndlessScore(c.pellets), c.score) << c.pellets;
}

TEST(GameModeDescriptionTest, DeathMatchScoreAndChestTables) {
    DeathMatchModeDescription dm;
    EXPECT_FLOAT_EQ(dm.GetScore(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(dm.GetScore(45.0f), 5.0f);
    EXPECT_FLOAT_EQ(dm.GetScore(1000.0f), 10.0f);
    // 48.9 scores the same 5 as 45: progress towards the next point is dropped, not rounded up.
    EXPECT_FLOAT_EQ(dm.GetScore(48.9f), 5.0f);

    PelletCountChestDropChancesDescription table;
    // Each entry pairs a pellet count with a chance, and the entry with the greatest count not
    // above the score applies. 499 therefore still reads the 100 entry, while 500 reaches its own
    // entry because the limit is inclusive.
    table.chances = {{0, 0.1f}, {100, 0.2f}, {500, 0.3f}};
    GameScoreNode score;
    score.pelletCountCumulative = 499;
    EXPECT_FLOAT_EQ(table.GetChestDropChance(score), 0.2f);
    score.pelletCountCumulative = 500;
    EXPECT_FLOAT_EQ(table.GetChestDropChance(score), 0.3f);
    // An empty table means no drop instead of a failed lookup.
    EXPECT_FLOAT_EQ(PelletCountChestDropChancesDescription{}.GetChestDropChance(score), 0.0f);

    dm.chestDropChances.rankChances = {1.0f, 0.5f};
    // Ranks start at 1, so rank 2 reads the second element. A rank past the end of the list has
    // chance 0.
    EXPECT_FLOAT_EQ(dm.chestDropChances.GetChestDropChance(2), 0.5f);
    EXPECT_FLOAT_EQ(dm.chestDropChances.GetChestDropChance(3), 0.0f);
    GameEquipmentItemNode node;
    node.rank = 3;
    // The draw is random and no source is scripted here, so only chances of 0 and 1 give a certain
    // answer. Rank 3 has chance 0 and must fail on every try; rank 1 has chance 1 and must succeed
    // on the first.
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(dm.GetRandomChestDrop(node));
    node.rank = 1;
    EXPECT_TRUE(dm.GetRandomChestDrop(node));
    EndlessModeDescription endless;
    EXPECT_FALSE(endless.GetRandomChestDrop(GameEquipmentItemNode{}));  // no scores
}

// Installs a small database as the global instance for each test and clears it afterwards. The
// records refer to one another by id, so the mode's rewards are resolved through this database.
class RewardsTest : public ::testing::Test {
protected:
    RewardsTest() {
        // Mode points at snake 9, whose maximum length is set to 100 pellets, so that 50 pellets
        // make a fraction of exactly 0.5. Each minimum and maximum differ by an even number, which
        // keeps the halves whole.
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(R"({"links": [
            {"id": 10014, "path": "Level", "typeName": "PlayerLevelItemDescription"},
            {"id": 10032, "path": "Tokens", "typeName": "ItemDescription"},
            {"id": 7, "path": "Piggy", "typeName": "PiggyBankItemDescription"},
            {"id": 8, "path": "Skin", "typeName": "SnakeSkinItemDescription"},
            {"id": 9, "path": "Snake", "typeName": "SnakeDescription"},
            {"id": 10, "path": "Mode", "typeName": "EndlessModeDescription"}],
          "descriptions": {"Level": {"id": 10014}, "Tokens": {"id": 10032}, "Piggy": {"id": 7}, "Skin": {"id": 8},
            "Snake": {"id": 9, "maxLengthPelletCount": 100},
            "Mode": {"id": 10, "snake": 9, "killMinExperience": 5, "killMaxExperience": 25, "killMinTokenCount": 1,
                     "killMaxTokenCount": 11, "killSnakeMasteryExp": 3, "piggyBankCoinsPerPelletCount": 0.5,
                     "killMinPiggyBankCoinCount": 2, "killMaxPiggyBankCoinCount": 4, "tokenPerPelletCount": 0.1}}})"));
        mode = DescriptionDatabase::instance().FindDescription<EndlessModeDescription>(10);
    }
    ~RewardsTest() override { DescriptionDatabase::SetInstance(nullptr); }
    // Points at a record of the installed database, so it must not be used once the destructor has
    // cleared the instance.
    const EndlessModeDescription* mode = nullptr;
};

TEST_F(RewardsTest, AmountsRoundDownAndRewardsComeInOrder) {
    ASSERT_NE(mode, nullptr);
    // Two kills of snakes holding 50 pellets: half a full-length snake.
    EXPECT_EQ(mode->GetExperienceAmountReward(2, 50), 2 * 5 + 10);
    // The minimum counts once per kill and half the gap between minimum and maximum is added once
    // for the 50 pellets: 2 * 2 + 0.5 * (4 - 2) = 5. Experience and tokens follow the same
    // pattern, 10 + 10 and 2 + 5.
    EXPECT_EQ(mode->GetKillCountPiggyBankCoinsReward(2, 50), 5);
    // 3 * 0.5 is 1.5 and rounds down to 1; likewise 39 * 0.1 is 3.9 and gives 3 tokens below.
    EXPECT_EQ(mode->GetTokenPelletPiggyBankCoinsReward(3), 1);
    EXPECT_EQ(mode->GetKillCountTokenReward(2, 50), 2 + 5);
    EXPECT_EQ(mode->GetPelletCountTokenReward(39), 3);

    // The order is experience, piggy bank, tokens, mastery, and the checks below index by
    // position. The piggy bank amount joins 5 coins for the kills with 19 for the 39 pellets (19.5
    // rounded down), and mastery is 2 kills * 3 = 6.
    auto rewards = mode->CreateRewards(2, 50, 39, 8, false);
    ASSERT_EQ(rewards.size(), 4u);
    auto* experience = dynamic_cast<const ResourceReward*>(rewards[0].get());
    ASSERT_NE(experience, nullptr);
    EXPECT_EQ(experience->resourceItemDescription()->id, 10014);
    EXPECT_EQ(experience->count, 20);
    auto* piggy = dynamic_cast<const ResourceReward*>(rewards[1].get());
    EXPECT_EQ(piggy->resourceItemDescription()->id, 7);
    EXPECT_EQ(piggy->count, 5 + 19);
    auto* tokens = dynamic_cast<const ResourceReward*>(rewards[2].get());
    EXPECT_EQ(tokens->resourceItemDescription()->id, 10032);
    EXPECT_EQ(tokens->count, 7 + 3);
    auto* mastery = dynamic_cast<const SnakeMasteryReward*>(rewards[3].get());
    ASSERT_NE(mastery, nullptr);
    EXPECT_EQ(mastery->snakeSkinItemDescription()->id, 8);
    EXPECT_EQ(mastery->exp(), 6);

    // Rewards with a zero amount are left out, so a match without kills or pellets yields an empty
    // list, not four empty rewards.
    EXPECT_TRUE(mode->CreateRewards(0, 0, 0, 8, false).empty());
    // With the last argument true the piggy bank reward is dropped and the later ones move up,
    // which puts tokens at index 1.
    auto claimed = mode->CreateRewards(2, 50, 39, 8, true);
    ASSERT_EQ(claimed.size(), 3u);
    EXPECT_EQ(dynamic_cast<const ResourceReward*>(claimed[1].get())->resourceItemDescription()->id, 10032);
}

TEST(LevelDescriptionTest, CustomLevelCopiesTheArenaAndKeepsItsOwnCells) {
    LevelDescription level;
    level.id = 77;
    level.bounds = Bounds(glm::vec3(1.0f), glm::vec3(10.0f));
    level.obstacles.push_back(Obstacle({glm::vec3(0.0f), glm::vec3(1.0f, 0.0f, 0.0f)}, {glm::vec3(0.0f, 0.0f, 1.0f)}));
    level.sceneName = "Quarry";
    level.maxPlayerCount = 12;
    level.gameModes = {GameMode::DeathMatch};
    level.dimensionPelletCellCount = 99;
    level.shadersToLoadReference = "Shaders";
    CustomLevelDescription custom;
    custom.dimensionPelletCellCount = 7;
    custom.Initialize(level);
    // A custom level does not take over the id 77 of its source; it is marked with -1.
    EXPECT_EQ(custom.id, -1);
    EXPECT_EQ(custom.bounds, level.bounds);
    EXPECT_EQ(custom.obstacles.size(), 1u);
    EXPECT_EQ(custom.sceneName, "Quarry");
    EXPECT_EQ(custom.maxPlayerCount, 12);
    EXPECT_EQ(custom.gameModes, level.gameModes);
    // Set to 7 before Initialize and to 99 in the source, so a copy of this field would show up
    // here.
    EXPECT_EQ(custom.dimensionPelletCellCount, 7);
    EXPECT_TRUE(custom.shadersToLoadReference.empty());

    CustomSnakeSettings settings;
    EXPECT_EQ(settings.GetDescriptions().size(), 7u);  // without a predefined skin its part is skipped
    LevelDescription fresh;
    EXPECT_EQ(fresh.groundMapsWidth, 512);
    EXPECT_EQ(fresh.sceneName, "Level");
}

TEST(LevelDescriptionTest, ObstaclesAndBoundsReadFromTheRecord) {
    auto db = DescriptionDatabase::FromJson(R"({"links": [{"id": 1, "path": "L", "typeName": "LevelDescription"}],
        "descriptions": {"L": {"id": 1, "bounds": {"center": {"x": 1, "y": 2, "z": 3}, "extents": {"x": 4, "y": 5, "z": 6}},
          "obstacles": [{"colliderPoints": [{"x": 1, "y": 0, "z": 2}], "normals": [{"x": 0, "y": 0, "z": -1}]}],
          "gameModes": [0, 2]}}})");
    auto* level = db->FindDescription<LevelDescription>(1);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->bounds.center, glm::vec3(1, 2, 3));
    EXPECT_EQ(level->bounds.extents, glm::vec3(4, 5, 6));
    ASSERT_EQ(level->obstacles.size(), 1u);
    EXPECT_EQ(level->obstacles[0].colliderPoints[0], glm::vec3(1, 0, 2));
    EXPECT_EQ(level->obstacles[0].normals[0], glm::vec3(0, 0, -1));
    // Game modes are stored as integers in the record: 0 and 2 turn into these two enumerators, in
    // list order.
    EXPECT_EQ(level->gameModes, (std::vector<GameMode>{GameMode::EndlessMode, GameMode::DaruzIdezaz}));
    // The record has no such field, so the default must survive loading.
    EXPECT_EQ(level->initialPelletCount, 100);
}

TEST(PowerUpDescriptionTest, DefaultsLookupsAndStartPosition) {
    MagnetBombPowerUpDescription bomb;
    EXPECT_FLOAT_EQ(bomb.addedColliderRadius, 3.0f);
    EXPECT_FLOAT_EQ(bomb.duration, 15.0f);
    EXPECT_EQ(bomb.pelletCountGain, 1u);
    FireBallPowerUpDescription fire;
    // Three uses by default: one spent leaves 2, and five spent gives 0 instead of a negative
    // number.
    EXPECT_EQ(fire.GetUsesLeft(1), 2);
    EXPECT_EQ(fire.GetUsesLeft(5), 0);

    FireBallDescription ball;
    ball.impactPrefabs = {{"A", FireBallImpactType::Body}, {"B", FireBallImpactType::Body}};
    // Two prefabs share the Body type, and the earlier one is returned. A type without an entry
    // gives null, so callers have to check the pointer.
    EXPECT_EQ(ball.FindImpactPrefab(FireBallImpactType::Body)->prefabReference, "A");
    EXPECT_EQ(ball.FindImpactPrefab(FireBallImpactType::Head), nullptr);
    fire.fireBallDescription = &ball;
    // The ball starts ahead of the snake along its direction, at the sum of the passed 0.5 and two
    // default distances, 1.0 and 0.5. That puts z at 1 + 2 = 3, a value floats hold exactly, so
    // plain equality works.
    const glm::vec3 start = fire.GetFireBallStartPosition(glm::vec3(1, 0, 1), glm::vec3(0, 0, 1), 0.5f);
    EXPECT_EQ(start, glm::vec3(1, 0, 1 + 0.5f + 1.0f + 0.5f));
}

// Records make their runtime objects through the maker their owner installs.
struct TestPreloader : IPreloader {
    // Keeps the address, not a copy, so the test can prove that the maker received the very record
    // it was called on. The record has to outlive the preloader.
    explicit TestPreloader(const MagnetPowerUpDescription& d) : description(&d) {}
    const MagnetPowerUpDescription* description;
};
struct TestBotModel {
    float decisionUpdateTime;
};

TEST(DescriptionFactoryTest, MakersInstalledByOwnersBuildFromTheRecord) {
    MagnetBombPowerUpDescription bomb;
    // The maker is registered for the magnet record, yet the bomb uses it: the bomb is a kind of
    // magnet and passes itself on as one.
    DescriptionFactory<IPreloader, MagnetPowerUpDescription>::Install(
        [](const MagnetPowerUpDescription& d) { return std::make_unique<TestPreloader>(d); });
    std::unique_ptr<IPreloader> preloader = bomb.CreatePreloader();  // the magnet's preloader
    ASSERT_NE(preloader, nullptr);
    EXPECT_EQ(static_cast<TestPreloader*>(preloader.get())->description, &bomb);
    // The maker slot is shared by the whole process, so it is emptied before the test ends.
    DescriptionFactory<IPreloader, MagnetPowerUpDescription>::Install(nullptr);

    PowerUpBotDescription bot;
    bot.decisionUpdateTime = 0.7f;
    // Makers are looked up by the pair of product and record type, so a test-only model can be
    // built without touching another product's maker.
    DescriptionFactory<TestBotModel, PowerUpBotDescription>::Install([](const PowerUpBotDescription& d) {
        return std::make_unique<TestBotModel>(TestBotModel{d.decisionUpdateTime});
    });
    EXPECT_FLOAT_EQ(bot.CreateModel<TestBotModel>()->decisionUpdateTime, 0.7f);
    DescriptionFactory<TestBotModel, PowerUpBotDescription>::Install(nullptr);
}

}  // namespace
}  // namespace brenmoor
