/*
 * Keeps a user's VIP tier and the history of fulfilled purchases, and answers questions about that
 * history. Purchases are appended in the order they are recorded, and the first, last and latest
 * queries rely on that order rather than on the saved times. A transaction stores the product id,
 * the transaction id and a time in Unix milliseconds but no price, so spending totals look prices
 * up in the description database on each call. Saving and loading copy the list entry by entry in
 * the same order.
 */
#include "data/items/MetaItems.h"

#include <algorithm>
#include <exception>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/MetaDescriptions.h"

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
    // The tier is saved as its number; a node of another type leaves the present tier unchanged.
    if (auto* n = dynamic_cast<const FanVipItemNode*>(&node)) tier = static_cast<FanVipTier>(n->tier);
}

namespace {

int32_t UsdOf(int32_t iapId) {
    // Without a database a purchase counts as 0 cents, so totals still work but come out lower.
    if (!DescriptionDatabase::HasInstance()) return 0;
    try {
        const IapDescription* product = DescriptionDatabase::instance().FindDescription<IapDescription>(iapId);
        return product != nullptr ? product->defaultUsd : 0;
    } catch (const std::exception&) {
        // An id that now names another kind of record, or a record that fails to load, counts 0.
        return 0;
    }
}

const IapDescription* ProductOf(int32_t iapId) {
    if (!DescriptionDatabase::HasInstance()) return nullptr;
    try {
        return DescriptionDatabase::instance().FindDescription<IapDescription>(iapId);
    } catch (const std::exception&) {
        return nullptr;
    }
}

// A saved time far from now (a damaged or hostile record) saturates at the span's limits.
std::optional<TimeSpan> Since(DateTime now, int64_t time) {
    // Zero stands for no recorded time, so no span is given.
    if (time == 0) return std::nullopt;
    int64_t milliseconds = 0;
    int64_t ticks = 0;
    // The sign of the true result picks the limit: subtracting a large positive time overflows
    // downwards, a large negative one upwards. Times later than now that stay in range give an
    // ordinary negative span.
    if (__builtin_sub_overflow(now.ToUnixMilliseconds(), time, &milliseconds))
        return time > 0 ? TimeSpan::MinValue() : TimeSpan::MaxValue();
    if (__builtin_mul_overflow(milliseconds, TimeSpan::TicksPerMillisecond, &ticks))
        return milliseconds < 0 ? TimeSpan::MinValue() : TimeSpan::MaxValue();
    return TimeSpan(ticks);
}

}  // namespace

int32_t FulfilledTransactionNode::GetUsd() const { return UsdOf(iapId); }

int64_t FulfilledTransactionNode::GetLocalCurrency(const ILocalPriceSource& prices) const {
    // Builds a temporary transaction so that nodes and live records share one price lookup.
    return IapTransactionItem::Transaction{iapId, transactionId, time}.GetLocalCurrency(prices);
}

int32_t IapTransactionItem::Transaction::GetUsd() const { return UsdOf(iapId); }

int64_t IapTransactionItem::Transaction::GetLocalCurrency(const ILocalPriceSource& prices) const {
    const IapDescription* product = ProductOf(iapId);
    if (product == nullptr) return 0;
    // Prices are found by SKU, not by product id; a product without a local price counts 0.
    return prices.GetLocalPriceCents(product->skuId).value_or(0);
}

bool IapTransactionItem::TryFulfillTransaction(int32_t iapId, const std::string& transactionId, DateTime now) {
    // The transaction id is the key against recording a purchase twice, so false means it was
    // already in the history. FullfillTransaction appends without this test.
    if (IsTransactionFulfilled(transactionId)) return false;
    FullfillTransaction(iapId, transactionId, now);
    return true;
}

void IapTransactionItem::FullfillTransaction(int32_t iapId, const std::string& transactionId, DateTime now) {
    fulfilledTransactions.push_back({iapId, transactionId, now.ToUnixMilliseconds()});
}

bool IapTransactionItem::IsTransactionFulfilled(const std::string& transactionId) const {
    for (const Transaction& t : fulfilledTransactions)
        if (t.transactionId == transactionId) return true;
    return false;
}

std::vector<IapTransactionItem::Transaction> IapTransactionItem::GetLatestTransactions(int amount) const {
    // Non-positive amounts are caught before the cast, where -1 would become a huge size and
    // return the whole history. Asking for 5 of 3 entries gives all 3, oldest first.
    const size_t n = amount <= 0 ? 0 : std::min<size_t>(static_cast<size_t>(amount), fulfilledTransactions.size());
    return std::vector<Transaction>(fulfilledTransactions.end() - static_cast<std::ptrdiff_t>(n),
                                    fulfilledTransactions.end());
}

