// The player level and the snake mastery ladder: thresholds, carry-over, the last level,
// tiers, and the level-ups confirmed by the validation service.
#include <gtest/gtest.h>

#include "EconomyTestDatabase.h"
#include "backend/requests/WebServiceRequests.h"
#include "backend/services/IValidationService.h"
#include "data/items/LocalUser.h"
#include "data/items/PlayerItems.h"
#include "data/items/SnakeMastery.h"
#include "meta/economy/LevelUpController.h"
#include "services/analytics/AnalyticsUtils.h"

namespace brenmoor {
namespace {

using namespace test;

// Keeps each level-up call and answers it when the test says so.
class FakeValidation final : public IValidationService {
public:
    const std::string& registeredName() const override { return name_; }
    const std::string& baseUrl() const override { return name_; }
    std::shared_ptr<IRequest> LevelUpPlayer(std::function<void(LevelUpValidationResultNode*)> callback) override {
        calls.push_back("LevelUpPlayer");
        callbacks.push_back(std::move(callback));
        // emplace_back returns the stored element, so the fake and the caller share one request.
        // Each call makes a new one, which lets a test tell by pointer whether two asks got the
        // same request.
        return requests.emplace_back(std::make_shared<ValidationRequest>());
    }
    std::shared_ptr<IRequest> LevelUpSnake(const Description& skin,
                                           std::function<void(LevelUpValidationResultNode*)> callback) override {
        calls.push_back("LevelUpSnake " + std::to_string(skin.id));
        callbacks.push_back(std::move(callback));
        return requests.emplace_back(std::make_shared<ValidationRequest>());
    }
    // Answers the oldest open call with reward items of (id, count).
    void Answer(std::vector<std::pair<int, int>> rewardItems, bool error = false) {
        // The node is a local, valid only during the callback. Its reward list is present even
        // when there are no items, and in an error answer too.
        LevelUpValidationResultNode node;
        if (error) node.error = "Unknown";
        node.rewardItems.emplace();
        for (const auto& [id, count] : rewardItems) {
            auto item = std::make_unique<ItemNode>();
            item->id = id;
            auto stack = std::make_unique<StackableComponentNode>();
            stack->id = 1;
            stack->count = count;
            item->components.emplace();
            item->components->push_back(std::move(stack));
            node.rewardItems->push_back(std::move(item));
        }
        // Taken out and erased before it runs, so a callback that asks for another level-up
        // appends to a list already in order. A call has to be open: front() on an empty vector is
        // undefined.
        auto callback = std::move(callbacks.front());
        callbacks.erase(callbacks.begin());
        callback(&node);
    }

