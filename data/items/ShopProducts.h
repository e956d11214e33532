#pragma once
// Products the shop sells for game currency, and the record of their purchases (one entry per
// product: how often and when last).
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/time/DateTime.h"
#include "data/items/BaseItem.h"
#include "data/items/Costs.h"
#include "data/items/ItemDescription.h"
#include "data/items/ItemNodes.h"
#include "data/items/MetaDescriptions.h"

namespace brenmoor {

class ShopProductDescription : public PurchasableDescription {
public:
    // The price in game currency.
    CostsDescription costs;
    bool IsPurchased(const LocalUser& user, DateTime since) const override;
    BRENMOOR_REFLECT(ShopProductDescription, PurchasableDescription, costs)
};
BRENMOOR_REGISTER(ShopProductDescription)

class ShopProductTransactionNode : public JsonNode {
public:
    int32_t count = 0;
    // Milliseconds since 1970-01-01 UTC.
    int64_t lastPurchaseTime = 0;
    int32_t shopProductId = 0;
    BRENMOOR_REFLECT(ShopProductTransactionNode, JsonNode, count, lastPurchaseTime, shopProductId)
};
BRENMOOR_REGISTER(ShopProductTransactionNode)

class ShopProductTransactionItemNode : public ItemNode {
public:
    std::optional<std::vector<std::unique_ptr<ShopProductTransactionNode>>> transactions;
    BRENMOOR_REFLECT(ShopProductTransactionItemNode, ItemNode, transactions)
};
BRENMOOR_REGISTER(ShopProductTransactionItemNode)

class ShopProductTransactionItemDescription : public ItemDescription {
public:
    std::shared_ptr<BaseItem> CreateItem() const override;
    BRENMOOR_REFLECT(ShopProductTransactionItemDescription, ItemDescription)
};
BRENMOOR_REGISTER(ShopProductTransactionItemDescription)

class ShopProductTransactionItem : public BaseItem {
public:
    using BaseItem::BaseItem;
    std::vector<ShopProductTransactionNode> transactions;

    // Counts one purchase of the product at `now`.
    void RegisterPurchasedShopProduct(int32_t shopProductId, DateTime now);
    bool HasShopProductSince(int32_t shopProductId, DateTime since) const;
    int32_t GetPurchaseCount(int32_t shopProductId) const;

    // The same rule on a saved record: finds or appends the product's entry, counts one
    // purchase at `now` and answers the entry.
    static ShopProductTransactionNode& RegisterPurchase(ShopProductTransactionItemNode& node, int32_t shopProductId,
                                                        DateTime now);

protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() override;
    void ReadSaveDataImpl(const ItemNode& node) override;
};

}  // namespace brenmoor
