/*
 * Exercises profile and skin changes, the sort order of cosmetic parts, account items, the
 * rate-app prompt, achievements and a user with a scripted name. Changes are made on the local
 * item and passed on to an optional validation service, which here records the requests as strings
 * so that their arguments and order can be compared. Saving is checked by writing an item to a
 * node and reading that node into a second item made from the same description.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/time/DateTime.h"
#include "data/items/AccountItems.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/IItemValidationService.h"
#include "data/items/ItemDescriptionUtils.h"
#include "data/items/MatchStatsTracker.h"
#include "data/items/RateAppItem.h"
#include "data/items/Rewards.h"
#include "data/items/TypedMessageBases.h"
#include "data/nodes/SocialNode.h"
#include "engine/Log.h"
#include "support/ItemTestDatabase.h"

namespace brenmoor {
namespace {

using namespace test;

// Stores each request as its method name and arguments. For UpdateFacebookProfile the two digits
// are the avatar flag and then the name flag, so "10" means avatar on, name off.
struct RecordingValidation : IItemValidationService {
    std::vector<std::string> calls;
    void EquipSkin(int id) override { calls.push_back("EquipSkin " + std::to_string(id)); }
    void EquipDeathPellet(int id) override { calls.push_back("EquipDeathPellet " + std::to_string(id)); }
    void EquipDeathEffect(int id) override { calls.push_back("EquipDeathEffect " + std::to_string(id)); }
    void EquipKillEmote(int id) override { calls.push_back("EquipKillEmote " + std::to_string(id)); }
    void EquipSpeedUpEffect(int id) override { calls.push_back("EquipSpeedUpEffect " + std::to_string(id)); }
    void EquipEgg(int id) override { calls.push_back("EquipEgg " + std::to_string(id)); }
    void EquipFlag(int id) override { calls.push_back("EquipFlag " + std::to_string(id)); }
    void EquipAvatar(int id) override { calls.push_back("EquipAvatar " + std::to_string(id)); }
    void UpdateFacebookProfile(bool a, bool n) override {
        calls.push_back(std::string("UpdateFacebookProfile ") + (a ? "1" : "0") + (n ? "1" : "0"));
    }
    void ChangeName(const std::string& name) override { calls.push_back("ChangeName " + name); }
    void SaveSnakeSkin(const SnakeSkinItem& item) override {
        calls.push_back("SaveSnakeSkin " + std::to_string(item.headColorId) + " " +
                        std::to_string(item.segments.size()));
    }
    void DismissRateApp(bool forever) override {
        calls.push_back(std::string("DismissRateApp ") + (forever ? "1" : "0"));
    }
};

class ProfileItemTest : public ::testing::Test {
protected:
    ItemTestDatabase db;
    RecordingValidation validation;
};

TEST_F(ProfileItemTest, ChangesApplyFirstThenAreSent) {
    auto made = db.Item(kPlayerProfile).CreateItem();
    auto& profile = static_cast<PlayerProfileItem&>(*made);
    EXPECT_TRUE(profile.useFacebookAvatar);
    EXPECT_TRUE(profile.useFacebookName);
    std::vector<std::string> seenAtEvent;
    // The handler copies the requests made so far at the moment the event fires. If the event came
    // before the request, the copy would not end with the ChangeName entry.
    engine::Subscription nameHandler = profile.ChangeNameEvent.Subscribe([&] { seenAtEvent = validation.calls; });
    bool facebookEvent = false;
    engine::Subscription facebookHandler =
        profile.UseFacebookInfoEvent.Subscribe([&](bool enabled) { facebookEvent = enabled; });

    profile.UseFacebookInfo(true, &validation);
    // Choosing an avatar switches off the Facebook avatar but leaves the Facebook name on;
    // ChangeName below does the same for the name. That is why EquipFacebookAvatar later sends
    // "10": the avatar is on again while the name stays off.
    profile.EquipAvatar(5, &validation);
    EXPECT_TRUE(profile.useFacebookName);
    EXPECT_FALSE(profile.useFacebookAvatar);
    profile.ChangeName("Zed", &validation);
    EXPECT_FALSE(profile.useFacebookName);
    ASSERT_FALSE(seenAtEvent.empty());
    EXPECT_EQ(seenAtEvent.back(), "ChangeName Zed");  // the event follows the request
    profile.EquipFacebookAvatar(&validation);
    profile.EquipSkin(kViperSkin, &validation);
    profile.EquipFlag(kHat, &validation);
    profile.EquipSpeedUpEffect(9, &validation);
    EXPECT_TRUE(facebookEvent);
    EXPECT_EQ(validation.calls, (std::vector<std::string>{"UpdateFacebookProfile 11", "EquipAvatar 5", "ChangeName Zed",
                                                          "UpdateFacebookProfile 10", "EquipSkin 20030",
                                                          "EquipFlag 20004", "EquipSpeedUpEffect 9"}));
    // The link carries just an id, and it matches because that id was equipped as the flag above.
    // The golden skin was never equipped in this profile.
    DescriptionLink flagLink;
    flagLink.id = kHat;
    EXPECT_TRUE(profile.IsEquipped(flagLink));
    DescriptionLink other;
    other.id = kGoldenSkin;
    EXPECT_FALSE(profile.IsEquipped(other));
    // Without a service the change is still made locally.
    profile.EquipEgg(4);
    EXPECT_EQ(profile.eggId, 4);
}

TEST_F(ProfileItemTest, SkinCustomisationIsKeptAndSent) {
    auto made = db.Item(kViperSkin).CreateItem();
    auto& skin = static_cast<SnakeSkinItem&>(*made);
    EXPECT_EQ(skin.headColor()->id, kGreenColor);
    // The recorded request holds the new head colour id, 20032, and the number of segments, 1.
    skin.SaveCustomization(kGoldColor, kGreenColor, {{kGoldColor, kSpikeSegment}}, &validation);
    EXPECT_EQ(skin.headColor()->id, kGoldColor);
    EXPECT_EQ(skin.segments, (std::vector<SnakeSkinSegment>{{kGoldColor, kSpikeSegment}}));
    EXPECT_EQ(validation.calls, (std::vector<std::string>{"SaveSnakeSkin 20032 1"}));
    const auto* viper = skin.snakeSkinItemDescription();
    EXPECT_EQ(viper->FindColor(kGoldColor)->id, kGoldColor);
    // The spike is a segment and not a colour, so the colour lookup gives null for its id.
    EXPECT_EQ(viper->FindColor(kSpikeSegment), nullptr);
    const auto& green = db.Get<SnakeSkinColorDescription>(kGreenColor);
    const auto* golden = &db.Get<SnakeSkinItemDescription>(kGoldenSkin);
    std::vector<const SnakeSkinItemDescription*> skins{golden, viper};
    // The golden skin stands first in the list, so finding the viper shows that the search goes by
    // which skin has the colour and not by position.
    EXPECT_EQ(green.FindParentSnake(skins), viper);
    EXPECT_EQ(green.customizationType(), CustomizationType::SnakeColor);
}

TEST_F(ProfileItemTest, PartsSortUnlockedFirstThenByOrderThenId) {
    BrenmoorLocalUser user;
    const auto& green = db.Get<SnakeSkinColorDescription>(kGreenColor);  // free
    const auto& gold = db.Get<SnakeSkinColorDescription>(kGoldColor);    // paid
    const auto& spike = db.Get<SnakeSegmentDescription>(kSpikeSegment);  // paid, same order
    // A negative result sorts the left part first. The free green counts as unlocked without being
    // owned, so it precedes gold, and swapping the two sides flips the sign.
    EXPECT_LT(green.CompareTo(gold, &user), 0);
    EXPECT_GT(gold.CompareTo(green, &user), 0);
    EXPECT_LT(gold.CompareTo(spike, &user), 0);  // both locked, equal order: by id
    user.AddItem(db.Item(kSpikeSegment), 1);
    // Owning the spike unlocks it, which outranks the id order that put gold first a moment ago.
    EXPECT_GT(gold.CompareTo(spike, &user), 0);
}

TEST_F(ProfileItemTest, OpeningACosmeticWithoutAnActionLogsIt) {
    std::vector<std::string> errors;
    engine::Log::SetSink([&](const engine::LogRecord& r) { errors.push_back(r.message); });
    ItemDescriptionUtils::Open(db.Item(kHat));
    // The sink is global and refers to the local vector, so it is removed before that vector goes
    // away. Doing it ahead of the ASSERT matters, since a failing ASSERT leaves the test at once.
    engine::Log::SetSink(nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "No action found for itemDescription ItemDescription:20004");
    EXPECT_EQ(ItemDescriptionUtils::actions().size(), 6u);
}

TEST(AccountItemsTest, TokensFriendsSettingsAndStatistics) {
    FirebaseTokensItemDescription tokensDescription;
    auto tokensItem = tokensDescription.CreateItem();
    auto& tokens = static_cast<FirebaseTokensItem&>(*tokensItem);
    tokens.TryAddToken("a", "t1", nullptr);
    // Adding the same pair again changes nothing, and a new token under a known key replaces the
    // old one. The null argument means no service is told.
    tokens.TryAddToken("a", "t1", nullptr);
    EXPECT_EQ(tokens.tokens.size(), 1u);
    tokens.TryAddToken("a", "t2", nullptr);
    EXPECT_EQ(tokens.tokens.at("a"), "t2");
    tokens.TryAddToken("b", "t3", nullptr);
    auto node = tokens.WriteItemNode();
    auto again = tokensDescription.CreateItem();
    again->ReadSaveData(*node);
    EXPECT_EQ(static_cast<FirebaseTokensItem&>(*again).tokens, tokens.tokens);
    tokens.TryRemoveToken("a", nullptr);
    EXPECT_EQ(tokens.tokens.count("a"), 0u);

    FriendsItemDescription friendsDescription;
    auto friendsItem = friendsDescription.CreateItem();
    FriendsItemNode friendsNode;
    friendsNode.friendIds = std::vector<std::string>{"x", "y"};
    friendsItem->ReadSaveData(friendsNode);
    // Reading the same node twice must leave two friends, not four: loading replaces the list or
    // skips ids it already has.
    friendsItem->ReadSaveData(friendsNode);
    EXPECT_EQ(static_cast<FriendsItem&>(*friendsItem).GetFriends().size(), 2u);

    UserSettingsItemDescription settingsDescription;
    auto settingsItem = settingsDescription.CreateItem();
    auto& settings = static_cast<UserSettingsItem&>(*settingsItem);
    // The setting is a bit mask and 5 is 4 + 1. Asking for 3 needs bits 1 and 2 together, and bit
    // 2 is missing, so the answer is false. Switching 2 on gives 5 + 2 = 7, and switching
    // FreeChest, which is 1, off gives 6.
    settings.notification = 5;
    EXPECT_TRUE(settings.IsChannelEnabled(NotificationChannel::FreeChest));
    EXPECT_TRUE(settings.IsChannelEnabled(NotificationChannel::LobbyInvite));
    EXPECT_FALSE(settings.IsChannelEnabled(NotificationChannel::Chest));
    EXPECT_FALSE(settings.IsChannelEnabled(3));
    settings.ToggleChannel(2, true);
    EXPECT_EQ(settings.notification, 7);
    settings.ToggleChannel(NotificationChannel::FreeChest, false);
    EXPECT_EQ(settings.notification, 6);

    GameStatisticsItemDescription statsDescription;
    auto statsItem = statsDescription.CreateItem();
    auto& stats = static_cast<GameStatisticsItem&>(*statsItem);
    stats.UpdateMaxPelletCount(40);
    // A lower value does not replace the maximum, so 40 stays.
    stats.UpdateMaxPelletCount(10);
    stats.AddKills(3);
    stats.AddPelletCount(7);
    stats.AddNumPellets(2);
    stats.daruzIdezazPlayed = 4;
    EXPECT_EQ(stats.classicPelletCountMax, 40u);
    EXPECT_EQ(stats.GetMatchesPlayed(GameMode::Tutorial), 0);
    auto statsNode = stats.WriteItemNode();
    // The saved field is called royalePlayCount while the item calls it daruzIdezazPlayed. Writing
    // and reading must agree on this pairing, or the count is lost on loading.
    EXPECT_EQ(static_cast<GameStatisticsItemNode&>(*statsNode).royalePlayCount, 4);
    auto readBack = statsDescription.CreateItem();
    readBack->ReadSaveData(*statsNode);
    auto& read = static_cast<GameStatisticsItem&>(*readBack);
    EXPECT_EQ(read.totalKillCount, 3);
    EXPECT_EQ(read.totalPelletCount, 7u);
    EXPECT_EQ(read.totalPelletNumCount, 2u);
    EXPECT_EQ(read.daruzIdezazPlayed, 4);
}

TEST(RateAppTest, TheLadderOfWaitsAndDismissals) {
    RateAppItemDescription description;
    // Each state starts with a wait in seconds and the number of dismissals from which it applies.
    // One dismissal leads to the three-day wait and three lead to the seven-day wait. A new item
    // can be shown at once, as checked below.
    description.states = {{86400.0f, 0, false}, {3 * 86400.0f, 1, true}, {7 * 86400.0f, 3, true}};
    auto made = description.CreateItem();
    auto& item = static_cast<RateAppItem&>(*made);
    const DateTime now(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_TRUE(item.CanShowRateApp(now));
    RecordingValidation validation;
    item.DismissRateApp(now, false, &validation);
    EXPECT_FLOAT_EQ(item.cooldown.duration, 3 * 86400.0f);
    EXPECT_FALSE(item.CanShowRateApp(now.AddSeconds(86400.0)));
    EXPECT_TRUE(item.CanShowRateApp(now.AddSeconds(3 * 86400.0 + 1)));
    item.DismissRateApp(now, false, &validation);
    item.DismissRateApp(now, false, &validation);
    EXPECT_FLOAT_EQ(item.cooldown.duration, 7 * 86400.0f);
    item.DismissRateApp(now, true, &validation);
    EXPECT_FLOAT_EQ(item.cooldown.duration, 7 * 86400.0f);
    // 1e9 seconds is over 31 years, far past the seven-day wait, so it is the permanent dismissal
    // that blocks the prompt here.
    EXPECT_FALSE(item.CanShowRateApp(now.AddSeconds(1e9)));
    EXPECT_EQ(validation.calls.back(), "DismissRateApp 1");

    auto node = item.WriteItemNode();
    auto copy = description.CreateItem();
    copy->ReadSaveData(*node);
    auto& read = static_cast<RateAppItem&>(*copy);
    EXPECT_EQ(read.triggerCount, 4);
    EXPECT_TRUE(read.isDismissedForever);
    // Dropping the last four digits of the ticks allows for the precision that the saved form does
    // not keep.
    EXPECT_EQ(read.cooldown.startTime.Ticks() / 10000, item.cooldown.startTime.Ticks() / 10000);
}

TEST(RateAppTest, TriggersFireOnlyForTheirMoment) {
    SnakeSkinItemDescription ignored, other;
    ItemDescription coins;
    RateAppItemDescription d;
    d.chestOpenSnakeTriggers.resize(1);
    d.chestOpenSnakeTriggers[0].ignoreSnake = &ignored;
    d.matchEndRankTriggers.resize(1);
    d.matchEndRankTriggers[0].gameMode = GameMode::DeathMatch;
    d.matchEndRankTriggers[0].minRank = 3;
    d.matchEndRewardTriggers.resize(1);
    d.matchEndRewardTriggers[0].item = &coins;
    coins.id = 42;
    ASSERT_EQ(d.triggers().size(), 3u);
    // The triggers come in the order chest, rank, reward. These references point at elements of
    // the vectors filled above, so the vectors must not grow after this point.
    const RateAppTrigger& chest = *d.triggers()[0];
    const RateAppTrigger& rank = *d.triggers()[1];
    const RateAppTrigger& reward = *d.triggers()[2];

    auto only = std::make_shared<ResourceReward>(&ignored, 1);
    auto second = std::make_shared<ResourceReward>(&other, 1);
    // A chest that gave just the ignored skin does not fire the trigger; one other skin beside it
    // is enough.
    EXPECT_FALSE(chest.NotifyMessage(CompleteChestSummaryMessage({only})));
    EXPECT_TRUE(chest.NotifyMessage(CompleteChestSummaryMessage({only, second})));

    auto match = [](GameMode mode, std::optional<int32_t> finalRank) {
        auto tracker = std::make_shared<MatchStatsTracker>();
        tracker->gameMode = mode;
        tracker->finalRank = finalRank;
        return tracker;
    };
    // With minRank 3, ranks 1 to 3 fire and 4 does not. A missing rank, another game mode or
    // another kind of message does not fire either.
    for (int r = 1; r <= 3; ++r)
        EXPECT_TRUE(rank.NotifyMessage(MatchEndMessage(match(GameMode::DeathMatch, r), false, nullptr)));
    EXPECT_FALSE(rank.NotifyMessage(MatchEndMessage(match(GameMode::DeathMatch, 4), false, nullptr)));
    EXPECT_FALSE(rank.NotifyMessage(MatchEndMessage(match(GameMode::DeathMatch, std::nullopt), false, nullptr)));
    EXPECT_FALSE(rank.NotifyMessage(MatchEndMessage(match(GameMode::DaruzIdezaz, 1), false, nullptr)));
    EXPECT_FALSE(rank.NotifyMessage(CompleteChestSummaryMessage({second})));

    auto rewards = std::make_shared<GameRewards>(
        std::vector<std::shared_ptr<const Reward>>{std::make_shared<ResourceReward>(&coins, 3)},
        std::vector<TaskProgressNode>{});
    // The reward trigger looks for the coins among the rewards; the mode and the missing rank play
    // no part. A match without rewards gives false.
    EXPECT_TRUE(reward.NotifyMessage(MatchEndMessage(match(GameMode::EndlessMode, std::nullopt), false, rewards)));
    EXPECT_FALSE(reward.NotifyMessage(MatchEndMessage(match(GameMode::EndlessMode, std::nullopt), false, nullptr)));
}

// The achievement and its description name each other as template arguments, so one of them has to
// be declared before it is defined.
struct KillAchievementDescription;
struct KillAchievement : TypedAchievement<KillAchievementDescription, CompleteTaskMessage> {
    using TypedAchievement::TypedAchievement;
};
struct KillAchievementDescription : TypedAchievementDescription<KillAchievement> {};

TEST(TypedMessageBasesTest, AchievementsDispatchByMessageKind) {
    KillAchievementDescription description;
    std::unique_ptr<Achievement> achievement = description.CreateAchievement();
    ASSERT_NE(achievement, nullptr);
    EXPECT_TRUE(achievement->Supports(CompleteTaskMessage(nullptr)));
    EXPECT_FALSE(achievement->Supports(CompleteChestSummaryMessage({})));
    EXPECT_FLOAT_EQ(achievement->CalculateProgression(CompleteTaskMessage(nullptr)), 1.0f);
    // With progress set to 1 the achievement no longer supports even its own kind of message, so a
    // finished one stops counting.
    achievement->progressValue(1);
    EXPECT_FALSE(achievement->Supports(CompleteTaskMessage(nullptr)));
}

TEST(CustomLocalUserTest, ScriptedNameOverTheRealProfile) {
    ItemTestDatabase db;
    CustomSnakeSettings settings;
    settings.playerName = "Scripted";
    CustomBrenmoorLocalUser user(nullptr, settings);
    auto* profile = static_cast<PlayerProfileItem*>(user.AddItem(db.Item(kPlayerProfile), 1).front());
    profile->name = "Real";
    profile->skinId = kViperSkin;
    // The social node takes its name from the settings but its skin from the real profile. The
    // skin is added as an item so that the node can include its details, here the default green
    // head colour.
    user.AddItem(db.Item(kViperSkin), 1);
    std::unique_ptr<SocialNode> node = user.GetSocialUserNode();
    EXPECT_EQ(node->playerProfile->name.value_or(""), "Scripted");
    EXPECT_EQ(node->playerProfile->skinId, kViperSkin);
    ASSERT_NE(node->snakeSkin, nullptr);
    EXPECT_EQ(node->snakeSkin->headColorId, kGreenColor);

    LocalUserFactory factory;
    LocalUserNode record;
    // The factory makes an ordinary user from a record, so the cast to the scripted type gives
    // null.
    EXPECT_EQ(dynamic_cast<CustomBrenmoorLocalUser*>(factory.CreateBrenmoorUser(record).get()), nullptr);
}

}  // namespace
}  // namespace brenmoor
