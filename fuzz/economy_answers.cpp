// Economy answers: any body through the transport's parser into the chest, level-up,
// challenge and debug result classes, then applied the way the client applies them (rewards
// made from their nodes and granted to a user and a saved record, reward items added), and a
// pending chest's save node read back into its item.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "backend/nodes/SocialResultNodes.h"
#include "backend/nodes/ValidationResultNodes.h"
#include "backend/requests/WebService.h"
#include "core/collections/IdPool.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BaseItem.h"
#include "data/items/Chests.h"
#include "data/items/ItemComponents.h"
#include "data/items/LocalUser.h"
#include "data/items/Rewards.h"
#include "data/saves/JsonMapping.h"
#include "engine/Log.h"

using namespace brenmoor;

namespace {
const engine::ClassInfo* const ResultClasses[] = {
    &engine::ClassOf<OpenChestValidationResultNode>(),     &engine::ClassOf<OpenRerollableChestValidationResultNode>(),
    &engine::ClassOf<LevelUpValidationResultNode>(),       &engine::ClassOf<SkipToLevelDebugResultNode>(),
    &engine::ClassOf<AddChestFromBucketDebugResultNode>(), &engine::ClassOf<WeeklyChallengeLeaderboardNode>(),
    &engine::ClassOf<SocialLeaderboardResultNode>(),       &engine::ClassOf<PendingChestRewardsItemNode>(),
};

// Coins, a capped stack, a card and a skin with a mastery ladder, so that answers naming them
// reach the grants.
const char* const Database = R"({"version": 1, "balanceDataType": 1,
 "links": [
  {"id": 1, "path": "Items/Coins", "typeName": "ItemDescription"},
  {"id": 2, "path": "Items/Capped", "typeName": "ItemDescription"},
  {"id": 3, "path": "Items/Card", "typeName": "ItemDescription"},
  {"id": 4, "path": "Skins/Skin", "typeName": "SnakeSkinItemDescription"},
  {"id": 5, "path": "Chests/Chest", "typeName": "ChestItemDescription"}],
 "descriptions": {
  "Items/Coins": {"id": 1, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Items/Capped": {"id": 2, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1, "maxCount": 9}]},
  "Items/Card": {"id": 3, "componentDescriptions": [{"_t": "CardComponentDescription", "id": 1}]},
  "Skins/Skin": {"id": 4, "componentDescriptions": [{"_t": "SnakeMasteryComponentDescription", "id": 2,
     "levels": [{"level": 1, "exp": 10}, {"level": 2, "exp": 2147483647}]}]},
  "Chests/Chest": {"id": 5, "dropCountWeights": [0, 3]}}})";

void Grant(const std::vector<std::unique_ptr<ResourceRewardNode>>* nodes, LocalUser& user, LocalUserNode& record,
           IdPoolInt32& uids) {
    if (nodes == nullptr) return;
    for (const auto& node : *nodes) {
        if (!node) continue;
        std::shared_ptr<Reward> reward = Reward::Create(*node);
        // Unbounded counts of unstackable items would only measure memory.
        const ItemDescription* item = reward->itemDescription();
        if (item != nullptr && !item->HasComponentDescription<StackableComponentDescription>() && reward->count > 64)
            continue;
        reward->Apply(user);
        reward->Apply(record, uids);
        (void)reward->WriteSaveData();
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        engine::Log::SetSink([](const engine::LogRecord&) {});
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(Database));
        return true;
    }();
    (void)ready;
    if (size == 0) return 0;
    const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    // A user made here, not loaded, keeps the previous inputs' temporary item ids taken:
    // start each input as a loaded user starts.
    UniqueIdCreator::Reset();
    LocalUser user;
    user.AddItem(*FindItemDescription(4), 1);
    LocalUserNode record;
    IdPoolInt32 uids(0);

    const engine::ClassInfo& cls = *ResultClasses[data[0] % (sizeof(ResultClasses) / sizeof(ResultClasses[0]))];
    if (&cls == &engine::ClassOf<PendingChestRewardsItemNode>()) {
        // A record no node can be made from is refused with a conversion error, as the save
        // reader expects; anything else escaping is a fault.
        std::unique_ptr<PendingChestRewardsItemNode> node;
        try {
            node = JsonNode::Create<PendingChestRewardsItemNode>(body);
        } catch (const JsonConversionError&) {
            return 0;
        }
        if (!node) return 0;
        PendingChestRewardsItemDescription description;
        PendingChestRewardsItem item(&description);
        item.ReadSaveData(*node);
        (void)item.WriteSaveData()->ToJSONString();
        return 0;
    }
    engine::HttpResponse response;
    response.outcome = engine::HttpOutcome::Success;
    response.statusCode = 200;
    response.body = body;
    std::unique_ptr<ServerResultNode> node = WebService::ParseResult(response, cls);
    if (!node || !node->GetClassInfo().IsA(cls)) __builtin_trap();
    if (auto* chest = dynamic_cast<ChestValidationResultNode*>(node.get())) {
        Grant(chest->rewards ? &*chest->rewards : nullptr, user, record, uids);
    }
    if (auto* skip = dynamic_cast<SkipToLevelDebugResultNode*>(node.get()))
        Grant(skip->rewards ? &*skip->rewards : nullptr, user, record, uids);
    if (auto* levelUp = dynamic_cast<LevelUpValidationResultNode*>(node.get())) {
        if (levelUp->rewardItems && levelUp->rewardItems->size() <= 64)
            (void)AddRewardItems(user, &*levelUp->rewardItems);
    }
    (void)node->ToJSONString();
    return 0;
}
