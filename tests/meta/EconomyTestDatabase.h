/*
 * Builds a description database from one JSON text and installs it as the shared instance while a
 * fixture object lives. Tests create the fixture first, then fetch descriptions by the ids of the
 * enum and build users, prices and chests on them. Lookups go through the shared instance, not
 * through the fixture, so just one fixture may live at a time and nothing may use a description
 * after it is gone.
 */
#pragma once
// A small economy database for the meta tests: the two cash items, coins, a card item, the
// player level table, a skin with a mastery ladder and a few chests.
#include <string>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BaseItem.h"
#include "data/items/ItemDescription.h"

namespace brenmoor::test {

// The numbers must match the ids in the JSON below, which is where the lookups find them. The hat
// has a card component and no stackable one, so several of them are separate items.
enum EconomyId : int {
    kPaid = 10029,
    kPromo = 10030,
    kCoinItem = 20001,
    kGoldItem = 20002,
    kCardHat = 20004,
    kLevel = 20010,
    kSkin = 20030,
    kOtherSkin = 20031,
    kFixedChest = 30001,
    kRangeChest = 30002,
    kCosmeticChest = 30003,
    kCardChest = 30004,
    kFlatChest = 30005,
    kChancyChest = 30006,
};

// An item appears in two places: links gives its id, path and type name, and descriptions holds
// its body under the same path. A new item needs both, with the same id, and an enum entry if
// tests are to name it. Tests count on the exact amounts: the weights 0, 0, 5, 5 of the card
// chest, for example, give its range of 4 to 5 cards.
inline const char* EconomyDatabaseJson() {
    return R"({"version": 1, "balanceDataType": 1,
 "links": [
  {"id": 10029, "path": "Items/PaidGems", "typeName": "ItemDescription"},
  {"id": 10030, "path": "Items/PromoGems", "typeName": "ItemDescription"},
  {"id": 20001, "path": "Items/Coins", "typeName": "ItemDescription"},
  {"id": 20002, "path": "Items/Gold", "typeName": "ItemDescription"},
  {"id": 20004, "path": "Items/Hat", "typeName": "ItemDescription"},
  {"id": 20010, "path": "Items/PlayerLevel", "typeName": "PlayerLevelItemDescription"},
  {"id": 20030, "path": "Skins/Viper", "typeName": "SnakeSkinItemDescription"},
  {"id": 20031, "path": "Skins/Plain", "typeName": "SnakeSkinItemDescription"},
  {"id": 30001, "path": "Chests/Fixed", "typeName": "ChestItemDescription"},
  {"id": 30002, "path": "Chests/Range", "typeName": "ChestItemDescription"},
  {"id": 30003, "path": "Chests/Cosmetic", "typeName": "ChestItemDescription"},
  {"id": 30004, "path": "Chests/Cards", "typeName": "ChestItemDescription"},
  {"id": 30005, "path": "Chests/Flat", "typeName": "ChestItemDescription"},
  {"id": 30006, "path": "Chests/Chancy", "typeName": "ChestItemDescription"}
 ],
 "descriptions": {
  "Items/PaidGems": {"id": 10029, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Items/PromoGems": {"id": 10030, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Items/Coins": {"id": 20001, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Items/Gold": {"id": 20002, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1, "maxCount": 1000}]},
  "Items/Hat": {"id": 20004, "componentDescriptions": [{"_t": "CardComponentDescription", "id": 1}]},
  "Items/PlayerLevel": {"id": 20010, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1, "permanent": true}],
     "levels": [{"level": 1, "exp": 100}, {"level": 2, "exp": 200},
                {"level": 3, "exp": 300, "rewards": {"resourceRewards": [{"resourceItemDescription": 20001, "count": 5}]}}]},
  "Skins/Viper": {"id": 20030, "componentDescriptions": [{"_t": "SnakeMasteryComponentDescription", "id": 4, "levels": [
     {"masteryLevel": 1, "level": 1, "exp": 100}, {"masteryLevel": 1, "level": 2, "exp": 200},
     {"masteryLevel": 2, "level": 3, "exp": 300, "rewards": {"resourceRewards": [{"resourceItemDescription": 20002, "count": 7}]}}]}]},
  "Skins/Plain": {"id": 20031},
  "Chests/Fixed": {"id": 30001, "rewards": {"resourceRewards": [
     {"resourceItemDescription": 20001, "count": 10}, {"resourceItemDescription": 20002, "count": 3}]}},
  "Chests/Chancy": {"id": 30006, "rewards": {"resourceRewards": [
     {"resourceItemDescription": 20001, "count": 10}, {"resourceItemDescription": 20002, "count": 3, "chance": 0.5}]}},
  "Chests/Range": {"id": 30002, "rewards": {"resourceRangeRewards": [{"resourceItemDescription": 20001, "min": 1, "max": 4}]}},
  "Chests/Cosmetic": {"id": 30003, "dropCosmetics": [0], "dropCountWeights": [0, 1],
     "rewards": {"resourceRewards": [{"resourceItemDescription": 20001, "count": 10}]}},
  "Chests/Cards": {"id": 30004, "dropCountWeights": [0, 0, 5, 5], "rewards": {"resourceRewards": [
     {"resourceItemDescription": 20004, "count": 1}, {"resourceItemDescription": 20004, "count": 1},
     {"resourceItemDescription": 20001, "count": 50}]}},
  "Chests/Flat": {"id": 30005, "dropCountWeights": [0, 0, 0]}
 }})";
}

// Installs the economy database for the fixture's life.
class EconomyTestDatabase {
public:
    // Resetting the id creator along with the database gives every test the same starting point
    // for item ids, whatever ran before it.
    EconomyTestDatabase() {
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(EconomyDatabaseJson()));
        UniqueIdCreator::Reset();
    }
    // Takes the shared instance away again, so a later test cannot lean on this data by accident.
    // Users and items that point into it should be declared after the fixture, so that they are
    // destroyed first.
    ~EconomyTestDatabase() {
        DescriptionDatabase::SetInstance(nullptr);
        UniqueIdCreator::Reset();
    }
    // A copy would clear the shared instance in its destructor while the first fixture is still in
    // use.
    EconomyTestDatabase(const EconomyTestDatabase&) = delete;
    EconomyTestDatabase& operator=(const EconomyTestDatabase&) = delete;

    // The result is dereferenced without a check, so the id must be one that the JSON defines.
    const ItemDescription& Item(int id) const { return *FindItemDescription(id); }
    // Besides being defined, the id must belong to a description of type T, since the pointer
    // found is dereferenced as it is.
    template <typename T>
    const T& Get(int id) const {
        return *DescriptionDatabase::instance().FindDescription<T>(id);
    }
};

}  // namespace brenmoor::test
