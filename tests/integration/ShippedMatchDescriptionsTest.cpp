/*
 * Loads the shipped database as the global instance and checks that the match and cosmetic records
 * refer to each other completely. One test gathers the modes that have a record and the modes that
 * levels list, then compares the two sets. The other builds a skin from the placeholder record and
 * a second one from a partly unknown profile, and compares them. Both reach the records through
 * the instance the fixture installs, so it has to be set before a test body runs.
 */
#include <gtest/gtest.h>

#include <set>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/LevelDescription.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/PlayerItems.h"
#include "data/items/PlayerSkinDatabase.h"
#include "support/TestPaths.h"

using namespace brenmoor;

namespace {

class ShippedMatchDescriptions : public ::testing::Test {
protected:
    ShippedMatchDescriptions() {
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(
            brenmoor::testing::ReadSourceFile("assets/BalanceData/DescriptionDatabase.json")));
    }
    // The instance is global, so it is cleared here to keep one test's database from being seen by
    // the next.
    ~ShippedMatchDescriptions() override { DescriptionDatabase::SetInstance(nullptr); }
    DescriptionDatabase& db() { return DescriptionDatabase::instance(); }
};

TEST_F(ShippedMatchDescriptions, EveryModeIsPlayableInSomeLevel) {
    std::set<GameMode> modes;
    for (GameModeDescription& mode : db().FindDescriptions<GameModeDescription>()) {
        modes.insert(mode.gameMode);
        ASSERT_NE(mode.snake, nullptr) << mode.name;
        for (const PelletDescription* pellet : mode.GetPellets()) EXPECT_NE(pellet, nullptr) << mode.name;
        ASSERT_FALSE(mode.powerUpCritters.empty());
        for (const PowerUpCritterDescription* critter : mode.powerUpCritters) {
            ASSERT_NE(critter, nullptr);
            EXPECT_NE(critter->powerUpDescription, nullptr);
        }
        EXPECT_NE(mode.snakeSpawner, nullptr);
        EXPECT_NE(mode.pelletGenerator, nullptr);
        ASSERT_NE(mode.powerUpSpawner, nullptr);
        EXPECT_NE(mode.powerUpSpawner->powerUpBot, nullptr);
    }
    // The sets must be equal, so a mode record with a further gameMode fails here until it is
    // listed, just as a missing one does.
    EXPECT_EQ(modes, (std::set<GameMode>{GameMode::EndlessMode, GameMode::DeathMatch, GameMode::DaruzIdezaz,
                                         GameMode::Tutorial}));
    // The tutorial mode plays on the level its tutorial names.
    modes.erase(GameMode::Tutorial);
    std::set<GameMode> played;
    for (LevelDescription& level : db().FindDescriptions<LevelDescription>()) {
        EXPECT_FALSE(level.obstacles.empty()) << level.name;
        // Points and normals are parallel lists, one normal for each collider point.
        for (const Obstacle& o : level.obstacles) EXPECT_EQ(o.colliderPoints.size(), o.normals.size());
        EXPECT_GT(level.bounds.extents.x, 0.0f);
        played.insert(level.gameModes.begin(), level.gameModes.end());
    }
    // Tutorial is dropped from both sets, so it makes no difference whether a level lists it. The
    // comparison then fails both for a mode that no level plays and for a level naming a mode that
    // has no record.
    played.erase(GameMode::Tutorial);
    EXPECT_EQ(played, modes);
    auto* deathMatch = db().FindDescription<DeathMatchModeDescription>();
    ASSERT_NE(deathMatch, nullptr);
    EXPECT_NE(deathMatch->killCoinDescription, nullptr);
    EXPECT_FLOAT_EQ(deathMatch->GetScore(45.0f), 5.0f);
}

TEST_F(ShippedMatchDescriptions, PlaceholderLookAndDefaultProfileAreComplete) {
    const PlayerSkinDescription* placeholder = PlayerSkinDatabase::GetNotAvailablePlayerSkinDescription();
    ASSERT_NE(placeholder, nullptr);
    const PlayerSkin skin = placeholder->CreatePlayerSkin();
    EXPECT_NE(skin.snakeSkinItemDescription, nullptr);
    EXPECT_NE(skin.avatarDescription, nullptr);
    EXPECT_NE(skin.flagDescription, nullptr);
    EXPECT_NE(skin.deathPelletSkinDescription, nullptr);
    EXPECT_NE(skin.snakeEggSkinDescription, nullptr);
    EXPECT_NE(skin.headColorDescription, nullptr);
    // Exactly one segment is expected, and the assertion stops the test before index 0 is read
    // from an empty list.
    ASSERT_EQ(skin.segmentDescriptions.size(), 1u);
    EXPECT_NE(skin.segmentDescriptions[0], nullptr);
    // The shipped skin's index matches its record.
    const SnakeSkinItemDescriptionLink* link =
        db().FindSnakeSkinItemDescriptionLinkById(skin.snakeSkinItemDescription->id);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->colorIds.size(), skin.snakeSkinItemDescription->colors.size());
    EXPECT_NE(skin.snakeSkinItemDescription->GetDefaultColor(), nullptr);
    // An unknown profile falls back on the placeholder's cosmetics kind by kind.
    PlayerProfileItemNode profile;
    profile.skinId = 999999;
    // Only the avatar id is meant to resolve. The built skin must therefore carry avatar 10481
    // while its snake skin and kill emote are the very objects the placeholder gave, which is why
    // those two are compared by pointer.
    profile.avatarId = 10481;
    SnakeSkinItemNode skinNode;
    const PlayerSkin built = PlayerSkinDatabase::CreateSkin(profile, skinNode);
    EXPECT_EQ(built.snakeSkinItemDescription, skin.snakeSkinItemDescription);
    EXPECT_EQ(built.avatarDescription->id, 10481);
    EXPECT_EQ(built.killEmoteBubbleDescription, skin.killEmoteBubbleDescription);
}

}  // namespace
