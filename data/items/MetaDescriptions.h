#pragma once
// Least forms of the economy's records that the descriptions and the reward utilities read
// (achievements are with the typed message bases): purchasable products, chests, snake mastery tracks, and the
// battle-pass items. The economy extends them here.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/collections/IdPool.h"
#include "data/items/BaseItem.h"
#include "data/items/Chests.h"
#include "data/items/ItemComponents.h"
#include "data/items/ItemDescription.h"
#include "data/items/ItemNodes.h"
#include "data/items/Rewards.h"
#include "data/items/SnakeMastery.h"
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
