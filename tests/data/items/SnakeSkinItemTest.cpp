/*
 * Checks how a snake skin item gets its starting colours, passes through its JSON node, falls back
 * when the user has lost it or its parts, and shows up in the social node. The ownership and
 * social cases start from EquipViper, which gives a local user a profile and a customised skin.
 * The ownership cases then call ResetNonOwnedEquippedItemsToDefault, after any removal, and look
 * at the same profile and skin again.
 */
#include <gtest/gtest.h>

#include "data/items/BrenmoorLocalUser.h"
#include "data/items/SnakeSkinItem.h"
#include "data/nodes/SocialNode.h"
#include "support/ItemTestDatabase.h"

namespace brenmoor {
namespace {

using namespace test;

class SnakeSkinItemTest : public ::testing::Test {
protected:
    // A profile with the Viper skin (green head, gold tail, one spike segment) and a hat avatar.
    PlayerProfileItem& EquipViper(bool ownParts) {
        // The cast is unchecked, so the database entry has to create a PlayerProfileItem. Callers
        // keep the returned reference while other items are removed, so the profile itself must
        // stay with the user.
        auto* profile = static_cast<PlayerProfileItem*>(user.AddItem(db.Item(kPlayerProfile), 1).front());
        profile->name = "Anna";
        profile->skinId = kViperSkin;
        profile->avatarId = kHat;
        profile->flagId = kHat;
        profile->eggId = kFreeHat;
        user.AddItem(db.Item(kHat), 1);
        auto* skin = static_cast<SnakeSkinItem*>(user.AddItem(db.Item(kViperSkin), 1).front());
        skin->headColorId = kGreenColor;
        // Gold has to be owned, while green is the free colour this skin starts in. The tail
        // therefore depends on ownParts and the head does not.
        skin->tailColorId = kGoldColor;
        skin->segments = {{kGoldColor, kSpikeSegment}};
        // Without these two items the user owns the skin but neither its tail colour nor its
        // segment, which is the state that makes the reset strip the look.
        if (ownParts) {
            user.AddItem(db.Item(kGoldColor), 1);
            user.AddItem(db.Item(kSpikeSegment), 1);
        }
        return *profile;
    }

    // Declared before user, so it is destroyed after it; the user's items are made from
    // descriptions held here.
    ItemTestDatabase db;
    BrenmoorLocalUser user;
};

TEST_F(SnakeSkinItemTest, NewSkinsStartInTheirFirstFreeColour) {
    auto viper = db.Item(kViperSkin).CreateItem();
    EXPECT_EQ(static_cast<SnakeSkinItem*>(viper.get())->headColorId, kGreenColor);
    EXPECT_EQ(static_cast<SnakeSkinItem*>(viper.get())->tailColorId, kGreenColor);
    auto golden = db.Item(kGoldenSkin).CreateItem();  // all its colours are paid
    // With no free colour to start in, the colour id stays 0.
    EXPECT_EQ(static_cast<SnakeSkinItem*>(golden.get())->headColorId, 0);
}

TEST_F(SnakeSkinItemTest, TheSkinNodeKeepsColoursAndSegmentsInOrder) {
    auto made = db.Item(kViperSkin).CreateItem();
    auto& skin = static_cast<SnakeSkinItem&>(*made);
    skin.headColorId = kGoldColor;
    // Four different numbers, so a swapped order of entries, or of colour and segment within one,
    // would show below.
    skin.segments = {{1, 2}, {3, 4}};
    const std::string text = skin.WriteItemNode()->ToJSONString();
    auto again = db.Item(kViperSkin).CreateItem();
    // A fresh skin starts with a green head, so finding gold afterwards proves that the value came
    // through the text.
    again->ReadSaveData(*JsonNode::Create<SnakeSkinItemNode>(text));
    auto& read = static_cast<SnakeSkinItem&>(*again);
    EXPECT_EQ(read.headColorId, kGoldColor);
    EXPECT_EQ(read.tailColorId, kGreenColor);
    ASSERT_EQ(read.segments.size(), 2u);
    EXPECT_EQ(read.segments[1].colorId, 3);
    EXPECT_EQ(read.segments[1].segmentId, 4);
}

TEST_F(SnakeSkinItemTest, ASkinNoLongerUnlockedGivesWayToTheDefaultSkin) {
    // The parts are owned here, which leaves the missing skin as the one reason for a reset.
    PlayerProfileItem& profile = EquipViper(true);
    user.TryRemoveItem(db.Item(kViperSkin), 1);
    user.ResetNonOwnedEquippedItemsToDefault();
    EXPECT_EQ(profile.skinId, kDefaultSkin);
    EXPECT_EQ(profile.avatarId, kHat);  // still owned
    EXPECT_EQ(profile.eggId, kFreeHat);
}

TEST_F(SnakeSkinItemTest, ASkinWithALostPartIsResetAndLostCosmeticsFallBack) {
    PlayerProfileItem& profile = EquipViper(false);
    user.TryRemoveItem(db.Item(kHat), 1);
    user.ResetNonOwnedEquippedItemsToDefault();
    EXPECT_EQ(profile.skinId, kViperSkin);
    EXPECT_EQ(profile.avatarId, kFreeHat);
    EXPECT_EQ(profile.flagId, kHat);  // the flag is not among the reset cosmetics
    auto* skin = user.FindItem<SnakeSkinItem>(kViperSkin);
    // The skin stays equipped and loses its customisation instead: the segment list is emptied and
    // the gold tail returns to green, as on a new skin.
    EXPECT_TRUE(skin->segments.empty());
    EXPECT_EQ(skin->headColorId, kGreenColor);
    EXPECT_EQ(skin->tailColorId, kGreenColor);
}

// The counterpart of the two resets above: with skin, colour and segment all owned, the same call
// must change nothing.
TEST_F(SnakeSkinItemTest, AnOwnedLookIsLeftAsItIs) {
    PlayerProfileItem& profile = EquipViper(true);
    user.ResetNonOwnedEquippedItemsToDefault();
    EXPECT_EQ(profile.skinId, kViperSkin);
    EXPECT_EQ(user.FindItem<SnakeSkinItem>(kViperSkin)->segments.size(), 1u);
}

TEST_F(SnakeSkinItemTest, TheSocialNodeShowsTheProfileAndTheEquippedSkin) {
    user.userId = "u-7";
    user.analyticsId = "a-7";
    user.facebookId = "fb-7";
    EquipViper(true);
    std::unique_ptr<SocialNode> node = user.GetSocialUserNode();
    EXPECT_EQ(node->userId, "u-7");
    EXPECT_EQ(node->analyticsId, "a-7");
    EXPECT_EQ(node->facebookId, "fb-7");
    ASSERT_NE(node->playerProfile, nullptr);
    EXPECT_EQ(node->playerProfile->name, "Anna");
    EXPECT_EQ(node->playerProfile->skinId, kViperSkin);
    ASSERT_NE(node->snakeSkin, nullptr);
    EXPECT_EQ(node->snakeSkin->id, kViperSkin);
    EXPECT_EQ(node->snakeSkin->tailColorId, kGoldColor);
    // A second pass through JSON text shows that the nested skin survives it, including its
    // optional segment list.
    auto reread = JsonNode::Create<SocialNode>(node->ToJSONString());
    ASSERT_NE(reread->snakeSkin, nullptr);
    ASSERT_TRUE(reread->snakeSkin->segments.has_value());
    EXPECT_EQ(reread->snakeSkin->segments->size(), 1u);
}

}  // namespace
}  // namespace brenmoor
