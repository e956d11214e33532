/*
 * Supplies a fixed set of descriptions as JSON text and puts it in place as the global database
 * while a fixture object lives. The constructor also resets the unique ids and makes its own
 * recorder the current validation service; the destructor undoes this. Items find both through
 * global access, so the object has to exist before a user or item is created. Tests then compare
 * the recorded strings with the calls they expect.
 */
#pragma once
// A small progression database for the economy tests: cash and coins, a gate item, a game
// mode only the gate opens and one open to all, a three-slot board whose first slot prefers a
// gated bucket, tasks in four groups, a weekly challenge with one window (2024-01-08 to 01-15
// UTC) and its pending prize, and a battle pass whose levels are listed out of order. A
// validation service records what the items send.
#include <string>
#include <vector>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BaseItem.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/IItemValidationService.h"

namespace brenmoor::test {

// The JSON below repeats these numbers as literals, so a changed id must be changed in both
// places. The enum is unscoped so that its names pass as plain int ids.
enum ProgressionId : int {
    kCostId = 10001,
    kPaidCash = 10029,
    kPromoCash = 10030,
    kCoins = 20001,
    kGate = 20002,
    kBoard = 20100,
    kMainBucket = 20110,
    kGatedBucket = 20111,
    // Has no entries and is not used by any slot of the board.
    kEmptyBucket = 20112,
    // Its requirement is one kGate item, so giving the user that item opens the mode.
    kGatedMode = 20120,
    kOpenMode = 20121,
    kPlayA = 20201,          // group 1
    kPlayB = 20202,          // group 1
    kRevengeTask = 20203,    // group 2
    kChestTask = 20204,      // group 3
    kGatedModeTask = 20205,  // group 4, available only with the gate
    kChallenge = 20130,
    kPendingPrize = 20131,
    kPass = 20140,
    kPassUnlock = 20141,
};

// A record needs two parts: a link that ties id, path and type name together, and a description
// stored under the same path. The id stands in both, and references between records, such as a
// task's mode or a slot's bucket, use it too. The gated bucket stands before the main one in the
// first slot, which is what gives it preference. Without the gate the main bucket is left with
// four usable tasks in three groups, PlayA and PlayB sharing group 1.
inline const char* ProgressionDatabaseJson() {
    // The window's dates are ticks of 100 nanoseconds: their difference of 6048000000000 is 604800
    // seconds, seven days. The pass lists its levels as 1, 3, 2, so code that takes the next list
    // entry for the next level fails the tests. Level 3 has a free reward but no premium one,
    // which makes five rewards in total. Comments cannot go inside the raw string, and its text
    // must not contain a closing parenthesis followed by a quote, as that would end it.
    return R"({"version": 1, "balanceDataType": 1,
 "links": [
  {"id": 10001, "path": "Costs/Appointment", "typeName": "AppointmentCostDescription"},
  {"id": 10029, "path": "Items/PaidGems", "typeName": "ItemDescription"},
  {"id": 10030, "path": "Items/PromoGems", "typeName": "ItemDescription"},
  {"id": 20001, "path": "Items/Coins", "typeName": "ItemDescription"},
  {"id": 20002, "path": "Items/Gate", "typeName": "ItemDescription"},
  {"id": 20100, "path": "Items/TaskBoard", "typeName": "TaskBoardItemDescription"},
  {"id": 20110, "path": "Buckets/Main", "typeName": "TasksBucketItemDescription"},
  {"id": 20111, "path": "Buckets/Gated", "typeName": "TasksBucketItemDescription"},
  {"id": 20112, "path": "Buckets/Empty", "typeName": "TasksBucketItemDescription"},
  {"id": 20120, "path": "Modes/Gated", "typeName": "EndlessModeDescription"},
  {"id": 20121, "path": "Modes/Open", "typeName": "EndlessModeDescription"},
  {"id": 20201, "path": "Tasks/PlayA", "typeName": "PlayGameModeTaskDescription"},
  {"id": 20202, "path": "Tasks/PlayB", "typeName": "PlayGameModeTaskDescription"},
  {"id": 20203, "path": "Tasks/Revenge", "typeName": "RevengeTaskDescription"},
  {"id": 20204, "path": "Tasks/Chest", "typeName": "OpenChestTaskDescription"},
  {"id": 20205, "path": "Tasks/GatedMode", "typeName": "PlayGameModeTaskDescription"},
  {"id": 20130, "path": "Items/WeeklyChallenge", "typeName": "WeeklyChallengeItemDescription"},
  {"id": 20131, "path": "Items/PendingPrize", "typeName": "WeeklyChallengePendingPrizeItemDescription"},
  {"id": 20140, "path": "Items/Pass", "typeName": "BattlePassItemDescription"},
  {"id": 20141, "path": "Items/PassUnlock", "typeName": "BattlePassUnlockItemDescription"}
 ],
 "descriptions": {
  "Costs/Appointment": {"id": 10001, "cashPerHour": 20, "skipWithAdThreshold": 600},
  "Items/PaidGems": {"id": 10029, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Items/PromoGems": {"id": 10030, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Items/Coins": {"id": 20001, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Items/Gate": {"id": 20002},
  "Items/TaskBoard": {"id": 20100, "skipCooldownDuration": 3600, "skipCostDescription": 10001, "slots": [
     {"buckets": [{"bucket": 20111, "requirementGroup": {"itemRequirements": [{"description": 20002}]}},
                  {"bucket": 20110}]},
     {"buckets": [{"bucket": 20110}]},
     {"buckets": [{"bucket": 20110}]}]},
  "Buckets/Main": {"id": 20110, "resetCount": 100, "entries": [
     {"_t": "TaskBucketEntryDescription", "task": 20201, "weight": 1},
     {"_t": "TaskBucketEntryDescription", "task": 20202, "weight": 1},
     {"_t": "TaskBucketEntryDescription", "task": 20203, "weight": 1},
     {"_t": "TaskBucketEntryDescription", "task": 20204, "weight": 1},
     {"_t": "TaskBucketEntryDescription", "task": 20205, "weight": 1}]},
  "Buckets/Gated": {"id": 20111, "resetCount": 100, "entries": [
     {"_t": "TaskBucketEntryDescription", "task": 20205, "weight": 1}]},
  "Buckets/Empty": {"id": 20112, "resetCount": 100, "entries": []},
  "Modes/Gated": {"id": 20120, "gameMode": 1, "requirementGroup": {"itemRequirements": [{"description": 20002}]}},
  "Modes/Open": {"id": 20121, "gameMode": 0},
  "Tasks/PlayA": {"id": 20201, "groupId": 1, "count": 3, "difficulties": ["easy", "play"],
     "gameModeDescription": 20121,
     "rewards": {"resourceRewards": [{"resourceItemDescription": 20001, "count": 25}]}},
  "Tasks/PlayB": {"id": 20202, "groupId": 1, "count": 5, "gameModeDescription": 20121},
  "Tasks/Revenge": {"id": 20203, "groupId": 2, "count": 2,
     "rewards": {"resourceRewards": [{"resourceItemDescription": 20001, "count": 10}]}},
  "Tasks/Chest": {"id": 20204, "groupId": 3, "count": 1},
  "Tasks/GatedMode": {"id": 20205, "groupId": 4, "count": 1, "gameModeDescription": 20120},
  "Items/WeeklyChallenge": {"id": 20130, "leaderboardCoinThreshold": 10,
     "timeGroup": {"specificTimes": [{"startDate": 638402688000000000, "endDate": 638408736000000000}]}},
  "Items/PendingPrize": {"id": 20131},
  "Items/Pass": {"id": 20140, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1, "permanent": true}],
     "unlockItemDescription": 20141, "levels": [
     {"level": 1, "exp": 100, "rewards": {"resourceRewards": [{"resourceItemDescription": 20001, "count": 5}]},
      "premiumRewards": {"resourceRewards": [{"resourceItemDescription": 20001, "count": 50}]}},
     {"level": 3, "exp": 300, "rewards": {"resourceRewards": [{"resourceItemDescription": 20002, "count": 1}]}},
     {"level": 2, "exp": 200, "rewards": {"resourceRewards": [{"resourceItemDescription": 20001, "count": 7}]},
      "premiumRewards": {"resourceRewards": [{"resourceItemDescription": 20001, "count": 70}]}}]},
  "Items/PassUnlock": {"id": 20141, "battlePass": 20140}
 }})";
}