std::vector<IapTransactionItem::Transaction> IapTransactionItem::GetTransactionsWithinPeriod(DateTime startTime,
                                                                                            DateTime endTime) const {
    const int64_t start = startTime.ToUnixMilliseconds();
    const int64_t end = endTime.ToUnixMilliseconds();
    std::vector<Transaction> result;
    for (const Transaction& t : fulfilledTransactions)
        if (start <= t.time && t.time < end) result.push_back(t);
    return result;
}

std::vector<IapTransactionItem::Transaction> IapTransactionItem::GetPricePointTransactions(int32_t pricePointUsd) const {
    std::vector<Transaction> result;
    for (const Transaction& t : fulfilledTransactions)
        if (t.GetUsd() == pricePointUsd) result.push_back(t);
    return result;
}

bool IapTransactionItem::HasIapSince(int32_t iapId, DateTime since) const {
    // The comparison is in whole milliseconds, and a purchase at exactly that moment counts.
    const int64_t from = since.ToUnixMilliseconds();
    for (const Transaction& t : fulfilledTransactions)
        if (t.iapId == iapId && t.time >= from) return true;
    return false;
}

std::optional<TimeSpan> IapTransactionItem::GetTimeSinceTransaction(DateTime now, int transactionIndex) const {
    if (transactionIndex < 0 || static_cast<size_t>(transactionIndex) >= fulfilledTransactions.size())
        return std::nullopt;
    return Since(now, fulfilledTransactions[static_cast<size_t>(transactionIndex)].time);
}

std::optional<TimeSpan> IapTransactionItem::GetTimeSinceFirstTransaction(DateTime now) const {
    return GetTimeSinceTransaction(now, 0);
}

std::optional<TimeSpan> IapTransactionItem::GetTimeSinceLastTransaction(DateTime now) const {
    // An empty history gives index -1, which the range check turns into no value.
    return GetTimeSinceTransaction(now, GetFulfilledCount() - 1);
}

int64_t IapTransactionItem::GetLifeTimeValueCents() const {
    int64_t cents = 0;
    // Uses the product's present default price, so changing a description also changes the value
    // of past purchases.
    for (const Transaction& t : fulfilledTransactions) cents += t.GetUsd();
    return cents;
}

float IapTransactionItem::GetLifeTimeValue() const {
    return static_cast<float>(static_cast<double>(GetLifeTimeValueCents()) * 0.01);
}

int64_t IapTransactionItem::GetLocalCurrencyLifeTimeValue(const ILocalPriceSource& prices) const {
    int64_t total = 0;
    for (const Transaction& t : fulfilledTransactions) total += t.GetLocalCurrency(prices);
    return total;
}

float IapTransactionItem::GetMedianSpendLast3Days() const {
    // Takes up to three of the latest entries by position. Prices of 499, 99 and 199 cents sort to
    // 99, 199, 499 and give 1.99; with only 99 and 199 the mean of the two gives 1.49.
    std::vector<int64_t> cents;
    for (const Transaction& t : GetLatestTransactions(3)) cents.push_back(t.GetUsd());
    if (cents.empty()) return 0.0f;
    std::sort(cents.begin(), cents.end());
    const size_t n = cents.size();
    if (n % 2 == 1) return static_cast<float>(static_cast<double>(cents[n / 2]) * 0.01);
    return static_cast<float>(static_cast<double>(cents[n / 2 - 1] + cents[n / 2]) / 200.0);
}

std::unique_ptr<ItemNode> IapTransactionItem::WriteSaveDataImpl() {
    auto node = std::make_unique<IapTransactionItemNode>();
    std::vector<std::unique_ptr<FulfilledTransactionNode>> list;
    for (const Transaction& t : fulfilledTransactions) {
        auto n = std::make_unique<FulfilledTransactionNode>();
        n->iapId = t.iapId;
        n->transactionId = t.transactionId;
        n->time = t.time;
        list.push_back(std::move(n));
    }
    node->fulfilledTransactions = std::move(list);
    return node;
}

void IapTransactionItem::ReadSaveDataImpl(const ItemNode& node) {
    auto* n = dynamic_cast<const IapTransactionItemNode*>(&node);
    if (n == nullptr) return;
    // Cleared only once the node's type is known, so a wrong node keeps the history. A node
    // without a list empties it, and null entries are skipped.
    fulfilledTransactions.clear();
    if (!n->fulfilledTransactions) return;
    for (const auto& t : *n->fulfilledTransactions)
        if (t) fulfilledTransactions.push_back({t->iapId, t->transactionId, t->time});
}

}  // namespace brenmoor
