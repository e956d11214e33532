/*
 * Checks how bot players are generated from a user id, and the helpers around them for bot ids,
 * custom looks, randomized skins, avatar and flag fallbacks, and leaderboard rows. The fixture
 * loads the project's own description database, so the numeric ids below refer to records in that
 * file. Most comparisons serialize whole nodes to text, which covers each written field at once.
 * Generation takes its random numbers from a seed hashed from the id, so equal ids must lead to
 * equal text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/LevelDescription.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/LocalUser.h"
#include "data/items/PlayerItems.h"
#include "data/items/PlayerSkinDatabase.h"
#include "data/items/SnakeSkinItem.h"
#include "data/nodes/SocialNode.h"
#include "data/saves/JsonMapping.h"
#include "data/utils/PlayerSkinUtils.h"
#include "data/utils/SocialUtils.h"
#include "support/TestPaths.h"

namespace brenmoor {
namespace {

// The exact serialized record for user id "23407", compared character by character. Field order,
// the "_t" tags, the order of random draws and the contents of the description database all feed
// into it, so a change in any of them can make the comparison fail.
constexpr const char* kPinned23407 =
    R"({"_t":"SocialNode","analyticsId":"Bot23407",)"
    R"("playerProfile":{"_t":"PlayerProfileItemNode","id":0,"uid":0,"avatarId":10480,"deathEffectId":10450,)"
    R"("deathPelletId":20360,"flagId":10491,"killEmoteId":10470,"name":"Sofia","skinId":20321,)"
    R"("speedupEffectId":20340,"eggId":10430,"useFacebookAvatar":true,"useFacebookName":true},)"
    R"("snakeSkin":{"_t":"SnakeSkinItemNode","id":20321,"uid":0,"headColorId":20300,"tailColorId":20300,)"
    R"("segments":[{"_t":"SnakeSkinSegmentNode","colorId":20300,"segmentId":10420},)"
    R"({"_t":"SnakeSkinSegmentNode","colorId":20300,"segmentId":10420},)"
    R"({"_t":"SnakeSkinSegmentNode","colorId":20300,"segmentId":10420},)"
    R"({"_t":"SnakeSkinSegmentNode","colorId":20300,"segmentId":10420},)"
    R"({"_t":"SnakeSkinSegmentNode","colorId":20300,"segmentId":20311}]},"userId":"23407","facebookId":"23407"})";

class PlayerSkinUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        DescriptionDatabase::SetInstance(
            DescriptionDatabase::FromJson(testing::ReadSourceFile("assets/BalanceData/DescriptionDatabase.json")));
    }
    // The database is global state. Clearing it keeps tests in the same program from picking up
    // these records by accident.
    void TearDown() override { DescriptionDatabase::SetInstance(nullptr); }
    // Serializes a node so that two records can be compared as a whole, including nested profiles
    // and segments, which are held by pointer.
    static std::string Text(const SocialNode& node) {
        std::string out;
        JsonMapping::WriteObjectText(out, node, nullptr);
        return out;
    }
};

TEST_F(PlayerSkinUtilsTest, TheSameUserIdAlwaysGivesTheSameRecord) {
    for (const char* id : {"23407", "00012", "guest-1", ""}) {
        // Adds the current id to failure messages, since the same checks run for several ids.
        SCOPED_TRACE(id);
        const auto a = PlayerSkinUtils::GenerateRandomSocialUserNode(id);
        const auto b = PlayerSkinUtils::GenerateRandomSocialUserNode(id);
        EXPECT_EQ(Text(*a), Text(*b));
        EXPECT_EQ(a->analyticsId, "Bot" + std::string(id));
        EXPECT_EQ(a->userId, id);
        ASSERT_NE(a->playerProfile, nullptr);
        ASSERT_NE(a->snakeSkin, nullptr);
        const PlayerProfileItemNode& profile = *a->playerProfile;
        // Both flags are set even for a record that has no social id.
        EXPECT_TRUE(profile.useFacebookAvatar && profile.useFacebookName);
        // Each a shipped record of its kind.
        DescriptionDatabase& db = DescriptionDatabase::instance();
        EXPECT_NE(db.FindDescription<AvatarDescription>(profile.avatarId), nullptr);
        EXPECT_NE(db.FindDescription<FlagDescription>(profile.flagId), nullptr);
        EXPECT_NE(db.FindDescription<SnakeDeathEffectDescription>(profile.deathEffectId), nullptr);
        EXPECT_NE(db.FindDescription<SnakeEggSkinDescription>(profile.eggId), nullptr);
        EXPECT_NE(db.FindDescription<SnakeSkinItemDescription>(profile.skinId), nullptr);
        // The skin id is stored twice, in the profile and in the skin node, and the two must
        // agree.
        EXPECT_EQ(a->snakeSkin->id, profile.skinId);
        EXPECT_EQ(a->snakeSkin->headColorId, a->snakeSkin->tailColorId);
        ASSERT_TRUE(a->snakeSkin->segments.has_value());
        EXPECT_GE(a->snakeSkin->segments->size(), 1u);
        EXPECT_LE(a->snakeSkin->segments->size(), 7u);
        // One colour covers the head, the tail and each segment of a generated skin.
        for (const auto& s : *a->snakeSkin->segments) EXPECT_EQ(s->colorId, a->snakeSkin->headColorId);
        // A social-network player carries its user id as the social id and a first name.
        if (a->facebookId.has_value()) {
            EXPECT_EQ(*a->facebookId, id);
            EXPECT_EQ(profile.name->find(' '), std::string::npos);
        } else {
            // Without a social id the generated name contains a space, which is how the two kinds
            // of name are told apart here.
            EXPECT_NE(profile.name->find(' '), std::string::npos);
        }
    }
}

TEST_F(PlayerSkinUtilsTest, GeneratedRecordsArePinnedForGivenSeeds) {
    // The generator and the hash are the same on every device: these records never change
    // for this configuration.
    const auto bot = PlayerSkinUtils::GenerateRandomSocialUserNode("23407");
    const auto again = PlayerSkinUtils::GenerateRandomSocialUserNode("23407");
    // Repeats by hand what the overload without a generator does: hash the id, seed a generator
    // with it and draw from that. Equal text proves that the two overloads consume the same draws
    // in the same order.
    engine::SeededRandom random(engine::StableHash32("23407"));
    const auto manual = PlayerSkinUtils::GenerateRandomSocialUserNode("23407", random);
    EXPECT_EQ(Text(*bot), Text(*manual));
    EXPECT_EQ(Text(*bot), Text(*again));
    EXPECT_EQ(Text(*bot), kPinned23407);
}

TEST_F(PlayerSkinUtilsTest, AboutSeventyPercentCarryASocialNetworkIdentity) {
    int withFacebook = 0;
    std::set<std::string> names;
    // The ids are fixed, so the count is the same on each run and the test cannot fail by chance.
    // At 70 percent about 700 of 1000 are expected, with a standard deviation near 14.5; the
    // margin of 60 is roughly four of those.
    for (int i = 0; i < 1000; ++i) {
        const auto node = PlayerSkinUtils::GenerateRandomSocialUserNode("bot" + std::to_string(i));
        if (node->facebookId.has_value()) ++withFacebook;
        names.insert(node->playerProfile->name.value_or(""));
    }
    EXPECT_GT(withFacebook, 640);
    EXPECT_LT(withFacebook, 760);
    EXPECT_GT(names.size(), 20u);
}

TEST_F(PlayerSkinUtilsTest, BotIdsWriteAndReadBack) {
    // A bot id is the last three characters of the owner's id followed by the bot number in two
    // digits: "234" and "07". Shorter or missing owner ids are padded on the left with zeros, so
    // "9" and 45 give "00945".
    EXPECT_EQ(PlayerSkinUtils::GetBotUserId(std::string("abcdef1234"), 7), "23407");
    EXPECT_EQ(PlayerSkinUtils::GetBotUserId(std::nullopt, 12), "00012");
    EXPECT_EQ(PlayerSkinUtils::GetBotUserId(std::string(""), 3), "00003");
    EXPECT_EQ(PlayerSkinUtils::GetBotUserId(std::string("9"), 45), "00945");
    std::optional<std::string> part;
    // Reading back splits the five characters again: "07" becomes 7 and "234" goes to the output
    // argument.
    EXPECT_EQ(PlayerSkinUtils::GetBotPlayerId("23407", part), 7);
    EXPECT_EQ(part, "234");
    EXPECT_EQ(PlayerSkinUtils::GetBotPlayerId("2340", part), std::nullopt);
    // A failed parse also clears the output, which still held "234" from the call before.
    EXPECT_EQ(part, std::nullopt);
    // The length is right here, but the last two characters are not digits.
    EXPECT_EQ(PlayerSkinUtils::GetBotPlayerId("234ab", part), std::nullopt);
    EXPECT_EQ(PlayerSkinUtils::GetBotPlayerId("234", part), std::nullopt);
    // With null settings this is the plain record of the composed id, so a bot can be rebuilt from
    // its owner's id and number alone.
    const auto a = PlayerSkinUtils::GenerateRandomBotUserNode(std::string("abcdef1234"), 7, nullptr);
    EXPECT_EQ(Text(*a), Text(*PlayerSkinUtils::GenerateRandomSocialUserNode("23407")));
}

TEST_F(PlayerSkinUtilsTest, CustomSettingsOverrideWhatTheySet) {
    DescriptionDatabase& db = DescriptionDatabase::instance();
    CustomSnakeSettings settings;
    auto* predefined = db.FindDescription<PredefinedSnakeSkinDescription>(10500);
    ASSERT_NE(predefined, nullptr);
    // Works on a copy, so the overrides below do not alter the record held by the database. The
    // settings keep a pointer to this copy, which must therefore stay alive while they are used.
    PredefinedSnakeSkinDescription skin = *predefined;
    skin.headColor = db.FindDescription<ItemDescription>(10413);
    // A null colour, a null segment type and an empty colour list leave those parts to be filled
    // in by the generator.
    skin.tailColor = nullptr;
    skin.segmentTypes = {nullptr, db.FindDescription<ItemDescription>(10421)};
    skin.segmentColors = {};
    settings.predefinedSkin = &skin;
    settings.playerName = "Scripted";
    settings.flag = db.FindDescription<FlagDescription>(10492);
    const auto node = PlayerSkinUtils::GenerateCustomSocialUserNode("custom", settings);
    // The parts that are drawn still depend on the id, so repeating the call gives the same
    // record.
    EXPECT_EQ(Text(*node), Text(*PlayerSkinUtils::GenerateCustomSocialUserNode("custom", settings)));
    EXPECT_EQ(node->playerProfile->name, "Scripted");
    EXPECT_EQ(node->playerProfile->flagId, 10492);
    EXPECT_EQ(node->playerProfile->skinId, 10400);
    EXPECT_EQ(node->snakeSkin->headColorId, 10413);
    // The tail colour was left null, so just its range can be checked, not an exact id.
    const int32_t drawn = node->snakeSkin->tailColorId;
    EXPECT_TRUE(drawn >= 10410 && drawn <= 10413);
    ASSERT_EQ(node->snakeSkin->segments->size(), 2u);
    EXPECT_EQ((*node->snakeSkin->segments)[1]->segmentId, 10421);
    // With no segment colours given, the first segment takes the drawn tail colour and not the
    // head colour 10413.
    EXPECT_EQ((*node->snakeSkin->segments)[0]->colorId, drawn);

    // Settings with nothing filled in must not disturb the draws: the result equals the record
    // generated without settings.
    CustomSnakeSettings plain;
    EXPECT_EQ(Text(*PlayerSkinUtils::GenerateRandomBotUserNode("x", &plain)),
              Text(*PlayerSkinUtils::GenerateRandomSocialUserNode("x")));
}

TEST_F(PlayerSkinUtilsTest, RandomizedSkinUsesOwnedSegmentsOnly) {
    DescriptionDatabase& db = DescriptionDatabase::instance();
    const auto* skin = db.FindDescription<SnakeSkinItemDescription>(10400);
    ASSERT_NE(skin, nullptr);
    LocalUser owner;
    // The owner has a single segment type, so whatever is drawn must be 10421. Twenty rounds give
    // a stray type or a bad length a chance to show up.
    owner.AddItem(*db.FindDescription<ItemDescription>(10421), 1);
    for (int i = 0; i < 20; ++i) {
        const auto item = PlayerSkinUtils::RandomizeSnakeSkinItem(*skin, owner);
        ASSERT_GE(item->segments.size(), 1u);
        ASSERT_LE(item->segments.size(), 7u);
        for (const SnakeSkinSegment& s : item->segments) EXPECT_EQ(s.segmentId, 10421);
        // The head colour comes from the skin's record and stays the same across the rounds.
        EXPECT_EQ(item->headColorId, 10410);
    }
    // An owner without segments still gets an item, with an empty segment list.
    EXPECT_TRUE(PlayerSkinUtils::RandomizeSnakeSkinItem(*skin, LocalUser())->segments.empty());
}

TEST_F(PlayerSkinUtilsTest, AvatarAndFlagFallBackToThePlaceholderLook) {
    EXPECT_EQ(SocialUtils::GetAvatarDescription(10481)->id, 10481);
    // A known id returns its own record. Zero, a negative id and an unknown id fall back to 10480,
    // so callers get a record in each of these cases.
    EXPECT_EQ(SocialUtils::GetAvatarDescription(0)->id, 10480);
    EXPECT_EQ(SocialUtils::GetAvatarDescription(-3)->id, 10480);
    EXPECT_EQ(SocialUtils::GetAvatarDescription(987654)->id, 10480);
    EXPECT_EQ(SocialUtils::GetFlagDescription(10491)->id, 10491);
    EXPECT_EQ(SocialUtils::GetFlagDescription(0)->id, 10490);
}

// Template argument for the leaderboard helper, which fills the row through these member names.
// Renaming one here breaks the build or the copy.
struct Row {
    int32_t avatarId = 0, flagId = 0, points = 0;
    std::optional<std::string> name, userId, facebookId;
    bool useFacebookAvatar = false, useFacebookName = false;
};

TEST_F(PlayerSkinUtilsTest, LeaderboardRowFromAPublicRecord) {
    const auto node = PlayerSkinUtils::GenerateRandomSocialUserNode("row");
    const auto row = LeaderboardUtils::CreateSocialLeaderboardNode<Row>(*node, 1234);
    EXPECT_EQ(row->points, 1234);
    EXPECT_EQ(row->userId, node->userId);
    // Both sides are optional, so this holds whether or not the generated player has a social id.
    EXPECT_EQ(row->facebookId, node->facebookId);
    EXPECT_EQ(row->name, node->playerProfile->name);
    EXPECT_EQ(row->avatarId, node->playerProfile->avatarId);
    EXPECT_EQ(row->flagId, node->playerProfile->flagId);
    EXPECT_TRUE(row->useFacebookAvatar && row->useFacebookName);
}

}  // namespace
}  // namespace brenmoor
