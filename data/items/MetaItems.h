#pragma once
// The economy's single items: fan VIP and the purchase record (queued chests, predefined
// rewards, the task board and the weekly challenge come in with their own headers). Each carries what is read so far;
// the features that change them extend them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/time/DateTime.h"
#include "data/items/BaseItem.h"
#include "data/items/ItemDescription.h"
#include "data/items/ItemNodes.h"
#include "data/items/PredefinedRewards.h"
#include "data/items/QueuedChests.h"
#include "data/items/RequirementEnums.h"

namespace brenmoor {

// ---- fan VIP ----
class FanVipItemNode : public ItemNode {
public:
    int32_t tier = 0;
    BRENMOOR_REFLECT(FanVipItemNode, ItemNode, tier)
};
BRENMOOR_REGISTER(FanVipItemNode)

class FanVipItemDescription : public ItemDescription {
public:
    std::shared_ptr<BaseItem> CreateItem() const override;
    BRENMOOR_REFLECT(FanVipItemDescription, ItemDescription)
};
BRENMOOR_REGISTER(FanVipItemDescription)

class FanVipItem : public BaseItem {
public:
    using BaseItem::BaseItem;
    FanVipTier tier = FanVipTier::Normal;

protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() override;
    void ReadSaveDataImpl(const ItemNode& node) override;
};

// ---- purchase record ----
// What the store lists today for a SKU, in the local currency's hundredths.
class ILocalPriceSource {
public:
    virtual ~ILocalPriceSource() = default;
    virtual std::optional<int64_t> GetLocalPriceCents(const std::string& skuId) const = 0;
};

// One granted real-money purchase: the product bought, the store's transaction id and when it
// was granted (epoch milliseconds, UTC).
class FulfilledTransactionNode : public JsonNode {
public:
    int32_t iapId = 0;
    std::string transactionId;
    int64_t time = 0;

    // The price tier (US cents) of the product as configured today; 0 when it is unknown.
    int32_t GetUsd() const;
    // The store's local price today (hundredths); 0 when the product or its price is unknown.
    int64_t GetLocalCurrency(const ILocalPriceSource& prices) const;
    BRENMOOR_REFLECT(FulfilledTransactionNode, JsonNode, iapId, transactionId, time)
};
BRENMOOR_REGISTER(FulfilledTransactionNode)

class IapTransactionItemNode : public ItemNode {
public:
    std::optional<std::vector<std::unique_ptr<FulfilledTransactionNode>>> fulfilledTransactions;
    BRENMOOR_REFLECT(IapTransactionItemNode, ItemNode, fulfilledTransactions)
};
BRENMOOR_REGISTER(IapTransactionItemNode)

class IapTransactionItemDescription : public ItemDescription {
public:
    std::shared_ptr<BaseItem> CreateItem() const override;
    BRENMOOR_REFLECT(IapTransactionItemDescription, ItemDescription)
};
BRENMOOR_REGISTER(IapTransactionItemDescription)

// The user's history of granted purchases, keyed by the store's transaction id. Spending
// measures use today's price tiers; money is summed in integer cents.
class IapTransactionItem : public BaseItem {
public:
    using BaseItem::BaseItem;
    struct Transaction {
        int32_t iapId = 0;
        std::string transactionId;
        int64_t time = 0;
        int32_t GetUsd() const;
        // The store's local price today (hundredths); 0 when the product or its price is unknown.
        int64_t GetLocalCurrency(const ILocalPriceSource& prices) const;
    };
    // In the order they were recorded.
    std::vector<Transaction> fulfilledTransactions;

    // False when the id is already recorded; otherwise records it and answers true.
    bool TryFulfillTransaction(int32_t iapId, const std::string& transactionId, DateTime now);
    void FullfillTransaction(int32_t iapId, const std::string& transactionId, DateTime now);
    bool IsTransactionFulfilled(const std::string& transactionId) const;
    int GetFulfilledCount() const { return static_cast<int>(fulfilledTransactions.size()); }
    const std::vector<Transaction>& GetAllTransactions() const { return fulfilledTransactions; }
    // The last min(amount, count) records, oldest first.
    std::vector<Transaction> GetLatestTransactions(int amount) const;
    // startTime <= time < endTime.
    std::vector<Transaction> GetTransactionsWithinPeriod(DateTime startTime, DateTime endTime) const;
    std::vector<Transaction> GetPricePointTransactions(int32_t pricePointUsd) const;
    bool HasIapSince(int32_t iapId, DateTime since) const;
    // None when there is no such record or its time is not set.
    std::optional<TimeSpan> GetTimeSinceTransaction(DateTime now, int transactionIndex) const;
    std::optional<TimeSpan> GetTimeSinceFirstTransaction(DateTime now) const;
    std::optional<TimeSpan> GetTimeSinceLastTransaction(DateTime now) const;
    int64_t GetLifeTimeValueCents() const;
    // US dollars.
    float GetLifeTimeValue() const;
    int64_t GetLocalCurrencyLifeTimeValue(const ILocalPriceSource& prices) const;
    // The median in US dollars of the three latest spends, whatever their dates; 0 without any.
    float GetMedianSpendLast3Days() const;

protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() override;
    void ReadSaveDataImpl(const ItemNode& node) override;
};

// The task board and the weekly challenge, found-or-created singles, are in TaskBoard.h and
// WeeklyChallenge.h.
}  // namespace brenmoor
