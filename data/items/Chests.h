#pragma once
// Chests: the configuration of what a chest drops (card counts and rarities by weight, a drop
// guarantee, fixed and random rewards), the unopened chest item, the guarantee's counter, the
// drawn contents of a rerollable chest waiting to be collected, and the conversion of cards
// that cannot be given into a currency.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/items/BaseItem.h"
#include "data/items/ItemComponents.h"
#include "data/items/ItemDescription.h"
#include "data/items/ItemNodes.h"
#include "data/items/RewardNodes.h"
#include "data/items/Rewards.h"

namespace brenmoor {

class ChestDropGuaranteeItemDescription : public ItemDescription {
public:
    CardRarityType rarity = CardRarityType::Common;
    // Among this many consecutive openings at least one drops a card of `rarity`.
    int32_t count = 0;
    std::shared_ptr<BaseItem> CreateItem() const override;
    BRENMOOR_REFLECT(ChestDropGuaranteeItemDescription, ItemDescription, rarity, count)
};
BRENMOOR_REGISTER(ChestDropGuaranteeItemDescription)

class ChestItemDescription : public ItemDescription {
public:
    // The chest's 3D template shown in menus.
    std::string prefab;
    // Index = number of random card drops.
    std::vector<int32_t> dropCountWeights;
    // Index = CardRarityType value.
    std::vector<int32_t> dropRarityWeights;
    // The card kinds the random drops may be.
    std::vector<CardCosmeticType> dropCosmetics;
    const ChestDropGuaranteeItemDescription* dropGuarantee = nullptr;
    // Granted besides the random card drops.
    RewardsDescription rewards;
    std::string randomDropRewardText;

    // The summed counts of the fixed rewards whose item is a card.
    int32_t CountFixedCardRewards() const;
    // Fixed cards plus the first / last drop count of positive weight (fixed cards alone when
    // no weight is positive).
    int32_t GetMinDropCount() const;
    int32_t GetMaxDropCount() const;
    // The contents follow from the description: no cosmetic drops, no range or weighted
    // rewards, and every fixed reward certain (a chance below 1 is a draw the backend makes on
    // its own, so the device could show a reward that was never granted).
    bool IsDeterministic() const;
    std::shared_ptr<BaseItem> CreateItem() const override;

    BRENMOOR_REFLECT(ChestItemDescription, ItemDescription, prefab, dropCountWeights, dropRarityWeights, dropCosmetics,
                     dropGuarantee, rewards, randomDropRewardText)
};
BRENMOOR_REGISTER(ChestItemDescription)

class ChestItemNode : public ItemNode {
public:
    BRENMOOR_REFLECT(ChestItemNode, ItemNode)
};
BRENMOOR_REGISTER(ChestItemNode)

// An unopened chest.
class ChestItem : public BaseItem {
public:
    using BaseItem::BaseItem;
    const ChestItemDescription* chestItemDescription() const {
        return dynamic_cast<const ChestItemDescription*>(itemDescription());
    }
    std::string prefab() const;

protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() override { return std::make_unique<ChestItemNode>(); }
};

class ChestDropGuaranteeItemNode : public ItemNode {
public:
    int32_t count = 0;
    BRENMOOR_REFLECT(ChestDropGuaranteeItemNode, ItemNode, count)
};
BRENMOOR_REGISTER(ChestDropGuaranteeItemNode)

class ChestDropGuaranteeItem : public BaseItem {
public:
    using BaseItem::BaseItem;
    // Openings left until the guaranteed drop.
    int32_t count = 0;

protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() override;
    void ReadSaveDataImpl(const ItemNode& node) override;
};

class PendingChestRewardsItemDescription : public ItemDescription {
public:
    std::shared_ptr<BaseItem> CreateItem() const override;
    BRENMOOR_REFLECT(PendingChestRewardsItemDescription, ItemDescription)
};
BRENMOOR_REGISTER(PendingChestRewardsItemDescription)

// The drawn contents of a rerollable chest until they are collected or rerolled.
class PendingChestRewardsItem : public BaseItem {
public:
    using BaseItem::BaseItem;
    const ChestItemDescription* chestItemDescription = nullptr;
    std::vector<ResourceReward> rewards;
    // Rarities of card drops converted into currency because no card of them was available.
    std::vector<CardRarityType> cardRarityTypes;

protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() override;
    // The chest by id (none for an unknown one), each reward's item by its nested id.
    void ReadSaveDataImpl(const ItemNode& node) override;
};

struct RarityCurrencyConversionDescription {
    CardRarityType rarity = CardRarityType::Common;
    int32_t count = 0;
    BRENMOOR_STRUCT(RarityCurrencyConversionDescription, rarity, count)
};

// The one conversion table: what a card that cannot be given is worth in `currencyItem`.
class RarityCurrencyConversionsDescription : public Description {
public:
    const ItemDescription* currencyItem = nullptr;
    std::vector<RarityCurrencyConversionDescription> rarityCurrencyConversions;

    // The first entry's count for the rarity, or 0.
    int32_t GetCurrencyCount(CardRarityType rarity) const;

    BRENMOOR_REFLECT(RarityCurrencyConversionsDescription, Description, currencyItem, rarityCurrencyConversions)
};
BRENMOOR_REGISTER(RarityCurrencyConversionsDescription)

}  // namespace brenmoor
