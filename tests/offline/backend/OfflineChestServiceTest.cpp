// The offline chest service: card draws with the rarity guarantee, owned cards paid in
// currency and merged into the chest's own rewards, rerolls that keep the record in step with
// the client, and the queue's timers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "OfflineBackendFixture.h"
#include "data/items/Chests.h"
#include "data/items/ItemDescription.h"
#include "data/items/QueuedChests.h"
#include "data/items/RewardNodes.h"
#include "data/saves/LocalUserNodeExtensions.h"
#include "offline/backend/OfflineChestService.h"

namespace brenmoor {
namespace {

using test::OfflineBackendTest;

// Every weight list has one live entry, so each draw is certain.
const char* ChestDatabaseJson() {
    // Chests/Card draws one card, because the count weight sits at index 1, and always of rarity
    // 0. A card of rarity 3 can therefore come only through the guarantee. Cards/Owned has no
    // isChestDrop and a cosmetic type outside dropCosmetics, so it is not drawn and appears only
    // as a fixed reward. Changing a weight or a card here changes the exact sums expected below.
    return R"({"version": 1, "balanceDataType": 1,
 "links": [
  {"id": 10029, "path": "Items/PaidCash", "typeName": "ItemDescription"},
  {"id": 10030, "path": "Items/PromoCash", "typeName": "ItemDescription"},
  {"id": 10031, "path": "Items/Coins", "typeName": "ItemDescription"},
  {"id": 50001, "path": "Cards/Common", "typeName": "ItemDescription"},
  {"id": 50002, "path": "Cards/Legendary", "typeName": "ItemDescription"},
  {"id": 50003, "path": "Cards/Owned", "typeName": "ItemDescription"},
  {"id": 50010, "path": "Chests/Card", "typeName": "ChestItemDescription"},
  {"id": 50011, "path": "Chests/Plain", "typeName": "ChestItemDescription"},
  {"id": 50020, "path": "Chests/Guarantee", "typeName": "ChestDropGuaranteeItemDescription"},
  {"id": 50030, "path": "Chests/Conversions", "typeName": "RarityCurrencyConversionsDescription"},
  {"id": 50040, "path": "Chests/Pending", "typeName": "PendingChestRewardsItemDescription"},
  {"id": 50050, "path": "Chests/Reroll", "typeName": "RerollChestItemDescription"},
  {"id": 50060, "path": "Queued/Wood", "typeName": "QueuedChestItemDescription"}
 ],
 "descriptions": {
  "Items/PaidCash": {"id": 10029, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Items/PromoCash": {"id": 10030, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Items/Coins": {"id": 10031, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Cards/Common": {"id": 50001, "componentDescriptions": [{"_t": "CardComponentDescription", "id": 1, "isChestDrop": true, "rarityType": 0, "cosmeticType": 0}]},
  "Cards/Legendary": {"id": 50002, "componentDescriptions": [{"_t": "CardComponentDescription", "id": 1, "isChestDrop": true, "rarityType": 3, "cosmeticType": 0}]},
  "Cards/Owned": {"id": 50003, "componentDescriptions": [{"_t": "CardComponentDescription", "id": 1, "rarityType": 0, "cosmeticType": 7}]},
  "Chests/Card": {"id": 50010, "dropCosmetics": [0], "dropCountWeights": [0, 1], "dropRarityWeights": [1, 0, 0, 0],
     "dropGuarantee": 50020, "rewards": {"resourceRewards": [{"resourceItemDescription": 10031, "count": 10},
        {"resourceItemDescription": 50003, "count": 1}, {"resourceItemDescription": 10031, "count": 5}]}},
  "Chests/Plain": {"id": 50011, "dropGuarantee": 50020, "rewards": {"resourceRewards": [{"resourceItemDescription": 10031, "count": 3}]}},
  "Chests/Guarantee": {"id": 50020, "rarity": 3, "count": 3},
  "Chests/Conversions": {"id": 50030, "currencyItem": 10031, "rarityCurrencyConversions": [{"rarity": 0, "count": 2}, {"rarity": 3, "count": 100}]},
  "Chests/Pending": {"id": 50040},
  "Chests/Reroll": {"id": 50050, "sourceChestItem": 50010, "defaultCosts": {"cashCosts": [{"count": 5}]},
     "reducedCosts": {"cashCosts": [{"count": 2}]}},
  "Queued/Wood": {"id": 50060, "chestItem": 50011, "unlockDuration": 1800}
 }})";
}

using Rewards = std::vector<std::pair<int32_t, int32_t>>;

// Keeps the order of the nodes, so a comparison also checks where a merged reward ends up and not
// just its total.
Rewards RewardsOf(const std::vector<std::unique_ptr<ResourceRewardNode>>& nodes) {
    Rewards out;
    for (const auto& n : nodes) out.emplace_back(n->id, n->count);
    return out;
}

// Works on its own small database and on a record that holds nothing but one card. Each coin, card
// and counter a test finds was therefore put there by that test or by the chest it opened.
class OfflineChestServiceTest : public OfflineBackendTest {
protected:
    OfflineChestServiceTest() {
        // The database has to be replaced first, because the user service and the items added
        // below are built against the current instance.
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(ChestDatabaseJson()));
        users = NewUserService();
        auto tree = std::make_unique<GameSaveNode>();
        tree->user = std::make_unique<LocalUserNode>();
        users->gameSaveNode(std::move(tree));
        // Owning this card from the start makes the fixed card reward of Chests/Card a duplicate
        // in each opening, so it is paid in coins.
        LocalUserNodeExtensions::AddItem(User(), Item(50003), users->uidPool(), 1);
        OfflineChestService::Settings settings;
        settings.gameDateTime = &clock;
        chests = std::make_unique<OfflineChestService>(users.get(), std::move(settings));
    }
    LocalUserNode& User() { return *users->localUserNode(); }
    static const ItemDescription& Item(int id) { return *FindItemDescription(id); }
    const ChestItemDescription& Chest(int id) {
        return *DescriptionDatabase::instance().FindDescription<ChestItemDescription>(id);
    }
    int32_t Count(int id) { return LocalUserNodeExtensions::GetItemCount(User(), Item(id)); }
    // Gives -1 when the record has no guarantee item yet, which keeps that case apart from a
    // counter that has reached 0.
    int32_t GuaranteeCounter() {
        auto* g = LocalUserNodeExtensions::FindItem<ChestDropGuaranteeItemNode>(User());
        return g != nullptr ? g->count : -1;
    }

