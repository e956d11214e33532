/*
 * Installs one fixed JSON description set as the global DescriptionDatabase for the lifetime of a
 * MatchEndTestDatabase object and removes it when the object goes. Building the object parses the
 * JSON and restarts the unique ids, so a test begins from the same state whatever ran before it.
 * The lookups go to the global instance and not to the object, so they work only while it lives.
 * MatchEndId names ids that the JSON spells out as plain numbers, and the compiler does not check
 * that the two agree.
 */
#pragma once
// A database for the chest-queue and match-end tests: cash and coins, a skin with mastery,
// the match equipment and statistics, a three-slot chest queue with ordinary, persisted and
// upgraded chests, a predefined list (2 guaranteed, 3 ordinary), a bucket (A weight 2, B weight
// 1, refilled after 3 draws), two modes naming both, and a one-slot task board (task 5, target 3).
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BaseItem.h"
#include "data/items/ItemDescription.h"

namespace brenmoor::test {

// The enum is unscoped, so a name passes straight into the int parameters of Item and Get. The
// appointment cost, the task board, its bucket and the task have no name here and are reached by
// number: 10001, 40040, 40041 and 5.
enum MatchEndId : int {
    kMePaid = 10029,
    kMePromo = 10030,
    kMeCoins = 20001,
    kMeSkin = 20030,
    kMeOtherSkin = 20031,
    kEquipment = 40001,
    kStatistics = 40002,
    kQueue = 40003,
    kWoodChest = 40010,
    kWoodQueued = 40011,
    kDailyQueued = 40012,
    kGoldQueued = 40013,
    kWoodUpgrade = 40014,
    kPredefined = 40020,
    kBucket = 40021,
    kEndless = 40030,
    kDeathMatch = 40031,
};

inline const char* MatchEndDatabaseJson() {
    // Entries refer to each other by id, and a link's path has to match a key under descriptions.
    // Followed through: mode 40030 names bucket 40021, whose entry 1 gives queued chest 40011,
    // which holds chest 40010, which pays 5 of item 20001. The predefined list pays 1, 2, 3, 4 and
    // 5 coins, a different amount per entry, so the coins tell which entry was given. The bucket's
    // weights add up to its resetCount: 2 + 1 = 3.
    return R"({"version": 1, "balanceDataType": 1,
 "links": [
  {"id": 10001, "path": "Costs/Appointment", "typeName": "AppointmentCostDescription"},
  {"id": 10029, "path": "Items/PaidGems", "typeName": "ItemDescription"},
  {"id": 10030, "path": "Items/PromoGems", "typeName": "ItemDescription"},
  {"id": 20001, "path": "Items/Coins", "typeName": "ItemDescription"},
  {"id": 20030, "path": "Skins/Viper", "typeName": "SnakeSkinItemDescription"},
  {"id": 20031, "path": "Skins/Plain", "typeName": "SnakeSkinItemDescription"},
  {"id": 40001, "path": "Match/Equipment", "typeName": "GameEquipmentItemDescription"},
  {"id": 40002, "path": "Match/Statistics", "typeName": "GameStatisticsItemDescription"},
  {"id": 40003, "path": "Chests/Queue", "typeName": "ChestQueueDescription"},
  {"id": 40010, "path": "Chests/Wood", "typeName": "ChestItemDescription"},
  {"id": 40011, "path": "Queued/Wood", "typeName": "QueuedChestItemDescription"},
  {"id": 40012, "path": "Queued/Daily", "typeName": "QueuedChestItemDescription"},
  {"id": 40013, "path": "Queued/Gold", "typeName": "QueuedChestItemDescription"},
  {"id": 40014, "path": "Offers/UpgradeWood", "typeName": "UpgradeQueuedChestItemDescription"},
  {"id": 40020, "path": "Rewards/Predefined", "typeName": "PredefinedRewardsItemDescription"},
  {"id": 40021, "path": "Rewards/Bucket", "typeName": "BucketRewardsItemDescription"},
  {"id": 40030, "path": "Modes/Endless", "typeName": "EndlessModeDescription"},
  {"id": 40031, "path": "Modes/DeathMatch", "typeName": "DeathMatchModeDescription"},
  {"id": 40040, "path": "Tasks/Board", "typeName": "TaskBoardItemDescription"},
  {"id": 40041, "path": "Tasks/Bucket", "typeName": "TasksBucketItemDescription"},
  {"id": 5, "path": "Tasks/Revenge", "typeName": "RevengeTaskDescription"}
 ],
 "descriptions": {
  "Costs/Appointment": {"id": 10001, "cashPerHour": 20.0},
  "Items/PaidGems": {"id": 10029, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Items/PromoGems": {"id": 10030, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Items/Coins": {"id": 20001, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Skins/Viper": {"id": 20030, "componentDescriptions": [{"_t": "SnakeMasteryComponentDescription", "id": 4, "levels": [
     {"masteryLevel": 1, "level": 1, "exp": 100000}]}]},
  "Skins/Plain": {"id": 20031, "componentDescriptions": [{"_t": "SnakeMasteryComponentDescription", "id": 4, "levels": [
     {"masteryLevel": 1, "level": 1, "exp": 100000}]}]},
  "Match/Equipment": {"id": 40001},
  "Match/Statistics": {"id": 40002},
  "Chests/Queue": {"id": 40003, "slotCount": 3},
  "Chests/Wood": {"id": 40010, "rewards": {"resourceRewards": [{"resourceItemDescription": 20001, "count": 5}]}},
  "Queued/Wood": {"id": 40011, "chestItem": 40010, "unlockDuration": 1800},
  "Queued/Daily": {"id": 40012, "isPersisted": true, "chestItem": 40010, "unlockDuration": 600},
  "Queued/Gold": {"id": 40013, "chestItem": 40010, "unlockDuration": 3600},
  "Offers/UpgradeWood": {"id": 40014, "sourceQueuedChestItem": 40011, "targetQueuedChestItem": 40013,
     "resetDuration": 3600, "chance": 1.0, "defaultCosts": {"cashCosts": [{"count": 5}]},
     "reducedCosts": {"cashCosts": [{"count": 2}]}},
  "Rewards/Predefined": {"id": 40020,
     "guaranteedRewards": [{"resourceRewards": [{"resourceItemDescription": 20001, "count": 1}]},
                           {"resourceRewards": [{"resourceItemDescription": 20001, "count": 2}]}],
     "rewards": [{"resourceRewards": [{"resourceItemDescription": 20001, "count": 3}]},
                 {"resourceRewards": [{"resourceItemDescription": 20001, "count": 4}]},
                 {"resourceRewards": [{"resourceItemDescription": 20001, "count": 5}]}]},
  "Rewards/Bucket": {"id": 40021, "resetCount": 3, "rewardsEntries": [
     {"id": 1, "weight": 2, "resourceRewards": [{"resourceItemDescription": 40011, "count": 1}]},
     {"id": 2, "weight": 1, "resourceRewards": [{"resourceItemDescription": 40013, "count": 1}]}]},
  "Modes/Endless": {"id": 40030, "gameMode": 0, "predefinedRewards": 40020, "chestBucketRewards": 40021},
  "Modes/DeathMatch": {"id": 40031, "gameMode": 1, "predefinedRewards": 40020, "chestBucketRewards": 40021},
  "Tasks/Board": {"id": 40040, "skipCooldownDuration": 3600, "slots": [{"buckets": [{"bucket": 40041}]}]},
  "Tasks/Bucket": {"id": 40041, "resetCount": 10, "entries": [{"_t": "TaskBucketEntryDescription", "task": 5, "weight": 1}]},
  "Tasks/Revenge": {"id": 5, "groupId": 1, "count": 3}
 }})";
}

// Meant for one object at a time: the destructor clears the global instance, so the end of a
// second one would leave the first with no database. Declared first in a test, it is destroyed
// last, after the items built from its descriptions.
class MatchEndTestDatabase {
public:
    MatchEndTestDatabase() {
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(MatchEndDatabaseJson()));
        // The id counter is global too; restarting it here and in the destructor keeps the ids
        // made by one test from shifting those of the next.
        UniqueIdCreator::Reset();
    }
    ~MatchEndTestDatabase() {
        DescriptionDatabase::SetInstance(nullptr);
        UniqueIdCreator::Reset();
    }
    const ItemDescription& Item(int id) const { return *FindItemDescription(id); }
    // The id has to be in the JSON and T has to fit its typeName, as ChestQueueDescription does
    // for kQueue: the found pointer is dereferenced with no check.
    template <typename T>
    const T& Get(int id) const {
        return *DescriptionDatabase::instance().FindDescription<T>(id);
    }
    // A copy would clear the database at its own end, while the first object is still in use.
    MatchEndTestDatabase(const MatchEndTestDatabase&) = delete;
    MatchEndTestDatabase& operator=(const MatchEndTestDatabase&) = delete;
};

}  // namespace brenmoor::test
