#include "data/items/MetaItems.h"

#include <algorithm>

namespace brenmoor {

std::shared_ptr<BaseItem> FanVipItemDescription::CreateItem() const { return std::make_shared<FanVipItem>(this); }

std::shared_ptr<BaseItem> IapTransactionItemDescription::CreateItem() const {
    return std::make_shared<IapTransactionItem>(this);
}

std::unique_ptr<ItemNode> FanVipItem::WriteSaveDataImpl() {
    auto node = std::make_unique<FanVipItemNode>();
    node->tier = static_cast<int32_t>(tier);
    return node;
}

void FanVipItem::ReadSaveDataImpl(const ItemNode& node) {
    if (auto* n = dynamic_cast<const FanVipItemNode*>(&node)) tier = static_cast<FanVipTier>(n->tier);
}

float IapTransactionItem::GetLifeTimeValue() const {
    int64_t cents = 0;
    for (const Transaction& t : fulfilledTransactions) cents += t.priceUsdCents;
    return static_cast<float>(cents) * 0.01f;
}

float IapTransactionItem::GetMedianSpendLast3Days() const {
    if (fulfilledTransactions.empty()) return 0.0f;
    const size_t n = std::min<size_t>(3, fulfilledTransactions.size());
    std::vector<float> prices;
    for (size_t i = fulfilledTransactions.size() - n; i < fulfilledTransactions.size(); ++i)
        prices.push_back(static_cast<float>(fulfilledTransactions[i].priceUsdCents) * 0.01f);
    std::sort(prices.begin(), prices.end());
    if (n % 2 == 1) return prices[n / 2];
    return (prices[n / 2 - 1] + prices[n / 2]) / 2.0f;
}

std::optional<TimeSpan> IapTransactionItem::GetTimeSinceLastTransaction(DateTime now) const {
    if (fulfilledTransactions.empty() || fulfilledTransactions.back().time == 0) return std::nullopt;
    return TimeSpan((now.ToUnixMilliseconds() - fulfilledTransactions.back().time) * TimeSpan::TicksPerMillisecond);
}

std::unique_ptr<ItemNode> IapTransactionItem::WriteSaveDataImpl() {
    auto node = std::make_unique<IapTransactionItemNode>();
    std::vector<std::unique_ptr<IapTransactionNode>> list;
    for (const Transaction& t : fulfilledTransactions) {
        auto n = std::make_unique<IapTransactionNode>();
        n->priceUsdCents = t.priceUsdCents;
        n->time = t.time;
        list.push_back(std::move(n));
    }
    node->fulfilledTransactions = std::move(list);
    return node;
}

void IapTransactionItem::ReadSaveDataImpl(const ItemNode& node) {
    auto* n = dynamic_cast<const IapTransactionItemNode*>(&node);
    if (n == nullptr || !n->fulfilledTransactions) return;
    fulfilledTransactions.clear();
    for (const auto& t : *n->fulfilledTransactions)
        if (t) fulfilledTransactions.push_back({t->priceUsdCents, t->time});
}

}  // namespace brenmoor
