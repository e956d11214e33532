/*
 * Checks how a player model fills its name, ids and looks from a placeholder and later from social
 * nodes. Each test runs against a description database loaded from the balance data and installed
 * as the global instance. Updates are partial: what a node lacks leaves the earlier value
 * standing, which the first test follows through successive updates on one player.
 */
#include <gtest/gtest.h>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/SnakeDescription.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/PlayerSkinDatabase.h"
#include "data/items/SnakeSkinItem.h"
#include "data/nodes/SocialNode.h"
#include "simulation/models/PlayerModel.h"
#include "support/TestPaths.h"

namespace brenmoor {
namespace {

class PlayerModelTest : public ::testing::Test {
protected:
    PlayerModelTest() {
        DescriptionDatabase::SetInstance(
            DescriptionDatabase::FromJson(testing::ReadSourceFile("assets/BalanceData/DescriptionDatabase.json")));
    }
    // The instance is global, so it is cleared to keep one test's data out of the next.
    // Description pointers obtained in a test must not be used past this point.
    ~PlayerModelTest() override { DescriptionDatabase::SetInstance(nullptr); }
};

TEST_F(PlayerModelTest, ShowsThePlaceholderUntilTheProfileArrives) {
    const PredefinedPlayerProfileDescription* placeholder =
        PlayerSkinDatabase::GetNotAvailablePlayerSkinDescription()->predefinedPlayerProfile;
    ASSERT_NE(placeholder, nullptr);
    const PlayerSkin placeholderSkin = PlayerSkinDatabase::GetNotAvailablePlayerSkinDescription()->CreatePlayerSkin();

    PlayerModel player(3, std::string("user-3"), true);
    EXPECT_TRUE(player.active);
    EXPECT_TRUE(player.isBot);
    EXPECT_EQ(player.playerId, 3);
    EXPECT_EQ(player.userId, "user-3");
    EXPECT_EQ(player.nativeUserId, std::string_view("user-3"));
    EXPECT_EQ(player.name, placeholder->playerName);
    EXPECT_EQ(player.playerSkin.snakeSkinItemDescription, placeholderSkin.snakeSkinItemDescription);
    EXPECT_EQ(player.avatar(), placeholderSkin.avatarDescription);
    EXPECT_EQ(player.flag(), placeholderSkin.flagDescription);

    // A node without a profile changes the ids only.
    SocialNode idsOnly;
    idsOnly.analyticsId = "an-1";
    player.Update(idsOnly);
    EXPECT_EQ(player.analyticsId, "an-1");
    EXPECT_EQ(player.name, placeholder->playerName);

    // This node carries a profile, so name, avatar and flags now replace the placeholder. Its
    // analytics id is left empty on purpose for the check below.
    SocialNode node;
    node.userId = "user-3";
    node.facebookId = "fb-9";
    node.playerProfile = std::make_unique<PlayerProfileItemNode>();
    node.playerProfile->name = "Zed";
    node.playerProfile->avatarId = 10481;
    node.playerProfile->useFacebookName = true;
    node.snakeSkin = std::make_unique<SnakeSkinItemNode>();
    player.Update(node);
    EXPECT_EQ(player.name, "Zed");
    EXPECT_EQ(player.facebookId, "fb-9");
    // The node's empty analytics id did not overwrite the one set by the earlier update.
    EXPECT_EQ(player.analyticsId, "an-1");
    EXPECT_TRUE(player.useFacebookName);
    // The two flags are separate: taking the name from the profile's setting does not switch on
    // the avatar's.
    EXPECT_FALSE(player.useFacebookAvatar);
    ASSERT_NE(player.avatar(), nullptr);
    EXPECT_EQ(player.avatar()->id, 10481);
    // A skin node without segments gives the one default segment.
    EXPECT_EQ(player.playerSkin.segmentDescriptions.size(), 1u);

    // Constructing from a node gives the same result as constructing first and updating
    // afterwards.
    PlayerModel fromNode(4, node, false);
    EXPECT_EQ(fromNode.userId, "user-3");
    EXPECT_EQ(fromNode.name, "Zed");
    EXPECT_FALSE(fromNode.isBot);
}

TEST_F(PlayerModelTest, LongUserIdsAreCutToTheNativeCapacity) {
    const std::string longId(100, 'a');
    PlayerModel player(1, longId, false);
    EXPECT_EQ(player.userId, longId);
    // The full id stays in userId, while the fixed-size copy is cut. Two long ids that differ only
    // past the capacity would therefore be equal in nativeUserId.
    EXPECT_EQ(player.nativeUserId.Length(), engine::FixedString64Bytes::Capacity);
    PlayerModel empty;
    EXPECT_FALSE(empty.active);
}

TEST_F(PlayerModelTest, TheSnakeScaleCurveComesFromConfiguration) {
    const SnakeDescription* snake = DescriptionDatabase::instance().FindDescription<SnakeDescription>(10300);
    ASSERT_NE(snake, nullptr);
    // These values come from the balance data file, so editing the curve there means changing them
    // here too.
    EXPECT_FLOAT_EQ(snake->scaleMultiplierCurve.Evaluate(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(snake->scaleMultiplierCurve.Evaluate(1.0f), 2.5f);
}

}  // namespace
}  // namespace brenmoor
