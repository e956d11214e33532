#pragma once
// The answers of the validation, chest and debug functions: granted items and rewards, chest
// contents and match rewards.
#include <memory>
#include <optional>
#include <vector>

#include "backend/nodes/ServerResultNode.h"
#include "data/items/ItemNodes.h"
#include "data/items/MatchItems.h"
#include "data/items/MetaItems.h"
#include "data/items/RewardNodes.h"
#include "data/items/TaskProgress.h"

namespace brenmoor {

class ChestRewardEntryNode : public JsonNode {
public:
    int32_t entryId = 0;
    std::unique_ptr<QueuedChestItemNode> queuedChest;
    BRENMOOR_REFLECT(ChestRewardEntryNode, JsonNode, entryId, queuedChest)
};
BRENMOOR_REGISTER(ChestRewardEntryNode)

class CardCompositeTypeNode : public JsonNode {
public:
    int32_t cosmeticType = 0;
    int32_t rarityType = 0;
    BRENMOOR_REFLECT(CardCompositeTypeNode, JsonNode, cosmeticType, rarityType)
};
BRENMOOR_REGISTER(CardCompositeTypeNode)

class ChestValidationResultNode : public ServerResultNode {
public:
    std::optional<std::vector<std::unique_ptr<ResourceRewardNode>>> rewards;
    std::optional<std::vector<int32_t>> convertedRarityTypes;
    BRENMOOR_REFLECT(ChestValidationResultNode, ServerResultNode, rewards, convertedRarityTypes)
};
BRENMOOR_REGISTER(ChestValidationResultNode)

#define BRENMOOR_EMPTY_RESULT_NODE_(Name, Base) \
    class Name : public Base {                  \
    public:                                     \
        BRENMOOR_REFLECT(Name, Base)            \
    };                                          \
    BRENMOOR_REGISTER(Name)

BRENMOOR_EMPTY_RESULT_NODE_(OpenChestValidationResultNode, ChestValidationResultNode)
BRENMOOR_EMPTY_RESULT_NODE_(OpenRerollableChestValidationResultNode, ChestValidationResultNode)
BRENMOOR_EMPTY_RESULT_NODE_(RerollPendingChestRewardsValidationResultNode, ChestValidationResultNode)
BRENMOOR_EMPTY_RESULT_NODE_(BuyRerollPendingChestRewardsValidationResultNode, ChestValidationResultNode)
BRENMOOR_EMPTY_RESULT_NODE_(CollectPendingChestRewardsValidationResultNode, ServerResultNode)

class GrantGameRewardsValidationResultNode : public ServerResultNode {
public:
    std::optional<std::vector<std::unique_ptr<ChestRewardEntryNode>>> bucketRewardEntries;
    std::optional<std::vector<std::unique_ptr<QueuedChestItemNode>>> predefinedQueuedChests;
    std::optional<std::vector<std::unique_ptr<GameScoreNode>>> scores;
    std::optional<std::vector<std::unique_ptr<TaskProgressNode>>> taskProgresses;
    std::optional<std::vector<std::unique_ptr<RewardNode>>> rewards;
    BRENMOOR_REFLECT(GrantGameRewardsValidationResultNode, ServerResultNode, bucketRewardEntries,
                     predefinedQueuedChests, scores, taskProgresses, rewards)
};
BRENMOOR_REGISTER(GrantGameRewardsValidationResultNode)

// The validation answers that grant items.
#define BRENMOOR_REWARD_ITEMS_RESULT_NODE_(Name)                           \
    class Name : public ServerResultNode {                                 \
    public:                                                                \
        std::optional<std::vector<std::unique_ptr<ItemNode>>> rewardItems; \
        BRENMOOR_REFLECT(Name, ServerResultNode, rewardItems)              \
    };                                                                     \
    BRENMOOR_REGISTER(Name)

BRENMOOR_REWARD_ITEMS_RESULT_NODE_(ClaimChallengePendingPrizeValidationResultNode)
BRENMOOR_REWARD_ITEMS_RESULT_NODE_(CompleteVideoAdValidationResultNode)
BRENMOOR_REWARD_ITEMS_RESULT_NODE_(LevelUpValidationResultNode)
BRENMOOR_REWARD_ITEMS_RESULT_NODE_(PurchaseShopProductValidationResultNode)
// The grant of a completed store purchase.
BRENMOOR_REWARD_ITEMS_RESULT_NODE_(PurchaseIapValidationResultNode)
#undef BRENMOOR_REWARD_ITEMS_RESULT_NODE_

class ClaimBoostGameRewardsValidationResultNode : public ServerResultNode {
public:
    std::optional<std::vector<std::unique_ptr<ResourceRewardNode>>> rewards;
    BRENMOOR_REFLECT(ClaimBoostGameRewardsValidationResultNode, ServerResultNode, rewards)
};
BRENMOOR_REGISTER(ClaimBoostGameRewardsValidationResultNode)

BRENMOOR_EMPTY_RESULT_NODE_(DebugResultNode, ServerResultNode)

class AddChestFromBucketDebugResultNode : public DebugResultNode {
public:
    std::unique_ptr<QueuedChestItemNode> queuedChest;
    int32_t bucketRewardsEntryId = 0;
    BRENMOOR_REFLECT(AddChestFromBucketDebugResultNode, DebugResultNode, queuedChest, bucketRewardsEntryId)
};
BRENMOOR_REGISTER(AddChestFromBucketDebugResultNode)

class SkipToLevelDebugResultNode : public DebugResultNode {
public:
    std::optional<std::vector<std::unique_ptr<ResourceRewardNode>>> rewards;
    BRENMOOR_REFLECT(SkipToLevelDebugResultNode, DebugResultNode, rewards)
};
BRENMOOR_REGISTER(SkipToLevelDebugResultNode)

#undef BRENMOOR_EMPTY_RESULT_NODE_

}  // namespace brenmoor
