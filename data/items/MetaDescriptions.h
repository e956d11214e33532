#pragma once
// Least forms of the economy's records that the descriptions and the reward utilities read
// (achievements are with the typed message bases): purchasable products, chests, snake mastery tracks, and the
// battle-pass items. The economy extends them here.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/collections/IdPool.h"
#include "data/items/BaseItem.h"
#include "data/items/ItemComponents.h"
#include "data/items/ItemDescription.h"
#include "data/items/ItemNodes.h"
#include "data/items/Rewards.h"
#include "data/items/TypedMessageBases.h"

namespace brenmoor {

// Anything sold for real money; its rewards are granted on purchase.
class PurchasableDescription : public Description {
public:
    RewardsDescription rewards;
    BRENMOOR_REFLECT(PurchasableDescription, Description, rewards)
};
BRENMOOR_REGISTER(PurchasableDescription)

// An in-app product.
class IapDescription : public PurchasableDescription {
public:
    // Adds the product's rewards to the user record and answers the nodes that received them,
    // in reward order; a product kind may add more.
    virtual std::vector<ItemNode*> ApplyRewards(LocalUserNode& userNode, IdPoolInt32& uidPool) const;
    BRENMOOR_REFLECT(IapDescription, PurchasableDescription)
};
BRENMOOR_REGISTER(IapDescription)

class ChestItemDescription : public ItemDescription {
public:
    // The card cosmetic types the chest can drop.
    std::vector<CardCosmeticType> dropCosmetics;
    BRENMOOR_REFLECT(ChestItemDescription, ItemDescription, dropCosmetics)
};
BRENMOOR_REGISTER(ChestItemDescription)

struct SnakeMasteryLevelDescription {
    int32_t masteryLevel = 0;
    int32_t level = 0;
    int32_t exp = 0;
    RewardsDescription rewards;
    BRENMOOR_STRUCT(SnakeMasteryLevelDescription, masteryLevel, level, exp, rewards)
};

// The mastery track of a snake skin.
class SnakeMasteryComponentDescription : public ItemComponentDescription {
public:
    std::vector<SnakeMasteryLevelDescription> levels;

    const SnakeMasteryLevelDescription* GetLevelDescription(int32_t level) const;
    const SnakeMasteryLevelDescription* GetNextLevelDescription(int32_t level) const {
        return level < INT32_MAX ? GetLevelDescription(level + 1) : nullptr;
    }
    // Some level's rewards hold a resource reward of that item id.
    bool HasResourceReward(int32_t itemId) const;

    BRENMOOR_REFLECT(SnakeMasteryComponentDescription, ItemComponentDescription, levels)
};
BRENMOOR_REGISTER(SnakeMasteryComponentDescription)

// ---- battle-pass items ----
class BattlePassItemNode : public ItemNode {
public:
    // The pass level reached.
    int32_t level = 0;
    BRENMOOR_REFLECT(BattlePassItemNode, ItemNode, level)
};
BRENMOOR_REGISTER(BattlePassItemNode)

class BattlePassItem : public BaseItem {
public:
    using BaseItem::BaseItem;
    int32_t level = 0;

protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() override;
    void ReadSaveDataImpl(const ItemNode& node) override;
};

// Its possession unlocks a pass's premium track.
class BattlePassUnlockItem : public BaseItem {
public:
    using BaseItem::BaseItem;
};

}  // namespace brenmoor
