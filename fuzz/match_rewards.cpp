// Match rewards: any body through the transport's parser into the grant answer, then applied
// to a user's match equipment item the way a match end applies it (rewards, predefined and
// bucket chests into a three-slot queue, task progress, statistics) and summarised.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "backend/nodes/ValidationResultNodes.h"
#include "backend/requests/WebService.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/items/BaseItem.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/GameRewards.h"
#include "data/items/RewardNodes.h"
#include "engine/Log.h"
#include "meta/matchend/GameEquipmentItem.h"

using namespace brenmoor;

namespace {
const char* const Database = R"({"version": 1, "balanceDataType": 1,
 "links": [
  {"id": 1, "path": "Items/Coins", "typeName": "ItemDescription"},
  {"id": 4, "path": "Skins/Skin", "typeName": "SnakeSkinItemDescription"},
  {"id": 5, "path": "Chests/Chest", "typeName": "ChestItemDescription"},
  {"id": 6, "path": "Queued/Chest", "typeName": "QueuedChestItemDescription"},
  {"id": 7, "path": "Queue", "typeName": "ChestQueueDescription"},
  {"id": 8, "path": "Predefined", "typeName": "PredefinedRewardsItemDescription"},
  {"id": 9, "path": "Bucket", "typeName": "BucketRewardsItemDescription"},
  {"id": 10, "path": "Mode", "typeName": "EndlessModeDescription"},
  {"id": 11, "path": "Equipment", "typeName": "GameEquipmentItemDescription"},
  {"id": 12, "path": "Statistics", "typeName": "GameStatisticsItemDescription"}],
 "descriptions": {
  "Items/Coins": {"id": 1, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Skins/Skin": {"id": 4, "componentDescriptions": [{"_t": "SnakeMasteryComponentDescription", "id": 2,
     "levels": [{"level": 1, "exp": 10}, {"level": 2, "exp": 2147483647}]}]},
  "Chests/Chest": {"id": 5},
  "Queued/Chest": {"id": 6, "chestItem": 5, "unlockDuration": 60},
  "Queue": {"id": 7, "slotCount": 3},
  "Predefined": {"id": 8, "rewards": [{}, {}]},
  "Bucket": {"id": 9, "resetCount": 2, "rewardsEntries": [{"id": 1, "weight": 2}, {"id": 2, "weight": 1}]},
  "Mode": {"id": 10, "gameMode": 0, "predefinedRewards": 8, "chestBucketRewards": 9},
  "Equipment": {"id": 11},
  "Statistics": {"id": 12}}})";

// Unbounded counts of unstackable items would only measure memory.
bool Bounded(const QueuedChestItemNode* node) { return node == nullptr || GetItemNodeCount(*node) <= 64; }
// Only the coins (1) stack: a reward of anything else makes one item per unit.
bool Bounded(const RewardNode* node) {
    const auto* resource = dynamic_cast<const ResourceRewardNode*>(node);
    return resource == nullptr || resource->id == 1 || resource->count <= 64;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        engine::Log::SetSink([](const engine::LogRecord&) {});
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(Database));
        return true;
    }();
    (void)ready;
    engine::HttpResponse response;
    response.outcome = engine::HttpOutcome::Success;
    response.statusCode = 200;
    response.body = std::string(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<ServerResultNode> node =
        WebService::ParseResult(response, engine::ClassOf<GrantGameRewardsValidationResultNode>());
    auto* answer = dynamic_cast<GrantGameRewardsValidationResultNode*>(node.get());
    if (answer == nullptr) return 0;
    if (answer->predefinedQueuedChests)
        for (const auto& chest : *answer->predefinedQueuedChests)
            if (!Bounded(chest.get())) return 0;
    if (answer->bucketRewardEntries)
        for (const auto& entry : *answer->bucketRewardEntries)
            if (entry && !Bounded(entry->queuedChest.get())) return 0;
    if (answer->rewards)
        for (const auto& reward : *answer->rewards)
            if (!Bounded(reward.get())) return 0;

    // A user made here, not loaded, keeps the previous inputs' temporary item ids taken:
    // start each input as a loaded user starts.
    UniqueIdCreator::Reset();
    BrenmoorLocalUser user;
    user.AddItem(*FindItemDescription(4), 1);
    GameEquipmentItem* item = GameEquipmentItem::FindOrCreate(user);
    if (item == nullptr) __builtin_trap();
    item->RegisterGameScore(nullptr, "m", *DescriptionDatabase::instance().FindDescription<GameModeDescription>(10),
                            nullptr, GameScore(), 1, {});
    std::shared_ptr<GameRewards> rewards = item->ApplyGameRewards(*answer, DateTime::UnixEpoch());
    if (!rewards || GameEquipmentItem::Find(user) != nullptr) __builtin_trap();
    (void)rewards->HasChestReward();
    (void)rewards->snakeMasteryExp();
    (void)user.WriteSaveData();
    return 0;
}
