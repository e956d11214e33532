#pragma once
// The player's progress in the VIP programme run by customer support: qualified (the item
// exists), accepted (the support mail was opened) and confirmed (the one-off gift was given).
#include <memory>
#include <string>
#include <vector>

#include "data/items/BaseItem.h"
#include "data/items/ItemDescription.h"
#include "data/items/ItemNodes.h"
#include "data/items/RequirementGroup.h"
#include "data/items/Rewards.h"
#include "engine/Event.h"

namespace brenmoor {

class IValidationService;

enum class VipStatus : int32_t { NotVIP = 0, Accepted = 1, Confirmed = 2 };

class VipItemDescription : public ItemDescription {
public:
    RequirementGroup requirements;
    RewardsDescription rewards;
    std::string giftPrefab;
    std::shared_ptr<BaseItem> CreateItem() const override;
    BRENMOOR_REFLECT(VipItemDescription, ItemDescription, requirements, rewards, giftPrefab)
};
BRENMOOR_REGISTER(VipItemDescription)

class VipItemNode : public ItemNode {
public:
    bool accepted = false;
    bool confirmed = false;
    BRENMOOR_REFLECT(VipItemNode, ItemNode, accepted, confirmed)
};
BRENMOOR_REGISTER(VipItemNode)

class VipItem : public BaseItem {
public:
    using BaseItem::BaseItem;

    engine::Event<> ConfirmedEvent;
    bool accepted = false;
    bool confirmed = false;

    // An existing item never reports NotVIP.
    VipStatus status() const { return confirmed ? VipStatus::Confirmed : VipStatus::Accepted; }
    const VipItemDescription* vipItemDescription() const;
    // Sets accepted and reports it, once.
    void Accept(IValidationService* validationService);
    // False with no rewards when already confirmed; otherwise reports the confirmation, applies
    // the gift to the owner and answers its rewards.
    bool TryConfirm(IValidationService* validationService, std::vector<std::shared_ptr<const Reward>>& rewards);

protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() override;
    void ReadSaveDataImpl(const ItemNode& node) override;

private:
    void SendAnalyticsEvent(const std::vector<std::shared_ptr<const Reward>>& rewards) const;
};

}  // namespace brenmoor