    std::vector<std::string> calls;
    std::vector<std::function<void(LevelUpValidationResultNode*)>> callbacks;
    std::vector<std::shared_ptr<IRequest>> requests;

private:
    std::string name_ = "Validation";
};

// Experience is the item's count, so adding exp of the level item creates or raises the user's
// PlayerLevelItem. The reference is to the user's own item, and later AddItem calls show through
// it.
PlayerLevelItem& LevelItem(LocalUser& user, const EconomyTestDatabase& db, int exp) {
    user.AddItem(db.Item(kLevel), exp);
    return *user.FindItem<PlayerLevelItem>();
}

TEST(EconomyPlayerLevel, TheTableAndTheThresholds) {
    EconomyTestDatabase db;
    const auto& table = db.Get<PlayerLevelItemDescription>(kLevel);
    EXPECT_EQ(table.pelletPerExp, 200);
    EXPECT_EQ(table.GetLevelDescription(2)->exp, 200);
    EXPECT_EQ(table.GetNextLevelDescription(2)->level, 3);
    EXPECT_EQ(table.GetNextLevelDescription(3), nullptr);
    EXPECT_EQ(table.GetMaxLevelDescription()->level, 3);

    LocalUser user;
    // Level 1 has a threshold of 100: 99 is one short, and the single point added below is enough.
    PlayerLevelItem& item = LevelItem(user, db, 99);
    EXPECT_EQ(item.level, 1);
    EXPECT_FALSE(item.CanLevelUp());
    user.AddItem(db.Item(kLevel), 1);
    EXPECT_TRUE(item.CanLevelUp());

    // Saved and read back by level number.
    auto node = item.WriteSaveData();
    EXPECT_EQ(dynamic_cast<PlayerLevelItemNode&>(*node).level, 1);
    PlayerLevelItemNode stored;
    stored.id = kLevel;
    stored.level = 3;
    // Built without a user. The check compares pointers, so reading the level number 3 has to find
    // the very entry of the table again.
    PlayerLevelItem read(&db.Item(kLevel));
    read.ReadSaveData(stored);
    EXPECT_EQ(read.levelDescription, table.GetLevelDescription(3));
}

// 230 points at level 2, whose threshold is 200, leave 30 at level 3. The player's level changes
// only when the answer arrives, unlike snake mastery below.
TEST(EconomyPlayerLevel, AConfirmedLevelUpCarriesTheSurplusOverAndAddsTheRewardItems) {
    EconomyTestDatabase db;
    AnalyticsUtils::ClearSentEvents();
    LocalUser user;
    user.AddItem(db.Item(kCoinItem), 10);
    PlayerLevelItem& item = LevelItem(user, db, 230);
    item.level = 2;
    item.levelDescription = db.Get<PlayerLevelItemDescription>(kLevel).GetLevelDescription(2);
    FakeValidation validation;
    LevelUpController levels(&validation);
    int raised = 0;
    auto subscription = item.LevelUpEvent.Subscribe([&] { ++raised; });
    std::vector<const std::vector<BaseItem*>*> heard;
    std::vector<size_t> addedCounts;
    // The size is read while the vector is surely alive; afterwards the test only counts the kept
    // pointers and compares one with null.
    auto callback = [&](const std::vector<BaseItem*>* added) {
        heard.push_back(added);
        addedCounts.push_back(added != nullptr ? added->size() : 0);
    };
    std::shared_ptr<IRequest> first = levels.TryLevelUp(item, callback);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(item.level, 2);  // nothing changes before the answer
    // A second ask while one is pending sends nothing and shares the pending request.
    EXPECT_EQ(levels.TryLevelUp(item, callback), first);
    EXPECT_EQ(validation.calls.size(), 1u);

    // One answer serves both asks: each callback hears of the one added item, yet the level goes
    // up once and the coins go from 10 to 15.
    validation.Answer({{kCoinItem, 5}});
    EXPECT_EQ(item.level, 3);
    EXPECT_EQ(item.exp(), 30);
    EXPECT_EQ(user.GetItemCount(db.Item(kCoinItem), false), 15);  // merged into the stack
    EXPECT_EQ(raised, 1);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(addedCounts, (std::vector<size_t>{1, 1}));
    EXPECT_FALSE(levels.isPlayerLevelUpPending());
    ASSERT_FALSE(AnalyticsUtils::sentEvents().empty());
    const SentAnalyticsEvent& event = AnalyticsUtils::sentEvents().back();
    EXPECT_EQ(event.name, "levelUp");
    EXPECT_EQ(event.parameters.at("levelUpName"), "3");
    EXPECT_EQ(event.parameters.at("rewards"), "Coins:5");

    // The last level: however much experience, nothing is sent.
    user.AddItem(db.Item(kLevel), 5000);
    EXPECT_FALSE(item.CanLevelUp());
    heard.clear();
    // With no level after 3 the callback is still called, at once and with null, so a caller is
    // not left waiting. The points stay on the item: 30 + 5000 = 5030.
    EXPECT_EQ(levels.TryLevelUp(item, callback), nullptr);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], nullptr);
    EXPECT_EQ(validation.calls.size(), 1u);
    EXPECT_EQ(item.exp(), 5030);
}

// 150 points are enough for level 2, so the request is sent and only the error stops the level-up:
// the points stay and the callback gets null.
TEST(EconomyPlayerLevel, AnErrorAnswerLeavesTheLevel) {
    EconomyTestDatabase db;
    LocalUser user;
    PlayerLevelItem& item = LevelItem(user, db, 150);
    FakeValidation validation;
    LevelUpController levels(&validation);
    bool heardNone = false;
    levels.TryLevelUp(item, [&](const std::vector<BaseItem*>* added) { heardNone = added == nullptr; });
    validation.Answer({}, true);
    EXPECT_TRUE(heardNone);
    EXPECT_EQ(item.level, 1);
    EXPECT_EQ(item.exp(), 150);
    EXPECT_NE(levels.TryLevelUp(item, nullptr), nullptr);  // free to ask again
}

SnakeMasteryComponent& OwnedMastery(LocalUser& user, const EconomyTestDatabase& db) {
    user.AddItem(db.Item(kSkin), 1);
    return *user.FindItem(kSkin)->FindComponent<SnakeMasteryComponent>();
}

