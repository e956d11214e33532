/*
 * Keeps a user's shop purchases as one entry per product and answers from it how often and how
 * recently a product was bought. The same counting rule works on two shapes of the record: the
 * live item's vector of values and the saved node's optional list of pointers. Loading and saving
 * copy between the two field by field, so a field added to the entry has to be added to both
 * copies.
 */
#include "data/items/ShopProducts.h"

#include "data/items/LocalUser.h"

namespace brenmoor {

bool ShopProductDescription::IsPurchased(const LocalUser& user, DateTime since) const {
    // A user without a transaction item has no recorded purchases, so the answer is false.
    const auto* record = user.FindItem<ShopProductTransactionItem>();
    return record != nullptr && record->HasShopProductSince(id, since);
}

std::shared_ptr<BaseItem> ShopProductTransactionItemDescription::CreateItem() const {
    return std::make_shared<ShopProductTransactionItem>(this);
}

void ShopProductTransactionItem::RegisterPurchasedShopProduct(int32_t shopProductId, DateTime now) {
    ShopProductTransactionNode* entry = nullptr;
    for (auto& t : transactions)
        if (t.shopProductId == shopProductId) entry = &t;
    if (entry == nullptr) {
        // The new entry starts at count 0, so the shared increment below brings a first purchase
        // to 1.
        entry = &transactions.emplace_back();
        entry->shopProductId = shopProductId;
    }
    entry->lastPurchaseTime = now.ToUnixMilliseconds();
    // The count stays at INT32_MAX instead of overflowing, while the purchase time above still
    // moves on.
    if (entry->count < INT32_MAX) ++entry->count;
}

bool ShopProductTransactionItem::HasShopProductSince(int32_t shopProductId, DateTime since) const {
    const int64_t sinceMs = since.ToUnixMilliseconds();
    // The bound is inclusive: with a last purchase at 5000 ms, `since` at 5000 gives true and 5001
    // gives false.
    for (const auto& t : transactions)
        if (t.shopProductId == shopProductId && t.lastPurchaseTime >= sinceMs) return true;
    return false;
}

int32_t ShopProductTransactionItem::GetPurchaseCount(int32_t shopProductId) const {
    for (const auto& t : transactions)
        if (t.shopProductId == shopProductId) return t.count;
    return 0;
}

ShopProductTransactionNode& ShopProductTransactionItem::RegisterPurchase(ShopProductTransactionItemNode& node,
                                                                         int32_t shopProductId, DateTime now) {
    if (!node.transactions) node.transactions.emplace();
    ShopProductTransactionNode* entry = nullptr;
    for (auto& t : *node.transactions)
        if (t && t->shopProductId == shopProductId) entry = t.get();
    if (entry == nullptr) {
        // The list owns its entries through pointers, so the reference returned below stays good
        // when a later append moves the vector's storage.
        entry = node.transactions->emplace_back(std::make_unique<ShopProductTransactionNode>()).get();
        entry->shopProductId = shopProductId;
    }
    entry->lastPurchaseTime = now.ToUnixMilliseconds();
    if (entry->count < INT32_MAX) ++entry->count;
    return *entry;
}

std::unique_ptr<ItemNode> ShopProductTransactionItem::WriteSaveDataImpl() {
    auto node = std::make_unique<ShopProductTransactionItemNode>();
    node->transactions.emplace();
    for (const auto& t : transactions) {
        auto copy = std::make_unique<ShopProductTransactionNode>();
        copy->count = t.count;
        copy->lastPurchaseTime = t.lastPurchaseTime;
        copy->shopProductId = t.shopProductId;
        node->transactions->push_back(std::move(copy));
    }
    return node;
}

void ShopProductTransactionItem::ReadSaveDataImpl(const ItemNode& node) {
    const auto* n = dynamic_cast<const ShopProductTransactionItemNode*>(&node);
    if (n == nullptr) return;
    // A node of another class has left the item unchanged by now; one of the right class without a
    // list empties it.
    transactions.clear();
    if (n->transactions)
        for (const auto& t : *n->transactions)
            if (t) {
                ShopProductTransactionNode& copy = transactions.emplace_back();
                copy.count = t->count;
                copy.lastPurchaseTime = t->lastPurchaseTime;
                copy.shopProductId = t->shopProductId;
            }
}

}  // namespace brenmoor
