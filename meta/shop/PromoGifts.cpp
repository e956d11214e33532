/*
 * Creates the gift history item, looks up claims in it, and copies its id list to and from its
 * save node.
 */
#include "meta/shop/PromoGifts.h"

#include <algorithm>

namespace brenmoor {

std::shared_ptr<BaseItem> PromoGiftHistoryItemDescription::CreateItem() const {
    return std::make_shared<PromoGiftHistoryItem>(this);
}

bool PromoGiftHistoryItem::IsClaimed(const Description& description) const {
    return std::find(claimedIds.begin(), claimedIds.end(), description.id) != claimedIds.end();
}

std::unique_ptr<ItemNode> PromoGiftHistoryItem::WriteSaveDataImpl() {
    auto node = std::make_unique<PromoGiftHistoryItemNode>();
    node->claimedIds = claimedIds;
    return node;
}

void PromoGiftHistoryItem::ReadSaveDataImpl(const ItemNode& node) {
    const auto* history = dynamic_cast<const PromoGiftHistoryItemNode*>(&node);
    if (history == nullptr) return;
    // Replaces the current list rather than merging into it; a node without ids therefore clears
    // it. A node of another type leaves it untouched.
    claimedIds = history->claimedIds.value_or(std::vector<int32_t>());
}

}  // namespace brenmoor
