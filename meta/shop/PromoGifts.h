#pragma once
// Promo gifts: configured presents handed out once per player while their window is open and
// their requirements hold. The history item records the gifts claimed, in claim order.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/time/TimeDescription.h"
#include "data/descriptions/Description.h"
#include "data/items/BaseItem.h"
#include "data/items/ItemDescription.h"
#include "data/items/ItemNodes.h"
#include "data/items/RequirementGroup.h"
#include "data/items/Rewards.h"

namespace brenmoor {

class PromoGiftDescription : public Description {
public:
    RequirementGroup requirementGroup;
    RewardsDescription rewards;
    std::unique_ptr<TimeGroupDescription> timeGroup;
    std::string customText;
    std::string prefab;
    BRENMOOR_REFLECT(PromoGiftDescription, Description, requirementGroup, rewards, timeGroup, customText, prefab)
};
BRENMOOR_REGISTER(PromoGiftDescription)

class PromoGiftHistoryItemNode : public ItemNode {
public:
    std::optional<std::vector<int32_t>> claimedIds;
    BRENMOOR_REFLECT(PromoGiftHistoryItemNode, ItemNode, claimedIds)
};
BRENMOOR_REGISTER(PromoGiftHistoryItemNode)

class PromoGiftHistoryItemDescription : public ItemDescription {
public:
    std::shared_ptr<BaseItem> CreateItem() const override;
    BRENMOOR_REFLECT(PromoGiftHistoryItemDescription, ItemDescription)
};
BRENMOOR_REGISTER(PromoGiftHistoryItemDescription)

class PromoGiftHistoryItem : public BaseItem {
public:
    using BaseItem::BaseItem;
    // Ids of the claimed gift descriptions, in claim order.
    std::vector<int32_t> claimedIds;

    bool IsClaimed(const Description& description) const;
    // Appends the id; an earlier claim is not looked for.
    void Claim(const Description& description) { claimedIds.push_back(description.id); }

protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() override;
    void ReadSaveDataImpl(const ItemNode& node) override;
};

}  // namespace brenmoor