// Records the calls as "Name a,b,c".
class RecordingValidation final : public IItemValidationService {
public:
    // Filled in call order and not emptied here, so calls.back() is the latest call and an empty
    // list means that nothing was sent.
    std::vector<std::string> calls;

    // The empty overrides satisfy the interface and record nothing, so a test cannot see these
    // calls.
    void EquipSkin(int) override {}
    void EquipDeathPellet(int) override {}
    void EquipDeathEffect(int) override {}
    void EquipKillEmote(int) override {}
    void EquipSpeedUpEffect(int) override {}
    void EquipEgg(int) override {}
    void EquipFlag(int) override {}
    void EquipAvatar(int) override {}
    void UpdateFacebookProfile(bool, bool) override {}
    void ChangeName(const std::string&) override {}
    void SaveSnakeSkin(const SnakeSkinItem&) override {}
    void DismissRateApp(bool) override {}
    // The bucket is reduced to its id, so recorded calls can be compared as text without holding
    // on to a description.
    void StartTask(int32_t slotId, const Description& bucket, int32_t taskId) override {
        Record("StartTask", slotId, bucket.id, taskId);
    }
    // The third number is the task that follows, not the one completed. Discarding records its
    // calls the same way.
    void CompleteTask(int32_t slotId, const Description& bucket, int32_t nextTaskId) override {
        Record("CompleteTask", slotId, bucket.id, nextTaskId);
    }
    void DiscardTask(int32_t slotId, const Description& bucket, int32_t nextTaskId) override {
        Record("DiscardTask", slotId, bucket.id, nextTaskId);
    }
    void SkipTask(int32_t slotId) override { calls.push_back("SkipTask " + std::to_string(slotId)); }
    void SkipTaskWithAd(int32_t slotId) override { calls.push_back("SkipTaskWithAd " + std::to_string(slotId)); }
    // The start time is written as it arrives: the window opening on 2024-01-08 appears as
    // 1704672000000.
    void StartChallenge(int64_t startTime) override { calls.push_back("StartChallenge " + std::to_string(startTime)); }
    void EndChallenge(int64_t startTime) override { calls.push_back("EndChallenge " + std::to_string(startTime)); }
    void RemoveChallengePendingPrize(int64_t startTime) override {
        calls.push_back("RemoveChallengePendingPrize " + std::to_string(startTime));
    }

private:
    // Shared by the calls with three numbers. "CompleteTask", 0, 20110 and 20203 become
    // "CompleteTask 0,20110,20203".
    void Record(const char* name, int32_t a, int32_t b, int32_t c) {
        calls.push_back(std::string(name) + " " + std::to_string(a) + "," + std::to_string(b) + "," +
                        std::to_string(c));
    }
};

