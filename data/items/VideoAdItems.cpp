#include "data/items/VideoAdItems.h"

#include <algorithm>

namespace brenmoor {

namespace {
template <class T>
T Copy(const T& node) {
    T copy;
    if (auto parsed = JsonNode::Create<T>(node.ToJSONString())) copy = std::move(*parsed);
    return copy;
}
}  // namespace

std::shared_ptr<BaseItem> BoostVideoAdItemDescription::CreateItem() const {
    return std::make_shared<BoostVideoAdItem>(this);
}

std::unique_ptr<ItemNode> BoostVideoAdItem::WriteSaveDataImpl() {
    auto node = std::make_unique<BoostVideoAdItemNode>();
    node->matchId = matchId;
    node->rewards.emplace();
    for (const ResourceRewardNode& reward : rewards) {
        auto r = std::make_unique<ResourceRewardNode>();
        r->id = reward.id;
        r->count = reward.count;
        node->rewards->push_back(std::move(r));
    }
    return node;
}

void BoostVideoAdItem::ReadSaveDataImpl(const ItemNode& node) {
    const auto* n = dynamic_cast<const BoostVideoAdItemNode*>(&node);
    if (n == nullptr) return;
    matchId = n->matchId;
    rewards.clear();
    if (n->rewards)
        for (const auto& reward : *n->rewards)
            if (reward) {
                ResourceRewardNode& r = rewards.emplace_back();
                r.id = reward->id;
                r.count = reward->count;
            }
}

std::shared_ptr<BaseItem> GiftVideoAdItemDescription::CreateItem() const {
    auto item = std::make_shared<GiftVideoAdItem>(this);
    item->resetViewsAppointment.duration = static_cast<float>(resetDuration) * 1000.0f;
    return item;
}

const GiftVideoAdItemDescription* GiftVideoAdItem::giftVideoAdItemDescription() const {
    return dynamic_cast<const GiftVideoAdItemDescription*>(itemDescription());
}

int32_t GiftVideoAdItem::viewsRemaining() const {
    const GiftVideoAdItemDescription* d = giftVideoAdItemDescription();
    return d != nullptr ? d->viewsPerReset - views : 0;
}

std::unique_ptr<ItemNode> GiftVideoAdItem::WriteSaveDataImpl() {
    auto node = std::make_unique<GiftVideoAdItemNode>();
    node->views = views;
    node->resetAppointment = std::make_unique<AppointmentNode>(Copy(resetViewsAppointment));
    return node;
}

void GiftVideoAdItem::ReadSaveDataImpl(const ItemNode& node) {
    const auto* n = dynamic_cast<const GiftVideoAdItemNode*>(&node);
    if (n == nullptr) return;
    views = n->views;
    if (n->resetAppointment) resetViewsAppointment = Copy(*n->resetAppointment);
}

std::shared_ptr<BaseItem> TapJoyTransactionItemDescription::CreateItem() const {
    return std::make_shared<TapJoyTransactionItem>(this);
}

std::unique_ptr<ItemNode> TapJoyTransactionItem::WriteSaveDataImpl() {
    auto node = std::make_unique<TapJoyTransactionItemNode>();
    node->fulfilledTransactions.emplace();
    for (const auto& t : fulfilledTransactions) {
        auto copy = std::make_unique<FulfilledTapJoyTransactionNode>();
        copy->id = t.id;
        copy->count = t.count;
        node->fulfilledTransactions->push_back(std::move(copy));
    }
    return node;
}

void TapJoyTransactionItem::ReadSaveDataImpl(const ItemNode& node) {
    const auto* n = dynamic_cast<const TapJoyTransactionItemNode*>(&node);
    if (n == nullptr) return;
    fulfilledTransactions.clear();
    if (n->fulfilledTransactions)
        for (const auto& t : *n->fulfilledTransactions)
            if (t) {
                FulfilledTapJoyTransactionNode& copy = fulfilledTransactions.emplace_back();
                copy.id = t->id;
                copy.count = t->count;
            }
}

}  // namespace brenmoor
