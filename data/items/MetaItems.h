#pragma once
// The economy's single items: fan VIP and the purchase record (queued chests, predefined
// rewards, the task board and the weekly challenge come in with their own headers). Each carries what is read so far;
// the features that change them extend them.
#include <cstdint>
#include <optional>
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
class IapTransactionNode : public JsonNode {
public:
    // Price in US cents; time in epoch milliseconds (0 = unknown).
    int32_t priceUsdCents = 0;
    int64_t time = 0;
    BRENMOOR_REFLECT(IapTransactionNode, JsonNode, priceUsdCents, time)
};
BRENMOOR_REGISTER(IapTransactionNode)

class IapTransactionItemNode : public ItemNode {
public:
    std::optional<std::vector<std::unique_ptr<IapTransactionNode>>> fulfilledTransactions;
    BRENMOOR_REFLECT(IapTransactionItemNode, ItemNode, fulfilledTransactions)
};
BRENMOOR_REGISTER(IapTransactionItemNode)

class IapTransactionItemDescription : public ItemDescription {
public:
    std::shared_ptr<BaseItem> CreateItem() const override;
    BRENMOOR_REFLECT(IapTransactionItemDescription, ItemDescription)
};
BRENMOOR_REGISTER(IapTransactionItemDescription)

class IapTransactionItem : public BaseItem {
public:
    using BaseItem::BaseItem;
    struct Transaction {
        int32_t priceUsdCents = 0;
        int64_t time = 0;
    };
    // Oldest first.
    std::vector<Transaction> fulfilledTransactions;

    int GetFulfilledCount() const { return static_cast<int>(fulfilledTransactions.size()); }
    float GetLifeTimeValue() const;
    float GetMedianSpendLast3Days() const;
    std::optional<TimeSpan> GetTimeSinceLastTransaction(DateTime now) const;

protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() override;
    void ReadSaveDataImpl(const ItemNode& node) override;
};

// The task board and the weekly challenge, found-or-created singles, are in TaskBoard.h and
// WeeklyChallenge.h.
}  // namespace brenmoor
