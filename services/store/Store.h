#pragma once
// The platform store as the shop sees it: products with their local prices, and purchases that
// complete or fail as events. `FakeStore` is the device's own store: it records what it is
// asked and answers on request (or at once, when told to complete purchases by itself).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"

namespace brenmoor {

// One product of the store, and, in a purchase event, the purchase of it.
struct StoreProduct {
    std::string skuId;
    // The store's transaction id of a delivered purchase; empty otherwise.
    std::string transactionId;
    // The local price in hundredths of the local currency; none without price data.
    std::optional<int64_t> localPriceCents;
    // The price as the store shows it ("$4.99").
    std::string localizedPriceString;
    // ISO 4217.
    std::string isoCurrencyCode;
    bool hasPriceData() const { return localPriceCents.has_value(); }
};

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};
const char* PurchaseFailureReasonName(PurchaseFailureReason reason);

class IStore {
public:
    virtual ~IStore() = default;
    // The store became available (true) or could not start (false).
    engine::Event<bool> InitializedEvent;
    engine::Event<const StoreProduct&> PurchaseCompletedEvent;
    engine::Event<const StoreProduct&, PurchaseFailureReason> PurchaseFailedEvent;

    // Opens the store with these consumable SKUs.
    virtual void Initialize(const std::vector<std::string>& skuIds) = 0;
    virtual bool isInitialized() const = 0;
    virtual const StoreProduct* GetProduct(const std::string& skuId) const = 0;
    virtual std::vector<const StoreProduct*> products() const = 0;
    // Asks the player to pay for the SKU; the outcome arrives as an event.
    virtual void Purchase(const std::string& skuId) = 0;
    // Tells the store the purchase is delivered, so it is not delivered again.
    virtual void ConfirmPendingPurchase(const StoreProduct& product) = 0;
};

class FakeStore final : public IStore {
public:
    // With autoAnswer the store starts at once and completes every purchase at once with a
    // fresh transaction id; otherwise the owner answers through the Complete/Fail calls.
    explicit FakeStore(bool autoAnswer = false) : autoAnswer_(autoAnswer) {}

    // The price data the store will list for a SKU.
    void SetProduct(const std::string& skuId, std::optional<int64_t> localPriceCents, std::string localizedPriceString,
                    std::string isoCurrencyCode);

    void Initialize(const std::vector<std::string>& skuIds) override;
    bool isInitialized() const override { return initialized_; }
    const StoreProduct* GetProduct(const std::string& skuId) const override;
    std::vector<const StoreProduct*> products() const override;
    void Purchase(const std::string& skuId) override;
    void ConfirmPendingPurchase(const StoreProduct& product) override;

    // Ends the start: available or not.
    void CompleteInitialization(bool success);
    // Delivers a completed purchase of the SKU with that transaction id.
    void CompletePurchase(const std::string& skuId, const std::string& transactionId);
    void FailPurchase(const std::string& skuId, PurchaseFailureReason reason);

    // What was asked, in order.
    const std::vector<std::string>& initializedSkus() const { return initializedSkus_; }
    const std::vector<std::string>& purchaseRequests() const { return purchaseRequests_; }
    const std::vector<std::string>& confirmedTransactions() const { return confirmedTransactions_; }

private:
    StoreProduct ProductOrBare(const std::string& skuId) const;

    bool autoAnswer_;
    bool initialized_ = false;
    int nextTransaction_ = 1;
    std::map<std::string, StoreProduct> prices_;
    std::vector<StoreProduct> products_;
    std::vector<std::string> initializedSkus_;
    std::vector<std::string> purchaseRequests_;
    std::vector<std::string> confirmedTransactions_;
};

}  // namespace brenmoor
