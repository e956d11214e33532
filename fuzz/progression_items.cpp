// Saved progression items: any text read as a user record holding a task board, task buckets,
// a battle pass, the weekly challenge, its pending prize and the achievements item, then used
// the way the client uses them (progress reported, free slots started, a level-up, the
// challenge's dates) and written back; damaged records are errors, never crashes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/time/DateTime.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/Achievements.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/ItemNodes.h"
#include "data/items/MetaDescriptions.h"
#include "data/items/TaskBoard.h"
#include "data/items/WeeklyChallenge.h"
#include "data/saves/JsonNode.h"
#include "engine/Log.h"

using namespace brenmoor;

namespace {

// Takes saved items through reading, use and writing against a small fixed description database.
// The input text becomes a LocalUserNode, the node fills a BrenmoorLocalUser, and the items found
// there are changed in turn before the user is serialized again. The database is shared by every
// input of the process and ties its entries by id: both board slots draw from bucket 3, which
// offers tasks 4 and 5 at equal weight. A reward count and the second level's exp are 2147483647,
// the largest signed 32-bit value.
const char* const Database = R"({"version": 1, "balanceDataType": 1,
 "links": [
  {"id": 1, "path": "Items/Coins", "typeName": "ItemDescription"},
  {"id": 2, "path": "Items/Board", "typeName": "TaskBoardItemDescription"},
  {"id": 3, "path": "Buckets/Main", "typeName": "TasksBucketItemDescription"},
  {"id": 4, "path": "Tasks/Revenge", "typeName": "RevengeTaskDescription"},
  {"id": 5, "path": "Tasks/Chest", "typeName": "OpenChestTaskDescription"},
  {"id": 6, "path": "Items/Pass", "typeName": "BattlePassItemDescription"},
  {"id": 7, "path": "Items/Challenge", "typeName": "WeeklyChallengeItemDescription"},
  {"id": 8, "path": "Items/Prize", "typeName": "WeeklyChallengePendingPrizeItemDescription"},
  {"id": 9, "path": "Items/Achievements", "typeName": "AchievementItemDescription"},
  {"id": 10, "path": "Costs/Appointment", "typeName": "AppointmentCostDescription"}],
 "descriptions": {
  "Items/Coins": {"id": 1, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Items/Board": {"id": 2, "skipCooldownDuration": 60, "skipCostDescription": 10,
     "slots": [{"buckets": [{"bucket": 3}]}, {"buckets": [{"bucket": 3}]}]},
  "Buckets/Main": {"id": 3, "resetCount": 1, "entries": [
     {"_t": "TaskBucketEntryDescription", "task": 4, "weight": 1},
     {"_t": "TaskBucketEntryDescription", "task": 5, "weight": 1}]},
  "Tasks/Revenge": {"id": 4, "groupId": 1, "count": 3,
     "rewards": {"resourceRewards": [{"resourceItemDescription": 1, "count": 2147483647}]}},
  "Tasks/Chest": {"id": 5, "groupId": 2, "count": 1},
  "Items/Pass": {"id": 6, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1, "permanent": true}],
     "levels": [{"level": 1, "exp": 10}, {"level": 2, "exp": 2147483647}]},
  "Items/Challenge": {"id": 7, "timeGroup": {"everyTimes": [{"duration": 604800, "startDate": 638402688000000000}]}},
  "Items/Prize": {"id": 8},
  "Items/Achievements": {"id": 9},
  "Costs/Appointment": {"id": 10}}})";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A static local is initialized on the first call only, so the database is parsed once, not
    // for each input. The sink goes in first and so also swallows what the parse logs.
    static const bool ready = [] {
        engine::Log::SetSink([](const engine::LogRecord&) {});
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(Database));
        return true;
    }();
    (void)ready;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<LocalUserNode> node;
    // Only JsonConversionError counts as a normal rejection; another exception type would leave
    // the function and be reported as a crash.
    try {
        node = JsonNode::CreateStored<LocalUserNode>(text);
    } catch (const JsonConversionError&) {
        return 0;
    }
    BrenmoorLocalUser user;
    try {
        user.ReadSaveData(*node);
    } catch (const std::invalid_argument&) {
        return 0;
    }
    // A fixed time instead of the system clock keeps the date checks the same when an input is
    // replayed.
    const DateTime now = DateTime::FromUnixSeconds(1'704'800'000);
    if (TaskBoardItem* board = user.taskBoardItem()) {
        // Progress is added before StartTask, so tasks started below get none of it. Task 4 asks
        // for a count of 3; a saved progress of 1 plus 2147483647 would be 2147483648, one past
        // the signed 32-bit limit.
        board->TryAddTaskProgress(TaskProgress(4, 2147483647), now);
        for (const auto& slot : board->slots)
            if (slot->IsFree()) board->StartTask(*slot);
        std::vector<std::shared_ptr<const Reward>> rewards;
        // Each slot is passed on without a check that its task is finished, so the refusal path
        // runs as well.
        for (const auto& slot : board->slots) board->CompleteTask(*slot, now, rewards);
    }
    if (auto* pass = user.FindItem<BattlePassItem>()) {
        std::vector<std::shared_ptr<const Reward>> rewards;
        pass->TryLevelUp(rewards, true);
    }
    if (WeeklyChallengeItem* challenge = user.weeklyChallengeItem()) {
        // Points are added before the time queries, so those run on the changed item.
        challenge->AddPoints(2147483647);
        (void)challenge->GetTimeLeft(now);
        (void)challenge->HasEnded(now);
    }
    if (auto* prize = user.FindItem<WeeklyChallengePendingPrizeItem>()) (void)prize->GetTimeSinceChallengeEnd(now);
    (void)user.WriteSaveData()->ToJSONString();
    return 0;
}
