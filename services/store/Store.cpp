/*
 * Plays the store from memory: prices are kept per SKU, initialization copies the requested ones
 * into the listed products, and outcomes go out as events. With auto-answer on, Initialize and
 * Purchase raise their event before they return, so handlers must be subscribed first; otherwise
 * the owner calls the Complete and Fail methods. Product lookups give nothing until initialization
 * has succeeded.
 */
#include "services/store/Store.h"

namespace brenmoor {

const char* PurchaseFailureReasonName(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled: return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown: break;
    }
    return "Unknown";
}

void FakeStore::SetProduct(const std::string& skuId, std::optional<int64_t> localPriceCents,
                           std::string localizedPriceString, std::string isoCurrencyCode) {
    StoreProduct product;
    product.skuId = skuId;
    product.localPriceCents = localPriceCents;
    product.localizedPriceString = std::move(localizedPriceString);
    product.isoCurrencyCode = std::move(isoCurrencyCode);
    prices_[skuId] = product;
    // Products already listed are overwritten in place, so pointers from GetProduct stay valid and
    // show the new price.
    for (StoreProduct& listed : products_)
        if (listed.skuId == skuId) listed = product;
}

void FakeStore::Initialize(const std::vector<std::string>& skuIds) {
    initializedSkus_ = skuIds;
    // Clearing the list invalidates product pointers given out earlier; a SKU without price data
    // is still listed, with its id only.
    products_.clear();
    for (const std::string& sku : skuIds) products_.push_back(ProductOrBare(sku));
    if (autoAnswer_) CompleteInitialization(true);
}

const StoreProduct* FakeStore::GetProduct(const std::string& skuId) const {
    if (!initialized_) return nullptr;
    for (const StoreProduct& product : products_)
        if (product.skuId == skuId) return &product;
    return nullptr;
}

std::vector<const StoreProduct*> FakeStore::products() const {
    std::vector<const StoreProduct*> result;
    if (!initialized_) return result;
    for (const StoreProduct& product : products_) result.push_back(&product);
    return result;
}

void FakeStore::Purchase(const std::string& skuId) {
    purchaseRequests_.push_back(skuId);
    if (!autoAnswer_) return;
    // An unopened store also yields no product, so the flag picks the reason:
    // PurchasingUnavailable before the start, ProductUnavailable for an unlisted SKU.
    if (!initialized_ || GetProduct(skuId) == nullptr) {
        FailPurchase(skuId, initialized_ ? PurchaseFailureReason::ProductUnavailable
                                         : PurchaseFailureReason::PurchasingUnavailable);
        return;
    }
    // The counter moves on before the event is raised, so ids run device-1, device-2 even if a
    // handler buys again.
    CompletePurchase(skuId, "device-" + std::to_string(nextTransaction_++));
}

void FakeStore::ConfirmPendingPurchase(const StoreProduct& product) {
    confirmedTransactions_.push_back(product.transactionId);
}

void FakeStore::CompleteInitialization(bool success) {
    // Set before the event so that handlers can already read the products.
    initialized_ = success;
    InitializedEvent.Invoke(success);
}

void FakeStore::CompletePurchase(const std::string& skuId, const std::string& transactionId) {
    // The transaction id goes on a copy, so the stored price entry keeps none.
    StoreProduct product = ProductOrBare(skuId);
    product.transactionId = transactionId;
    PurchaseCompletedEvent.Invoke(product);
}

void FakeStore::FailPurchase(const std::string& skuId, PurchaseFailureReason reason) {
    PurchaseFailedEvent.Invoke(ProductOrBare(skuId), reason);
}

StoreProduct FakeStore::ProductOrBare(const std::string& skuId) const {
    auto it = prices_.find(skuId);
    if (it != prices_.end()) return it->second;
    StoreProduct bare;
    bare.skuId = skuId;
    return bare;
}

}  // namespace brenmoor