// Installs the database and the recording service for the fixture's life.
class ProgressionTestDatabase {
public:
    ProgressionTestDatabase() {
        // Replaces the global instance with a freshly parsed database, so what one test does to
        // its descriptions does not carry over to the next.
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(ProgressionDatabaseJson()));
        // Unique ids start over, so they do not depend on which tests ran before.
        UniqueIdCreator::Reset();
        // Has to be read before SetCurrent, or the destructor would put this object's own recorder
        // back.
        previous_ = IItemValidationService::current();
        IItemValidationService::SetCurrent(&validation);
    }
    ~ProgressionTestDatabase() {
        // The destructor body runs before the members are destroyed, so the global pointer stops
        // referring to validation while that still exists.
        IItemValidationService::SetCurrent(previous_);
        // Unlike the service, an earlier database is not restored: afterwards no instance is set.
        // Two of these objects must therefore not overlap.
        DescriptionDatabase::SetInstance(nullptr);
        UniqueIdCreator::Reset();
    }
    // The global pointer holds the address of this object's validation. A copy would have a
    // recorder that receives no calls, and its destructor would tear down the shared setup a
    // second time.
    ProgressionTestDatabase(const ProgressionTestDatabase&) = delete;
    ProgressionTestDatabase& operator=(const ProgressionTestDatabase&) = delete;

    // Public so that tests can read the calls. It starts empty with each new object.
    RecordingValidation validation;

    template <typename T>
    const T& Get(int id) const {
        // The result is dereferenced unchecked, so id must be in the database and its description
        // must be of type T. The reference is for use while this object is alive.
        return *DescriptionDatabase::instance().FindDescription<T>(id);
    }

private:
    // May stay null when no service was current before; the destructor then sets null again.
    IItemValidationService* previous_ = nullptr;
};

}  // namespace brenmoor::test
