// Generated bot profiles (the same on every client, draws in a fixed order) and the scripted
// settings of custom levels handed to bots in turn.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/LevelDescription.h"
#include "data/items/PlayerItems.h"
#include "data/items/SnakeSkinItem.h"
#include "data/nodes/SocialNode.h"
#include "data/utils/PlayerSkinUtils.h"
#include "engine/Random.h"
#include "match/CustomPlayerManager.h"
#include "simulation/models/PlayerModel.h"
#include "tests/match/MatchFixture.h"
#include "tests/support/TestPaths.h"

namespace brenmoor {
namespace {

// Exercises the manager that gives bots their profiles and hands out a custom level's scripted
// settings. Profiles are computed from a user id, so the tests compare independent managers,
// replay the random draws by hand, and look for two ids that draw one name. Settings and names are
// held per player between OnPlayerAdded or GetBotSocialNode and OnPlayerRemoved, and the order of
// those calls decides who gets what. The fixture owns the player models, and tests that need real
// descriptions load the shipped database first.
class CustomPlayerManagerTest : public MatchEngineTest {
protected:
    // The database is a process-wide instance. Clearing it here keeps a test that expects empty
    // lists from seeing the data an earlier test loaded.
    ~CustomPlayerManagerTest() override { DescriptionDatabase::SetInstance(nullptr); }
    void LoadShippedDatabase() {
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(
            testing::ReadSourceFile("assets/BalanceData/DescriptionDatabase.json"), &engine.assets()));
    }
    // The fixture owns the model and the caller gets a plain pointer. The pointer stays valid as
    // more bots are added, because the vector moves the unique_ptrs and not the models. Ids are
    // narrowed to 8 bits, so they must stay below 256.
    PlayerModel* Bot(int id) {
        bots.push_back(std::make_unique<PlayerModel>(static_cast<std::uint8_t>(id), "bot" + std::to_string(id), true));
        return bots.back().get();
    }
    std::vector<std::unique_ptr<PlayerModel>> bots;
};

TEST_F(CustomPlayerManagerTest, BotUserIdsComeFromTheMatchIdsLastCharactersAndThePlayerId) {
    CustomPlayerManager manager(nullptr, nullptr, nullptr);
    manager.matchId = "match-0123";
    // The id is the last three characters of the match id plus the player id padded to two digits:
    // "match-0123" gives "123" and player 7 gives "07", so "12307". Player 42 needs no padding and
    // gives "12342".
    EXPECT_EQ(*manager.GetBotSocialNode(*Bot(7))->userId, "12307");
    EXPECT_EQ(*manager.GetBotSocialNode(*Bot(42))->analyticsId, "Bot12342");
    manager.matchId = std::string();
    // An empty match id counts as "000", and so does an absent one below.
    EXPECT_EQ(*manager.GetBotSocialNode(*Bot(7))->userId, "00007");
    manager.matchId.reset();
    EXPECT_EQ(*manager.GetBotSocialNode(*Bot(7))->userId, "00007");
}

TEST_F(CustomPlayerManagerTest, OneUserIdGivesOneProfileOnEveryClient) {
    LoadShippedDatabase();
    CustomPlayerManager first(nullptr, nullptr, nullptr);
    CustomPlayerManager second(nullptr, nullptr, nullptr);
    ASSERT_FALSE(first.snakeIds().empty());
    std::set<std::string> distinct;
    for (int player = 1; player < 30; ++player) {
        // Player ids 1 to 29 under one match id give 29 different seeds.
        const std::string userId = PlayerSkinUtils::GetBotUserId(std::string("abc"), player);
        auto a = first.GenerateRandomBotUserNode(userId, nullptr);
        auto b = second.GenerateRandomBotUserNode(userId, nullptr);
        // The two managers stand for two clients. Comparing the JSON covers all serialised fields
        // at once, so a draw that depended on a manager's own state would show up here.
        EXPECT_EQ(a->ToJSONString(), b->ToJSONString());
        distinct.insert(a->ToJSONString());
        // A Facebook-looking bot uses the Facebook name and picture.
        EXPECT_EQ(a->facebookId.has_value(), a->playerProfile->useFacebookAvatar);
        EXPECT_EQ(a->playerProfile->useFacebookName, a->playerProfile->useFacebookAvatar);
        EXPECT_TRUE(a->playerProfile->name.has_value() && !a->playerProfile->name->empty());
        // 1 to 7 segments, all of the head colour.
        ASSERT_TRUE(a->snakeSkin);
        ASSERT_TRUE(a->snakeSkin->segments);
        const auto& segments = *a->snakeSkin->segments;
        EXPECT_GE(segments.size(), 1u);
        EXPECT_LE(segments.size(), 7u);
        for (const auto& s : segments) EXPECT_EQ(s->colorId, a->snakeSkin->headColorId);
        EXPECT_EQ(a->snakeSkin->tailColorId, a->snakeSkin->headColorId);
        // A flag id of 0 would mean that the flag list was empty, as in the test without a
        // database.
        EXPECT_NE(a->playerProfile->flagId, 0);
    }
    // Without this, a generator that ignored the user id and returned one fixed profile would pass
    // the loop.
    EXPECT_GT(distinct.size(), 1u);
}

TEST_F(CustomPlayerManagerTest, AnEmptyCosmeticListLeavesItsFieldUnsetButTakesItsDraw) {
    // No database: every list is empty and there are no names, so only the draws remain:
    // the Facebook draw, seven cosmetics, the skin, its colour, the segment count.
    CustomPlayerManager manager(nullptr, nullptr, nullptr);
    const std::string userId = "12307";
    // This replays the generator's sequence from the same seed, the hash of the user id. The calls
    // below must follow the generator's order exactly.
    engine::SeededRandom expected(engine::StableHash32(userId));
    const bool facebook = expected.NextDouble() >= 0.3;
    // Nine draws are thrown away: seven cosmetics, the skin and its colour. An empty list still
    // uses up its draw, so that the later values do not shift.
    for (int i = 0; i < 9; ++i) (void)expected.NextUInt32();
    // The upper bound is exclusive, so this gives 1 to 7.
    const int count = expected.Next(1, 8);

    auto node = manager.GenerateRandomBotUserNode(userId, nullptr);
    EXPECT_EQ(node->facebookId.has_value(), facebook);
    const PlayerProfileItemNode& p = *node->playerProfile;
    // Sums the seven cosmetic ids and the skin id; a list with no entries leaves its id at 0.
    EXPECT_EQ(p.avatarId + p.deathEffectId + p.deathPelletId + p.flagId + p.killEmoteId + p.speedupEffectId + p.eggId +
                  p.skinId,
              0);
    ASSERT_TRUE(node->snakeSkin);
    EXPECT_EQ(node->snakeSkin->headColorId, 0);
    ASSERT_TRUE(node->snakeSkin->segments);
    // The count agrees because the generator took all the earlier draws. Had it skipped those for
    // empty lists, the segment count would come from an earlier point in the sequence.
    ASSERT_EQ(static_cast<int>(node->snakeSkin->segments->size()), count);
    for (const auto& s : *node->snakeSkin->segments) EXPECT_EQ(s->segmentId, 0);
}

TEST_F(CustomPlayerManagerTest, ScriptedBotSettingsCirculateAmongTheBotsInTheMatch) {
    CustomLevelDescription level;
    level.customBotsSettings.resize(2);
    level.customBotsSettings[0].playerName = "Ann";
    level.customBotsSettings[1].playerName = "Bob";
    level.customBotsSettings[1].useTargetFollowMovement = true;
    CustomPlayerManager manager(nullptr, nullptr, &level);
    PlayerModel* b1 = Bot(1);
    PlayerModel* b2 = Bot(2);
    PlayerModel* b3 = Bot(3);
    manager.OnPlayerAdded(b1);
    manager.OnPlayerAdded(b2);
    manager.OnPlayerAdded(b3);
    ASSERT_TRUE(b1->customSnakeSettings && b2->customSnakeSettings);
    EXPECT_EQ(b1->customSnakeSettings->playerName, "Ann");
    EXPECT_EQ(b2->customSnakeSettings->playerName, "Bob");
    // There are two records for three bots, so the third gets none.
    EXPECT_FALSE(b3->customSnakeSettings.has_value());
    // The third bot still has an entry, with a null record; at() would throw if the entry were
    // absent.
    EXPECT_EQ(manager.customPlayerSettings().at(3), nullptr);

    // Ann's bot leaves: the next bot gets her record.
    manager.OnPlayerRemoved(b1);
    PlayerModel* b4 = Bot(4);
    manager.OnPlayerAdded(b4);
    ASSERT_TRUE(b4->customSnakeSettings);
    EXPECT_EQ(b4->customSnakeSettings->playerName, "Ann");
    // A bot coming back while its entry is kept keeps its settings.
    manager.OnPlayerAdded(b2);
    EXPECT_EQ(b2->customSnakeSettings->playerName, "Bob");

    // Real players on a custom level take the level's player settings.
    level.customPlayerSettings.playerName = "Hero";
    PlayerModel human(9, "human", false);
    // The name "Hero" was set after the manager was built, so this also shows that the level is
    // read when the player is added.
    manager.OnPlayerAdded(&human);
    ASSERT_TRUE(human.customSnakeSettings);
    EXPECT_EQ(human.customSnakeSettings->playerName, "Hero");
}

TEST_F(CustomPlayerManagerTest, BotsInTheMatchHoldDistinctNamesAndALeavingBotFreesItsName) {
    LoadShippedDatabase();
    CustomPlayerManager manager(nullptr, nullptr, nullptr);
    auto nameOf = [](SocialNode* node) { return *node->playerProfile->name; };
    // Two player ids whose generated profiles draw the same name.
    int first = -1, second = -1;
    std::map<std::string, int> drawn;
    for (int id = 0; id < 100 && second < 0; ++id) {
        // The manager below has no match id, so these are the same user ids it will use for these
        // players. Generating a profile this way does not reserve its name, which is why a repeat
        // can turn up.
        auto node = manager.GenerateRandomBotUserNode(PlayerSkinUtils::GetBotUserId(std::nullopt, id), nullptr);
        auto [it, added] = drawn.try_emplace(*node->playerProfile->name, id);
        // On a repeat, try_emplace leaves the earlier entry alone, so it->second is the first
        // player to draw the name. If ids 4 and 17 drew one name, first would be 4 and second 17.
        if (!added) std::tie(first, second) = std::make_pair(it->second, id);
    }
    ASSERT_GE(second, 0);
    const std::string shared =
        manager.GenerateRandomBotUserNode(PlayerSkinUtils::GetBotUserId(std::nullopt, first), nullptr)
            ->playerProfile->name.value();

    std::vector<PlayerModel*> players;
    std::set<std::string> names;
    for (int id = 0; id < 60; ++id) {
        players.push_back(Bot(id));
        names.insert(nameOf(manager.GetBotSocialNode(*players.back())));
    }
    // At least one pair of ids below 100 draws the same name, but bots in the match together must
    // all be told apart.
    EXPECT_EQ(names.size(), 60u);
    PlayerModel* a = Bot(first);
    PlayerModel* b = Bot(second);
    // A chosen id below 60 already has a bot in the match holding a name. It is removed so that
    // the new models for these ids start without one.
    if (first < 60) manager.OnPlayerRemoved(players[static_cast<std::size_t>(first)]);
    if (second < 60) manager.OnPlayerRemoved(players[static_cast<std::size_t>(second)]);
    // The order matters here: a asks first and gets the name both ids draw, so b has to be given
    // another.
    EXPECT_EQ(nameOf(manager.GetBotSocialNode(*a)), shared);
    const std::string other = nameOf(manager.GetBotSocialNode(*b));
    EXPECT_NE(other, shared);
    // Coming back while its name is still held by it: the bot keeps that name.
    EXPECT_EQ(nameOf(manager.GetBotSocialNode(*b)), other);
    // The first leaves: the second now keeps the name it drew.
    manager.OnPlayerRemoved(a);
    // b is removed too, because while its entry is kept it would go on using its substitute name.
    manager.OnPlayerRemoved(b);
    EXPECT_EQ(nameOf(manager.GetBotSocialNode(*b)), shared);
}

TEST_F(CustomPlayerManagerTest, OffCustomLevelsNobodyGetsSettings) {
    CustomPlayerManager manager(nullptr, nullptr, nullptr);
    PlayerModel* bot = Bot(1);
    PlayerModel human(9, "human", false);
    manager.OnPlayerAdded(bot);
    manager.OnPlayerAdded(&human);
    EXPECT_FALSE(bot->customSnakeSettings.has_value());
    EXPECT_FALSE(human.customSnakeSettings.has_value());
    SocialNode node;
    manager.ApplyCustomLocalPlayerSettings(node);
    // The node came without a profile, and none may be created for it when there is no custom
    // level.
    EXPECT_EQ(node.playerProfile, nullptr);
}

}  // namespace
}  // namespace brenmoor
