/*
 * Supplies the reward screen tests with item descriptions written out as JSON, a guard object that
 * installs them, and a helper that turns an id and a count into a reward. A test creates the guard
 * first and keeps it alive, because the helper looks its item up by id when it is called. The
 * database is a process-wide instance, so the guard's destructor takes it away again and the next
 * test starts without it. The constants repeat the ids in the JSON by hand, so a change on one
 * side has to be made on the other.
 */
#pragma once
// The small database the reward screens' tests share: the currencies, two snakes of one
// rarity and one rarer with their parts, a part of a snake never won, cosmetics, a voucher,
// an item without a stack, a boost of coins and tokens, and card duplicates paid in coins
// (Rare 20, Epic 50).
#include <memory>
#include <string>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BaseItem.h"
#include "data/items/ItemDescription.h"
#include "data/items/Rewards.h"

namespace brenmoor::rewards_test {

// Unscoped with int underneath, so a constant goes straight into Of() and id comparisons without a
// cast.
enum : int {
    kExperience = 10014,
    kPaidGems = 10029,
    kPromoGems = 10030,
    kCoins = 10031,
    kTokens = 10032,
    kSnakeS = 30001,
    // The tie to the snake stands in two places of the JSON, segmentIds in snakeLinks and
    // segmentDescriptions of the skin; keep the two in step.
    kSegmentOfS = 30002,
    kAvatar = 30003,
    kSnakeT = 30004,
    // Has rarityType 3 where S and T have 2. The conversions list rarities 1 and 2, so this snake
    // has no coin amount there.
    kSnakeU = 30005,
    kSegmentOfAbsent = 30006,
    kAbsentSnake = 30007,
    // Has rarityType 0, unlike the part of S with 1, so a duplicate finds no conversion entry
    // while one of S finds 20.
    kSegmentOfT = 30008,
    kVoucher = 30010,
    // Its description has no componentDescriptions at all, which is what makes it the item without
    // a stack.
    kHat = 30011,
    kBoost = 30020,
};

// An item needs an entry in links and one in descriptions, joined by the same path and repeating
// the same id. The text is a raw string, so the sequence of a closing parenthesis and a quote
// would end it early.
inline const char* RewardsDatabaseJson() {
    return R"({"version": 1, "balanceDataType": 1,
 "links": [
  {"id": 10014, "path": "Items/Experience", "typeName": "ItemDescription"},
  {"id": 10029, "path": "Items/PaidGems", "typeName": "ItemDescription"},
  {"id": 10030, "path": "Items/PromoGems", "typeName": "ItemDescription"},
  {"id": 10031, "path": "Items/Coins", "typeName": "ItemDescription"},
  {"id": 10032, "path": "Items/Tokens", "typeName": "ItemDescription"},
  {"id": 30001, "path": "Skins/S", "typeName": "SnakeSkinItemDescription"},
  {"id": 30002, "path": "Segments/OfS", "typeName": "SnakeSegmentDescription"},
  {"id": 30003, "path": "Avatars/Plain", "typeName": "AvatarDescription"},
  {"id": 30004, "path": "Skins/T", "typeName": "SnakeSkinItemDescription"},
  {"id": 30005, "path": "Skins/U", "typeName": "SnakeSkinItemDescription"},
  {"id": 30006, "path": "Segments/OfAbsent", "typeName": "SnakeSegmentDescription"},
  {"id": 30007, "path": "Skins/Absent", "typeName": "SnakeSkinItemDescription"},
  {"id": 30008, "path": "Segments/OfT", "typeName": "SnakeSegmentDescription"},
  {"id": 30010, "path": "Items/Voucher", "typeName": "VoucherItemDescription"},
  {"id": 30011, "path": "Items/Hat", "typeName": "ItemDescription"},
  {"id": 30020, "path": "Ads/Boost", "typeName": "BoostVideoAdItemDescription"},
  {"id": 30030, "path": "Chests/Conversions", "typeName": "RarityCurrencyConversionsDescription"}
 ],
 "snakeLinks": [{"id": 30001, "colorIds": [], "segmentIds": [30002], "eggId": 0},
                {"id": 30004, "colorIds": [], "segmentIds": [30008], "eggId": 0},
                {"id": 30005, "colorIds": [], "segmentIds": [], "eggId": 0},
                {"id": 30007, "colorIds": [], "segmentIds": [30006], "eggId": 0}],
 "descriptions": {
  "Items/Experience": {"id": 10014, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Items/PaidGems": {"id": 10029, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Items/PromoGems": {"id": 10030, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Items/Coins": {"id": 10031, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Items/Tokens": {"id": 10032, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Skins/S": {"id": 30001, "segmentDescriptions": [30002],
     "componentDescriptions": [{"_t": "CardComponentDescription", "id": 1, "rarityType": 2, "cosmeticType": 0}]},
  "Segments/OfS": {"id": 30002, "componentDescriptions": [{"_t": "CardComponentDescription", "id": 1, "rarityType": 1, "cosmeticType": 1}]},
  "Avatars/Plain": {"id": 30003, "componentDescriptions": [{"_t": "CardComponentDescription", "id": 1, "rarityType": 0, "cosmeticType": 7}]},
  "Skins/T": {"id": 30004, "segmentDescriptions": [30008],
     "componentDescriptions": [{"_t": "CardComponentDescription", "id": 1, "rarityType": 2, "cosmeticType": 0}]},
  "Skins/U": {"id": 30005, "componentDescriptions": [{"_t": "CardComponentDescription", "id": 1, "rarityType": 3, "cosmeticType": 0}]},
  "Segments/OfAbsent": {"id": 30006, "componentDescriptions": [{"_t": "CardComponentDescription", "id": 1, "rarityType": 1, "cosmeticType": 1}]},
  "Skins/Absent": {"id": 30007, "segmentDescriptions": [30006],
     "componentDescriptions": [{"_t": "CardComponentDescription", "id": 1, "rarityType": 0, "cosmeticType": 0}]},
  "Segments/OfT": {"id": 30008, "componentDescriptions": [{"_t": "CardComponentDescription", "id": 1, "rarityType": 0, "cosmeticType": 1}]},
  "Items/Voucher": {"id": 30010, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Items/Hat": {"id": 30011},
  "Ads/Boost": {"id": 30020, "eligibleItems": [10032, 10031], "boostFactor": 1.0, "analyticsType": 0},
  "Chests/Conversions": {"id": 30030, "currencyItem": 10031,
     "rarityCurrencyConversions": [{"rarity": 1, "count": 20}, {"rarity": 2, "count": 50}]}
 }})";
}

// Installs the database for the object's life.
struct RewardsDatabase {
    // The id creator is reset along with the database, so ids made in a test do not depend on the
    // tests that ran before it.
    RewardsDatabase() {
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(RewardsDatabaseJson()));
        UniqueIdCreator::Reset();
    }
    // Sets the instance to null and does not bring back an earlier one, so two guards must not
    // overlap: the end of the inner one would leave the outer one without a database.
    ~RewardsDatabase() {
        DescriptionDatabase::SetInstance(nullptr);
        UniqueIdCreator::Reset();
    }
    // A copy would run the destructor a second time and remove the database while the first object
    // still counts on it.
    RewardsDatabase(const RewardsDatabase&) = delete;
    RewardsDatabase& operator=(const RewardsDatabase&) = delete;
};

// Needs a live RewardsDatabase. Of(kCoins, 50) is a reward of 50 of item 10031; the count is
// passed on as given.
inline std::shared_ptr<const Reward> Of(int id, int count) {
    return std::make_shared<ResourceReward>(FindItemDescription(id), count);
}

}  // namespace brenmoor::rewards_test