    std::unique_ptr<OfflineChestService> chests;
};

TEST_F(OfflineChestServiceTest, TheGuaranteeForcesItsRarityAfterMissesAndCardsThatCannotComeArePaidInCurrency) {
    // What one opening must return and leave behind: the rewards in order, the rarity of each card
    // that was paid in currency, and the guarantee counter afterwards. The counter starts from the
    // description's count of 3 and drops to 2 and then 1 on openings without rarity 3. The third
    // opening forces that rarity and sets it back to 3.
    struct Opening {
        Rewards rewards;
        std::vector<int32_t> converted;
        int32_t counter;
    };
    // The owned base card is always paid (2 coins) and merged into the first coin reward with
    // the later 5 coins.
    const std::vector<Opening> openings = {
        {{{50001, 1}, {10031, 17}}, {0}, 2},     // the common card comes
        {{{10031, 19}}, {0, 0}, 1},              // no common card left: paid too
        {{{50002, 1}, {10031, 17}}, {0}, 3},     // third opening without a legendary forces one
    };
    // The openings share one record, so their order matters. The first gives 10 + 2 + 5 = 17 coins
    // and the common card. In the second that card is owned as well and adds its 2 coins, which
    // makes 19.
    for (size_t i = 0; i < openings.size(); ++i) {
        SCOPED_TRACE("opening " + std::to_string(i + 1));
        // The record holds no chest of this kind and the uid is 0, yet the contents are still
        // drawn and granted.
        auto result = chests->OpenChestInternal(0, Chest(50010));
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(RewardsOf(*result->rewards), openings[i].rewards);
        EXPECT_EQ(*result->convertedRarityTypes, openings[i].converted);
        EXPECT_EQ(GuaranteeCounter(), openings[i].counter);
    }
    EXPECT_EQ(Count(50001), 1);
    EXPECT_EQ(Count(50002), 1);
    // The record must hold the sum of all three answers, 53 coins, so what is returned is also
    // what is granted.
    EXPECT_EQ(Count(10031), 17 + 19 + 17);

    // A chest with no cosmetics to drop gives its own rewards and leaves the counter alone.
    auto plain = chests->OpenChestInternal(0, Chest(50011));
    EXPECT_EQ(RewardsOf(*plain->rewards), (Rewards{{10031, 3}}));
    // This chest names the same guarantee item, so the unchanged 3 shows that an opening without a
    // card draw does not count as a miss.
    EXPECT_EQ(GuaranteeCounter(), 3);
}

// The request names the chest by its description only: a chest the device still holds under a
// uid the record never gave opens the record's chest of that kind.
TEST_F(OfflineChestServiceTest, AnOpenedChestLeavesTheRecordWhateverUidTheDeviceGaveIt) {
    // Both cases must remove the chest. They differ only in whether the uid passed in is the one
    // from the record.
    struct Case {
        const char* name;
        bool recordsUid;
    };
    for (const Case& c : {Case{"the record's uid", true}, Case{"a temporary uid", false}}) {
        SCOPED_TRACE(c.name);
        const std::vector<ItemNode*> added = LocalUserNodeExtensions::AddItem(User(), Item(50011), users->uidPool(), 1);
        ASSERT_EQ(added.size(), 1u);
        ASSERT_EQ(Count(50011), 1);
        // The uid -7 matches no item in the record, so the chest has to be found by its
        // description.
        chests->OpenChestInternal(c.recordsUid ? added[0]->uid : -7, Chest(50011));
        // Reaching 0 here also lets the next case start with exactly one chest again.
        EXPECT_EQ(Count(50011), 0);
    }
}

// Follows one set of pending rewards through opening, a refused reroll, a paid reroll and a reroll
// with nothing left. Each step relies on the record the one before it left.
TEST_F(OfflineChestServiceTest, ARerollKeepsTheRecordInStepAndIsPaidOnlyWhenItCanBe) {
    ChestItem chest(&Chest(50010));
    std::unique_ptr<ChestValidationResultNode> opened;
    // The answer is a more specific node type. Copying it through JSON into the common base lets
    // all four answers be compared in the same way.
    chests->OpenRerollableChest(chest, [&](OpenRerollableChestValidationResultNode* r) {
        opened = JsonNode::Create<ChestValidationResultNode>(r->ToJSONString());
    });
    Run(0.6f);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(Count(10031), 0) << "the contents wait";
    // Points into the record and may be read only until the paid reroll below, which removes the
    // item.
    auto* pending = LocalUserNodeExtensions::FindItem<PendingChestRewardsItemNode>(User());
    ASSERT_NE(pending, nullptr);
    EXPECT_EQ(pending->chestItemDescriptionId, 50010);

    // No cash: nothing is taken and the pending rewards stay.
    std::unique_ptr<ChestValidationResultNode> refused;
    chests->BuyRerollPendingChestRewards([&](BuyRerollPendingChestRewardsValidationResultNode* r) {
        refused = JsonNode::Create<ChestValidationResultNode>(r->ToJSONString());
    });
    Run(0.6f);
    ASSERT_NE(refused, nullptr);
    // A refusal is an answer with an empty reward list, not a missing answer. Callers have to look
    // at the list to know whether anything was drawn.
    EXPECT_TRUE(refused->rewards->empty());
    EXPECT_EQ(RewardsOf(PendingChestRewardsItemNodeExtensions::GetRewards(pending)), RewardsOf(*opened->rewards));

    // Exactly the default price of 5, as no rewardedAdsRemoved function is set in this fixture.
    // The balance must end at 0.
    LocalUserNodeExtensions::AddItem(User(), Item(10030), users->uidPool(), 5);
    std::unique_ptr<ChestValidationResultNode> rerolled;
    chests->BuyRerollPendingChestRewards([&](BuyRerollPendingChestRewardsValidationResultNode* r) {
        rerolled = JsonNode::Create<ChestValidationResultNode>(r->ToJSONString());
    });
    Run(0.6f);
    ASSERT_NE(rerolled, nullptr);
    EXPECT_EQ(Count(10030), 0) << "the reroll is paid on the record too";
    // The new draw is granted with the answer, as the client grants it: nothing waits.
    EXPECT_EQ(LocalUserNodeExtensions::FindItem<PendingChestRewardsItemNode>(User()), nullptr);
    // Coins are summed because the test does not fix how many coin entries the new draw has.
    int coins = 0;
    for (const auto& [id, count] : RewardsOf(*rerolled->rewards))
        if (id == 10031) coins += count;
    EXPECT_GT(coins, 0);
    // The record had no coins before the paid reroll. Equality therefore shows that the new draw
    // was granted once and that the replaced first draw was not granted on top of it.
    EXPECT_EQ(Count(10031), coins);

    std::unique_ptr<ChestValidationResultNode> none;
    chests->RerollPendingChestRewards([&](RerollPendingChestRewardsValidationResultNode* r) {
        none = JsonNode::Create<ChestValidationResultNode>(r->ToJSONString());
    });
    Run(0.6f);
    ASSERT_NE(none, nullptr) << "a reroll without pending rewards still answers";
    EXPECT_TRUE(none->rewards->empty());
}

TEST_F(OfflineChestServiceTest, ABoughtRerollCostsTheReducedPriceOnceTheOffersAdvertIsRemoved) {
    // Each round starts with 5 cash. The default price leaves 5 - 5 = 0 and the reduced one leaves
    // 5 - 2 = 3.
    for (bool removed : {false, true}) {
        SCOPED_TRACE(removed);
        std::vector<int32_t> asked;
        OfflineChestService::Settings settings;
        settings.gameDateTime = &clock;
        // The function refers to this round's locals, so each round needs a service of its own.
        settings.rewardedAdsRemoved = [&](const VideoAdItemDescription& offer) {
            asked.push_back(offer.id);
            return removed;
        };
        chests = std::make_unique<OfflineChestService>(users.get(), std::move(settings));
        ChestItem chest(&Chest(50010));
        // No time passes between these calls, so opening, paying and collecting must change the
        // record at once. Only the answers are delayed, and here nobody listens for them.
        chests->OpenRerollableChest(chest, nullptr);
        LocalUserNodeExtensions::AddItem(User(), Item(10030), users->uidPool(), 5);
        chests->BuyRerollPendingChestRewards(nullptr);
        // The service asks once per purchase and passes the reroll chest's own description as the
        // offer.
        EXPECT_EQ(asked, (std::vector<int32_t>{50050}));
        EXPECT_EQ(Count(10030), removed ? 3 : 0);
        // Collecting and then removing the remaining cash clears the pending rewards and the
        // balance. Otherwise the next round would start with more than 5.
        chests->CollectPendingChestRewards(nullptr);
        LocalUserNodeExtensions::TryRemoveItem(User(), Item(10030), Count(10030));
        Run(0.6f);
    }
}

TEST_F(OfflineChestServiceTest, StartingAQueuedChestStartsTheFirstOfItsDescriptionInTheRecordsOrder) {
    const auto& wood = *DescriptionDatabase::instance().FindDescription<QueuedChestItemDescription>(50060);
    // A count of 2 gives two separate nodes rather than one stack, so each queued chest can have
    // its own timer.
    LocalUserNodeExtensions::AddItem(User(), wood, users->uidPool(), 2);
    auto nodes = LocalUserNodeExtensions::FindItems<QueuedChestItemNode>(User());
    ASSERT_EQ(nodes.size(), 2u);
    // Built from the description alone, so it does not say which of the two nodes is meant and the
    // service has to choose.
    QueuedChestItem queued(&wood);
    chests->StartQueuedChest(queued);
    ASSERT_TRUE(nodes[0]->unlockAppointment);
    EXPECT_EQ(nodes[0]->unlockAppointment->startTime, clock.now.ToUnixMilliseconds()) << "the first one starts";
    // The description gives the duration in seconds and the appointment holds milliseconds: 1800
    // becomes 1800000.
    EXPECT_EQ(nodes[0]->unlockAppointment->duration, 1800000.0f);
    // A chest that has not started may have no appointment at all or one whose start time is 0,
    // and both are accepted.
    EXPECT_FALSE(nodes[1]->unlockAppointment && nodes[1]->unlockAppointment->startTime != 0);
}

}  // namespace
}  // namespace brenmoor
