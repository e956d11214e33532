/*
 * Moves the VIP item through its two one-way steps and keeps both flags in the save data. Accept
 * and TryConfirm each test their flag first, so repeated calls report nothing twice. Confirming
 * also grants the gift, sends an analytics event and then tells the listeners of ConfirmedEvent.
 */
#include "meta/shop/VipItem.h"

#include "backend/services/IValidationService.h"
#include "data/items/LocalUser.h"
#include "services/analytics/AnalyticsUtils.h"

namespace brenmoor {

std::shared_ptr<BaseItem> VipItemDescription::CreateItem() const { return std::make_shared<VipItem>(this); }

const VipItemDescription* VipItem::vipItemDescription() const {
    return dynamic_cast<const VipItemDescription*>(itemDescription());
}

void VipItem::Accept(IValidationService* validationService) {
    if (accepted) return;
    accepted = true;
    if (validationService != nullptr) validationService->AcceptVip();
}

// Does not require or set accepted. Without a description or owner it still confirms and returns
// true, with no rewards.
bool VipItem::TryConfirm(IValidationService* validationService, std::vector<std::shared_ptr<const Reward>>& rewards) {
    rewards.clear();
    if (confirmed) return false;
    if (validationService != nullptr) validationService->ConfirmVip();
    // Set before the rewards and the event, so a listener that calls TryConfirm again gets false
    // and no second gift.
    confirmed = true;
    const VipItemDescription* description = vipItemDescription();
    if (description != nullptr && owner != nullptr) {
        rewards = description->rewards.CreateRewards(*owner);
        for (const auto& reward : rewards)
            if (reward) reward->Apply(*owner);
    }
    SendAnalyticsEvent(rewards);
    ConfirmedEvent.Invoke();
    return true;
}

void VipItem::SendAnalyticsEvent(const std::vector<std::shared_ptr<const Reward>>& rewards) const {
    NamedAnalyticsEvent event;
    event.name = "csCreditSuccess";
    event.Add("vipMessage", AnalyticsEvent::Value(true));
    std::string received;
    // Builds id:count pairs joined by semicolons, such as 12:1;40:3. Rewards without an item
    // description are left out, though they were applied.
    for (const auto& reward : rewards) {
        if (!reward || reward->itemDescription() == nullptr) continue;
        if (!received.empty()) received += ';';
        received += std::to_string(reward->itemDescription()->id) + ':' + std::to_string(reward->count);
    }
    event.Add("itemsReceived", received);
    AnalyticsUtils::SendEvent(std::move(event));
}

std::unique_ptr<ItemNode> VipItem::WriteSaveDataImpl() {
    auto node = std::make_unique<VipItemNode>();
    node->accepted = accepted;
    node->confirmed = confirmed;
    return node;
}

void VipItem::ReadSaveDataImpl(const ItemNode& node) {
    const auto* vip = dynamic_cast<const VipItemNode*>(&node);
    if (vip == nullptr) return;
    accepted = vip->accepted;
    confirmed = vip->confirmed;
}

}  // namespace brenmoor