TEST(EconomyMastery, TheLadderItsTiersAndItsMaximum) {
    EconomyTestDatabase db;
    LocalUser user;
    SnakeMasteryComponent& mastery = OwnedMastery(user, db);
    const SnakeMasteryComponentDescription& ladder = *mastery.masteryDescription();
    EXPECT_EQ(mastery.level(), 1);
    EXPECT_EQ(mastery.exp, 0);
    // The cap is the sum of the thresholds from the current level to the last: 100 + 200 + 300 =
    // 600 at level 1, and only 300 at level 3.
    EXPECT_EQ(mastery.GetMaxExp(), 600);
    EXPECT_EQ(ladder.GetMasteryLevels(1).size(), 2u);
    EXPECT_EQ(ladder.GetMasteryLevels(2).front()->level, 3);
    EXPECT_TRUE(ladder.IsLastLevel(ladder.GetLevelDescription(3)));
    EXPECT_FALSE(ladder.IsLastLevel(ladder.GetLevelDescription(2)));
    EXPECT_TRUE(ladder.HasResourceReward(kGoldItem));
    EXPECT_FALSE(ladder.HasResourceReward(kCoinItem));
    mastery.AddExp(1000);
    EXPECT_EQ(mastery.exp, 600);
    // 600 + INT32_MAX does not fit in 32 bits, so the cap has to hold without relying on that sum.
    mastery.AddExp(INT32_MAX);
    EXPECT_EQ(mastery.exp, 600);
    // Progress is not limited to 1: 600 points against the first threshold of 100 give 6.
    EXPECT_FLOAT_EQ(mastery.GetLevelProgress(), 6.0f);

    // Saved and read back.
    auto node = mastery.WriteSaveData();
    auto& saved = dynamic_cast<SnakeMasteryComponentNode&>(*node);
    EXPECT_EQ(saved.level, 1);
    EXPECT_EQ(saved.exp, 600);
    SnakeMasteryComponentNode stored;
    stored.level = 3;
    stored.exp = 40;
    mastery.ReadSaveData(stored);
    EXPECT_EQ(mastery.level(), 3);
    EXPECT_TRUE(mastery.IsMaxLevel());
    EXPECT_FALSE(mastery.CanLevelUp());
    // The thresholds already passed, 100 + 200, plus the 40 points of the current level.
    EXPECT_EQ(mastery.GetTotalExp(), 340);
    EXPECT_EQ(mastery.GetMaxExp(), 300);
}

// The level moves before the validation service answers, and only the rewards wait for it. 250
// points less the level 2 threshold of 200 leave 50, while the total is 350 before and after: 100
// + 250 and 100 + 200 + 50.
TEST(EconomyMastery, ALevelUpHappensAtOnceAndTheAnswerAddsTheRewards) {
    EconomyTestDatabase db;
    AnalyticsUtils::ClearSentEvents();
    LocalUser user;
    SnakeMasteryComponent& mastery = OwnedMastery(user, db);
    SnakeMasteryComponentNode stored;
    stored.level = 2;
    stored.exp = 250;
    mastery.ReadSaveData(stored);
    FakeValidation validation;
    LevelUpController levels(&validation);
    bool answered = false;
    std::shared_ptr<IRequest> request;
    // The result says whether the level went up; the request comes back through the last argument.
    // That is set to null when nothing is sent, so an older request does not linger there.
    ASSERT_TRUE(levels.TryLevelUp(
        mastery, [&] { answered = true; }, request));
    EXPECT_NE(request, nullptr);
    EXPECT_EQ(mastery.level(), 3);
    EXPECT_EQ(mastery.exp, 50);
    EXPECT_EQ(mastery.GetTotalExp(), 350);
    EXPECT_EQ(validation.calls, (std::vector<std::string>{"LevelUpSnake 20030"}));
    validation.Answer({{kGoldItem, 7}});
    EXPECT_TRUE(answered);
    EXPECT_EQ(user.GetItemCount(db.Item(kGoldItem), false), 7);
    const SentAnalyticsEvent& event = AnalyticsUtils::sentEvents().back();
    EXPECT_EQ(event.name, "snakeMasteryMilestone");
    EXPECT_EQ(event.parameters.at("milestoneReached"), "2");
    EXPECT_EQ(event.parameters.at("snakeMasteryProgress"), "350");
    EXPECT_EQ(event.parameters.at("snakeType"), "Viper");

    // The top level cannot level up: nothing is sent and the request is none.
    EXPECT_FALSE(levels.TryLevelUp(mastery, nullptr, request));
    EXPECT_EQ(request, nullptr);
    EXPECT_EQ(validation.calls.size(), 1u);
}

// With a threshold of 0 the share 0 / 0 has no value, so progress is reported as 1. The only level
// is also the last, so zero points against a zero threshold still do not allow a level-up.
TEST(EconomyMastery, AZeroThresholdReportsFullProgress) {
    SnakeMasteryComponentDescription ladder;
    ladder.levels.push_back({1, 1, 0, {}});
    SnakeMasteryComponent mastery(&ladder);
    EXPECT_FLOAT_EQ(mastery.GetLevelProgress(), 1.0f);
    EXPECT_TRUE(mastery.IsMaxLevel());
    EXPECT_FALSE(mastery.CanLevelUp());
}

}  // namespace
}  // namespace brenmoor
